#pragma once

#include "reports/DataSetRowSource.h"
#include "reports/ui/ListReportVariables.h"
#include "reports/engine/ReportEngine.h"

#include <QString>
#include <QVector>

#include <memory>

class DataGrid;
class RowSet;
class QWidget;
class RowSubset;

// What the main window lends its reports: the archive list with its grid
// and selection, and the detail lists of the current archive.
class MainReportHost {
public:
    virtual ~MainReportHost() = default;
    virtual RowSet* archiveList() = 0;
    virtual DataGrid* archiveGrid() = 0;
    // The rows selected in the archive list, in list order; the current row when none is.
    virtual QVector<int> selectedArchives() = 0;
    // The detail rows of a kind (1 borrowings, 2 images, 3 attachments,
    // 4 reminders); nullptr or a closed data set while not open.
    virtual RowSet* detailRows(int kind) = 0;
    // Opens those of the four detail lists that are not open yet.
    virtual void openAllDetails() = 0;
    // The detail page on show (1 to 4, 0 for none) and the grid of a kind (nullptr for the images).
    virtual int shownDetailPage() = 0;
    virtual DataGrid* detailGrid(int kind) = 0;
    virtual QWidget* window() = 0;
};

// The main window's output commands on its own report engine, whose
// sources are "frxMain" (the archive list), "frxDetail1" to "frxDetail4"
// (the detail lists of the current archive), and "frxDM", "frxDD". The
// main window calls them from its actions:
//   Action301  exportArchiveList()       Action302  openReportManager()
//   Action303  showReport(DetailSheet)   Action304  showReport(Borrowings)
//   Action305  showReport(Attachments)   Action306  showReport(ArchiveList)
//   "档案标签" (after "当前档案列表" in 输出, visible like Action306)  showReport(Labels)
//   Action31   exportShownDetail()
class MainReports {
public:
    enum Entry { DetailSheet = 0, Borrowings, Attachments, ArchiveList, Labels, EntryCount };
    static QString templateName(Entry entry);
    static QString caption(Entry entry);

    explicit MainReports(MainReportHost& host);
    ~MainReports();

    // Nothing while the archive list is empty. The detail sheet opens all
    // four detail lists first; the labels cover the selected archives (or
    // the current one).
    void showReport(Entry entry);
    void designReport(Entry entry);
    void exportArchiveList();
    void exportShownDetail();
    void openReportManager();

    bool hasArchives();
    ReportEngine& engine() { return m_engine; }

private:
    bool prepareEngine(Entry entry);

    MainReportHost& m_host;
    ReportEngine m_engine;
    DataSetRowSource m_archives;
    std::unique_ptr<RowSubset> m_selected;
    DataSetRowSource m_details[4];
    EmptyRowSource m_empty;
    CompanyReportVariables m_variables;
};
