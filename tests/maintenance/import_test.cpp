/*
 * Tests the spreadsheet import, from reading a sheet to writing archives. SheetTable::load turns a
 * Workbook's rows into a DataSet whose columns are named from the first row. ImportMapping::load
 * reads the cfg_import rows that tie each target field to a sheet column. ImportReview::build
 * converts each sheet row into a review row and collects values that do not fit as Problems, and
 * ImportWriter::write stores the review rows in t_Files all or nothing. The fixture reads the
 * t_Files field shapes from a query that returns no rows.
 */
#include "db/ArchiveSearch.h"
#include "db/ArchiveSearchIndex.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "maintenance/ImportMapping.h"
#include "maintenance/ImportReview.h"
#include "maintenance/ImportValues.h"
#include "maintenance/ImportWriter.h"
#include "maintenance/MountPoints.h"
#include "maintenance/SheetTable.h"
#include "support/Rows.h"
#include "support/TempProgram.h"

#include <gtest/gtest.h>

#include <ostream>

// gtest finds these PrintTo overloads by lookup, so failed comparisons of Qt strings print
// readable text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[' << texts.join(QStringLiteral("|")).toStdString() << ']';
}

namespace {

// A workbook of one sheet held in memory.
class MemoryWorkbook : public Workbook {
public:
    explicit MemoryWorkbook(QList<QStringList> rows) : m_rows(std::move(rows)) {}
    QStringList sheetNames() const override { return {"Sheet1"}; }
    // Calls visit once per row with its cells as UTF-8 and the fraction done. A false return stops
    // reading and makes readRows return false.
    bool readRows(const QString&, const RowVisitor& visit) override
    {
        for (int i = 0; i < m_rows.size(); ++i) {
            QByteArrayList cells;
            for (const QString& cell : m_rows[i])
                cells << cell.toUtf8();
            // For four rows, the fractions passed are 0.25, 0.5, 0.75 and 1.
            if (!visit(cells, double(i + 1) / m_rows.size()))
                return false;
        }
        return true;
    }

private:
    QList<QStringList> m_rows;
};

// The rows as a sheet loaded from a workbook.
void loadSheet(const QList<QStringList>& rows, DataSet& sheet)
{
    MemoryWorkbook workbook(rows);
    EXPECT_TRUE(SheetTable::load(workbook, "Sheet1", sheet, {}));
}

class ImportTest : public ::testing::Test {
protected:
    ImportTest()
    {
        EXPECT_TRUE(db.open(program.databaseFile()));
        DataSet shape;
        // (1<>1) matches no row, so only the field names, types and sizes are read.
        db.load("select * from t_Files where (1<>1)", shape);
        targetFields = shape.fields();
        mapping = ImportMapping::load(db, "t_Files");
    }
    // The mapping with only the given fields read from the sheet (by caption = column name).
    QVector<ImportField> mappingOf(const QStringList& captions) const
    {
        QVector<ImportField> fields = mapping;
        // Unlisted fields keep their place in the mapping with an empty sheetColumn, so the review
        // still has one column per mapping row.
        for (ImportField& field : fields)
            field.sheetColumn = captions.contains(field.caption) ? field.caption : QString();
        return fields;
    }
    struct Built {
        Built(const QVector<ImportField>& fields, const QVector<Field>& targets) : review(fields, targets) {}
        ImportReview review;
        DataSet rows;
        ImportReview::BuildResult result;
    };
    std::unique_ptr<Built> build(const QVector<ImportField>& fields, const QList<QStringList>& sheetRows)
    {
        auto built = std::make_unique<Built>(fields, targetFields);
        DataSet sheet;
        loadSheet(sheetRows, sheet);
        built->result = built->review.build(sheet, built->rows, {});
        return built;
    }
    ImportWriter::Outcome write(Built& built, const RowProgress& progress = {})
    {
        return ImportWriter::write(db, "t_Files", built.review, built.rows, progress);
    }
    QString reviewText(const Built& built, int row, const char* field) const
    {
        return built.rows.text(row, built.rows.fieldIndex(QString::fromLatin1(field)));
    }
    qint64 archives(const QString& condition = "1=1") { return db.scalar("select count(*) from t_Files where " + condition).toLongLong(); }

