// Display panels on icons: their defaults, drawing, the values they poll, the block saved with
// the icon, and how a derived object's panel follows its class's.
#include "KorvantCore/displays/DisplayPanel.h"

#include "KorvantCore/displays/DashboardBar.h"
#include "KorvantCore/displays/DashboardLED.h"
#include "KorvantCore/displays/DashboardStatic.h"
#include "KorvantCore/displays/DashboardText.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/infoflow/FileSS.h"
#include "KorvantCore/script/Interpreter.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/displays/DrawnColours.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace drawn;

class DisplayPanelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        icon = add<FileSS>("Counter");
        NwObjRequest request("createAttr");
        request.text("v").text("real");
        ASSERT_TRUE(request.call(*frame));
    }
    static void run(const char* text) {
        Interpreter::TextRun outcome = Interpreter::runText(text, nullptr);
        EXPECT_TRUE(outcome.compiled && !outcome.failed) << text;
        TransientObject::recycle(outcome.result);
    }
    static void addElement(NwIcon& owner, std::unique_ptr<DashboardElement> element,
                           const char* text) {
        element->setTextNoFree(text);
        ASSERT_TRUE(owner.ensureDisplayPanel().addElement(std::move(element), &owner));
    }
    FileSS* derive() {
        auto* derived = static_cast<FileSS*>(NwObj::cloneAndRepair(icon, NwObj::modeDerive));
        derived->setName("Derived", 5);
        EXPECT_TRUE(frame->adopt(derived, false));
        return derived;
    }
    static std::string written(NwObj& object) {
        KeywordTextFile file;
        return file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(object.writeTo(writer)); });
    }

    FileSS* icon = nullptr;
};

TEST_F(DisplayPanelTest, ANewPanelIsInactiveWithItsDefaultsAndOwnsWhatItHasNoOriginFor) {
    EXPECT_EQ(icon->displayPanel(), nullptr) << "no panel until one is needed";
    const DisplayPanel& panel = icon->ensureDisplayPanel();
    EXPECT_FALSE(panel.isActive());
    EXPECT_EQ(panel.x(), -20);
    EXPECT_EQ(panel.y(), 35);
    EXPECT_EQ(panel.width(), 40);
    EXPECT_EQ(panel.height(), 20);
    EXPECT_EQ(panel.frameColor(), DisplayPanel::transparentColor);
    EXPECT_EQ(panel.bgColor(), white);
    EXPECT_EQ(panel.flags(), DisplayPanel::allLocal);
    EXPECT_EQ(DisplayPanel(true).flags(), 0);
}

TEST_F(DisplayPanelTest, ThePanelDrawsItsGroundFrameAndElementsInsideItself) {
    DisplayPanel panel(false);
    panel.setPosition(-10, 5);
    panel.setSize(30, 10);
    panel.setFrameColor(blue);
    panel.setBgColor(red);
    auto bar = std::make_unique<DashboardBar>();
    bar->editData().x = 20, bar->editData().y = 3, bar->editData().color = black;
    bar->editData().transparent = true;
    ASSERT_TRUE(panel.addElement(std::move(bar), icon));
    panel.updateValues();
    DeviceContext dc(60, 40, white);
    panel.draw(dc, {20, 10});
    EXPECT_EQ(dc.pixel(10, 15), blue) << "the frame's corner";
    EXPECT_EQ(dc.pixel(39, 24), blue);
    EXPECT_EQ(dc.pixel(15, 18), red) << "the ground";
    EXPECT_EQ(dc.pixel(40, 18), white) << "beyond the panel";
    // An unbound bar shows the unknown text: empty.
    EXPECT_EQ(dc.pixel(32, 18), red);
}

