// A station's exit-strategy page without its window: filled from the settings, applied against
// the settings of the station's class, and the tables the page edits the shares, the sequence
// and the attribute rows in.
#include "KorvantCore/carriers/ExitStrategyPage.h"

#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/ImpTransport.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = MatCarrierSelection::Kind;
using Group = ExitStrategyPage::Group;

// The page's boxes are plain values that a test sets as the user would.
class RecordingExitStrategyPage : public ExitStrategyPage {
public:
    // The show methods and the getters work on the same fields, so a value that a test writes
    // stands until the settings show something new, and an apply reads it back through the
    // getters. The changed flag is kept beside the value, so a test can set one without the other.
    void showKind(std::uint8_t shown, bool changed) override {
        kind = shown;
        kindIsChanged = changed;
    }
    std::uint8_t chosenKind() const override { return kind; }
    bool kindChanged() const override { return kindIsChanged; }
    void showBlocking(bool checked, bool changed, bool enabled) override {
        blocking = checked;
        blockingIsChanged = changed;
        blockingEnabled = enabled;
    }
    bool blockingChecked() const override { return blocking; }
    bool blockingChanged() const override { return blockingIsChanged; }
    // Keeps the last state shown for the group. A group that was not shown at all reads as false
    // through the map's operator[], the same as a hidden one.
    void showGroup(Group group, bool shown) override { groups[group] = shown; }
    void showInherited(bool set) override { inherited = set; }
    bool inheritedSet() const override { return inherited; }
    void showAttributeType(std::int32_t type, bool changed) override {
        attributeType = type;
        typeIsChanged = changed;
    }
    std::int32_t chosenAttributeType() const override { return attributeType; }
    bool attributeTypeChanged() const override { return typeIsChanged; }
    void showDefaultSuccessor(std::int32_t successor, bool changed) override {
        defaultSuccessor = successor;
        defaultIsChanged = changed;
    }
    std::int32_t typedDefaultSuccessor() const override { return defaultSuccessor; }
    bool defaultSuccessorChanged() const override { return defaultIsChanged; }
    void showNextSuccessor(const std::optional<std::string>& text) override { next = text; }
    // The path may be null, for no target. The field is then cleared, so that a target from an
    // earlier fill does not remain on the page.
    void showTarget(const PathVar* path, bool local) override {
        if (path)
            target = *path;
        else
            target.clear();
        targetIsLocal = local;
    }
    const PathVar& typedTarget() const override { return target; }
    bool targetLocalSet() const override { return targetIsLocal; }
    void showMaxDwellTime(const DistributedTime& time, bool changed) override {
        dwellTime.assign(time);
        dwellTimeIsChanged = changed;
    }
    const DistributedTime& typedMaxDwellTime() const override { return dwellTime; }
    bool maxDwellTimeChanged() const override { return dwellTimeIsChanged; }

    std::uint8_t kind = 0;
    bool kindIsChanged = false;
    bool blocking = false;
    bool blockingIsChanged = false;
    // Starts as true, so the false expected for "requestWorker" can only come from a call of
    // showBlocking.
    bool blockingEnabled = true;
    std::map<Group, bool> groups;
    bool inherited = false;
    std::int32_t attributeType = 0;
    bool typeIsChanged = false;
    std::int32_t defaultSuccessor = 0;
    bool defaultIsChanged = false;
    std::optional<std::string> next;
    PathVar target;
    bool targetIsLocal = false;
    DistributedTime dwellTime;
    bool dwellTimeIsChanged = false;
};

