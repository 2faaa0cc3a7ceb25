#pragma once
// Hand-overs between windows inside one handler: the windows shown next are
// on the screen, and painted there, before the windows they replace go, so
// the screen behind them (a bare X server's black, the desktop) never shows
// in between. Painting needs the event loop: the old windows stay on the
// screen, taking no input, until every window shown during the hand-over has
// been painted (at the latest HandOverLimitMs later), and are hidden then.
// Without a window system (the offscreen platform) they go at once, where
// the handler retires them.
//
//   plat::HandOver handOver;            // in the handler
//   handOver.retire(&FrmMain::get());   // goes once what is shown is painted
//   FrmYanShi::get().show();
//                                        // the hand-over ends with its scope

#include <QList>
#include <QPointer>
#include <QWidget>

namespace plat {

// A window shown later than this is not waited for any longer.
constexpr int HandOverLimitMs = 1000;

class HandOver
{
public:
    HandOver();
    ~HandOver();
    HandOver(const HandOver &) = delete;
    HandOver &operator=(const HandOver &) = delete;

    // The window goes: hidden once the windows shown during the hand-over
    // are painted, and then deleted (deleteLater) when `remove`. Until then
    // it takes no input.
    void retire(QWidget *w, bool remove = false);

private:
    class Watch;
    QPointer<Watch> watch_;
};

} // namespace plat
