// Methods halted in the debugger as the user meets them: queued and run until nothing is left or
// the debugger halts one, the debugger's commands given through the facade, the window's pages
// read row by row.
#pragma once

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/Debugger.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/WatchExpressions.h"
#include "KorvantCore/script/ui/DebuggerDialogs.h"
#include "KorvantCore/script/ui/SuspendedPageTimer.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/methodeditor/CDebuggerDlg.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class DebuggerTest : public TimedRunTest {
protected:
    using Rows = std::vector<std::vector<std::u16string>>;

    static std::u16string wide(const std::string& text) {
        return std::u16string(text.begin(), text.end());
    }

    void SetUp() override {
        TimedRunTest::SetUp();
        // The debugger's own defaults, stop on run-time errors among them.
        Interpreter::debuggerSwitches().reset();
        DialogIF::Initialize(VantrixAPI::Vantrix());
    }
    void TearDown() override {
        if (Interpreter::halt() != Interpreter::Halt::none)
            Interpreter::endHaltedExecution();
        Interpreter::discardSuspended(nullptr);
        Interpreter::debuggerSwitches().reset();
        Debugger::reset();
        SuspendedPageTimer::reset();
        WatchExpressions::deleteAll();
        // The closed windows go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TimedRunTest::TearDown();
    }

    // Queues the methods and runs until nothing is left or a breakpoint halts.
    Lines runQueued(const std::vector<TestMethod*>& methods) {
        console.output.clear();
        for (TestMethod* m : methods)
            Interpreter::queueCall(m->core(), m);
        Interpreter::runPending();
        return console.lines();
    }

    Lines command(int id) {
        console.output.clear();
        VantrixAPI::Vantrix()->Interpreter_Ictl(id);
        return console.lines();
    }

    static Rows rows(WatchPageKind kind) {
        WatchPage* page = DebuggerDialogs::window()->sheet().page(kind);
        Rows all;
        for (int r = 0; page && r < page->rowCount(); ++r) {
            all.emplace_back();
            for (int c = 0; c < page->columnCount(); ++c)
                all.back().push_back(page->text(r, c));
        }
        return all;
    }

    // The user shows the page (which refills it).
    static WatchPage& showPage(WatchPageKind kind) {
        WatchPage* page = DebuggerDialogs::window()->sheet().page(kind);
        DebuggerDialogs::window()->sheet().setCurrentWidget(page);
        return *page;
    }

    static bool commandEnabled(int id) {
        bool enabled = false;
        bool checked = false;
        VantrixAPI::Vantrix()->GetDebuggerCommandState(id, enabled, checked);
        return enabled;
    }

    static std::int32_t addBreakpoint(TestMethod& m, std::int32_t line, bool instance) {
        EXPECT_TRUE(m.core().addBreakpoint(line, instance));
        return line;
    }
};
