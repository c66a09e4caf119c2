/*
 * Tests of MainReports, which picks a report template for each entry and opens a preview or
 * designer over the main window's archive list and detail lists, reached through the
 * MainReportHost interface. FakeHost implements that interface with Query objects on the fixture's
 * database connection. It counts openAllDetails calls and lets each test set the selected rows and
 * the shown detail page. Tests fill t_Files through addArchive and open the archive query. They
 * then check the windows recorded by the windows seam, the files handed to the desktop seam and
 * the report manager dialog's buttons.
 */
#include "ReportWindowsFixture.h"

#include "platform/ui/DataGrid.h"
#include "reports/ui/MainReports.h"
#include "reports/ui/TFrmReportGl.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// The main window as its reports see it.
class FakeHost : public MainReportHost {
public:
    // The archive query shares the fixture's connection. Every detail slot starts null, so
    // detailRows gives null until openAllDetails runs.
    explicit FakeHost(Connection& connection) : connection(connection), archives(connection)
    {
        for (Query*& detail : details)
            detail = nullptr;
        grid.setDataSet(&archives);
    }
    ~FakeHost() override { qDeleteAll(openedDetails); }

    DataSet* archiveList() override { return &archives; }
    DataGrid* archiveGrid() override { return &grid; }
    QVector<int> selectedArchives() override { return selected; }
    // Kinds are one-based: kind 1 reads details[0], and so on up to kind 4.
    DataSet* detailRows(int kind) override { return details[kind - 1]; }
    void openAllDetails() override
    {
        ++openAllCalls;
        // The table order fixes the kind numbers: 1 is t_JYrec, 2 t_TPrec, 3 t_FJrec and 4
        // t_TXrec.
        const char* tables[] = {"t_JYrec", "t_TPrec", "t_FJrec", "t_TXrec"};
        for (int i = 0; i < 4; ++i) {
            // Only empty slots are opened, so a repeated call reuses the queries it already holds.
            // Each new query is also kept in openedDetails, which the destructor deletes.
            if (!details[i]) {
                details[i] = new Query(connection);
                details[i]->open(QStringLiteral("select * from %1").arg(QLatin1String(tables[i])));
                openedDetails << details[i];
            }
        }
    }
    int shownDetailPage() override { return page; }
    // Kind 2 has no grid. Kinds 1, 3 and 4 map to detailGrids[0], [2] and [3].
    DataGrid* detailGrid(int kind) override { return kind == 2 ? nullptr : &detailGrids[kind - 1]; }
    QWidget* window() override { return nullptr; }

    Connection& connection;
    Query archives;
    DataGrid grid;
    QVector<int> selected;
    // Indexed by kind minus one. Null until openAllDetails fills the slot.
    Query* details[4];
    QVector<Query*> openedDetails;
    DataGrid detailGrids[4];
    int page = 0;
    int openAllCalls = 0;
};

class MainReportsTest : public ReportWindowsTest {
protected:
    // host is declared before reports, so it is constructed first and is ready when MainReports
    // takes it. The five templates are installed for every test.
    MainReportsTest() : host(data.connection()), reports(host)
    {
        for (const char* name : {"frDAxiangQing", "frDAjieYue", "frDAfuJian", "frDAlieBiao", "frDAbiaoQian"})
            installTemplate(QLatin1String(name));
    }
    // Ordering by code makes the first archive, for example DA-1, the current row after opening.
    void openArchives() { host.archives.open(QStringLiteral("select * from t_Files order by F_code")); }

    FakeHost host;
    MainReports reports;
};

}

// The archive query is open but has no rows. Every entry, shown or designed, must then open
// nothing and leave the detail lists closed.
TEST_F(MainReportsTest, NothingWhileTheArchiveListIsEmpty)
{
    openArchives();
    for (int entry = 0; entry < MainReports::EntryCount; ++entry) {
        reports.showReport(MainReports::Entry(entry));
        reports.designReport(MainReports::Entry(entry));
    }
    EXPECT_TRUE(windows->shown.empty());
    EXPECT_EQ(host.openAllCalls, 0);
}

TEST_F(MainReportsTest, EachCommandShowsItsTemplateOverTheMainWindowsSources)
{
    addArchive(QStringLiteral("DA-1"), QStringLiteral("合同甲"));
    addArchive(QStringLiteral("DA-2"), QStringLiteral("合同乙"));
    data.connection().execute("insert into t_JYrec(F_mainID,F_JYemp,F_JYdate) values(1,'张三','2009-02-01')");
    openArchives();

    reports.showReport(MainReports::ArchiveList);
    ASSERT_EQ(windows->shown.size(), 1u);
    EXPECT_EQ(windows->shown[0].templateName, QStringLiteral("frDAlieBiao"));
    EXPECT_TRUE(windows->shown[0].texts.contains(QStringLiteral("DA-2")));
    // The company name is not in t_Files, so its presence shows the engine's variables reached the
    // report.
    EXPECT_TRUE(windows->shown[0].texts.contains(QStringLiteral("维特拉公司"))) << "the company name";

    reports.showReport(MainReports::DetailSheet);
    EXPECT_EQ(host.openAllCalls, 1) << "the detail sheet opens all four detail lists first";
    EXPECT_EQ(windows->shown[1].templateName, QStringLiteral("frDAxiangQing"));
    EXPECT_TRUE(windows->shown[1].texts.contains(QStringLiteral("张三")));
    EXPECT_TRUE(windows->shown[1].texts.contains(QStringLiteral("DA-1"))) << "the current archive";

    reports.showReport(MainReports::Borrowings);
    reports.showReport(MainReports::Attachments);
    EXPECT_EQ(windows->shown[2].templateName, QStringLiteral("frDAjieYue"));
    EXPECT_EQ(windows->shown[3].templateName, QStringLiteral("frDAfuJian"));
    EXPECT_EQ(host.openAllCalls, 1);
}