// The station under test has three drains as its successors, and one page serves a whole test, for
// the station as well as for one derived from it. The model is not run here: events go straight to
// the settings, and the results are read from the page, the settings or the station's attributes.
class ExitStrategyPageTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        station = add<Place>("Station");
        for (const char* name : {"Drain1", "Drain2", "Drain3"})
            connect(station, add<Drain>(name));
    }
    // The node must have a MatCarrier with an exit strategy: the cast is not checked and the
    // pointer is dereferenced at once.
    MatCarrierSelection& settings(Node& node) const {
        return *static_cast<MatCarrier&>(*node.getCarrier()).exitStrategy();
    }
    // The assertion leaves only this helper. If the assignment fails, the failure is recorded
    // under the member's name, but the calling test goes on.
    void write(Node& node, const char* member, const std::vector<double>& values) {
        Request request(member);
        ASSERT_EQ(request.reals(values).assign(node).getErrorNumber(), 0u) << member;
    }
    // One attribute serves several kinds: the tests read the shares of "abs_ratio", the successor
    // numbers of "cyclic_sequence" and the weights of the random rule through it. What the numbers
    // mean therefore depends on the kind set at the time.
    std::vector<double> values(Node& node) {
        std::vector<double> read;
        Request("ExitStrategyPercentageValues").call(node).getRealVector(read);
        return read;
    }
    // The list button pressed for the strategy the page shows; the table it opened.
    List* openTable(MatCarrierSelection::EditTable purpose) {
        // The event carries no purpose, so the settings pick the table by themselves; the purpose
        // only selects which table is handed back. It has to match the strategy shown, and callers
        // check the result for null before they use it.
        settings(*station).onDialogEvent(MatCarrierSelection::listButton, page);
        return settings(*station).editTable(purpose);
    }
    // Writes column 1 of the row, the column that holds the shares or the sequence. The cell is a
    // real even where the column is formatted as integer, which lets a test enter a fraction such
    // as 2.7.
    static void setNumber(List& table, std::int32_t row, double value) {
        TransientObject cell;
        cell.setNumber(TransientObject::kindReal, value);
        table.setCell(1, row, cell, false);
    }

    // The name of the object the station carries its units to; empty for none.
    static const char* targetName(Node& node) {
        Request target("MUTarget");
        const NwObj* object = target.call(node).getObjectIfObject();
        return object ? object->getName() : "";
    }

    Place* station = nullptr;
    RecordingExitStrategyPage page;
};