    TempProgram program;
    Connection db;
    QVector<Field> targetFields;
    QVector<ImportField> mapping;
};

// The header row of every test sheet. The captions given to mappingOf are matched against these
// names.
const QStringList kHeader = {"档案编号", "档案名称", "归档日期", "数值项一", "日期项一"};

}

TEST(SheetTable, ColumnNamesFromTheFirstRow)
{
    // An empty or blank header becomes F plus its 1-based position (F2, F4), and a repeated name
    // gets its position appended (档案编号5). Trailing empty headers are dropped, and an empty header
    // row gives no names.
    EXPECT_EQ(SheetTable::columnNames({"档案编号", "", "档案名称", " ", "档案编号", "", ""}),
              QStringList({"档案编号", "F2", "档案名称", "F4", "档案编号5"}));
    EXPECT_EQ(SheetTable::columnNames({}), QStringList());
}

TEST(SheetTable, RowsAfterTheFirstInOrderWithEmptyRowsAndCellsBeyondTheNamesLeftOut)
{
    DataSet sheet;
    // Cells beyond the named columns are dropped, an empty row stays as a row of empty texts, and
    // a short row is padded with empty texts.
    loadSheet({{"编号", "名称"}, {"1", "甲", "多余"}, {}, {"3"}}, sheet);
    ASSERT_EQ(sheet.fieldCount(), 2);
    EXPECT_EQ(columnTexts(sheet, 0), QStringList({"1", "", "3"}));
    EXPECT_EQ(columnTexts(sheet, 1), QStringList({"甲", "", ""}));
    // A header alone gives no rows, and no rows at all gives no columns.
    loadSheet({{"编号"}}, sheet);
    EXPECT_EQ(sheet.recordCount(), 0);
    loadSheet({}, sheet);
    EXPECT_EQ(sheet.fieldCount(), 0);

    MemoryWorkbook many(QList<QStringList>(2000, QStringList{"x"}));
    DataSet stopped;
    // A progress callback that returns false stops the load and leaves the sheet empty.
    EXPECT_FALSE(SheetTable::load(many, "Sheet1", stopped, [](qint64, qint64) { return false; }));
    EXPECT_EQ(stopped.recordCount(), 0);
}

TEST(ImportValues, EachFieldTypeTakesWhatFitsIt)
{
    // F_name's width of 5 here is the limit the text cases test.
    const Field text{"F_name", FieldType::Text, 5}, memo{"F_memo1", FieldType::Memo, 0};
    const Field real{"F_SZ1", FieldType::Real, 0}, integer{"F_mainID", FieldType::Integer, 0};
    const Field date{"F_RQ1", FieldType::DateTime, 0};
    struct Case {
        const Field* field;
        const char* text;
        QVariant value; // invalid: refused
    };
    // Width counts characters, not UTF-16 units: five characters outside the basic plane take ten
    // units and still fit. Texts keep their blanks, while numbers are trimmed. Dates are
    // normalised to year-month-day, with seconds added to a time, and an empty date becomes
    // 1900-08-14. An impossible day or a word is refused.
    const Case cases[] = {
        {&text, "一二三四五", QString("一二三四五")},
        {&text, "一二三四五六", {}},
        {&text, "𠀀𠀀𠀀𠀀𠀀", QString("𠀀𠀀𠀀𠀀𠀀")}, // five characters outside the basic plane
        {&text, " a ", QString(" a ")},
        {&memo, "长文本可以很长很长很长", QString("长文本可以很长很长很长")},
        {&real, " 12.50 ", 12.5},
        {&real, "-3", -3.0},
        {&real, "十二", {}},
        {&integer, "7", qint64(7)},
        {&integer, "7.5", {}},
        {&date, "2026-01-05", QString("2026-01-05")},
        {&date, "2026/1/5", QString("2026-01-05")},
        {&date, "2026年1月5日", QString("2026-01-05")},
        {&date, "2026-01-05 08:30", QString("2026-01-05 08:30:00")},
        {&date, "", QString("1900-08-14")},
        {&date, "2026-02-30", {}},
        {&date, "明天", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " as " + c.field->name.toStdString());
        QVariant value;
        QString reason;
        const bool fits = ImportValues::convert(*c.field, QString::fromUtf8(c.text), &value, &reason);
        EXPECT_EQ(fits, c.value.isValid()) << reason.toStdString();
        if (fits)
            EXPECT_EQ(value, c.value);
        else
            EXPECT_FALSE(reason.isEmpty());
    }
    QVariant value;
    QString reason;
    // Unlike an empty date, an empty real is accepted as a null value.
    ASSERT_TRUE(ImportValues::convert(real, "", &value, &reason));
    EXPECT_TRUE(value.isNull()) << "no number";
}

