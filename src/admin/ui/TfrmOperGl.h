#pragma once

#include "admin/OperatorService.h"
#include "platform/ui/ListWindow.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class TdmData;

// "操作员权限管理": the operators, disabled ones in red and listed only on
// request, with the details of the current one; new, modify and delete (the
// administrator is neither modified nor deleted here).
class TfrmOperGl : public ListWindow {
    Q_OBJECT
public:
    explicit TfrmOperGl(TdmData& data, QWidget* parent = nullptr);

    // Opens the window modally, centred on its parent.
    static void manage(TdmData& data, QWidget* parent);

    StatementList& operators() { return list(); }
    QCheckBox* showDisabledBox() const { return m_showDisabled; }
    QPlainTextEdit* memoBox() const { return m_memo; }
    QCheckBox* approvalBox() const { return m_approval; }
    QRadioButton* restrictionButton(int mode) const { return m_restrictions[mode]; }
    QLineEdit* departmentListBox() const { return m_departmentList; }

protected:
    BoundStatement listStatement() const override;
    void newRecord() override;
    void modifyRecord() override;
    void deleteRecord() override;

private:
    QWidget* buildDetails();
    void showCurrent();
    void openEditor(int mode);

    OperatorService m_service;
    QCheckBox* m_showDisabled = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QCheckBox* m_approval = nullptr;
    std::array<QRadioButton*, 3> m_restrictions{};
    QLineEdit* m_departmentList = nullptr;
};
