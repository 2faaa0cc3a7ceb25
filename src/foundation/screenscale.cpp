/*
 * Sets XBiLi and YBiLi from the primary screen's logical DPI: 96 DPI gives 1440/96/15 = 1.0, 144
 * DPI gives 10/15 ≈ 0.667; a DPI that is not positive leaves that axis unchanged.
 */
#include "foundation/screenscale.h"

#include "foundation/globals.h"

#include <QGuiApplication>
#include <QScreen>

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

} // namespace fnd