TEST_F(ImportTest, TheMappingComesFromCfgImportInItsOrder)
{
    // The statement text embeds the table name, but load treats the name only as a value, so a
    // quote in it yields an empty mapping rather than an error.
    EXPECT_EQ(ImportMapping::statement("t_Files"), "select * from cfg_import where (F_tablename = 't_Files')and(F_iFlag = 1) ");
    ASSERT_GE(mapping.size(), 3);
    // Mapping order follows cfg_import: F_DAtype first, then F_code under caption and column 档案编号.
    // Setting F_DAtype's F_iFlag to 0 drops it, so F_code moves to the front.
    EXPECT_EQ(mapping[0].targetField, "F_DAtype");
    EXPECT_EQ(mapping[1].caption, "档案编号");
    EXPECT_EQ(mapping[1].sheetColumn, "档案编号");
    db.execute("update cfg_import set F_iFlag = 0 where S_Field = 'F_DAtype'");
    EXPECT_EQ(ImportMapping::load(db, "t_Files").value(0).targetField, "F_code");
    EXPECT_TRUE(ImportMapping::load(db, "O'Brien").isEmpty()) << "a quote in a table name is only a value";
}

TEST_F(ImportTest, AMappingWithEveryFieldEmptyBuildsNoRows)
{
    // With no column mapped, the build completes with no review rows, but the review keeps all its
    // columns.
    auto built = build(mappingOf({}), {kHeader, {"A1", "甲"}, {"A2", "乙"}});
    EXPECT_EQ(built->result.result, ImportReview::Built::Complete);
    EXPECT_EQ(built->rows.recordCount(), 0);
    EXPECT_EQ(built->rows.fieldCount(), mapping.size()) << "the review still has one column per mapping row";
}

TEST_F(ImportTest, EmptySheetRowsBecomeEmptyReviewRowsAndOneDataRowIsBuilt)
{
    // The empty middle sheet row stays as review row 1. Its mapped fields are set to empty text,
    // and its unmapped ones stay null.
    auto built = build(mappingOf({"档案编号", "档案名称"}), {kHeader, {"A1", "甲"}, {}, {"A3"}});
    ASSERT_EQ(built->rows.recordCount(), 3);
    EXPECT_EQ(reviewText(*built, 1, "F_code"), "");
    EXPECT_FALSE(built->rows.isNull(1, built->rows.fieldIndex("F_code"))) << "set, to an empty text";
    EXPECT_TRUE(built->rows.isNull(1, built->rows.fieldIndex("F_DAtype"))) << "not mapped";
    EXPECT_EQ(reviewText(*built, 2, "F_code"), "A3");

    std::vector<std::pair<qint64, qint64>> steps;
    ImportReview review(mappingOf({"档案编号"}), targetFields);
    DataSet oneRow, rows;
    loadSheet({kHeader, {"唯一"}}, oneRow);
    review.build(oneRow, rows, [&](qint64 done, qint64 total) {
        steps.emplace_back(done, total);
        return true;
    });
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.text(0, rows.fieldIndex("F_code")), "唯一");
    // For a one-row sheet, the last progress call reports one row done out of one.
    EXPECT_EQ(steps.back(), std::make_pair(qint64(1), qint64(1)));
}

