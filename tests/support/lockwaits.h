#pragma once
// A start that finds the program folder's lock held must refuse at once: one
// that waited for the lock instead would stop the test until its time-out,
// saying nothing. The system lists every process that waits for a file's or
// folder's lock as that lock's waiter (/proc/locks), so a test sees such a
// wait as it begins and fails at once, naming what waited.

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace ts {

// While it lives, a thread of its own looks every few milliseconds for a
// process that waits for the lock on `path`. A process the test started
// (or one of theirs) is killed, so that the test's wait for its answer ends
// at once; the test process itself, where the test's own thread waits, is
// let through by letGo (the holder gives the lock up).
class LockWaitWatch
{
public:
    explicit LockWaitWatch(const QString &path, std::function<void()> letGo = {});
    ~LockWaitWatch();
    LockWaitWatch(const LockWaitWatch &) = delete;
    LockWaitWatch &operator=(const LockWaitWatch &) = delete;

    // Who waited for the lock, and what became of it; empty when no one did.
    QString waited() const;

private:
    void watch();

    const QString path_;
    const std::function<void()> letGo_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    QString waited_;
    std::thread thread_;
};

} // namespace ts
