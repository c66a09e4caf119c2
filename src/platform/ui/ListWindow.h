#pragma once

#include "db/GridColumn.h"
#include "db/Params.h"
#include "db/StatementList.h"
#include "platform/ui/ValueList.h"

#include <QDialog>
#include <QFlags>
#include <QHash>

class DataGrid;
class QAction;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QSplitter;
class QToolBar;
class QToolButton;
class TdmData;

// What every list window of the program shares: a toolbar of the buttons the
// window offers; a query strip that the concrete window fills with its
// filters; an optional value list at the left (the "全部" row, the list types
// and "刷新列表"); a read-only grid over the list with its stored layout, a
// title click that sorts the rows on show, and the context menu "显示字段列表"
// and "保存当前设置"; navigation buttons enabled by the current row; a status
// bar with "记录数：" and the count of the last query and the vendor line.
// Keys: Esc closes; Ctrl+A new, Ctrl+E modify, Delete delete, Home, Page Up,
// Page Down and End navigate, each while its button is there and enabled;
// Delete and the navigation keys also reach a text box that has the focus;
// Enter moves to the next control outside memo boxes.
//
// A concrete window passes its design, fills queryStrip(), builds its list
// statement and supplies the commands of its buttons.
class ListWindow : public QDialog {
    Q_OBJECT
public:
    enum Button {
        New = 0x1,          // "新增"
        Modify = 0x2,       // "修改", also a double click on the grid
        Delete = 0x4,       // "删除"
        First = 0x8,        // "首项"
        Prior = 0x10,       // "前项"
        Next = 0x20,        // "后项"
        Last = 0x40,        // "末项"
        Print = 0x80,       // "打印"
        ReportSetup = 0x100, // "设置"
        Export = 0x200,     // "导出"
        FieldList = 0x400,  // "字段列表"
        SaveGrid = 0x800,   // "保存网格"
        Exit = 0x1000,      // "退出"
        Navigation = First | Prior | Next | Last,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    struct Design {
        QString objectName;
        QString caption;
        Buttons buttons;
        QVector<GridColumn> columns;        // the grid's designed columns
        QString layoutName;                 // its stored layout; empty: none, no context menu
        QString exportSheet;                // the sheet "导出" writes
        QString printTitle;                 // the title of the grid printout of "打印"
        QVector<ValueListType> valueTypes;  // none: no value list
        QString exitCaption = QStringLiteral("退出");
        bool footer = true;                 // the grid's footer row
        QString keyName = QStringLiteral("F_ID");       // the rows' key in the results
        QString keyExpression = QStringLiteral("F_ID"); // how the statement names it ("jy.F_ID")
    };

    StatementList& list() { return m_list; }
    DataGrid* grid() const { return m_grid; }
    // The value list; nullptr when the window has none.
    ValueList* valueList() const { return m_valueList; }
    // A toolbar button; nullptr when the window does not offer it.
    QAction* button(Button which) const;
    // Builds the statement and opens the list, whose rows and count follow
    // from the worker (a failure is reported and leaves it closed).
    void runQuery();
    QString statusText(int panel) const;

protected:
    ListWindow(TdmData& data, Design design, QWidget* parent);

    // ---- supplied by the concrete window ----
    virtual BoundStatement listStatement() const = 0;
    virtual void newRecord() {}
    virtual void modifyRecord() {}
    virtual void deleteRecord() {}
    // The grid printout titled as designed, with the print date below.
    virtual void printList();
    virtual void setUpReport() {}
    // When the window is first shown, after the layout was loaded and before
    // the first query (dates of the query strip, for instance).
    virtual void firstShown() {}

    // ---- offered to the concrete window ----
    TdmData& data() { return m_data; }
    QHBoxLayout* queryStrip() const { return m_strip; }
    // A widget placed under the grid (details of the current row).
    void addBelowGrid(QWidget* widget);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolBar* buildToolBar();
    QWidget* buildQueryStrip();
    QWidget* buildListArea();
    QWidget* buildStatusBar();
    void addButton(QToolBar* bar, Button which, const char* name, const QString& caption, const QIcon& icon,
                   void (ListWindow::*command)());
    void firstShow();
    void updateNavigation();
    void moveTo(bool (RowSet::*step)());
    void showCount();
    void chooseColumns();
    void saveLayout();
    void exportList();
    void showContextMenu(const QPoint& point);
    bool handleKey(QObject* watched, const QKeyEvent* key);
    bool trigger(Button which);

    TdmData& m_data;
    Design m_design;
    StatementList m_list;
    QHash<int, QAction*> m_buttons;
    QHBoxLayout* m_strip = nullptr;
    QToolButton* m_valueListSwitch = nullptr;
    ValueList* m_valueList = nullptr;
    QSplitter* m_listArea = nullptr;
    DataGrid* m_grid = nullptr;
    QVector<QLabel*> m_panels;
    bool m_shown = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ListWindow::Buttons)
