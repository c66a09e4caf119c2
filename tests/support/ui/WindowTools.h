#pragma once

#include "db/GridColumn.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Types text into a control key by key, as the keyboard (or an input method,
// for Chinese) delivers it.
inline void typeText(QWidget* control, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(control, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Shows a window, makes it the active one and waits until it is.
inline void showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Runs an action on the next modal dialog of the given type once it is shown
// (the caller then starts whatever opens it with exec()).
template <typename Dialog>
void whenModal(std::function<void(Dialog&)> action, int triesLeft = 200)
{
    QTimer::singleShot(10, [action, triesLeft] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            action(*dialog);
            return;
        }
        if (triesLeft > 0)
            whenModal<Dialog>(action, triesLeft - 1);
        else
            ADD_FAILURE() << "no modal dialog of the expected type appeared";
    });
}

// A grid column with a field, a title and a width.
inline GridColumn gridColumn(const QString& field, const QString& title, int width = 80)
{
    GridColumn column;
    column.fieldName = field;
    column.title = title;
    column.width = width;
    return column;
}
