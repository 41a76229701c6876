// Corners in running models: units 1 m long with their booking point at the front run a
// corner's 2-m entry part at 1 m/s, stand at the corner point for its changing time of 3 s
// while it turns them, and leave along its 2-m exit part; the empty corner turns back for
// another 3 s. The times are worked out by hand.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_CornerLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/util/CommonMessages.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Times = std::vector<double>;

class CornerModelTest : public ModelTest {
protected:
    // Source (a unit every 4 s) -> Corner -> Drain.
    void SetUp() override {
        ModelTest::SetUp();
        source = add<NwSource>("Source");
        corner = add<NwCorner>("Corner");
        auto* drain = add<Drain>("Drain");
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(4);
        connect(source, corner);
        connect(corner, drain);
        reset();
    }

    PE_CornerLine& element() const {
        return static_cast<PE_CornerLine&>(*MatCarrier::carrierOf(corner)->getElement());
    }
    MatCarrier& station() const { return *MatCarrier::carrierOf(corner); }
    MatToken* unitOnCorner() const {
        return element().unitCount() > 0 ? element().unitAt(0) : nullptr;
    }
    bool isUp() { return Request("IsUp").call(*corner).getBoolean(); }
    // The absolute times at which the drain deletes units while the model runs on to the end.
    Times deletionsUntil(double end) {
        Times deletions;
        ProdElement& deleting = *MatCarrier::carrierOf(frame->findChild("Drain"))->getElement();
        auto deleted = [&] {
            return static_cast<std::size_t>(Request("StatDeleted").call(deleting).getInteger());
        };
        const std::size_t before = deleted();
        runOn(end, [&] {
            while (deleted() > before + deletions.size())
                deletions.push_back(controller->absoluteTime());
        });
        return deletions;
    }

    NwSource* source = nullptr;
    NwCorner* corner = nullptr;
};

TEST_F(CornerModelTest, TheUnitStopsAtTheCornerPointIsTurnedAndLeavesAtTheExitSpeed) {
    runOn(3);
    MatToken* first = unitOnCorner();
    ASSERT_NE(first, nullptr);
    first->updatePosition(*controller, false);
    EXPECT_DOUBLE_EQ(first->bookingPosition(), 2) << "it stands at the corner point";
    EXPECT_EQ(first->currentSpeed(), 0);
    EXPECT_EQ(first->orientation(), 0);
    EXPECT_FALSE(isUp());
    EXPECT_TRUE(element().hasFlag(PE_CornerLine::changingTimeStarted));

    runOn(6);
    ASSERT_EQ(unitOnCorner(), first);
    EXPECT_EQ(Request("ConveyingDirection").call(*first).getInteger(), 1);
    EXPECT_DOUBLE_EQ(first->angle(), -std::numbers::pi / 2);
    EXPECT_TRUE(isUp());
    EXPECT_DOUBLE_EQ(element().length(), 2) << "the exit part";

    runOn(8);
    EXPECT_EQ(unitOnCorner(), nullptr);
    EXPECT_TRUE(isUp()) << "the empty corner turns back";
    EXPECT_TRUE(element().hasFlag(PE_CornerLine::changingTimeStarted));
    EXPECT_FALSE(element().hasFreePlace(controller, false));
    EXPECT_EQ(log.deleted, (Times{7}));

    runOn(40);
    // Each next unit waits at the source until the corner has turned back.
    EXPECT_EQ(log.deleted, (Times{7, 17, 27, 37}));
}

