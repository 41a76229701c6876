// What a converter shows on its dialog's page, which controls its strategy shows, what it takes
// back, and the table its attribute list is edited in until the dialog is applied.
#include "KorvantCore/blocks/ConverterPages.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/blocks/RecordingStrategyPage.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

using ConverterControl = ConverterPage::Control;

// Holds the page's contents in plain fields. A test sets them as a user would set the controls,
// sends an event, and reads back what the converter wrote. Fields used below but not declared
// here, such as strategyShown, inherited and control, come from the base class.
class RecordingConverterPage : public RecordingStrategyPage<ConverterPage> {
public:
    // The getter and the show method share one field, so an apply with no edit in between hands
    // back exactly what the last fill showed.
    std::int32_t defaultExit() const override { return exitShown; }
    bool defaultExitOwn() const override { return exitIsOwn; }
    void showDefaultExit(std::int32_t side, bool own) override {
        exitShown = side;
        exitIsOwn = own;
    }
    double gap() const override { return gapShown; }
    bool gapOwn() const override { return gapIsOwn; }
    void showGap(double value, const std::string& unit, bool own) override {
        gapShown = value;
        gapUnit = unit;
        gapIsOwn = own;
    }
    // Keeps only the latest call for each control, so a control that one strategy turned on stays
    // on here until the converter turns it off.
    void show(ConverterControl which, bool on) override { shown[which] = on; }

    std::int32_t exitShown = 0;
    // Own until a fill says otherwise. An apply goes by this flag as well as by the number: with
    // it false, the exit typed on the page is not taken.
    bool exitIsOwn = true;
    double gapShown = 0;
    std::string gapUnit;
    bool gapIsOwn = true;
    // Reading a control that has had no call yields false, because operator[] adds a missing entry
    // with that value.
    std::map<ConverterControl, bool> shown;
};

// An empty moving is both the starting state and a value the converter can show, so shows counts
// the calls to tell the two apart.
class RecordingConverterStatistics : public ConverterStatisticsPage {
public:
    void showMoving(const std::optional<Moving>& value) override {
        moving = value;
        ++shows;
    }
    std::optional<Moving> moving;
    int shows = 0;
};

// Owns both pages and hands out their addresses, so neither is null and both live as long as this
// object.
class RecordingConverterPages : public ConverterPages {
public:
    ConverterPage* attributes() override { return &page; }
    ConverterStatisticsPage* statistics() override { return &statisticsPage; }
    RecordingConverterPage page;
    RecordingConverterStatistics statisticsPage;
};

// Each test gets a new fixture, hence a new converter and untouched pages. Within a test the page
// fields carry over from event to event, and several tests rely on a value set earlier.
class ConverterDialogEventsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        converter = add<NwConverter>("Converter");
    }
    // The model language is shared by the whole process. Without this, the test that switches it
    // would change the table name that later tests expect. It runs even when an ASSERT has ended
    // the test early.
    void TearDown() override {
        Palete::setModelLanguage(languageBefore);
        ModelTest::TearDown();
    }
    // The converter reads its input from the pages during the call, so the fields must be set
    // before the event is sent.
    void event(int code) { converter->onDialogEvent(code, pages); }
    RecordingConverterPage& page() { return pages.page; }
    // A cell that holds no string, or a null one, reads as "", the same as an empty cell.
    static std::string text(List& list, std::int32_t column, std::int32_t row) {
        TransientObject cell;
        list.getCell(column, row, cell);
        const char* shown = cell.getKind() == TransientObject::kindString ? cell.getString() : "";
        return shown ? shown : "";
    }
    // The side goes into the last column, so the helper fits both table layouts: column 2 of the
    // two-column table, column 3 of the three-column one, whose value column it leaves alone. The
    // side is passed as text.
    static void setRow(List& list, std::int32_t row, const char* name, const char* side) {
        TransientObject cell;
        cell.setString(name);
        list.setCell(1, row, cell, false);
        cell.setString(side);
        list.setCell(list.columnCount(), row, cell, false);
    }

    // Read while the fixture is constructed, before any test body can change the language.
    const int languageBefore = Palete::modelLanguageCode();
    NwConverter* converter = nullptr;
    RecordingConverterPages pages;
};

