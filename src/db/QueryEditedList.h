#pragma once

#include "db/EditedList.h"

class Query;
class TdmData;

// A query shown in a window, as the list its editors work on. Reopening goes
// through the data module, which reports a failing statement.
class QueryEditedList : public EditedList {
public:
    QueryEditedList(TdmData& data, Query& query) : m_data(data), m_query(query) {}

    bool isEmpty() const override;
    int count() const override;
    Record current(const RecordTable& table) const override;
    void move(Step step) override;
    void reopenAt(const QString& column, const QVariant& value, std::function<void()> done) override;

    Query& query() const { return m_query; }

private:
    TdmData& m_data;
    Query& m_query;
};
