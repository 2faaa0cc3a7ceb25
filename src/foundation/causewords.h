#pragma once
// The learner's words for why a file could not be read or written: one
// table, for every box that names a cause.

#include "platform/wholefile.h"

#include <QString>

namespace fnd {

// Empty for a cause no error number says (plat::FileCause::Unknown).
QString causeWords(plat::FileCause cause);
// A system error number's cause in those words; where no cause says it,
// the number itself (never the system's own English text).
QString systemErrorWords(int systemError);

} // namespace fnd
