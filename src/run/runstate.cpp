/*
 * Puts each run-state global back to the value its header initializer gives, so a test or new run
 * starts from the same state.
 */
#include "run/runstate.h"

namespace run {

void resetRunState()
{
    PaperType = bank::SetKind::FixedPaper;
    TaoNo = 0;
    RecNo = 0;
    TmNo = 1;
    TmSum = 0;
    TmId.fill(0);
    TmState.fill(0);
    TmDone.fill(QString());
    StepStart.fill(0);
    // Cleared so the next quit may strike marks again, unless presetMarkedBits finds the marked
    // list unreadable.
    MarkedListUnread = false;
    AnswerMode = 2;
    LeftMinutes = 50;
    ExamStart.clear();
    TmCanUnload = false;
    StepFile.clear();
    TmFile.clear();
    CommonDataFile.clear();
    TmLine.clear();
    UseIME = false;
    YanShiRun = false;
    BankVersion.clear();
    PaperCount = 0;
    UnitCount = 0;
}

} // namespace run
