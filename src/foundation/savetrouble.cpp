#include "foundation/savetrouble.h"

#include <utility>

namespace fnd {

namespace {

// The run's trouble: waiting to be told, or told.
struct Trouble
{
    std::function<void()> observer;
    std::optional<TroubleToTell> waiting;
    bool told = false;
};

Trouble &trouble()
{
    static Trouble t;
    return t;
}

} // namespace

void noteSaveTrouble(SaveTrouble kind, const QString &folder)
{
    Trouble &t = trouble();
    if (t.told || t.waiting)
        return;
    t.waiting = TroubleToTell{kind, folder};
    if (t.observer)
        t.observer();
}

void setSaveTroubleObserver(std::function<void()> observer) { trouble().observer = std::move(observer); }

std::optional<TroubleToTell> takeSaveTrouble()
{
    Trouble &t = trouble();
    auto kind = std::exchange(t.waiting, std::nullopt);
    if (kind)
        t.told = true;
    return kind;
}

void saveTroubleToldHere()
{
    trouble().waiting.reset();
    trouble().told = true;
}

void resetSaveTrouble()
{
    trouble().waiting.reset();
    trouble().told = false;
}

} // namespace fnd
