#pragma once

// Registers the schema of a new database, compiled into the core library. A
// static library's resources are only linked in when something refers to
// them; this does. Safe to call more than once.
void initDossaraResources();
