// The carrier's keys in its station's block: what is written for own and inherited settings,
// what older files give, and what comes back after reading into a station derived from the
// same class.
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes a carrier's block as text, reads texts into new stations and records the console lines.
// origin is the class these stations are derived from unless a test asks for one standing alone,
// so a setting missing from the text shows the class's value after reading.
class MatCarrierFileTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        origin = station("Class");
    }

    // The clone starts with the settings origin has at that moment. A test that needs the class to
    // differ, for instance in its resource type, changes origin first.
    TestNode* derived(const char* name) {
        auto* node = static_cast<TestNode*>(origin->cloneObject(NwObj::modeDerive));
        node->setName(name, 4);
        models->adopt(node, false);
        return node;
    }
    // The text can go straight back into read(). Writing the carrier that was read must then give
    // the same text, which several tests use as their last check.
    std::string write(TestNode* node) {
        return file.write(
            [&](ObjFileWriter& writer) { EXPECT_TRUE(carrierOf(node).writeTo(writer)); });
    }
    // The block read into a new station derived from the class (or standing alone), relocated
    // and through both after-load phases.
    MatCarrier& read(const std::string& text, bool fromClass = true) {
        // derived() has its node adopted already, so the one standing alone is adopted here.
        Node* node = fromClass ? static_cast<Node*>(derived("Copy")) : new TestNode("Copy");
        if (!fromClass)
            models->adopt(node, false);
        return readInto(text, node);
    }
    // Without a version, under this version's header.
    MatCarrier& readInto(const std::string& text, Node* node, const char* version = nullptr) {
        // The header decides which version's rules the keys are read by, so the same block can be
        // tried as an older file's.
        if (version)
            file.writeText(KeywordTextFile::header(version) + text);
        else
            file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
        // The table of saved objects is reached through the class and outlives a single read. It
        // is released first, so that a pointer in this text is not resolved to an object of an
        // earlier one.
        ObjFileReader::savedObjects().release();
        TolvaneObject* carrier = ReaderRegistries::readCarrier(file.read(), node);
        EXPECT_NE(carrier, nullptr);
        // The reader hands over a bare pointer; from here on the node owns the carrier, and
        // carrierOf() finds it there.
        node->setCarrier(std::unique_ptr<TolvaneObject>(carrier));
        MatCarrier& read = *MatCarrier::carrierOf(node);
        // The order counts: saved pointers are turned into the new objects first, since the two
        // phases after it may use them.
        read.relocateCarrier();
        read.afterLoadCarrier(0);
        read.afterLoadCarrier(1);
        return read;
    }
    // The first word of every line up to the element's block.
    static std::vector<std::string> keys(const std::string& text) {
        std::vector<std::string> words;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // A line without a space is taken whole, so a closing brace counts as a word. A line
            // that begins with a space gives an empty word and is left out.
            std::string word = line.substr(0, line.find(' '));
            if (word == "pe_point")
                break;
            if (!word.empty())
                words.push_back(word);
        }
        return words;
    }

    TestNode* origin = nullptr;
    KeywordTextFile file;
    // Most tests compare the whole output, so a console line that nobody expected fails them too.
    ConsoleRecorder console;
};

TEST_F(MatCarrierFileTest, InheritingCarrierWritesOnlyTheAlwaysWrittenKeys) {
    TestNode* node = derived("Station");
    const std::string text = write(node);
    EXPECT_EQ(keys(text),
              (std::vector<std::string>{"sing_carr", "ptr", "RNG", "procTime", "prepTime",
                                        "relaxTime", "cycleTime", "statistics", "}"}))
        << text;

    MatCarrier& back = read(text);
    // The times are written even when inherited. Reading them back must not mark them as the
    // station's own, or later changes of the class would no longer reach it.
    EXPECT_EQ(back.ownMask(), 0u) << "nothing became its own";
    EXPECT_EQ(back.capacity(), 1) << "the class's capacity";
    EXPECT_EQ(back.seed(), carrierOf(node).seed());
}