// The station stopped during the turn keeps the rest of its changing time: stopped at 3 with
// 2 s left and let go at 10, the turn ends at 12, not at a new draw's 13.
TEST_F(CornerModelTest, AStopDuringTheTurnKeepsTheRestOfTheChangingTime) {
    // A clock feeding a drain of its own keeps events coming while the corner stands.
    auto* clock = add<NwSource>("Clock");
    auto* sink = add<Drain>("Sink");
    connect(clock, sink);
    clock->path().assignObject(part);
    clock->setNumber(-1);
    clock->interval().setConstant(0.5);
    reset();
    runOn(3);
    station().stop(controller);
    runOn(10);
    EXPECT_DOUBLE_EQ(element().remainingChangingTime(), 2);
    station().resume(controller);
    runOn(11.5);
    ASSERT_NE(unitOnCorner(), nullptr);
    EXPECT_EQ(unitOnCorner()->orientation(), 0) << "not yet turned";
    runOn(12.5);
    ASSERT_NE(unitOnCorner(), nullptr);
    EXPECT_EQ(unitOnCorner()->orientation(), 1);
    EXPECT_EQ(element().remainingChangingTime(), -1);
    EXPECT_EQ(deletionsUntil(15), (Times{14}));
}

TEST_F(CornerModelTest, AUnitThatWouldReachBeyondTheExitPartWhenTurnedIsRefused) {
    ASSERT_EQ(Request("MUWidth").number(3, TransientObject::kindLength).assign(*part).getKind(),
              TransientObject::kindVoid);
    ASSERT_EQ(Request("BookPntWRelative").number(1).assign(*part).getKind(),
              TransientObject::kindVoid);
    ConsoleRecorder console;
    runOn(10);
    EXPECT_EQ(unitOnCorner(), nullptr);
    EXPECT_TRUE(log.deleted.empty());
    EXPECT_NE(console.output.find("The MU '.Part:1' is too large for object '.Model.Corner'."),
              std::string::npos)
        << console.output;
}

// ExitSpeed written before the turn leaves the belt as it runs (the unit then leaves 2 m at
// 2 m/s after the turn at 5); written after the turn it changes the belt at once (1 m left).
struct ExitSpeedCase {
    const char* name;
    double writtenAt;
    double speedAfterWrite;
    double leftAt;
};

class CornerExitSpeedTest : public CornerModelTest,
                            public testing::WithParamInterface<ExitSpeedCase> {};

TEST_P(CornerExitSpeedTest, TheBeltTakesTheExitSpeedOnlyOnceTheUnitIsTurned) {
    const ExitSpeedCase& c = GetParam();
    runOn(c.writtenAt);
    ASSERT_EQ(Request("ExitSpeed").number(2, TransientObject::kindSpeed).assign(*corner).getKind(),
              TransientObject::kindVoid);
    EXPECT_EQ(element().currentSpeed(), c.speedAfterWrite);
    EXPECT_EQ(deletionsUntil(9), (Times{c.leftAt}));
}

const ExitSpeedCase exitSpeedCases[] = {
    {"BeforeTheTurn", 3, 1, 6},
    {"AfterTheTurn", 6, 2, 6.5},
};

INSTANTIATE_TEST_SUITE_P(Cases, CornerExitSpeedTest, testing::ValuesIn(exitSpeedCases),
                         ParamName<&ExitSpeedCase::name>());

TEST_F(CornerModelTest, TheLineSpeedAndLengthAreNoMembersOfACorner) {
    for (const char* name : {"Speed", "v", "Length"}) {
        Request read(name);
        EXPECT_EQ(read.call(*corner).getErrorNumber(), PE_CornerLine::notSupportedMessage) << name;
        Request write(name);
        EXPECT_EQ(write.number(2).assign(*corner).getErrorNumber(),
                  PE_CornerLine::notSupportedMessage)
            << name;
    }
    EXPECT_DOUBLE_EQ(element().configuredSpeed(), 1);
    EXPECT_DOUBLE_EQ(element().length(), 2);
}

// A corner keeps no MU distance: any value written is refused as not supported, also one that
// is no distance at all.
TEST_F(CornerModelTest, NoMUDistanceCanBeWrittenToACorner) {
    for (double value : {2.0, std::nan(""), HUGE_VAL})
        EXPECT_EQ(Request("MUDistance")
                      .number(value, TransientObject::kindLength)
                      .assign(*corner)
                      .getErrorNumber(),
                  PE_CornerLine::notSupportedMessage)
            << value;
}