TEST_F(ConverterDialogEventsTest, EachStrategyShowsTheControlsItUses) {
    struct Case {
        std::int32_t strategy;
        bool control;
        bool list;
        bool defaultExit;
        bool type;
        bool gap;
    };
    // The order matters little, but each case starts from the controls the one before it left:
    // byName follows byAttribute, so the type control must be actively hidden again.
    for (const Case c : {Case{NwConverter::oppositeSide, false, false, false, false, false},
                         Case{NwConverter::byAttribute, false, true, true, true, false},
                         Case{NwConverter::byName, false, true, true, false, false},
                         Case{NwConverter::byMethod, true, false, false, false, false},
                         Case{NwConverter::defaultExit, false, false, true, false, false},
                         Case{NwConverter::feedIn, false, false, false, false, true}}) {
        // Names the strategy in a failure message, since the same five checks run for every case.
        SCOPED_TRACE(c.strategy);
        page().strategyShown = c.strategy;
        event(NwConverter::strategyPicked);
        EXPECT_EQ(page().shown[ConverterControl::strategyControl], c.control);
        EXPECT_EQ(page().shown[ConverterControl::attributeList], c.list);
        EXPECT_EQ(page().shown[ConverterControl::defaultExit], c.defaultExit);
        EXPECT_EQ(page().shown[ConverterControl::attributeType], c.type);
        EXPECT_EQ(page().shown[ConverterControl::gap], c.gap);
    }
    // The page still says feedIn, but no apply has run. The fill therefore puts back the
    // converter's own strategy, defaultExit, and hides the gap control that feedIn had turned on.
    event(NwConverter::dialogFill);
    EXPECT_EQ(page().strategyShown, NwConverter::defaultExit);
    EXPECT_EQ(page().exitShown, 0);
    EXPECT_FALSE(page().inherited);
    EXPECT_TRUE(page().shown[ConverterControl::defaultExit]);
    EXPECT_FALSE(page().shown[ConverterControl::gap]);
}

// The gap is taken only under the feed-in strategy, a negative one as 0; the default exit only
// under the strategies that use it.
TEST_F(ConverterDialogEventsTest, TheApplyTakesWhatTheStrategyUses) {
    event(NwConverter::dialogFill);
    EXPECT_EQ(page().gapUnit, "m");
    page().strategyShown = NwConverter::feedIn;
    page().gapShown = 2.5;
    page().exitShown = 3;
    event(NwConverter::dialogApply);
    EXPECT_EQ(converter->strategy(), NwConverter::feedIn);
    EXPECT_DOUBLE_EQ(converter->feedInGap(), 2.5);
    EXPECT_EQ(converter->defaultExitSide(), 0) << "feed-in has no default exit";
    page().gapShown = -1;
    event(NwConverter::dialogApply);
    EXPECT_DOUBLE_EQ(converter->feedInGap(), 0);
    // The exit is still 3 on the page from the first step, as no fill has run since. Now that the
    // strategy uses it, the apply takes it, while the gap of 4 is left on the page.
    page().strategyShown = NwConverter::defaultExit;
    page().gapShown = 4;
    event(NwConverter::dialogApply);
    EXPECT_EQ(converter->defaultExitSide(), 3);
    EXPECT_DOUBLE_EQ(converter->feedInGap(), 0) << "only feed-in takes the gap";
    // The fill overwrites the untaken 4 with the converter's gap, 0.
    event(NwConverter::dialogFill);
    EXPECT_EQ(page().exitShown, 3);
    EXPECT_DOUBLE_EQ(page().gapShown, 0);
}

