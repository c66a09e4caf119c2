/*
 * Multi-choice of departments. select reads the department names through
 * DepartmentSelection::statement, shows one check box per name, ticked when
 * DepartmentSelection::isTicked finds it in the given list, and on OK turns the ticked names back
 * into a list with listOf. Cancel, or finding no departments, returns the given list unchanged.
 */
#include "admin/ui/TDLGselectDeptSTR.h"

#include "admin/AdminTexts.h"
#include "admin/DepartmentSelection.h"
#include "db/DataModule.h"
#include "platform/Messages.h"
#include "platform/ui/DialogButtons.h"
#include "platform/ui/WindowPlacement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TDLGselectDeptSTR::TDLGselectDeptSTR(const QStringList& departments, const QString& list, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DLGselectDeptSTR"));
    setWindowTitle(AdminTexts::kDepartmentsCaption);
    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    auto* page = new QWidget(area);
    auto* columns = new QGridLayout(page);
    for (int i = 0; i < departments.size(); ++i) {
        auto* box = new QCheckBox(departments[i], page);
        box->setChecked(DepartmentSelection::isTicked(departments[i], list));
        // Filled row by row, two per row: with five departments the fifth (index 4) goes to row 2,
        // column 0.
        columns->addWidget(box, i / 2, i % 2);
        m_boxes << box;
    }
    // The stretch goes in the row after the last filled one, (5 + 1) / 2 = 3 for five departments,
    // so the boxes stay at the top.
    columns->setRowStretch(static_cast<int>((departments.size() + 1) / 2), 1);
    area->setWidget(page);

    const DialogButtons buttons = makeDialogButtons(this);
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(AdminTexts::kDepartmentsPrompt, this));
    layout->addWidget(area, 1);
    layout->addLayout(buttons.row);
    resize(360, 300);
}

QString TDLGselectDeptSTR::chosenList() const
{
    QStringList ticked;
    // The ticked names keep the boxes' order, which is the order the statement returned.
    for (const QCheckBox* box : m_boxes) {
        if (box->isChecked())
            ticked << box->text();
    }
    return DepartmentSelection::listOf(ticked);
}

QString TDLGselectDeptSTR::select(TdmData& data, const QString& list, const QString& caption, QWidget* parent)
{
    const QStringList departments = data.listEntries(DepartmentSelection::statement());
    if (departments.isEmpty()) {
        ShowMess(AdminTexts::kNoDepartments, MessNotice);
        return list;
    }
    TDLGselectDeptSTR dialog(departments, list, parent);
    // The caller's caption replaces the title set in the constructor.
    dialog.setWindowTitle(caption);
    DispFormPos(&dialog, 1);
    return dialog.exec() == QDialog::Accepted ? dialog.chosenList() : list;
}
