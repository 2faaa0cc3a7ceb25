#pragma once
// The rule that tells a key the window system repeats from one the user
// presses and releases, on X, where a held key comes as pairs of a release
// and a press: a release of a key the server still holds down is the first
// of a repeated pair, and the press of that key that the server makes with
// it, at once, is the second. A release of a key that is up is the user's;
// so is a press of the key later than the pair's moment (the user typed it
// again while the program was behind). A press at the moment of the release
// before it is the server's even when that release was taken for the
// user's: a program behind its events handles a pair after the key came up,
// and when the press comes in a later read than the release nothing but the
// moment tells it from a key pressed again. Plain code: the X layer
// (platform/ui/keyrepeat) asks the server and feeds it.

#include <QtGlobal>

namespace plat {

class KeyRepeatRule
{
public:
    // The most the server's two events of a repeated pair lie apart, in
    // milliseconds of the server's clock.
    static constexpr quint32 PairMs = 5;

    // A release of `keycode` at `time`; stillDown: the server holds the key
    // down. True when it is the first of a repeated pair.
    bool release(quint32 keycode, quint32 time, bool stillDown);
    // A press of `keycode` at `time`. True when it is the second of a
    // repeated pair: the release of that key came just before it, within
    // PairMs.
    bool press(quint32 keycode, quint32 time);

private:
    quint32 releasedKey_ = 0; // 0: none (X key codes start at 8)
    quint32 releasedAt_ = 0;
};

} // namespace plat