TEST_F(DisplayPanelTest, ABarReachingBeyondThePanelIsCutAtItsEdge) {
    DisplayPanel panel(false);
    panel.setPosition(0, 0);
    panel.setSize(10, 10);
    panel.setBgColor(DisplayPanel::transparentColor);
    auto bar = std::make_unique<DashboardBar>();
    bar->editData().color = red;
    bar->setTextNoFree("1");
    ASSERT_TRUE(panel.addElement(std::move(bar), icon));
    panel.setActive(true, *icon);
    DeviceContext dc(40, 20, black);
    panel.draw(dc, {0, 0});
    EXPECT_EQ(dc.pixel(9, 0), red);
    EXPECT_EQ(dc.pixel(10, 0), black) << "clipped at the panel's edge";
    EXPECT_EQ(dc.pixel(15, 5), black) << "no ground of the transparent colour";
}

TEST_F(DisplayPanelTest, AnActivePanelPollsItsValuesAndAnInactiveOneLetsThemGo) {
    run(".Model.v := 1");
    addElement(*icon, std::make_unique<DashboardText>(), ".Model.v");
    DisplayPanel& panel = *icon->displayPanel();
    EXPECT_FALSE(icon->refreshDisplayPanel()) << "an inactive panel reads nothing";
    panel.setActive(true, *icon);
    const auto& text = static_cast<const DashboardText&>(*panel.elements()[0]);
    EXPECT_EQ(text.shownText(), u"1.0");
    EXPECT_FALSE(icon->refreshDisplayPanel());
    run(".Model.v := 2");
    EXPECT_TRUE(icon->refreshDisplayPanel());
    EXPECT_EQ(text.shownText(), u"2.0");
    panel.setActive(false, *icon);
    EXPECT_FALSE(text.isConnected());
}

// A refresh pass repaints a panel whose value changed, in a window that shows panels, and only
// there.
TEST_F(DisplayPanelTest, ARefreshPassRepaintsThePanelsWhoseValuesChanged) {
    RecordingWindows windows;
    FrameWindows::install(&windows);
    ASSERT_TRUE(frame->openDialog(false));
    windows.views.back()->client = {400, 300};
    icon->setPosition(100, 100, false, false);
    addElement(*icon, std::make_unique<DashboardText>(), ".Model.v");
    icon->displayPanel()->setActive(true, *icon);
    using Update = FrameWindowRecord::UpdateRect;
    const Update& pending = frame->windowRecord()->pendingUpdate;
    const Update panelArea{80, 135, 40, 20};
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "panels shown" : "panels hidden");
        NwObjRequest show("ShowDisplayPanels");
        ASSERT_TRUE(show.boolean(shown).assign(*frame));
        // What changed while the panels were hidden is read now.
        Network::refreshOpenDisplayPanels();
        frame->repaintUpdateRect();
        Network::refreshOpenDisplayPanels();
        EXPECT_EQ(pending.width, 0) << "nothing changed";
        run(shown ? ".Model.v := 3" : ".Model.v := 2");
        Network::refreshOpenDisplayPanels();
        if (shown)
            EXPECT_EQ(pending, panelArea);
        else
            EXPECT_EQ(pending.width, 0);
    }
    frame->closeDialog();
    FrameWindows::install(nullptr);
}

// The last values a run left are shown once it stops, not at the next pass that may never come.
TEST_F(DisplayPanelTest, AStopOfTheRunRepaintsThePanelsWhoseValuesChanged) {
    RecordingWindows windows;
    FrameWindows::install(&windows);
    ASSERT_TRUE(frame->openDialog(false));
    windows.views.back()->client = {400, 300};
    NwObjRequest show("ShowDisplayPanels");
    ASSERT_TRUE(show.boolean(true).assign(*frame));
    icon->setPosition(100, 100, false, false);
    addElement(*icon, std::make_unique<DashboardText>(), ".Model.v");
    icon->displayPanel()->setActive(true, *icon);
    const auto& text = static_cast<const DashboardText&>(*icon->displayPanel()->elements()[0]);
    const FrameWindowRecord::UpdateRect& pending = frame->windowRecord()->pendingUpdate;
    controller->start(true);
    frame->repaintUpdateRect();
    run(".Model.v := 4");
    ASSERT_EQ(pending.width, 0);
    controller->stop();
    EXPECT_EQ(text.shownText(), u"4.0");
    EXPECT_EQ(pending, (FrameWindowRecord::UpdateRect{80, 135, 40, 20}));
    frame->closeDialog();
    FrameWindows::install(nullptr);
}

