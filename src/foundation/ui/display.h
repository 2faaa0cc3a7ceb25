#pragma once
// Screen facts every window needs: the layout scale (screenscale.h),
// centring, and the program's font names mapped to installed families
// (fontnames.h).

#include "foundation/fontnames.h"
#include "foundation/screenscale.h"

class QWidget;

namespace fnd {

// Moves a top-level window to the centre of its screen.
void centreOnScreen(QWidget *window);

} // namespace fnd
