/*
 * Builds a modal QMessageBox from one packed flags value and returns the platform's answer code.
 * The icon part and the buttons part are masked out and mapped onto Qt's icons and standard
 * buttons, and MB_DEFBUTTON2 picks the second button as default. Qt's result is mapped back after
 * exec returns.
 */
#include "platform/ui/messagebox.h"

#include <QPushButton>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

namespace plat {

namespace {
// The flags' parts.
constexpr int ButtonsPart = 0x0F;
constexpr int IconPart = 0x70;
} // namespace

int MsgBox(const QString &prompt, int flags, const QString &title)
{
    QMessageBox box;
    box.setObjectName(QStringLiteral("MsgBox"));
    box.setWindowTitle(title);
    box.setText(prompt);
    switch (flags & IconPart) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    const bool secondDefault = flags & MB_DEFBUTTON2;
    // Example: MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 4 + 32 + 256 = 292; 292 & 0x70 is 32
    // (Question), 292 & 0x0F is 4 (Yes and No), and bit 256 makes No the default.
    switch (flags & ButtonsPart) {
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(secondDefault ? QMessageBox::Cancel : QMessageBox::Ok);
        break;
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(secondDefault ? QMessageBox::No : QMessageBox::Yes);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    }
    box.setWindowFlag(Qt::WindowStaysOnTopHint);

    if (qEnvironmentVariableIsSet("EXAMSIM_AUTOANSWER")) {
        std::fprintf(stderr, "examsim message: %s: %s\n", qUtf8Printable(title), qUtf8Printable(prompt));
        std::fflush(stderr);
        // A zero-delay timer fires only once exec's event loop runs, after the box is up; with the
        // box as context it is dropped if the box goes first.
        QTimer::singleShot(0, &box, [&box] {
            if (QAbstractButton *b = box.defaultButton())
                b->click();
        });
    }

    switch (box.exec()) {
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDOK;
    }
}

} // namespace plat
