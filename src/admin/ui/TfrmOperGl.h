#pragma once

#include "admin/OperatorService.h"
#include "db/Query.h"

#include <QDialog>

#include <array>

class DataGrid;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TdmData;

// "操作员权限管理": the operators, disabled ones in red and listed only on
// request, with the details of the current one; new, modify and delete (the
// administrator is neither modified nor deleted here).
class TfrmOperGl : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOperGl(TdmData& data, QWidget* parent = nullptr);

    // Opens the window modally, centred on its parent.
    static void manage(TdmData& data, QWidget* parent);

    Query& operators() { return m_list; }
    DataGrid* grid() const { return m_grid; }
    QCheckBox* showDisabledBox() const { return m_showDisabled; }
    QPlainTextEdit* memoBox() const { return m_memo; }
    QCheckBox* approvalBox() const { return m_approval; }
    QRadioButton* restrictionButton(int mode) const { return m_restrictions[mode]; }
    QLineEdit* departmentListBox() const { return m_departmentList; }

private:
    QWidget* buildDetails();
    QLayout* buildButtons();
    void openList();
    void showCurrent();
    void newOperator();
    void modifyOperator();
    void deleteOperator();
    void openEditor(int mode);

    TdmData& m_data;
    OperatorService m_service;
    Query m_list;
    QCheckBox* m_showDisabled = nullptr;
    DataGrid* m_grid = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QCheckBox* m_approval = nullptr;
    std::array<QRadioButton*, 3> m_restrictions{};
    QLineEdit* m_departmentList = nullptr;
};