TEST_F(DisplayPanelTest, AMemberWrittenRepaintsThePanelsOfTheDerivedObjectsToo) {
    RecordingWindows windows;
    FrameWindows::install(&windows);
    ASSERT_TRUE(frame->openDialog(false));
    NwObjRequest show("ShowDisplayPanels");
    ASSERT_TRUE(show.boolean(true).assign(*frame));
    icon->setPosition(100, 100, false, false);
    icon->ensureDisplayPanel();
    FileSS* derived = derive();
    derived->setPosition(300, 200, false, false);
    frame->repaintUpdateRect();
    ASSERT_EQ(evaluate(".Model.Counter.DisplayPanel.Y := 7\n").error, "");
    const FrameWindowRecord::UpdateRect& pending = frame->windowRecord()->pendingUpdate;
    EXPECT_LE(pending.x, 80);
    EXPECT_GE(pending.x + pending.width, 320) << "the derived object's panel";
    EXPECT_GE(pending.y + pending.height, 255) << "where the derived panel stood";
    frame->closeDialog();
    FrameWindows::install(nullptr);
}

TEST_F(DisplayPanelTest, ThePanelIsSavedWithItsIconAndReadBack) {
    DisplayPanel& panel = icon->ensureDisplayPanel();
    panel.setPosition(-5, 12);
    panel.setSize(60, 30);
    panel.setFrameColor(blue);
    panel.setActive(true, *icon);
    addElement(*icon, std::make_unique<DashboardStatic>(), "Stock:");
    addElement(*icon, std::make_unique<DashboardText>(), ".Model.v");
    addElement(*icon, std::make_unique<DashboardBar>(), "v / 10");
    const std::string first = written(*icon);
    EXPECT_NE(first.find("\nDashboard {\nActive True\nPos -5 12\nSize 60 30\nFrameColor 16711680"
                         "\nBgColor 16777215\nElements {\nStatic {\nPos 0 0"),
              std::string::npos)
        << first;
    KeywordTextFile file;
    file.writeText(KeywordTextFile::header("14.0.0") + first);
    NwObj* read = file.readObjectGroup();
    ASSERT_NE(read, nullptr);
    auto* readIcon = dynamic_cast<FileSS*>(read);
    ASSERT_NE(readIcon, nullptr);
    ASSERT_NE(readIcon->displayPanel(), nullptr);
    ASSERT_EQ(readIcon->displayPanel()->elements().size(), 3u);
    EXPECT_TRUE(
        static_cast<const DashboardText&>(*readIcon->displayPanel()->elements()[1]).isConnected())
        << "an active panel's values are bound once the model is read";
    // The object read stands in no frame: the line of its parent is all it lacks.
    std::string withoutParent = first;
    const std::size_t parent = withoutParent.find("\nparent ");
    ASSERT_NE(parent, std::string::npos);
    withoutParent.erase(parent, withoutParent.find('\n', parent + 1) - parent);
    EXPECT_EQ(written(*readIcon), withoutParent);
    delete read;
}

