#pragma once

#include "borrowing/BorrowingRecordService.h"

// Saving one reminder (t_TXrec). The subject is required. A new reminder
// carries the archive's group key, the current operator as its author and
// the present moment as its entry; a change writes only the date, time,
// subject and details, so the author and entry stay. A saved outcome
// carries the reminder's date, on which the reminder list stands afterwards.
class ReminderRecordService {
public:
    explicit ReminderRecordService(TdmData& data) : m_data(data) {}

    SaveOutcome save(const DetailSaveRequest& request);

    static const QString& insertStatement();
    static const QString& updateStatement();

private:
    TdmData& m_data;
};
