/*
 * Checks which successor a carrier selection picks for a unit, under the different exit rules and
 * with some successors refusing. The fixture's settings() builds a selection of a given kind; a
 * test may then write the rule's data through ownData(), rebuild the iterator, mark successors
 * full and route units. Results number the successors from 1, with 0 when none is chosen, while
 * the iterators themselves count from 0. Value-parameterised tables hold the rules whose outcome
 * is a fixed sequence. The single tests cover the standing choice, data shared between an origin
 * and its derived settings, access by member name, and iterator state written to text and read
 * back.
 */
#include "KorvantCore/carriers/MatCarrierSelection.h"

#include "KorvantBase/TickSource.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/carriers/LinearIterator.h"
#include "KorvantCore/carriers/MatCarrierSelectionMembers.h"
#include "KorvantCore/carriers/RatioIterator.h"
#include "KorvantCore/carriers/SelectionStrategy.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/carriers/CarrierTestSupport.h"
#include "tests/KorvantCore/carriers/SelectionTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using Kind = MatCarrierSelection::Kind;

// Two countings meet in this struct: full and expected number the successors from 1, but sequence
// entries are indexes from 0. Entries {1, 1, 0} therefore route to 2, 2, 1.
struct RoutingCase {
    const char* name;
    std::uint8_t kind;
    // With blocking the rule stays with its choice even when that successor is full; without it
    // the rule goes on to the next candidate.
    bool blocking;
    std::vector<int> full;
    std::vector<std::int32_t> sequence;
    std::vector<int> expected;
};

// In the sequence cases with entry 4, that entry points past the three successors, so its turn
// yields 0 and still uses up a place: {4, 0} gives 0, 1, 0. Skipping differs: with entries {1, 1,
// 0} and successor 1 full, the turn of entry 0 is passed over within the same question, so the
// result is 2 throughout.
const RoutingCase routingCases[] = {
    {"cyclic after reset", Kind::cyclic, true, {}, {}, {1, 2, 3, 1}},
    {"cyclic skips a full successor", Kind::cyclic, false, {2}, {}, {1, 3, 1, 3}},
    {"linear blocking waits for the first", Kind::linear, true, {1}, {}, {1, 1, 1}},
    {"linear takes the first that accepts", Kind::linear, false, {1, 2}, {}, {3, 3}},
    {"nobody accepts", Kind::cyclic, false, {1, 2, 3}, {}, {0, 0}},
    {"cyclic sequence", Kind::cyclicSequence, true, {}, {1, 1, 0}, {2, 2, 1, 2, 2, 1}},
    {"cyclic sequence skipping", Kind::cyclicSequence, false, {1}, {1, 1, 0}, {2, 2, 2, 2}},
    {"linear sequence", Kind::linearSequence, true, {}, {2, 0}, {3, 3}},
    {"sequence entry beyond the successors", Kind::cyclicSequence, true, {}, {4, 0}, {0, 1, 0}},
    {"wrapped entry beyond the successors", Kind::cyclicSequence, false, {}, {4, 0}, {0, 1, 0}},
    {"property rule over successors alike takes the first", 11, true, {}, {}, {1, 1, 1}},
    {"ratio without percentages shares equally", Kind::absRatio, false, {}, {}, {1, 2, 3, 1, 2}},
};

class RoutingTable : public SelectionTest, public testing::WithParamInterface<RoutingCase> {};

TEST_P(RoutingTable, RoutesUnitsInTurn) {
    const RoutingCase& test = GetParam();
    auto selection = settings(test.kind, test.blocking);
    // The cast below is valid only for the sequence kinds, so a case of another kind has to leave
    // its sequence empty.
    if (!test.sequence.empty()) {
        static_cast<MatCarrierSelection::SequenceData&>(selection->ownData()).entries =
            test.sequence;
        // settings() has already made an iterator, at a time when the entries were not there yet;
        // the rebuild makes it start from the new ones.
        selection->rebuildIterator();
    }
    for (int number : test.full)
        successors[number - 1]->full = true;
    // The length of the expected list decides how many units are routed, so a longer row tests
    // more turns without further changes.
    EXPECT_EQ(routeTimes(*selection, static_cast<int>(test.expected.size())), test.expected);
}

