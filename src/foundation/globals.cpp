/*
 * Returns the program-wide values to a fresh run's start: scale 1, empty texts and tables, zero
 * numbers.
 */
#include "foundation/globals.h"

namespace fnd {

void resetGlobals()
{
    // Scale 1 means 15 twips a pixel, with design and run-time twips alike.
    XBiLi = YBiLi = 1.0;
    InfoTable = {};
    ExamTitle.clear();
    ModuleName.clear();
    DataPath.clear();
    ModuleNo = 0;
    UnitTable = {};
    AppTitle.clear();
    CandName.clear();
    OsVer.clear();
    ErrLogFile.clear();
    ErrSub.clear();
    ErrNo = 0;
    ErrDescript.clear();
    MsgResult = MsgNotConfirmed;
}

} // namespace fnd
