// A model with message boxes on and a main window with its MDI area, so that table windows
// show; each test closes the editors it opened and lets Qt delete their windows before the
// model goes.
#pragma once

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/ScopedSetting.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>

#include <gtest/gtest.h>

#include <memory>

// The main window with its MDI area, without a ribbon unless a test gives one once its
// windows are open.
class EditorShell : public IFrameWindowViewers {
public:
    EditorShell() {
        window.setCentralWidget(area);
        window.resize(900, 700);
        window.show();
    }
    QWidget* mainWindow() override { return &window; }
    RibbonBar* GetRibbonBar() override { return reinterpret_cast<RibbonBar*>(ribbon); }

    QWidget* ribbon = nullptr;

    QMainWindow window;
    QMdiArea* area = new QMdiArea;
};

// Table windows show for the length of a scope: message boxes on and the main window up; at
// its end the editors close and the earlier shell services come back.
class TableWindowsShown {
public:
    TableWindowsShown()
        : boxes_(CommandLineOptions::setNoMessageBox, false, CommandLineOptions::noMessageBox()),
          services_(DialogIF::shellServices()) {
        DialogIF::setShellServices(&shell_);
    }
    ~TableWindowsShown() {
        ListEditor::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DialogIF::setShellServices(services_);
    }
    TableWindowsShown(const TableWindowsShown&) = delete;
    TableWindowsShown& operator=(const TableWindowsShown&) = delete;

private:
    ScopedSetting boxes_;
    EditorShell shell_;
    IFrameWindowViewers* services_;
};

class EditorWindowTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        CommandLineOptions::setNoMessageBox(false);
        ASSERT_TRUE(UiApplication::ensure());
        DialogIF::Initialize(VantrixAPI::Vantrix());
        shell = std::make_unique<EditorShell>();
        DialogIF::setShellServices(shell.get());
    }
    void TearDown() override {
        closeEditors();
        DialogIF::setShellServices(nullptr);
        shell.reset();
        ObjectModelTest::TearDown();
    }

    static void closeEditors() {
        ListEditor::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<EditorShell> shell;
};
