#pragma once

#include "db/EditedList.h"
#include "db/Record.h"

#include <QString>
#include <QStringList>

#include <functional>

class TdmData;

// What the archive editor asks to save.
struct ArchiveSaveRequest {
    Record values;               // a t_Files record as the controls hold it
    QStringList checkOrder;      // its columns in the editor's order, for the width check
    bool modifying = false;      // the row with values' F_ID is changed (else a new row is inserted)
    qint64 groupKey = 0;         // the F_mainID reserved for the row (below 1: the row's own F_ID)
    bool automaticCode = false;  // the "自动" box is checked
    // Asks a question of the operator; true for Yes.
    std::function<bool(const QString& question)> confirm;
};

// The rules of saving one archive: the checks in their order, then the insert
// or update in one transaction. A saved outcome carries the group key
// (F_mainID) the row carries; a refusal names its column.
class ArchiveRecordService {
public:
    explicit ArchiveRecordService(TdmData& data);

    // The highest group key in t_Files plus 1 (1 in an empty table).
    qint64 newGroupKey();
    // The code after the code of the most recently inserted archive.
    QString nextArchiveCode();

    SaveOutcome save(const ArchiveSaveRequest& request);

    // The statements that write an archive, as the windows have always written them.
    static const QString& insertStatement();
    static const QString& updateStatement();

private:
    std::optional<SaveOutcome> refusal(const ArchiveSaveRequest& request, const Record& values, qint64 currentId);
    bool isTaken(const QString& statement, const QString& parameter, const QString& value, bool modifying, qint64 currentId);
    SaveOutcome write(Record values, bool modifying, qint64 currentId, qint64 groupKey);

    TdmData& m_data;
};
