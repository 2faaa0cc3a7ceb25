#include "platform/keyrepeatrule.h"

namespace plat {

bool KeyRepeatRule::release(quint32 keycode, quint32 time, bool stillDown)
{
    releasedKey_ = keycode;
    releasedAt_ = time;
    return stillDown && keycode != 0;
}

bool KeyRepeatRule::press(quint32 keycode, quint32 time)
{
    if (keycode == 0 || keycode != releasedKey_)
        return false;
    releasedKey_ = 0;
    // The server's clock wraps: the difference is taken in its own width.
    return quint32(time - releasedAt_) <= PairMs;
}

} // namespace plat
