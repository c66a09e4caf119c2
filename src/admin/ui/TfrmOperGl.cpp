/*
 * Lists the operators in a ListWindow with New, Modify, Delete and Close buttons and a read-only
 * panel of the current operator's details. The check box in the query strip decides whether
 * disabled operators are listed, and each toggle reruns the query; rows whose F_Flag is non-zero
 * are painted red. Each change of current row and each reset of the list refill the panel through
 * showCurrent. New and Modify open the TFrmLimitGl editor over the same list; Modify and Delete
 * refuse the administrator, and Delete asks first and requeries only after a saved removal.
 */
#include "admin/ui/TfrmOperGl.h"

#include "admin/AdminTexts.h"
#include "admin/ui/TFrmLimitGl.h"
#include "db/DataModule.h"
#include "platform/Messages.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/WindowPlacement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

GridColumn column(const char* field, const char16_t* title, int width)
{
    GridColumn column;
    column.fieldName = QLatin1String(field);
    column.title = QString::fromUtf16(title);
    column.width = width;
    return column;
}

ListWindow::Design design()
{
    ListWindow::Design design;
    design.objectName = QStringLiteral("frmOperGl");
    design.caption = AdminTexts::kOperatorsCaption;
    design.buttons = ListWindow::New | ListWindow::Modify | ListWindow::Delete | ListWindow::Exit;
    design.columns = {column("F_Name", u"操作员", 160), column("F_dept", u"部门", 160)};
    design.exitCaption = QStringLiteral("关闭");
    design.footer = false;
    return design;
}

// Shown, not changed: the details follow the current row.
void showOnly(QWidget* control)
{
    // Mouse events pass through and the control cannot take focus, so neither clicking nor tabbing
    // can change a control that only mirrors the row; it is not disabled, so it keeps its normal
    // look.
    control->setAttribute(Qt::WA_TransparentForMouseEvents);
    control->setFocusPolicy(Qt::NoFocus);
}

}

TfrmOperGl::TfrmOperGl(TdmData& data, QWidget* parent) : ListWindow(data, design(), parent), m_service(data)
{
    m_showDisabled = new QCheckBox(QStringLiteral("显示禁用操作员"), this);
    m_showDisabled->setObjectName(QStringLiteral("chkShowDisabled"));
    queryStrip()->addWidget(m_showDisabled);
    queryStrip()->addStretch(1);
    addBelowGrid(buildDetails());
    // The colour function looks up F_Flag by name on each call; if the column is missing (index
    // -1), every row gets the default colour.
    grid()->setRowColor([this](int row) {
        const int disabled = list().fieldIndex(QStringLiteral("F_Flag"));
        return disabled >= 0 && list().intValue(row, disabled) != 0 ? QColor(Qt::red) : QColor();
    });
    // listStatement reads the check box, so each toggle requeries with the matching statement and
    // the list always follows the box.
    connect(m_showDisabled, &QCheckBox::toggled, this, &ListWindow::runQuery);
    connect(&list(), &RowSet::currentRowChanged, this, &TfrmOperGl::showCurrent);
    connect(&list(), &RowSet::reset, this, &TfrmOperGl::showCurrent);
    resize(560, 520);
}

void TfrmOperGl::manage(TdmData& data, QWidget* parent)
{
    TfrmOperGl window(data, parent);
    DispFormPos(&window, 1);
    window.exec();
}

