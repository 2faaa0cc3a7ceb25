#pragma once
// Key presses and releases that the window system repeats while a key is
// held. A held key is one press and one release for the program; the window
// system repeats both, and on X the pair it sends (a release, then a press,
// of a key that stays down) is told from a real release only by whether the
// key is still down on the server: Qt looks for the repeated press behind
// the release in the events it has already read, and misses it when it
// comes in the next read. So the X server is asked when a release comes,
// and a repeated release never reaches the program's windows: the server
// may give the real release the same moment as the last repeated one, and
// nothing else would tell the two apart once they are delivered.

class QKeyEvent;

namespace plat {

// Whether the press or release is a repeat of a held key (the real press
// and the real release are not). On X the server's repeated releases are
// taken off before they are delivered: a release that arrives is a repeat
// only when Qt found the repeated press behind it.
bool isKeyRepeat(const QKeyEvent *e);

} // namespace plat
