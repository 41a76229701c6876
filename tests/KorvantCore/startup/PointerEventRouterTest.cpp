#include "KorvantCore/startup/PointerEventRouter.h"

#include "KorvantCore/frames/FrameEditorState.h"
#include "KorvantCore/frames/MouseGrab.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "platform/ui/DragDistance.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Named, so that the unity build keeps these short names apart from its neighbours'.
namespace pointer_routing {

struct Delivered {
    std::int32_t kind;
    std::uint32_t message;
    std::int32_t x;
    std::int32_t y;
    bool operator==(const Delivered&) const = default;
};

// A folder that records the commands it receives instead of acting on them.
class RecordingTarget : public NwObjFolder {
public:
    RecordingTarget() : NwObjFolder("Target", false) {}
    void executeCommand(ObjCommand& command) override {
        delivered.push_back({command.kind, command.message, command.x, command.y});
        waitCursorsShown.push_back(WaitCursor::shown());
    }
    std::vector<Delivered> delivered;
    std::vector<int> waitCursorsShown;
};

// Distinct windows: the routing only tells them apart.
FrameView* window(int number) {
    static int places[3];
    return reinterpret_cast<FrameView*>(&places[number]);
}

struct Input {
    std::int32_t kind;
    std::uint32_t message;
    std::uint32_t flags;
    std::int32_t x;
    std::int32_t y;
};

std::vector<Delivered> routed(const std::vector<Input>& inputs, int windowNumber) {
    RecordingTarget target;
    for (const Input& input : inputs) {
        ObjCommand record;
        record.kind = input.kind;
        record.window = window(windowNumber);
        record.message = input.message;
        record.wParam = input.flags;
        record.x = input.x;
        record.y = input.y;
        PointerEventRouter::route(record, target);
    }
    PointerEventRouter::windowClosed(window(windowNumber));
    return target.delivered;
}

constexpr std::int32_t button = ObjCommand::input;
constexpr std::int32_t other = ObjCommand::otherInput;
constexpr std::uint32_t press = WindowMessage::leftButtonDown;
constexpr std::uint32_t release = WindowMessage::leftButtonUp;
constexpr std::uint32_t move = WindowMessage::mouseMove;
constexpr std::uint32_t left = WindowMessage::leftButtonFlag;
constexpr std::uint32_t shift = WindowMessage::shiftFlag;

TEST(PointerEventRouter, ButtonSequencesBecomeClicksDoubleClicksAndDragStarts) {
    const std::int32_t near = DragDistance::pixels();
    const std::int32_t far = near + 1;
    struct Case {
        const char* what;
        std::vector<Input> inputs;
        std::vector<Delivered> expected;
    };
    const Case cases[] = {
        {"a press, a move within the drag distance and the release",
         {{button, press, left, 50, 60},
          {other, move, left, 50 + near, 60 - near},
          {button, release, 0, 50 + near, 60 - near}},
         {{button, press, 50, 60}, {button, release, 50 + near, 60 - near}}},
        {"a move beyond the drag distance starts a drag at the press",
         {{button, press, left, 50, 60},
          {other, move, left, 50, 60 + far},
          {other, move, left, 80, 90},
          {button, release, 0, 80, 90}},
         {{button, press, 50, 60}, {ObjCommand::dragStart, move, 50, 60}, {other, move, 80, 90}}},
        {"a release without a press", {{button, release, 0, 10, 10}}, {}},
        {"a move without a press", {{other, move, 0, 10, 10}}, {{other, move, 10, 10}}},
        {"a double click",
         {{button, WindowMessage::leftButtonDoubleClick, left, 5, 6}},
         {{ObjCommand::doubleClick, WindowMessage::leftButtonDoubleClick, 5, 6}}},
        {"a double click with Shift",
         {{button, WindowMessage::leftButtonDoubleClick, left | shift, 5, 6}},
         {{ObjCommand::openInPlace, WindowMessage::leftButtonDoubleClick, 5, 6}}},
        {"a middle double click with Shift",
         {{button, WindowMessage::middleButtonDoubleClick, shift, 5, 6}},
         {{ObjCommand::keepOnlyContextSelected, WindowMessage::middleButtonDoubleClick, 5, 6}}},
        {"a middle double click",
         {{button, WindowMessage::middleButtonDoubleClick, 0, 5, 6}},
         {{button, WindowMessage::middleButtonDoubleClick, 5, 6}}},
        {"a key",
         {{button, WindowMessage::keyDown, 0, 0, 0}},
         {{button, WindowMessage::keyDown, 0, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(routed(c.inputs, 0), c.expected) << c.what;
}

TEST(PointerEventRouter, APressInAnotherWindowIsNoClickHere) {
    RecordingTarget target;
    ObjCommand first;
    first.kind = button;
    first.window = window(1);
    first.message = press;
    PointerEventRouter::route(first, target);
    ObjCommand elsewhere;
    elsewhere.kind = button;
    elsewhere.window = window(2);
    elsewhere.message = release;
    PointerEventRouter::route(elsewhere, target);
    ASSERT_EQ(target.delivered.size(), 1u);
    EXPECT_EQ(target.delivered.front().message, press);
    PointerEventRouter::windowClosed(window(2));
}

// A grab that takes two records of its window and ends with the second.
class CountingGrab : public MouseGrab {
public:
    explicit CountingGrab(int& taken) : taken_(taken) {}
    bool take(ObjCommand&) override { return ++taken_ < 2; }
    void cancel() override {}
    const FrameView* window() const override { return pointer_routing::window(0); }
    bool isAlive() const override { return true; }
    void paintOver(DeviceContext&) const override {}

private:
    int& taken_;
};

TEST(PointerEventRouter, ARunningGrabTakesItsWindowsInputFirst) {
    int taken = 0;
    MouseGrab::begin(std::make_unique<CountingGrab>(taken));
    const std::vector<Delivered> delivered = routed(
        {{other, move, left, 1, 1}, {button, release, 0, 2, 2}, {button, press, left, 3, 3}}, 0);
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(MouseGrab::current(), nullptr) << "the grab ended with its last record";
    EXPECT_EQ(delivered, (std::vector<Delivered>{{button, press, 3, 3}}));
}

TEST(PointerEventRouter, AnObjectCommandEndsTheConnectorBeingDrawnAndRunsUnderTheWaitCursor) {
    ASSERT_TRUE(UiApplication::ensure());
    RecordingTarget connector;
    RecordingTarget object;
    FrameEditorState::setConnectorBeingDrawn(&connector);
    PointerEventRouter::runObjectCommand(&object, 109);
    EXPECT_EQ(connector.delivered,
              (std::vector<Delivered>{{ObjCommand::cancelConnector, 0, 0, 0}}));
    EXPECT_EQ(FrameEditorState::connectorBeingDrawn(), nullptr);
    EXPECT_EQ(object.delivered, (std::vector<Delivered>{{109, 0, 0, 0}}));
    EXPECT_EQ(object.waitCursorsShown, (std::vector<int>{1}));
    EXPECT_EQ(WaitCursor::shown(), 0) << "the cursor before comes back";
}

} // namespace pointer_routing
