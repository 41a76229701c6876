// A flow control's settings: what a new one holds, what its members read and refuse, what a
// derived one follows, how it is written and read back, and the connectors it refuses.
#include "KorvantCore/blocks/FlowCtrl.h"

#include "KorvantCore/blocks/BlockedByList.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/objects/OriginSettingsCounter.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flow_ctrl_test {

// Inside this namespace the name exit is the exit side, so an unqualified call to the C library's
// function of that name would not compile here.
constexpr FlowCtrl::Side entry = FlowCtrl::entrySide;
constexpr FlowCtrl::Side exit = FlowCtrl::exitSide;

class FlowCtrlTest : public ModelTest {
protected:
    // The base class's SetUp has to run before add is used. Every test, and every case of a
    // parameterised test, then starts from a new flow control called Flow that has no connectors
    // yet.
    void SetUp() override {
        ModelTest::SetUp();
        flow = add<FlowCtrl>("Flow");
    }

    // Connects the drains in rising order, so addDrains(3) makes Drain1, Drain2 and Drain3 the
    // successors 1, 2 and 3. The tests rely on this when they expect a connector number. The names
    // start again at Drain1 with each call, so call it once per test.
    void addDrains(int count) {
        for (int i = 1; i <= count; ++i)
            connect(flow, add<Drain>(("Drain" + std::to_string(i)).c_str()));
    }

    // Writes through the same file member that readBody uses, so a text read with readBody can be
    // compared with what the object writes back.
    std::string textOf(FlowCtrl& object) {
        return file.write([&](ObjFileWriter& writer) { object.writeTo(writer); });
    }

    // A shell read from the text of a "FlowCtrl" block's body, with the reader for its state.
    FlowCtrl* readBody(const std::string& body) {
        file.writeText(KeywordTextFile::header("14.0.0") + "\nFlowCtrl {\n" + body + "\n}\n");
        // The shell is made by the factory and not placed in the model, so the test that called
        // readBody has to end it with destroyNow.
        auto* shell = static_cast<FlowCtrl*>(ClassFactory::find("FlowCtrl")(NwObj::modeCopy));
        ObjFileReader& reader = file.read();
        EXPECT_STREQ(reader.peekKeyword(), "FlowCtrl");
        // readFrom begins after the block's keyword, so the keyword is checked and taken here
        // first. Without this step the reading would start one word too early.
        reader.consumeKeyword();
        shell->readFrom(reader);
        // The reader is local to this method, so its error is kept in a member for the test to
        // look at. The shell is returned even when the reading failed, and the next call
        // overwrites the error.
        formatError = reader.formatError();
        return shell;
    }

    FlowCtrl* flow = nullptr;
    KeywordTextFile file;
    ObjFileReader::FormatError formatError = ObjFileReader::FormatError::none;
};

TEST_F(FlowCtrlTest, ANewFlowControlChoosesInTurnWithoutBlockingAndOwnsEverySetting) {
    EXPECT_STREQ(flow->getName(), "Flow");
    // The fixture's object got its name from add. A second one, straight from the factory, shows
    // the name a flow control has before anyone names it.
    NwObj* fresh = ClassFactory::find("FlowCtrl")(NwObj::modeDerive);
    EXPECT_STREQ(fresh->getName(), "FlowControl");
    fresh->destroyNow();
    for (FlowCtrl::Side side : {entry, exit}) {
        const FlowStrategy& strategy = flow->strategy(side);
        EXPECT_EQ(strategy.kind(), FlowStrategy::cyclic);
        EXPECT_FALSE(strategy.blocking());
        EXPECT_EQ(strategy.property(), 3);
        EXPECT_EQ(strategy.distribution().getValue(), 1);
        // This flow control derives from no other, so it has no origin to follow and owns all of
        // these settings. The flag's number is printed because the loop would otherwise not tell
        // which one failed.
        for (FlowStrategy::OwnFlag flag :
             {FlowStrategy::ownKind, FlowStrategy::ownBlocking, FlowStrategy::ownMethod,
              FlowStrategy::ownDistribution, FlowStrategy::ownPercentages,
              FlowStrategy::ownSequence, FlowStrategy::ownProperty})
            EXPECT_TRUE(strategy.owns(flag)) << int(flag);
    }
    EXPECT_EQ(flow->defaultSuccessor(), 1);
    EXPECT_EQ(flow->attributeValueKind(), 1);
    NwObjRequest behavior("ExitBehavior");
    ASSERT_TRUE(behavior.call(*flow));
    EXPECT_STREQ(behavior.result().getString(), "Cyclic");
    EXPECT_EQ(behavior.ownership(), 1);
}

