#pragma once

#include "borrowing/DueOverview.h"
#include "db/StatementList.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class DataGrid;
class QCheckBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TdmData;

// "业务提醒": borrowings due back within the chosen days and not returned,
// reminders dated within the chosen days, and borrowings overdue; each row
// leads to its archive in the main window. Shown modally from the menu, or at
// start without blocking, on top of the main window, while any list has rows.
// The settings are written back to config.ini whenever it closes.
class TfrmAwokeGl : public QDialog {
    Q_OBJECT
public:
    enum Page { DuePage = 0, ReminderPage = 1, OverduePage = 2 };
    static constexpr int kPages = 3;
    // Positions the main window's archive list on the archive of a group key.
    using ArchiveLocator = std::function<void(qint64 groupKey)>;

    TfrmAwokeGl(TdmData& data, ArchiveLocator locate, QWidget* parent = nullptr);

    // From the menu: modal, freed when it closes.
    static void showOverview(TdmData& data, ArchiveLocator locate, QWidget* parent);
    // At start: shown on top of the main window without blocking it; closed
    // (and freed) at once when no list has a row.
    static TfrmAwokeGl* showAtStart(TdmData& data, ArchiveLocator locate, QWidget* mainWindow);

    StatementList& list(Page page) { return *m_lists[page]; }
    DataGrid* grid(Page page) const { return m_grids[page]; }
    QTabWidget* pages() const { return m_pages; }
    QSpinBox* dueDaysBox() const { return m_dueDays; }
    QSpinBox* reminderDaysBox() const { return m_reminderDays; }
    QCheckBox* showAtStartBox() const { return m_showAtStart; }
    QPushButton* reportSetupButton() const { return m_reportSetup; }

    // Queries the lists again with the days boxes as they stand.
    void refresh();
    // "定位到此合同" on the row of the page's grid.
    void locateArchive();
    // "保存当前设置" for the page's grid, after the question.
    void saveLayout();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* buildPage(Page page, const QString& header, QSpinBox** daysBox);
    QWidget* buildButtons();
    Page currentPage() const;
    const DueOverview::ListDesign& designOf(Page page) const;
    void listAnswered();
    void showContextMenu(const QPoint& point);
    void print();
    void setUpReport();

    TdmData& m_data;
    ArchiveLocator m_locate;
    std::array<std::unique_ptr<StatementList>, kPages> m_lists;
    std::array<DataGrid*, kPages> m_grids{};
    QTabWidget* m_pages = nullptr;
    QSpinBox* m_dueDays = nullptr;
    QSpinBox* m_reminderDays = nullptr;
    QCheckBox* m_showAtStart = nullptr;
    QPushButton* m_reportSetup = nullptr;
    QPushButton* m_refresh = nullptr;
    bool m_shown = false;
    bool m_closeWhenEmpty = false;
    int m_unanswered = 0;
};
