#pragma once

class TdmData;

// A database made by an earlier version gets the archive search index when
// it is opened: built in one transaction while a progress window shows how
// far it got. Cancelled, the database stays as it was (searches then read the
// archives without the index) and the next start offers it again.
void bringSearchIndexUpToDate(TdmData& data);
