#pragma once
// The candidate's screen a bank is drawn for, written once for the program,
// the generator, the checker and the tests: the simulated window of 12000 x
// 9000 design twips and the question window of 4980 x 3630, which the
// program docks at the simulated window's bottom-right corner and keeps on
// top there. At every scale they are 800 x 600 and 332 x 242 pixels: a
// design value times the scale factor is run-time twips, and the screen has
// 15 times the factor twips a pixel. A scene's targets and hints lie clear
// of the docked question window, or the candidate must move it first.

#include <QRectF>
#include <QSizeF>
#include <QString>

namespace bank {

// Design twips (15 twips a pixel at scale 1).
inline constexpr QSizeF SimulatedWindowSize{12000, 9000};
inline constexpr QSizeF QuestionWindowSize{4980, 3630};

// A design size at the scale factors: run-time twips.
inline constexpr QSizeF scaled(QSizeF design, double xScale, double yScale)
{
    return {design.width() * xScale, design.height() * yScale};
}

// Where a window of `size` goes docked at the bottom-right corner of
// `anchor`: its right and bottom edges on the anchor's. Any unit, the same
// for both.
inline constexpr QRectF dockedAtBottomRight(const QRectF &anchor, QSizeF size)
{
    return {anchor.x() + anchor.width() - size.width(), anchor.y() + anchor.height() - size.height(), size.width(),
            size.height()};
}

// The question window docked on the simulated window, in the simulated
// window's run-time twips at the scale factors (at 1 and 1: design twips,
// 7020, 5370, 4980, 3630; divided by 15 once more: pixels, 468, 358, 332,
// 242).
inline constexpr QRectF dockedQuestionWindow(double xScale, double yScale)
{
    return dockedAtBottomRight(QRectF(QPointF(0, 0), scaled(SimulatedWindowSize, xScale, yScale)),
                               scaled(QuestionWindowSize, xScale, yScale));
}

// The hint line (LHelp) at the step's place, sized to its text: 宋体, bold,
// this many points times the x scale, a line per "|".
inline const QString HintFontFamily = QStringLiteral("宋体");
inline constexpr double HintPointSize = 11;

// The demonstration's note: the question's text (trimmed) over the scene, in
// the window's own font of this many points times the x scale, wrapped, a
// line every NoteLineHeight, its baseline NoteBaseline of the line down (where
// 宋体 has it); the note is as high as the lines the text takes at its
// width, and 15 twips more. Design twips.
inline constexpr double NotePointSize = 9;
inline constexpr double NoteLineHeight = 180;
inline constexpr double NoteBaseline = 0.86;
inline constexpr double NoteLeft = 9420, NoteTop = 7620, NoteWidth = 2535;
inline constexpr QRectF demoNote(int lines) { return {NoteLeft, NoteTop, NoteWidth, NoteLineHeight * lines + 15}; }
// The lines of the note the window shows: those above its lower edge.
inline constexpr int NoteLinesShown = int((SimulatedWindowSize.height() - NoteTop) / NoteLineHeight);

} // namespace bank
