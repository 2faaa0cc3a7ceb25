#pragma once
// Screen facts every window needs: the layout scale, centring, and the
// program's font names mapped to installed families (fontnames.h).

#include "foundation/fontnames.h"

class QWidget;

namespace fnd {

// XBiLi and YBiLi from the primary screen: twips per pixel (1440 / logical
// dots per inch) divided by 15, horizontally and vertically.
void setScaleFromScreen();

// Moves a top-level window to the centre of its screen.
void centreOnScreen(QWidget *window);

} // namespace fnd