INSTANTIATE_TEST_SUITE_P(Selection, RoutingTable, testing::ValuesIn(routingCases),
                         [](const testing::TestParamInfo<RoutingCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in the name
                             // of a parameterised test and rejects duplicates. A case name may
                             // therefore use spaces, which are replaced here, but no other
                             // punctuation, and has to be unique in the table.
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

class MatCarrierSelectionTest : public SelectionTest {};

TEST_F(MatCarrierSelectionTest, LinearStartsAgainAtTheFirstAfterAUnitLeft) {
    auto selection = settings(Kind::linear, false);
    successors[0]->full = true;
    successors[1]->full = true;
    EXPECT_EQ(route(*selection), 3);
    // takeAsks() hands over the successors asked since the previous call and starts a new list.
    // That is why the second check below sees the single question to 1 and not the earlier three.
    EXPECT_EQ(takeAsks(), (std::vector<int>{1, 2, 3}));
    successors[0]->full = false;
    EXPECT_EQ(route(*selection), 1);
    EXPECT_EQ(takeAsks(), (std::vector<int>{1}));
}

TEST_F(MatCarrierSelectionTest, SettingsBoundBeforeTheFirstConnectorRouteOverItLater) {
    auto* alone = new TestNode("Alone");
    root->adopt(alone, false);
    // The station has no connector at this point, so the settings are bound to an empty set of
    // successors. A choice must yield null then, and the connector added afterwards must be found
    // without rebuilding anything.
    MatCarrierSelection selection(*alone, nullptr, NwObj::modeNewClass);
    selection.setKind(Kind::linear);
    selection.setBlocking(false);
    EXPECT_EQ(selection.chooseSuccessor(), nullptr);
    addSuccessor(*alone);
    // addSuccessor() also appends the new node to the fixture's list, so its number is the size of
    // that list: 4 after the three that the fixture starts with.
    EXPECT_EQ(route(selection), static_cast<int>(successors.size()));
}

TEST_F(MatCarrierSelectionTest, AStandingChoiceWaitsForTheUnitToLeave) {
    auto selection = settings(Kind::cyclic, true);
    ASSERT_NE(selection->chooseSuccessor(), nullptr);
    // A blocking choice stays open until the unit has gone. unitLeftTo() with the chosen node
    // closes it, and only after that does the cyclic rule move on from 1 to 2.
    EXPECT_FALSE(selection->accepted());
    EXPECT_EQ(selection->currentSuccessor(), selection->currentArc());
    EXPECT_EQ(selection->currentArc()->succNode(), successors[0]);
    selection->unitLeftTo(*unit, successors[0]);
    EXPECT_TRUE(selection->accepted());
    EXPECT_EQ(route(*selection), 2);
}

// A successor pulls the unit out before the station chose: the cyclic rule's connector becomes
// the current one, as the standing choice is read for the interface it might lead to.
TEST_F(MatCarrierSelectionTest, AUnitPulledOutBeforeAnyChoiceLeavesTheCyclicRuleAtItsConnector) {
    auto* alone = new TestNode("Alone");
    root->adopt(alone, false);
    SuccessorNode* only = addSuccessor(*alone);
    MatCarrierSelection selection(*alone, nullptr, NwObj::modeNewClass);
    ASSERT_EQ(selection.kind(), Kind::cyclic);
    ASSERT_TRUE(selection.blocking());
    // One connector has the index 0, so 1 lies outside the range and shows that the rule has not
    // settled on a connector yet. The departure below must bring it to 0 although
    // chooseSuccessor() was not called.
    ASSERT_EQ(selection.iterator()->currentIndex(), 1);
    selection.unitLeftTo(*unit, only);
    EXPECT_TRUE(selection.accepted());
    EXPECT_EQ(selection.iterator()->currentIndex(), 0);
    EXPECT_EQ(route(selection), static_cast<int>(successors.size()));
}

TEST_F(MatCarrierSelectionTest, RandomWithWeightsForThreeOfFiveNeverPicksTheOthers) {
    addSuccessor(*station);
    addSuccessor(*station);
    for (bool blocking : {true, false}) {
        auto selection = settings(Kind::random, blocking);
        // Three weights for five successors: those without a weight count as weightless and must
        // not be drawn, whether the rule blocks or not.
        static_cast<MatCarrierSelection::RandomData&>(selection->ownData()).weights = {20, 30, 50};
        selection->rebuildIterator();
        std::set<int> chosen;
        // The lightest of the three has a fifth of the weight. With independent draws it would be
        // absent from 300 of them with a probability of 0.8 to the power of 300, about 1e-29, so a
        // missing number points to the rule and not to chance.
        for (int i = 0; i < 300; ++i)
            chosen.insert(route(*selection));
        EXPECT_EQ(chosen, (std::set<int>{1, 2, 3})) << blocking;
    }
}

TEST_F(MatCarrierSelectionTest, RandomPassDrawsEveryCandidateOnce) {
    auto selection = settings(Kind::random, true);
    SelectionStrategy& draws = *selection->iterator();
    for (int pass = 0; pass < 50; ++pass) {
        std::set<int> drawn;
        // Drawing is without replacement: next() is called three times with no acceptance between,
        // and the indexes 0, 1 and 2 must each come once before a new pass begins. A set is
        // compared because the order within a pass is random.
        for (int i = 0; i < 3; ++i)
            drawn.insert(draws.next());
        EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
    }
}

TEST_F(MatCarrierSelectionTest, WeightedDrawMissedByRoundingTakesTheLastWeightedCandidate) {
    // After the heavy first candidate is drawn, the remaining weight kept by subtraction
    // exceeds the sum of the two light ones, so a draw near 1 passes them all.
    auto selection = settings(Kind::random, true);
    // Near 1e16 neighbouring doubles are 2 apart. Summed from left to right, 1e16 + 3 becomes 1e16
    // + 4, and adding 3 again gives 1e16 + 8. Taking the heavy weight away leaves 8, while the
    // light ones add up to 6, so a draw between 6 and 8 finds no candidate by weight.
    static_cast<MatCarrierSelection::RandomData&>(selection->ownData()).weights = {1e16, 3, 3};
    selection->rebuildIterator();
    SelectionStrategy& draws = *selection->iterator();
    for (int pass = 0; pass < 200; ++pass) {
        std::vector<int> drawn;
        for (int i = 0; i < 3; ++i)
            drawn.push_back(draws.next());
        // The order is kept in a vector so that a failure can print it, and the check on the set
        // catches both an index drawn twice and one left out. ASSERT stops at the first bad pass.
        ASSERT_EQ(std::set<int>(drawn.begin(), drawn.end()), (std::set<int>{0, 1, 2}))
            << "pass " << pass << ": " << drawn[0] << drawn[1] << drawn[2];
    }
}

// Has to live outside the tests, because the tick functions installed below are lambdas without
// captures. The tests that use it add to it and do not reset it, so one test does not turn the
// clock back for the next.
std::uint32_t manualTicks = 0;

TEST_F(MatCarrierSelectionTest, AttributeListRoutesByTheUnitsAttribute) {
    unit->insertAttribute(unit->newAttribute("Colour", FreeAttr::typeString), -1);
    TransientObject red;
    red.setString("red");
    TransientObject blue;
    blue.setString("blue");
    ZYQ_TableString colour("Colour");
    ASSERT_TRUE(unit->findAttribute(colour.getEntry())->setValue(red));

    auto selection = settings(Kind::muAttribute, true);
    // Rows name their successor by number from 1, unlike the sequence entries. The unit's Colour
    // is red, so the blue row, though first in the list, is passed over and the unit goes to 3.
    auto& rows = static_cast<MatCarrierSelection::MUAttributeData&>(selection->ownData());
    rows.list->append("Colour", blue, 1);
    rows.list->append("Colour", red, 3);
    selection->rebuildIterator();
    EXPECT_EQ(routeTimes(*selection, 2), (std::vector<int>{3, 3}));

    TransientObject green;
    green.setString("green");
    ASSERT_TRUE(unit->findAttribute(colour.getEntry())->setValue(green));
    rows.defaultSuccessor = 2;
    selection->rebuildIterator();
    EXPECT_EQ(route(*selection), 2) << "no row matches: the default";

    // A default of -1 means that there is none. The rule then falls back on the first successor
    // and reports the missing match on the console.
    rows.defaultSuccessor = -1;
    selection->rebuildIterator();
    // Far from any earlier report, so the error box is not held back.
    manualTicks += 1000000;
    BaseDLL::TickSource::install([] { return manualTicks; });
    // Emptied first so that the search below can find only a report made by this one choice.
    console.output.clear();
    EXPECT_EQ(route(*selection), 1) << "no default: the first";
    // Takes the test's tick function out again, so that later tests do not run on the manual
    // clock.
    BaseDLL::TickSource::install(nullptr);
    EXPECT_NE(console.output.find("Cannot determine a successor"), std::string::npos)
        << console.output;
}

TEST_F(MatCarrierSelectionTest, NewSettingsAreCyclicBlockingAcceptedAndLocal) {
    MatCarrierSelection selection(*station, nullptr, NwObj::modeNewClass);
    EXPECT_EQ(selection.kind(), Kind::cyclic);
    EXPECT_TRUE(selection.blocking());
    EXPECT_TRUE(selection.accepted());
    EXPECT_EQ(selection.localFlags(), MatCarrierSelection::allLocal);
    EXPECT_NE(dynamic_cast<MatCarrierSelection::CyclicData*>(selection.data()), nullptr);

    // modeCopy leaves the settings unbound, with no data and no local flags, as a starting point
    // for values that are filled in later. Code that receives such settings must expect data() to
    // be null.
    MatCarrierSelection toRead(*station, nullptr, NwObj::modeCopy);
    EXPECT_EQ(toRead.localFlags(), 0);
    EXPECT_EQ(toRead.data(), nullptr);
}

TEST_F(MatCarrierSelectionTest, DerivedSettingsShareTheClassData) {
    auto origin = settings(Kind::random, true);
    // This reference points into the data object that the derived settings will share. Origin is
    // declared before them and so is destroyed after them, which keeps the shared object alive as
    // long as they refer to it.
    auto& weights = static_cast<MatCarrierSelection::RandomData&>(origin->ownData());
    weights.weights = {0, 1, 0};
    origin->rebuildIterator();

    MatCarrierSelection derived(*station, origin.get(), NwObj::modeDerive);
    EXPECT_EQ(derived.localFlags(), 0);
    EXPECT_EQ(derived.data(), origin->data());
    EXPECT_EQ(route(derived), 2);
    // Written through the origin's reference, with no rebuild on the derived side. The next route
    // must already give 1 instead of 2, so the derived rule has to read the weights in place and
    // not hold its own copy.
    weights.weights = {1, 0, 0};
    EXPECT_EQ(route(derived), 1) << "the class's change is used at once";

    // The mode decides about ownership: modeNewClass gives a data object of its own with every
    // flag local, while duplicating derived settings keeps them derived, without local flags and
    // on the origin's data.
    MatCarrierSelection newClass(*station, origin.get(), NwObj::modeNewClass);
    EXPECT_EQ(newClass.localFlags(), MatCarrierSelection::allLocal);
    EXPECT_NE(newClass.data(), origin->data());
    MatCarrierSelection duplicate(*station, &derived, NwObj::modeDuplicate);
    EXPECT_EQ(duplicate.localFlags(), 0);
    EXPECT_EQ(duplicate.data(), origin->data());
}

TEST_F(MatCarrierSelectionTest, DerivedSettingsFollowTheOriginsChanges) {
    auto origin = settings(Kind::cyclic, true);
    MatCarrierSelection derived(*station, origin.get(), NwObj::modeDerive);
    origin->setKind(Kind::linearSequence);
    origin->setBlocking(false);
    // The origin's setters do not reach the derived settings here by themselves; inheritFrom()
    // takes over what has not been set locally.
    derived.inheritFrom(*origin);
    EXPECT_EQ(derived.kind(), Kind::linearSequence);
    EXPECT_FALSE(derived.blocking());
    EXPECT_EQ(derived.data(), origin->data());

    derived.setBlocking(true);
    origin->setBlocking(false);
    derived.inheritFrom(*origin);
    EXPECT_TRUE(derived.blocking()) << "set locally";

    // Blocking is local by now, yet the kind still follows the origin: being set locally is
    // recorded for each setting separately. For this kind the data is not shared, in contrast to
    // the sequence kind above, and there is no iterator.
    origin->setKind(Kind::requestWorker);
    derived.inheritFrom(*origin);
    EXPECT_EQ(derived.kind(), Kind::requestWorker);
    EXPECT_NE(derived.data(), origin->data()) << "the waiting units are the station's own";
    EXPECT_EQ(derived.iterator(), nullptr);
}

TEST_F(MatCarrierSelectionTest, KindChangesKeepDataOnlyWithinADataClass) {
    auto selection = settings(Kind::cyclicSequence, true);
    auto* sequence = &static_cast<MatCarrierSelection::SequenceData&>(selection->ownData());
    sequence->entries = {2, 1};
    // Both sequence kinds use the same data class, so the object and its entries {2, 1} survive
    // the change. The linear form starts at the first entry, index 2, which is successor 3.
    selection->setKind(Kind::linearSequence);
    EXPECT_EQ(selection->data(), sequence);
    EXPECT_EQ(route(*selection), 3);

    // The ratio rule needs a different data class, so the data is replaced, and the pointer held
    // in sequence is not to be used from here on.
    selection->setKind(Kind::absRatio);
    auto* ratio = selection->data();
    EXPECT_NE(dynamic_cast<MatCarrierSelection::NomRatioData*>(ratio), nullptr);
    selection->setKind(Kind::random);
    EXPECT_NE(dynamic_cast<MatCarrierSelection::RandomData*>(selection->data()), nullptr);

    selection->setKind(9);
    selection->setKind(10);
    auto* property = dynamic_cast<MatCarrierSelection::MatCarrierPropertyData*>(selection->data());
    ASSERT_NE(property, nullptr);
    // The property is checked after the second change, so 2 belongs to kind 10: changing the kind
    // must also update the data and not merely keep it.
    EXPECT_EQ(property->property, 2);

    MatCarrierSelection derived(*station, selection.get(), NwObj::modeDerive);
    // Setting the kind that is already inherited still counts as a local change. The derived
    // settings must get their own data and the dataOwned flag, or later edits would alter the
    // origin as well.
    derived.setKind(10);
    EXPECT_NE(derived.data(), selection->data()) << "shared data becomes a copy";
    EXPECT_EQ(derived.localFlags() & MatCarrierSelection::dataOwned,
              MatCarrierSelection::dataOwned);
}

TEST_F(MatCarrierSelectionTest, KindsWithoutARuleDropTheOldIterator) {
    for (std::uint8_t kind : {0, 7, 8, 21, 22}) {
        auto selection = settings(Kind::cyclic, true);
        // Proves that there was a working cyclic iterator to drop. Were it left in place after
        // setKind(), the next route would go on to 2 instead of giving 0.
        EXPECT_EQ(route(*selection), 1);
        selection->setKind(kind);
        // The braces turn the kind into an int for the message, since a std::uint8_t would be
        // streamed as a character.
        EXPECT_EQ(selection->iterator(), nullptr) << int{kind};
        EXPECT_EQ(route(*selection), 0) << "no successor by the cyclic rule, kind " << int{kind};
    }
}

TEST_F(MatCarrierSelectionTest, KindNamesAndDataCodes) {
    EXPECT_STREQ(MatCarrierSelection::kindName(Kind::cyclicSequence), "cyclic_sequence");
    // Upper case is accepted in the lookup, and a name that matches nothing comes back as
    // unknownKind, so callers have to compare with that value.
    EXPECT_EQ(MatCarrierSelection::kindNamed("MU_ATTRIBUTE"), Kind::muAttribute);
    EXPECT_EQ(MatCarrierSelection::kindNamed("nonsense"), Kind::unknownKind);
    EXPECT_EQ(MatCarrierSelection::dataClassCode(4), MatCarrierSelection::dataClassCode(5));
    EXPECT_NE(MatCarrierSelection::dataClassCode(3), MatCarrierSelection::dataClassCode(6));
    EXPECT_NE(MatCarrierSelection::dataClassCode(21), MatCarrierSelection::dataClassCode(22));
}

TEST_F(MatCarrierSelectionTest, MemberListHoldsOnlyTheRowsOfItsKind) {
    struct Case {
        std::uint8_t kind;
        std::set<std::string> present;
    };
    // The names that depend on the kind. Each case lists those it must show, and the loop below
    // requires the others to be absent: with the random kind the percentages are found and the
    // remaining six are not. A new data member has to be added here too, or its absence goes
    // untested.
    const std::set<std::string> dataMembers = {
        "ExitStrategyPercentageValues", "ExitStrategySequence", "MUTarget",        "MaxDwellTime",
        "ExitStrategyMUAttributeList",  "AttributeType",        "DefaultSuccessor"};
    const Case cases[] = {
        {Kind::cyclic, {}},
        {Kind::random, {"ExitStrategyPercentageValues"}},
        {Kind::absRatio, {"ExitStrategyPercentageValues"}},
        {Kind::linearSequence, {"ExitStrategySequence"}},
        {Kind::requestWorker, {"MUTarget", "MaxDwellTime"}},
        {Kind::muAttribute, {"ExitStrategyMUAttributeList", "AttributeType", "DefaultSuccessor"}},
    };
    for (const Case& c : cases) {
        auto selection = settings(c.kind, true);
        std::unique_ptr<MemberList> list = selection->memberTable();
        EXPECT_NE(list->findByName("ExitStrategy"), nullptr);
        EXPECT_NE(list->findByName("ExitStrategyBlocking"), nullptr);
        EXPECT_EQ(list->findByName("ExitStrategySequenceList"), nullptr) << "outdated";
        for (const std::string& name : dataMembers)
            EXPECT_EQ(list->findByName(name.c_str()) != nullptr, c.present.count(name) == 1)
                << name << " with kind " << int{c.kind};
    }
}

TEST_F(MatCarrierSelectionTest, BlockingAndTheKindAreReadAndWrittenAsMembers) {
    auto selection = settings(Kind::cyclic, true);
    Request read("ExitStrategyBlocking");
    EXPECT_TRUE(read.call(*selection).getBoolean());

    // Members answer to a German and an English name. Writing through one and reading through the
    // other shows that both lead to the same setting.
    Request write("AusgangsStrategieBlockierend");
    EXPECT_EQ(write.boolean(false).assign(*selection).getErrorNumber(), 0u);
    EXPECT_FALSE(selection->blocking());
    Request again("ExitStrategyBlocking");
    EXPECT_FALSE(again.call(*selection).getBoolean());
    EXPECT_EQ(again.access().ownership, 1);

    Request kind("ExitStrategy");
    EXPECT_STREQ(kind.call(*selection).getString(), "cyclic");
    Request linear("AusgangsStrategie");
    EXPECT_EQ(linear.text("LINEAR").assign(*selection).getErrorNumber(), 0u);
    EXPECT_EQ(selection->kind(), Kind::linear);
}

TEST_F(MatCarrierSelectionTest, CopiedSettingsTakeTheKindBlockingAndTheDataMembersToCopy) {
    auto target = settings(Kind::cyclicSequence, true);
    auto* sequence = &target->ownData();
    auto source = settings(Kind::linearSequence, false);

    // copyMemberValuesFrom() sets the kind and blocking itself but not the rule's data. It lists
    // in members the numbers of the data members that the caller still has to copy.
    std::vector<std::int32_t> members;
    target->copyMemberValuesFrom(*source, members, true);
    EXPECT_EQ(target->kind(), Kind::linearSequence);
    EXPECT_EQ(target->data(), sequence) << "same data class: the data stays";
    EXPECT_FALSE(target->blocking());
    EXPECT_EQ(target->localFlags(), MatCarrierSelection::allLocal);
    EXPECT_EQ(members, std::vector<std::int32_t>{ExitStrategyMember::sequence});
    successors[0]->full = true;
    // The entries are filled in by hand, as the copy only reported them. The first entry, index 0,
    // is full, and the blocking flag just copied is false, so the choice moves on to index 1,
    // successor 2.
    static_cast<MatCarrierSelection::SequenceData*>(target->data())->entries = {0, 1};
    EXPECT_EQ(route(*target), 2) << "the new iterator skips the full successor";

    auto randomSource = settings(Kind::random, true);
    members.clear();
    target->copyMemberValuesFrom(*randomSource, members, true);
    EXPECT_NE(dynamic_cast<MatCarrierSelection::RandomData*>(target->data()), nullptr);
    EXPECT_TRUE(target->blocking());
    EXPECT_EQ(members, std::vector<std::int32_t>{ExitStrategyMember::percentageValues});

    // The list goes in already holding both numbers. After the last call, which passes false,
    // maxDwellTime must be gone, so a number that was there beforehand may not simply be left
    // standing.
    members = {ExitStrategyMember::maxDwellTime, ExitStrategyMember::muTarget};
    auto worker = settings(Kind::requestWorker, true);
    target->copyMemberValuesFrom(*worker, members, true);
    EXPECT_EQ(target->iterator(), nullptr);
    auto other = settings(Kind::requestWorker, true);
    other->copyMemberValuesFrom(*worker, members, false);
    EXPECT_EQ(std::count(members.begin(), members.end(), ExitStrategyMember::maxDwellTime), 0);
}

TEST_F(MatCarrierSelectionTest, ChangesReachDerivedInterfacesDepthFirstUntilTheySetTheirOwn) {
    auto* origin = new Interface(nullptr, NwObj::modeNewClass);
    root->adopt(origin, false);
    auto* derived = static_cast<Interface*>(origin->cloneObject(NwObj::modeDerive));
    root->adopt(derived, false);
    auto* grandchild = static_cast<Interface*>(derived->cloneObject(NwObj::modeDerive));
    root->adopt(grandchild, false);
    ASSERT_EQ(MatCarrierSelection::settingsOf(grandchild), &grandchild->exitStrategy());

    origin->exitStrategy().setKind(Kind::random);
    origin->exitStrategy().setBlocking(false);
    // One call on the origin has to reach both levels: the grandchild was derived from derived and
    // gets the change through it.
    origin->exitStrategy().propagateToDerivatives();
    for (Interface* node : {derived, grandchild}) {
        EXPECT_EQ(node->exitStrategy().kind(), Kind::random);
        EXPECT_FALSE(node->exitStrategy().blocking());
        EXPECT_EQ(node->exitStrategy().data(), origin->exitStrategy().data());
    }

    // From here derived has a kind of its own. The origin's later change to cyclic must stop there
    // and must not jump over it to the grandchild, which keeps the linear rule taken from derived.
    derived->exitStrategy().setKind(Kind::linear);
    derived->exitStrategy().propagateToDerivatives();
    origin->exitStrategy().setKind(Kind::cyclic);
    origin->exitStrategy().propagateToDerivatives();
    EXPECT_EQ(derived->exitStrategy().kind(), Kind::linear) << "set there";
    EXPECT_EQ(grandchild->exitStrategy().kind(), Kind::linear) << "follows its own origin";
}

TEST_F(MatCarrierSelectionTest, ReplacedIteratorContinuesFromTheOthersState) {
    auto first = settings(Kind::cyclic, true);
    EXPECT_EQ(routeTimes(*first, 2), (std::vector<int>{1, 2}));
    auto second = settings(Kind::cyclic, true);
    // The state is taken over into a separate iterator. The first has just chosen 2, so both
    // continue with 3 independently; a shared iterator would have sent the first one back to 1.
    // Passing null below leaves the settings without a rule.
    second->replaceIterator(first->iterator());
    EXPECT_NE(second->iterator(), first->iterator());
    EXPECT_EQ(route(*second), 3);
    EXPECT_EQ(route(*first), 3) << "the other keeps its own state";
    second->replaceIterator(nullptr);
    EXPECT_EQ(route(*second), 0);
}

TEST_F(MatCarrierSelectionTest, SettingsLeftUnboundByReadingBecomeLinear) {
    MatCarrierSelection read(*station, nullptr, NwObj::modeCopy);
    // Acts on settings that have no data yet, and makes them linear, blocking and wholly local.
    // The bound settings at the end of this test show that an existing kind is not overwritten.
    read.initDefaultLinear();
    EXPECT_EQ(read.kind(), Kind::linear);
    EXPECT_EQ(read.localFlags(), MatCarrierSelection::allLocal);
    EXPECT_NE(dynamic_cast<MatCarrierSelection::LinearData*>(read.data()), nullptr);
    EXPECT_NE(dynamic_cast<LinearIterator*>(read.iterator()), nullptr);
    successors[0]->full = true;
    EXPECT_EQ(routeTimes(read, 2), (std::vector<int>{1, 1})) << "blocking: it waits for the first";

    auto bound = settings(Kind::cyclic, true);
    bound->initDefaultLinear();
    EXPECT_EQ(bound->kind(), Kind::cyclic) << "bound settings stay as they are";
}

TEST_F(MatCarrierSelectionTest, RandomStateReadBackMidPassContinuesTheSameChoices) {
    addSuccessor(*station);
    addSuccessor(*station);
    auto selection = settings(Kind::random, false);
    SelectionStrategy& draws = *selection->iterator();
    // Two of five candidates are drawn before writing, so the state is taken in the middle of a
    // pass. Besides the random generator, it must therefore tell which candidates have already had
    // their turn.
    draws.next();
    draws.next();
    KeywordTextFile file;
    const std::string text = file.write([&](ObjFileWriter& writer) {
        draws.writeTo(writer);
        // Marks the end of the state in the text. Finding it next after readFrom() shows that the
        // reader took exactly what was written, neither less nor more.
        writer.writeKeyword("end");
    });
    for (const char* keyword : {"Sel_starting False", "Sel_current", "Sel_encountered 3", "RNG"})
        EXPECT_NE(text.find(keyword), std::string::npos) << keyword << " in " << text;
    // Drawn after the state was written, so these are the choices the restored iterator has to
    // repeat. Twelve draws run beyond the unfinished pass and so cover the start of a new one as
    // well.
    std::vector<std::int32_t> continued;
    for (int i = 0; i < 12; ++i)
        continued.push_back(draws.next());

    auto restored = settings(Kind::random, false);
    // Moves the fresh iterator somewhere else first, so that anything readFrom() fails to
    // overwrite shows up as a different sequence.
    for (int i = 0; i < 4; ++i)
        restored->iterator()->next();
    ObjFileReader& reader = file.read();
    ASSERT_TRUE(restored->iterator()->readFrom(reader));
    EXPECT_STREQ(reader.peekKeyword(), "end");
    std::vector<std::int32_t> afterReading;
    for (int i = 0; i < 12; ++i)
        afterReading.push_back(restored->iterator()->next());
    EXPECT_EQ(afterReading, continued);
}

TEST_F(MatCarrierSelectionTest, SequenceStateReadBackKeepsBothPositions) {
    auto selection = settings(Kind::cyclicSequence, true);
    // The repeated entry matters: after two units the current successor is 2, which fits both the
    // first and the second entry. Restoring the successor alone could continue with 2 again,
    // whereas the right position gives entry 0, successor 1.
    static_cast<MatCarrierSelection::SequenceData&>(selection->ownData()).entries = {1, 1, 0};
    selection->rebuildIterator();
    EXPECT_EQ(routeTimes(*selection, 2), (std::vector<int>{2, 2}));
    KeywordTextFile file;
    file.write([&](ObjFileWriter& writer) { selection->iterator()->writeTo(writer); });

    auto restored = settings(Kind::cyclicSequence, true);
    static_cast<MatCarrierSelection::SequenceData&>(restored->ownData()).entries = {1, 1, 0};
    restored->rebuildIterator();
    ASSERT_TRUE(restored->iterator()->readFrom(file.read()));
    EXPECT_EQ(routeTimes(*restored, 4), (std::vector<int>{1, 2, 2, 1}));
}

// The property rules offer their successors best first. Successors alike come in the order
// of equal candidates that the heap's steps give.
struct HeapOrderCase {
    int successorCount;
    std::vector<int> offers;
};

class EqualCandidatesTable : public SelectionTest,
                             public testing::WithParamInterface<HeapOrderCase> {};

TEST_P(EqualCandidatesTable, AreOfferedInTheHeapsOrder) {
    while (static_cast<int>(successors.size()) < GetParam().successorCount)
        addSuccessor(*station);
    // With every successor full and no blocking, the rule has to ask them all before it gives up.
    // The questions then reveal its complete ranking, although the route itself yields 0.
    for (SuccessorNode* node : successors)
        node->full = true;
    // Right after a reset no station has had an entry: all alike.
    auto selection = settings(Kind::leastRecentDemand, false);
    EXPECT_EQ(route(*selection), 0);
    EXPECT_EQ(takeAsks(), GetParam().offers);
}

// The orders fit a binary heap in which the right one of two equal children moves up. With four, 1
// is taken from [1, 2, 3, 4], 3 rises and 4 fills its place, giving [3, 2, 4]. Taking 3 leaves [2,
// 4], hence 1, 3, 2, 4. A different heap routine could change these rows without any rule being
// changed.
INSTANTIATE_TEST_SUITE_P(Selection, EqualCandidatesTable,
                         testing::Values(HeapOrderCase{3, {1, 2, 3}},
                                         HeapOrderCase{4, {1, 3, 2, 4}},
                                         HeapOrderCase{5, {1, 3, 5, 2, 4}},
                                         HeapOrderCase{6, {1, 3, 6, 5, 2, 4}}));

// Successors that are stations, each with a property value.
class StationSuccessorTest : public SelectionTest {
protected:
    // Returns the carrier of a successor counted from 1, creating it on first use. The static_cast
    // relies on the successors' carriers being TestStationCarrier objects, as those made here are;
    // a test that sets another type must not call this.
    TestStationCarrier& carrierAt(int number) {
        SuccessorNode* node = successors[static_cast<std::size_t>(number - 1)];
        if (!node->getCarrier())
            node->setCarrier(
                std::make_unique<TestStationCarrier>(*node, nullptr, NwObj::modeNewClass));
        return static_cast<TestStationCarrier&>(*node->getCarrier());
    }
    // Successor stations with the values, in turn.
    void giveValues(const std::vector<double>& values, void (*set)(TestStationCarrier&, double)) {
        // The fixture begins with three successors, so a fourth value adds one. Given fewer values
        // than successors, the rest stay without a value.
        while (successors.size() < values.size())
            addSuccessor(*station);
        for (std::size_t i = 0; i < values.size(); ++i)
            set(carrierAt(static_cast<int>(i) + 1), values[i]);
    }
};

// Takes a double only to fit the setter type shared by the property cases. The cast drops
// fractions, and a negative count would be undefined, so the tables must give whole numbers from 0
// up.
void holdUnits(TestStationCarrier& carrier, double count) {
    carrier.setUnitCount(static_cast<std::uint32_t>(count));
}
void workFor(TestStationCarrier& carrier, double time) {
    carrier.procTime().setConstant(time);
}
void setUpFor(TestStationCarrier& carrier, double time) {
    carrier.prepTime().setConstant(time);
}

struct PropertyCase {
    const char* name;
    std::uint8_t kind;
    std::vector<double> values;
    void (*set)(TestStationCarrier&, double);
    std::vector<int> offers;
};

// Offers run from best to worst. For min_contents the values {3, 1, 3, 2} put successor 2 first
// with one unit, then 4 with two, and then the tied 1 and 3. Equal values come in heap order, so
// ties in new rows need the same care as the equal candidates above.
const PropertyCase propertyCases[] = {
    {"min_contents", 11, {3, 1, 3, 2}, holdUnits, {2, 4, 1, 3}},
    {"max_contents", 12, {3, 1, 3, 2}, holdUnits, {1, 3, 4, 2}},
    {"min_proc_time", Kind::minProcTime, {30, 10, 20, 40}, workFor, {2, 3, 1, 4}},
    {"max_proc_time", 18, {30, 10, 20, 40}, workFor, {4, 1, 3, 2}},
    {"min_set_up_time", 19, {30, 10, 20}, setUpFor, {2, 3, 1}},
    {"max_set_up_time", Kind::maxSetUpTime, {30, 10, 20}, setUpFor, {1, 3, 2}},
};

class PropertyTable : public StationSuccessorTest,
                      public testing::WithParamInterface<PropertyCase> {};

TEST_P(PropertyTable, OffersTheSuccessorsBestFirst) {
    const PropertyCase& test = GetParam();
    giveValues(test.values, test.set);
    for (SuccessorNode* node : successors)
        node->full = true;
    auto selection = settings(test.kind, false);
    EXPECT_EQ(route(*selection), 0);
    EXPECT_EQ(takeAsks(), test.offers);
}

INSTANTIATE_TEST_SUITE_P(Selection, PropertyTable, testing::ValuesIn(propertyCases),
                         ParamName<&PropertyCase::name>());

TEST_F(StationSuccessorTest, AWaitingUnitIsOfferedTheNextSetUpOnEachQuestion) {
    giveValues({30, 10, 20}, setUpFor);
    auto selection = settings(Kind::maxSetUpTime, true);
    std::vector<int> offered;
    for (int question = 0; question < 6; ++question) {
        // Unlike other blocking rules, this one does not let its choice stand: accepted() stays
        // true and the next question brings the next successor in the ranking. Once the three have
        // been offered, the ranking is built again.
        ASSERT_TRUE(selection->accepted()) << "every question chooses again";
        NwArc* arc = selection->chooseSuccessor();
        ASSERT_NE(arc, nullptr);
        // Turns the connector's node into its number in the fixture's list. A node that is not in
        // the list would give 4, one more than the size, and fail the comparison.
        offered.push_back(
            static_cast<int>(std::find(successors.begin(), successors.end(), arc->succNode()) -
                             successors.begin()) +
            1);
    }
    EXPECT_EQ(offered, (std::vector<int>{1, 3, 2, 1, 3, 2})) << "then the order is made anew";

    auto contents = settings(12, true);
    ASSERT_NE(contents->chooseSuccessor(), nullptr);
    EXPECT_FALSE(contents->accepted()) << "a choice by contents stands until the unit left";
}

TEST_F(StationSuccessorTest, AStationWithoutStatisticsCountsNoEntriesAndSaysSoEachTime) {
    // The counts of 0 do not matter here; the call is made so that the three successors have
    // carriers whose statistics can be set.
    giveValues({0, 0, 0}, holdUnits);
    carrierAt(1).statistics()->countEntry(true, 1, false, 0);
    // Successor 1 has one entry and 3 has two, while this one keeps no statistics. It must rank as
    // having none, and so it wins under this rule.
    carrierAt(2).setStatistics(false, true);
    carrierAt(3).statistics()->countEntry(true, 1, false, 0);
    carrierAt(3).statistics()->countEntry(true, 1, false, 0);
    const std::string message = "The statistics for the object " +
                                std::string(successors[1]->getName()) + " is not enabled.";
    const auto reports = [&] {
        std::size_t count = 0;
        for (std::size_t at = console.output.find(message); at != std::string::npos;
             at = console.output.find(message, at + 1))
            ++count;
        return count;
    };
    // Every box is shown, however close to the one before.
    BaseDLL::TickSource::install([] { return manualTicks += 1000000; });
    auto selection = settings(15, true);
    EXPECT_EQ(route(*selection), 2) << "no entries counted";
    // How many boxes one choice raises is left open, as the ranking may ask the station more than
    // once. The first number serves as the measure: with 2 after the first choice, the second has
    // to bring it to 4.
    const std::size_t first = reports();
    EXPECT_GT(first, 0u);
    EXPECT_EQ(route(*selection), 2);
    BaseDLL::TickSource::install(nullptr);
    EXPECT_EQ(reports(), 2 * first) << "the next choice measures again: " << console.output;
}

// The ratio rule spreads the units by their percentages.
struct RatioCase {
    const char* name;
    bool blocking;
    std::vector<double> percentages;
    std::vector<int> full;
    std::vector<int> expected;
};

// The first row gives 5, 3 and 2 out of ten units and then repeats. The choices agree with the
// largest gap between share and count: at the third unit the shares are 1.5, 0.9 and 0.6 against
// counts of 1, 1 and 0, so 3 is next. With successor 1 full, the others split ten units 6 to 4,
// which is 30 to 20.
const RatioCase ratioCases[] = {
    {"fifty_thirty_twenty", true, {50, 30, 20}, {}, {1, 2, 3, 1, 1, 2, 1, 3, 2, 1,
                                                     1, 2, 3, 1, 1, 2, 1, 3, 2, 1}},
    {"sixty_forty_leave_the_third_out", false, {60, 40}, {}, {1, 2, 1, 2, 1, 1, 2, 1, 2, 1}},
    {"percentages_of_nothing_share_equally", true, {0, 0, 0}, {}, {1, 2, 3, 1, 2, 3}},
    {"a_full_successor_leaves_the_shares_to_the_others",
     false,
     {50, 30, 20},
     {1},
     {2, 3, 2, 3, 2, 2, 3, 2, 3, 2}},
};

class RatioTable : public SelectionTest, public testing::WithParamInterface<RatioCase> {};

TEST_P(RatioTable, SpreadsTheUnitsByTheirShares) {
    const RatioCase& test = GetParam();
    auto selection = settings(Kind::absRatio, test.blocking);
    static_cast<MatCarrierSelection::NomRatioData&>(selection->ownData()).percentages =
        test.percentages;
    selection->rebuildIterator();
    for (int number : test.full)
        successors[number - 1]->full = true;
    EXPECT_EQ(routeTimes(*selection, static_cast<int>(test.expected.size())), test.expected);
}

INSTANTIATE_TEST_SUITE_P(Selection, RatioTable, testing::ValuesIn(ratioCases),
                         ParamName<&RatioCase::name>());

TEST_F(MatCarrierSelectionTest, ASuccessorThatAcceptsAgainCompetesWithTheCountItHad) {
    auto selection = settings(Kind::absRatio, false);
    static_cast<MatCarrierSelection::NomRatioData&>(selection->ownData()).percentages = {50, 30,
                                                                                         20};
    selection->rebuildIterator();
    successors[0]->full = true;
    EXPECT_EQ(routeTimes(*selection, 10), (std::vector<int>{2, 3, 2, 3, 2, 2, 3, 2, 3, 2}));
    // Successors 2 and 3 hold 6 and 4 units, and 1 has none. After eleven in a row it has 11 of
    // 21; for the 22nd unit its share is just 11, while 2 is due 6.6 against 6, so the twelfth
    // choice goes there.
    successors[0]->full = false;
    // Half of the 21 units sent is its share: it takes every one until it has caught up.
    EXPECT_EQ(routeTimes(*selection, 12), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}));
}