TEST_F(DisplayPanelTest, APanelAsNewIsNotSavedNorOneADerivedObjectOnlyInherits) {
    icon->ensureDisplayPanel();
    EXPECT_EQ(written(*icon).find("Dashboard"), std::string::npos) << "a panel as new";
    addElement(*icon, std::make_unique<DashboardText>(), ".Model.v");
    EXPECT_NE(written(*icon).find("Dashboard"), std::string::npos);
    FileSS* derived = derive();
    ASSERT_NE(derived->displayPanel(), nullptr);
    EXPECT_EQ(derived->displayPanel()->flags(), 0);
    EXPECT_EQ(written(*derived).find("Dashboard"), std::string::npos);
    derived->displayPanel()->setFlag(DisplayPanel::sizeLocal, true);
    EXPECT_NE(written(*derived).find("Dashboard {\nSize 40 20\n}"), std::string::npos)
        << written(*derived);
}

TEST_F(DisplayPanelTest, ADerivedPanelFollowsTheClassUntilItsElementsAreItsOwn) {
    addElement(*icon, std::make_unique<DashboardText>(), ".Model.v");
    FileSS* derived = derive();
    DisplayPanel& theirs = *derived->displayPanel();
    ASSERT_EQ(theirs.elements().size(), 1u);
    EXPECT_TRUE(theirs.elements()[0]->sharesDataWith(*icon->displayPanel()->elements()[0]));

    DisplayPanel& mine = *icon->displayPanel();
    mine.setPosition(3, 4);
    addElement(*icon, std::make_unique<DashboardBar>(), "v");
    icon->propagateToDerivatives();
    EXPECT_EQ(theirs.x(), 3);
    ASSERT_EQ(theirs.elements().size(), 2u);
    EXPECT_EQ(theirs.elements()[1]->elementType(), DashboardElement::barType);

    theirs.makeElementsLocal();
    theirs.elements()[0]->setText("v * 2");
    EXPECT_EQ(mine.elements()[0]->getText(), ".Model.v") << "the class keeps its text";
    theirs.setFlag(DisplayPanel::positionLocal, true);
    theirs.setPosition(8, 8);
    mine.setPosition(1, 1);
    icon->propagateToDerivatives();
    EXPECT_EQ(theirs.x(), 8);
    EXPECT_EQ(theirs.elements()[0]->getText(), "v * 2");
}

TEST_F(DisplayPanelTest, SwitchingTheClassPanelOnSwitchesOnTheDerivedOnesThatInheritIt) {
    run(".Model.v := 6");
    addElement(*icon, std::make_unique<DashboardText>(), ".Model.v");
    FileSS* derived = derive();
    FileSS* own = derive();
    own->displayPanel()->setFlag(DisplayPanel::activeLocal, true);
    icon->displayPanel()->setActive(true, *icon);
    EXPECT_TRUE(derived->displayPanel()->isActive());
    EXPECT_FALSE(own->displayPanel()->isActive());
    const auto& text = static_cast<const DashboardText&>(*derived->displayPanel()->elements()[0]);
    EXPECT_TRUE(text.isConnected());
    EXPECT_EQ(text.shownText(), u"6.0");
}

TEST_F(DisplayPanelTest, ACopyOfTheObjectCopiesThePanelAndANewClassOwnsIt) {
    addElement(*icon, std::make_unique<DashboardText>(), ".Model.v");
    icon->displayPanel()->setPosition(2, 2);
    auto* copy = static_cast<FileSS*>(NwObj::cloneAndRepair(icon, NwObj::modeNewClass));
    ASSERT_NE(copy->displayPanel(), nullptr);
    EXPECT_EQ(copy->displayPanel()->flags(), DisplayPanel::allLocal);
    EXPECT_EQ(copy->displayPanel()->x(), 2);
    ASSERT_EQ(copy->displayPanel()->elements().size(), 1u);
    EXPECT_FALSE(
        copy->displayPanel()->elements()[0]->sharesDataWith(*icon->displayPanel()->elements()[0]));
    copy->destroyNow();
}

