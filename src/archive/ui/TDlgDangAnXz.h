#pragma once

#include "archive/ArchivePicker.h"
#include "main/ArchiveList.h"

#include <QDialog>

#include <optional>

class DataGrid;
class QLineEdit;
class QPushButton;
class QToolButton;
class TdmData;
class ValueList;

// "档案选择": finds one archive among all of them by parts of its code, name
// and remarks and by one value of the left list, for the editor that asked.
// Every keystroke in the three boxes queries the list again.
class TDlgDangAnXz : public QDialog {
    Q_OBJECT
public:
    explicit TDlgDangAnXz(TdmData& data, QWidget* parent = nullptr);

    // Shows the picker modally; the archive of the current row when the
    // operator confirmed a row, nothing otherwise (or when the list is empty).
    static std::optional<PickedArchive> pick(TdmData& data, QWidget* parent);
    // The archive of the current row; nothing while the list is empty.
    std::optional<PickedArchive> chosen() const;

    ArchiveList& list() { return m_list; }
    DataGrid* grid() const { return m_grid; }
    ValueList* valueList() const { return m_values; }
    QLineEdit* codeBox() const { return m_code; }
    QLineEdit* nameBox() const { return m_name; }
    QLineEdit* contentBox() const { return m_content; }

    // Builds the statement from the boxes and the list and queries the archives.
    void query();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildListArea(TdmData& data);
    ArchivePickFilter filter() const;
    void showContextMenu(const QPoint& point);
    void saveLayout();

    ArchiveList m_list;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_content = nullptr;
    QPushButton* m_query = nullptr;
    QToolButton* m_panelSwitch = nullptr;
    ValueList* m_values = nullptr;
    DataGrid* m_grid = nullptr;
    bool m_shown = false;
};
