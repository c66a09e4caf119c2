/*
 * Writes a small table with typed columns to an .xlsx file and reads it back cell by cell. It
 * checks column positions, value types, number formats, progress reporting and cancellation. A
 * second group checks how display formats translate to spreadsheet number formats, how sheet names
 * are cleaned and how the period line text is built. The fixture supplies two rows whose values
 * mix text, numbers held as numbers, numbers held as text, and a date value that the writer treats
 * as empty.
 */
#include "TableSource.h"

#include "reports/PeriodText.h"
#include "reports/SpreadsheetExport.h"
#include "reports/SpreadsheetFormat.h"
#include "support/XlsxReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Counts the rows reported and cancels once the given count is passed.
class CountingProgress : public ExportProgress {
public:
    // A negative value means never cancel.
    int cancelAfter = -1;
    int rows = 0;
    int last = 0;
    bool ended = false;
    // Keeps the row total that the writer announces before it starts.
    void begin(const QString&, int total) override { rows = total; }
    bool advance(int done) override
    {
        last = done;
        // Returning false asks the writer to stop. The call whose done equals cancelAfter still
        // lets the write continue.
        return cancelAfter < 0 || done <= cancelAfter;
    }
    void end() override { ended = true; }
};

class SpreadsheetTest : public ::testing::Test {
protected:
    SpreadsheetTest()
    {
        rows.add({QStringLiteral("0001"), QStringLiteral("内部"), QStringLiteral("合同甲"), QStringLiteral("1900-08-14"), 1234.5,
                  QStringLiteral("2009-01-05")});
        rows.add({QStringLiteral("0002"), QStringLiteral("内部"), QStringLiteral("合同乙"), QStringLiteral("2009-03-31"),
                  QStringLiteral("12"), QStringLiteral("1900-08-14")});
        // Each column gives the field, the title, whether the column is exported, and the display
        // format. F_level is hidden, F_date has a format of only spaces, and F_when has a date
        // format with literal characters.
        columns = {{QStringLiteral("F_code"), QStringLiteral("档案编号"), true, QString()},
                   {QStringLiteral("F_level"), QStringLiteral("保密级别"), false, QString()},
                   {QStringLiteral("F_name"), QStringLiteral("档案名称"), true, QString()},
                   {QStringLiteral("F_date"), QStringLiteral("日期"), true, QStringLiteral("  ")},
                   {QStringLiteral("F_num"), QStringLiteral("金额"), true, QStringLiteral("#,##0.00")},
                   {QStringLiteral("F_when"), QStringLiteral("归档日期"), true, QStringLiteral("yyyy年mm月dd日")}};
    }
    QString path(const QString& name = QStringLiteral("out.xlsx")) const { return dir.filePath(name); }

    QTemporaryDir dir;
    TableSource rows{{QStringLiteral("F_code"), QStringLiteral("F_level"), QStringLiteral("F_name"), QStringLiteral("F_date"),
                      QStringLiteral("F_num"), QStringLiteral("F_when")}};
    QVector<SheetColumn> columns;
    CountingProgress progress;
    QString reason;
};

}

TEST_F(SpreadsheetTest, TitlesAtTheirPositionsTextAsTextFormatsKeptEmptyDatesBlank)
{
    ASSERT_EQ(SpreadsheetExport::write(rows, columns, QStringLiteral("档案资料"), path(), progress, &reason),
              SpreadsheetExport::Outcome::Written)
        << reason.toStdString();
    const XlsxReader sheet(path());
    ASSERT_TRUE(sheet.isValid());
    EXPECT_EQ(sheet.sheetName(), QStringLiteral("档案资料"));

    EXPECT_EQ(sheet.cell(QStringLiteral("A1")).value, QStringLiteral("档案编号"));
    // Columns keep their positions even when hidden, so B stays empty and F_name lands in C.
    EXPECT_FALSE(sheet.has(QStringLiteral("B1"))) << "a hidden column leaves its title empty";
    EXPECT_EQ(sheet.cell(QStringLiteral("C1")).value, QStringLiteral("档案名称"));
    EXPECT_FALSE(sheet.has(QStringLiteral("B2")));
    EXPECT_EQ(sheet.cell(QStringLiteral("C2")).value, QStringLiteral("合同甲")) << "the third column lands in C";

    const XlsxReader::Cell code = sheet.cell(QStringLiteral("A2"));
    EXPECT_EQ(code.value, QStringLiteral("0001"));
    EXPECT_FALSE(code.isNumber) << "0001 stays text";
    // Text cells carry the text format @, which keeps the leading zeros.
    EXPECT_EQ(code.format, QStringLiteral("@"));

    // The first row's F_date holds the value the writer treats as an empty date, so no cell is
    // written.
    EXPECT_FALSE(sheet.has(QStringLiteral("D2"))) << "the empty date leaves the cell blank";
    EXPECT_EQ(sheet.cell(QStringLiteral("D3")).value, QStringLiteral("2009-03-31"));
    // A format of only spaces is treated as none, so the date stays text.
    EXPECT_EQ(sheet.cell(QStringLiteral("D3")).format, QStringLiteral("@")) << "a blank display format counts as none";

    const XlsxReader::Cell amount = sheet.cell(QStringLiteral("E2"));
    EXPECT_TRUE(amount.isNumber);
    EXPECT_EQ(amount.value.toDouble(), 1234.5);
    EXPECT_EQ(amount.format, QStringLiteral("#,##0.00"));
    // The text "12" is converted and stored as a number.
    EXPECT_EQ(sheet.cell(QStringLiteral("E3")).value.toDouble(), 12) << "a number held as text is written as a number";

    const XlsxReader::Cell filed = sheet.cell(QStringLiteral("F2"));
    EXPECT_TRUE(filed.isNumber);
    // A date in a column with a date format becomes the spreadsheet's serial day number, here
    // 39818.
    EXPECT_EQ(filed.value.toDouble(), 39818) << "2009-01-05 as the spreadsheet's day number";
    // Literal characters in the display format are wrapped in double quotes.
    EXPECT_EQ(filed.format, QStringLiteral("yyyy\"年\"mm\"月\"dd\"日\""));
    // F3 holds the empty-date value again, so it is left out.
    EXPECT_FALSE(sheet.has(QStringLiteral("F3")));
    // end() is still called after a successful write.
    EXPECT_TRUE(progress.ended);
}

