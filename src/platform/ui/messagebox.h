#pragma once
// The platform's own message box (text, title, icon and buttons from a flags
// value), where the program shows the system's box rather than its own
// picture box (FrmKVMSGBOX): the start's refusals before the program folder
// is read (a second instance, a start that cannot make sure it runs alone),
// the logon's exit question, the show-answer prompt, the time-up notice, the
// question whether a review's answers leave the wrong list at its quit, and
// the update's question and its result.
//
// Answering it without a user: when EXAMSIM_AUTOANSWER is set in the
// environment, the box is shown as usual, its title and text are written to
// standard error ("examsim message: <title>: <text>") and its default button
// is pressed right after it appears. Tests that start the real program as a
// process use this; tests inside one process press the real button instead.

#include <QString>

namespace plat {

// The flags, added together as the platform's message box takes them: the
// buttons (the low nibble), the icon, and the second button as the default.
enum MsgBoxFlag : int {
    MB_OK = 0,
    MB_OKCANCEL = 1,
    MB_YESNO = 4,
    MB_ICONERROR = 16,
    MB_ICONQUESTION = 32,
    MB_ICONWARNING = 48,
    MB_ICONINFORMATION = 64,
    MB_DEFBUTTON2 = 256,
};

// The answers: the button pressed.
enum MsgBoxAnswer : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Shows the box modally; the pressed button (IDOK also when the box closed
// any other way).
int MsgBox(const QString &prompt, int flags, const QString &title);

} // namespace plat
