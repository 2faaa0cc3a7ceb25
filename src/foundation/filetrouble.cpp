/*
 * Keeps the run's file troubles in one process-wide record. noteFileTrouble queues a trouble that
 * is neither waiting nor told yet, then calls the observer. takeFileTrouble hands waiting troubles
 * out oldest first and marks each one told, and fileTroubleToldHere marks one as told by the
 * caller's own box. A note count that never goes down lets troubleSince name the latest trouble
 * noted after a mark.
 */
#include "foundation/filetrouble.h"

#include "foundation/causewords.h"
#include "foundation/programfolder.h"

#include <QDir>
#include <QList>
#include <utility>

namespace fnd {

namespace {

// The run's troubles: those waiting to be told, in the order they came,
// and those told, each once; the latest noted, and how many were (never
// reset, so that a mark stays behind every later one).
struct Trouble
{
    std::function<void()> observer;
    QList<TroubleToTell> waiting;
    QList<TroubleToTell> told;
    std::optional<TroubleToTell> last;
    quint64 noted = 0;
};

Trouble &trouble()
{
    static Trouble t;
    return t;
}

} // namespace

void noteFileTrouble(FileTrouble kind, const QString &folder, plat::FileCause cause)
{
    Trouble &t = trouble();
    // last and noted change on every call, even for a repeat, so troubleSince still names a
    // repeated trouble an action met, although it is not queued again.
    t.last = TroubleToTell{kind, folder, cause};
    ++t.noted;
    if (t.told.contains(*t.last) || t.waiting.contains(*t.last))
        return;
    t.waiting.append(*t.last);
    // The observer is called only for a newly queued trouble, which is already waiting when it
    // runs.
    if (t.observer)
        t.observer();
}

void setFileTroubleObserver(std::function<void()> observer) { trouble().observer = std::move(observer); }

std::optional<TroubleToTell> takeFileTrouble()
{
    Trouble &t = trouble();
    if (t.waiting.isEmpty())
        return std::nullopt;
    const TroubleToTell first = t.waiting.takeFirst();
    t.told.append(first);
    return first;
}

void fileTroubleToldHere(const TroubleToTell &told)
{
    Trouble &t = trouble();
    // The trouble stops waiting and is added to told once, so later notes of it are filtered out.
    t.waiting.removeAll(told);
    if (!t.told.contains(told))
        t.told.append(told);
}

std::optional<TroubleToTell> lastFileTrouble() { return trouble().last; }

TroubleMark troubleMark() { return TroubleMark{trouble().noted}; }

std::optional<TroubleToTell> troubleSince(TroubleMark mark)
{
    const Trouble &t = trouble();
    // Example: a mark taken at noted 3, followed by two notes, gives 5 > 3, so the second of those
    // notes is returned.
    return t.noted > mark.noted ? t.last : std::nullopt;
}

// noted is kept, so a mark taken before a reset still compares below every later note.
void resetFileTrouble()
{
    trouble().waiting.clear();
    trouble().told.clear();
    trouble().last.reset();
}

QString fileTroubleText(const TroubleToTell &t)
{
    using plat::FileCause;
    // The learner's records, or another of the program's files (a set's
    // working files, the install values).
    const bool records = t.folder == recordFolder();
    const QString what = records ? QStringLiteral("学习记录") : QStringLiteral("文件");
    const QString folder = QDir::toNativeSeparators(shownPath(t.folder));
    const QString cause = causeWords(t.cause);
    const QString because = cause.isEmpty() ? QString() : QStringLiteral("：") + cause;
    // Where to look: the folder's rights, or the disk it is on.
    const QString look = t.cause == FileCause::NoRight          ? QStringLiteral("\r\n是否可写")
                         : t.cause == FileCause::Unknown
                                 || t.cause == FileCause::TooLarge ? QString()
                                                                   : QStringLiteral("\r\n所在的磁盘");
    switch (t.kind) {
    case FileTrouble::Unreadable:
        return QStringLiteral("%1无法读取%2，已原样保留。请检查文件夹\r\n%3\r\n中的文件%4。")
            .arg(what, because, folder, t.cause == FileCause::NoRight ? QStringLiteral("是否可读") : QString());
    case FileTrouble::Unwritten:
        return QStringLiteral("%1无法保存%2。请检查文件夹\r\n%3%4。").arg(what, because, folder, look);
    case FileTrouble::Abandoned:
        // For a folder other than the record folder the sentence begins with the folder word
        // alone.
        return QStringLiteral("%1文件夹\r\n%2\r\n中有一次未完成的保存，无法完成，其中的更改没有保存。")
            .arg(records ? what : QString(), folder);
    case FileTrouble::NotYetInPlace:
        return QStringLiteral("%1已保存，但文件夹\r\n%2\r\n中还有文件没有放到位%3。程序下次启动时会把它们放到位。")
            .arg(what, folder, because);
    case FileTrouble::NamesNoQuestion:
        return QStringLiteral("%1中有题库里没有的题目，已原样保留。请检查文件夹\r\n%2\r\n中的文件。").arg(what, folder);
    case FileTrouble::UnitTooLong:
        return QStringLiteral("单元文件过长：题目的步骤超过了32767行。请检查文件夹\r\n%1\r\n中的文件。").arg(folder);
    case FileTrouble::SetTooLong:
        return QStringLiteral("所选题目的步骤超过了32767行。请检查文件夹\r\n%1\r\n中的文件。").arg(folder);
    }
    return QString();
}

} // namespace fnd