TEST_F(MatCarrierFileTest, OwnSettingsComeBackAsOwn) {
    // The settings changed here go beyond the class's values, so a value that comes back cannot
    // have been inherited.
    TestNode* node = derived("Station");
    MatCarrier& carrier = carrierOf(node);
    std::uint32_t error = 0;
    ASSERT_TRUE(carrier.changeCapacity(-1, true, error));
    carrier.setFlagSetting(MatCarrier::FlagSetting::exitLocked, true, true);
    carrier.setFlagSetting(MatCarrier::FlagSetting::exitEndTrigger, true, true);
    carrier.setSetUpAttributeName("Colour", true);
    carrier.setSetUpAfterParts(4, true);
    carrier.setResourceType(3, true);
    carrier.setRelaxTimeMode(2, true);
    PathVar control;
    control.assignText("Model.Method");
    carrier.setControl(MatCarrier::Control::exit, &control, true);
    carrier.procTime().setConstant(42);
    const std::string text = write(node);

    MatCarrier& back = read(text);
    EXPECT_EQ(back.capacity(), -1);
    // The masks are compared whole: a setting that lost its own state, or gained one by reading,
    // shows here even if its value is right.
    EXPECT_EQ(back.ownMask(), carrier.ownMask());
    EXPECT_TRUE(back.owns(MatCarrier::ownCapacity));
    EXPECT_TRUE(back.hasFlag(MatCarrier::exitLocked));
    EXPECT_TRUE(back.hasFlag(MatCarrier::exitEnd));
    EXPECT_STREQ(back.setUpAttributeName(), "Colour");
    EXPECT_EQ(back.setUpAfterParts(), 4);
    EXPECT_EQ(back.resourceType(), 3);
    EXPECT_EQ(back.relaxTimeMode(), 2);
    // Checked with ASSERT_NE's fatal form alone: a missing exit control ends the test before the
    // remaining comparisons.
    ASSERT_NE(back.control(MatCarrier::Control::exit), nullptr);
    EXPECT_EQ(back.procTime().getValue(), 42);
    // The cycle time was not set above, so reading its key must not give the station a generator
    // of its own.
    EXPECT_FALSE(back.cycleTime().ownsGenerator()) << "the class's cycle time is shared";
    // Catches settings that the single checks above leave out. The cast holds because read() made
    // the node as a TestNode.
    EXPECT_EQ(write(static_cast<TestNode*>(&back.node())), text) << "written again alike";
}

TEST_F(MatCarrierFileTest, TheEnergyRecordComesBackAsWritten) {
    TestNode* node = derived("Station");
    MatCarrier& carrier = carrierOf(node);
    carrier.setEnergy(true, true);
    carrier.energy()->setSetting(StationEnergy::offToOperational, 20);
    carrier.energy()->setSetting(StationEnergy::workingPower, 2);
    // The record starts in the operational state at time 0. The change to working booked at 100
    // therefore closes a stay of 100 and begins the next one at 100, which is what must come back.
    carrier.energy()->restartStatistics(0, StationEnergy::operational);
    carrier.energy()->book(StationEnergy::operational, StationEnergy::working, 100);
    const std::string text = write(node);

    MatCarrier& back = read(text);
    ASSERT_NE(back.energy(), nullptr);
    EXPECT_EQ(back.energy()->setting(StationEnergy::offToOperational), 20);
    EXPECT_EQ(back.energy()->setting(StationEnergy::workingPower), 2);
    EXPECT_EQ(back.energy()->stayIn(StationEnergy::operational).time, 100);
    EXPECT_EQ(back.energy()->stayIn(StationEnergy::working).begin, 100);
    EXPECT_EQ(write(static_cast<TestNode*>(&back.node())), text) << "written again alike";
}

