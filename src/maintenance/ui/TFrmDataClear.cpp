/*
 * Offers the tables that DataClearing can empty as a checkable list, one row per choice in the
 * order of DataClearing::choices(), and empties the ticked ones after a confirmation. Ticking a
 * row also ticks the rows that DataClearing names as going along with it, and "全选" and "不选" set
 * every row. On success it emits cleared so the caller can reload its lists. A database error
 * shows a failure message and emits nothing.
 */
#include "maintenance/ui/TFrmDataClear.h"

#include "db/DataModule.h"
#include "db/DbError.h"
#include "maintenance/DataClearing.h"
#include "maintenance/MaintenanceTexts.h"
#include "platform/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFrmDataClear::TFrmDataClear(TdmData& data, QWidget* parent)
    : QDialog(parent),
      m_data(data),
      m_choices(new QListWidget(this)),
      m_all(new QPushButton(QStringLiteral("全选"), this)),
      m_none(new QPushButton(QStringLiteral("不选"), this)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_close(new QPushButton(QStringLiteral("关闭"), this))
{
    setWindowTitle(QStringLiteral("数据清理"));
    m_choices->setObjectName(QStringLiteral("lbTables"));
    for (const DataClearing::Choice& choice : DataClearing::choices()) {
        auto* item = new QListWidgetItem(choice.caption, m_choices);
        // Checkable but neither selectable nor editable, so the tick is the only state a row
        // carries.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    for (QPushButton* button : {m_all, m_none, m_ok, m_close})
        button->setAutoDefault(false);
    buildLayout();
    connect(m_choices, &QListWidget::itemChanged, this, &TFrmDataClear::choiceChanged);
    connect(m_all, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(m_none, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(m_ok, &QPushButton::clicked, this, &TFrmDataClear::clear);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmDataClear::buildLayout()
{
    auto* title = new QLabel(QStringLiteral("数据清理"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(18);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    auto* choiceButtons = new QVBoxLayout;
    choiceButtons->addWidget(m_all);
    choiceButtons->addWidget(m_none);
    choiceButtons->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_choices, 1);
    middle->addLayout(choiceButtons);

    auto* note = new QLabel(QStringLiteral("    清理掉不需要的数据，及测试数据，数据被清理将不能恢复，请做好备份"), this);
    note->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(middle, 1);
    layout->addWidget(note);
    layout->addLayout(buttons);
    resize(380, 360);
}

void TFrmDataClear::choiceChanged(QListWidgetItem* item)
{
    // Unticking a row changes no other row; only a tick spreads.
    if (item->checkState() != Qt::Checked)
        return;
    // tickedAlong takes and returns row positions, which match choice positions because the rows
    // are added in choice order.
    for (int along : DataClearing::tickedAlong(m_choices->row(item)))
        m_choices->item(along)->setCheckState(Qt::Checked);
}

void TFrmDataClear::tickAll(bool ticked)
{
    for (int row = 0; row < m_choices->count(); ++row)
        m_choices->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TFrmDataClear::clear()
{
    if (ShowMess(MaintenanceTexts::kClearQuestion, MessQuestion) != MessYes)
        return;
    QVector<bool> ticked;
    for (int row = 0; row < m_choices->count(); ++row)
        ticked << (m_choices->item(row)->checkState() == Qt::Checked);
    try {
        DataClearing::clear(m_data.connection(), ticked);
    } catch (const DbError&) {
        ShowMess(MaintenanceTexts::kClearFailed, MessFailure);
        return;
    }
    ShowMess(MaintenanceTexts::kCleared, MessNotice);
    Q_EMIT cleared();
}
