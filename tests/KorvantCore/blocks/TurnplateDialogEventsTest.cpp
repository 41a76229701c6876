// What a turnplate shows on its dialog's page, which controls its strategy enables, what it
// takes back, and the table its attribute list is edited in until the dialog is applied.
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/blocks/TurnplatePages.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/blocks/RecordingStrategyPage.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

using Control = TurnplatePage::Control;

// Plays the attributes page with plain fields: the plate writes what it shows into them, and a
// test overwrites them as a user typing would before it sends the next event. The strategy,
// control, type and inherit fields the tests use are not declared here and come from the base.
class RecordingTurnplatePage : public RecordingStrategyPage<TurnplatePage> {
public:
    std::int32_t angle() const override { return angleShown; }
    bool angleOwn() const override { return angleIsOwn; }
    void showAngle(std::int32_t degrees, bool own) override {
        angleShown = degrees;
        angleIsOwn = own;
    }
    // Keeps the last state told for a control. Tests read it with operator[], so a control the
    // plate never mentioned reads as false.
    void enable(Control which, bool on) override { enabled[which] = on; }

    std::int32_t angleShown = 0;
    bool angleIsOwn = true;
    std::map<Control, bool> enabled;
};

class RecordingTurnplateStatistics : public TurnplateStatisticsPage {
public:
    void showRotation(const std::optional<Rotation>& shown) override {
        rotation = shown;
        ++shows;
    }
    std::optional<Rotation> rotation;
    // Counts the calls, so a test can tell one filling from several, which the stored rotation
    // alone would not show.
    int shows = 0;
};

class RecordingTurnplatePages : public TurnplatePages {
public:
    // Both pages are members handed out by address, so they stay owned by this object and keep
    // their fields from one event to the next.
    TurnplatePage* attributes() override { return &page; }
    TurnplateStatisticsPage* statistics() override { return &statisticsPage; }
    RecordingTurnplatePage page;
    RecordingTurnplateStatistics statisticsPage;
};

class TurnplateDialogEventsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        plate = add<NwTurnplate>("Turnplate");
    }
    void event(NwTurnplate& of, int code) { of.onDialogEvent(code, pages); }
    RecordingTurnplatePage& page() { return pages.page; }
    // Gives an empty text for a cell that holds no string or a null one, so a comparison fails
    // instead of building a std::string from null.
    static std::string text(List& list, std::int32_t column, std::int32_t row) {
        TransientObject cell;
        list.getCell(column, row, cell);
        const char* shown = cell.getKind() == TransientObject::kindString ? cell.getString() : "";
        return shown ? shown : "";
    }
    static std::int64_t integer(List& list, std::int32_t column, std::int32_t row) {
        TransientObject cell;
        list.getCell(column, row, cell);
        return cell.getInteger();
    }
    // Writes the name into column 1 and the angle into the last column; columns and rows count
    // from 1. In a table of three columns the value column between them is left untouched.
    static void setRow(List& list, std::int32_t row, const char* name, std::int32_t degrees) {
        TransientObject cell;
        cell.setString(name);
        list.setCell(1, row, cell, false);
        cell.setInteger(degrees);
        list.setCell(list.columnCount(), row, cell, false);
    }

    NwTurnplate* plate = nullptr;
    RecordingTurnplatePages pages;
};

TEST_F(TurnplateDialogEventsTest, EachStrategyEnablesTheControlsItUses) {
    struct Case {
        std::int32_t strategy;
        bool control;
        bool angle;
        bool list;
        bool type;
    };
    // The two list strategies keep the angle enabled because the fixed angle still serves units
    // that no row matches. Only the attribute strategy compares values, so only it needs a type.
    for (const Case c : {Case{NwTurnplate::fixedAngle, false, true, false, false},
                         Case{NwTurnplate::byAttribute, false, true, true, true},
                         Case{NwTurnplate::byName, false, true, true, false},
                         Case{NwTurnplate::byControl, true, false, false, false}}) {
        SCOPED_TRACE(c.strategy);
        // The event carries just a code; the strategy picked is what the page shows, so it has to
        // be set before the event is sent.
        page().strategyShown = c.strategy;
        event(*plate, NwTurnplate::strategyPicked);
        EXPECT_EQ(page().enabled[Control::strategyControl], c.control);
        EXPECT_EQ(page().enabled[Control::angle], c.angle);
        EXPECT_EQ(page().enabled[Control::attributeList], c.list);
        EXPECT_EQ(page().enabled[Control::attributeType], c.type);
    }
    // Nothing was applied, so filling brings back the plate's own fixed angle of 90 in place of
    // the last strategy picked, byControl.
    event(*plate, NwTurnplate::dialogFill);
    EXPECT_EQ(page().strategyShown, NwTurnplate::fixedAngle);
    EXPECT_EQ(page().angleShown, 90);
    EXPECT_FALSE(page().inherited);
    EXPECT_TRUE(page().enabled[Control::angle]);
    EXPECT_FALSE(page().enabled[Control::attributeList]);
    // Of the five events sent, four picks and one filling, only the filling shows the statistics.
    EXPECT_EQ(pages.statisticsPage.shows, 1);
}

