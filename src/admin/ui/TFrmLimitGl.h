#pragma once

#include "admin/OperatorService.h"
#include "platform/ui/RecordEditor.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class StatementList;
class TdmData;

// The operator editor: one OperList row with its rights and its department
// restriction, new or changed. It works on the operator window's list and
// reopens it at the saved operator.
//
// The password is stored as a one-way hash, so it is never shown. In modify
// mode both password boxes start empty: left empty they keep the present
// password, a typed pair replaces it, and the box "密码设为空" sets an empty
// password.
class TFrmLimitGl : public RecordEditor {
    Q_OBJECT
public:
    // operators: the operator window's list (its current row is modified).
    TFrmLimitGl(TdmData& data, StatementList& operators, QWidget* parent = nullptr);

    QComboBox* nameBox() const { return m_name; }
    QLineEdit* passwordBox() const { return m_password; }
    QLineEdit* confirmationBox() const { return m_confirmation; }
    QCheckBox* emptyPasswordBox() const { return m_emptyPassword; }
    QLabel* passwordHint() const { return m_passwordHint; }
    QComboBox* departmentBox() const { return m_department; }
    QRadioButton* restrictionButton(int mode) const { return m_restrictions[mode]; }
    QLineEdit* departmentListBox() const { return m_departmentList; }
    QToolButton* departmentListButton() const { return m_chooseDepartments; }
    const QList<QCheckBox*>& rightBoxes() const { return m_rights; }

protected:
    QString caption(Mode mode) const override;
    Record blankRecord() const override;
    SaveOutcome saveRecord(const Record& values) override;
    QString locateColumn() const override { return QStringLiteral("F_Name"); }
    void recordShown(Mode mode, bool continuing) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildOperatorFields();
    QWidget* buildRestriction();
    QWidget* buildRights();
    void bindFields();
    void setTabOrder();

    int restriction() const;
    void showRestriction(int mode);
    void showPasswordBoxes(Mode mode);
    QStringList offeredNames() const;
    void tickRights(const QStringList& granted);
    void chooseDepartments();

    TdmData& m_data;
    OperatorService m_service;
    QComboBox* m_name = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_confirmation = nullptr;
    QCheckBox* m_emptyPassword = nullptr;
    QLabel* m_passwordHint = nullptr;
    QCheckBox* m_disabled = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QComboBox* m_department = nullptr;
    QCheckBox* m_approval = nullptr;
    std::array<QRadioButton*, 3> m_restrictions{};
    QLineEdit* m_departmentList = nullptr;
    QToolButton* m_chooseDepartments = nullptr;
    QList<QCheckBox*> m_rights;
    QPushButton* m_all = nullptr;
    QPushButton* m_none = nullptr;
};