TEST_F(MainReportsTest, LabelsForTheSelectedArchives)
{
    for (int i = 1; i <= 5; ++i)
        addArchive(QStringLiteral("DA-%1").arg(i), QStringLiteral("合同%1").arg(i));
    openArchives();
    // Selected rows are zero-based grid rows. With rows ordered by code, 1 and 3 are DA-2 and
    // DA-4.
    host.selected = {1, 3};
    reports.showReport(MainReports::Labels);
    ASSERT_EQ(windows->shown.size(), 1u);
    EXPECT_EQ(windows->shown[0].templateName, QStringLiteral("frDAbiaoQian"));
    const QStringList texts = windows->shown[0].texts;
    EXPECT_TRUE(texts.contains(QStringLiteral("DA-2")));
    EXPECT_TRUE(texts.contains(QStringLiteral("DA-4")));
    EXPECT_FALSE(texts.contains(QStringLiteral("DA-1")));
    // The label caption appears once per label, so two selected archives give two labels.
    EXPECT_EQ(texts.count(QStringLiteral("名称：")), 2);

    reports.showReport(MainReports::ArchiveList);
    // The selection limits only the labels report: the next list report prints every archive
    // again.
    EXPECT_TRUE(windows->shown[1].texts.contains(QStringLiteral("DA-1"))) << "other reports see the whole list again";
}

TEST_F(MainReportsTest, TheReportManagerNeedsASelectionAndArchives)
{
    addArchive(QStringLiteral("DA-1"), QStringLiteral("合同甲"));
    TFrmReportGl manager(reports);
    EXPECT_EQ(manager.windowTitle(), QStringLiteral("报表管理器"));
    ASSERT_EQ(manager.list()->count(), 5);
    EXPECT_EQ(manager.list()->item(3)->text(), QStringLiteral("当前档案列表"));
    EXPECT_EQ(manager.list()->item(4)->text(), QStringLiteral("档案标签"));
    auto* design = manager.findChild<QPushButton*>(QStringLiteral("designButton"));
    auto* preview = manager.findChild<QPushButton*>(QStringLiteral("previewButton"));

    openArchives();
    // No list row is current yet, so both buttons do nothing.
    QTest::mouseClick(design, Qt::LeftButton);
    QTest::mouseClick(preview, Qt::LeftButton);
    EXPECT_TRUE(windows->shown.empty()) << "nothing selected";

    // Closing the archive query makes the list count as empty even with a row selected.
    host.archives.close();
    manager.list()->setCurrentRow(1);
    QTest::mouseClick(preview, Qt::LeftButton);
    EXPECT_TRUE(windows->shown.empty()) << "the archive list is empty";

    openArchives();
    // With row 1 current, design opens the designer on the template file under Qr/, and preview
    // shows the same template.
    QTest::mouseClick(design, Qt::LeftButton);
    QTest::mouseClick(preview, Qt::LeftButton);
    ASSERT_EQ(windows->shown.size(), 2u);
    EXPECT_EQ(windows->shown[0].kind, QStringLiteral("design"));
    EXPECT_EQ(windows->shown[0].path, program.file(QStringLiteral("Qr/frDAjieYue.fr3")));
    EXPECT_EQ(windows->shown[1].kind, QStringLiteral("preview"));
    EXPECT_EQ(windows->shown[1].templateName, QStringLiteral("frDAjieYue"));

    manager.list()->setCurrentRow(0);
    QTest::mouseClick(preview, Qt::LeftButton);
    EXPECT_EQ(host.openAllCalls, 1) << "the first entry opens all four detail lists first";
}

TEST_F(MainReportsTest, ExportsGoByTheDetailPageOnShow)
{
    addArchive(QStringLiteral("DA-1"), QStringLiteral("合同甲"));
    openArchives();
    // Exporting the list hands exactly one file to the desktop opener, and its name carries the
    // expected sheet title.
    reports.exportArchiveList();
    ASSERT_EQ(seams.desktop.opened.size(), 1);
    EXPECT_TRUE(seams.desktop.opened[0].contains(QStringLiteral("档案资料2026")));

    // Each shown detail page paired with the text its exported file name must hold. Pages 0 and 2
    // pair with null and must export nothing.
    const std::pair<int, const char*> pages[] = {{0, nullptr}, {1, "借阅记录"}, {2, nullptr}, {3, "档案附件"}, {4, "档案提醒"}};
    for (const auto& [page, sheet] : pages) {
        seams.desktop.opened.clear();
        host.page = page;
        // The export follows whichever page host.page reports as shown.
        reports.exportShownDetail();
        if (sheet) {
            ASSERT_EQ(seams.desktop.opened.size(), 1) << page;
            EXPECT_TRUE(seams.desktop.opened[0].contains(QString::fromUtf8(sheet))) << page;
        } else {
            EXPECT_TRUE(seams.desktop.opened.isEmpty()) << "the image page exports nothing";
        }
    }
}
