// What the tests of the main window share: the core started once for the test program with the
// main program's shell services, as the program starts it, message boxes off unless a test asks
// for them, and a main window of each test's own, shown on the offscreen screen. The sample
// model opens from its file as the user opens a file.
#pragma once

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

class CMainFrame;
class EventCtl;
class NwObj;

class MainWindowFixture : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The sample built and saved into the file, then the model emptied.
    static void saveSample(const std::filesystem::path& file);
    void openSample();
    static void closeModel();
    static NwObj* objectAt(const char* path);
    // The controller runs up to the end, as the pump's passes run it.
    static void runTo(EventCtl& controller, double end);

    std::unique_ptr<CMainFrame> frame;
    TempFolder folder;

private:
    std::filesystem::path savedCurrentFolder_;
};
