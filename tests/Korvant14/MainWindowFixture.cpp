/*
 * Starts the core once for the test program and gives each test a main window of its own, with the
 * message boxes off. A sample reaches a test through its file: built in an emptied model, saved,
 * emptied again, then opened through the API. At the end the model is closed while the window
 * still exists, and the current folder is restored last.
 */
#include "tests/Korvant14/MainWindowFixture.h"

#include "Korvant14/CMainFrame.h"
#include "Korvant14/MyViewerIF.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/UiMailbox.h"
#include "samples/SampleModel.h"

#include <cstdlib>

void MainWindowFixture::SetUpTestSuite() {
    // gtest calls this once for each suite that uses the fixture, so the flag keeps the core from
    // being started again.
    static bool started = false;
    if (started)
        return;
    started = true;
    // No emergency copy of the user's own is offered.
    static TempFolder state;
    // The folder is static because the variable goes on naming it after this function returns.
    setenv("XDG_STATE_HOME", state.path().c_str(), 1);
    ASSERT_TRUE(UiApplication::ensure());
    static const char* const arguments[] = {"Korvant14Test", nullptr};
    VantrixAPI::Start(&MyViewerIF::instance(), 1, arguments);
    UiMailbox::drain();
}

void MainWindowFixture::SetUp() {
    // Opening a model makes its folder the current one.
    savedCurrentFolder_ = std::filesystem::current_path();
    CommandLineOptions::setNoMessageBox(true);
    frame = std::make_unique<CMainFrame>();
    frame->show();
}

void MainWindowFixture::TearDown() {
    closeModel();
    frame.reset();
    CommandLineOptions::setNoMessageBox(false);
    std::filesystem::current_path(savedCurrentFolder_);
}

void MainWindowFixture::saveSample(const std::filesystem::path& file) {
    closeModel();
    ASSERT_TRUE(SampleModel::build());
    ASSERT_TRUE(SampleModel::save(file));
    closeModel();
}

void MainWindowFixture::openSample() {
    const std::filesystem::path file = folder / "sample.tolv";
    saveSample(file);
    ASSERT_TRUE(VantrixAPI::Vantrix()->OpenModel(file.u16string().c_str(), false));
}

void MainWindowFixture::closeModel() {
    Interpreter::discardPending();
    Palete::clearModel();
    Palete::setModelState(Palete::modelEmpty);
    ModelState::clearPath();
}

NwObj* MainWindowFixture::objectAt(const char* path) {
    return PathVar::findObjectByPath(path);
}

void MainWindowFixture::runTo(EventCtl& controller, double end) {
    controller.setEnd(end);
    controller.requestStart(false);
    // Ends at the first pass that returns false, or after 100000 passes, so that a run that keeps
    // going cannot hang the tests.
    for (int pass = 0; pass < 100000 && ExecuteSimulation(); ++pass) {
    }
}