TEST_F(ImportTest, AColumnTheSheetLacksStopsTheBuildNamingIt)
{
    QVector<ImportField> fields = mappingOf({"档案编号"});
    // Index 2 of the mapping is F_name. Pointing it at a column the sheet lacks must stop the
    // build before any row is made.
    fields[2].sheetColumn = "名称（旧）"; // F_name read from a column that is not there
    auto built = build(fields, {kHeader, {"A1", "甲"}});
    EXPECT_EQ(built->result.result, ImportReview::Built::BadMapping);
    EXPECT_EQ(built->result.badColumn, "名称（旧）");
    EXPECT_EQ(built->rows.recordCount(), 0);
}

TEST_F(ImportTest, AReviewStoppedOnTheWayHoldsNoRows)
{
    QList<QStringList> sheetRows = {kHeader};
    for (int i = 0; i < 3000; ++i)
        sheetRows << QStringList{QStringLiteral("A%1").arg(i), QStringLiteral("名称%1").arg(i), "2026-01-05", "1.5", "2026/3/4"};
    DataSet sheet, rows;
    loadSheet(sheetRows, sheet);
    ImportReview review(mappingOf(kHeader), targetFields);
    int calls = 0;
    // The callback says stop on its third call, and the rows built so far are discarded.
    const auto built = review.build(sheet, rows, [&](qint64, qint64) { return ++calls < 3; });
    EXPECT_EQ(built.result, ImportReview::Built::Stopped);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(rows.recordCount(), 0);
}

TEST_F(ImportTest, ValuesThatDoNotFitAreFoundWithTheirRowAndColumnAndShownAsRead)
{
    // Fifty-one characters, one more than F_name's width of 50.
    const QString longName(51, QChar(u'长'));
    auto built = build(mappingOf(kHeader),
                       {kHeader, {"A1", "甲", "2026-01-05", "12.50", "2026/3/4"}, {"A2", longName, "", "", ""},
                        {"A3", "丙", "", "很多", "后天"}});
    ASSERT_EQ(built->result.result, ImportReview::Built::Complete);
    ASSERT_EQ(built->rows.recordCount(), 3);
    // Valid values are stored converted: 12.50 as 12.5, and 2026/3/4 as 2026-03-04.
    EXPECT_EQ(reviewText(*built, 0, "F_SZ1"), "12.5");
    EXPECT_EQ(reviewText(*built, 0, "F_RQ1"), "2026-03-04");
    const QVector<ImportReview::Problem>& problems = built->result.problems;
    // Three problems in row order: the long name in row 1, then the bad number and the bad date in
    // row 2. Empty numbers and dates in row 1 are not problems.
    ASSERT_EQ(problems.size(), 3);
    EXPECT_EQ(problems[0].row, 1);
    EXPECT_EQ(built->review.target(problems[0].field).name, "F_name");
    EXPECT_EQ(built->review.columnName(problems[0].field), "档案名称");
    EXPECT_EQ(problems[0].reason, "超过 50 个字符");
    EXPECT_EQ(problems[1].row, 2);
    EXPECT_EQ(built->review.target(problems[1].field).name, "F_SZ1");
    EXPECT_EQ(problems[2].row, 2);
    EXPECT_EQ(built->review.target(problems[2].field).name, "F_RQ1");
    EXPECT_EQ(reviewText(*built, 2, "F_SZ1"), "很多") << "kept as read, for the operator to correct";

    built->rows.setValue(1, built->rows.fieldIndex("F_name"), "改短了");
    built->rows.setValue(2, built->rows.fieldIndex("F_SZ1"), "3");
    // problems() checks the edited rows again, so after two corrections only the date is left.
    const QVector<ImportReview::Problem> left = built->review.problems(built->rows);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(built->review.target(left[0].field).name, "F_RQ1");
}