TEST_F(TurnplateDialogEventsTest, TheDialogRoundsTheAngleToAQuarterTurn) {
    // Halves go away from zero: 135 is 1.5 quarters and becomes 2, so 180; -45 is -0.5 and becomes
    // -1, so -90; 44 is just under half a quarter and becomes 0.
    for (auto [typed, taken] :
         {std::pair{100, 90}, std::pair{135, 180}, std::pair{-45, -90}, std::pair{44, 0}}) {
        SCOPED_TRACE(typed);
        event(*plate, NwTurnplate::dialogFill);
        page().angleShown = typed;
        event(*plate, NwTurnplate::dialogApply);
        EXPECT_EQ(plate->angle(), taken);
    }
}

// The rows typed into the table become the list only when the dialog is applied, each angle
// rounded; closing the dialog drops the table and leaves the list as it was.
TEST_F(TurnplateDialogEventsTest, TheListTableIsTakenOnApplyWithItsAnglesRounded) {
    event(*plate, NwTurnplate::dialogFill);
    page().strategyShown = NwTurnplate::byName;
    event(*plate, NwTurnplate::strategyPicked);
    event(*plate, NwTurnplate::listButton);
    Table* table = plate->listEditor();
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->name(), "AttributeList");
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->cellFormatType(2, 1), ldtInteger);
    ASSERT_NE(table->comment(), nullptr);
    EXPECT_NE(std::string(table->comment()).find("names of the MUs"), std::string::npos);
    // The plate owns its list, so the table can be edited; an inherited list's table has mode 0
    // instead.
    EXPECT_EQ(table->editMode(), 2);
    setRow(*table, 1, "box", 100);
    setRow(*table, 2, "Pallet", 135);
    event(*plate, NwTurnplate::dialogClose);
    EXPECT_EQ(plate->listEditor(), nullptr);
    ASSERT_NE(plate->attributeList(), nullptr);
    EXPECT_EQ(plate->attributeList()->count(), 0) << "closed without applying";

    // Closing dropped the first table, so the pointer has to be fetched again before rows are
    // typed.
    event(*plate, NwTurnplate::listButton);
    table = plate->listEditor();
    ASSERT_NE(table, nullptr);
    setRow(*table, 1, "box", 100);
    setRow(*table, 2, "Pallet", 135);
    // Pressing the button once more must not build a new table, or the rows just typed would be
    // lost before the apply.
    event(*plate, NwTurnplate::listButton);
    EXPECT_EQ(plate->listEditor(), table) << "an open table is shown again";
    event(*plate, NwTurnplate::dialogApply);
    EXPECT_EQ(plate->strategy(), NwTurnplate::byName);
    // Table row 1 is list index 0. The typed 100 arrives as 90 and 135 as 180.
    const MUAttributeList& rows = *plate->attributeList();
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.at(0).successor, 90);
    EXPECT_EQ(rows.at(1).successor, 180);

    // Filled again, the open table shows the list as the plate holds it now.
    event(*plate, NwTurnplate::dialogFill);
    // Applying leaves the table open, and filling rewrites that same table, so its first angle now
    // reads 90 instead of the typed 100.
    ASSERT_EQ(plate->listEditor(), table);
    EXPECT_EQ(integer(*table, 2, 1), 90);
    EXPECT_EQ(text(*table, 1, 2), "Pallet");
}

// A table of the name strategy's two columns does not suit the attribute strategy, which asks
// for a value column of the attribute type; the fixed angle needs no table.
TEST_F(TurnplateDialogEventsTest, AStrategyPickedDropsATableOfOtherColumns) {
    // The button goes by the strategy the page shows; the plate itself still has the fixed angle,
    // as nothing is applied in this test.
    page().strategyShown = NwTurnplate::byName;
    event(*plate, NwTurnplate::listButton);
    ASSERT_NE(plate->listEditor(), nullptr);
    page().strategyShown = NwTurnplate::byAttribute;
    event(*plate, NwTurnplate::strategyPicked);
    EXPECT_EQ(plate->listEditor(), nullptr);
    page().typeShown = ldtInteger;
    event(*plate, NwTurnplate::listButton);
    Table* table = plate->listEditor();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 3);
    EXPECT_NE(std::string(table->comment()).find("attributes of the MUs"), std::string::npos);
    page().typeShown = ldtReal;
    event(*plate, NwTurnplate::attributeTypePicked);
    // Picking another type changes the value column of the open table in place, so the pointer
    // taken above still serves.
    EXPECT_EQ(table->cellFormatType(2, 1), ldtReal);
    page().strategyShown = NwTurnplate::fixedAngle;
    event(*plate, NwTurnplate::strategyPicked);
    EXPECT_EQ(plate->listEditor(), nullptr);
}

