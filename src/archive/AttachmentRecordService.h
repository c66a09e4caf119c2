#pragma once

#include "db/EditedList.h"
#include "db/Record.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

class Connection;
class TdmData;

// What the attachment editor asks to save.
struct AttachmentSaveRequest {
    Record values;          // a t_FJrec record as the controls hold it (F_ID of the row modified)
    bool modifying = false; // the row with values' F_ID is changed, else a new row is inserted
    qint64 groupKey = 0;    // the archive a new attachment belongs to (F_mainID)
    bool newFile = false;   // a file was chosen with the browse button
    QStringList checkOrder; // the columns in the editor's order, for the width check
    // A change also puts the attachment under groupKey and dates it today
    // (the attachment records window's editor).
    bool movesArchive = false;
};

// Saving one attachment (t_FJrec) with the content of the file its position
// names. A new attachment takes the file's content when the file is there
// (and none when it is not), a change replaces the stored content only
// when another file was chosen. The file is read for reading only, before
// anything is written; a file the database cannot hold in one value is
// refused before it is read, and one that cannot be read fails the save
// with its name. Everything is written in one transaction. A saved outcome
// carries the row's F_ID.
class AttachmentRecordService {
public:
    explicit AttachmentRecordService(TdmData& data) : m_data(data) {}

    SaveOutcome save(const AttachmentSaveRequest& request);

    // The whole content of a file for storing: a refusal naming the limit
    // when it is larger than the engine stores in one value, a failure
    // naming the file when it cannot be read.
    static std::optional<SaveOutcome> readContent(Connection& connection, const QString& path, QByteArray& content);

    static const QString& insertStatement();
    static const QString& updateStatement();
    static const QString& movingUpdateStatement();
    static const QString& contentStatement();

private:
    TdmData& m_data;
};