TEST_F(ImportTest, TheImportWritesEveryRowGivesNewArchivesTheirGroupKeyAndTouchesNoOtherRow)
{
    // Three older archives with a null F_mainID. Deleting GONE leaves its ID used, so the new IDs
    // must be above 3.
    db.execute("insert into t_Files(F_code,F_name,F_mainID) values('','',null)"); // an older archive without code and name
    db.execute("insert into t_Files(F_code,F_name,F_mainID) values('OLD','旧',null)");
    db.execute("insert into t_Files(F_code,F_name,F_mainID) values('GONE','删',3)");
    db.execute("delete from t_Files where F_code = 'GONE'"); // its number is not given again
    auto built = build(mappingOf(kHeader), {kHeader, {"A1", "甲", "2026-01-05", "12.5", "2026/3/4"}, {}, {"A3", "", "", "", ""}});
    const ImportWriter::Outcome outcome = write(*built);
    ASSERT_EQ(outcome.result, ImportWriter::Result::Written) << outcome.reason.toStdString();
    EXPECT_EQ(outcome.rows, 2);
    // Three review rows give 2 written archives, because the empty sheet row is skipped. The older
    // empty archive is not part of the import and stays.
    EXPECT_EQ(archives(), 4) << "the empty row of this import is gone, the older empty archive stays";
    EXPECT_EQ(archives("F_code = '' and F_name = '' and F_mainID is null"), 1);
    EXPECT_EQ(archives("F_code = 'OLD' and F_mainID is null"), 1);
    // Each new archive gets F_mainID equal to its own F_ID, and the older archives keep a null
    // F_mainID.
    EXPECT_EQ(archives("F_code in ('A1','A3') and F_mainID = F_ID and F_ID > 3"), 2);

    DataSet row;
    db.load("select F_GDdate,F_SZ1,F_RQ1,F_RQ2,F_DAtype from t_Files where F_code = 'A1'", row);
    EXPECT_EQ(row.text(0, 0), "2026-01-05");
    EXPECT_EQ(row.value(0, 1), QVariant(12.5));
    EXPECT_EQ(row.text(0, 2), "2026-03-04");
    EXPECT_EQ(row.text(0, 3), "1900-08-14") << "a field not imported keeps the table's default";
    EXPECT_EQ(row.text(0, 4), "");
    EXPECT_EQ(db.scalar("select F_RQ1 from t_Files where F_code = 'A3'").toString(), "1900-08-14") << "an empty date is no date";
}

TEST_F(ImportTest, AFailedImportLeavesNothingAndARetryWritesEveryRowOnce)
{
    // The trigger refuses the third insert after two rows were written. A count of 0 afterwards
    // proves the writer rolled them back.
    db.execute("create trigger refuse_third before insert on t_Files when new.F_code = 'A3' "
               "begin select raise(abort, 'disk full'); end");
    auto built = build(mappingOf({"档案编号", "档案名称"}), {kHeader, {"A1", "甲"}, {"A2", "乙"}, {"A3", "丙"}, {"A4", "丁"}});
    const ImportWriter::Outcome failed = write(*built);
    EXPECT_EQ(failed.result, ImportWriter::Result::Failed);
    EXPECT_TRUE(failed.reason.contains("disk full"));
    EXPECT_EQ(archives(), 0) << "none of the rows written before the failure stays";
    EXPECT_FALSE(db.inTransaction());

    db.execute("drop trigger refuse_third");
    // Writing the same review rows again once the trigger is gone gives each archive exactly once,
    // in sheet order.
    ASSERT_EQ(write(*built).result, ImportWriter::Result::Written);
    EXPECT_EQ(columnTexts(db, "select F_code from t_Files order by F_ID"), QStringList({"A1", "A2", "A3", "A4"}));
}

