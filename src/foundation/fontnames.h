#pragma once
// The program's font names mapped to installed families. Without widgets:
// the bank checker measures the texts a candidate sees in the fonts the
// program shows them in.

namespace fnd {

// Maps the font names the windows ask for (宋体, 黑体, 楷体_GB2312, 隶书 and
// their Latin names) to an installed Chinese family, so captions never show
// empty boxes. Call once before the first window; repeated calls are harmless.
// False when no installed family writes Chinese: then every Chinese text
// shows as empty boxes.
bool installFontSubstitutions();

// What the start says when no installed font writes Chinese, in words that
// need no Chinese font to be read.
inline constexpr char NoChineseFontNote[] =
    "no installed font writes Chinese, so every Chinese text shows as empty boxes; install one, "
    "for example the Debian package fonts-wqy-microhei (sudo apt-get install fonts-wqy-microhei)";

} // namespace fnd
