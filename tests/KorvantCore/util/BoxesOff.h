// Message boxes off and the console recorded, for the length of a test.
#pragma once

#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/Console.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <gtest/gtest.h>

class BoxesOff : public testing::Test {
protected:
    void SetUp() override { CommandLineOptions::setNoMessageBox(true); }
    void TearDown() override {
        CommandLineOptions::setNoMessageBox(false);
        setConsoleFilter(consolePrint | consoleInfo | consoleMessage);
    }

    ConsoleRecorder console;
};
