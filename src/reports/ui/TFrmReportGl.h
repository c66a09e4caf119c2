#pragma once

#include <QDialog>

class MainReports;
class QListWidget;
class QPushButton;

// The report manager "报表管理器": the main window's reports in a list,
// designed or previewed once one is selected and the archive list is not
// empty.
class TFrmReportGl : public QDialog {
    Q_OBJECT
public:
    explicit TFrmReportGl(MainReports& reports, QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    void design();
    void preview();

private:
    // The selected entry, -1 when none (or the archive list is empty).
    int usableEntry() const;

    MainReports& m_reports;
    QListWidget* m_list;
};
