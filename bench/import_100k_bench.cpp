// import_100k: seconds from choosing a 100,000-row .xlsx to its rows committed
// in t_Files with the mapping of cfg_import, as the import wizard does it
// without the operator's time: opening the workbook, reading the sheet,
// building the review (every value converted and checked against its field),
// writing every row in one transaction with the clean-up of the import's rows
// and their group keys. The workbook is made here through WorkbookWriter with
// the columns of a typical archive import (texts in the shared string table
// as Excel keeps them, dates as date cells, numbers as numbers). Each run
// imports into a new database. Baseline: a bare insert of the same values
// (as the review holds them) into t_Files of another new database through the
// SQLite C API, one prepared statement in one transaction, in the same run;
// the search index is kept by its row triggers there, as for any client.
// Also measured: the same bare insert without the search index (its insert
// trigger dropped), what the engine takes for the rows and their indexes.
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/NewDatabase.h"
#include "demo/GuiPlatform.h"
#include "maintenance/ImportMapping.h"
#include "maintenance/ImportReview.h"
#include "maintenance/ImportWriter.h"
#include "maintenance/SheetTable.h"
#include "reports/workbook/WorkbookFiles.h"
#include "reports/workbook/WorkbookWriter.h"
#include "support/BenchData.h"
#include "support/BenchReport.h"
#include "support/BenchTiming.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
using Cell = WorkbookWriter::Cell;

const QStringList kColumns = {"档案分类", "档案编号", "档案名称", "归档日期", "档案份数", "借出", "保密级别",
                              "存放地点", "归档部门", "归档人", "备注", "数值项一", "日期项一"};

void makeWorkbook(const QString& path)
{
    const QStringList classes = {"\\\\文书档案\\行政类\\发文", "\\\\会计档案\\会计凭证", "\\\\科技档案\\科研项目\\立项材料",
                                 "\\\\合同档案\\采购合同"};
    const QStringList levels = {"内部", "秘密", "机密"};
    const QStringList departments = {"办公室", "财务部", "技术部", "采购部", "人事部"};
    const QStringList people = {"张敏", "王芳", "刘洋", "陈静", "赵丽"};
    WorkbookWriter writer(path);
    writer.addSheet(QStringLiteral("Sheet1"));
    QVector<Cell> titles;
    for (const QString& column : kColumns)
        titles << Cell::of(column);
    writer.writeRow(titles);
    const QDate first(2020, 1, 1);
    for (int i = 0; i < kRows; ++i) {
        writer.writeRow({Cell::of(classes[i % classes.size()]), Cell::of(QStringLiteral("DA-%1").arg(i, 6, 10, QLatin1Char('0'))),
                         Cell::of(QStringLiteral("第%1号档案：%2年度工作资料").arg(i).arg(2020 + i % 7)),
                         Cell::of(first.addDays(i % 2500)), Cell::of(double(1 + i % 5)), Cell::of(double(i % 2)),
                         Cell::of(levels[i % levels.size()]), Cell::of(QStringLiteral("%1号档案柜%2层").arg(1 + i % 20).arg(1 + i % 4)),
                         Cell::of(departments[i % departments.size()]), Cell::of(people[i % people.size()]),
                         i % 3 == 0 ? Cell{} : Cell::of(QStringLiteral("备注%1").arg(i)), Cell::of(i * 0.25),
                         Cell::of(first.addDays(i % 1000))});
    }
    QString reason;
    if (!writer.close(&reason))
        throw std::runtime_error(reason.toStdString());
}

QString newDatabase(const QString& folder, const QString& name)
{
    const QString file = QDir(folder).filePath(name);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QString::fromLatin1(suffix));
    QString reason;
    if (!NewDatabase::create(file, &reason))
        throw std::runtime_error(reason.toStdString());
    return file;
}

// The import as the wizard runs it; returns the rows kept.
qint64 importWorkbook(const QString& workbookFile, Connection& connection)
{
    DataSet sheet;
    const double reading = secondsOf([&] {
        const std::unique_ptr<Workbook> workbook = WorkbookFiles::open(workbookFile);
        SheetTable::load(*workbook, workbook->sheetNames().first(), sheet, {});
    });
    QVector<ImportField> mapping = ImportMapping::load(connection, QStringLiteral("t_Files"));
    for (ImportField& field : mapping) {
        if (sheet.fieldIndex(field.sheetColumn) < 0)
            field.sheetColumn.clear();
    }
    DataSet shape;
    connection.load(QStringLiteral("select * from t_Files where (1<>1)"), shape);
    const ImportReview review(mapping, shape.fields());
    DataSet rows;
    ImportReview::BuildResult built;
    const double building = secondsOf([&] { built = review.build(sheet, rows, {}); });
    if (built.result != ImportReview::Built::Complete)
        throw std::runtime_error("the mapping names a column the sheet lacks: " + built.badColumn.toStdString());
    if (!built.problems.isEmpty())
        throw std::runtime_error("the review found " + std::to_string(built.problems.size()) + " problems, the first in row "
                                 + std::to_string(built.problems[0].row) + ", " + review.caption(built.problems[0].field).toStdString()
                                 + ": " + built.problems[0].reason.toStdString());
    ImportWriter::Outcome outcome;
    const double writing = secondsOf([&] { outcome = ImportWriter::write(connection, QStringLiteral("t_Files"), review, rows, {}); });
    if (outcome.result != ImportWriter::Result::Written)
        throw std::runtime_error("import failed: " + outcome.reason.toStdString());
    BenchReport::note("reading " + std::to_string(reading) + " s, building the review " + std::to_string(building)
                      + " s, writing " + std::to_string(writing) + " s");
    return outcome.rows;
}