TEST_F(SpreadsheetTest, CancellingLeavesNoFileAndAFailureSaysWhy)
{
    // 2000 more rows plus the fixture's two make 2002, which is the total begin() must receive.
    for (int i = 0; i < 2000; ++i)
        rows.add({QStringLiteral("%1").arg(i), QString(), QString(), QString(), i, QString()});
    progress.cancelAfter = 1000;
    EXPECT_EQ(SpreadsheetExport::write(rows, columns, QStringLiteral("档案资料"), path(), progress, &reason),
              SpreadsheetExport::Outcome::Cancelled);
    EXPECT_EQ(progress.rows, 2002);
    // The report at 1000 still continues. The next report comes at 1500; it returns false and
    // stops the write.
    EXPECT_EQ(progress.last, 1500);
    // A cancelled write leaves no file behind.
    EXPECT_FALSE(QFile::exists(path()));

    progress.cancelAfter = -1;
    EXPECT_EQ(SpreadsheetExport::write(rows, columns, QStringLiteral("x"), dir.filePath(QStringLiteral("no/such/x.xlsx")),
                                       progress, &reason),
              SpreadsheetExport::Outcome::Failed);
    // A missing folder makes the write fail, and the reason names the path.
    EXPECT_TRUE(reason.contains(QStringLiteral("no/such/x.xlsx"))) << reason.toStdString();
}

TEST(SpreadsheetFormat, DisplayFormatsBecomeNumberFormats)
{
    // Each pair holds a display format and the expected number format. Literal text gets double
    // quotes, single-quoted literals become double-quoted, a slash date separator becomes a dash,
    // and nn for minutes becomes mm.
    const std::pair<const char*, const char*> cases[] = {
        {"#,##0.00", "#,##0.00"},
        {"0", "0"},
        {"###,##0.00 GB", "###,##0.00 \"GB\""},
        {"0.00元;-0.00元", "0.00\"元\";-0.00\"元\""},
        {"yyyy-mm-dd", "yyyy-mm-dd"},
        {"yyyy/mm/dd", "yyyy-mm-dd"},
        {"yyyy年mm月dd日", "yyyy\"年\"mm\"月\"dd\"日\""},
        {"yyyy-mm-dd hh:nn:ss", "yyyy-mm-dd hh:mm:ss"},
        {"'第'0'号'", "\"第\"0\"号\""},
    };
    for (const auto& [display, sheet] : cases)
        EXPECT_EQ(SpreadsheetFormat::fromDisplayFormat(QString::fromUtf8(display)), QString::fromUtf8(sheet)) << display;
    // Characters a sheet name may not hold are removed; when nothing remains, the name falls back
    // to Sheet1.
    EXPECT_EQ(SpreadsheetExport::sheetNameOf(QStringLiteral("a/b:c")), QStringLiteral("abc"));
    EXPECT_EQ(SpreadsheetExport::sheetNameOf(QStringLiteral("[]")), QStringLiteral("Sheet1"));
}

TEST(PeriodText, BuildsThePeriodLine)
{
    // Without dates, both ends use fixed default phrases.
    EXPECT_EQ(PeriodText::of(std::nullopt, std::nullopt), QStringLiteral("统计日期：自 启用系统 至 记帐最后一天"));
    // A label of only spaces falls back to the default label. Dates print with a four-digit year
    // and two-digit month and day.
    EXPECT_EQ(PeriodText::of(QDate(2009, 1, 1), QDate(2009, 3, 31), QStringLiteral("  ")),
              QStringLiteral("统计日期：自 2009年01月01日 至 2009年03月31日"));
    // A given label replaces the default one, and a missing end date keeps the default end phrase.
    EXPECT_EQ(PeriodText::of(QDate(2009, 1, 1), std::nullopt, QStringLiteral("借阅")),
              QStringLiteral("借阅日期：自 2009年01月01日 至 记帐最后一天"));
}
