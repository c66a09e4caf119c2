/*
 * Checks the fourteen default report templates. The files shipped under resources/Qr must match,
 * byte for byte, what DefaultTemplates::saveAll writes, and each must load. Two of them are then
 * prepared with table data to check row counts, column sums, page numbering and named objects.
 */
#include "ReportTestTools.h"
#include "TableSource.h"

#include "reports/engine/ReportEngine.h"
#include "reports/engine/ReportFormat.h"
#include "reports/templates/DefaultTemplates.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A file that is missing or cannot be opened yields an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// DOSSARA_SOURCE_DIR comes from the build as the path of the source tree.
const QString kShipped = QStringLiteral(DOSSARA_SOURCE_DIR "/resources/Qr");

}

TEST(DefaultTemplates, TheShippedFilesAreWhatTheDesignerDocumentSaves)
{
    QTemporaryDir dir;
    QString reason;
    // Writes every template into a temporary folder so it can be compared with the shipped copy.
    ASSERT_TRUE(DefaultTemplates::saveAll(dir.path(), &reason)) << reason.toStdString();
    const QStringList names = DefaultTemplates::names();
    EXPECT_EQ(names.size(), 14);
    // Every template name listed here must be among the names DefaultTemplates reports.
    for (const char* required : {"frDAxiangQing", "frDAjieYue", "frDAfuJian", "frDAlieBiao", "frDAJYman", "frDAFJman",
                                 "frAwokeFx", "frAwokeFx1", "frDAJYdetailTj", "frDAFJdetailTj", "frDATXdetailTj", "frStatFx",
                                 "frDAbiaoQian", "frAwokeFx2"})
        EXPECT_TRUE(names.contains(QLatin1String(required))) << required;
    for (const QString& name : names) {
        const QString file = name + QStringLiteral(".fr3");
        // The failure message tells the maintainer to regenerate the shipped files when the
        // comparison fails.
        EXPECT_EQ(contents(QDir(kShipped).filePath(file)), contents(QDir(dir.path()).filePath(file)))
            << file.toStdString() << " differs from what dossara-templates writes; run it on resources/Qr";
        ReportTemplate loaded;
        // Each shipped file must also parse as a report template.
        EXPECT_TRUE(ReportFormat::load(QDir(kShipped).filePath(file), &loaded, &reason)) << file.toStdString();
    }
}

TEST(DefaultTemplates, ListsCountAndSumTheirRowsAndNumberThePages)
{
    ReportEngine engine;
    ASSERT_EQ(engine.loadFile(QDir(kShipped).filePath(QStringLiteral("frDAlieBiao.fr3"))), ReportEngine::Load::Loaded);
    TableSource archives({QStringLiteral("F_code"), QStringLiteral("F_name"), QStringLiteral("F_DAnum"), QStringLiteral("F_JCnum"),
                          QStringLiteral("F_GDdate")});
    // There are 60 rows, each with F_DAnum 2 and F_JCnum 1. The first row's date is the value that
    // prints blank.
    for (int i = 1; i <= 60; ++i)
        archives.add({QStringLiteral("DA%1").arg(i), QStringLiteral("档案%1").arg(i), QStringLiteral("2"), QStringLiteral("1"),
                      i == 1 ? QStringLiteral("1900-08-14") : QStringLiteral("2009-01-05")});
    engine.sources().bind(QStringLiteral("frxMain"), &archives);
    const auto report = engine.prepare();
    // The 60 rows fill three pages.
    ASSERT_EQ(report->pageCount(), 3);
    const QStringList first = pageTexts(*report, 0);
    EXPECT_TRUE(first.contains(QStringLiteral("当前档案列表")));
    EXPECT_TRUE(first.contains(QStringLiteral("第 1 页 / 共 3 页")));
    const int row = first.indexOf(QStringLiteral("DA1"));
    ASSERT_GE(row, 1);
    // The row number is printed just before the code.
    EXPECT_EQ(first[row - 1], QStringLiteral("1")) << "row number";
    // The third text after the code is row one's date, which prints blank.
    EXPECT_EQ(first[row + 3], QString()) << "the empty date prints blank";
    const QStringList last = pageTexts(*report, 2);
    // The last page carries the totals: 60 rows, 60×2 = 120 for F_DAnum and 60×1 = 60 for F_JCnum.
    EXPECT_TRUE(last.contains(QStringLiteral("合计：共 60 条")));
    EXPECT_TRUE(last.contains(QStringLiteral("120")));
    EXPECT_TRUE(last.contains(QStringLiteral("60")));
}

TEST(DefaultTemplates, StatisticsKeepTheObjectsTheWindowWrites)
{
    ReportEngine engine;
    ASSERT_EQ(engine.loadFile(QDir(kShipped).filePath(QStringLiteral("frStatFx.fr3"))), ReportEngine::Load::Loaded);
    // setObjectText replaces the text of a named object, and returns false when no object has that
    // name.
    EXPECT_TRUE(engine.setObjectText(QStringLiteral("Memo1"), QStringLiteral("存放地点/档案统计分析直方图")));
    EXPECT_TRUE(engine.setObjectText(QStringLiteral("Memo2"), QStringLiteral("存放地点")));
    EXPECT_FALSE(engine.setObjectText(QStringLiteral("Memo99"), QStringLiteral("x")));
    QStringList written;
    for (const ReportBand& band : engine.report().bands) {
        for (const ReportItem& item : band.items)
            written << item.text;
    }
    // Lines that other code fills through variables keep their bracketed names in the template.
    EXPECT_TRUE(written.contains(QStringLiteral("[sCurKHname]"))) << "the company line keeps its own name";
    EXPECT_TRUE(written.contains(QStringLiteral("[memoDate]"))) << "the period line keeps its own name";
    TableSource counts({QStringLiteral("F_name"), QStringLiteral("F_num"), QStringLiteral("F_DAnum"), QStringLiteral("F_JCnum")},
                       {{QStringLiteral("A"), 2, 5, 1}, {QStringLiteral("B"), 1, 1, 1}});
    engine.sources().bind(QStringLiteral("frxDM"), &counts);
    const QStringList texts = pageTexts(*engine.prepare(), 0);
    EXPECT_TRUE(texts.contains(QStringLiteral("存放地点/档案统计分析直方图")));
    EXPECT_TRUE(texts.contains(QStringLiteral("存放地点")));
    // The total row sums the three number columns: F_num 2+1 = 3, F_DAnum 5+1 = 6 and F_JCnum 1+1
    // = 2.
    EXPECT_EQ(texts.mid(texts.indexOf(QStringLiteral("合计")), 4),
              (QStringList{QStringLiteral("合计"), QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("2")}));
}
