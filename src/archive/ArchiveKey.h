#pragma once

#include <QMetaType>
#include <QtGlobal>

class RowSet;

// An archive as the windows hand it on: its row key and its group key, which
// links it with its borrowings, images, attachments and reminders. Read once
// from the archive list; nobody looks the group key up by name again.
struct ArchiveKey {
    qint64 id = 0;       // F_ID
    qint64 groupKey = 0; // F_mainID

    bool isValid() const { return id > 0; }
    bool operator==(const ArchiveKey& other) const = default;

    // The archive in a row of an archive list; no archive outside the rows.
    static ArchiveKey ofRow(const RowSet& archives, int row);
    static ArchiveKey ofCurrentRow(const RowSet& archives);
};
Q_DECLARE_METATYPE(ArchiveKey)
