#pragma once

#include "db/StatementList.h"
#include "main/ArchiveListKeys.h"

#include <memory>
#include <optional>

// The main window's archive list at any scale. The operator's filter is
// found as sets through the indexes (ArchiveListKeys), a keystroke of the
// search recomputing only the search; any other statement on t_Files (the
// advanced search's) runs as it is written. Rows are read from t_Files by key.
class ArchiveList : public StatementList {
    Q_OBJECT
public:
    explicit ArchiveList(Connection& connection, QObject* parent = nullptr);

    // Shows the archives of the operator's filter, named by its statement (ArchiveListStatement).
    void open(const ArchiveListQuery& query, const ListLanding& landing = {});
    // Shows the archives of a statement on t_Files ordered by code, whose rows
    // are exactly the archives that all the sets admit (the picker's).
    void open(const QString& statement, const ArchiveSets& sets, const ListLanding& landing = {});
    using StatementList::open;

    // Bytes held for the rows and for finding them (the order of all archives
    // and the filters' sets, kept on the worker); read while no query runs.
    size_t memoryBytes() const override;

protected:
    Job findRows(const QString& statement, const ListLanding& landing) override;
    QString pageStatement(const QString& keyList) const override;

private:
    const QVector<Field>& archiveFields();

    std::optional<ArchiveSets> m_sets; // with the statement they answer
    QString m_setsStatement;
    std::shared_ptr<ArchiveListKeys> m_keys = std::make_shared<ArchiveListKeys>();
    QVector<Field> m_fields;
};

// The archive list as the archive editor works on it.
using ArchiveEditedList = StatementEditedList;
