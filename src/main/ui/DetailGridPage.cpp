/*
 * Makes a detail kind's page: a grid bound to that kind's rows in the shared detail queries, with
 * a footer and, on request, a remarks box of fixed width. The layout, sort and column commands all
 * act on this grid, and the layout is stored under the kind's layout name.
 */
#include "main/ui/DetailGridPage.h"

#include "db/DataModule.h"
#include "db/ui/GridLayout.h"
#include "main/DetailColumns.h"
#include "main/DetailQueries.h"
#include "main/ui/RemarksBox.h"
#include "platform/Messages.h"
#include "platform/ui/DataGrid.h"

#include <QHBoxLayout>

namespace {
constexpr int kRemarksWidth = 136;
}

DetailGridPage::DetailGridPage(int kind, DetailQueries& queries, bool withRemarks, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_grid(new DataGrid(this))
{
    setObjectName(QStringLiteral("pageDetail%1").arg(kind));
    m_grid->setObjectName(QStringLiteral("gridDetail%1").arg(kind));
    // The grid shows the query object owned by the queries and does not own it.
    m_grid->setDataSet(&queries.rows(kind));
    m_grid->setColumns(DetailColumns::designed(kind));
    m_grid->setFooterVisible(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_grid, 1);
    // The remarks box is made only when asked for, and remarks() stays null otherwise.
    if (withRemarks) {
        m_remarks = new RemarksBox(kind, queries, this);
        m_remarks->setObjectName(QStringLiteral("memoDetail%1").arg(kind));
        m_remarks->setFixedWidth(kRemarksWidth);
        layout->addWidget(m_remarks);
    }
    connect(m_grid, &DataGrid::rowDoubleClicked, this, &DetailGridPage::rowDoubleClicked);
}

void DetailGridPage::loadLayout()
{
    GridLayout::load(m_grid, DetailColumns::layoutName(m_kind));
}

void DetailGridPage::saveLayout()
{
    // The layout is stored only when the operator answers yes.
    if (ShowMess(DataMessages::kSaveGridQuestion, MessQuestion) == MessYes)
        GridLayout::save(m_grid, DetailColumns::layoutName(m_kind));
}

void DetailGridPage::sortRows()
{
    // The sort keys the dialog returns are applied to the grid.
    GridLayout::applySortKeys(m_grid, GridLayout::sortDialog(m_grid));
}

void DetailGridPage::chooseColumns()
{
    GridLayout::chooseColumns(m_grid);
}
