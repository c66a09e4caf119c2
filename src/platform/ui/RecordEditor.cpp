/*
 * Base dialog of the record editors. The constructor builds the bottom bar, and open() or
 * prepare() readies the controls for a mode. save() passes the controls' values to the concrete
 * editor's saveRecord() and acts on the outcome. m_shown keeps the record shown last, so values()
 * can lay the controls over it. Keys reach handleKey() through an event filter that prepare()
 * installs on the dialog and on the children that exist at that moment, so a concrete editor must
 * create its controls before it calls prepare() or open().
 */
#include "platform/ui/RecordEditor.h"

#include "platform/Clock.h"
#include "platform/ui/DialogButtons.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace {

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// In these multi-line boxes, Enter is left to the control, so it stays a line break.
bool isMemo(const QWidget* widget)
{
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

}

RecordEditor::RecordEditor(const RecordTable& table, std::unique_ptr<EditedList> list, QWidget* parent)
    : QDialog(parent), m_table(table), m_list(std::move(list)), m_fields(table), m_shown(table)
{
    // The bar is built here, so bottomBar(), okButton() and the other accessors are valid as soon
    // as the concrete editor's constructor runs.
    m_bottomBar = buildBottomBar();
}

QWidget* RecordEditor::buildBottomBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);

    m_continuous = new QCheckBox(QStringLiteral("连续新增"), bar);
    m_continuous->setObjectName(QStringLiteral("chkContinuous"));
    row->addWidget(m_continuous);

    m_navigator = new QWidget(bar);
    m_navigator->setObjectName(QStringLiteral("navigator"));
    auto* navigation = new QHBoxLayout(m_navigator);
    navigation->setContentsMargins(0, 0, 0, 0);
    navigation->setSpacing(2);
    struct Button {
        const char* name;
        const char16_t* tip;
        QStyle::StandardPixmap icon;
        EditedList::Step step;
    };
    // The names tbFirst to tbLast are also the names that Utilities::enableStandardButtons looks
    // up, so that helper can enable or disable this navigator.
    const Button buttons[] = {
        {"tbFirst", u"第一条", QStyle::SP_MediaSkipBackward, EditedList::Step::First},
        {"tbPrior", u"上一条", QStyle::SP_MediaSeekBackward, EditedList::Step::Prior},
        {"tbNext", u"下一条", QStyle::SP_MediaSeekForward, EditedList::Step::Next},
        {"tbLast", u"最后一条", QStyle::SP_MediaSkipForward, EditedList::Step::Last},
    };
    for (const Button& button : buttons) {
        auto* tool = new QToolButton(m_navigator);
        tool->setObjectName(QLatin1String(button.name));
        tool->setToolTip(QString::fromUtf16(button.tip));
        tool->setIcon(style()->standardIcon(button.icon));
        tool->setAutoRaise(true);
        const EditedList::Step step = button.step;
        connect(tool, &QToolButton::clicked, this, [this, step] { this->step(step); });
        navigation->addWidget(tool);
    }
    row->addWidget(m_navigator);
    row->addStretch(1);

    const DialogButtons buttonsRow = makeDialogButtons(bar, false);
    m_ok = buttonsRow.ok;
    m_cancel = buttonsRow.cancel;
    row->addLayout(buttonsRow.row);
    connect(m_ok, &QPushButton::clicked, this, &RecordEditor::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    return bar;
}

int RecordEditor::open(Mode mode)
{
    prepare(mode);
    return exec();
}

void RecordEditor::prepare(Mode mode)
{
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    m_mode = mode;
    m_continuous->setVisible(mode != Modify);
    m_navigator->setVisible(mode == Modify);
    // Modify and Copy both start from the list's current row; only Add starts blank.
    showValues(mode == Add ? blankRecord() : m_list->current(m_table));
    showMode(mode, false);
}

void RecordEditor::showMode(Mode mode, bool continuing)
{
    setWindowTitle(caption(mode));
    recordShown(mode, continuing);
}

Record RecordEditor::values() const
{
    // Columns that the bindings do not read keep the values of the record shown last.
    Record record = m_shown;
    m_fields.read(record);
    return record;
}

void RecordEditor::showValues(const Record& record)
{
    m_shown = record;
    m_fields.show(record, clockToday());
}

void RecordEditor::focusColumn(const QString& column)
{
    // A bound column is used first; a name given with nameControl() is tried only when no binding
    // exists for it.
    QWidget* control = m_fields.control(column);
    if (!control)
        control = m_namedControls.value(column);
    if (!control)
        return;
    // Each ancestor up to the dialog that sits in a QStackedWidget is made that stack's current
    // page. This covers tab pages and nested stacks, so the control is visible before it takes the
    // focus.
    for (QWidget* page = control; page && page != this; page = page->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget()))
            stack->setCurrentWidget(page);
    }
    control->setFocus();
}

void RecordEditor::save()
{
    const SaveOutcome outcome = saveRecord(values());
    // Refused and Failed show their message and then, like Abandoned, only move the focus to the
    // named column. All three return with the input untouched and the list not reopened.
    switch (outcome.result) {
    case SaveOutcome::Result::Refused:
    case SaveOutcome::Result::Failed:
        ShowMess(outcome.message, outcome.messageKind);
        [[fallthrough]];
    case SaveOutcome::Result::Abandoned:
        if (!outcome.column.isEmpty())
            focusColumn(outcome.column);
        return;
    case SaveOutcome::Result::Saved:
        break;
    }
    // The QPointer makes the callback skip listReopened() if the editor no longer exists when the
    // callback runs.
    m_list->reopenAt(locateColumn(), outcome.key, [editor = QPointer<RecordEditor>(this)] {
        if (editor)
            editor->listReopened();
    });
    // Modify always closes after a save. Add and Copy close unless 连续新增 is checked; in that case
    // the editor continues in Add with a blank record and reports continuing to recordShown().
    if (m_mode == Modify || !m_continuous->isChecked()) {
        accept();
        return;
    }
    m_mode = Add;
    showValues(blankRecord());
    showMode(Add, true);
}

void RecordEditor::step(EditedList::Step step)
{
    m_list->move(step);
    showValues(m_list->current(m_table));
    recordShown(m_mode, false);
}

bool RecordEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Because the filter sits on the dialog and on its children, key presses in any filtered
    // control arrive here before the control sees them.
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool RecordEditor::handleKey(const QKeyEvent* key)
{
    // The key is swallowed even while 确定 or 取消 is disabled, so Ctrl+S and Esc never reach the
    // focused control or the dialog's own Esc handling.
    if (key->key() == Qt::Key_S && key->modifiers() == Qt::ControlModifier) {
        if (m_ok->isEnabled())
            m_ok->click();
        return true;
    }
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        if (m_cancel->isEnabled())
            m_cancel->click();
        return true;
    }
    // Outside memo boxes, Enter moves to the next control instead of being handled by the control
    // or the dialog.
    if (isEnter(key) && !isMemo(focusWidget())) {
        focusNextChild();
        return true;
    }
    return false;
}
