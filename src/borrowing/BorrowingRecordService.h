#pragma once

#include "db/EditedList.h"
#include "db/Record.h"

#include <QStringList>

class TdmData;

// What an editor of borrowings or reminders asks to save.
struct DetailSaveRequest {
    Record values;          // the record as the controls hold it (F_ID of the row modified)
    bool modifying = false; // the row with values' F_ID is changed, else a new row is inserted
    qint64 groupKey = 0;    // the archive a new row belongs to (F_mainID)
    QStringList checkOrder; // the columns in the editor's order, for the width check
    bool movesArchive = false; // a change also puts the record under groupKey (the records window's editor)
};

// Saving one borrowing (t_JYrec): a new one carries the archive's group key
// and today as its entry date; a change leaves both alone. Texts are stored
// trimmed, the remarks as typed; a text too wide for its column is refused.
// Nothing else of the archive changes (its lent count is kept by hand).
// A saved outcome carries the row's F_ID.
class BorrowingRecordService {
public:
    explicit BorrowingRecordService(TdmData& data) : m_data(data) {}

    SaveOutcome save(const DetailSaveRequest& request);

    static const QString& insertStatement();
    static const QString& updateStatement();
    // The change that also moves the borrowing to another archive.
    static const QString& movingUpdateStatement();

private:
    TdmData& m_data;
};
