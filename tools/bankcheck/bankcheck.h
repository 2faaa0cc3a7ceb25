#pragma once
// Checks of a program folder's question bank, for bank authors and CI: every
// fault is named with its place (unit or paper, question, step) so it can be
// found in the files.
//
// Each text file is checked first for its encoding: the program reads GBK,
// and a file saved as UTF-8 (or with bytes GBK has no character for) is
// named as such before any fault its garbled text gives.
//
// Beside the files' own consistency, the checker looks at each step as the
// candidate meets it, with the question window docked at the simulated
// window's bottom-right corner (bank/screen.h: 332 x 242 of the 800 x 600
// pixels), at the layout scales of 96, 120, 144 and 192 dots per inch:
// - a target is under the docked question window when the window covers its
//   centre (the place the candidate and the demonstration aim at); a target
//   only partly covered, its centre clear, is no fault, but for an item of a
//   drop-down, which is read whole: any part of it under the window is a
//   fault. Targets are what the
//   step's operation needs: Label1, Label4, the typing box or list, the
//   Cancel spot of a dialog, the tab to choose, a picture whose click jumps,
//   the handle of a handle drag where it starts and at its drag limit, and
//   along each menu target the bar cell or extra panel, the item of its
//   drop-down and the sub-item of its sub-menu, each cut by the panel that
//   shows it;
// - the hint line is under it when any part of it is (its text is hidden
//   there), and too long when it runs past the window's edge; it is measured
//   in the program's font as the step words it;
// - the demonstration aims as the player does (scene/pointeraim.h), on its
//   own window's places: a step it has no aim for, or whose aim is a control
//   of no size (a panel's cell, which in the demonstration is the panel's
//   corner), is a fault, and so is an aim under the docked question window;
// - the question's text must fit the lines of the demonstration's note;
// - an empty typing box must show where it is: the box is drawn without a
//   frame in its background colour, so at least half of the pixels just
//   around it in the scene's pictures must differ visibly from that colour
//   (a frame drawn around it, or a face it stands out from).
// The question window's text box scrolls, so a long question text is no fault
// there. Texts need a GUI application (fonts); without one they are not
// measured.

#include <QList>
#include <QString>

namespace bankcheck {

enum class FaultKind {
    File,         // a bank file is missing or unreadable
    NotGbk,       // a text file is not GBK: saved as UTF-8, or bytes GBK has no character for
    Count,        // the paper list's counts disagree with the files
    StepCount,    // step counts of the question file against the step file's lines
    FinalStep,    // a question's last step is not "9999"
    RecordLength, // a record shorter than 212 characters
    AnswerLine,   // a referenced answer-text line is not there
    Picture,      // a named picture is missing or not a picture
    TabPage,      // a tab strip's layout, tabs or page pictures are not usable
    CursorFile,   // a cursor file the step names is missing
    MenuBlock,    // the right-click menu a step expects has no such item
    Jump,         // a jump leads outside its question
    Chrome,       // a menu target no click can answer, or a chrome picture it opens is missing
    Spot,         // a right-click step has no main target to right-click (the demonstration aims at it)
    Covered,      // a target, the hint line or a demonstration's aim under the docked question window
    Aim,          // a demonstration step that aims at no target
    TextFit,      // a question text or hint too long for the demonstration's note or the window
    Unseen,       // an empty typing box with nothing around it to show where it is
};

struct Fault {
    FaultKind kind;
    QString place; // "unit 2", "paper 1", or a file name
    int question = 0; // from 1; 0 when the fault is not a question's
    int step = 0;     // from 1; 0 when the fault is not a step's
    QString message;

    // "unit 2 question 5 step 3 [picture]: ..."
    QString text() const;
};

// The short name of a kind, as printed.
QString kindName(FaultKind kind);

// The data folder of a program folder: its subfolder that holds the paper
// list "288891.mxy" (empty when there is none).
QString findDataFolder(const QString &programDir);

// Checks the bank of a program folder whose data folder is dataDir (found
// with findDataFolder when empty). No faults: an empty list.
QList<Fault> checkProgramFolder(const QString &programDir, const QString &dataDir = QString());

} // namespace bankcheck
