/*
 * Centres a window on its screen, or the primary one; with no screen at all it stays put.
 */
#include "foundation/ui/display.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace fnd {

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // Frame size includes the window's decorations.
    const QSize size = window->frameGeometry().size();
    window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

} // namespace fnd
