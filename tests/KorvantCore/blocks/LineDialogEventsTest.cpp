// A line fills and applies its share of its station's dialog: the length with its unit, the
// backward controls and where they run, each with its inherit state, and the sensors' count.
// The page here records what the line shows and hands back what a user typed.
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/elements/LineDialogPage.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/SensorListEditor.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/LineModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

class RecordingLinePage final : public LineDialogPage {
public:
    struct RowFields {
        bool shown = true;
        std::string control;
        bool controlOwn = false;
        bool front = false;
        bool rear = false;
        bool rearOwn = false;
    };

    std::string lengthText() const override { return length; }
    bool lengthOwn() const override { return ownLength; }
    void showLength(const std::string& text, bool own) override {
        length = text;
        ownLength = own;
    }
    bool rowShown(Row row) const override { return at(row).shown; }
    std::string controlText(Row row) const override { return at(row).control; }
    bool controlOwn(Row row) const override { return at(row).controlOwn; }
    void showControl(Row row, const std::string& text, bool own) override {
        at(row).control = text;
        at(row).controlOwn = own;
    }
    bool frontChecked(Row row) const override { return at(row).front; }
    void showFront(Row row, bool checked) override { at(row).front = checked; }
    bool rearChecked(Row row) const override { return at(row).rear; }
    bool rearOwn(Row row) const override { return at(row).rearOwn; }
    void showRear(Row row, bool checked, bool own) override {
        at(row).rear = checked;
        at(row).rearOwn = own;
    }
    void showSensorsCaption(const std::string& caption) override { sensors = caption; }

    RowFields& at(Row row) { return rows[row == Row::entrance ? 0 : 1]; }
    const RowFields& at(Row row) const { return rows[row == Row::entrance ? 0 : 1]; }

    std::string length;
    bool ownLength = false;
    std::array<RowFields, 2> rows;
    std::string sensors;
};

using Row = LineDialogPage::Row;

class LineDialogEventsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        line = add<Line>("Line");
        LineModelTest::setLength(line, 10.25);
    }
    PE_ActiveLine& conveyor() const { return LineModelTest::conveyorOf(line); }
    static std::string pathOf(const PathVar* control) {
        return control ? control->getPath().value_or("") : "";
    }

    Line* line = nullptr;
    RecordingLinePage page;
};

// A new line shows its length with every digit and both controls empty and own, running at the
// rear; three sensors show as "Sensors (3)", and a fourth once the line is asked again.
TEST_F(LineDialogEventsTest, TheFilledPageShowsTheLine) {
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(Request("createSensor").number(i).call(conveyor()).getInteger(), i);
    conveyor().onDialogEvent(PE_Line::dialogFill, page);
    EXPECT_EQ(page.length, "10.25 m");
    EXPECT_TRUE(page.ownLength);
    for (Row row : {Row::entrance, Row::exit}) {
        const RecordingLinePage::RowFields& shown = page.at(row);
        EXPECT_EQ(shown.control, "");
        EXPECT_TRUE(shown.controlOwn);
        EXPECT_FALSE(shown.front);
        EXPECT_TRUE(shown.rear);
        EXPECT_TRUE(shown.rearOwn);
    }
    EXPECT_EQ(page.sensors, "Sensors (3)");
    ASSERT_EQ(Request("createSensor").number(5).call(conveyor()).getInteger(), 4);
    conveyor().onDialogEvent(PE_Line::dialogSensorCount, page);
    EXPECT_EQ(page.sensors, "Sensors (4)");
    EXPECT_EQ(SensorListEditor::find(conveyor().sensors()), nullptr);
    conveyor().onDialogEvent(PE_Line::dialogSensorList, page);
    EXPECT_NE(SensorListEditor::find(conveyor().sensors()), nullptr);
}

// Applied, the page's length, exit control and ends become the line's own; a row the page does
// not show stays as it was; a negative length is refused and the page shows the length the
// line kept.
TEST_F(LineDialogEventsTest, TheAppliedPageBecomesTheLines) {
    add<Method>("Back");
    conveyor().onDialogEvent(PE_Line::dialogFill, page);
    page.length = "12.5 m";
    RecordingLinePage::RowFields& exit = page.at(Row::exit);
    exit.control = "Back";
    exit.controlOwn = true;
    exit.front = true;
    exit.rear = false;
    exit.rearOwn = true;
    RecordingLinePage::RowFields& entrance = page.at(Row::entrance);
    entrance.shown = false;
    entrance.control = "Back";
    entrance.front = true;
    conveyor().onDialogEvent(PE_Line::dialogApply, page);
    PE_ActiveLine& belt = conveyor();
    EXPECT_EQ(belt.length(), 12.5);
    EXPECT_EQ(pathOf(belt.backwardControl(Row::exit)), "Back");
    EXPECT_TRUE(belt.hasLineFlag(PE_Line::bwExitBegin));
    EXPECT_FALSE(belt.hasLineFlag(PE_Line::bwExitEnd));
    EXPECT_EQ(belt.backwardControl(Row::entrance), nullptr) << "a row not shown is kept";
    EXPECT_FALSE(belt.hasLineFlag(PE_Line::bwEntryBegin));
    EXPECT_EQ(page.at(Row::entrance).control, "") << "the page shows what the line has";

    // Refused, the length stays, and the page shows it again.
    page.length = "-1 m";
    conveyor().onDialogEvent(PE_Line::dialogApply, page);
    EXPECT_EQ(belt.length(), 12.5);
    EXPECT_EQ(page.length, "12.5 m");
}

// A derived line shows what it inherits as inherited; applied so, the length and the controls
// follow the class, which later changes reach.
TEST_F(LineDialogEventsTest, WhatIsLeftInheritedFollowsTheOrigin) {
    auto* classLine = new Line(nullptr, NwObj::modeDerive);
    classLine->setName("ClassLine", 9);
    ASSERT_TRUE(root->adopt(classLine, false));
    LineModelTest::setLength(classLine, 8);
    PE_Line& origin = LineModelTest::conveyorOf(classLine);
    ASSERT_EQ(Request("BwEntranceCtrl").text("Back").assign(origin).getErrorNumber(), 0u);
    auto* derived = static_cast<Line*>(NwObj::cloneAndRepair(classLine, NwObj::modeDerive));
    place(derived, "Derived");
    PE_Line& belt = LineModelTest::conveyorOf(derived);
    LineModelTest::setLength(derived, 6);
    belt.onDialogEvent(PE_Line::dialogFill, page);
    EXPECT_EQ(page.at(Row::entrance).control, "Back");
    EXPECT_FALSE(page.at(Row::entrance).controlOwn);
    EXPECT_FALSE(page.at(Row::entrance).rearOwn);
    page.ownLength = false;
    belt.onDialogEvent(PE_Line::dialogApply, page);
    EXPECT_EQ(belt.length(), 8);
    EXPECT_FALSE(belt.hasLineFlag(PE_Line::ownLength));
    EXPECT_FALSE(belt.hasLineFlag(PE_Line::ownBwEntryCtrl));
    LineModelTest::setLength(classLine, 9);
    EXPECT_EQ(belt.length(), 9);
    ASSERT_EQ(Request("BwEntranceCtrl").text("Other").assign(origin).getErrorNumber(), 0u);
    EXPECT_EQ(pathOf(belt.backwardControl(Row::entrance)), "Other");
}

} // namespace
