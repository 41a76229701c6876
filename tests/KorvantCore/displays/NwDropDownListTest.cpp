// The drop-down list: its items and choice from the method language, the control run on a
// choice, what derived lists follow, its keyword text and its face with the chosen text.
#include "KorvantCore/displays/NwDropDownList.h"

#include "KorvantCore/displays/DropDownListWindows.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/PointerEventRouter.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/WindowMessage.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/displays/AutoGraphicRecorder.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Printed lines end with the simulation time.
using Lines = std::vector<std::string>;

// The choices opened, with the list, the view and the place each was opened over.
class RecordingChoices : public DropDownListWindows {
public:
    // The list and the view are kept as addresses for comparing, and the place by value, so it
    // stays valid after the call that opened the choice.
    struct Opened {
        NwDropDownList* list;
        FrameView* view;
        NwObj::Rect place;
    };
    // The recorder is in use exactly as long as it lives: the constructor installs it and the
    // destructor takes it out, so no later click can reach a destroyed object.
    RecordingChoices() { install(this); }
    ~RecordingChoices() override { install(nullptr); }
    // The call is only written down. Nothing is shown and nothing is picked, so the list's value
    // stays as it was.
    void open(NwDropDownList& list, FrameView& view, const NwObj::Rect& place) override {
        opened.push_back({&list, &view, place});
    }

    std::vector<Opened> opened;
};

// Each test starts with a list of three texts at (100, 100) and no choice made. Choices count from
// one, so "green" is 2, and 0 means that nothing is chosen. Writes go through member requests and
// give back an error number, which is how the tests tell a taken choice from a refused one.
class NwDropDownListTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        list = add<NwDropDownList>("Choice");
        list->setPosition(100, 100, false, true);
        list->setItems({"red", "green", "blue"});
    }
    // A member the object does not know fails here. A value it refuses is told by the returned
    // number, which is 0 when the write was taken.
    std::uint32_t write(NwObj& target, const char* member, NwObjRequest& request) {
        EXPECT_TRUE(request.assign(target)) << member;
        return request.error();
    }

    NwDropDownList* list = nullptr;
};

TEST_F(NwDropDownListTest, AChoiceRunsTheControlOnceAndRefusesWhatIsNotAnItem) {
    add<Method>("Chosen")->core().setSource("print .Model.Choice.Item");
    // The choice is made by its text and the control prints the chosen item, so the single line
    // shows that the control saw the new choice and did not run twice.
    EXPECT_EQ(runText(".Model.Choice.Control := \"Chosen\"\n.Model.Choice.Item := \"green\""),
              Lines{"green"})
        << "the control ran once";
    EXPECT_EQ(list->value(), 2);
    NwObjRequest same("Value");
    EXPECT_EQ(write(*list, "Value", same.integer(2)), 0u);
    EXPECT_TRUE(runQueuedCalls().empty()) << "the same choice runs nothing";
    // Three items allow no fourth, and "pink" is not among them. The two refusals have different
    // messages, and neither moves the choice from 2.
    NwObjRequest beyond("Value");
    EXPECT_EQ(write(*list, "Value", beyond.integer(4)), NwDropDownList::outOfRangeMessage);
    NwObjRequest unknown("Item");
    EXPECT_EQ(write(*list, "Item", unknown.text("pink")), NwDropDownList::notFoundMessage);
    EXPECT_EQ(list->value(), 2) << "a refused write keeps the choice";
}

