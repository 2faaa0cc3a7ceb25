#pragma once
// The program's font names mapped to installed families. Without widgets:
// the bank checker measures the texts a candidate sees in the fonts the
// program shows them in.

namespace fnd {

// Maps the font names the windows ask for (宋体, 黑体, 楷体_GB2312, 隶书 and
// their Latin names) to an installed Chinese family, so captions never show
// empty boxes. Call once before the first window; repeated calls are harmless.
void installFontSubstitutions();

} // namespace fnd
