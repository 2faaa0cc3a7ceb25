// play commands for modal windows, timers and memory:
//
//   answer OK|Yes|No|Cancel  presses that button of the open platform box
//   answer 1|0|close         clicks the program's own box's confirm, dismiss
//                            or close button
//   timer <window>/<timer> <ms>  sets a timer's interval (shortens a clock)
//   memory                   the probe's peak and current resident memory
#include "play.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

namespace {

// The platform box's buttons by the names `answer` takes.
const QList<std::pair<QString, QMessageBox::StandardButton>> &platformButtons()
{
    // One table serves both `answer` and platformButtonName, so a button is reported under the
    // same name the command accepts. Each standard button appears once, so a lookup by button
    // finds at most one name.
    static const QList<std::pair<QString, QMessageBox::StandardButton>> buttons = {
        {QStringLiteral("OK"), QMessageBox::Ok},
        {QStringLiteral("Yes"), QMessageBox::Yes},
        {QStringLiteral("No"), QMessageBox::No},
        {QStringLiteral("Cancel"), QMessageBox::Cancel},
    };
    return buttons;
}

// The program's own box words are matched first and exactly. The platform names are matched
// case-insensitively, so "yes" presses Yes and the answer reports the table's spelling, "Yes".
QJsonObject answerCommand(const QStringList &args)
{
    const QString word = args.value(0);
    if (args.size() != 1)
        return play::error(QStringLiteral("usage: answer OK|Yes|No|Cancel|1|0|close"));
    // Maps each answer word to the label that acts as that button inside FrmKVMSGBOX.
    static const QList<std::pair<QString, QString>> own = {
        {QStringLiteral("1"), QStringLiteral("LblClick_1")},
        {QStringLiteral("0"), QStringLiteral("LblClick_0")},
        {QStringLiteral("close"), QStringLiteral("LblClick_3")},
    };
    for (const auto &[name, button] : own) {
        if (word != name)
            continue;
        QWidget *box = play::topWindow(QStringLiteral("FrmKVMSGBOX"));
        // The box must be loaded and showing; a hidden one is left untouched and nothing is
        // clicked.
        if (!box || !box->isVisible())
            return play::error(QStringLiteral("no message box is open"));
        // A real press and release, as a user's click.
        const QJsonObject clicked = play::Commands::find("click")->fn({QStringLiteral("FrmKVMSGBOX/") + button});
        if (clicked.contains(u"error"))
            return clicked;
        return QJsonObject{{"ok", true}, {"answered", word}};
    }
    for (const auto &[name, standard] : platformButtons()) {
        if (word.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Only the active modal widget is tried, and only if it is a QMessageBox; the program's
        // own box is not one, so it never answers to these names.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return play::error(QStringLiteral("no platform message box is open"));
        QAbstractButton *b = box->button(standard);
        if (!b)
            return play::error(QStringLiteral("the box has no %1 button").arg(name));
        b->click();
        return QJsonObject{{"ok", true}, {"answered", name}};
    }
    // A word matching neither table falls through to the usage error.
    return play::error(QStringLiteral("usage: answer OK|Yes|No|Cancel|1|0|close"));
}

QJsonObject timerCommand(const QStringList &args)
{
    bool ok = false;
    const int ms = args.value(1).toInt(&ok);
    // The slash is required because play::timer resolves only "<window>/<timer>", for example
    // "FrmTm/TimerREDO 50". An interval of 0 is accepted.
    if (args.size() != 2 || !ok || ms < 0 || !args.first().contains(u'/'))
        return play::error(QStringLiteral("usage: timer <window>/<timer> <ms>"));
    QTimer *t = play::timer(args.first());
    if (!t)
        return play::error(QStringLiteral("no timer %1").arg(args.first()));
    t->setInterval(ms);
    return QJsonObject{{"ok", true}, {"timer", args.first()}, {"interval", ms}, {"active", t->isActive()}};
}

// VmHWM and VmRSS of /proc/self/status, in KiB.
QJsonObject memoryCommand(const QStringList &)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return play::error(QStringLiteral("cannot read /proc/self/status"));
    QJsonObject o{{"ok", true}};
    // A line such as "VmRSS:    123456 kB" becomes "123456 kB" after the key and the colon, then
    // 123456. A key that is missing leaves its field out of the answer.
    for (const QByteArray &line : status.readAll().split('\n')) {
        for (const char *key : {"VmHWM", "VmRSS"}) {
            if (!line.startsWith(QByteArray(key) + ':'))
                continue;
            const QList<QByteArray> words = line.mid(qstrlen(key) + 1).simplified().split(' ');
            o[QString::fromLatin1(key) + QStringLiteral("_kB")] = words.value(0).toLongLong();
        }
    }
    return o;
}

} // namespace

QString play::platformButtonName(const QWidget *w)
{
    // The button must sit in a QMessageBox window. A button that is not a standard one yields
    // NoButton, which matches no table entry, so the result is empty.
    const auto *box = qobject_cast<const QMessageBox *>(w ? w->window() : nullptr);
    const auto *b = qobject_cast<const QAbstractButton *>(w);
    if (!box || !b)
        return {};
    const QMessageBox::StandardButton standard = box->standardButton(const_cast<QAbstractButton *>(b));
    for (const auto &[name, s] : platformButtons())
        if (s == standard)
            return name;
    return {};
}

PLAY_COMMAND("answer", "OK|Yes|No|Cancel  the open platform box's button; 1|0|close  the program's box's confirm, "
                       "dismiss or close button",
             answerCommand);
PLAY_COMMAND("timer", "<window>/<timer> <ms>  sets a timer's interval", timerCommand);
PLAY_COMMAND("memory", "the probe's peak and current resident memory (VmHWM_kB, VmRSS_kB)", memoryCommand);
