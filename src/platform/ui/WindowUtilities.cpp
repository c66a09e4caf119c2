/*
 * Small helpers that act on a window's child controls by type or by object name, plus a bevel
 * drawn with a painter.
 */
#include "platform/ui/WindowUtilities.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace Utilities {

void drawFrame(QPainter& painter, int left, int top, int style, int height, int width)
{
    const QColor grey(128, 128, 128);
    // Style 1 draws the top and left edges white and the bottom and right edges grey (raised); any
    // other style swaps the colours (sunken).
    const QColor first = style == 1 ? QColor(Qt::white) : grey;
    const QColor second = style == 1 ? grey : QColor(Qt::white);
    painter.setPen(first);
    painter.drawLine(left + width, top, left, top);
    painter.drawLine(left, top, left, top + height);
    painter.setPen(second);
    painter.drawLine(left, top + height, left + width, top + height);
    painter.drawLine(left + width, top + height, left + width, top);
}

void applyInputMethod(QWidget* window, const QString& inputMethodName)
{
    const auto apply = [&](QWidget* control) {
        const bool chinese = control->property("chineseInput").toBool();
        // Only the dynamic property "inputMethod" is set. A control marked chineseInput gets the
        // name, and every other control gets an empty string; an empty name clears the property on
        // all of them.
        control->setProperty("inputMethod", !inputMethodName.isEmpty() && chinese ? inputMethodName : QString());
    };
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<QTextEdit*>(control) || qobject_cast<QPlainTextEdit*>(control)
            || (qobject_cast<QComboBox*>(control) && qobject_cast<QComboBox*>(control)->isEditable()))
            apply(control);
    }
}

void maskAsPassword(QLineEdit* box)
{
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // '*'
}

void enableStandardButtons(QWidget* window, bool enabled)
{
    for (const char* name : {"tbFirst", "tbPrior", "tbNext", "tbLast", "tbPrint", "tbSet", "tbExpert"}) {
        const QString objectName = QString::fromLatin1(name);
        // Each name is tried first as a child widget and then as a QAction; names the window lacks
        // are skipped.
        if (QWidget* button = window->findChild<QWidget*>(objectName))
            button->setEnabled(enabled);
        else if (QAction* action = window->findChild<QAction*>(objectName))
            action->setEnabled(enabled);
    }
}

}
