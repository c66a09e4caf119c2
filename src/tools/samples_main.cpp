// dossara-samples FOLDER: writes the import's sample workbook FOLDER/sample1.xlsx
// and the workbook the reader tests convert to .xls, FOLDER/reader-check.xlsx.
// scripts/make-samples turns both into .xls and puts them in place.
#include "reports/workbook/WorkbookWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {

using Cell = WorkbookWriter::Cell;

// The columns of a typical archive import: the names cfg_import proposes.
const QStringList kColumns = {"档案分类", "档案编号", "档案名称", "归档日期", "档案份数", "借出",
                              "保密级别", "存放地点", "归档部门", "归档人", "备注"};

// One data row of the sample workbook. Its eleven fields follow the order of kColumns, and
// writeSample writes them in that order, so a new column has to be added here, in kColumns, in the
// widths table and in the row written below.
struct SampleArchive {
    const char* classPath;
    const char* code;
    const char* name;
    // Written with Cell::of(QDate), so the workbook gets a date cell rather than text that only
    // looks like a date.
    QDate filed;
    // Numbers rather than texts, so these two columns arrive as numeric cells.
    double copies;
    double lent;
    const char* level;
    const char* place;
    const char* department;
    const char* filedBy;
    const char* memo;
};

// The rows written under the titles. Each "\\\\" in the source is two backslash characters, so
// every class path starts with two backslashes and separates its levels with one.
const SampleArchive kArchives[] = {
    {"\\\\文书档案\\行政类\\发文", "WS-2026-0001", "关于2026年度安全生产工作的通知", QDate(2026, 1, 8), 2, 0, "内部",
     "一号档案柜A层", "办公室", "张敏", "正式发文及签发单"},
    {"\\\\文书档案\\行政类\\会议纪要", "WS-2026-0002", "2026年第1次经营工作专题会议纪要", QDate(2026, 1, 20), 1, 0, "秘密",
     "一号档案柜B层", "办公室", "张敏", ""},
    {"\\\\会计档案\\会计凭证", "KU-2026-0103", "2026年3月记账凭证（第1册）", QDate(2026, 4, 2), 3, 1, "机密",
     "财务室铁皮柜", "财务部", "王芳", "借出待还"},
    {"\\\\科技档案\\科研项目\\立项材料", "KJ-2026-0015", "智能仓储项目（XM-2026-015）立项报告", QDate(2026, 5, 18), 1, 0,
     "秘密", "二号档案柜C层", "技术部", "刘洋", "含可行性研究报告"},
    {"\\\\合同档案\\采购合同", "HT-2026-0042", "办公设备采购合同 HT-2026-042", QDate(2026, 6, 30), 2, 0, "内部",
     "三号档案柜A层", "采购部", "陈静", "合同正本两份"},
    {"\\\\人事档案\\在职人员", "RS-2026-0107", "李伟个人人事档案", QDate(2026, 7, 6), 1, 0, "机密", "人事档案室",
     "人事部", "赵丽", ""},
};

// Writes one sheet: a row of titles and then one row per entry of kArchives. The result is what
// close reports, and reason is filled when close fails.
bool writeSample(const QString& path, QString* reason)
{
    WorkbookWriter writer(path);
    writer.addSheet(QStringLiteral("Sheet1"));
    // One width per title, read as widths[i] in the loop below. It must hold at least as many
    // entries as kColumns; both hold eleven now.
    const double widths[] = {26, 15, 38, 12, 9, 6, 9, 15, 10, 8, 20};
    QVector<Cell> titles;
    for (int i = 0; i < kColumns.size(); ++i) {
        titles << Cell::of(kColumns[i]);
        writer.setColumnWidth(i, widths[i]);
    }
    writer.writeRow(titles);
    for (const SampleArchive& a : kArchives) {
        // An empty memo becomes a default-constructed Cell instead of a text cell holding an empty
        // string.
        writer.writeRow({Cell::of(QString::fromUtf8(a.classPath)), Cell::of(QString::fromUtf8(a.code)),
                         Cell::of(QString::fromUtf8(a.name)), Cell::of(a.filed), Cell::of(a.copies), Cell::of(a.lent),
                         Cell::of(QString::fromUtf8(a.level)), Cell::of(QString::fromUtf8(a.place)),
                         Cell::of(QString::fromUtf8(a.department)), Cell::of(QString::fromUtf8(a.filedBy)),
                         QString::fromUtf8(a.memo).isEmpty() ? Cell{} : Cell::of(QString::fromUtf8(a.memo))});
    }
    // The results of addSheet, setColumnWidth and writeRow are not checked, so close is the only
    // point where a failure reaches the caller.
    return writer.close(reason);
}

// Three sheets: rows with texts, dates and numbers around an empty row; a
// sheet of titles only; an empty sheet.
bool writeReaderCheck(const QString& path, QString* reason)
{
    WorkbookWriter writer(path);
    writer.addSheet(QStringLiteral("档案"));
    writer.writeRow({Cell::of(QStringLiteral("档案编号")), Cell::of(QStringLiteral("档案名称")), Cell::of(QStringLiteral("归档日期")),
                     Cell::of(QStringLiteral("档案份数"))});
    writer.writeRow({Cell::of(QStringLiteral("A-001")), Cell::of(QStringLiteral("第一份")), Cell::of(QDate(2026, 1, 5)), Cell::of(3.0)});
    // Leaves a gap between the two data rows, so the reader tests meet an empty row inside the
    // data.
    writer.skipRow();
    writer.writeRow({Cell::of(QStringLiteral("A-002")), Cell::of(QStringLiteral("第二份，含逗号")), Cell::of(QDate(1999, 12, 31)),
                     Cell::of(2.5)});
    // The second sheet holds a title row and no data.
    writer.addSheet(QStringLiteral("只有标题"));
    writer.writeRow({Cell::of(QStringLiteral("档案编号")), Cell::of(QStringLiteral("档案名称"))});
    // The third sheet gets no rows at all.
    writer.addSheet(QStringLiteral("空表"));
    return writer.close(reason);
}

}

// Exits with 2 on a usage error, with 1 when either workbook fails, and with 0 when both are
// written.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    // Exactly one argument is taken, and anything that starts with a dash is refused, so an option
    // is never mistaken for a folder name.
    if (args.size() != 1 || args.front().startsWith(QLatin1Char('-'))) {
        err << "usage: dossara-samples FOLDER\n";
        return 2;
    }
    // QDir neither creates nor checks the folder here; filePath only joins the folder and the file
    // name.
    const QDir folder(args.front());
    QString reason;
    // Because of the short-circuit, reader-check.xlsx is not written when the sample fails. Both
    // calls share one reason, so the printed message comes from the call that failed.
    if (!writeSample(folder.filePath(QStringLiteral("sample1.xlsx")), &reason)
        || !writeReaderCheck(folder.filePath(QStringLiteral("reader-check.xlsx")), &reason)) {
        err << "dossara-samples: " << reason << "\n";
        return 1;
    }
    return 0;
}
