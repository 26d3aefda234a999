#pragma once
#include <QString>

#include "core/schedule.h"

// The Quick Help text the tables window shows in place of its grid, one per
// mode, with CR LF line breaks.
QString tablesHelpText(kav::TablesMode mode);