TEST_F(MatCarrierFileTest, OlderSingleFailureOfModeZeroCountsSimulationTime) {
    MatCarrier& back = read("\nsing_carr {\nfailMode 0\nfailStart 0 1 1 100\n}\n");
    ASSERT_EQ(back.failures().count(), 1);
    // The key says 0 and the failure has mode 1 afterwards: the old number is translated, not
    // taken over.
    EXPECT_EQ(back.failures().at(0).mode(), 1);
}

// Older files kept the run state of their single failure, and from version 9 on the shift
// states before it, in the station's block.
struct OlderFailureStateCase {
    const char* version;
    // The line as it stands in the block. In version 8 it has one flag and the remaining time; in
    // version 9 it has three flags before the time, and the True in "False True False 3" is the
    // pause.
    const char* line;
    bool failed;
    // Kept even when the station has not failed: the last case expects 3 without a failure.
    double remaining;
    bool paused;
};

class OlderFailureStateTest : public MatCarrierFileTest,
                              public testing::WithParamInterface<OlderFailureStateCase> {};

TEST_P(OlderFailureStateTest, TheStationAndItsFirstFailureTakeTheState) {
    const OlderFailureStateCase& c = GetParam();
    MatCarrier& back =
        readInto(std::string("\nsing_carr {\n") + c.line + "\n}\n", derived("Copy"), c.version);
    // The block names no failure of its own, yet reading the state must leave one to hold it. The
    // count ends the test if there is none, before at(0) is called.
    ASSERT_GE(back.failures().count(), 1);
    // The carrier's flag and the state of the failure are kept separately and must agree, or the
    // station would count as failed without a failure that can end.
    EXPECT_EQ(back.hasFlag(MatCarrier::anyFailed), c.failed);
    EXPECT_EQ(back.failures().at(0).inFailure(), c.failed);
    EXPECT_EQ(back.failures().at(0).failDelay(), c.remaining);
    EXPECT_EQ(back.shiftLink().inPause(), c.paused);
    EXPECT_FALSE(back.shiftLink().inUnplanned());
}

// Both spellings of the key give the same result under version 8.1.0; the version 9 line shows
// that the pause is not taken for a failure.
INSTANTIATE_TEST_SUITE_P(
    Keys, OlderFailureStateTest,
    testing::Values(OlderFailureStateCase{"8.1.0", "failStat True 12.5", true, 12.5, false},
                    OlderFailureStateCase{"8.1.0", "faultStat True 7", true, 7, false},
                    OlderFailureStateCase{"9.0.0", "faultStat False True False 3", false, 3,
                                          true}));

TEST_F(MatCarrierFileTest, BlockStartingWithAForeignKeywordSkipsIt) {
    // The foreign key is the very first one in the block. It is passed over together with its two
    // values, so that capacity is again read as a key.
    MatCarrier& back = read("\nsing_carr {\nbogus 5 6\ncapacity 3\n}\n", false);
    EXPECT_EQ(back.capacity(), 3);
    EXPECT_EQ(console.output, "Keyword bogus skipped.\n");
}

// A resource type that names no station category is passed over: the station keeps its
// class's, as its units book their times by it.
TEST_F(MatCarrierFileTest, AResourceTypeOfNoCategoryIsPassedOver) {
    // The class gets a resource type of its own, so that a station falling back to it can be told
    // from one that took the value read.
    carrierOf(origin).setResourceType(3, true);
    // 0 and 4 lie just outside the categories. 258 cut to a byte would be 2, and so has to be
    // checked before it is narrowed.
    for (const char* value : {"0", "4", "258", "-1"}) {
        SCOPED_TRACE(value);
        MatCarrier& back =
            read(std::string("\nsing_carr {\nresourceType ") + value + "\ncapacity 3\n}\n");
        EXPECT_EQ(back.capacity(), 3);
        EXPECT_EQ(back.resourceType(), 3);
        // The value was refused, so the station must not hold the setting either and still follows
        // its class.
        EXPECT_FALSE(back.owns(MatCarrier::ownResourceType));
    }
}