// Not a number and an endless value are no lengths of either leg: each is refused and the leg
// keeps its length.
TEST_F(CornerModelTest, ALegLengthThatIsNoFiniteNumberIsRefused) {
    for (const char* name : {"EntryLength", "ExitLength"})
        for (const double value : {std::nan(""), HUGE_VAL}) {
            const double before = Request(name).call(*corner).getNumber();
            EXPECT_EQ(Request(name)
                          .number(value, TransientObject::kindLength)
                          .assign(*corner)
                          .getErrorNumber(),
                      CommonMessages::outOfRange)
                << name << " " << value;
            EXPECT_DOUBLE_EQ(Request(name).call(*corner).getNumber(), before) << name;
        }
}

// A speed written by a method that is no number or a negative one other than -1 (endless) is
// refused as the belt's speed is, and the corner keeps its speed.
struct SpeedWriteCase {
    const char* member;
    double value;
    std::uint32_t refusal;
};

class CornerSpeedWriteTest : public CornerModelTest,
                             public testing::WithParamInterface<SpeedWriteCase> {};

TEST_P(CornerSpeedWriteTest, ASpeedThatIsNoSpeedIsRefused) {
    const SpeedWriteCase& c = GetParam();
    EXPECT_EQ(Request(c.member)
                  .number(c.value, TransientObject::kindSpeed)
                  .assign(*corner)
                  .getErrorNumber(),
              c.refusal);
    EXPECT_DOUBLE_EQ(Request(c.member).call(*corner).getNumber(), 1);
    EXPECT_DOUBLE_EQ(element().configuredSpeed(), 1);
    EXPECT_DOUBLE_EQ(element().exitSpeed(), 1);
}

const SpeedWriteCase speedWriteCases[] = {
    {"EntrySpeed", std::nan(""), CommonMessages::outOfRange},
    {"ExitSpeed", std::nan(""), CommonMessages::outOfRange},
    {"EntrySpeed", -2, CommonMessages::negativeSpeed},
    {"ExitSpeed", -HUGE_VAL, CommonMessages::negativeSpeed},
};

INSTANTIATE_TEST_SUITE_P(Values, CornerSpeedWriteTest, testing::ValuesIn(speedWriteCases));

// A corner setting of a model file, edited; a damaged one is no setting of the corner: it keeps
// what a fresh corner has and its block is not taken as read, as a damaged length is not.
struct CornerFileCase {
    const char* key;
    const char* value;
    const char* member;
    double readBack;
};

class CornerFileSettingTest : public CornerModelTest,
                              public testing::WithParamInterface<CornerFileCase> {};

TEST_P(CornerFileSettingTest, ADamagedSettingIsNotTaken) {
    const CornerFileCase& c = GetParam();
    reload([&](std::string& text) {
        ASSERT_NE(replaceKeyValue(text, 0, c.key, c.value), std::string::npos) << text;
    });
    corner = dynamic_cast<NwCorner*>(frame->findChild("Corner"));
    ASSERT_NE(corner, nullptr);
    EXPECT_DOUBLE_EQ(Request(c.member).call(*corner).getNumber(), c.readBack);
}

const CornerFileCase cornerFileCases[] = {
    {"entryLength", "1.5", "EntryLength", 1.5},
    {"entryLength", "nan", "EntryLength", 2},
    {"entryLength", "i", "EntryLength", 2},
    {"entryLength", "-1", "EntryLength", 2},
    {"exitLength", "NaN", "ExitLength", 2},
    {"exitLength", "-i", "ExitLength", 2},
    // An endless exit speed is written as "i" and reads back as one.
    {"exitSpeed", "i", "ExitSpeed", -1},
    {"exitSpeed", "nan", "ExitSpeed", 1},
    {"exitSpeed", "-i", "ExitSpeed", 1},
    {"exitSpeed", "-2", "ExitSpeed", 1},
};