// A derived plate: what it does not hold itself shows as inherited, the inherited list's table
// is read-only, and applying with inherited fields takes the origin's settings and list.
TEST_F(TurnplateDialogEventsTest, ADerivedPlateTakesTheOriginsSettingsForInheritedFields) {
    event(*plate, NwTurnplate::dialogFill);
    page().strategyShown = NwTurnplate::byName;
    page().angleShown = 180;
    event(*plate, NwTurnplate::listButton);
    setRow(*plate->listEditor(), 1, "crate", 270);
    event(*plate, NwTurnplate::dialogApply);
    ASSERT_EQ(plate->attributeList()->count(), 1);

    auto* derived = new NwTurnplate(plate, NwObj::modeDerive);
    place(derived, "Derived");
    // The derived plate gets pages of its own, so nothing left in the origin's fields can pass for
    // an inherited value.
    RecordingTurnplatePages derivedPages;
    derived->onDialogEvent(NwTurnplate::dialogFill, derivedPages);
    RecordingTurnplatePage& shown = derivedPages.page;
    EXPECT_FALSE(shown.strategyIsOwn);
    EXPECT_FALSE(shown.angleIsOwn);
    EXPECT_TRUE(shown.inherited);
    derived->onDialogEvent(NwTurnplate::listButton, derivedPages);
    ASSERT_NE(derived->listEditor(), nullptr);
    EXPECT_EQ(derived->listEditor()->editMode(), 0) << "read-only while inherited";
    // The flag on the page decides: clearing it and sending the event turns the open table from
    // read-only to editable without reopening it.
    shown.inherited = false;
    derived->onDialogEvent(NwTurnplate::listInheritChanged, derivedPages);
    EXPECT_EQ(derived->listEditor()->editMode(), 2);
    shown.inherited = true;
    // The angle is still marked as inherited, so this 0 is ignored at the apply and the origin's
    // 180 stays.
    shown.angleShown = 0;
    derived->onDialogEvent(NwTurnplate::dialogApply, derivedPages);
    EXPECT_EQ(derived->angle(), 180) << "inherited";
    // Compares addresses: an inherited list is the origin's very object, not an equal copy.
    EXPECT_EQ(derived->attributeList(), plate->attributeList());
    EXPECT_FALSE(derived->ownsValue(NwTurnplate::ownAttributeList));

    shown.angleIsOwn = true;
    // With the angle marked as own the typed value counts: 275 is about 3.06 quarters, so it
    // becomes 270.
    shown.angleShown = 275;
    shown.inherited = false;
    derived->onDialogEvent(NwTurnplate::listButton, derivedPages);
    setRow(*derived->listEditor(), 1, "crate", 90);
    derived->onDialogEvent(NwTurnplate::dialogApply, derivedPages);
    EXPECT_EQ(derived->angle(), 270);
    EXPECT_TRUE(derived->ownsValue(NwTurnplate::ownAngle));
    // Applying with the inherit flag cleared gives the derived plate a separate list, so its 90
    // does not reach the origin's row.
    ASSERT_NE(derived->attributeList(), plate->attributeList());
    EXPECT_EQ(derived->attributeList()->at(0).successor, 90);
    EXPECT_EQ(plate->attributeList()->at(0).successor, 270) << "the origin keeps its list";
}

TEST_F(TurnplateDialogEventsTest, TheStrategyControlIsTakenAsTypedAndShownAsItsPath) {
    event(*plate, NwTurnplate::dialogFill);
    page().strategyShown = NwTurnplate::byControl;
    // Blanks and tabs around the name are dropped before it is stored, so the next filling shows
    // the bare path.
    page().control = "  Turner\t";
    event(*plate, NwTurnplate::dialogApply);
    ASSERT_NE(plate->strategyCtrl(), nullptr);
    EXPECT_EQ(plate->strategyCtrl()->getPath().value_or(""), "Turner");
    event(*plate, NwTurnplate::dialogFill);
    EXPECT_EQ(page().control, "Turner");
    EXPECT_TRUE(page().enabled[Control::strategyControl]);
    // Only a blank remains, which leaves no name at all, so the apply ends with a null control
    // rather than one with an empty path.
    page().control = " ";
    event(*plate, NwTurnplate::dialogApply);
    EXPECT_EQ(plate->strategyCtrl(), nullptr) << "a blank field removes the control";
}

} // namespace
