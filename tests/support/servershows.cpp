/*
 * Compares what a probe session reports with what the X server shows. notShownYet names the
 * reported windows that are not viewable, or, when a manager announces itself on the root window,
 * whose WM_STATE is not Normal. showsOnTop walks the shown windows from the top down to the first
 * that covers the point.
 */
#include "servershows.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QRect>

namespace ts {

namespace {

// ICCCM: a window the manager shows.
constexpr quint32 NormalState = 1;

} // namespace

QStringList notShownYet(solver::ProbeSession &probe, const XServer &x)
{
    const bool managed = !x.property(x.root(), "_NET_SUPPORTING_WM_CHECK").isEmpty();
    QStringList missing;
    for (const QJsonValue v : probe.send(QStringLiteral("windows"))[QStringLiteral("windows")].toArray()) {
        const auto w = xcb_window_t(v[QStringLiteral("id")].toInteger());
        if (!x.isViewable(w) || (managed && x.property(w, "WM_STATE").value(0) != NormalState))
            missing << v[QStringLiteral("name")].toString();
    }
    return missing;
}

bool showsOnTop(const XServer &x, xcb_window_t w, QPoint at)
{
    const QList<xcb_window_t> shown = x.shownBottomToTop();
    for (auto it = shown.crbegin(); it != shown.crend(); ++it)
        if (x.onScreen(*it).contains(at))
            return *it == x.topLevelOf(w);
    return false;
}

} // namespace ts