INSTANTIATE_TEST_SUITE_P(Values, CornerFileSettingTest, testing::ValuesIn(cornerFileCases));

// A speed of -1 in a model file is an endless one, as a method writing -1 gives.
struct CornerEndlessSpeedCase {
    const char* key;
    double (PE_CornerLine::*readBack)() const;
};

class CornerEndlessSpeedTest : public CornerModelTest,
                               public testing::WithParamInterface<CornerEndlessSpeedCase> {};

TEST_P(CornerEndlessSpeedTest, ASpeedOfMinusOneReadFromAFileIsEndless) {
    const CornerEndlessSpeedCase& c = GetParam();
    reload([&](std::string& text) {
        ASSERT_NE(replaceKeyValue(text, 0, c.key, "-1"), std::string::npos) << text;
    });
    corner = dynamic_cast<NwCorner*>(frame->findChild("Corner"));
    ASSERT_NE(corner, nullptr);
    const double speed = (element().*c.readBack)();
    EXPECT_TRUE(std::isinf(speed) && speed > 0) << speed;
}

const CornerEndlessSpeedCase cornerEndlessSpeedCases[] = {
    {"v", &PE_CornerLine::configuredSpeed},
    {"exitSpeed", &PE_CornerLine::exitSpeed},
};

INSTANTIATE_TEST_SUITE_P(Keys, CornerEndlessSpeedTest, testing::ValuesIn(cornerEndlessSpeedCases));

// Saved while the unit turns (3) and while the empty corner turns back (8), the model reads
// back as it was written and runs on as if never interrupted.
// The corner's settings live in its element; its own block holds the curve keys, then the node.
TEST_F(CornerModelTest, ANewCornerWritesOnlyItsCurveBeforeTheNode) {
    const std::string written = reload();
    const std::size_t block = written.find("NwCorner {\n");
    ASSERT_NE(block, std::string::npos) << written;
    const std::size_t keys = block + std::strlen("NwCorner {\n");
    const std::size_t node = written.find("Ptr ", keys);
    ASSERT_NE(node, std::string::npos) << written;
    std::istringstream own(written.substr(keys, node - keys));
    std::vector<std::string> keywords;
    for (std::string line; std::getline(own, line);)
        keywords.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(keywords, (std::vector<std::string>{"pn_used", "width"}));
    EXPECT_EQ(reload(), written) << "read and written again";
}

TEST_F(CornerModelTest, AnUnknownKeywordInTheCornersBlockIsSkipped) {
    const std::string written = reload([](std::string& text) {
        const std::size_t block = text.find("NwCorner {\n");
        ASSERT_NE(block, std::string::npos);
        text.insert(block + std::strlen("NwCorner {\n"), "cornerRadius 7\n");
    });
    ASSERT_NE(frame->findChild("Corner"), nullptr);
    EXPECT_EQ(reload(), written) << "the model read with the keyword writes what it was read from";
}

struct ReloadCase {
    const char* name;
    double savedAt;
    Times deletedAfter;
};

class CornerReloadTest : public CornerModelTest, public testing::WithParamInterface<ReloadCase> {};

TEST_P(CornerReloadTest, ACornerSavedMidTurnRunsOnAfterReading) {
    runOn(GetParam().savedAt);
    const std::string written = reload();
    EXPECT_NE(written.find("changingTimeStarted"), std::string::npos) << written;
    EXPECT_EQ(reload(), written) << "read and written again";
    corner = dynamic_cast<NwCorner*>(frame->findChild("Corner"));
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(deletionsUntil(28), GetParam().deletedAfter);
}

const ReloadCase reloadCases[] = {
    {"UnitTurning", 3, {7, 17, 27}},
    {"CornerTurningBack", 8, {17, 27}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CornerReloadTest, testing::ValuesIn(reloadCases),
                         ParamName<&ReloadCase::name>());

} // namespace