TEST_F(ImportTest, CancellingOrAValueEditedOutOfShapeWritesNothing)
{
    QList<QStringList> sheet{kHeader};
    for (int i = 0; i < 1000; ++i)
        sheet << QStringList{QStringLiteral("C%1").arg(i), "名"};
    auto built = build(mappingOf({"档案编号", "档案名称", "数值项一"}), sheet);
    // Progress says stop once 512 rows are done, and none of the rows already written may stay.
    const ImportWriter::Outcome cancelled = write(*built, [](qint64 done, qint64) { return done < 512; });
    EXPECT_EQ(cancelled.result, ImportWriter::Result::Cancelled);
    EXPECT_EQ(archives(), 0);

    // A value edited into a non-number after the review is caught again before writing. The writer
    // reports its row and field and writes nothing.
    built->rows.setValue(700, built->rows.fieldIndex("F_SZ1"), "七百");
    const ImportWriter::Outcome bad = write(*built);
    EXPECT_EQ(bad.result, ImportWriter::Result::BadValue);
    EXPECT_EQ(bad.problem.row, 700);
    EXPECT_EQ(built->review.target(bad.problem.field).name, "F_SZ1");
    EXPECT_EQ(archives(), 0);
}

TEST(MountPoints, TheRootComesFirstAndAPathBelongsToTheDeepestMountPoint)
{
    const QStringList points = MountPoints::list();
    ASSERT_FALSE(points.isEmpty());
    // The root mount point is first and listed only once.
    EXPECT_EQ(points.first(), "/");
    EXPECT_EQ(points.count("/"), 1);
    const QStringList known = {"/", "/mnt/data", "/mnt/data2", "/home"};
    // holding matches whole path components: /mnt/database is not under /mnt/data, so it falls to
    // the root. A path equal to a mount point belongs to that point.
    EXPECT_EQ(MountPoints::holding("/mnt/data/backups", known), "/mnt/data");
    EXPECT_EQ(MountPoints::holding("/mnt/data2", known), "/mnt/data2");
    EXPECT_EQ(MountPoints::holding("/mnt/database", known), "/");
    EXPECT_EQ(MountPoints::holding("/var/tmp", known), "/");
}

TEST_F(ImportTest, ImportedArchivesAreFoundByTheContainsSearchAndTheIndexStaysWhole)
{
    db.execute("insert into t_Files(F_code,F_name) values('OLD-1','旧档案')");
    // The review is built before the trigger exists. The failed write rolls back, and the search
    // index must still match the table.
    auto failing = build(mappingOf({"档案编号", "档案名称"}), {kHeader, {"B1", "乙一"}, {"B2", "乙二"}});
    db.execute("create trigger refuse_b2 before insert on t_Files when new.F_code = 'B2' begin select raise(abort, 'no'); end");
    ASSERT_EQ(write(*failing).result, ImportWriter::Result::Failed);
    EXPECT_TRUE(ArchiveSearchIndex::isCurrent(db)) << "the rolled back import leaves the index as it was";
    db.execute("drop trigger refuse_b2");

    auto built = build(mappingOf({"档案编号", "档案名称"}), {kHeader, {"A1", "甲档案"}, {"A2", "乙"}, {"", ""}});
    ASSERT_EQ(write(*built).result, ImportWriter::Result::Written);
    EXPECT_TRUE(ArchiveSearchIndex::isCurrent(db));
    const auto idsOf = [&](const char* code) { return db.scalar(QStringLiteral("select F_ID from t_Files where F_code = '%1'").arg(code)).toLongLong(); };
    // The contains search on names finds the older archive and the imported one, in ID order. The
    // code search matches regardless of case, so a2 finds A2.
    EXPECT_EQ(ArchiveSearch::idsContaining(db, ArchiveTextColumn::Name, "档案"), std::vector<qint64>({idsOf("OLD-1"), idsOf("A1")}));
    EXPECT_EQ(ArchiveSearch::idsContaining(db, ArchiveTextColumn::Code, "a2"), std::vector<qint64>({idsOf("A2")}));

    db.execute("insert into t_Files(F_code,F_name) values('C1','丙档案')");
    EXPECT_EQ(ArchiveSearch::idsContaining(db, ArchiveTextColumn::Name, "丙档").size(), 1u) << "single inserts are indexed again";
}
