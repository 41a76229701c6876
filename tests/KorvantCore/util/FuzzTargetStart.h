// Fuzz targets run as a batch job whose errors nobody debugs: messages go to the console, and a
// run-time error is reported and ends its chain instead of halting for a debugger nobody opens.
#pragma once

#include "KorvantCore/script/DebuggerSwitches.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CommandLineOptions.h"

inline void reportErrorsWithoutStopping() {
    CommandLineOptions::setNoMessageBox(true);
    Interpreter::debuggerSwitches().stopOnError = false;
}