TEST_F(FlowCtrlTest, ANewFlowControlWritesItsKindsBlockingAndCursorsButNoTables) {
    const std::string text = textOf(*flow);
    // rfind with position 0 can match only at the very beginning, so this checks what the text
    // starts with instead of searching all of it.
    EXPECT_EQ(text.rfind("\nFlowCtrl {", 0), 0u) << text;
    // The leading newline ties each match to the start of a line, and the space after the word
    // keeps exitSeq apart from exitSeqNo. What follows the searched text is not compared, so the
    // RNG line passes with whatever comes after the word.
    for (const char* line :
         {"\nexitType 2", "\nexitBlocking False", "\nexitSeqNo 1", "\nentryType 2", "\nentryLi 0",
          "\nexitSeq 0", "\nexitAttr 3", "\nRNG ", "\nattrLi 0", "\nattrType 1", "\ndefSucc 1"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in " << text;
    // The data tables go with kinds that keep a row per connector, such as percentage. A cyclic
    // flow control has none to write.
    EXPECT_EQ(text.find("exitData"), std::string::npos) << text;
    EXPECT_EQ(text.find("entryData"), std::string::npos) << text;
}

TEST_F(FlowCtrlTest, PercentagesAreWrittenFromTheLastToTheFirstAndReadBackInOrder) {
    // The first number is the count, and the shares follow from the last connector to the first.
    // So 3 0.2 0.3 0.5 gives connector 1 the share 0.5, connector 2 the share 0.3 and connector 3
    // the share 0.2.
    FlowCtrl* read = readBody("exitType 4\nexitLi 3 0.2 0.3 0.5");
    EXPECT_EQ(read->strategy(exit).percentages(), (std::vector<double>{0.5, 0.3, 0.2}));
    EXPECT_EQ(formatError, ObjFileReader::FormatError::none);
    read->destroyNow();
    // Shares that the number form writes exactly come back on the same line.
    read = readBody("exitType 4\nexitLi 3 0.25 0.125 0.625");
    // Reading turns the order round and writing has to turn it round again. If one of the two
    // changed its order alone, the line would come back as 0.625 0.125 0.25.
    const std::string text = textOf(*read);
    EXPECT_NE(text.find("\nexitLi 3 0.25 0.125 0.625\n"), std::string::npos) << text;
    read->destroyNow();
}

TEST_F(FlowCtrlTest, AFlowControlReadBackWritesTheTextItWasReadFrom) {
    // The drains come before the kind and the shares, because the table written below has one row
    // for each connected successor.
    addDrains(3);
    flow->setKindOwned(exit, FlowStrategy::percentage, true);
    const FlowStrategy::Percentages shares = {50, 25, 25};
    flow->setPercentages(exit, &shares, true);
    flow->setKindOwned(entry, FlowStrategy::sequence, true);
    const FlowStrategy::Sequence order = {1, 1};
    flow->setSequence(entry, &order, true);
    flow->setDefaultSuccessor(2);
    flow->setAttributeValueKind(ldtTime);
    const std::string first = reload();
    // The file numbers the kind by its place in the list of attribute kinds.
    ASSERT_NE(first.find("\nattrType 6\n"), std::string::npos) << first;
    // The count of rows comes first, then four numbers a row: the share and three more that are
    // still 0. The shares 50, 25 and 25 add up to 100, so the rows start with 0.5, 0.25 and 0.25.
    ASSERT_NE(first.find("\nexitData 3 0.5 0 0 0 0.25 0 0 0 0.25 0 0 0\n"), std::string::npos)
        << first;
    // After the reload the object is looked up by name in the frame. The pointer in flow was set
    // before it and is not used for these checks.
    auto* read = dynamic_cast<FlowCtrl*>(frame->findChild("Flow"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->strategy(exit).rowCount(), 3);
    EXPECT_EQ(read->strategy(entry).sequenceNumbers(), order);
    EXPECT_EQ(read->attributeValueKind(), ldtTime);
    // Writing what was read has to give the same text again. This catches a setting that is
    // written but not read back, even where no check above names it.
    EXPECT_EQ(reload(), first);
}

// Counts that the line does not hold, or beyond any flow control's size, are damage, as is a
// table row's counter that no 32-bit number holds.
struct DamagedCount {
    // Becomes part of the test's name through ParamName, so it must be unique in its table and
    // hold only letters, digits and underscores, as GoogleTest demands.
    const char* name;
    const char* line;
};

// Three ways to be wrong: too few numbers, a size too large or negative, and a counter that does
// not fit. For example, exitData 2 needs two rows of four numbers, but the short row's line holds
// six. The last row uses 2147483648, one more than the largest signed 32-bit number.
const DamagedCount damagedCounts[] = {
    {"fewer_percentages", "exitLi 3 0.2"},
    {"huge_percentages", "entryLi 2000000 1"},
    {"negative_sequence", "exitSeq -1"},
    {"fewer_sequence_numbers", "entrySeq 4 1 2"},
    {"short_table_row", "exitData 2 0.5 1 0 0 0.5 1"},
    {"huge_table", "entryData 1000001"},
    {"huge_counter", "entryData 1 0.5 1e300 0 0"},
    {"negative_huge_counter", "exitData 1 0.5 -1e300 0 0"},
    {"infinite_counter", "entryData 1 0.5 i 0 0"},
    {"counter_beyond_32_bits", "exitData 1 0.5 2147483648 0 0"},
};

class FlowCtrlDamagedCountTest : public FlowCtrlTest,
                                 public testing::WithParamInterface<DamagedCount> {};

TEST_P(FlowCtrlDamagedCountTest, StopsTheReadingAsAFormatError) {
    // The damaged line comes first and a good one follows it. Type 4 is the percentage kind, so a
    // reader that carried on after the error would change the exit from cyclic, and the check of
    // the kind below would fail.
    FlowCtrl* read = readBody(std::string(GetParam().line) + "\nexitType 4");
    EXPECT_EQ(formatError, ObjFileReader::FormatError::countOutOfRange);
    EXPECT_EQ(read->strategy(exit).kind(), FlowStrategy::cyclic) << "nothing read after it";
    // The line with the huge count holds a single number. At most one entry may be left over,
    // which shows that the list was not grown to the 2000000 that the line claims.
    EXPECT_LE(read->strategy(entry).percentages().size(), 1u);
    read->destroyNow();
}

// The generator passes the rows of the table to the test one at a time, so a new case needs no
// more than a new row.
INSTANTIATE_TEST_SUITE_P(Lines, FlowCtrlDamagedCountTest, testing::ValuesIn(damagedCounts),
                         ParamName<&DamagedCount::name>());

TEST_F(FlowCtrlTest, AConnectorThatMakesTheFlowControlItsOwnPredecessorIsRefused) {
    auto* second = add<FlowCtrl>("Second");
    ASSERT_NE(connect(flow, second), nullptr);
    // Flow already leads to Second. A connector from Second to Flow would close a ring of two, and
    // one from Flow to Flow a ring of one. Both have to be refused.
    for (NwObj* from : {static_cast<NwObj*>(second), static_cast<NwObj*>(flow)}) {
        NwObjRequest request("connect");
        // The source is handed over first and the target second. The call returns true although
        // the connector is refused, so the refusal has to be read from the request's error.
        EXPECT_TRUE(request.object(from).object(flow).call(*connectorClass()));
        EXPECT_EQ(request.error(), FlowCtrl::ownPredecessorMessage) << from->getName();
        // Named by the flow control that the connector would lead back to itself.
        const std::string named = "The FlowControl '" + std::string(from->getName()) + "'";
        EXPECT_NE(request.errorText().find(named + " is connected to itself"), std::string::npos)
            << request.errorText();
    }
    // A refused connector must not leave half of itself behind: Flow still has no predecessor
    // after both attempts.
    EXPECT_EQ(flow->predecessors().count(), 0);
    EXPECT_FALSE(flow->isOwnPredecessor());
}

TEST_F(FlowCtrlTest, BlockingThatTheKindForbidsIsRefusedAndKeepsItsForcedValue) {
    // FirstFree fixes blocking to false, and copies to all successors fix it to true. The test
    // asks for the opposite in each case. The assignment itself returns true, so only the error
    // text and the unchanged value show the refusal.
    ASSERT_TRUE(NwObjRequest("ExitBehavior").text("FirstFree").assign(*flow));
    NwObjRequest blocking("ExitBlocking");
    ASSERT_TRUE(blocking.boolean(true).assign(*flow));
    EXPECT_EQ(blocking.errorText(), "Invalid blocking behavior.");
    EXPECT_FALSE(flow->strategy(exit).blocking());
    // An alias of the kind that blocks of itself, then the opposite refusal.
    ASSERT_TRUE(NwObjRequest("ExitBehavior").text("and").assign(*flow));
    EXPECT_EQ(flow->strategy(exit).kind(), FlowStrategy::allSuccessors);
    EXPECT_TRUE(flow->strategy(exit).blocking());
    NwObjRequest clearing("ExitBlocking");
    ASSERT_TRUE(clearing.boolean(false).assign(*flow));
    EXPECT_EQ(clearing.errorText(), "Invalid blocking behavior.");
    EXPECT_TRUE(flow->strategy(exit).blocking());
}

struct RefusedValue {
    const char* name;
    const char* member;
    // The value to assign, except for -2, which is a marker that the test replaces. A row that
    // really means -2 therefore cannot be written in this table.
    double value;
    std::uint32_t error;
};

const RefusedValue refusedValues[] = {
    {"default_successor_0", "DefaultSuccessor", 0, 8634},
    {"default_successor_negative", "DefaultSuccessor", -3, 8634},
    {"random_seed_0", "RandomSeed", 0, 9039},
    {"random_seed_negative", "RandomSeed", -1, 9039},
    // The counter is the seed the next object gets, not yet in use.
    {"random_seed_of_the_counter", "RandomSeed", -2, 9039},
};

class FlowCtrlRefusedValueTest : public FlowCtrlTest,
                                 public testing::WithParamInterface<RefusedValue> {};

TEST_P(FlowCtrlRefusedValueTest, IsAnErrorAndChangesNothing) {
    const RefusedValue& c = GetParam();
    // The seed counter has its value only when the test runs, while the table is fixed beforehand,
    // so the marker is exchanged here. Going through double loses nothing, as a double holds every
    // 32-bit integer exactly.
    const double value = c.value == -2 ? double(ObjectSeed::seedCounter) : c.value;
    // Read before the request, because the test does not know in advance which seed the flow
    // control was given.
    const std::uint32_t seed = flow->seed();
    NwObjRequest request(c.member);
    ASSERT_TRUE(request.integer(static_cast<std::int32_t>(value)).assign(*flow));
    EXPECT_EQ(request.error(), c.error);
    // Both members are checked for every row, so an assignment that is refused for one but spoils
    // the other is noticed too. The 1 is the default successor of a new flow control.
    EXPECT_EQ(flow->defaultSuccessor(), 1);
    EXPECT_EQ(flow->seed(), seed);
}

INSTANTIATE_TEST_SUITE_P(Members, FlowCtrlRefusedValueTest, testing::ValuesIn(refusedValues),
                         ParamName<&RefusedValue::name>());

TEST_F(FlowCtrlTest, ARealDefaultSuccessorIsTruncatedAndAnUnknownKindNameIsOutOfRange) {
    // 2.7 gives 2. Rounding would give 3, so the value is chosen to tell the two apart.
    ASSERT_TRUE(NwObjRequest("DefaultSuccessor").real(2.7).assign(*flow));
    EXPECT_EQ(flow->defaultSuccessor(), 2);
    NwObjRequest unknown("EntryBehavior");
    // An unknown name is answered with the same error number as a default successor of 0, and the
    // kind stays as it was.
    ASSERT_TRUE(unknown.text("Sideways").assign(*flow));
    EXPECT_EQ(unknown.error(), 8634u);
    EXPECT_EQ(flow->strategy(entry).kind(), FlowStrategy::cyclic);
    // The entry offers no copies to all successors.
    NwObjRequest exitOnly("EntryBehavior");
    ASSERT_TRUE(exitOnly.text("AllSuccessors").assign(*flow));
    EXPECT_EQ(exitOnly.error(), 8634u);
    // Two kinds can also be named through the property member. This assignment changes the kind to
    // leastRecentlyUsed and leaves the property at its starting value, 3.
    ASSERT_TRUE(NwObjRequest("ExitSelectionProperty").text("LeastRecentlyUsed").assign(*flow));
    EXPECT_EQ(flow->strategy(exit).kind(), FlowStrategy::leastRecentlyUsed);
    EXPECT_EQ(flow->strategy(exit).property(), 3) << "an older form of a kind, not a property";
}

TEST_F(FlowCtrlTest, TheAttributeTypeIsANameOfTheAttributeKindsAndTypesTheValueColumn) {
    NwObjRequest reading("AttributeType");
    ASSERT_TRUE(reading.call(*flow));
    EXPECT_STREQ(reading.result().getString(), "Boolean");
    // The member answers to this spelling too, and the name of the kind is found although it is
    // written in lower case.
    ASSERT_TRUE(NwObjRequest("attributtype").text("time").assign(*flow));
    EXPECT_EQ(flow->attributeValueKind(), ldtTime);
    NwObjRequest wrong("AttributeType");
    ASSERT_TRUE(wrong.text("Colour").assign(*flow));
    EXPECT_EQ(wrong.error(), 8526u);
    EXPECT_EQ(flow->attributeValueKind(), ldtTime);

    // The table is made with new but given up through releaseFrom at the end of the test, not with
    // delete.
    auto* table = new Table(nullptr, List::copyMode);
    NwObjRequest filling("getAttributeList");
    ASSERT_TRUE(filling.list(table).call(*flow));
    EXPECT_EQ(filling.error(), 0u) << filling.errorText();
    // The first number is the column. Column 2 holds the attribute's value and takes the kind just
    // set, time, while column 3 holds the successor's number and stays an integer whatever that
    // kind is.
    EXPECT_EQ(table->cellFormatType(2, 1), ldtTime);
    EXPECT_EQ(table->cellFormatType(3, 1), ldtInteger);
    table->releaseFrom(nullptr);
}

TEST_F(FlowCtrlTest, TheExitListSetsPercentagesOrASequenceFromANumberColumnOnly) {
    addDrains(3);
    // The kind is set before the list is handed over, as the numbers in it are to be taken as
    // percentages.
    ASSERT_TRUE(NwObjRequest("ExitBehavior").text("Percentage").assign(*flow));
    auto* texts = new Table(nullptr, List::copyMode);
    texts->setColumnDataType(1, ldtString);
    NwObjRequest refused("setExitList");
    ASSERT_TRUE(refused.list(texts).call(*flow));
    // The call is carried out, so it returns true, but a column of texts is refused with an error
    // and no percentages are stored.
    EXPECT_EQ(refused.error(), 8163u);
    EXPECT_TRUE(flow->strategy(exit).percentages().empty());
    texts->releaseFrom(nullptr);

    auto* shares = new Table(nullptr, List::copyMode);
    shares->setColumnDataType(1, ldtReal);
    for (int row = 1; row <= 3; ++row) {
        TransientObject value(TransientObject::Real{row == 3 ? 2.0 : 1.0});
        shares->setCell(1, row, value, false);
    }
    NwObjRequest set("setExitList");
    ASSERT_TRUE(set.list(shares).call(*flow));
    EXPECT_EQ(set.error(), 0u) << set.errorText();
    const FlowStrategy& strategy = flow->strategy(exit);
    // The numbers are kept as they were given, and the rows hold each one's part of the sum. The
    // sum of 1, 1 and 2 is 4, so row 1 gets 0.25 and row 3 gets 0.5. Rows are counted from 1.
    EXPECT_EQ(strategy.percentages(), (std::vector<double>{1, 1, 2}));
    EXPECT_EQ(strategy.row(1).value, 0.25);
    EXPECT_EQ(strategy.row(3).value, 0.5);
    shares->releaseFrom(nullptr);
}

TEST_F(FlowCtrlTest, ADerivedFlowControlFollowsItsClassToPercentagesWithARowPerSuccessor) {
    // Flow itself gets no connectors in this test. The three rows expected further down can
    // therefore come only from the derived flow control's own successors, not from a table copied
    // from Flow.
    auto* derived = static_cast<FlowCtrl*>(flow->cloneObject(NwObj::modeDeriveClass));
    place(derived, "Derived");
    for (int i = 1; i <= 3; ++i)
        connect(derived, add<Drain>(("Out" + std::to_string(i)).c_str()));
    EXPECT_FALSE(derived->strategy(exit).owns(FlowStrategy::ownKind));
    EXPECT_FALSE(derived->strategy(exit).hasTable());
    // The change is made at the origin alone. The derived flow control does not own its kind, so
    // it must follow at once and build the table it did not have before.
    flow->setKindOwned(exit, FlowStrategy::percentage, true);
    EXPECT_EQ(derived->strategy(exit).kind(), FlowStrategy::percentage);
    ASSERT_TRUE(derived->strategy(exit).hasTable());
    EXPECT_EQ(derived->strategy(exit).rowCount(), 3);
    EXPECT_EQ(derived->strategy(exit).row(1).value, 1) << "no shares: connector 1 takes all";
    EXPECT_EQ(derived->strategy(exit).cursor(), 1);
    EXPECT_EQ(derived->internalStation(), nullptr);
    flow->setKindOwned(exit, FlowStrategy::allSuccessors, true);
    EXPECT_NE(derived->internalStation(), nullptr) << "its copies pass a station of its own";
    // One that owns its kind keeps it.
    derived->setKindOwned(exit, FlowStrategy::sequence, true);
    flow->setKindOwned(exit, FlowStrategy::firstFree, true);
    EXPECT_EQ(derived->strategy(exit).kind(), FlowStrategy::sequence);
}

TEST_F(FlowCtrlTest, PropagationAsANetworkObjectHandsOnTheIconsPartAndTheSettings) {
    auto* derived = static_cast<FlowCtrl*>(flow->cloneObject(NwObj::modeDeriveClass));
    place(derived, "Derived");
    // Changed behind the setters' backs, as a reading does.
    const bool shown = !flow->hasFlag(NwObj::flagShownIn3D);
    flow->setFlag(NwObj::flagShownIn3D, shown);
    flow->strategy(exit).setBlockingValue(!flow->strategy(exit).blocking());
    // The two flow controls must differ before the propagation. If the direct changes had been
    // passed on already, the equal values at the end would prove nothing.
    ASSERT_NE(derived->hasFlag(NwObj::flagShownIn3D), shown);
    ASSERT_NE(derived->strategy(exit).blocking(), flow->strategy(exit).blocking());
    // Called through the base type, as by a caller that knows only network objects. Both parts
    // have to arrive that way: the flag of the base class and the settings of the flow control.
    static_cast<NwObj*>(flow)->propagateToDerivatives();
    EXPECT_EQ(derived->hasFlag(NwObj::flagShownIn3D), shown);
    EXPECT_EQ(derived->strategy(exit).blocking(), flow->strategy(exit).blocking());
}

using CountingFlowCtrl = OriginSettingsCounter<FlowCtrl>;

// Down a chain of three flow controls each derived one takes the settings once, from the one
// it derives from: the last one the middle one's own default successor and the first one's
// blocking.
TEST_F(FlowCtrlTest, EachFlowControlDownAChainTakesTheSettingsOnce) {
    auto* first = add<CountingFlowCtrl>("First");
    auto* middle = first->derive(NwObj::modeDeriveClass);
    place(middle, "Middle");
    auto* last = middle->derive(NwObj::modeDeriveClass);
    place(last, "Last");
    // Gives the middle one a setting of its own. The last one must then show 2, taken from the
    // middle one, while the first one keeps 1.
    middle->setDefaultSuccessor(2);
    // Changed behind the setters' backs, as a reading does.
    const bool blocking = !first->strategy(exit).blocking();
    first->strategy(exit).setBlockingValue(blocking);
    // Deriving, placing and the setter above may have counted already, so the counters go back to
    // 0 and afterwards hold what this one propagation did.
    for (CountingFlowCtrl* flowControl : {first, middle, last})
        flowControl->taken = 0;

    static_cast<NwObj*>(first)->propagateToDerivatives();
    EXPECT_EQ(first->taken, 0);
    EXPECT_EQ(middle->taken, 1);
    // A 2 here would mean that the last one was reached twice, for instance directly from the
    // first and again through the middle one. The first one is the source and takes nothing.
    EXPECT_EQ(last->taken, 1);
    EXPECT_EQ(middle->strategy(exit).blocking(), blocking);
    EXPECT_EQ(last->strategy(exit).blocking(), blocking);
    EXPECT_EQ(first->defaultSuccessor(), 1);
    EXPECT_EQ(last->defaultSuccessor(), 2);
}

// A new kind goes down the chain to every flow control that follows it, each with a table row
// per connector of its own, and stops at one that owns its kind.
TEST_F(FlowCtrlTest, ANewKindReachesTheChainUpToAFlowControlThatOwnsItsKind) {
    auto* middle = static_cast<FlowCtrl*>(flow->cloneObject(NwObj::modeDeriveClass));
    place(middle, "Middle");
    auto* last = static_cast<FlowCtrl*>(middle->cloneObject(NwObj::modeDeriveClass));
    place(last, "Last");
    for (int i = 1; i <= 2; ++i)
        connect(last, add<Drain>(("Out" + std::to_string(i)).c_str()));

    flow->setKindOwned(exit, FlowStrategy::percentage, true);
    for (FlowCtrl* follower : {middle, last})
        EXPECT_EQ(follower->strategy(exit).kind(), FlowStrategy::percentage);
    // The last one has two connectors of its own and so gets two rows, although neither of the
    // flow controls above it in the chain has a connector.
    EXPECT_EQ(last->strategy(exit).rowCount(), 2);

    // The middle one becomes the origin of the kind for the last one. The change to firstFree at
    // the top then stops at the middle one, and the last one keeps the sequence it follows.
    middle->setKindOwned(exit, FlowStrategy::sequence, true);
    flow->setKindOwned(exit, FlowStrategy::firstFree, true);
    EXPECT_EQ(middle->strategy(exit).kind(), FlowStrategy::sequence);
    EXPECT_EQ(last->strategy(exit).kind(), FlowStrategy::sequence);
}

TEST_F(FlowCtrlTest, ADistributionChangedThroughItsOwnMemberIsDrawnAgainAndPassedOn) {
    auto* derived = static_cast<FlowCtrl*>(flow->cloneObject(NwObj::modeDeriveClass));
    place(derived, "Derived");
    NwObjRequest choose("ExitDistribution");
    // The distribution is an object behind the member, so rest names the member that is called on
    // it. The two texts are the arguments, the type and its bounds.
    choose.rest("setTypeAndAttr").text("Uniform").text("7, 9");
    ASSERT_TRUE(choose.call(*flow));
    ASSERT_EQ(choose.error(), 0u) << choose.errorText();
    EXPECT_TRUE(choose.result().getBoolean());
    const DistributedTime& own = flow->strategy(exit).distribution();
    EXPECT_EQ(own.getGenerator()->kindNumber(), 2);
    // The value of a new flow control's distribution is 1, which lies outside 7 to 9. If the old
    // value were kept without a new draw, this check would fail.
    EXPECT_GE(own.getValue(), 7) << "a value of the new distribution is drawn";
    EXPECT_LE(own.getValue(), 9);
    EXPECT_EQ(derived->strategy(exit).distribution().getGenerator()->kindNumber(), 2);

    NwObjRequest type("ExitDistribution");
    ASSERT_TRUE(type.rest("Type").call(*flow));
    EXPECT_EQ(type.result().getString(), std::string("Uniform"));
    NwObjRequest unknown("EntryDistribution");
    // False says that no such member exists. That differs from a refused value, where the request
    // returns true and carries an error.
    EXPECT_FALSE(unknown.rest("NoSuchMember").call(*flow));
}

TEST_F(FlowCtrlTest, APercentageSelectionThatFindsNoRowLeftEndsWithNothing) {
    addDrains(2);
    flow->setKindOwned(exit, FlowStrategy::percentage, true);
    const FlowStrategy::Percentages shares = {1, 1};
    flow->setPercentages(exit, &shares, true);
    // The selection is prepared once before the first choice. Each choice then uses up a row: with
    // equal shares connector 1 comes first, then 2. The third call finds none and gives 0, which
    // is no connector's number, as they start at 1.
    flow->prepareSelection(exit, nullptr);
    EXPECT_EQ(flow->select(exit, nullptr), 1);
    EXPECT_EQ(flow->select(exit, nullptr), 2);
    EXPECT_EQ(flow->select(exit, nullptr), 0);
}

TEST_F(FlowCtrlTest, ThePreviewOfPercentagesNamesTheSuccessorFurthestBelowItsShare) {
    addDrains(3);
    flow->setKindOwned(exit, FlowStrategy::percentage, true);
    const FlowStrategy::Percentages shares = {50, 30, 20};
    flow->setPercentages(exit, &shares, true);
    // No unit has been counted yet, so the largest share, 0.5 for connector 1, is furthest from
    // being met.
    EXPECT_EQ(flow->previewText(exit).value_or(""), "Next aimed successor: 1");
    // Units went to 1, 1 and 2.
    flow->strategy(exit).row(1).counter = 2;
    flow->strategy(exit).row(2).counter = 1;
    // Three units have passed. Connector 1 has 2 of 3 against a share of 0.5 and connector 2 has 1
    // of 3 against 0.3, so both are above their share. Connector 3 has none against 0.2 and is the
    // next aim.
    EXPECT_EQ(flow->previewText(exit).value_or(""), "Next aimed successor: 3");
    flow->setKindOwned(exit, FlowStrategy::allSuccessors, true);
    EXPECT_EQ(flow->previewText(exit).value_or(""), "Next aimed successor: All");
    flow->setKindOwned(entry, FlowStrategy::cyclic, true);
    // Nothing is connected to the entry in this test, so there is no predecessor to name and a
    // dash stands in its place.
    EXPECT_EQ(flow->previewText(entry).value_or(""), "Next aimed predecessor: -");
}

struct DistributionPreview {
    const char* name;
    double value;
    const char* text;
};

// The value is shown in brackets when it differs from the number it gives, as 2.4 does from 2.
// With three drains, 4 names no successor and gives a dash. 1e10 does not fit a 32-bit number and
// gives 0 with the value beside it.
const DistributionPreview distributionPreviews[] = {
    {"whole_number", 2, "Next aimed successor: 2"},
    {"between_numbers", 2.4, "Next aimed successor: 2  (2.4)"},
    {"beyond_the_successors", 4, "Next aimed successor: -"},
    {"beyond_any_number", 1e10, "Next aimed successor: 0  (1e+10)"},
};

class FlowCtrlDistributionPreviewTest : public FlowCtrlTest,
                                        public testing::WithParamInterface<DistributionPreview> {};

TEST_P(FlowCtrlDistributionPreviewTest, ShowsTheCurrentValueBesideTheNumberItGives) {
    const DistributionPreview& c = GetParam();
    addDrains(3);
    flow->setKindOwned(exit, FlowStrategy::byDistribution, true);
    // A constant keeps the current value fixed, so the expected text does not depend on a random
    // draw.
    flow->strategy(exit).distribution().setConstant(c.value);
    EXPECT_EQ(flow->previewText(exit).value_or(""), c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, FlowCtrlDistributionPreviewTest,
                         testing::ValuesIn(distributionPreviews),
                         ParamName<&DistributionPreview::name>());

TEST_F(FlowCtrlTest, TheTooltipShowsTheEntrysAimBeforeTheExitsOnlyWhenTheEntryBlocks) {
    addDrains(3);
    // The entry needs predecessors to aim at. Without these two sources its preview would show a
    // dash instead of 1.
    for (const char* name : {"SourceA", "SourceB"})
        connect(add<NwSource>(name), flow);
    EXPECT_EQ(flow->tooltipText().value_or(""), "Next aimed successor: 1");
    // A null result means that the change was accepted, so the test stops here if blocking was not
    // set.
    ASSERT_EQ(flow->setBlocking(entry, true, true), nullptr);
    EXPECT_EQ(flow->tooltipText().value_or(""),
              "Next aimed predecessor: 1\nNext aimed successor: 1");
    // An exit that chooses by the unit has no preview: the entry's stands alone.
    ASSERT_TRUE(NwObjRequest("ExitBehavior").text("ByUnitName").assign(*flow));
    EXPECT_EQ(flow->tooltipText().value_or(""), "Next aimed predecessor: 1");
    ASSERT_EQ(flow->setBlocking(entry, false, true), nullptr);
    // With neither side having anything to show, there is no text at all. The optional itself is
    // checked, because value_or would hide the difference between no text and an empty one.
    EXPECT_FALSE(flow->tooltipText().has_value());
}

TEST_F(FlowCtrlTest, ANewMethodForTheSideStartsWithTheSkeletonOfItsKind) {
    // Null while the kind is cyclic, as that kind calls no method that would need a text.
    EXPECT_EQ(flow->defaultMethodText(exit), nullptr);
    ASSERT_TRUE(NwObjRequest("ExitBehavior").text("ByMethod").assign(*flow));
    EXPECT_STREQ(flow->defaultMethodText(exit),
                 "param r : integer -> integer\n\n-- @ is the movable unit\nreturn r");
    // The skeleton depends on blocking as well as on the kind. Without blocking the method
    // receives a connector number and returns one, and with blocking it has no parameter and only
    // returns a number.
    ASSERT_EQ(flow->setBlocking(exit, true, true), nullptr);
    EXPECT_STREQ(flow->defaultMethodText(exit), "-> integer\n\n-- @ is the movable unit\nreturn 1");
    ASSERT_TRUE(NwObjRequest("EntryBehavior").text("ByMethod").assign(*flow));
    EXPECT_NE(std::string(flow->defaultMethodText(entry)).find("@ is VOID when the flow control"),
              std::string::npos);
    ASSERT_TRUE(NwObjRequest("ExitBehavior").text("MethodThenFirst").assign(*flow));
    EXPECT_STREQ(flow->defaultMethodText(exit), "@.\u00abattribute\u00bb := \u00abvalue\u00bb");
}

// A method set for the exit gets the kind's skeleton when its source is empty; one whose
// declaration fits is kept; any other is overwritten only when the user agrees, and without
// boxes the answer is no.
struct SkeletonCase {
    const char* name;
    const char* kind;
    // Set together with the kind, because the two decide which declaration fits: not blocking
    // needs a number as parameter, while blocking accepts the method with or without one.
    bool blocking;
    const char* source;
    // Whether the source is the skeleton afterwards. No row sets both this and asked, since a
    // question is answered with no here and the source then stays.
    bool replaced;
    bool asked;
};

// An empty body in the old syntax, is do end, counts as empty and is replaced without a question.
// A real parameter fits where a number is wanted. A text result, two parameters, or a result where
// the method only works on the unit do not fit and lead to the question.
const SkeletonCase skeletonCases[] = {
    {"empty_source", "ByMethod", false, "", true, false},
    {"old_syntax_empty_source", "ByMethod", false, "is\ndo\nend;", true, false},
    {"connector_parameter_and_result", "ByMethod", false, "param n : integer -> integer\nreturn n",
     false, false},
    {"real_parameter_is_a_number", "ByMethod", false, "param n : real -> integer\nreturn 1", false,
     false},
    {"blocking_without_parameter", "ByMethod", true, "-> integer\nreturn 1", false, false},
    {"blocking_with_parameter", "ByMethod", true, "param n : integer -> integer\nreturn n", false,
     false},
    {"not_blocking_without_parameter", "ByMethod", false, "-> integer\nreturn 1", false, true},
    {"text_result", "ByMethod", false, "param n : integer -> string\nreturn \"x\"", false, true},
    {"two_parameters", "ByMethod", false, "param a, b : integer -> integer\nreturn a", false, true},
    {"work_on_the_unit", "MethodThenFirst", true, "@.Name := \"x\"", false, false},
    {"work_on_the_unit_with_result", "MethodThenFirst", true, "-> integer\nreturn 1", false, true},
};

class FlowCtrlSkeletonTest : public FlowCtrlTest,
                             public testing::WithParamInterface<SkeletonCase> {};

TEST_P(FlowCtrlSkeletonTest, TheExitMethodGetsTheSkeletonOnlyWhenItsDeclarationDoesNotFit) {
    const SkeletonCase& c = GetParam();
    TestMethod* chosen = method(frame, "Chosen");
    chosen->core().setSource(c.source);
    // Kind and blocking have to be set before applyDefaultMethodText, which picks the skeleton by
    // them. The method is chosen by its name and its source is checked afterwards through the
    // pointer kept above.
    ASSERT_TRUE(NwObjRequest("ExitBehavior").text(c.kind).assign(*flow));
    ASSERT_EQ(flow->setBlocking(exit, c.blocking, true), nullptr);
    ASSERT_TRUE(NwObjRequest("ExitSelectionMethod").text("Chosen").assign(*flow));
    flow->applyDefaultMethodText(exit);
    EXPECT_STREQ(chosen->core().source(), c.replaced ? flow->defaultMethodText(exit) : c.source);
    // The question leaves its text on the console even though no box is shown, so the output tells
    // whether the user would have been asked.
    EXPECT_EQ(console.output.find("will overwrite the existing source code") != std::string::npos,
              c.asked)
        << console.output;
}

INSTANTIATE_TEST_SUITE_P(Sources, FlowCtrlSkeletonTest, testing::ValuesIn(skeletonCases),
                         ParamName<&SkeletonCase::name>());

// Older files name some kinds as properties, an entry kind the entry no longer has, and the
// attribute value kind by its position.
struct OlderForm {
    const char* name;
    const char* lines;
    FlowCtrl::Side side;
    std::int32_t kind;
    std::int32_t attributeValueKind;
};

// In the first three rows the kind is given by the property number, such as 12 for
// leastRecentlyUsed. The attribute kinds are places in a list and not the values kept in memory: 6
// becomes ldtTime and 13 ldtDateTime. Place 14 becomes 0, and 20, beyond the list, leaves 1, the
// value of a new flow control.
const OlderForm olderForms[] = {
    {"method_as_property", "exitType 3\nexitAttr 1", exit, FlowStrategy::byMethod, 1},
    {"least_recently_used_as_property", "entryType 3\nentryAttr 12", entry,
     FlowStrategy::leastRecentlyUsed, 1},
    {"most_recently_used_as_property", "exitType 3\nexitAttr 13", exit,
     FlowStrategy::mostRecentlyUsed, 1},
    {"entry_by_unit_name", "entryType 11", entry, FlowStrategy::inWaitingOrder, 1},
    {"attribute_kind_14", "attrType 14", exit, FlowStrategy::cyclic, 0},
    {"attribute_kind_beyond_the_list", "attrType 20", exit, FlowStrategy::cyclic, 1},
    {"attribute_kind_integer", "attrType 2", exit, FlowStrategy::cyclic, 2},
    {"attribute_kind_time", "attrType 6", exit, FlowStrategy::cyclic, ldtTime},
    {"attribute_kind_date_time", "attrType 13", exit, FlowStrategy::cyclic, ldtDateTime},
};

class FlowCtrlOlderFormTest : public FlowCtrlTest, public testing::WithParamInterface<OlderForm> {};

TEST_P(FlowCtrlOlderFormTest, IsConvertedAfterLoading) {
    const OlderForm& c = GetParam();
    FlowCtrl* read = readBody(c.lines);
    ASSERT_EQ(formatError, ObjFileReader::FormatError::none);
    // Reading alone is not enough: the values are checked after both calls of afterLoad, made in
    // rising order.
    read->afterLoad(0);
    read->afterLoad(1);
    EXPECT_EQ(read->strategy(c.side).kind(), c.kind);
    // The number that stood for a kind must not stay behind as a property, so the property is back
    // at 3 after the conversion.
    EXPECT_EQ(read->strategy(c.side).property(), 3);
    EXPECT_EQ(read->attributeValueKind(), c.attributeValueKind);
    // A kind that comes from an older form still counts as the flow control's own.
    EXPECT_TRUE(read->strategy(c.side).owns(FlowStrategy::ownKind));
    read->destroyNow();
}

// The text of a list object as older files embed it.
std::string listObjectText(List& list) {
    // Uses a file of its own, apart from the fixture's file, into which readBody puts the finished
    // body later.
    KeywordTextFile listFile;
    return listFile.write([&](ObjFileWriter& writer) { EXPECT_TRUE(list.writeTo(writer)); });
}

TEST_F(FlowCtrlTest, AnOlderExitListBecomesThePercentagesAndTheSequence) {
    List_1D* list = List_1D::createEmpty();
    list->setColumnDataType(1, ldtInteger);
    TransientObject cell;
    // Holds a negative number, a valid connector number and 0, so that one list shows how both
    // results treat values that are out of range.
    for (std::int32_t value : {-1, 2, 0}) {
        cell.setInteger(value);
        // Writing one row below the last used one appends, so the values go to rows 1, 2 and 3.
        list->setCell(1, list->lastUsedRow() + 1, cell, false);
    }
    const std::string listText = listObjectText(*list);
    list->releaseFrom(nullptr);
    ASSERT_NE(listText.find("list_1d {"), std::string::npos) << listText;

    FlowCtrl* read = readBody("exitType 4\nexitList" + listText);
    ASSERT_EQ(formatError, ObjFileReader::FormatError::none);
    read->afterLoad(0);
    const FlowStrategy& strategy = read->strategy(exit);
    // One list fills both settings, whichever the kind uses. As percentages, -1 is raised to 0, so
    // -1, 2, 0 becomes 0, 2, 0. As a sequence, numbers below 1 are raised to 1, so the same list
    // becomes 1, 2, 1.
    EXPECT_EQ(strategy.percentages(), (std::vector<double>{0, 2, 0}));
    EXPECT_EQ(strategy.sequenceNumbers(), (std::vector<std::int32_t>{1, 2, 1}));
    EXPECT_TRUE(strategy.owns(FlowStrategy::ownPercentages));
    EXPECT_TRUE(strategy.owns(FlowStrategy::ownSequence));
    read->destroyNow();
}

TEST_F(FlowCtrlTest, AnOlderAttributeTableBecomesTheAttributeTableWithTextsForUnitNames) {
    // This table lives on the stack and ends with the test, so it is not given up through
    // releaseFrom as the tables made with new are.
    Table table(nullptr, List::copyMode);
    table.setColumnDataType(1, ldtString);
    table.setColumnDataType(2, ldtInteger);
    TransientObject cell;
    for (std::int32_t row : {1, 2}) {
        cell.setString(row == 1 ? "Part" : "Other");
        table.setCell(1, row, cell, false);
        // The second column is the successor: row 1 leads Part to 2 and row 2 leads Other to 3.
        cell.setInteger(row + 1);
        table.setCell(2, row, cell, false);
    }
    const std::string tableText = listObjectText(table);

    // By unit name the table has two columns; the value read in the name's place stays a text.
    FlowCtrl* read = readBody("exitType 11\nattrList" + tableText);
    ASSERT_EQ(formatError, ObjFileReader::FormatError::none);
    read->afterLoad(0);
    ASSERT_TRUE(read->ownsSetting(FlowCtrl::ownAttributeTable));
    const MUAttributeList* rows = read->attributeTable();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->count(), 2);
    EXPECT_STREQ(rows->at(0).name.getText(), "Part");
    EXPECT_STREQ(rows->at(0).value->getString(), "Part");
    // Rows of the attribute list are counted from 0, while cells of the table are counted from 1,
    // so index 1 is the row of Other with its successor 3.
    EXPECT_EQ(rows->at(1).successor, 3);
    read->destroyNow();
}

TEST_F(FlowCtrlTest, ByUnitNameTheValuesThatAreNoTextsBecomeEmptyTexts) {
    MUAttributeList written;
    TransientObject number;
    number.setInteger(3);
    written.append("Part", number, 2);
    KeywordTextFile rowsFile;
    const std::string rowsText =
        rowsFile.write([&](ObjFileWriter& writer) { written.writeTo(writer, "attrLi"); });
    FlowCtrl* read = readBody("exitType 11" + rowsText);
    ASSERT_EQ(formatError, ObjFileReader::FormatError::none);
    ASSERT_EQ(read->attributeTable()->count(), 1);
    // Reading leaves the value as the integer 3 that was written. This makes sure that the change
    // seen below is the work of afterLoad.
    ASSERT_EQ(read->attributeTable()->at(0).value->getKind(), TransientObject::kindInteger);
    read->afterLoad(0);
    EXPECT_EQ(read->attributeTable()->at(0).value->getKind(), TransientObject::kindString);
    // The number is dropped and not turned into the text 3.
    EXPECT_STREQ(read->attributeTable()->at(0).value->getString(), "");
    read->destroyNow();
}

// Rows: the attribute table of one row, by unit name.
void giveAttributeRow(FlowCtrl& flowControl, std::int32_t successor) {
    // The list is local and gone when this function returns, yet the tests read the table later,
    // so the flow control has to keep its rows itself.
    MUAttributeList rows;
    TransientObject name;
    name.setString("Part");
    rows.append("Part", name, successor);
    flowControl.setAttributeTable(rows);
}

TEST_F(FlowCtrlTest, AFlowControlTakesTheValuesOfAnotherAsCopiesOfItsOwn) {
    auto* other = add<FlowCtrl>("Other");
    other->setKindOwned(exit, FlowStrategy::percentage, true);
    const FlowStrategy::Percentages shares = {50, 30, 20};
    other->setPercentages(exit, &shares, true);
    const FlowStrategy::Sequence order = {2, 1};
    other->setSequence(entry, &order, true);
    other->strategy(exit).distribution().setConstant(3);
    giveAttributeRow(*other, 2);

    std::unique_ptr<MemberList> rows = flow->memberTable();
    // The member must be in the list beforehand. Otherwise its absence after the copy would not
    // show that the copy took it out.
    ASSERT_NE(rows->findByName("ExitDistribution"), nullptr);
    // Copies the values it looks after itself and removes their members from the list. What
    // remains, such as ExitBehavior, is for the caller to copy.
    flow->copyMemberValuesFrom(other, *rows, true);

    FlowStrategy& copied = flow->strategy(exit);
    EXPECT_EQ(copied.percentages(), shares);
    // The percentages are equal but must be held in a different place. If they were shared, a
    // change at one flow control would alter the other.
    EXPECT_NE(copied.percentagesSlot(), other->strategy(exit).percentagesSlot());
    EXPECT_EQ(flow->strategy(entry).sequenceNumbers(), order);
    EXPECT_EQ(copied.distribution().getValue(), 3);
    EXPECT_TRUE(copied.distribution().ownsGenerator());
    // Comparing the values alone would miss a shared generator, so the generators themselves are
    // compared as well.
    EXPECT_NE(copied.distribution().getGenerator(),
              other->strategy(exit).distribution().getGenerator());
    ASSERT_NE(flow->attributeTable(), nullptr);
    ASSERT_EQ(flow->attributeTable()->count(), 1);
    EXPECT_EQ(flow->attributeTable()->at(0).successor, 2);
    EXPECT_NE(flow->attributeTable(), other->attributeTable()) << "a copy of its own";
    EXPECT_EQ(rows->findByName("ExitDistribution"), nullptr) << "handled by the flow control";
    EXPECT_EQ(rows->findByName("EntryDistribution"), nullptr);
    EXPECT_NE(rows->findByName("ExitBehavior"), nullptr) << "left for the node's copy";
}

struct FlowOriginCase {
    const char* name;
    // When true, Flow is passed as the place to stop. When false, null is passed and the walk
    // covers the whole chain.
    bool stopAtOrigin; // the walk ends at the flow control that set the values
    bool becomesOwn;
};

class FlowCtrlOriginCopyTest : public FlowCtrlTest,
                               public testing::WithParamInterface<FlowOriginCase> {};

TEST_P(FlowCtrlOriginCopyTest, ValuesSetByAnOriginBelowTheSourceBecomeOwn) {
    const FlowOriginCase& c = GetParam();
    const FlowStrategy::Percentages shares = {1, 3};
    // All the values are set at the top of a chain of three, and the middle one sets none. The
    // last one sees them only by following, which the three assertions below confirm before the
    // copy.
    flow->setPercentages(exit, &shares, true);
    flow->strategy(entry).distribution().setConstant(4);
    giveAttributeRow(*flow, 3);
    auto* middle = static_cast<FlowCtrl*>(flow->cloneObject(NwObj::modeDeriveClass));
    place(middle, "Middle");
    auto* last = static_cast<FlowCtrl*>(middle->cloneObject(NwObj::modeDeriveClass));
    place(last, "Last");
    ASSERT_FALSE(last->strategy(exit).owns(FlowStrategy::ownPercentages));
    ASSERT_FALSE(last->strategy(entry).distribution().ownsGenerator());
    ASSERT_FALSE(last->ownsSetting(FlowCtrl::ownAttributeTable));

    std::unique_ptr<MemberList> rows = last->memberTable();
    // With Flow as the place to stop, the values set there are still reachable from the last one,
    // so they stay inherited. With null they lie outside and become its own.
    last->copyMemberValuesFrom(c.stopAtOrigin ? flow : nullptr, *rows, false);

    EXPECT_EQ(last->strategy(exit).owns(FlowStrategy::ownPercentages), c.becomesOwn);
    EXPECT_EQ(last->strategy(entry).distribution().ownsGenerator(), c.becomesOwn);
    EXPECT_EQ(last->ownsSetting(FlowCtrl::ownAttributeTable), c.becomesOwn);
    // A table that is not owned is the very object of the origin, so equal pointers mean inherited
    // and different ones mean a copy.
    EXPECT_EQ(last->attributeTable() == flow->attributeTable(), !c.becomesOwn);
    // The values are the same in both cases, and only who owns them differs.
    EXPECT_EQ(last->strategy(exit).percentages(), shares);
    EXPECT_EQ(last->strategy(entry).distribution().getValue(), 4);
    ASSERT_NE(last->attributeTable(), nullptr);
    EXPECT_EQ(last->attributeTable()->count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlowCtrlOriginCopyTest,
                         testing::Values(FlowOriginCase{"theWholeChain", false, true},
                                         FlowOriginCase{"upToTheOriginThatSetThem", true, false}),
                         ParamName<&FlowOriginCase::name>());

TEST_F(FlowCtrlTest, TheSelectionMethodsInUseAreControlsBitsOfTheFlowControl) {
    // Starts with bits set in both words, so the test sees that getControlsState writes both and
    // does not merely add to them.
    std::uint64_t state[2] = {1, 1};
    flow->getControlsState(state);
    EXPECT_EQ(state[0], 0u);
    // A method given by name counts as in use, although this test creates no object called Choose.
    ASSERT_TRUE(NwObjRequest("ExitSelectionMethod").text("Choose").assign(*flow));
    flow->getControlsState(state);
    EXPECT_EQ(state[0], FlowCtrl::exitMethodInUse);
    auto* target = add<Drain>("Target");
    // Any linked object counts, here a drain, as long as it exists. The bits of the two sides are
    // independent and add up.
    ASSERT_TRUE(NwObjRequest("EntrySelectionMethod").object(target).assign(*flow));
    flow->getControlsState(state);
    EXPECT_EQ(state[0], FlowCtrl::exitMethodInUse | FlowCtrl::entryMethodInUse);
    target->deleteObject();
    flow->getControlsState(state);
    EXPECT_EQ(state[0], FlowCtrl::exitMethodInUse) << "a link that lost its object is not in use";
    EXPECT_EQ(state[1], 0u);
}

TEST_F(FlowCtrlTest, StationMembersThatMeanNothingHereAreLeftOutOfTheListButStillReached) {
    auto* drain = add<Drain>("Drain");
    for (const char* name : {"CloseCtrl", "PauseCtrl", "deleteMovables", "initStat"}) {
        // The drain serves as the counterpart: it lists the same names, so a missing name at the
        // flow control is not just a misspelt one.
        EXPECT_NE(drain->memberTable()->findByName(name), nullptr) << name;
        EXPECT_EQ(flow->memberTable()->findByName(name), nullptr) << name;
    }
    EXPECT_NE(flow->memberTable()->findByName("ExitBehavior"), nullptr);
    NwObjRequest control("CloseCtrl");
    EXPECT_TRUE(control.call(*flow));
}

// GoogleTest joins this to its tests by the suite's name, so it may stand apart from them.
INSTANTIATE_TEST_SUITE_P(Files, FlowCtrlOlderFormTest, testing::ValuesIn(olderForms),
                         ParamName<&OlderForm::name>());

// Flow controls that wait for each other, or one that waits for itself as a damaged file may
// hold it, are each released once: the release ends and leaves every list empty.
TEST_F(FlowCtrlTest, FlowControlsWaitingInARingAreEachReleasedOnce) {
    struct Ring {
        const char* name;
        bool withOther;
    };
    // The second round uses the same Flow and depends on the first having left its lists empty.
    for (const Ring ring : {Ring{"itself", false}, Ring{"each other", true}}) {
        // Without another flow control, other is Flow itself, so the same lines below build a ring
        // of one.
        FlowCtrl* other = ring.withOther ? add<FlowCtrl>("Other") : flow;
        double* blockBegin = nullptr;
        BlockedByList& flowWaitsFor = *flow->blockedByList(blockBegin);
        BlockedByList& otherWaitsFor = *other->blockedByList(blockBegin);
        // Waiting is noted on both sides: the one waited for lists the waiting one in its blocking
        // list, and the waiting one lists it in its blocked-by list. The test fills both by hand
        // to build the ring.
        other->blockingList()->append(flow);
        flowWaitsFor.append(other);
        if (ring.withOther) {
            flow->blockingList()->append(other);
            otherWaitsFor.append(flow);
        }

        // The release passes from one flow control to the next and comes back to the first in a
        // ring. If it did not notice that, this call would not return and the test would hang
        // instead of failing.
        flowWaitsFor.notifyAndClear(*flow);

        EXPECT_TRUE(flowWaitsFor.empty()) << ring.name;
        EXPECT_TRUE(otherWaitsFor.empty()) << ring.name;
        EXPECT_TRUE(flow->blockingList()->empty()) << ring.name;
        EXPECT_TRUE(other->blockingList()->empty()) << ring.name;
    }
}

} // namespace flow_ctrl_test