QWidget* TfrmOperGl::buildDetails()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 6, 6, 6);
    m_memo = new QPlainTextEdit(panel);
    m_memo->setObjectName(QStringLiteral("memoMem"));
    m_memo->setReadOnly(true);
    m_memo->setFixedHeight(56);
    m_approval = new QCheckBox(QStringLiteral("审批档案"), panel);
    m_approval->setObjectName(QStringLiteral("chkApproval"));
    showOnly(m_approval);
    grid->addWidget(new QLabel(QStringLiteral("其他描述："), panel), 0, 0, Qt::AlignTop);
    grid->addWidget(m_memo, 0, 1, 1, 2);
    grid->addWidget(m_approval, 1, 1);
    // Three radio buttons in rows 2 to 4, indexed by the value stored in F_deptFlag; the
    // department list sits in row 5 below them.
    for (int mode = 0; mode < 3; ++mode) {
        m_restrictions[mode] = new QRadioButton(Operators::restrictionCaption(mode), panel);
        m_restrictions[mode]->setObjectName(QStringLiteral("rbRestriction%1").arg(mode));
        showOnly(m_restrictions[mode]);
        grid->addWidget(m_restrictions[mode], 2 + mode, 1, 1, 2);
    }
    m_departmentList = new QLineEdit(panel);
    m_departmentList->setObjectName(QStringLiteral("edDeptQX"));
    m_departmentList->setReadOnly(true);
    grid->addWidget(m_departmentList, 5, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    return panel;
}

BoundStatement TfrmOperGl::listStatement() const
{
    // No values are bound; the check box only chooses which statement Operators builds.
    return {Operators::listStatement(m_showDisabled->isChecked()), {}};
}

void TfrmOperGl::showCurrent()
{
    // With no current row (index below 0), every detail is blank and mode is 0, so no radio button
    // is checked and the department box is hidden.
    const bool any = list().currentRow() >= 0;
    // Example: F_deptFlag 2 checks the third button and shows F_deptQX in the visible department
    // box; 0 or 1 hide that box, and a value outside 0 to 2 checks no button.
    const int mode = any ? list().fieldValue(QStringLiteral("F_deptFlag")).toInt() : 0;
    m_memo->setPlainText(any ? list().fieldText(QStringLiteral("F_Mem")) : QString());
    m_approval->setChecked(any && list().fieldValue(QStringLiteral("F_shFlag")).toBool());
    for (int choice = 0; choice < 3; ++choice) {
        // Radio buttons of one parent keep one of them checked; the group lets none be.
        m_restrictions[choice]->setAutoExclusive(false);
        m_restrictions[choice]->setChecked(any && choice == mode);
        // Exclusivity is restored after the value is set, so the buttons keep normal radio
        // behaviour otherwise.
        m_restrictions[choice]->setAutoExclusive(true);
    }
    m_departmentList->setText(mode == 2 ? list().fieldText(QStringLiteral("F_deptQX")) : QString());
    m_departmentList->setVisible(mode == 2);
}

void TfrmOperGl::newRecord()
{
    openEditor(RecordEditor::Add);
}

void TfrmOperGl::modifyRecord()
{
    if (list().isEmpty()) {
        ShowMess(AdminTexts::kNothingToModify, MessFailure);
        return;
    }
    // The administrator check uses the current row's name before any editor opens.
    if (Operators::isAdministrator(list().fieldText(QStringLiteral("F_Name")))) {
        ShowMess(AdminTexts::kDefaultUserNotModified, MessFailure);
        return;
    }
    openEditor(RecordEditor::Modify);
}

void TfrmOperGl::openEditor(int mode)
{
    // The editor is built on the stack over the window's own list and placed before open runs in
    // the mode passed in as int.
    TFrmLimitGl editor(data(), list(), this);
    DispFormPos(&editor, 1);
    editor.open(static_cast<RecordEditor::Mode>(mode));
}

void TfrmOperGl::deleteRecord()
{
    // Delete on an empty list does nothing and, unlike Modify, shows no message.
    if (list().isEmpty())
        return;
    const QString name = list().fieldText(QStringLiteral("F_Name"));
    if (Operators::isAdministrator(name)) {
        ShowMess(AdminTexts::kDefaultUserNotDeleted, MessFailure);
        return;
    }
    // Only an explicit Yes goes on to the removal.
    if (ShowMess(AdminTexts::deleteOperatorQuestion(name), MessQuestion) != MessYes)
        return;
    // The row is removed by its F_ID; only when DataMessages::saved reports success is the list
    // queried again, so a failed removal leaves the list as it was.
    if (DataMessages::saved(m_service.remove(list().fieldValue(QStringLiteral("F_ID")).toLongLong())))
        runQuery();
}