// An older block names the station's shift calendar with the carrier's keys; it becomes the
// station's own and is saved in the shift block from then on.
TEST_F(MatCarrierFileTest, AnOlderShiftControlBecomesTheStationsOwnCalendar) {
    MatCarrier& back = read("\nsing_carr {\nshiftCtrl \"Shifts.Week\"\ncapacity 3\n}\n");
    EXPECT_TRUE(back.shiftLink().ownsCalendar());
    ASSERT_NE(back.shiftLink().calendar(), nullptr);
    EXPECT_EQ(back.shiftLink().calendar()->getPath().value_or(""), "Shifts.Week");
    EXPECT_EQ(back.capacity(), 3) << "the keys after it are the carrier's";
    // The old key is understood, not skipped, and so leaves no console line.
    EXPECT_EQ(console.output, "");
    const std::string text = write(static_cast<TestNode*>(&back.node()));
    // Writing uses the shift block and drops the old key, so that the calendar stands in the text
    // once.
    EXPECT_NE(text.find("shiftManager {"), std::string::npos) << text;
    EXPECT_NE(text.find("shiftCalendar \"Shifts.Week\""), std::string::npos) << text;
    EXPECT_EQ(text.find("shiftCtrl"), std::string::npos) << text;
}

// The driving values and sensors of older conveyor blocks have no holder in a station that is
// no conveyor: each is skipped with a note, and the carrier's keys after them still count.
TEST_F(MatCarrierFileTest, OlderConveyorKeysOfAnotherStationAreSkippedWithANote) {
    // The sensor list has a block of its own. It must be skipped up to its own closing brace; if
    // that brace ended the carrier's block, exitLocked would be lost.
    MatCarrier& back = read("\nsing_carr {\ncapacity 2\nlength 2.5\nv 1.5\nacceleration 0.5\n"
                            "braking 0.5\nSensorlist 1 {\nsensor 0.5 \"Check\"\n}\n"
                            "exitLocked True\n}\n");
    EXPECT_EQ(back.capacity(), 2);
    EXPECT_TRUE(back.hasFlag(MatCarrier::exitLocked));
    // The list gives a single note, with none for the sensor line inside it.
    EXPECT_EQ(console.output, "Keyword length skipped.\nKeyword v skipped.\n"
                              "Keyword acceleration skipped.\nKeyword braking skipped.\n"
                              "Keyword Sensorlist skipped.\n");
}

TEST_F(MatCarrierFileTest, ExitBlockedUnitsThatWereNotSavedAreDropped) {
    Piece* unit = unitAt(origin);
    TestNode* node = derived("Station");
    carrierOf(node).addBlockedUnit(unit);
    std::string text = write(node);
    const std::size_t list = text.find("blkListEx ");
    // Without the list there would be no position to insert at, and insert() would throw.
    ASSERT_NE(list, std::string::npos) << text;
    // Adds a second saved pointer at the end of the list's line. Neither this one nor the real
    // unit's belongs to an object in the text, so both must be dropped instead of being kept as
    // pointers to nothing.
    text.insert(text.find('\n', list), " 7fff");
    MatCarrier& back = read(text, false);
    EXPECT_TRUE(back.exitBlockedUnits().empty()) << "neither unit was read";
    EXPECT_NE(console.output.find("Could not find new pointer for "), std::string::npos)
        << console.output;
}

TEST_F(MatCarrierFileTest, ADerivedStationLackingItsClasssFailuresGetsDefaultOnes) {
    // The class has two failures while the block read below has none. The station must end up with
    // as many as its class.
    carrierOf(origin).failures().addDefaultFailure();
    carrierOf(origin).failures().addDefaultFailure();
    MatCarrier& back = read("\nsing_carr {\ncapacity 3\n}\n");
    EXPECT_EQ(back.failures().count(), 2);
    EXPECT_EQ(console.output,
              "Inconsistent failure profiles in " + back.node().getPath().value_or("") + "\n");
}

