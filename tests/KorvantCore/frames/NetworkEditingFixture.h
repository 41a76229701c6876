// A frame with an open window of its own and two nodes in it, edited as the window's input and
// commands reach it.
#pragma once

#include "KorvantBase/TickSource.h"
#include "KorvantCore/frames/EdgeResize.h"
#include "KorvantCore/frames/FrameEditorState.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/frames/MouseGrab.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/RubberBand.h"
#include "KorvantCore/graphics/CDragDropData.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "KorvantCore/reports/UserMenu.h"
#include "KorvantCore/startup/PointerEventRouter.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "platform/ui/DragDistance.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/WindowMessage.h"
#include "tests/KorvantCore/frames/FrameFixture.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"
#include "tests/support/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

// Each test starts with Plant open in a recorded view, First at (100, 100) and Second at (300,
// 100). The helpers turn a gesture into the messages a window would send and route them to plant,
// so a test runs the same path as real input and then reads the result from the frame or the
// recorders.
class NetworkEditingTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        // The recorders go in before the frame opens: openDialog then adds its view to
        // windows.views, where it is picked up below.
        FrameWindows::install(&windows);
        ObjectDialogWindows::install(&dialogs);
        BaseDLL::TickSource::install(readClock);
        plant = frame(root, "Plant");
        ASSERT_TRUE(plant->openDialog(false));
        view = windows.views.back().get();
        first = placed("First", 100, 100);
        second = placed("Second", 300, 100);
    }
    // The grab, the context object and the installed hooks outlive a single test. The hooks point
    // at members of this fixture, so they are taken out before it is destroyed.
    void TearDown() override {
        MouseGrab::cancelCurrent();
        FrameEditorState::setContextObject(nullptr);
        BaseDLL::TickSource::install(nullptr);
        ObjectDialogWindows::install(nullptr);
        FrameWindows::install(nullptr);
        FrameTest::TearDown();
    }
    TestNode* placed(const char* name, std::int32_t x, std::int32_t y) {
        TestNode* made = node(plant, name);
        made->setPosition(x, y, false, true);
        return made;
    }
    // What a drag of the objects carries.
    static CDragDropData dragOf(const std::vector<NwObj*>& objects) {
        CDragDropData data;
        data.setObjects(objects);
        return data;
    }
    // A point inside the object's icon.
    static NwObj::Pair inside(const NwObj& object) {
        const NwObj::Rect icon = object.getIconRect(true).value();
        return {(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2};
    }
    // Input of the frame's window, routed as the window's messages are.
    void input(std::int32_t kind, std::uint32_t message, std::uint64_t wParam, std::int32_t x,
               std::int32_t y, std::int64_t lParam = 0) {
        ObjCommand record;
        record.kind = kind;
        record.window = view;
        record.message = message;
        record.wParam = wParam;
        record.lParam = lParam;
        record.x = x;
        record.y = y;
        PointerEventRouter::route(record, *plant);
    }
    // The left button's flag is set on the press and absent on the release, as wParam tells which
    // buttons are down after the event. Modifiers in flags are held through both.
    void click(std::int32_t x, std::int32_t y, std::uint32_t flags = 0) {
        input(ObjCommand::input, WindowMessage::leftButtonDown,
              flags | WindowMessage::leftButtonFlag, x, y);
        input(ObjCommand::input, WindowMessage::leftButtonUp, flags, x, y);
    }
    // Presses, drags beyond the drag distance to the point and holds the button there.
    void dragTo(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                std::uint32_t flags = 0) {
        const std::uint32_t held = flags | WindowMessage::leftButtonFlag;
        input(ObjCommand::input, WindowMessage::leftButtonDown, held, x0, y0);
        // This first move passes the drag distance on both axes, so the drag has begun even when
        // the target lies close to the press. The next move sets the real end point.
        input(ObjCommand::otherInput, WindowMessage::mouseMove, held,
              x0 + DragDistance::pixels() + 1, y0 + DragDistance::pixels() + 1);
        input(ObjCommand::otherInput, WindowMessage::mouseMove, held, x1, y1);
    }
    // No modifiers are sent here, even after a dragTo with flags, so Shift or Ctrl must take
    // effect through the press or the moves.
    void releaseAt(std::int32_t x, std::int32_t y) {
        input(ObjCommand::input, WindowMessage::leftButtonUp, 0, x, y);
    }
    void key(std::uint32_t code, std::int64_t held = 0) {
        input(ObjCommand::input, WindowMessage::keyDown, code, 0, 0, held);
    }
    void type(char16_t character) {
        input(ObjCommand::input, WindowMessage::character, character, 0, 0);
    }
    // The names keep the order collectSelection gives, so comparing them checks that order too.
    std::vector<std::string> selectedNames() const {
        std::vector<NwObj*> selection;
        plant->collectSelection(selection);
        std::vector<std::string> names;
        for (const NwObj* object : selection)
            names.push_back(object->getName());
        return names;
    }

    // The type-ahead's times, set by the test.
    static inline std::uint32_t clock = 0;
    static std::uint32_t readClock() { return clock; }

    RecordingWindows windows;
    RecordingDialogs dialogs;
    Network* plant = nullptr;
    // Borrowed from windows, which owns the views.
    RecordingView* view = nullptr;
    // A test that deletes one of these nodes must also clear the pointer.
    TestNode* first = nullptr;
    TestNode* second = nullptr;
};
