/*
 * Tests of the workbook reader and writer. WorkbookFiles::open reads .xls, .xlsx and .csv files,
 * and readRows passes a sheet's rows to a visitor as byte arrays together with a progress
 * fraction. WorkbookWriter produces .xlsx files that the reader must give back cell for cell. The
 * helpers build workbooks in a temporary directory, either from raw bytes or as a minimal zip of
 * three XML parts holding one sheet "S". They turn every read into a list of string rows, so
 * expected and actual sheets compare whole. Input that cannot be read must end in a WorkbookError
 * with a message, not a crash or a shortened result.
 */
#include "reports/workbook/WorkbookFiles.h"
#include "reports/workbook/WorkbookWriter.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <ostream>

// gtest finds these overloads to print QString and QStringList values readably in failure
// messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
// Cells are joined with "|" inside brackets, so an empty list prints as "[]".
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[' << texts.join(QStringLiteral("|")).toStdString() << ']';
}

namespace {

using Cell = WorkbookWriter::Cell;

// Test inputs under the source tree's tests/reports/data directory.
QString dataFile(const char* name)
{
    return QStringLiteral(DOSSARA_SOURCE_DIR "/tests/reports/data/") + QString::fromLatin1(name);
}

// Files shipped with the program, read from the source tree's resources/program directory.
QString programFile(const char* name)
{
    return QStringLiteral(DOSSARA_SOURCE_DIR "/resources/program/") + QString::fromLatin1(name);
}

// Every row of a sheet, as the reader gives it.
QList<QStringList> rowsOf(Workbook& workbook, const QString& sheet)
{
    // The visitor decodes each cell as UTF-8, ignores progress and returns true so that every row
    // is read.
    QList<QStringList> rows;
    workbook.readRows(sheet, [&](const QByteArrayList& cells, double) {
        QStringList texts;
        for (const QByteArray& cell : cells)
            texts << QString::fromUtf8(cell);
        rows << texts;
        return true;
    });
    return rows;
}

QList<QStringList> rowsOfFile(const QString& file, int sheet = 0)
{
    auto workbook = WorkbookFiles::open(file);
    // value() gives an empty name when the index is past the last sheet, instead of indexing out
    // of range.
    return rowsOf(*workbook, workbook->sheetNames().value(sheet));
}

class WorkbookFilesTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir.filePath(name); }
    QString writeBytes(const QString& name, const QByteArray& bytes) const
    {
        // The file is closed when out goes out of scope, after the path has been returned to the
        // caller.
        QFile out(file(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file(name);
    }
    // A workbook of one sheet "S" whose sheet part is the given XML.
    QString writeSheetXml(const QString& name, const QByteArray& sheet) const
    {
        // Writes only the workbook part, its relationships and the sheet. The sheet is meant to be
        // reached through the sheet entry's r:id "rId1" and the relationship target with that Id.
        QuaZip zip(file(name));
        EXPECT_TRUE(zip.open(QuaZip::mdCreate));
        const std::pair<const char*, QByteArray> parts[] = {
            {"xl/workbook.xml", "<workbook><sheets><sheet name=\"S\" r:id=\"rId1\" xmlns:r=\"r\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
            {"xl/worksheets/sheet1.xml", sheet},
        };
        for (const auto& [part, content] : parts) {
            QuaZipFile entry(&zip);
            // Each entry is closed before the next is opened, since a zip is written one entry at
            // a time.
            EXPECT_TRUE(entry.open(QIODevice::WriteOnly, QuaZipNewInfo(part)));
            entry.write(content);
            entry.close();
        }
        // Closing the zip writes its central directory; without it the reader would not find the
        // parts.
        zip.close();
        return file(name);
    }
    QTemporaryDir dir;
};

// A sheet part of many rows (several megabytes): row i holds "文本i" and i,
// numbered from 1 unless unnumbered says otherwise; sheet rows 3 and 4 are
// left out, so that the reader gives them empty.
struct LargeSheet {
    // The sheet part as written into the workbook.
    QByteArray xml;
    // The rows the reader is expected to give, including the two empty ones.
    QList<QStringList> rows;
};

LargeSheet largeSheet(const std::function<bool(int row)>& unnumbered = {})
{
    LargeSheet sheet;
    sheet.xml = "<?xml version=\"1.0\"?>\n<worksheet xmlns=\"x\"><sheetData>";
    // 60000 rows, so the part runs to several megabytes.
    for (int row = 1; row <= 60000; ++row) {
        // Rows 3 and 4 get no element at all. The reader must infer the gap from the row numbers
        // and give two empty rows.
        if (row == 3 || row == 4) {
            sheet.rows << QStringList();
            continue;
        }
        const QByteArray number = QByteArray::number(row);
        // An unnumbered row has no r attribute, so its number must follow from the row before it.
        sheet.xml += (unnumbered && unnumbered(row)) ? "<row>" : "<row r=\"" + number + "\">";
        // Each row holds an inline string cell and a plain value cell, both carrying the row
        // number.
        sheet.xml += "<c t=\"inlineStr\"><is><t>文本" + number + "</t></is></c><c><v>" + number + "</v></c></row>";
        sheet.rows << QStringList{QStringLiteral("文本%1").arg(row), QString::number(row)};
    }
    sheet.xml += "</sheetData></worksheet>";
    return sheet;
}

}

TEST_F(WorkbookFilesTest, BothWorkbookFormatsListTheSheetsAndGiveTheSameRows)
{
    for (const char* name : {"reader-check.xls", "reader-check.xlsx"}) {
        // Tags each failure with the file it came from.
        SCOPED_TRACE(name);
        auto workbook = WorkbookFiles::open(dataFile(name));
        EXPECT_EQ(workbook->sheetNames(), QStringList({"档案", "只有标题", "空表"}));
        const QList<QStringList> rows = rowsOf(*workbook, "档案");
        ASSERT_EQ(rows.size(), 4);
        EXPECT_EQ(rows[0], QStringList({"档案编号", "档案名称", "归档日期", "档案份数"}));
        EXPECT_EQ(rows[1], QStringList({"A-001", "第一份", "2026-01-05", "3"}));
        // The gap in the sheet comes back as an empty list, keeping the rows after it in place.
        EXPECT_EQ(rows[2], QStringList()) << "the empty row between two others";
        EXPECT_EQ(rows[3], QStringList({"A-002", "第二份，含逗号", "1999-12-31", "2.5"}));
        // A sheet with only a header gives that one row, and an empty sheet gives no rows at all.
        EXPECT_EQ(rowsOf(*workbook, "只有标题"), QList<QStringList>{QStringList({"档案编号", "档案名称"})});
        EXPECT_TRUE(rowsOf(*workbook, "空表").isEmpty());
    }
}

TEST_F(WorkbookFilesTest, TheShippedSamplesHoldTheColumnsTheMappingProposesAndTheSameRows)
{
    const QList<QStringList> xls = rowsOfFile(programFile("sample1.xls"));
    const QList<QStringList> xlsx = rowsOfFile(programFile("sample1.xlsx"));
    ASSERT_GE(xls.size(), 4);
    // Both sample formats must give identical rows, so an import reads the same either way.
    EXPECT_EQ(xls, xlsx);
    for (const char* column : {"档案分类", "档案编号", "档案名称", "归档日期", "档案份数", "保密级别", "存放地点", "归档部门", "归档人", "备注"})
        EXPECT_TRUE(xls[0].contains(QString::fromUtf8(column))) << column;
    // The date column must read back as yyyy-MM-dd text on every data row, whichever way the
    // sample stores it.
    const int filed = static_cast<int>(xls[0].indexOf("归档日期"));
    for (int row = 1; row < xls.size(); ++row)
        EXPECT_TRUE(QDate::fromString(xls[row].value(filed), "yyyy-MM-dd").isValid()) << xls[row].value(filed).toStdString();
}

TEST_F(WorkbookFilesTest, XlsxCellsOfEveryKindWithSharedOrInlineStrings)
{
    // The same workbook is written twice, once with a shared strings table and once with strings
    // inline in the cells.
    for (const bool inlineStrings : {false, true}) {
        SCOPED_TRACE(inlineStrings ? "inline strings" : "shared strings");
        const QString path = file(inlineStrings ? "inline.xlsx" : "shared.xlsx");
        {
            // The writer lives in its own scope, so it is closed and destroyed before the file is
            // read.
            WorkbookWriter writer(path, inlineStrings);
            writer.addSheet("第一页");
            writer.writeRow({Cell::of(QString("名称")), Cell::of(QString("数值")), Cell::of(QString("日期")), Cell::of(QString("是否"))});
            // Quotes, an ampersand and angle brackets must be escaped when written and restored
            // when read.
            writer.writeRow({Cell::of(QString("甲 \"引号\" & <尖括号>")), Cell::of(12.0), Cell::of(QDate(2026, 12, 11)), Cell::flag(true)});
            // Cell{} writes nothing, yet the cells after it keep their columns.
            writer.writeRow({Cell{}, Cell::of(0.1), Cell{}, Cell::flag(false)});
            // Two skipped rows come back as the empty rows 3 and 4.
            writer.skipRow();
            writer.skipRow();
            // The trailing empty cell is not returned, so this row reads back as three cells.
            writer.writeRow({Cell::of(QString("末行")), Cell::of(-3.25), Cell::of(QDate(1900, 3, 1)), Cell{}});
            writer.addSheet("第二页");
            writer.writeRow({Cell::of(QString("只有一格"))});
            QString reason;
            ASSERT_TRUE(writer.close(&reason)) << reason.toStdString();
        }
        auto workbook = WorkbookFiles::open(path);
        EXPECT_EQ(workbook->sheetNames(), QStringList({"第一页", "第二页"}));
        const QList<QStringList> rows = rowsOf(*workbook, "第一页");
        ASSERT_EQ(rows.size(), 6);
        // 12.0 reads back as "12", a date as yyyy-MM-dd and a true flag as "TRUE".
        EXPECT_EQ(rows[1], QStringList({"甲 \"引号\" & <尖括号>", "12", "2026-12-11", "TRUE"}));
        EXPECT_EQ(rows[2], QStringList({"", "0.1", "", "FALSE"})) << "an empty first cell keeps the others in place";
        EXPECT_EQ(rows[3], QStringList());
        EXPECT_EQ(rows[4], QStringList());
        EXPECT_EQ(rows[5], QStringList({"末行", "-3.25", "1900-03-01"}));
        EXPECT_EQ(rowsOf(*workbook, "第二页"), QList<QStringList>{QStringList{"只有一格"}});
    }
}

TEST_F(WorkbookFilesTest, CsvInUtf8OrGbkWithQuotedFields)
{
    // The text covers a quoted comma, doubled quotes, a blank line, a quoted line break followed
    // by an empty last field, and a last line with no line break.
    const QString text = QStringLiteral("档案编号,档案名称,备注\r\n"
                                        "A-1,\"含,逗号\",\"引号\"\"内\"\"\"\r\n"
                                        "\r\n"
                                        "A-2,\"两\n行\",\n"
                                        "A-3,末行,无换行");
    // The assert stops the test when this Qt build cannot encode GB18030.
    QStringEncoder gbk("GB18030");
    ASSERT_TRUE(gbk.isValid());
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"utf8.csv", text.toUtf8()},
        {"bom.csv", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"gbk.csv", gbk.encode(text)},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        auto workbook = WorkbookFiles::open(writeBytes(QString::fromLatin1(f.name), f.bytes));
        // A CSV file is one sheet named after its base name, for example "utf8" for utf8.csv.
        EXPECT_EQ(workbook->sheetNames(), QStringList{QFileInfo(f.name).completeBaseName()});
        const QList<QStringList> rows = rowsOf(*workbook, workbook->sheetNames().first());
        ASSERT_EQ(rows.size(), 5);
        EXPECT_EQ(rows[0], QStringList({"档案编号", "档案名称", "备注"}));
        EXPECT_EQ(rows[1], QStringList({"A-1", "含,逗号", "引号\"内\""}));
        EXPECT_EQ(rows[2], QStringList());
        // The trailing comma after the quoted field gives an empty third field.
        EXPECT_EQ(rows[3], QStringList({"A-2", "两\n行", ""}));
        EXPECT_EQ(rows[4], QStringList({"A-3", "末行", "无换行"}));
    }
}

