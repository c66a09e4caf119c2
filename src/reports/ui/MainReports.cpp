/*
 * Previews, designs and exports the main window's archive data through one report engine per
 * instance. The constructor binds every source name once. Before each preview or design,
 * prepareEngine loads the entry's template and points the row sources at the host's rows as they
 * are at that moment. Labels rebind "frxMain" to a subset of the selected rows, and every other
 * entry binds it back to the whole archive list.
 */
#include "reports/ui/MainReports.h"

#include "db/DataSet.h"
#include "platform/Messages.h"
#include "reports/ReportTexts.h"
#include "reports/ui/GridExport.h"
#include "reports/ui/ReportWindows.h"
#include "reports/ui/TFrmReportGl.h"

namespace {

struct EntryInfo {
    const char* templateName;
    const char16_t* caption;
};
// Indexed by MainReports::Entry, so the order must follow the enum: DetailSheet, Borrowings,
// Attachments, ArchiveList, Labels.
constexpr EntryInfo kEntries[] = {
    {"frDAxiangQing", u"当前档案详单"}, {"frDAjieYue", u"当前档案借阅"}, {"frDAfuJian", u"当前档案附件"},
    {"frDAlieBiao", u"当前档案列表"},   {"frDAbiaoQian", u"档案标签"},
};

struct DetailExport {
    int kind;
    const char16_t* sheet;
};
// Only kinds 1, 3 and 4 export; a shown page 2 (the images) or 0 matches nothing, and
// exportShownDetail then does nothing.
constexpr DetailExport kDetailExports[] = {{1, u"借阅记录"}, {3, u"档案附件"}, {4, u"档案提醒"}};

}

QString MainReports::templateName(Entry entry)
{
    return QLatin1String(kEntries[entry].templateName);
}

QString MainReports::caption(Entry entry)
{
    return QString::fromUtf16(kEntries[entry].caption);
}

MainReports::MainReports(MainReportHost& host) : m_host(host)
{
    m_engine.sources().bind(QStringLiteral("frxMain"), &m_archives);
    for (int kind = 1; kind <= 4; ++kind)
        m_engine.sources().bind(QStringLiteral("frxDetail%1").arg(kind), &m_details[kind - 1]);
    m_engine.sources().bind(QStringLiteral("frxDM"), &m_empty);
    m_engine.sources().bind(QStringLiteral("frxDD"), &m_empty);
    m_engine.setVariables(&m_variables);
}

MainReports::~MainReports() = default;

bool MainReports::hasArchives()
{
    const RowSet* archives = m_host.archiveList();
    return archives && !archives->isEmpty();
}

bool MainReports::prepareEngine(Entry entry)
{
    if (!hasArchives())
        return false;
    if (entry == DetailSheet)
        m_host.openAllDetails();
    QString reason;
    // Only an unreadable template stops here; any other load result goes on to bind the data.
    if (m_engine.loadTemplate(templateName(entry), &reason) == ReportEngine::Load::Unreadable) {
        ShowMess(ReportTexts::templateUnreadable(ReportEngine::templatePath(templateName(entry)), reason), MessFailure);
        return false;
    }
    m_archives.setDataSet(m_host.archiveList());
    if (entry == Labels) {
        // The subset is rebuilt on each labels run from the host's current selection; m_selected
        // owns it while the engine holds the raw pointer.
        m_selected = std::make_unique<RowSubset>(m_archives, m_host.selectedArchives());
        m_engine.sources().bind(QStringLiteral("frxMain"), m_selected.get());
    } else {
        m_engine.sources().bind(QStringLiteral("frxMain"), &m_archives);
    }
    for (int kind = 1; kind <= 4; ++kind)
        m_details[kind - 1].setDataSet(m_host.detailRows(kind));
    return true;
}

void MainReports::showReport(Entry entry)
{
    if (prepareEngine(entry))
        ReportWindowsSeam::get().preview(m_engine);
}

void MainReports::designReport(Entry entry)
{
    if (prepareEngine(entry))
        ReportWindowsSeam::get().design(m_engine, ReportEngine::templatePath(templateName(entry)));
}

void MainReports::exportArchiveList()
{
    GridExport::run(m_host.archiveGrid(), QStringLiteral("档案资料"), true);
}

void MainReports::exportShownDetail()
{
    const int page = m_host.shownDetailPage();
    for (const DetailExport& target : kDetailExports) {
        if (target.kind == page) {
            if (DataGrid* grid = m_host.detailGrid(page))
                GridExport::run(grid, QString::fromUtf16(target.sheet), true);
        }
    }
}

void MainReports::openReportManager()
{
    TFrmReportGl manager(*this, m_host.window());
    manager.exec();
}