// The rows typed into the table become the list only when the dialog is applied; closing the
// dialog drops the table and leaves the list as it was.
TEST_F(ConverterDialogEventsTest, TheListTableIsTakenOnApplyAndDroppedOnClose) {
    event(NwConverter::dialogFill);
    page().strategyShown = NwConverter::byName;
    event(NwConverter::strategyPicked);
    event(NwConverter::listButton);
    Table* table = converter->findEditorTable();
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->name(), "AttributeList");
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->cellFormatType(2, 1), ldtString);
    EXPECT_EQ(table->editMode(), 2);
    setRow(*table, 1, "box", "1");
    event(NwConverter::dialogClose);
    EXPECT_EQ(converter->findEditorTable(), nullptr);
    // The list exists even with no rows, so an empty list is told by its count and not by a null
    // pointer.
    ASSERT_NE(converter->attributeList(), nullptr);
    EXPECT_EQ(converter->attributeList()->count(), 0) << "closed without applying";

    event(NwConverter::listButton);
    table = converter->findEditorTable();
    ASSERT_NE(table, nullptr);
    setRow(*table, 1, "box", "1");
    setRow(*table, 2, "Pallet", "3");
    // A second press must keep the rows typed so far, since the apply below reads both of them
    // from this table.
    event(NwConverter::listButton);
    EXPECT_EQ(converter->findEditorTable(), table) << "an open table is shown again";
    event(NwConverter::dialogApply);
    EXPECT_EQ(converter->strategy(), NwConverter::byName);
    // Table rows count from 1 and list entries from 0: row 2, "Pallet" with the text "3", becomes
    // entry 1 with the number 3 as its successor.
    const MUAttributeList& rows = *converter->attributeList();
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.at(0).successor, 1);
    EXPECT_EQ(rows.at(1).successor, 3);

    // Filled again, the open table shows the list as the converter holds it now.
    setRow(*table, 1, "crate", "2");
    // The "crate" row was never applied, so the fill discards it. The table object stays the same
    // and only its cells are rewritten.
    event(NwConverter::dialogFill);
    ASSERT_EQ(converter->findEditorTable(), table);
    EXPECT_EQ(text(*table, 1, 1), "box");
    EXPECT_EQ(text(*table, 2, 1), "1");
    EXPECT_EQ(text(*table, 1, 2), "Pallet");
}

// A table of the name strategy's two columns does not suit the attribute strategy, which asks
// for a value column of the attribute type; a strategy without a list closes the table.
TEST_F(ConverterDialogEventsTest, AStrategyPickedDropsATableOfOtherColumns) {
    Palete::setModelLanguage(10);
    page().strategyShown = NwConverter::byName;
    // No apply has run, so the columns follow the strategy chosen on the page, not the one the
    // converter holds.
    event(NwConverter::listButton);
    ASSERT_NE(converter->findEditorTable(), nullptr);
    EXPECT_STREQ(converter->findEditorTable()->name(), "Attributliste");
    page().strategyShown = NwConverter::byAttribute;
    event(NwConverter::strategyPicked);
    EXPECT_EQ(converter->findEditorTable(), nullptr);
    page().typeShown = ldtInteger;
    event(NwConverter::listButton);
    Table* table = converter->findEditorTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->cellFormatType(2, 1), ldtInteger);
    page().typeShown = ldtReal;
    // A new type reformats the value column of the open table in place, so the pointer taken above
    // still serves. Changing to a strategy with other columns drops the table instead.
    event(NwConverter::attributeTypePicked);
    EXPECT_EQ(table->cellFormatType(2, 1), ldtReal);
    page().strategyShown = NwConverter::feedIn;
    event(NwConverter::strategyPicked);
    EXPECT_EQ(converter->findEditorTable(), nullptr);
    page().strategyShown = NwConverter::byName;
    event(NwConverter::listButton);
    ASSERT_NE(converter->findEditorTable(), nullptr);
    converter->deleteEditorTable();
    EXPECT_EQ(converter->findEditorTable(), nullptr);
}