TEST_F(NwDropDownListTest, ShorterItemsCutTheValueAndDerivedListsFollowWhatTheyDoNotSet) {
    auto* derived = static_cast<NwDropDownList*>(list->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    NwObjRequest third("Value");
    // The derived list shows 3 as well, yet it has no marks: it reads the origin's value and has
    // not made it its own.
    ASSERT_EQ(write(*list, "Value", third.integer(3)), 0u);
    EXPECT_EQ(derived->value(), 3);
    EXPECT_EQ(derived->listMarks(), 0) << "a followed value stays the origin's";
    TransientObject shorter;
    const char* const texts[] = {"one", "two"};
    shorter.setStringArray(texts, 2);
    NwObjRequest items("Items");
    // Two items no longer have a third, so the value 3 is cut to the last one, 2. The derived list
    // follows both the new items and the cut value, and its item is therefore "two".
    ASSERT_EQ(write(*list, "Items", items.value(shorter)), 0u);
    EXPECT_EQ(list->value(), 2);
    EXPECT_EQ(derived->items(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(runText("print .Model.Derived.Item"), Lines{"two"});
}

TEST_F(NwDropDownListTest, TheKeywordTextKeepsItemsAndValue) {
    NwObjRequest second("Value");
    ASSERT_EQ(write(*list, "Value", second.integer(2)), 0u);
    const std::string first = reload();
    // The items are written as a count followed by that many quoted texts, and the choice as its
    // number, not as the chosen text.
    EXPECT_NE(first.find("dropDownListItems 3 \"red\" \"green\" \"blue\""), std::string::npos)
        << first;
    EXPECT_NE(first.find("dropDownListValue 2"), std::string::npos);
    EXPECT_EQ(reload(), first);
    // The reload replaced the objects, so the fixture's pointer is set to the new list before it
    // is used.
    list = dynamic_cast<NwDropDownList*>(frame->findChild("Choice"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->selectedText(), "green");
}

TEST_F(NwDropDownListTest, TheFaceShowsTheArrowAndTheChosenText) {
    NwObjRequest second("Value");
    ASSERT_EQ(write(*list, "Value", second.integer(2)), 0u);
    DeviceContext dc(300, 200, 0xFFFFFF);
    DrawRecord record;
    record.dc = &dc;
    record.frame = frame;
    list->updateDisplay(record);
    // 80 by 20 pixels: the arrow's middle row is 108.
    EXPECT_EQ(dc.pixel(173, 108), 0u) << "the arrow";
    // The columns 103 to 164 end before the arrow at 173, so dark pixels found here can only come
    // from the text and not from the arrow.
    std::int32_t dark = 0;
    for (int x = 103; x < 165; ++x)
        for (int y = 103; y < 119; ++y)
            if (dc.pixel(x, y) < 0x404040u)
                ++dark;
    EXPECT_GT(dark, 0) << "the chosen text";
}

// A click on the list in its frame's window opens the choice over the list's face, in the
// view's pixels; a class, a list without items or one whose frame shows no window opens none.
TEST_F(NwDropDownListTest, AClickInTheWindowOpensTheChoiceOverTheFaceInTheViewsPixels) {
    // The recording windows are installed before the dialog is opened, so that opening it creates
    // a view that the test can scroll and click in.
    RecordingWindows windows;
    FrameWindows::install(&windows);
    RecordingChoices choices;
    // The clicks below are meant for an instance; a list that is a class opens no choice, as the
    // later part checks.
    list->setClass(false);
    ASSERT_TRUE(frame->openDialog(false));
    RecordingView& view = *windows.views.back();
    // A click is a press and a release, both sent through the router with the view as their
    // window, so the test covers the way from the window to the list. The press carries the button
    // flag and the release carries none.
    const auto click = [&] {
        for (const std::uint32_t message :
             {WindowMessage::leftButtonDown, WindowMessage::leftButtonUp}) {
            ObjCommand record;
            record.kind = ObjCommand::input;
            record.window = &view;
            record.message = message;
            record.wParam = message == WindowMessage::leftButtonDown
                                ? std::uint64_t{WindowMessage::leftButtonFlag}
                                : 0;
            // Within the face, in the frame's coordinates.
            record.x = 110;
            record.y = 105;
            PointerEventRouter::route(record, *frame);
        }
    };
    // The expected place is the face times the zoom, less the scroll. Scrolled by (30, 40), the
    // corner (100, 100) moves to (70, 60); at zoom 2 the face from (100, 100) to (180, 120)
    // becomes (200, 200) to (360, 240).
    struct Case {
        const char* shown;
        float zoom;
        DeviceContext::Point scroll;
        NwObj::Rect place;
    };
    // The face is 80 by 20 pixels at (100, 100).
    const Case cases[] = {
        {"as drawn", 1.0F, {0, 0}, {100, 100, 180, 120}},
        {"scrolled", 1.0F, {30, 40}, {70, 60, 150, 80}},
        {"zoomed", 2.0F, {0, 0}, {200, 200, 360, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        frame->setZoom(c.zoom);
        view.scroll = c.scroll;
        // The record starts empty for each case, so exactly one opening per click can be asked
        // for.
        choices.opened.clear();
        // A zoomed view takes the point in the frame's coordinates all the same.
        click();
        ASSERT_EQ(choices.opened.size(), 1u);
        EXPECT_EQ(choices.opened[0].list, list);
        EXPECT_EQ(choices.opened[0].view, &view);
        EXPECT_EQ(choices.opened[0].place, c.place);
    }
    EXPECT_EQ(list->value(), 0) << "nothing is chosen by the click itself";
    // Zoom and scroll go back to normal, so that they cannot be the reason why no choice opens
    // from here on.
    frame->setZoom(1.0F);
    view.scroll = {0, 0};
    choices.opened.clear();
    list->setClass(true);
    click();
    // The list becomes an instance again before its items are removed, so the second click tests
    // the missing items alone.
    list->setClass(false);
    list->setItems({});
    click();
    EXPECT_TRUE(choices.opened.empty());
    // An item is put back before the dialog is closed, so only the missing window can keep the
    // choice from opening.
    list->setItems({"one"});
    frame->closeDialog();
    ObjCommand release;
    release.kind = ObjCommand::input;
    release.message = WindowMessage::leftButtonUp;
    // With the view gone there is nothing to route through, so the release is handed straight to
    // the list.
    list->executeCommand(release);
    EXPECT_TRUE(choices.opened.empty()) << "no window, no choice";
    // The recording windows are local to this test, so they are taken out before they go out of
    // scope.
    FrameWindows::install(nullptr);
}

TEST_F(NwDropDownListTest, AListAndTheListsFollowingItAreBuiltAgainIn3DWhenItsChoiceChanges) {
    // The derived list sets no value of its own, so a choice at the origin changes its face too
    // and both must ask for a rebuild.
    auto* derived = static_cast<NwDropDownList*>(list->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    AutoGraphicRecorder view;
    GraphObject* shown = view.bind(*list);
    GraphObject* heirShown = view.bind(*derived);
    NwObjRequest third("Value");
    ASSERT_EQ(write(*list, "Value", third.integer(3)), 0u);
    EXPECT_FALSE(view.rebuildsOf(shown).empty());
    EXPECT_FALSE(view.rebuildsOf(heirShown).empty());
    // A new choice changes only the text on the face, so each request is for now and none is for
    // the entire graphic.
    for (const AutoGraphicRecorder::Rebuild& rebuild : view.rebuilds)
        EXPECT_TRUE(rebuild.now && !rebuild.entire);
}

} // namespace