// The values of the import as plain columns: texts, and numbers where the field takes numbers.
struct PlainRows {
    std::vector<std::string> columns;
    std::vector<bool> numeric;
    std::vector<std::vector<std::string>> texts; // per column
    std::vector<std::vector<double>> numbers;    // per column
    size_t rows = 0;
};

PlainRows plainRowsOf(const QString& databaseFile)
{
    Connection connection;
    if (!connection.open(databaseFile))
        throw std::runtime_error("cannot open the imported database");
    const QVector<ImportField> mapping = ImportMapping::load(connection, QStringLiteral("t_Files"));
    QStringList fields;
    for (const ImportField& field : mapping) {
        if (kColumns.contains(field.sheetColumn))
            fields << field.targetField;
    }
    DataSet rows;
    connection.load(QStringLiteral("select ") + fields.join(QLatin1Char(',')) + QStringLiteral(" from t_Files order by F_ID"), rows);
    PlainRows plain;
    plain.rows = size_t(rows.recordCount());
    for (int f = 0; f < rows.fieldCount(); ++f) {
        plain.columns.push_back(rows.field(f).name.toStdString());
        const bool numeric = rows.field(f).type == FieldType::Real;
        plain.numeric.push_back(numeric);
        plain.texts.emplace_back();
        plain.numbers.emplace_back();
        for (int r = 0; r < rows.recordCount(); ++r) {
            if (numeric)
                plain.numbers.back().push_back(rows.realValue(r, f));
            else
                plain.texts.back().push_back(rows.text(r, f).toStdString());
        }
    }
    return plain;
}

void check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void bareInsert(const PlainRows& plain, const QString& databaseFile, bool searchIndex)
{
    sqlite3* db = nullptr;
    check(db, sqlite3_open(QFile::encodeName(databaseFile).constData(), &db));
    check(db, sqlite3_exec(db, "PRAGMA journal_mode=wal", nullptr, nullptr, nullptr));
    if (!searchIndex)
        check(db, sqlite3_exec(db, "DROP TRIGGER tr_Files_fts_insert", nullptr, nullptr, nullptr));
    std::string names, marks;
    for (const std::string& column : plain.columns) {
        names += (names.empty() ? "" : ",") + column;
        marks += marks.empty() ? "?" : ",?";
    }
    const std::string statement = "insert into t_Files(" + names + ") values(" + marks + ")";
    check(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    sqlite3_stmt* insert = nullptr;
    check(db, sqlite3_prepare_v2(db, statement.c_str(), -1, &insert, nullptr));
    for (size_t r = 0; r < plain.rows; ++r) {
        for (size_t c = 0; c < plain.columns.size(); ++c) {
            const int index = int(c + 1);
            if (plain.numeric[c]) {
                sqlite3_bind_double(insert, index, plain.numbers[c][r]);
            } else {
                const std::string& text = plain.texts[c][r];
                sqlite3_bind_text(insert, index, text.data(), int(text.size()), SQLITE_STATIC);
            }
        }
        check(db, sqlite3_step(insert));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    sqlite3_close(db);
}

}

int main(int argc, char* argv[])
{
    chooseOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    try {
        const QString folder = BenchData::workFolder();
        const QString workbook = QDir(folder).filePath(QStringLiteral("import_100k.xlsx"));
        makeWorkbook(workbook);
        BenchReport::note("workbook of " + std::to_string(kRows) + " rows, " + std::to_string(QFile(workbook).size()) + " bytes");

        std::vector<double> ours, baseline;
        QString imported;
        for (int run = 0; run < 3; ++run) {
            imported = newDatabase(folder, QStringLiteral("import_100k.mdb"));
            Connection connection;
            if (!connection.open(imported))
                throw std::runtime_error("cannot open the new database");
            connection.awaitFileCheck();
            qint64 kept = 0;
            ours.push_back(secondsOf([&] { kept = importWorkbook(workbook, connection); }));
            if (kept != kRows)
                throw std::runtime_error("imported " + std::to_string(kept) + " rows");
        }
        const PlainRows plain = plainRowsOf(imported);
        std::vector<double> rowsOnly;
        for (int run = 0; run < 3; ++run) {
            const QString bare = newDatabase(folder, QStringLiteral("import_100k_bare.mdb"));
            baseline.push_back(secondsOf([&] { bareInsert(plain, bare, true); }));
            const QString rows = newDatabase(folder, QStringLiteral("import_100k_bare.mdb"));
            rowsOnly.push_back(secondsOf([&] { bareInsert(plain, rows, false); }));
        }
        BenchReport::figure("import_100k_bare_without_search_index", median(rowsOnly), "s");
        const double value = median(ours);
        BenchReport::note("rows per second: " + std::to_string(int(kRows / value)));
        BenchReport::figure("import_100k", value, "s", median(baseline));
        BenchReport::figure("import_100k_rows_per_s", kRows / value, "rows/s");
        for (const char* name : {"import_100k.xlsx", "import_100k.mdb", "import_100k_bare.mdb"})
            QFile::remove(QDir(folder).filePath(QString::fromLatin1(name)));
    } catch (const std::exception& error) {
        BenchReport::note(std::string("import_100k: ") + error.what());
        return 1;
    }
    return 0;
}
