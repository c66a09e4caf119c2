/*
 * Shows the values of one chosen kind in a numbered list topped by a 全部 row. Changing the kind or
 * pressing the refresh button calls fill(), which asks TdmData::listEntries for the kind's
 * statement and rebuilds the rows. A click on a row emits valueChosen(), and chosenValue() reads
 * the selected value.
 */
#include "platform/ui/ValueList.h"

#include "db/DataModule.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kAll = QStringLiteral("全部");
}

ValueList::ValueList(TdmData& data, QVector<ValueListType> types, QWidget* parent)
    : QWidget(parent),
      m_data(data),
      m_typeList(std::move(types)),
      m_rows(new QTreeWidget(this)),
      m_types(new QComboBox(this)),
      m_refresh(new QPushButton(QStringLiteral("刷新列表"), this))
{
    setObjectName(QStringLiteral("valueList"));
    m_rows->setObjectName(QStringLiteral("lvValues"));
    m_rows->setColumnCount(2);
    m_rows->setRootIsDecorated(false);
    m_rows->setUniformRowHeights(true);
    m_rows->header()->setStretchLastSection(true);
    m_rows->setColumnWidth(0, 36);
    m_types->setObjectName(QStringLiteral("cbValueType"));
    for (const ValueListType& type : std::as_const(m_typeList))
        m_types->addItem(type.caption);
    m_refresh->setObjectName(QStringLiteral("btnRefreshList"));
    m_refresh->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_rows, 1);
    layout->addWidget(m_types);
    layout->addWidget(m_refresh);

    // These connections are made after the drop-down is filled, so construction never calls
    // fill(); the owner must call it for the first list.
    connect(m_types, &QComboBox::currentIndexChanged, this, &ValueList::fill);
    connect(m_refresh, &QPushButton::clicked, this, &ValueList::fill);
    connect(m_rows, &QTreeWidget::itemClicked, this, &ValueList::valueChosen);
}

void ValueList::fill()
{
    const int index = typeIndex();
    // With no kind chosen (an empty type list), the rows stay as they are and filled() is not
    // emitted.
    if (index < 0)
        return;
    const ValueListType& type = m_typeList[index];
    {
        // The tree's signals are blocked only while it is rebuilt; they are released before
        // filled() is sent.
        const QSignalBlocker quiet(m_rows);
        m_rows->clear();
        auto* all = new QTreeWidgetItem(m_rows, {QStringLiteral("0"), kAll});
        m_rows->setCurrentItem(all);
        m_rows->setHeaderLabels({QString(), type.title.isEmpty() ? type.caption : type.title});
        // Values are numbered from 1 after 全部 at 0; entries A and B give rows 0 全部, 1 A and 2 B.
        int number = 0;
        for (const QString& value : m_data.listEntries(type.statement))
            new QTreeWidgetItem(m_rows, {QString::number(++number), value});
    }
    Q_EMIT filled();
}

int ValueList::typeIndex() const
{
    return m_types->currentIndex();
}

std::optional<QString> ValueList::chosenValue() const
{
    const QTreeWidgetItem* row = m_rows->currentItem();
    // Index 0 is 全部 and -1 is a row that is not top level; neither gives a value.
    if (!row || m_rows->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(row)) <= 0)
        return std::nullopt;
    return row->text(1);
}
