/*
 * Checks that the insert and update statements of ArchiveRecordService bind exactly the columns an
 * archive editor writes. Those columns are derived from the t_Files description, then lowercased
 * and sorted so the two lists compare regardless of order and case. Each bound parameter is mapped
 * back to its column by a case-insensitive comparison with the column's parameter name, and a
 * parameter that matches no column fails the test.
 */
#include "archive/ArchiveRecordService.h"
#include "db/Record.h"

#include <gtest/gtest.h>

namespace {

// The columns an archive editor writes: all but the key, the unused document
// blob and the approval, which only the approval command writes.
QStringList writtenColumns()
{
    QStringList columns;
    for (const ColumnDescription& column : RecordTables::archives().columns()) {
        if (column.name != "F_ID" && column.name != "F_DZfile" && column.name != "F_SHemp")
            columns << column.name.toLower();
    }
    columns.sort();
    return columns;
}

QStringList boundColumns(const QString& statement)
{
    QStringList columns;
    for (const QString& parameter : statementParameters(statement)) {
        const ColumnDescription* column = nullptr;
        for (const ColumnDescription& candidate : RecordTables::archives().columns())
            if (candidate.parameter().compare(parameter, Qt::CaseInsensitive) == 0)
                column = &candidate;
        EXPECT_NE(column, nullptr) << parameter.toStdString() << " names no column of t_Files";
        // F_ID is left out of the comparison because only the update binds it, to find the row.
        if (column && column->name != "F_ID")
            columns << column->name.toLower();
    }
    columns.sort();
    return columns;
}

TEST(ArchiveStatements, BindEveryWrittenColumnOfTheDescriptionAndNothingElse)
{
    EXPECT_EQ(boundColumns(ArchiveRecordService::insertStatement()), writtenColumns());
    EXPECT_EQ(boundColumns(ArchiveRecordService::updateStatement()), writtenColumns());
    EXPECT_TRUE(statementParameters(ArchiveRecordService::updateStatement()).contains("ID")) << "the row is found by F_ID";
}

}