// Each kind shows its own controls; the boxes show whose values they are.
TEST_F(ExitStrategyPageTest, TheFilledPageShowsTheControlsOfTheKind) {
    // What the page has to show for a kind. The attribute rule has listButtons false here,
    // although its rows are edited in a table too; the check adds that by joining the two flags.
    struct Case {
        const char* kind;
        bool listButtons;
        bool workerRequest;
        bool attributes;
        bool blockingEnabled;
    };
    const Case cases[] = {
        {"cyclic", false, false, false, true},         {"abs_ratio", true, false, false, true},
        {"linear_sequence", true, false, false, true}, {"requestWorker", false, true, false, false},
        {"mu_attribute", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_EQ(Request("ExitStrategy").text(c.kind).assign(*station).getErrorNumber(), 0u);
        // The same page is filled for each case, so a fill must also hide what the case before
        // showed: the list buttons shown for "linear_sequence" have to be gone again for
        // "requestWorker".
        settings(*station).onDialogEvent(MatCarrierSelection::dialogFill, page);
        EXPECT_EQ(page.kind, MatCarrierSelection::kindNamed(c.kind));
        EXPECT_TRUE(page.kindIsChanged) << "the station's own";
        EXPECT_EQ(page.groups[Group::listButtons], c.listButtons || c.attributes);
        EXPECT_EQ(page.groups[Group::workerRequest], c.workerRequest);
        EXPECT_EQ(page.groups[Group::attributes], c.attributes);
        EXPECT_EQ(page.blockingEnabled, c.blockingEnabled);
        EXPECT_FALSE(page.inherited);
        EXPECT_FALSE(page.next) << "nothing is aimed at before a unit comes";
    }
}

// A derived station takes the page's kind and blocking as its own only where the user changed
// the box; otherwise it takes its class's again.
TEST_F(ExitStrategyPageTest, ADerivedStationKeepsWhatThePageChangedAndTakesTheRestFromItsClass) {
    // Derived before the class gets its kind and percentages, so the fill below also shows that a
    // later change of the class reaches the derived station.
    auto* derived = static_cast<Place*>(station->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    ASSERT_EQ(Request("ExitStrategy").text("abs_ratio").assign(*station).getErrorNumber(), 0u);
    write(*station, "ExitStrategyPercentageValues", {50, 30, 20});
    MatCarrierSelection& own = settings(*derived);
    own.onDialogEvent(MatCarrierSelection::dialogFill, page);
    ASSERT_EQ(page.kind, Kind::absRatio);
    ASSERT_FALSE(page.kindIsChanged);
    EXPECT_TRUE(page.inherited);

    page.kind = Kind::cyclicSequence;
    page.kindIsChanged = true;
    // Unticked without its change flag. The value alone must not count, so the station still
    // blocks after the apply; had the box been left ticked, the check could not tell the
    // difference.
    page.blocking = false;
    own.onDialogEvent(MatCarrierSelection::dialogApply, page);
    EXPECT_EQ(own.kind(), Kind::cyclicSequence);
    EXPECT_TRUE(own.localFlags() & MatCarrierSelection::kindLocal);
    EXPECT_TRUE(own.blocking()) << "the blocking box was not changed";
    EXPECT_FALSE(own.localFlags() & MatCarrierSelection::blockingLocal);

    page.kindIsChanged = false;
    // Unticked again, since an apply refills the page and the station had kept its blocking. This
    // time the flag goes with it, while the cleared kind flag gives up the station's own cyclic
    // sequence.
    page.blocking = false;
    page.blockingIsChanged = true;
    own.onDialogEvent(MatCarrierSelection::dialogApply, page);
    EXPECT_EQ(own.kind(), Kind::absRatio) << "the class's kind again";
    // Compares the pointers, not the numbers: the derived station must use the very data object of
    // its class again, not a copy with equal percentages.
    EXPECT_EQ(own.data(), settings(*station).data()) << "and its percentages";
    EXPECT_FALSE(own.blocking());
    EXPECT_TRUE(own.localFlags() & MatCarrierSelection::blockingLocal);
}

// Carrying away on a derived station: the fields show the class's target and dwell time as
// inherited; a typed dwell time and target become the station's own, and clearing the dwell
// time's change flag returns it to the class's, which it then follows.
TEST_F(ExitStrategyPageTest, TheDwellTimeFieldReturnsToTheClassValue) {
    auto* derived = static_cast<Place*>(station->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    ASSERT_EQ(Request("ExitStrategy").text("requestWorker").assign(*station).getErrorNumber(), 0u);
    ASSERT_EQ(Request("MaxDwellTime")
                  .number(30, TransientObject::kindTime)
                  .assign(*station)
                  .getErrorNumber(),
              0u);
    ASSERT_EQ(Request("MUTarget").text("Drain1").assign(*station).getErrorNumber(), 0u);
    // Hands the dwell time and the target just set on the class down to the derived station,
    // before its page is filled from them.
    settings(*station).propagateToDerivatives();
    MatCarrierSelection& own = settings(*derived);
    own.onDialogEvent(MatCarrierSelection::dialogFill, page);
    ASSERT_EQ(page.kind, Kind::requestWorker);
    EXPECT_FALSE(page.targetIsLocal);
    EXPECT_EQ(page.target.getPath(), std::optional<std::string>("Drain1"));
    EXPECT_FALSE(page.dwellTimeIsChanged);
    EXPECT_EQ(page.dwellTime.getValue(), 30);

    page.dwellTime.setConstant(45);
    page.dwellTimeIsChanged = true;
    page.target.assignText("Drain2");
    page.targetIsLocal = true;
    own.onDialogEvent(MatCarrierSelection::dialogApply, page);
    EXPECT_EQ(Request("MaxDwellTime").call(*derived).numericValue(), 45);
    EXPECT_STREQ(targetName(*derived), "Drain2");
    EXPECT_TRUE(page.dwellTimeIsChanged) << "the refilled field shows the station's own";
    EXPECT_TRUE(page.targetIsLocal);

    // Only the flag is cleared; the field still holds the 45 typed before. The apply must ignore
    // that value and go back to the class's 30. The target's flag stays set, so "Drain2" is kept.
    page.dwellTimeIsChanged = false;
    own.onDialogEvent(MatCarrierSelection::dialogApply, page);
    EXPECT_EQ(Request("MaxDwellTime").call(*derived).numericValue(), 30) << "the class's again";
    EXPECT_FALSE(page.dwellTimeIsChanged);
    // A new value on the class tells following from copying: a station that had merely taken over
    // the 30 would still answer 30 here, not 60.
    ASSERT_EQ(Request("MaxDwellTime")
                  .number(60, TransientObject::kindTime)
                  .assign(*station)
                  .getErrorNumber(),
              0u);
    settings(*station).propagateToDerivatives();
    EXPECT_EQ(Request("MaxDwellTime").call(*derived).numericValue(), 60) << "and follows it";
    EXPECT_STREQ(targetName(*derived), "Drain2") << "the target stays the station's own";
}

// Carrying away chosen on the page gives the station its transport importer, and the derived
// station that follows the class gets one that follows the class's; another kind chosen on the
// page takes the station's importer away again.
TEST_F(ExitStrategyPageTest, ThePageGivesAndTakesTheTransportImporter) {
    auto* derived = static_cast<Place*>(station->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    // Null stands for two cases: the node has no importer collection at all, or its collection
    // holds no transport importer. The checks below do not tell them apart.
    const auto importerOf = [](const Node& node) -> const ResImporter* {
        return node.importers() ? node.importers()->transportImporter() : nullptr;
    };
    MatCarrierSelection& shared = settings(*station);
    shared.onDialogEvent(MatCarrierSelection::dialogFill, page);
    page.kind = Kind::requestWorker;
    page.kindIsChanged = true;
    shared.onDialogEvent(MatCarrierSelection::dialogApply, page);
    ASSERT_EQ(shared.kind(), Kind::requestWorker);
    ASSERT_NE(importerOf(*station), nullptr);
    shared.propagateToDerivatives();
    ASSERT_EQ(settings(*derived).kind(), Kind::requestWorker);
    const ResImporter* following = importerOf(*derived);
    ASSERT_NE(following, nullptr);
    // Compares addresses, so the derived station's importer must refer to the class's own
    // alternatives, not to a copy that could drift away from them.
    EXPECT_EQ(&following->alternatives(), &importerOf(*station)->alternatives());

    shared.onDialogEvent(MatCarrierSelection::dialogFill, page);
    page.kind = Kind::cyclic;
    page.kindIsChanged = true;
    shared.onDialogEvent(MatCarrierSelection::dialogApply, page);
    EXPECT_EQ(importerOf(*station), nullptr);
    shared.propagateToDerivatives();
    EXPECT_EQ(importerOf(*derived), nullptr);
}

// The shares typed into the table reach the settings with the apply: anything but a number, and
// a negative share, is 0; an emptied table leaves the single share 100. Closing drops the table.
TEST_F(ExitStrategyPageTest, ThePercentageTableIsTakenOverByTheApply) {
    ASSERT_EQ(Request("ExitStrategy").text("abs_ratio").assign(*station).getErrorNumber(), 0u);
    write(*station, "ExitStrategyPercentageValues", {30, 70});
    MatCarrierSelection& own = settings(*station);
    own.onDialogEvent(MatCarrierSelection::dialogFill, page);
    auto* table = static_cast<Table*>(openTable(MatCarrierSelection::EditTable::percentages));
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->name(), "Station.ExitStrategyPercentageValues");
    EXPECT_EQ(table->lastUsedRow(), 2);
    // A second press must return the table already open, so that shares typed but not yet applied
    // are not lost.
    EXPECT_EQ(openTable(MatCarrierSelection::EditTable::percentages), static_cast<List*>(table))
        << "opened once";
    // Row 1 turns from 30 into -5 and is taken as 0, row 2 keeps its 70, and row 3 is new with 80.
    // The result 0, 70, 80 adds up to 150: the shares are not scaled to 100.
    setNumber(*table, 1, -5);
    setNumber(*table, 3, 80);
    own.onDialogEvent(MatCarrierSelection::dialogApply, page);
    EXPECT_EQ(values(*station), (std::vector<double>{0, 70, 80}));
    // The table is still open after the apply, so the same pointer can be edited and applied once
    // more. Only the close below drops it, and the pointer must not be used after that.
    table->deleteAll();
    own.onDialogEvent(MatCarrierSelection::dialogApply, page);
    EXPECT_EQ(values(*station), (std::vector<double>{100}));
    own.onDialogEvent(MatCarrierSelection::dialogClose, page);
    EXPECT_EQ(own.editTable(MatCarrierSelection::EditTable::percentages), nullptr);
}

// The sequence table holds successor numbers from 1; an emptied one leaves the first successor.
// The percentages go over to the random rule as its weights, negative ones as 0.
TEST_F(ExitStrategyPageTest, TheSequenceTableAndTheSharesCarriedToTheRandomRule) {
    ASSERT_EQ(Request("ExitStrategy").text("cyclic_sequence").assign(*station).getErrorNumber(),
              0u);
    write(*station, "ExitStrategySequence", {3, 1});
    MatCarrierSelection& own = settings(*station);
    own.onDialogEvent(MatCarrierSelection::dialogFill, page);
    auto* table = static_cast<Table*>(openTable(MatCarrierSelection::EditTable::sequence));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->cellFormatType(1, 1), ldtInteger);
    TransientObject cell;
    table->getCell(1, 1, cell);
    EXPECT_EQ(cell.getInteger(), 3);
    // The apply gives 2 for this entry, so the fraction is cut off, not rounded up to 3. Row 1
    // keeps its 3.
    setNumber(*table, 2, 2.7);
    own.onDialogEvent(MatCarrierSelection::dialogApply, page);
    EXPECT_EQ(values(*station), (std::vector<double>{3, 2}));
    table->deleteAll();
    own.onDialogEvent(MatCarrierSelection::dialogApply, page);
    EXPECT_EQ(values(*station), (std::vector<double>{1}));
    own.onDialogEvent(MatCarrierSelection::dialogClose, page);

    ASSERT_EQ(Request("ExitStrategy").text("abs_ratio").assign(*station).getErrorNumber(), 0u);
    write(*station, "ExitStrategyPercentageValues", {-10, 60, 40});
    own.onDialogEvent(MatCarrierSelection::dialogFill, page);
    // The change flag needs no setting here: the kind was assigned to the station itself, so the
    // fill has already shown it as the station's own. No table is open either, so the 0 in place
    // of -10 comes from the change of kind.
    page.kind = Kind::random;
    own.onDialogEvent(MatCarrierSelection::dialogApply, page);
    EXPECT_EQ(own.kind(), Kind::random);
    EXPECT_EQ(values(*station), (std::vector<double>{0, 60, 40}));
}

// The attribute rule's rows are edited in their table, whose value column takes the type picked;
// choosing the rule in the page makes the station block.
TEST_F(ExitStrategyPageTest, TheAttributeTableTakesThePickedTypeAndTheRuleBlocks) {
    // Blocking is switched off first, so that the true found after the apply can only come from
    // choosing the attribute rule.
    ASSERT_EQ(Request("ExitStrategyBlocking").boolean(false).assign(*station).getErrorNumber(), 0u);
    MatCarrierSelection& own = settings(*station);
    own.onDialogEvent(MatCarrierSelection::dialogFill, page);
    page.kind = Kind::muAttribute;
    own.onDialogEvent(MatCarrierSelection::dialogApply, page);
    ASSERT_EQ(own.kind(), Kind::muAttribute);
    EXPECT_TRUE(own.blocking());
    EXPECT_TRUE(page.blocking) << "the page shows what the station took";
    List* table = openTable(MatCarrierSelection::EditTable::attributes);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 3);
    page.attributeType = ldtInteger;
    // The open table follows the picked type at once, before an apply. The value 5 is written
    // afterwards, into a column that is already of type integer.
    own.onDialogEvent(MatCarrierSelection::typeBoxChanged, page);
    EXPECT_EQ(table->cellFormatType(2, 1), ldtInteger);
    // One row goes in by columns: the attribute's name "Size", its value 5 and the successor 2.
    // The cell is reused for each of them, so the table has to take the content over at the call.
    TransientObject cell;
    cell.setString("Size");
    table->setCell(1, 1, cell, false);
    cell.setInteger(5);
    table->setCell(2, 1, cell, false);
    cell.setInteger(2);
    table->setCell(3, 1, cell, false);
    page.typeIsChanged = true;
    own.onDialogEvent(MatCarrierSelection::dialogApply, page);
    // The cast holds only because the kind was asserted to be the attribute rule above; other
    // kinds keep data of other types.
    const auto& rows = static_cast<const MatCarrierSelection::MUAttributeData&>(*own.data());
    EXPECT_EQ(rows.attributeType, ldtInteger);
    ASSERT_NE(rows.list, nullptr);
    ASSERT_EQ(rows.list->count(), 1);
    EXPECT_STREQ(rows.list->at(0).name.getText(), "Size");
    EXPECT_EQ(rows.list->at(0).successor, 2);
}

} // namespace
