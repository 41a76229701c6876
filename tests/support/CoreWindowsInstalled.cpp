// Linked into a test program of windows: the core's windows are installed before its first
// test, as the facade's start installs them in the program: the library has the core's facade,
// and a main window owns the dialogs, as the main program's does.
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/startup/ui/CoreWindows.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/UiApplication.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class MainWindowFrame : public IFrameWindowViewers {
public:
    QWidget* mainWindow() override { return &window_; }

private:
    QWidget window_;
};

class CoreWindowsInstalled : public testing::Environment {
public:
    void SetUp() override {
        CoreWindows::install();
        UiApplication::ensure();
        frame_ = std::make_unique<MainWindowFrame>();
        VantrixAPI::setMainFrame(frame_.get());
        DialogIF::Initialize(VantrixAPI::Vantrix());
    }
    void TearDown() override {
        VantrixAPI::setMainFrame(nullptr);
        frame_.reset();
    }

private:
    std::unique_ptr<MainWindowFrame> frame_;
};

[[maybe_unused]] testing::Environment* const installed =
    testing::AddGlobalTestEnvironment(new CoreWindowsInstalled);

} // namespace
