#pragma once
// The layout scale from the screen. The program takes it at start-up; the
// bank checker and the generator take it too, so that they measure a text
// in the size the windows give it on the screen they run on.

namespace fnd {

// XBiLi and YBiLi from the primary screen: twips per pixel (1440 / logical
// dots per inch) divided by 15, horizontally and vertically. Without a
// screen they stay as they are.
void setScaleFromScreen();

} // namespace fnd
