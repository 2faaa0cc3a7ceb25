#pragma once
// The merges of a finished run into the learner records, namespace run: the
// run's questions, the quit of a practice and the scoring of a mock exam.
// Plain code on the run state and the program folder: no window and no
// question asked. A Yes/No answer and the time are arguments; every failure
// is logged through the run's error log and returned. The files a merge
// rewrites are replaced together (RecordBatch).

#include "run/recordbatch.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <array>

namespace run {

// ---- The run's questions --------------------------------------------------------

// Question n (1 to 500) of the run, by its TmState bits.
bool questionCompleted(int n); // state 4 or more
bool questionMarked(int n);    // the marked bit 2
// Some question 1 to TmSum is completed.
bool anyCompleted();
// Every run starts with the marked bit of each question 1 to 500 whose id is
// a whole entry of the marked list, so that its quit keeps earlier marks. A
// list that cannot be read presets nothing and sets MarkedListUnread (false
// otherwise): the run's quit then strikes no mark. False then.
bool presetMarkedBits();

// ---- The quit of a practice ------------------------------------------------------

// True when the quit must ask whether the completed questions leave the
// paper's wrong list (set 2 with something completed): the caller asks and
// passes the answer to mergePracticeQuit.
bool quitAsksToDropCompleted();
// Merges the run into the record files: unit progress (sets 20 and 6),
// review flags (9, 12 by position; 10, 13 by not-reviewed order), new marks
// (all sets but 9 to 11), removed marks (all sets, unless the run start
// could not read the marked list), and for set 2, when dropCompleted, the
// paper's wrong list keeps the ids of the questions not completed. The files
// are replaced together (RecordBatch); a record that cannot be read leaves
// out the merge that needs it (its files and their partners as they were),
// not the others: a marked list that cannot be read costs no progress.
// Untouched files stay as they were.
RecordWrites mergePracticeQuit(bool dropCompleted);
// The cover's pages a run's end asks the cover to reopen, each by the
// number of the cover button that opens it; Home opens none.
namespace CoverPage {
inline constexpr qint16 Home = 0;
inline constexpr qint16 Units = 16;
inline constexpr qint16 Papers = 17;
inline constexpr qint16 Marked = 18;
inline constexpr qint16 Wrong = 19;
} // namespace CoverPage
// The cover page reopened after a practice of the set: Units (5, 6, 20),
// Marked (9 to 11), Wrong (12 to 14), Home for the others.
int returnPage(int paperType);

// ---- The scoring of a mock exam ---------------------------------------------------

constexpr int ExamQuestions = 40;
// The points a completed question of an exam gives: 100 for all 40.
constexpr double PointsPerQuestion = 2.5;
// A score in plain decimals without trailing zeros: "0", "7.5", "100".
QString scoreText(double score);

struct ExamScore
{
    double score = 0;
    QString scoreText;                       // "87.5"
    QString caption;                         // "第1套得分：87.5分" or "随机题得分：87.5分"
    std::array<bool, ExamQuestions + 1> completed{}; // per question 1 to 40, for the grid
    RecordWrites writes;
};
// Scores the exam of the run state (2.5 a completed question of 1 to 40) and
// records it: the marked questions join the marked list, the questions not
// completed the paper's wrong list "1824" & RecNo (in question order) and the
// collection, and the history slot RecNo gets the time and, unless ExamStart
// is "-1", a better score. With ExamStart "-1" the time written is now.
// ExamStart is "-1" afterwards. The files are replaced together
// (RecordBatch); a record that cannot be read leaves out the merge that needs
// it: the marks, the collection, or the paper's wrong list with its history
// slot.
ExamScore recordScoredExam(const QDateTime &now);

} // namespace run
