/*
 * Checks the record layer against a new database. Each RecordTable description must match its
 * table's real columns, and Record must build statement parameters only from placeholders that
 * name its columns. Trimming must spare the custom text column, and RecordChecks::tooWide must
 * count characters and report the first too-wide column in the editor's order, using its label.
 */
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/Record.h"
#include "db/RecordChecks.h"
#include "support/TempProgram.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordTables, EachDescriptionMatchesTheColumnsOfANewDatabase)
{
    TempProgram program;
    Connection connection;
    ASSERT_TRUE(connection.open(program.databaseFile()));
    for (const RecordTable* table : RecordTables::all()) {
        DataSet empty;
        // where (1<>1) returns no rows but still reports every column.
        connection.load(QStringLiteral("select * from %1 where (1<>1)").arg(table->name()), empty);
        ASSERT_EQ(empty.fieldCount(), table->columns().size()) << table->name().toStdString();
        for (int i = 0; i < empty.fieldCount(); ++i) {
            const ColumnDescription& described = table->columns()[i];
            EXPECT_EQ(empty.field(i).name.toLower(), described.name.toLower()) << table->name().toStdString();
            // Only text columns are compared by width.
            if (described.kind == ColumnKind::Text)
                EXPECT_EQ(empty.field(i).width, described.width) << described.name.toStdString();
        }
    }
}

TEST(Record, ParametersComeFromTheColumnsTheStatementNames)
{
    Record archive(RecordTables::archives());
    archive.set("F_code", "A-1");
    archive.set("F_GDdate", "1900-08-14");
    archive.set("F_SZ2", 2.5);
    // Placeholders are matched to record columns without regard to case, so :Code finds F_code.
    // ':memo1 ...' sits inside quotes and :other names no column, so only three parameters come
    // back, in statement order and named as written.
    const Params params = archive.parametersFor(
        "Insert into t_Files(F_Code,F_GDdate,F_SZ2,F_memo1) Values(:Code,:GDdate,:sz2, ':memo1 is text', :other)");
    ASSERT_EQ(params.size(), 3u) << "':memo1' is a literal and :other no column";
    EXPECT_EQ(params[0].name, "Code");
    EXPECT_EQ(params[0].value, QVariant("A-1"));
    EXPECT_EQ(params[1].value, QVariant("1900-08-14"));
    EXPECT_EQ(params[2].value, QVariant(2.5));
    // Each name appears once, in the order first met, and quoted text is skipped.
    EXPECT_EQ(statementParameters("select 1 where a = :x and b = ':y' and c = :x"), QStringList({"x"}));
}

TEST(Record, TrimmingKeepsTheBlanksOfTheCustomTextsAndWidthsCountCharacters)
{
    Record archive(RecordTables::archives());
    archive.set("F_name", "  名称 ");
    archive.set("F_ZF1", "  自定义 ");
    const Record trimmed = archive.trimmed();
    EXPECT_EQ(trimmed.text("F_name"), "名称");
    EXPECT_EQ(trimmed.text("F_ZF1"), "  自定义 ");

    const QStringList order = {"F_name", "F_code", "F_DZpath"};
    // Each of these characters takes two UTF-16 units, so the QString holds 100 units yet counts
    // as 50 characters.
    archive.set("F_name", QString("𠮷").repeated(50));
    EXPECT_FALSE(RecordChecks::tooWide(archive, order)) << "fifty characters outside the BMP fit fifty";
    archive.set("F_DZpath", QString(256, QChar('/')));
    archive.set("F_code", QString(51, QChar('A')));
    // F_DZpath (256 against 255) and F_code (51 against 50) are both too wide. The refusal names
    // F_code because it comes first in order.
    const auto refusal = RecordChecks::tooWide(archive, order);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->column, "F_code") << "the first in the editor's order";
    EXPECT_EQ(refusal->message, "“档案编号”最多只能输入 50 个字符，请修改后再保存！");
    archive.set("F_code", "A");
    EXPECT_EQ(RecordChecks::tooWide(archive, order)->message, "“电子文档”最多只能输入 255 个字符，请修改后再保存！")
        << "messages use the editor's label";
}

}
