/*
 * Keeps the one save trouble the run tells and turns it into the learner's message.
 * noteSaveTrouble always updates the latest trouble but hands only the first one to the observer.
 * takeSaveTrouble or saveTroubleToldHere then marks the run as told, after which nothing more is
 * offered until resetSaveTrouble. saveTroubleText builds the box text from the kind, the cause and
 * the folder.
 */
#include "foundation/savetrouble.h"

#include "foundation/programfolder.h"

#include <QDir>
#include <utility>

namespace fnd {

namespace {

// The run's trouble: waiting to be told, or told; and the latest noted.
struct Trouble
{
    std::function<void()> observer;
    // Set by the first trouble noted while nothing is waiting and the run has not been told;
    // cleared when it is taken.
    std::optional<TroubleToTell> waiting;
    std::optional<TroubleToTell> last;
    bool told = false;
};

Trouble &trouble()
{
    static Trouble t;
    return t;
}

} // namespace

void noteSaveTrouble(SaveTrouble kind, const QString &folder, plat::FileCause cause)
{
    Trouble &t = trouble();
    t.last = TroubleToTell{kind, folder, cause};
    // A later trouble only replaces last: the one already waiting, or already told, is what the
    // learner sees.
    if (t.told || t.waiting)
        return;
    t.waiting = t.last;
    if (t.observer)
        t.observer();
}

void setSaveTroubleObserver(std::function<void()> observer) { trouble().observer = std::move(observer); }

std::optional<TroubleToTell> takeSaveTrouble()
{
    Trouble &t = trouble();
    // Taking empties waiting; told is set only when something was there, so a take with nothing
    // waiting leaves the next trouble free to be offered.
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

std::optional<TroubleToTell> lastSaveTrouble() { return trouble().last; }

void resetSaveTrouble()
{
    trouble().waiting.reset();
    trouble().last.reset();
    trouble().told = false;
}

QString saveTroubleText(const TroubleToTell &t)
{
    using plat::FileCause;
    // The learner's records, or another of the program's files (a set's
    // working files, the install values).
    const QString what = t.folder == recordFolder() ? QStringLiteral("学习记录") : QStringLiteral("文件");
    const QString folder = QDir::toNativeSeparators(t.folder);
    switch (t.kind) {
    case SaveTrouble::Unreadable:
        switch (t.cause) {
        case FileCause::NoRight:
            return QStringLiteral("%1无法读取，请检查文件夹\r\n%2\r\n中的文件是否可读。").arg(what, folder);
        case FileCause::IoError:
            return QStringLiteral("%1无法读取：读取文件夹\r\n%2\r\n中的文件时磁盘出错（输入/输出错误）。").arg(what, folder);
        case FileCause::TooLarge:
            return QStringLiteral("%1无法读取：文件夹\r\n%2\r\n中有文件过大，已原样保留。").arg(what, folder);
        default:
            return QStringLiteral("%1无法读取，请检查文件夹\r\n%2\r\n中的文件。").arg(what, folder);
        }
    case SaveTrouble::Unwritten:
        switch (t.cause) {
        case FileCause::NoRight:
            return QStringLiteral("%1无法保存，请检查文件夹\r\n%2\r\n是否可写。").arg(what, folder);
        case FileCause::DiskFull:
            return QStringLiteral("%1无法保存：文件夹\r\n%2\r\n所在的磁盘已满。").arg(what, folder);
        case FileCause::Quota:
            return QStringLiteral("%1无法保存：文件夹\r\n%2\r\n超出了磁盘配额或文件大小限制。").arg(what, folder);
        case FileCause::IoError:
            return QStringLiteral("%1无法保存：写入文件夹\r\n%2\r\n时磁盘出错（输入/输出错误）。").arg(what, folder);
        default:
            return QStringLiteral("%1无法保存，请检查文件夹\r\n%2。").arg(what, folder);
        }
    case SaveTrouble::Unfinished:
        return QStringLiteral("%1文件夹\r\n%2\r\n中有一次未完成的保存，无法完成，其中的更改没有保存。")
            .arg(what == QStringLiteral("学习记录") ? what : QString(), folder);
    // When the cause is one of the four listed, it is added in parentheses after the words about
    // files not yet in place; any other cause adds nothing.
    case SaveTrouble::Pending:
        return QStringLiteral("%1已保存，但文件夹\r\n%2\r\n中还有文件没有放到位%3，程序下次保存或启动时会完成。")
            .arg(what, folder,
                 t.cause == FileCause::IoError    ? QStringLiteral("（磁盘出错）")
                 : t.cause == FileCause::NoRight  ? QStringLiteral("（没有权限）")
                 : t.cause == FileCause::DiskFull ? QStringLiteral("（磁盘已满）")
                 : t.cause == FileCause::Quota    ? QStringLiteral("（超出了磁盘配额或文件大小限制）")
                                                  : QString());
    }
    // Reached only for a kind value outside the enum's cases, which gives no text.
    return QString();
}

} // namespace fnd