TEST_F(MatCarrierSelectionTest, ARatioStateReadBackGoesOnWithItsCountsAndRanking) {
    for (bool blocking : {true, false}) {
        auto selection = settings(Kind::absRatio, blocking);
        static_cast<MatCarrierSelection::NomRatioData&>(selection->ownData()).percentages = {50, 30,
                                                                                             20};
        selection->rebuildIterator();
        successors[2]->full = !blocking;
        // Four units leave and a fifth choice is made without a departure. The written total of 5
        // shows that a visit is counted when the choice is made and not when the unit leaves.
        routeTimes(*selection, 4);
        // A choice that stands: the unit has not left yet.
        ASSERT_NE(selection->chooseSuccessor(), nullptr);
        KeywordTextFile file;
        const std::string text = file.write([&](ObjFileWriter& writer) {
            selection->iterator()->writeTo(writer);
            writer.writeKeyword("end");
        });
        for (const char* keyword :
             {"Sel_sumWeights", "Sel_totalVisits 5", "Sel_Ratioinfos 3", "Sel_incPriority 2"})
            EXPECT_NE(text.find(keyword), std::string::npos) << keyword << " in " << text;

        // These settings are not given the percentages. The text that was read must bring along
        // whatever the ratio rule needs, or the repeated writing and the later choices would
        // differ.
        auto restored = settings(Kind::absRatio, blocking);
        ObjFileReader& reader = file.read();
        ASSERT_TRUE(restored->iterator()->readFrom(reader)) << text;
        EXPECT_STREQ(reader.peekKeyword(), "end");
        KeywordTextFile again;
        EXPECT_EQ(again.write([&](ObjFileWriter& writer) {
            restored->iterator()->writeTo(writer);
            writer.writeKeyword("end");
        }),
                  text);
        EXPECT_EQ(restored->iterator()->currentChoice(), selection->iterator()->currentChoice());
        std::vector<int> continued;
        std::vector<int> afterReading;
        for (int i = 0; i < 10; ++i) {
            // The choice read back is still standing, so it has to be accepted before next() can
            // make a new one. Both iterators get the same calls in the same order, which keeps
            // their sequences comparable.
            selection->iterator()->onAccepted();
            restored->iterator()->onAccepted();
            continued.push_back(selection->iterator()->next());
            afterReading.push_back(restored->iterator()->next());
        }
        EXPECT_EQ(afterReading, continued) << "blocking " << blocking;
    }
}

TEST_F(MatCarrierSelectionTest, StateWithoutItsFirstKeywordIsNotRead) {
    auto selection = settings(Kind::random, true);
    KeywordTextFile file;
    file.write([](ObjFileWriter& writer) {
        // This keyword belongs to the state but does not open it. readFrom() must then return
        // false and leave the keyword in place, so that the caller can still read it as something
        // else.
        writer.writeKeyword("Sel_current");
        writer.writeSpacedInt(1);
    });
    ObjFileReader& reader = file.read();
    EXPECT_FALSE(selection->iterator()->readFrom(reader));
    EXPECT_STREQ(reader.peekKeyword(), "Sel_current") << "nothing consumed";
}

} // namespace
