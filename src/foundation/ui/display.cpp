#include "foundation/ui/display.h"

#include "foundation/globals.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace fnd {

void setScaleFromScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const double dpiX = screen->logicalDotsPerInchX();
    const double dpiY = screen->logicalDotsPerInchY();
    if (dpiX > 0)
        XBiLi = 1440.0 / dpiX / 15.0;
    if (dpiY > 0)
        YBiLi = 1440.0 / dpiY / 15.0;
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

} // namespace fnd
