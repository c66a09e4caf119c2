/*
 * Archive picker dialog. It has search boxes in a top bar, a ValueList of item types at the side
 * and a DataGrid on a StatementList. A change of search text, a value-list fill or a value choice
 * reruns query, which takes a snapshot of the filter and reopens the list. pick makes the dialog,
 * runs it modally and returns the archive at the list's current row when it is accepted.
 */
#include "archive/ui/TDlgDangAnXz.h"

#include "db/DataModule.h"
#include "db/ui/GridLayout.h"
#include "platform/Messages.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogButtons.h"
#include "platform/ui/ProgramIcons.h"
#include "platform/ui/ValueList.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>

namespace {

QVector<ValueListType> itemTypes()
{
    QVector<ValueListType> types;
    // One value-list type for each ItemType in enum order, so filter() maps the list's type index
    // back with a plain cast.
    for (int type = 0; type < ItemTypes::kCount; ++type) {
        const auto item = static_cast<ItemType>(type);
        types << ValueListType{ItemTypes::caption(item), ItemTypes::listStatement(item), {}};
    }
    return types;
}

QLineEdit* searchBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setClearButtonEnabled(true);
    return box;
}

}

// The list is bound to the data module's connection before the body builds the grid that shows it.
TDlgDangAnXz::TDlgDangAnXz(TdmData& data, QWidget* parent) : QDialog(parent), m_list(data.connection())
{
    setObjectName(QStringLiteral("DlgDangAnXz"));
    setWindowTitle(QStringLiteral("档案选择"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(buildTopBar());
    layout->addWidget(buildListArea(data), 1);
    const DialogButtons buttons = makeDialogButtons(this);
    buttons.cancel->setText(QStringLiteral("关闭"));
    layout->addLayout(buttons.row);
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A query failure is reported as a message rather than closing the dialog.
    connect(&m_list, &StatementList::failed, this, [](const DbError& error) { DataMessages::report(error, DataMessages::kOpenFailed); });
    resize(960, 560);
}

QWidget* TDlgDangAnXz::buildTopBar()
{
    auto* bar = new QFrame(this);
    bar->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);
    m_panelSwitch = new QToolButton(bar);
    m_panelSwitch->setObjectName(QStringLiteral("btnValueList"));
    m_panelSwitch->setIcon(programIcon(QStringLiteral("view-sidetree")));
    m_panelSwitch->setToolTip(QStringLiteral("显示或隐藏左边的列表"));
    m_panelSwitch->setAutoRaise(true);
    m_panelSwitch->setCheckable(true);
    m_panelSwitch->setChecked(true);
    m_code = searchBox("edtCode", bar);
    m_name = searchBox("edtName", bar);
    m_content = searchBox("edtMemo", bar);
    m_query = new QPushButton(QStringLiteral("查询(F8)"), bar);
    m_query->setObjectName(QStringLiteral("btnQuery"));
    m_query->setAutoDefault(false);
    row->addWidget(m_panelSwitch);
    // Every text change reruns the query at once, so the list narrows while the operator types.
    for (const auto& [label, box] : {std::pair{u"档案编号：", m_code}, {u"档案名称：", m_name}, {u"主要内容：", m_content}}) {
        row->addWidget(new QLabel(QString::fromUtf16(label), bar));
        row->addWidget(box, 1);
        connect(box, &QLineEdit::textChanged, this, &TDlgDangAnXz::query);
    }
    row->addWidget(m_query);
    connect(m_query, &QPushButton::clicked, this, &TDlgDangAnXz::query);
    return bar;
}

QWidget* TDlgDangAnXz::buildListArea(TdmData& data)
{
    auto* area = new QSplitter(Qt::Horizontal, this);
    area->setChildrenCollapsible(false);
    m_values = new ValueList(data, itemTypes(), area);
    m_values->setMinimumWidth(150);
    m_grid = new DataGrid(area);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setDataSet(&m_list);
    m_grid->setColumns(ArchivePicker::columns());
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    area->addWidget(m_values);
    area->addWidget(m_grid);
    area->setStretchFactor(1, 1);
    // The switch starts checked, which matches the panel being visible.
    connect(m_panelSwitch, &QToolButton::toggled, m_values, &QWidget::setVisible);
    // The panel's first fill runs the first query; showEvent starts that fill.
    connect(m_values, &ValueList::filled, this, &TDlgDangAnXz::query);
    connect(m_values, &ValueList::valueChosen, this, &TDlgDangAnXz::query);
    // A double-click accepts the dialog, and chosen() then reads the list's current row.
    connect(m_grid, &DataGrid::rowDoubleClicked, this, &QDialog::accept);
    connect(m_grid, &DataGrid::titleClicked, this, [this](int column) {
        // Clicking a title sorts only while the list holds an open result.
        if (m_list.isActive())
            GridLayout::titleClick(m_grid, column);
    });
    connect(m_grid, &QWidget::customContextMenuRequested, this, &TDlgDangAnXz::showContextMenu);
    return area;
}

void TDlgDangAnXz::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_shown makes a later show skip the reloading of the layout and the refill.
    if (m_shown)
        return;
    m_shown = true;
    // The saved layout and titles are applied before the fill, so the first result already shows
    // in them.
    GridLayout::load(m_grid, ArchivePicker::kLayoutName);
    GridLayout::applyCustomTitles(m_grid);
    m_values->fill(); // which queries the archives
    m_name->setFocus();
}

std::optional<PickedArchive> TDlgDangAnXz::pick(TdmData& data, QWidget* parent)
{
    TDlgDangAnXz dialog(data, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog is still alive here, so chosen() reads its list before the dialog is destroyed.
    return dialog.chosen();
}

std::optional<PickedArchive> TDlgDangAnXz::chosen() const
{
    // With no current row, for example after OK on an empty result, no archive is returned even
    // though the dialog was accepted.
    if (m_list.currentRow() < 0)
        return std::nullopt;
    return PickedArchive::ofRow(m_list, m_list.currentRow());
}

ArchivePickFilter TDlgDangAnXz::filter() const
{
    ArchivePickFilter filter;
    filter.code = m_code->text();
    filter.name = m_name->text();
    filter.content = m_content->text();
    // A negative type index from the panel falls back to item type 0.
    filter.itemType = static_cast<ItemType>(qMax(0, m_values->typeIndex()));
    filter.item = m_values->chosenValue();
    return filter;
}

void TDlgDangAnXz::query()
{
    const ArchivePickFilter current = filter();
    // The statement and its sets come from one filter snapshot, so they agree with each other.
    m_list.open(ArchivePicker::statement(current), ArchivePicker::sets(current));
}

void TDlgDangAnXz::showContextMenu(const QPoint& point)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("显示字段列表"), this, [this] { GridLayout::chooseColumns(m_grid); });
    menu.addAction(QStringLiteral("保存当前设置"), this, &TDlgDangAnXz::saveLayout);
    // The requested point is mapped through the grid's viewport to place the menu at the click.
    menu.exec(m_grid->viewport()->mapToGlobal(point));
}

void TDlgDangAnXz::saveLayout()
{
    // The layout is saved only when the operator answers yes.
    if (ShowMess(DataMessages::kSaveGridQuestion, MessQuestion) == MessYes)
        GridLayout::save(m_grid, ArchivePicker::kLayoutName);
}