// The method language reaches the panel's members through the object's member "DisplayPanel".
TEST_F(DisplayPanelTest, TheFirstReadOfAPanelMemberMakesTheDefaultPanel) {
    EXPECT_EQ(evaluate("-> boolean\nreturn .Model.Counter.DisplayPanel.Active\n").text, "false");
    ASSERT_NE(icon->displayPanel(), nullptr);
    EXPECT_EQ(evaluate("-> integer\nreturn .Model.Counter.DisplayPanel.X\n").text, "-20");
    EXPECT_EQ(evaluate("-> integer\nreturn .Model.Counter.Anzeigetafel.Höhe\n").text, "20");
    EXPECT_FALSE(evaluate(".Model.Counter.DisplayPanel := 1\n").error.empty())
        << "the panel itself takes no value";
    EXPECT_FALSE(evaluate("-> any\nreturn .Model.Counter.DisplayPanel.Depth\n").error.empty());
}

TEST_F(DisplayPanelTest, WrittenMembersBecomeThePanelsOwnAndReachTheDerivedObjects) {
    icon->ensureDisplayPanel();
    FileSS* derived = derive();
    EXPECT_TRUE(evaluate(".Model.Derived.DisplayPanel.Width := 300\n").error.empty());
    EXPECT_EQ(derived->displayPanel()->width(), 255) << "a size keeps to a byte";
    EXPECT_TRUE(derived->displayPanel()->flags() & DisplayPanel::sizeLocal);
    EXPECT_TRUE(evaluate(".Model.Counter.DisplayPanel.Y := 7\n"
                         ".Model.Counter.DisplayPanel.Width := 10\n"
                         ".Model.Counter.DisplayPanel.BackgroundColor := 255\n")
                    .error.empty());
    EXPECT_EQ(derived->displayPanel()->y(), 7);
    EXPECT_EQ(derived->displayPanel()->bgColor(), 255u);
    EXPECT_EQ(derived->displayPanel()->width(), 255) << "its own size stays";
    EXPECT_TRUE(evaluate(".Model.Counter.DisplayPanel.Active := true\n").error.empty());
    EXPECT_TRUE(derived->displayPanel()->isActive());
}

TEST_F(DisplayPanelTest, SetValueOnADerivedObjectCopiesTheElementsFirst) {
    addElement(*icon, std::make_unique<DashboardText>(), ".Model.v");
    FileSS* derived = derive();
    EXPECT_TRUE(
        evaluate(".Model.Derived.DisplayPanel.setValue(1, \".Model.v * 2\")\n").error.empty());
    EXPECT_EQ(derived->displayPanel()->elements()[0]->getText(), ".Model.v * 2");
    EXPECT_TRUE(derived->displayPanel()->flags() & DisplayPanel::elementsLocal);
    EXPECT_EQ(icon->displayPanel()->elements()[0]->getText(), ".Model.v")
        << "the class's panel keeps its text";
    EXPECT_FALSE(evaluate(".Model.Derived.DisplayPanel.setValue(2, \"1\")\n").error.empty())
        << "no element 2";
}

// The element list as a table of one row per element, through the members getElements and
// setElements.
class DisplayPanelTableTest : public DisplayPanelTest {
protected:
    void SetUp() override {
        DisplayPanelTest::SetUp();
        NwObjRequest request("createAttr");
        request.text("grid").text("table");
        ASSERT_TRUE(request.call(*frame));
        other = add<FileSS>("Other");
        addElement(*icon, std::make_unique<DashboardStatic>(), "Stock:");
        auto text = std::make_unique<DashboardText>();
        text->editData().places = 2, text->editData().percent = true;
        text->editData().align = DashboardElementData::right;
        addElement(*icon, std::move(text), ".Model.v");
        auto bar = std::make_unique<DashboardBar>();
        bar->editData().direction = DashboardElementData::upwards, bar->editData().maxValue = 5;
        bar->editData().x = 12, bar->editData().color = 255;
        addElement(*icon, std::move(bar), ".Model.v");
        auto led = std::make_unique<DashboardLED>();
        led->editData().diameter = 9;
        addElement(*icon, std::move(led), ".Model.v > 1");
        ASSERT_EQ(evaluate(".Model.Counter.DisplayPanel.getElements(.Model.grid)\n").error, "");
    }
    // The element blocks of the object's saved panel.
    static std::string elementsOf(NwObj& object) {
        const std::string text = written(object);
        const std::size_t from = text.find("\nElements {");
        return from == std::string::npos ? "" : text.substr(from, text.find("\n}\n}", from) - from);
    }
    Answer setElements() {
        return evaluate("-> boolean\nreturn .Model.Other.DisplayPanel.setElements(.Model.grid)\n");
    }

