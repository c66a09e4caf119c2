/*
 * A column-choice dialog with one checkable list item per grid column, in the same order as the
 * columns. Item i therefore stands for column i. The constructor copies each column's title and
 * visibility into the list, and accept() writes the check states back by index, so a cancel
 * changes nothing.
 */
#include "db/ui/TFrmDispFieldXZ.h"
#include "platform/ui/DialogButtons.h"

#include "platform/ui/DataGrid.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFrmDispFieldXZ::TFrmDispFieldXZ(DataGrid* grid, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_grid(grid), m_fields(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("字段列表"));
    setFixedSize(310, 410);
    m_fields->setObjectName(QStringLiteral("lstFields"));
    for (int i = 0; i < grid->gridColumnCount(); ++i) {
        auto* item = new QListWidgetItem(grid->gridColumn(i).title, m_fields);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(grid->gridColumn(i).visible ? Qt::Checked : Qt::Unchecked);
    }
    if (m_fields->count() > 0)
        m_fields->setCurrentRow(0);

    const DialogButtons buttons = makeDialogButtons(this);
    connect(buttons.ok, &QPushButton::clicked, this, &TFrmDispFieldXZ::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &TFrmDispFieldXZ::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fields);
    layout->addLayout(buttons.row);
}

void TFrmDispFieldXZ::accept()
{
    // The loop is bounded by both counts, in case the grid's column count changed while the dialog
    // was open.
    for (int i = 0; i < m_fields->count() && i < m_grid->gridColumnCount(); ++i)
        m_grid->setColumnVisible(i, m_fields->item(i)->checkState() == Qt::Checked);
    QDialog::accept();
}
