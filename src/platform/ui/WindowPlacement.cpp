/*
 * Sizes and places a window on its own screen, or on the primary screen when it has none yet. It
 * does nothing when there is no window or no screen.
 */
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

void DispFormPos(QWidget* window, int mode)
{
    if (!window)
        return;
    QScreen* screen = window->screen() ? window->screen() : QApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Mode 2 grows the window to at least nine tenths of the available area, but never beyond it;
    // an area of 1920x1040 and a window of 800x600 give 1728x936.
    if (mode == 2) {
        const QSize size(qMin(area.width(), qMax(window->width(), area.width() * 9 / 10)),
                         qMin(area.height(), qMax(window->height(), area.height() * 9 / 10)));
        window->resize(size);
    }
    QWidget* anchor = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    // Every mode then centres the window on its parent's visible top-level window, or else on the
    // screen area, and the clamps keep the top-left corner inside the area.
    const QRect frame = anchor && anchor->isVisible() ? anchor->frameGeometry() : area;
    QRect placed(QPoint(0, 0), window->size());
    placed.moveCenter(frame.center());
    placed.moveLeft(qBound(area.left(), placed.left(), qMax(area.left(), area.right() - placed.width())));
    placed.moveTop(qBound(area.top(), placed.top(), qMax(area.top(), area.bottom() - placed.height())));
    window->move(placed.topLeft());
}
