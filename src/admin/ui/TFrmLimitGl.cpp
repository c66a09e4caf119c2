/*
 * Operator editor built on RecordEditor over the operators table. The left column holds the name,
 * the password boxes, the department, the approval switch and the memo, with the archive
 * restriction below. The right column holds one check box for each right the service offers.
 * bindFields ties the plain fields to their columns, while the restriction, the passwords and the
 * rights are handled by recordShown and saveRecord. The name and department lists are filled again
 * from the code lists each time they take the focus.
 */
#include "admin/ui/TFrmLimitGl.h"

#include "admin/AdminTexts.h"
#include "admin/CodeListService.h"
#include "admin/Session.h"
#include "admin/ui/TDLGselectDeptSTR.h"
#include "db/StatementList.h"
#include "db/ui/DataWidgets.h"
#include "platform/ui/WindowUtilities.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QComboBox* choiceBox(const char* name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    // The text can be typed freely, but it is never added to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setProperty("chineseInput", true);
    return box;
}

QLineEdit* maskedBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    Utilities::maskAsPassword(box);
    return box;
}

}

TFrmLimitGl::TFrmLimitGl(TdmData& data, StatementList& operators, QWidget* parent)
    : RecordEditor(RecordTables::operators(), std::make_unique<StatementEditedList>(operators), parent),
      m_data(data),
      m_service(data)
{
    setObjectName(QStringLiteral("FrmLimitGl"));
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(buildOperatorFields());
    left->addWidget(buildRestriction());
    left->addStretch(1);
    columns->addLayout(left);
    columns->addWidget(buildRights(), 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addLayout(columns, 1);
    layout->addWidget(line);
    layout->addWidget(bottomBar());
    bindFields();
    setTabOrder();
    nameControl(OperatorService::kConfirmation, m_confirmation);
    // The window is at least 780 pixels wide, and taller if its contents need it.
    resize(sizeHint().expandedTo(QSize(780, 0)));
}

// ---------------------------------------------------------------- layout

QWidget* TFrmLimitGl::buildOperatorFields()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    m_name = choiceBox("cbName", panel);
    m_disabled = new QCheckBox(QStringLiteral("用户禁用"), panel);
    m_disabled->setObjectName(QStringLiteral("chkDisabled"));
    m_password = maskedBox("edPassword", panel);
    m_confirmation = maskedBox("edConfirm", panel);
    m_emptyPassword = new QCheckBox(AdminTexts::kEmptyPasswordBox, panel);
    m_emptyPassword->setObjectName(QStringLiteral("chkEmptyPassword"));
    m_passwordHint = new QLabel(AdminTexts::kPasswordKeptHint, panel);
    m_passwordHint->setObjectName(QStringLiteral("lblPasswordHint"));
    m_passwordHint->setStyleSheet(QStringLiteral("color: #555;"));
    m_department = choiceBox("cbDept", panel);
    m_approval = new QCheckBox(QStringLiteral("档案审批"), panel);
    m_approval->setObjectName(QStringLiteral("chkApproval"));
    m_memo = new QPlainTextEdit(panel);
    m_memo->setObjectName(QStringLiteral("memoMem"));
    m_memo->setProperty("chineseInput", true);
    m_memo->setFixedHeight(64);
    m_memo->setTabChangesFocus(true);

    grid->addWidget(fieldLabel(QStringLiteral("用户名称："), panel), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(m_disabled, 0, 2);
    grid->addWidget(fieldLabel(QStringLiteral("初始密码："), panel), 1, 0);
    grid->addWidget(m_password, 1, 1);
    grid->addWidget(fieldLabel(QStringLiteral("密码确认："), panel), 2, 0);
    grid->addWidget(m_confirmation, 2, 1);
    grid->addWidget(m_emptyPassword, 2, 2);
    grid->addWidget(m_passwordHint, 3, 1, 1, 2);
    grid->addWidget(fieldLabel(QStringLiteral("所在部门："), panel), 4, 0);
    grid->addWidget(m_department, 4, 1);
    grid->addWidget(m_approval, 4, 2);
    grid->addWidget(fieldLabel(QStringLiteral("详细描述："), panel), 5, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_memo, 5, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    // Ticking "empty password" clears and disables both password boxes; unticking enables them
    // again, empty.
    connect(m_emptyPassword, &QCheckBox::toggled, this, [this](bool empty) {
        for (QLineEdit* box : {m_password, m_confirmation}) {
            box->clear();
            box->setEnabled(!empty);
        }
    });
    return panel;
}

QWidget* TFrmLimitGl::buildRestriction()
{
    auto* group = new QGroupBox(QStringLiteral("档案显示"), this);
    auto* rows = new QVBoxLayout(group);
    auto* choice = new QButtonGroup(group);
    // The button ids are the restriction modes: 0 all departments, 1 own department, 2 listed
    // departments.
    for (int mode = 0; mode < 3; ++mode) {
        m_restrictions[mode] = new QRadioButton(Operators::restrictionCaption(mode), group);
        m_restrictions[mode]->setObjectName(QStringLiteral("rbRestriction%1").arg(mode));
        choice->addButton(m_restrictions[mode], mode);
        rows->addWidget(m_restrictions[mode]);
    }
    m_departmentList = new QLineEdit(group);
    m_departmentList->setObjectName(QStringLiteral("edDeptQX"));
    m_chooseDepartments = new QToolButton(group);
    m_chooseDepartments->setObjectName(QStringLiteral("btnDeptQX"));
    m_chooseDepartments->setText(QStringLiteral("..."));
    m_chooseDepartments->setToolTip(AdminTexts::kDepartmentsCaption);
    auto* listRow = new QHBoxLayout;
    listRow->setSpacing(2);
    listRow->addWidget(m_departmentList, 1);
    listRow->addWidget(m_chooseDepartments);
    rows->addLayout(listRow);
    // idToggled also fires for the button being unchecked; only the newly checked mode is shown.
    connect(choice, &QButtonGroup::idToggled, this, [this](int mode, bool checked) {
        if (checked)
            showRestriction(mode);
    });
    connect(m_chooseDepartments, &QToolButton::clicked, this, &TFrmLimitGl::chooseDepartments);
    return group;
}

QWidget* TFrmLimitGl::buildRights()
{
    auto* group = new QGroupBox(QStringLiteral("权限属性："), this);
    auto* area = new QScrollArea(group);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget(area);
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(2);
    const QStringList rights = m_service.offeredRights();
    // Filled column by column: seven rights give four per column, with indices 0 to 3 in column 0
    // and 4 to 6 in column 1.
    const int perColumn = static_cast<int>((rights.size() + 1) / 2);
    for (int i = 0; i < rights.size(); ++i) {
        auto* box = new QCheckBox(rights[i], page);
        box->setObjectName(QStringLiteral("chkRight%1").arg(i));
        grid->addWidget(box, i % perColumn, i / perColumn);
        m_rights << box;
    }
    grid->setRowStretch(perColumn, 1);
    area->setWidget(page);
    // Every right in sight where the screen allows it.
    area->setMinimumHeight(qMin(page->sizeHint().height() + 4, 600));

    m_all = new QPushButton(QStringLiteral("全选"), group);
    m_all->setObjectName(QStringLiteral("btnAll"));
    m_none = new QPushButton(QStringLiteral("不选"), group);
    m_none->setObjectName(QStringLiteral("btnNone"));
    // These buttons are not auto-default, so Enter in the form does not press them.
    for (QPushButton* button : {m_all, m_none})
        button->setAutoDefault(false);
    // "全选" ticks every offered right by its caption; "不选" ticks none.
    connect(m_all, &QPushButton::clicked, this, [this] { tickRights(offeredNames()); });
    connect(m_none, &QPushButton::clicked, this, [this] { tickRights({}); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_all);
    buttons->addWidget(m_none);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(area, 1);
    layout->addLayout(buttons);
    return group;
}

void TFrmLimitGl::bindFields()
{
    // F_deptFlag, the passwords and the rights are not bound here; saveRecord adds them to the
    // request itself.
    fields().bind(QStringLiteral("F_Name"), m_name);
    fields().bind(QStringLiteral("F_Flag"), m_disabled);
    fields().bind(QStringLiteral("F_dept"), m_department);
    fields().bind(QStringLiteral("F_shFlag"), m_approval);
    fields().bind(QStringLiteral("F_Mem"), m_memo);
    fields().bind(QStringLiteral("F_deptQX"), m_departmentList);
}

// The operator's fields, its restriction, the rights, then the buttons.
void TFrmLimitGl::setTabOrder()
{
    // The order runs down the left column first, then through the rights.
    QList<QWidget*> order{m_name,        m_password,        m_confirmation,    m_emptyPassword,   m_disabled,
                          m_department,  m_approval,        m_restrictions[0], m_restrictions[1], m_restrictions[2],
                          m_departmentList, m_chooseDepartments, m_memo};
    for (QCheckBox* box : std::as_const(m_rights))
        order << box;
    order << m_all << m_none << continuousBox() << okButton() << cancelButton();
    // Each widget is chained to the next, pair by pair, from the name box to the Cancel button.
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

// ---------------------------------------------------------------- modes

QString TFrmLimitGl::caption(Mode) const
{
    return AdminTexts::kOperatorCaption;
}

Record TFrmLimitGl::blankRecord() const
{
    // A new operator starts with restriction 0, not disabled, and without approval.
    Record record(table());
    record.set(QStringLiteral("F_deptFlag"), 0);
    record.set(QStringLiteral("F_Flag"), false);
    record.set(QStringLiteral("F_shFlag"), false);
    return record;
}

void TFrmLimitGl::recordShown(Mode mode, bool)
{
    const Record shown = values();
    showRestriction(shown.value(QStringLiteral("F_deptFlag")).toInt());
    showPasswordBoxes(mode);
    // The rights are read by operator name only when modifying; a new operator starts with none
    // ticked.
    tickRights(mode == Modify ? m_service.grantedRights(shown.text(QStringLiteral("F_Name"))) : QStringList());
    Utilities::applyInputMethod(this, Session::current().inputMethod);
    m_name->setFocus();
}

void TFrmLimitGl::showPasswordBoxes(Mode mode)
{
    // The password boxes always start empty, and the stored password is never shown. When
    // modifying, the placeholder and hint tell the operator to leave them blank to keep it.
    m_emptyPassword->setChecked(false);
    m_password->clear();
    m_confirmation->clear();
    m_emptyPassword->setVisible(mode == Modify);
    m_passwordHint->setVisible(mode == Modify);
    m_password->setPlaceholderText(mode == Modify ? QStringLiteral("不修改请留空") : QString());
}

int TFrmLimitGl::restriction() const
{
    // When no mode is checked, mode 0 is used.
    for (int mode = 0; mode < 3; ++mode) {
        if (m_restrictions[mode]->isChecked())
            return mode;
    }
    return 0;
}

void TFrmLimitGl::showRestriction(int mode)
{
    // An F_deptFlag outside 0 to 2, for example 5, is shown as mode 0.
    if (mode < 0 || mode > 2)
        mode = 0;
    m_restrictions[mode]->setChecked(true);
    const bool listed = mode == 2;
    // Outside mode 2 the list is cleared, so the bound F_deptQX is saved empty. Switching away
    // from mode 2 and back also loses the typed list.
    if (!listed)
        m_departmentList->clear();
    m_departmentList->setVisible(listed);
    m_chooseDepartments->setVisible(listed);
}

QStringList TFrmLimitGl::offeredNames() const
{
    QStringList names;
    for (const QCheckBox* box : m_rights)
        names << box->text();
    return names;
}

void TFrmLimitGl::tickRights(const QStringList& granted)
{
    // Rights are matched by caption, so a granted name that is not offered ticks nothing.
    for (QCheckBox* box : std::as_const(m_rights))
        box->setChecked(granted.contains(box->text()));
}

// ---------------------------------------------------------------- saving

SaveOutcome TFrmLimitGl::saveRecord(const Record& values)
{
    // "Empty password" counts only when modifying, because the box is hidden for a new operator.
    // The rights start empty and are filled below.
    OperatorSaveRequest request{values, isModifying(), m_password->text(), m_confirmation->text(),
                                isModifying() && m_emptyPassword->isChecked(), {}};
    // The restriction is not a bound field, so it is taken from the radio buttons.
    request.values.set(QStringLiteral("F_deptFlag"), restriction());
    for (const QCheckBox* box : std::as_const(m_rights)) {
        if (box->isChecked())
            request.rights << box->text();
    }
    return m_service.save(request);
}

// ---------------------------------------------------------------- choices

void TFrmLimitGl::chooseDepartments()
{
    // select returns the current text on cancel, so the field is unchanged then.
    m_departmentList->setText(
        TDLGselectDeptSTR::select(m_data, m_departmentList->text(), AdminTexts::kDepartmentsCaption + QLatin1Char(' '), this));
}

bool TFrmLimitGl::eventFilter(QObject* watched, QEvent* event)
{
    // The list is filled again each time the box takes the focus, so code-list entries added
    // meanwhile appear.
    if (event->type() == QEvent::FocusIn && (watched == m_name || watched == m_department))
        DataWidgets::fillList(m_data, CodeListService::choicesStatement(watched == m_name ? QStringLiteral("empname") : QStringLiteral("gddept")),
                              static_cast<QComboBox*>(watched));
    return RecordEditor::eventFilter(watched, event);
}
