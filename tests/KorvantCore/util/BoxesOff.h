// Message boxes off and the console recorded, for the length of a test. As in an unattended run,
// the debugger does not stop on run-time errors: an error ends its chain instead of counting down
// to the program's end.
#pragma once

#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/Console.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <gtest/gtest.h>

class BoxesOff : public testing::Test {
protected:
    void SetUp() override {
        CommandLineOptions::setNoMessageBox(true);
        Interpreter::debuggerSwitches().stopOnError = false;
    }
    void TearDown() override {
        CommandLineOptions::setNoMessageBox(false);
        Interpreter::debuggerSwitches().stopOnError = true;
        setConsoleFilter(consolePrint | consoleInfo | consoleMessage);
    }

    ConsoleRecorder console;
};
