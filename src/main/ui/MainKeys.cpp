/*
 * Watches every key press in the application through an event filter, turns the ones meant for the
 * main window into a Command, and queues that command to run after delivery. eventFilter always
 * returns false, so the focused control still gets the press. isFirstReceiver accepts a single
 * widget per press and commandFor maps modifiers and key to a command. run then triggers the
 * matching action or closes the window, and it is guarded against reentry and open modal boxes.
 */
#include "main/ui/MainKeys.h"

#include "main/ui/MainActions.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Controls in which Delete edits text; a combo box counts only when it is editable.
bool isTextEntry(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || (qobject_cast<const QComboBox*>(widget) && static_cast<const QComboBox*>(widget)->isEditable());
}

}

MainKeys::MainKeys(QWidget* window, const MainActions& actions) : QObject(window), m_window(window), m_actions(actions)
{
    // Installed on the application rather than the window, so presses sent to any child widget
    // pass through here; the destructor removes it.
    qApp->installEventFilter(this);
}

MainKeys::~MainKeys()
{
    qApp->removeEventFilter(this);
}

bool MainKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* receiver = static_cast<QWidget*>(watched);
        const auto& key = *static_cast<QKeyEvent*>(event);
        // Auto-repeat presses are ignored, so holding a key down runs its command once.
        if (!key.isAutoRepeat() && isFirstReceiver(receiver))
            post(commandFor(key, receiver));
    }
    return false;
}

// A key travels from the focused control up to the window; it is recognised
// at its first stop only. Nothing runs during the delivery, so the focus
// cannot change on the way.
bool MainKeys::isFirstReceiver(const QWidget* widget) const
{
    if (widget->window() != m_window)
        return false;
    const QWidget* focus = QApplication::focusWidget();
    // When a widget of this window has focus, only that widget counts. Otherwise only the window
    // itself counts, since it receives the presses when no child has focus.
    return focus && focus->window() == m_window ? widget == focus : widget == m_window;
}

MainKeys::Command MainKeys::commandFor(const QKeyEvent& key, const QWidget* receiver)
{
    // Only Ctrl, Alt and Shift are compared. For example, Ctrl+Shift+A gives Control|Shift, which
    // matches neither branch and yields None.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (modifiers == Qt::ControlModifier) {
        switch (key.key()) {
        case Qt::Key_A: return Command::New;
        case Qt::Key_E: return Command::Modify;
        case Qt::Key_S: return Command::Delete;
        default: return Command::None;
        }
    }
    if (modifiers == Qt::NoModifier) {
        if (key.key() == Qt::Key_Delete && !isTextEntry(receiver))
            return Command::Delete;
        if (key.key() == Qt::Key_Escape)
            return Command::Close;
    }
    return Command::None;
}

void MainKeys::post(Command command)
{
    if (command != Command::None)
        QMetaObject::invokeMethod(this, [this, command] { run(command); }, Qt::QueuedConnection);
}

// A command posted while another one's modal box is open would have met a
// blocked window had the key come later: it is dropped.
void MainKeys::run(Command command)
{
    // m_running stops a command posted from inside another command's nested event loop.
    if (m_running || QApplication::activeModalWidget())
        return;
    m_running = true;
    switch (command) {
    case Command::New: runIfVisible("Action201"); break;
    case Command::Modify: runIfVisible("Action202"); break;
    case Command::Delete: runIfVisible("Action203"); break;
    case Command::Close: m_window->close(); break;
    case Command::None: break;
    }
    m_running = false;
}

void MainKeys::runIfVisible(const char* actionName)
{
    QAction* action = m_actions[QString::fromLatin1(actionName)];
    // A hidden action does not run even though its key was pressed.
    if (action->isVisible())
        action->trigger();
}