TEST_F(WorkbookFilesTest, AnythingButAReadableWorkbookIsRefusedWithoutACrash)
{
    QByteArray xlsx;
    {
        QFile sample(dataFile("reader-check.xlsx"));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        xlsx = sample.readAll();
    }
    QByteArray xls;
    {
        QFile sample(dataFile("reader-check.xls"));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        xls = sample.readAll();
    }
    // Filler bytes from a fixed formula, so every run writes the same noise. Each byte is below
    // 251.
    QByteArray noise(20000, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    // A zip that is no workbook.
    {
        // A valid zip that holds only a text file, with none of the workbook parts.
        QuaZip zip(file("plain.zip.xlsx"));
        ASSERT_TRUE(zip.open(QuaZip::mdCreate));
        QuaZipFile entry(&zip);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly, QuaZipNewInfo("readme.txt")));
        entry.write("not a workbook");
        entry.close();
        zip.close();
    }
    // A workbook whose sheet is not well-formed XML.
    writeSheetXml("broken-sheet.xlsx", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>x</t></is></c>");
    // Each file must be refused. They cover content that does not match the extension, an empty
    // file, noise with and without the given leading bytes, halves of real workbooks, a NUL byte
    // in CSV, the bare zip and a missing file.
    const QStringList refused = {
        writeBytes("text.xls", "档案编号,档案名称\nA,B\n"),
        writeBytes("text.xlsx", "just text"),
        writeBytes("empty.xlsx", QByteArray()),
        writeBytes("noise.xls", noise),
        writeBytes("noise-ole.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + noise),
        writeBytes("truncated.xlsx", xlsx.left(xlsx.size() / 2)),
        writeBytes("truncated.xls", xls.left(xls.size() / 2)),
        writeBytes("binary.csv", QByteArray("a,b\0c", 5)),
        file("plain.zip.xlsx"),
        file("missing.xlsx"),
    };
    for (const QString& path : refused) {
        SCOPED_TRACE(path.toStdString());
        // Either opening or reading may throw. Getting through every sheet without an error fails
        // the test.
        try {
            auto workbook = WorkbookFiles::open(path);
            for (const QString& sheet : workbook->sheetNames())
                rowsOf(*workbook, sheet);
            ADD_FAILURE() << "read without complaint";
        } catch (const WorkbookError& error) {
            // Each refusal must carry a message to show the user.
            EXPECT_FALSE(error.message().isEmpty());
        }
    }
    auto broken = WorkbookFiles::open(file("broken-sheet.xlsx"));
    EXPECT_EQ(broken->sheetNames(), QStringList{"S"});
    EXPECT_THROW(rowsOf(*broken, "S"), WorkbookError) << "a sheet cut short is an error, not a shorter sheet";
}

// 500 rows, so a visitor stopping at 100 leaves most of the sheet unread.
TEST_F(WorkbookFilesTest, AVisitorStopsTheReadingAndProgressRises)
{
    const QString path = file("many.xlsx");
    {
        WorkbookWriter writer(path);
        writer.addSheet("S");
        for (int row = 0; row < 500; ++row)
            writer.writeRow({Cell::of(QString::number(row))});
        ASSERT_TRUE(writer.close(nullptr));
    }
    auto workbook = WorkbookFiles::open(path);
    int seen = 0;
    double last = 0;
    bool rising = true;
    const bool complete = workbook->readRows("S", [&](const QByteArrayList&, double progress) {
        // Progress must never fall and never pass 1.0 from one row to the next.
        rising = rising && progress >= last && progress <= 1.0;
        last = progress;
        // Returns false on the 100th call. readRows then stops and returns false, not true for a
        // complete read.
        return ++seen < 100;
    });
    EXPECT_FALSE(complete);
    EXPECT_EQ(seen, 100);
    EXPECT_TRUE(rising);
    EXPECT_GT(last, 0.0);
}

TEST_F(WorkbookFilesTest, ALargeSheetGivesTheRowsInOrderHoweverItIsCutForReading)
{
    const LargeSheet plain = largeSheet();
    // The test treats anything over 4 MiB as big enough for the reader to split it in two.
    ASSERT_GT(plain.xml.size(), 4 * 1024 * 1024) << "large enough to be read in two halves";
    // The first place a reader may cut the part is a "<row" past its middle;
    // the texts inserted there hold one.
    const qsizetype middle = plain.xml.indexOf("<row", plain.xml.size() / 2);
    // Skips the 8 bytes of `<row r="` and reads up to the next quote. A row start `<row
    // r="30123">` gives 30123.
    const int middleRow = plain.xml.mid(middle + 8, 8).split('"').first().toInt();
    const QByteArray padding(80, ' ');
    QList<QStringList> withCdataRow = plain.rows;
    // The inserted unnumbered row takes index middleRow - 1 among the expected rows, and every
    // later row moves down one. Its single cell is the padding followed by "<row ".
    withCdataRow.insert(middleRow - 1, QStringList{QString::fromLatin1(padding + "<row ")});
    struct Case {
        const char* what;
        QByteArray xml;
        QList<QStringList> rows;
    };
    const Case cases[] = {
        {"rows numbered throughout", plain.xml, plain.rows},
        {"a comment holding a row start where the part would be cut",
         QByteArray(plain.xml).insert(middle, "<!--" + padding + "<row r=\"7\"><c><v>9</v></c></row> -->"), plain.rows},
        {"an unnumbered row whose text holds a row start there",
         QByteArray(plain.xml).insert(middle, "<row><c t=\"str\"><v><![CDATA[" + padding + "<row ]]></v></c></row>"), withCdataRow},
        {"rows without numbers from shortly before the middle", largeSheet([](int row) { return row > 29000; }).xml, plain.rows},
        {"rows without numbers from well before the middle", largeSheet([](int row) { return row > 20000; }).xml, plain.rows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case rewrites the same file name, since mdCreate starts a new zip each time.
        const QList<QStringList> rows = rowsOfFile(writeSheetXml("large.xlsx", c.xml));
        ASSERT_EQ(rows.size(), c.rows.size());
        EXPECT_EQ(rows, c.rows);
    }

    // Stopped in the first half; a fault in the second is the sheet's fault.
    auto workbook = WorkbookFiles::open(writeSheetXml("large.xlsx", plain.xml));
    int seen = 0;
    // Stopping within the first 100 rows returns false and reads nothing further.
    EXPECT_FALSE(workbook->readRows("S", [&](const QByteArrayList&, double) { return ++seen < 100; }));
    EXPECT_EQ(seen, 100);
    QByteArray broken = plain.xml;
    // Replacing the last "</c></row>" with "</row>" leaves a cell unclosed near the end, so
    // reading the whole sheet must throw.
    broken.replace(broken.lastIndexOf("</c></row>"), 10, "</row>");
    auto damaged = WorkbookFiles::open(writeSheetXml("broken.xlsx", broken));
    EXPECT_THROW(rowsOf(*damaged, "S"), WorkbookError);
}