    FileSS* other = nullptr;
};

TEST_F(DisplayPanelTableTest, TheElementsGoToATableAndComeBackFromIt) {
    EXPECT_EQ(evaluate("-> string\nreturn .Model.grid[4,3]\n").text, "Bar");
    EXPECT_EQ(evaluate("-> string\nreturn .Model.grid[10,3]\n").text, "up");
    EXPECT_EQ(evaluate("-> integer\nreturn .Model.grid[13,2]\n").text, "2");
    EXPECT_EQ(setElements().text, "true");
    ASSERT_NE(other->displayPanel(), nullptr);
    EXPECT_TRUE(other->displayPanel()->flags() & DisplayPanel::elementsLocal);
    EXPECT_FALSE(elementsOf(*icon).empty());
    EXPECT_EQ(elementsOf(*other), elementsOf(*icon));
}

TEST_F(DisplayPanelTableTest, ARowWithAValueThatCannotBeTakenNamesItsCellAndChangesNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {".Model.grid[4,1] := \"Gauge\"\n", "(column 4, row 1)"},
        {".Model.grid[5,2] := \"middle\"\n", "(column 5, row 2)"},
        {".Model.grid[10,3] := \"sideways\"\n", "(column 10, row 3)"},
        {".Model.grid[11,3] := 0.0\n", "(column 11, row 3)"},
    };
    for (const auto& [change, cell] : cases) {
        SCOPED_TRACE(change);
        ASSERT_EQ(evaluate(".Model.Counter.DisplayPanel.getElements(.Model.grid)\n").error, "");
        ASSERT_EQ(evaluate(change).error, "");
        const Answer answer = setElements();
        EXPECT_NE(answer.error.find(std::string("Invalid value in cell ") + cell),
                  std::string::npos)
            << answer.error;
        EXPECT_TRUE(other->displayPanel()->elements().empty());
    }
}

TEST_F(DisplayPanelTableTest, PositionsKeepToTheirByteAndRowsWithoutTypeArePassedOver) {
    ASSERT_EQ(evaluate(".Model.grid[2,1] := 300\n.Model.grid[3,1] := -5\n"
                       ".Model.grid[4,2] := \"\"\n")
                  .error,
              "");
    EXPECT_EQ(setElements().text, "true");
    const auto& read = other->displayPanel()->elements();
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0]->data().x, 255);
    EXPECT_EQ(read[0]->data().y, 0);
    EXPECT_EQ(read[1]->elementType(), DashboardElement::barType);
    for (int row = 1; row <= 4; ++row)
        ASSERT_EQ(evaluate(".Model.grid[4," + std::to_string(row) + "] := \"\"\n").error, "");
    EXPECT_EQ(setElements().text, "true");
    EXPECT_TRUE(other->displayPanel()->elements().empty());
    EXPECT_TRUE(other->displayPanel()->flags() & DisplayPanel::elementsLocal);
}

TEST_F(DisplayPanelTableTest, WhatIsNoTableIsRefused) {
    TransientObject result;
    EXPECT_FALSE(other->ensureDisplayPanel().setElements(nullptr, result, *other));
    char text[100];
    result.printOn(text, sizeof text);
    EXPECT_STREQ(text, "Object is not a table.");
}

} // namespace
