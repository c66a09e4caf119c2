#pragma once

#include <QString>
#include <QWidget>

class DataGrid;
class DetailQueries;
class RemarksBox;

// The page of a detail kind shown as a grid: the rows of the current
// archive, whole rows selected, nothing edited in the cells, a footer row,
// and for borrowings and reminders the remarks box at the right. The grid's
// layout is stored under the kind's layout name.
class DetailGridPage : public QWidget {
    Q_OBJECT
public:
    DetailGridPage(int kind, DetailQueries& queries, bool withRemarks, QWidget* parent = nullptr);

    DataGrid* grid() const { return m_grid; }
    // nullptr for the attachments.
    RemarksBox* remarks() const { return m_remarks; }

    void loadLayout();
    // Asks first; stores the grid's columns under the kind's layout name.
    void saveLayout();
    void sortRows();
    void chooseColumns();

Q_SIGNALS:
    void rowDoubleClicked();

private:
    int m_kind;
    DataGrid* m_grid;
    RemarksBox* m_remarks = nullptr;
};
