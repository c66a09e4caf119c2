#pragma once

#include "admin/CodeListService.h"
#include "db/Query.h"

#include <QDialog>
#include <QHash>

class DataGrid;
class QAction;
class QButtonGroup;
class QKeyEvent;
class QToolButton;
class TdmData;

// "选项设置...": the coded lists, one button-style page per list. Browsing,
// or editing: new names and changed names stay in the window until "保存"
// writes them all, or "取消" drops them.
class TFrmCodeMan : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCodeMan(TdmData& data, QWidget* parent = nullptr);

    static void manage(TdmData& data, QWidget* parent);

    bool isEditing() const { return m_editing; }
    const CodeListPage& page() const;
    Query& rows() { return m_rows; }
    DataGrid* grid() const { return m_grid; }
    QAction* command(const char* name) const;
    QToolButton* pageButton(const QString& type) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildToolBar();
    QWidget* buildPages();
    void showPage(int index);
    void openPage();
    void setEditing(bool editing);

    void newEntry();
    void appendEntry();
    void modifyEntries();
    void deleteEntry();
    void saveChanges();
    void cancelChanges();
    void printList();

    QVector<CodeListRow> heldRows() const;
    bool handleKey(QObject* watched, const QKeyEvent* key);
    bool run(const char* name);

    TdmData& m_data;
    CodeListService m_service;
    Query m_rows;
    QHash<qint64, QString> m_stored; // names as read, by F_ID
    int m_page = 0;
    bool m_editing = false;
    bool m_filtering = false;
    QHash<QString, QAction*> m_commands;
    QButtonGroup* m_pages = nullptr;
    DataGrid* m_grid = nullptr;
};