// A derived converter: what it does not hold itself shows as inherited, the inherited list's
// table is read-only, and applying with inherited fields takes the origin's settings and list.
TEST_F(ConverterDialogEventsTest, ADerivedConverterTakesTheOriginsSettingsForInheritedFields) {
    event(NwConverter::dialogFill);
    page().strategyShown = NwConverter::byName;
    page().exitShown = 2;
    event(NwConverter::listButton);
    setRow(*converter->findEditorTable(), 1, "crate", "3");
    event(NwConverter::dialogApply);
    ASSERT_EQ(converter->attributeList()->count(), 1);

    // Derived only after the origin's apply, so it starts out inheriting byName, exit 2 and the
    // list with "crate" to 3.
    auto* derived = new NwConverter(converter, NwObj::modeDerive);
    place(derived, "Derived");
    // The derived converter needs pages of its own; on shared ones its fill would overwrite the
    // origin's fields, which are used again at the end.
    RecordingConverterPages derivedPages;
    derived->onDialogEvent(NwConverter::dialogFill, derivedPages);
    RecordingConverterPage& shown = derivedPages.page;
    EXPECT_EQ(shown.strategyShown, NwConverter::byName);
    EXPECT_FALSE(shown.strategyIsOwn);
    EXPECT_FALSE(shown.exitIsOwn);
    EXPECT_TRUE(shown.inherited);
    derived->onDialogEvent(NwConverter::listButton, derivedPages);
    ASSERT_NE(derived->findEditorTable(), nullptr);
    EXPECT_EQ(derived->findEditorTable()->editMode(), 0) << "read-only while inherited";
    // Clearing the mark unlocks the open table at once, from edit mode 0 to 2, before any apply.
    shown.inherited = false;
    derived->onDialogEvent(NwConverter::listInheritChanged, derivedPages);
    EXPECT_EQ(derived->findEditorTable()->editMode(), 2);
    shown.inherited = true;
    // The fill marked the exit as not own, so this 0 is ignored and the origin's 2 still applies.
    shown.exitShown = 0;
    derived->onDialogEvent(NwConverter::dialogApply, derivedPages);
    EXPECT_EQ(derived->defaultExitSide(), 2) << "inherited";
    // Compares pointers: while inherited, the list is the origin's very object, not an equal copy.
    EXPECT_EQ(derived->attributeList(), converter->attributeList());

    // With the exit marked own and the list no longer inherited, the same apply now stores 1 and
    // gives the derived converter a separate list.
    shown.exitIsOwn = true;
    shown.exitShown = 1;
    shown.inherited = false;
    derived->onDialogEvent(NwConverter::listButton, derivedPages);
    setRow(*derived->findEditorTable(), 1, "crate", "0");
    derived->onDialogEvent(NwConverter::dialogApply, derivedPages);
    EXPECT_EQ(derived->defaultExitSide(), 1);
    ASSERT_NE(derived->attributeList(), converter->attributeList());
    EXPECT_EQ(derived->attributeList()->at(0).successor, 0);
    EXPECT_EQ(converter->attributeList()->at(0).successor, 3) << "the origin keeps its list";

    // The origin's new default exit reaches the derived converter only while it inherits it.
    page().exitShown = 0;
    // The origin's exit goes from 2 to 0, but the derived converter keeps the 1 it now holds
    // itself.
    event(NwConverter::dialogApply);
    EXPECT_EQ(derived->defaultExitSide(), 1);
}

TEST_F(ConverterDialogEventsTest, TheStrategyControlIsTakenAsTypedAndShownAsItsPath) {
    event(NwConverter::dialogFill);
    page().strategyShown = NwConverter::byMethod;
    // The blanks and the tab around the name are dropped on apply. The test creates no object
    // called Chooser; the control is checked by its path alone.
    page().control = "  Chooser\t";
    event(NwConverter::dialogApply);
    ASSERT_NE(converter->strategyControl(), nullptr);
    EXPECT_EQ(converter->strategyControl()->getPath().value_or(""), "Chooser");
    // Replaces the typed text on the page with the stored path, which shows the trimmed form.
    event(NwConverter::dialogFill);
    EXPECT_EQ(page().control, "Chooser");
    EXPECT_TRUE(page().shown[ConverterControl::strategyControl]);
}

TEST_F(ConverterDialogEventsTest, TheStatisticsPageShowsTheMovingPortionsOnlyWhenGathered) {
    event(NwConverter::dialogFill);
    ASSERT_EQ(pages.statisticsPage.shows, 1);
    // Must stop the test on failure, because the next line reads through the optional.
    ASSERT_TRUE(pages.statisticsPage.moving.has_value());
    EXPECT_DOUBLE_EQ(pages.statisticsPage.moving->emptyPercent, 0);
    // Turns statistics off on the converter's carrier. The next fill still calls the page, raising
    // the count to 2, but passes an empty value instead of zeros.
    MatCarrier::carrierOf(converter)->setStatistics(false, true);
    event(NwConverter::dialogFill);
    EXPECT_EQ(pages.statisticsPage.shows, 2);
    EXPECT_FALSE(pages.statisticsPage.moving.has_value());
}

} // namespace
