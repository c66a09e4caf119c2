#include "admin/ui/TfrmOperGl.h"

#include "admin/AdminTexts.h"
#include "admin/ui/TFrmLimitGl.h"
#include "db/DataModule.h"
#include "platform/Messages.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/WindowPlacement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

GridColumn column(const char* field, const char16_t* title, int width)
{
    GridColumn column;
    column.fieldName = QLatin1String(field);
    column.title = QString::fromUtf16(title);
    column.width = width;
    return column;
}

// Shown, not changed: the details follow the current row.
void showOnly(QWidget* control)
{
    control->setAttribute(Qt::WA_TransparentForMouseEvents);
    control->setFocusPolicy(Qt::NoFocus);
}

}

TfrmOperGl::TfrmOperGl(TdmData& data, QWidget* parent)
    : QDialog(parent), m_data(data), m_service(data), m_list(data.connection())
{
    setObjectName(QStringLiteral("frmOperGl"));
    setWindowTitle(AdminTexts::kOperatorsCaption);
    m_showDisabled = new QCheckBox(QStringLiteral("显示禁用操作员"), this);
    m_showDisabled->setObjectName(QStringLiteral("chkShowDisabled"));
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setDataSet(&m_list);
    m_grid->setColumns({column("F_Name", u"操作员", 140), column("F_dept", u"部门", 140)});
    m_grid->setRowColor([this](int row) {
        const int disabled = m_list.fieldIndex(QStringLiteral("F_Flag"));
        return disabled >= 0 && m_list.intValue(row, disabled) != 0 ? QColor(Qt::red) : QColor();
    });

    auto* left = new QVBoxLayout;
    left->addWidget(m_grid, 1);
    left->addWidget(buildDetails());
    auto* right = new QVBoxLayout;
    right->addWidget(m_showDisabled);
    right->addLayout(buildButtons());
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    resize(560, 480);

    connect(m_showDisabled, &QCheckBox::toggled, this, &TfrmOperGl::openList);
    connect(&m_list, &DataSet::currentRowChanged, this, &TfrmOperGl::showCurrent);
    connect(&m_list, &DataSet::reset, this, &TfrmOperGl::showCurrent);
    connect(m_grid, &DataGrid::rowDoubleClicked, this, &TfrmOperGl::modifyOperator);
    openList();
}

void TfrmOperGl::manage(TdmData& data, QWidget* parent)
{
    TfrmOperGl window(data, parent);
    DispFormPos(&window, 1);
    window.exec();
}

QWidget* TfrmOperGl::buildDetails()
{
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    m_memo = new QPlainTextEdit(group);
    m_memo->setObjectName(QStringLiteral("memoMem"));
    m_memo->setReadOnly(true);
    m_memo->setFixedHeight(56);
    m_approval = new QCheckBox(QStringLiteral("审批档案"), group);
    m_approval->setObjectName(QStringLiteral("chkApproval"));
    showOnly(m_approval);
    grid->addWidget(new QLabel(QStringLiteral("其他描述："), group), 0, 0, Qt::AlignTop);
    grid->addWidget(m_memo, 0, 1, 1, 2);
    grid->addWidget(m_approval, 1, 1);
    for (int mode = 0; mode < 3; ++mode) {
        m_restrictions[mode] = new QRadioButton(Operators::restrictionCaption(mode), group);
        m_restrictions[mode]->setObjectName(QStringLiteral("rbRestriction%1").arg(mode));
        showOnly(m_restrictions[mode]);
        grid->addWidget(m_restrictions[mode], 2 + mode, 1, 1, 2);
    }
    m_departmentList = new QLineEdit(group);
    m_departmentList->setObjectName(QStringLiteral("edDeptQX"));
    m_departmentList->setReadOnly(true);
    grid->addWidget(m_departmentList, 5, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    return group;
}

QLayout* TfrmOperGl::buildButtons()
{
    struct Button {
        const char* name;
        const char16_t* caption;
        void (TfrmOperGl::*command)();
    };
    const Button buttons[] = {
        {"btnNew", u"新增", &TfrmOperGl::newOperator},
        {"btnModify", u"修改", &TfrmOperGl::modifyOperator},
        {"btnDelete", u"删除", &TfrmOperGl::deleteOperator},
        {"btnClose", u"关闭", &TfrmOperGl::reject},
    };
    auto* column = new QVBoxLayout;
    for (const Button& button : buttons) {
        auto* push = new QPushButton(QString::fromUtf16(button.caption), this);
        push->setObjectName(QLatin1String(button.name));
        push->setAutoDefault(false);
        connect(push, &QPushButton::clicked, this, button.command);
        column->addWidget(push);
    }
    return column;
}

void TfrmOperGl::openList()
{
    m_data.open(Operators::listStatement(m_showDisabled->isChecked()), m_list);
}

void TfrmOperGl::showCurrent()
{
    const bool any = m_list.currentRow() >= 0;
    const int mode = any ? m_list.fieldValue(QStringLiteral("F_deptFlag")).toInt() : 0;
    m_memo->setPlainText(any ? m_list.fieldText(QStringLiteral("F_Mem")) : QString());
    m_approval->setChecked(any && m_list.fieldValue(QStringLiteral("F_shFlag")).toBool());
    for (int choice = 0; choice < 3; ++choice)
        m_restrictions[choice]->setChecked(any && choice == mode);
    m_departmentList->setText(mode == 2 ? m_list.fieldText(QStringLiteral("F_deptQX")) : QString());
    m_departmentList->setVisible(mode == 2);
}

void TfrmOperGl::newOperator()
{
    openEditor(RecordEditor::Add);
}

void TfrmOperGl::modifyOperator()
{
    if (m_list.isEmpty()) {
        ShowMess(AdminTexts::kNothingToModify, MessFailure);
        return;
    }
    if (Operators::isAdministrator(m_list.fieldText(QStringLiteral("F_Name")))) {
        ShowMess(AdminTexts::kDefaultUserNotModified, MessFailure);
        return;
    }
    openEditor(RecordEditor::Modify);
}

void TfrmOperGl::openEditor(int mode)
{
    TFrmLimitGl editor(m_data, m_list, this);
    DispFormPos(&editor, 1);
    editor.open(static_cast<RecordEditor::Mode>(mode));
}

void TfrmOperGl::deleteOperator()
{
    if (m_list.isEmpty())
        return;
    const QString name = m_list.fieldText(QStringLiteral("F_Name"));
    if (Operators::isAdministrator(name)) {
        ShowMess(AdminTexts::kDefaultUserNotDeleted, MessFailure);
        return;
    }
    if (ShowMess(AdminTexts::deleteOperatorQuestion(name), MessQuestion) != MessYes)
        return;
    const SaveOutcome outcome = m_service.remove(m_list.fieldValue(QStringLiteral("F_ID")).toLongLong());
    if (!DataMessages::saved(outcome))
        return;
    openList();
}