// Only a hand-edited file gives a station without energy settings an energy block: it is read
// past with a console line, and the keys after it still count.
TEST_F(MatCarrierFileTest, AStationWithoutEnergySettingsSkipsAnEnergyBlock) {
    // The block holds a quoted value with spaces and a second key, so skipping has to go on to the
    // closing brace and not just to the end of a line.
    const std::string text = "\nsing_carr {\nenergy {\noffConsumption \"3 * 2\"\n"
                             "pauseState 4\n}\ncapacity 3\n}\n";
    struct Case {
        const char* name;
        Node* node;
    } const cases[] = {{"Source", new NwSource(nullptr, NwObj::modeCopy)},
                       {"Drain", new Drain(nullptr, NwObj::modeCopy)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.node->setName(c.name, 4);
        models->adopt(c.node, false);
        // Cleared for each case, as the whole output is compared with one expected line.
        console.output.clear();
        MatCarrier& back = readInto(text, c.node);
        EXPECT_EQ(back.energy(), nullptr);
        EXPECT_EQ(back.capacity(), 3);
        EXPECT_EQ(console.output, "Energy settings skipped in '" + c.node->getPath().value_or("") +
                                      "': the object has no energy settings\n");
    }
    console.output.clear();
    // The same text given to a station that has energy settings: here the block is read, and no
    // note appears.
    MatCarrier& station = read(text, false);
    ASSERT_NE(station.energy(), nullptr) << "a station with energy settings keeps its block";
    EXPECT_EQ(station.energy()->pauseState(StationEnergy::pauseStartState), 4);
    EXPECT_EQ(console.output, "");
}

struct ModeCase {
    const char* key;
    // Chooses the node: a TestNode can count operating time, a Buffer cannot.
    bool countsOperatingTime;
    // The mode expected after reading, which differs from the key where a repair takes place.
    std::int32_t mode;
};

class FailureModeRepairTest : public MatCarrierFileTest,
                              public testing::WithParamInterface<ModeCase> {};

// A failure counting the operating time of a station that cannot count it is repaired to
// available time with a console line; the clocks a station may count stay.
TEST_P(FailureModeRepairTest, FailuresCountAClockTheStationHas) {
    const ModeCase& c = GetParam();
    // The cast gives both branches the common type the conditional operator needs.
    Node* node = c.countsOperatingTime ? static_cast<Node*>(new TestNode("Copy"))
                                       : new Buffer(nullptr, NwObj::modeCopy);
    node->setName("Copy", 4);
    models->adopt(node, false);
    MatCarrier& back = readInto(
        std::string("\nsing_carr {\nfailMode ") + c.key + "\nfailStart 0 1 1 100\n}\n", node);
    ASSERT_EQ(back.failures().count(), 1);
    EXPECT_EQ(back.failures().at(0).mode(), c.mode);
    // Available time counts as a repair unless the key asked for it itself: key 2 on a Buffer
    // becomes available time with a console line, key 3 is taken as it is without one.
    const bool repaired = c.mode == Failure::modeAvailableTime && std::string(c.key) != "3";
    EXPECT_EQ(console.output,
              repaired ? "Invalid failure mode in '" + node->getPath().value_or("") + "'\n" : "");
}

INSTANTIATE_TEST_SUITE_P(Modes, FailureModeRepairTest,
                         testing::Values(ModeCase{"2", true, Failure::modeOperatingTime},
                                         ModeCase{"2", false, Failure::modeAvailableTime},
                                         ModeCase{"3", false, Failure::modeAvailableTime},
                                         ModeCase{"1", false, Failure::modeSimulationTime}));

struct EnergyStateCase {
    const char* name;
    // Lines of the carrier's block; the energy block's lines go between "energy {" and "}".
    const char* carrierLines;
    // Each line ends with its own line break, so that the closing part of the block can follow
    // directly, also after an empty string.
    const char* energyLines;
    // Pause start, pause end, unplanned end and unplanned start state.
    std::uint8_t pauseStates[4];
    // Read from oldEnergyState, a key of the energy block.
    std::uint8_t lastStable;
    // Read from previousEnergyState, likewise in the energy block.
    std::uint8_t target;
    // Read from energyState, which stands among the carrier's keys outside the energy block.
    std::uint8_t current;
    // Whether the console line is expected. A repaired value alone may look like a valid one, so
    // this is checked as well.
    bool repaired;
};

class EnergyStateRepairTest : public MatCarrierFileTest,
                              public testing::WithParamInterface<EnergyStateCase> {};

// An energy state out of its range would index the power inputs and the stays by state: it
// takes a new record's value with one console line, and the rest of the block is read.
TEST_P(EnergyStateRepairTest, AStateOutOfItsRangeTakesTheNewRecordsValue) {
    const EnergyStateCase& c = GetParam();
    // offConsumption follows the state lines in every case, so its value shows that reading went
    // on behind a bad one.
    MatCarrier& back = read(std::string("\nsing_carr {\n") + c.carrierLines + "energy {\n" +
                                c.energyLines + "offConsumption 2.5\n}\n}\n",
                            false);
    const StationEnergy* energy = back.energy();
    ASSERT_NE(energy, nullptr);
    // The index is cast to the setting, so the expected states must stand in the order of the
    // enumeration.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(energy->pauseState(static_cast<StationEnergy::PauseSetting>(i)), c.pauseStates[i])
            << i;
    EXPECT_EQ(energy->lastStableState(), c.lastStable);
    EXPECT_EQ(energy->targetState(), c.target);
    EXPECT_EQ(back.energyState(), c.current);
    EXPECT_EQ(energy->setting(StationEnergy::offPower), 2.5) << "read past the bad key";
    EXPECT_EQ(console.output,
              c.repaired ? "Invalid energy state in '" + back.node().getPath().value_or("") + "'\n"
                         : "");
}

// The first case shows a new record's values, {3, 1, 1, 4} and 2, 2, 2, to which the bad cases
// return. The ranges differ by key: 6 is valid as energyState but not as oldEnergyState.
// shiftState sets the third pause state and shiftEndState the fourth. 258 cut to a byte would be
// 2, the new record's own value, so in that case the console line alone shows that it was checked
// before narrowing.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnergyStateRepairTest,
    testing::Values(
        EnergyStateCase{"NoPauseState", "", "", {3, 1, 1, 4}, 2, 2, 2, false},
        EnergyStateCase{"ValidStates",
                        "energyState 6\n",
                        "pauseState 4\npauseEndState 2\nshiftState 3\nshiftEndState 2\n"
                        "oldEnergyState 3\npreviousEnergyState 5\n",
                        {4, 2, 3, 2},
                        3,
                        5,
                        6,
                        false},
        EnergyStateCase{"PauseStartTooHigh", "", "pauseState 9\n", {3, 1, 1, 4}, 2, 2, 2, true},
        EnergyStateCase{
            "PauseStartIsNoEndState", "", "pauseState 1\n", {3, 1, 1, 4}, 2, 2, 2, true},
        EnergyStateCase{"PauseEndZero", "", "pauseEndState 0\n", {3, 1, 1, 4}, 2, 2, 2, true},
        EnergyStateCase{"UnplannedEndWorking", "", "shiftState 6\n", {3, 1, 1, 4}, 2, 2, 2, true},
        EnergyStateCase{
            "UnplannedStartNegative", "", "shiftEndState -3\n", {3, 1, 1, 4}, 2, 2, 2, true},
        EnergyStateCase{"LastStableWorking", "", "oldEnergyState 6\n", {3, 1, 1, 4}, 2, 2, 2, true},
        EnergyStateCase{
            "TargetWrapsToAByte", "", "previousEnergyState 258\n", {3, 1, 1, 4}, 2, 2, 2, true},
        EnergyStateCase{"CurrentTooHigh", "energyState 12\n", "", {3, 1, 1, 4}, 2, 2, 2, true}),
    ParamName<&EnergyStateCase::name>());

} // namespace
