// A place in a model, read and written through its station members as a method does: the
// checks of each write, what reads answer on a station without failures, energy or statistics,
// and the set-up without a set-up.
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/registry/MemberList.h"
#include "tests/KorvantCore/blocks/LineModelFixture.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace station_members_model_test {

using T = TransientObject;

// Sets up a model with one place and works it through requests that name a member, as a method
// would. A request takes the member name and a value, then either assigns to the station or calls
// it, and the answer carries an error number, a kind and a value. The tests compare these answers
// with the state read straight from the station's carrier, so a refused write must also leave that
// state alone. Tests that need a part inside connect a source, start the model with run and carry
// it further with runOn, so settings that must hold from the start are written before run.
class StationMembersModelTest : public ModelTest {
protected:
    // GoogleTest calls this before each test on a new fixture object, so no setting carries over
    // from one test to the next. The base set-up goes first, as the station is added to the model
    // it prepares.
    void SetUp() override {
        ModelTest::SetUp();
        station = add<Place>("Station");
    }

    // The cast is unchecked and the pointer is dereferenced, so this serves only the fixture's own
    // place after SetUp. Tests with a line or a machine reach those objects separately.
    MatCarrier& carrier() const { return static_cast<MatCarrier&>(*station->getCarrier()); }

    // Null until SetUp has run. The fixture only refers to the place and does not delete it here.
    Place* station = nullptr;
};

// Each write the station refuses, with the message it gives.
TEST_F(StationMembersModelTest, RefusedWritesAndCallsSayWhy) {
    // The second name, if not null, is the one behind the member, as in Failures.getFailure. The
    // flag chooses between writing the member and calling it, since some refusals arise on a write
    // and others on a call.
    struct Case {
        const char* member;
        const char* rest;
        std::function<void(Request&)> value;
        bool assign;
        std::uint32_t error;
    };
    // Each capacity row ends with the same number, 8621: -2 lies just below the accepted -1, while
    // 1e300, minus infinity and a NaN fit no integer at all. The two energy rows rely on energy
    // not having been switched on; with EnergyActive set, Standby is accepted.
    const Case cases[] = {
        {"Capacity", nullptr, [](Request& r) { r.integer(-2); }, true, 8621},
        // A real no integer holds counts below every capacity.
        {"Capacity", nullptr, [](Request& r) { r.number(1e300); }, true, 8621},
        {"Capacity", nullptr, [](Request& r) { r.number(-HUGE_VAL); }, true, 8621},
        {"Capacity", nullptr, [](Request& r) { r.number(std::nan("")); }, true, 8621},
        {"RandomSeed", nullptr, [](Request& r) { r.integer(0); }, true, 9039},
        {"Failures", "getFailure", [](Request& r) { r.integer(0); }, false, 8478},
        {"startFailure", nullptr, [](Request& r) { r.number(-1, T::kindTime); }, false, 8620},
        {"EnergyTargetState", nullptr, [](Request& r) { r.text("Standby"); }, true, 9095},
        {"EnergyCurrentState", nullptr, [](Request& r) { r.text("Off"); }, true, 9095},
        {"StatNumIn", nullptr, [](Request&) {}, false, 8749},
    };
    // The StatNumIn row needs the statistics off, so this must come before the loop.
    ASSERT_EQ(Request("ResStatOn").boolean(false).assign(*station).getErrorNumber(), 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Request request(c.member, c.rest);
        c.value(request);
        const T& result = c.assign ? request.assign(*station) : request.call(*station);
        EXPECT_EQ(result.getErrorNumber(), c.error);
    }
    // The capacity is still 1 after four refused writes, so the check comes before the write, not
    // after a partial change.
    EXPECT_EQ(carrier().capacity(), 1) << "a refused capacity changes nothing";
    EXPECT_EQ(carrier().failures().count(), 0) << "a refused failure start creates none";
    // -1 stands for no limit. It is stored as it is and not turned into a large number.
    Request unlimited("Capacity");
    EXPECT_EQ(unlimited.integer(-1).assign(*station).getErrorNumber(), 0u);
    EXPECT_EQ(carrier().capacity(), -1);
}

// A unit or place number that no integer holds names none: no unit, and no place below 1.
TEST_F(StationMembersModelTest, AUnitOrPlaceNumberBeyondEveryIntegerNamesNone) {
    // Finite numbers too large in either direction, infinity and a NaN take the same path. Even
    // +1e300 gets the message for a number that is not positive, and is not treated as a place
    // past the last one.
    for (double outside : {1e300, -1e300, HUGE_VAL, std::nan("")}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(Request("MU").number(outside).call(*station).getObjectIfObject(), nullptr);
        EXPECT_EQ(Request("PE").number(outside).call(*station).getErrorNumber(),
                  SingleCarrier::notPositiveMessage);
    }
}

// A method of the frame reaches a failure and its members by the names behind "Failures"
// ("Störungen"), reading, writing and calling, while "Failures" alone stays the count.
TEST_F(StationMembersModelTest, AMethodReachesAFailuresMembersBehindFailures) {
    // The failure is inserted directly, so the method finds one to work on. The reference is kept
    // to check its state after each run, and the constant 300 is what the Interval row compares
    // with.
    Failure& failure = carrier().failures().insertFailure(0, "F1");
    failure.interval().setConstant(300);
    auto* check = add<Method>("Check");
    // When the error is null, the printed lines must match exactly. Otherwise the error is a piece
    // of text that the console's message must contain, and the printed list is not looked at.
    struct Case {
        const char* body;
        std::vector<std::string> printed;
        const char* error;
        bool active;
    };
    // The rows run in order on the same failure. It starts active, the second row switches it off,
    // the third switches it on again through the German names, and the later rows expect it to
    // stay on. Moving a row changes what the following ones must expect.
    const Case cases[] = {
        {"print Station.Failures.F1.Active", {"true"}, nullptr, true},
        {"Station.Failures.F1.Active := false\nprint Station.Failures.F1.Active",
         {"false"},
         nullptr,
         false},
        {"Station.Störungen.F1.Aktiv := true\nprint Station.Störungen.F1.Aktiv",
         {"true"},
         nullptr,
         true},
        {"print Station.Failures, \" \", Station.Failures.Count", {"1 1"}, nullptr, true},
        {"print Station.Failures.F1.Interval = 300", {"true"}, nullptr, true},
        {"print Station.Failures.getFailure(\"F1\").Name", {"F1"}, nullptr, true},
        {"print Station.Failures.NoSuch.Active", {}, "Unknown identifier NoSuch", true},
        {"Station.Failures.F1.Bogus := 1", {}, "Unknown identifier Bogus", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // One method object serves all rows, its source being replaced before each run.
        check->core().setSource(c.body);
        std::vector<std::string> lines = runText(".Model.Check");
        if (c.error) {
            // The console shows the error where it arose, and the run ends with it.
            ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
            // The prefix "error: " is 7 characters long, so substr(7) leaves the bare message. The
            // first console line must repeat that message behind the name of the method that was
            // called.
            EXPECT_EQ(lines[0], "Error in formula called by '.Model.Check': " + lines[1].substr(7));
            EXPECT_EQ(lines[1].rfind("error: ", 0), 0u) << lines[1];
            EXPECT_NE(lines[1].find(c.error), std::string::npos) << lines[1];
        } else {
            EXPECT_EQ(lines, c.printed);
        }
        // Read from the object and not from the console, so a write that printed correctly without
        // changing the failure would be noticed. For the rows with an error it shows that the
        // state was left alone.
        EXPECT_EQ(failure.isActive(), c.active);
    }
}

// The settings named by their values: a place starts its recovery time at any of the three
// moments, a machine only at the entry.
TEST_F(StationMembersModelTest, NamedSettingsTakeTheNamesOfTheirValues) {
    auto* machine = add<Machine>("Machine");
    // The last field is what a read gives after the write, whether the write was accepted or
    // refused.
    struct Case {
        Node* station;
        const char* member;
        const char* written;
        std::uint32_t error;
        const char* read;
    };
    // A refused write keeps the value of an earlier row: Sideways leaves Storage, and Sometimes
    // leaves BeforeProcessing. Names are accepted in English or German, also in small letters as
    // in vorbearbeitung, but are read back in English. The machine's first row shows that it
    // stands at the entrance before anything was written to it.
    const Case cases[] = {
        {station, "ResourceType", "Transport", 0, "Transport"},
        {station, "Ressourcentyp", "Lager", 0, "Storage"},
        {station, "ResourceType", "Sideways", 8634, "Storage"},
        {station, "RecoveryTimeMode", "At exit", 0, "At exit"},
        {machine, "RecoveryTimeMode", "At processing end", 8634, "At entrance"},
        {machine, "ErholzeitModus", "Bei Eintritt", 0, "At entrance"},
        {station, "SetupAfterNPartsMode", "AfterProcessing", 0, "AfterProcessing"},
        {station, "RüstenNachNTeilenModus", "vorbearbeitung", 0, "BeforeProcessing"},
        {station, "SetupAfterNPartsMode", "Sometimes", 8634, "BeforeProcessing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.written);
        Request write(c.member);
        EXPECT_EQ(write.text(c.written).assign(*c.station).getErrorNumber(), c.error);
        Request read(c.member);
        EXPECT_STREQ(read.call(*c.station).getString(), c.read);
    }
    // The station's last accepted names were Storage and At exit, and each is held as the number
    // 3. The writes to the machine have no part in this.
    EXPECT_EQ(carrier().resourceType(), 3);
    EXPECT_EQ(carrier().relaxTimeMode(), 3);
}

// A machine processes several units side by side: it sets up after a number of parts only
// when it sets up only when empty.
TEST_F(StationMembersModelTest, ASetUpAfterPartsIsCountedAndOnAMachineNeedsAnEmptyOne) {
    // The write of -3 gives no error. The value is corrected silently, so only the read shows what
    // was stored.
    Request parts("SetupAfterNumParts");
    EXPECT_EQ(parts.integer(-3).assign(*station).getErrorNumber(), 0u);
    Request negative("SetupAfterNumParts");
    EXPECT_EQ(negative.call(*station).getInteger(), 0) << "a negative number is stored as 0";
    // A capacity refuses these numbers with an error, while this count accepts them and stores 0,
    // for numbers that are too large as well as too small.
    for (double outside : {1e300, -1e300, HUGE_VAL, std::nan("")}) {
        Request beyond("SetupAfterNumParts");
        EXPECT_EQ(beyond.number(outside).assign(*station).getErrorNumber(), 0u);
        Request none("SetupAfterNumParts");
        EXPECT_EQ(none.call(*station).getInteger(), 0) << "no whole number is stored as 0";
    }
    // Setting up always is the same as setting up after 1 part, so this write shows up in the
    // count, read here by its German name.
    Request always("SetUpAlways");
    EXPECT_EQ(always.boolean(true).assign(*station).getErrorNumber(), 0u);
    Request one("RüstenNachAnzahlTeilen");
    EXPECT_EQ(one.call(*station).getInteger(), 1);

    auto* machine = add<Machine>("Machine");
    // The flag is written first because it decides the fate of the count: with it off, 5 is
    // refused with 8803, and with it on the same 5 is accepted and read back.
    ASSERT_EQ(Request("SetupOnlyWhenEmpty").boolean(false).assign(*machine).getErrorNumber(), 0u);
    Request refused("SetupAfterNumParts");
    EXPECT_EQ(refused.integer(5).assign(*machine).getErrorNumber(), 8803u);
    ASSERT_EQ(Request("SetupOnlyWhenEmpty").boolean(true).assign(*machine).getErrorNumber(), 0u);
    Request taken("SetupAfterNumParts");
    EXPECT_EQ(taken.integer(5).assign(*machine).getErrorNumber(), 0u);
    Request read("SetupAfterNumParts");
    EXPECT_EQ(read.call(*machine).getInteger(), 5);
}

// The mode of the set-up after a number of parts goes with the count: a derived station takes
// both from its class until it writes either, and returned to inheritance takes both again.
TEST_F(StationMembersModelTest, TheModeOfASetUpAfterPartsIsInheritedWithTheCount) {
    // The clone is derived from the station, which makes the station its class. It is then given a
    // place in the model under its own name.
    auto* derived = static_cast<Place*>(station->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    auto& derivedCarrier = static_cast<MatCarrier&>(*derived->getCarrier());
    Request fresh("SetupAfterNPartsMode");
    EXPECT_STREQ(fresh.call(*derived).getString(), "BeforeProcessing");
    // The ownership reported by the read is 0 for an inherited value and 1 for one the station
    // holds itself, as the read after the derived station's own write shows.
    EXPECT_EQ(fresh.access().ownership, 0);
    ASSERT_EQ(
        Request("SetupAfterNPartsMode").text("AfterProcessing").assign(*station).getErrorNumber(),
        0u);
    // The flag stands for AfterProcessing. The derived station has written nothing yet, so the
    // change to its class shows through at once.
    EXPECT_TRUE(derivedCarrier.hasFlag(MatCarrier::nPartsSetUpMode));
    // Writing the mode makes the derived station the owner of the count too, although the count
    // was not written.
    ASSERT_EQ(
        Request("SetupAfterNPartsMode").text("BeforeProcessing").assign(*derived).getErrorNumber(),
        0u);
    Request own("SetupAfterNPartsMode");
    EXPECT_STREQ(own.call(*derived).getString(), "BeforeProcessing");
    EXPECT_EQ(own.access().ownership, 1);
    // The class now has a count of 3, but the derived station keeps 0 because its earlier write of
    // the mode cut off the inheritance of both.
    ASSERT_EQ(Request("SetupAfterNumParts").integer(3).assign(*station).getErrorNumber(), 0u);
    EXPECT_EQ(derivedCarrier.setUpAfterParts(), 0) << "the derived station owns its count";
    // The false gives the value back to inheritance, so the 0 passed along does not stay: the
    // count becomes the 3 of the class, and the mode returns to AfterProcessing with it.
    derivedCarrier.setSetUpAfterParts(0, false);
    EXPECT_EQ(derivedCarrier.setUpAfterParts(), 3);
    EXPECT_TRUE(derivedCarrier.hasFlag(MatCarrier::nPartsSetUpMode));
    // The mode is a plain value without members of its own, so a write to a name behind it is
    // refused.
    Request assignedToPart("SetupAfterNPartsMode", "Name");
    EXPECT_EQ(assignedToPart.text("AfterProcessing").assign(*station).getErrorNumber(), 8049u);
}

// Asked without a unit, the station tells whether it has room; any other object than a unit is
// refused.
TEST_F(StationMembersModelTest, ReceptiveAndUnblockTakeAUnit) {
    auto* source = add<NwSource>("Source");
    connect(source, station);
    source->path().assignObject(part);
    source->setNumber(1);
    // A processing time of 100 s keeps the part inside at 5 s, when the station is asked again.
    carrier().procTime().setConstant(100);
    Request empty("receptive");
    // A value to which nothing was assigned stands for a missing unit, so the question is about
    // room in general.
    T nothing;
    EXPECT_TRUE(empty.value(nothing).call(*station).getBoolean());
    run(5);
    Request full("aufnahmebereit");
    EXPECT_FALSE(full.value(nothing).call(*station).getBoolean());
    for (const char* member : {"receptive", "unblock"}) {
        SCOPED_TRACE(member);
        Request refused(member);
        // The frame is an object but not a unit, which shows that the kind of object is checked
        // and not merely that there is one.
        EXPECT_EQ(refused.object(frame).call(*station).getErrorNumber(), 8523u);
    }
    // The unit is still being processed and does not wait to leave. The call succeeds all the same
    // and must neither push the unit out nor report an error.
    Request waitsForNothing("unblock");
    const T& left =
        waitsForNothing.object(static_cast<SingleCarrier&>(carrier()).getElement()->unitAt(0))
            .call(*station);
    EXPECT_EQ(left.getErrorNumber(), 0u);
    EXPECT_EQ(carrier().unitCount(), 1u) << "a unit that waits for nothing stays";
}

// A place taken by its one unit has no room at its entrance; having no far end for units
// moving backward, it always has room there.
TEST_F(StationMembersModelTest, EntranceFreeAndExitFreeAskWhereTheStationHasRoom) {
    auto* source = add<NwSource>("Source");
    connect(source, station);
    source->path().assignObject(part);
    source->setNumber(1);
    carrier().procTime().setConstant(100);
    // Both questions are asked before the run, while the place is empty, so the later change in
    // one answer comes from the unit that entered.
    Request entranceFree("EntranceFree");
    Request exitFree("FreierAusgang");
    EXPECT_TRUE(entranceFree.call(*station).getBoolean());
    EXPECT_TRUE(exitFree.call(*station).getBoolean());
    run(5);
    ASSERT_EQ(carrier().unitCount(), 1u);
    Request taken("FreierEingang");
    const T& full = taken.call(*station);
    // The error number is checked as well, so that false counts as a real answer and not as the
    // leftover of a failed read.
    EXPECT_EQ(full.getErrorNumber(), 0u);
    EXPECT_FALSE(full.getBoolean());
    // The unit is still inside, yet the answer stays true, in contrast to a line, whose far end is
    // closed by its capacity.
    Request farEnd("ExitFree");
    EXPECT_TRUE(farEnd.call(*station).getBoolean());
    Request written("EntranceFree");
    EXPECT_NE(written.boolean(true).assign(*station).getErrorNumber(), 0u) << "read only";
}

// A station is operational until a unit it has finished finds no way out; the German name asks
// the same, and neither can be written.
TEST_F(StationMembersModelTest, OperationalSaysTheStationIsNotBlocked) {
    auto* source = add<NwSource>("Source");
    connect(source, station);
    source->path().assignObject(part);
    source->setNumber(1);
    carrier().procTime().setConstant(10);
    // Uses a new request for each question and returns the answer by value, so nothing refers to
    // the request after it is gone. The error check keeps a failed read from passing as false.
    const auto read = [&](const char* member) {
        Request request(member);
        const T& result = request.call(*station);
        EXPECT_EQ(result.getErrorNumber(), 0u) << member;
        return result.getBoolean();
    };
    // At 5 s the 10 s of processing are not over, so the station holds a unit without being
    // blocked.
    run(5);
    ASSERT_EQ(carrier().unitCount(), 1u);
    EXPECT_TRUE(read("Operational")) << "a station at work is operational";
    EXPECT_TRUE(read("Bereit"));
    EXPECT_FALSE(read("ResBlocked"));
    // By 15 s the processing has ended. No successor was connected, so the unit stays and blocks
    // the station.
    runOn(15);
    ASSERT_EQ(carrier().unitCount(), 1u);
    EXPECT_FALSE(read("Operational")) << "its unit is done and has nowhere to go";
    EXPECT_FALSE(read("Bereit"));
    EXPECT_TRUE(read("ResBlocked"));
    Request written("Operational");
    EXPECT_NE(written.boolean(true).assign(*station).getErrorNumber(), 0u) << "read only";
    // Read again after the refused write, to show that true was not taken over.
    EXPECT_FALSE(read("Operational"));
}

// A unit that waits at a locked entrance goes in as soon as the entrance is unlocked.
TEST_F(StationMembersModelTest, UnlockingTheEntranceLetsTheWaitingUnitIn) {
    auto* source = add<NwSource>("Source");
    connect(source, station);
    source->path().assignObject(part);
    source->setNumber(1);
    // Locked before the run begins, or the part would already be inside when the entrance is
    // looked at.
    ASSERT_EQ(Request("EntranceLocked").boolean(true).assign(*station).getErrorNumber(), 0u);
    run(25);
    ASSERT_EQ(carrier().unitCount(), 0u);
    // Unlocked by the German name while the model stands at 25 s.
    ASSERT_EQ(Request("EingangGesperrt").boolean(false).assign(*station).getErrorNumber(), 0u);
    // The same run goes on instead of starting anew, so the unit that enters is the one that has
    // been waiting. One second is enough for it to move in.
    runOn(26);
    EXPECT_EQ(carrier().unitCount(), 1u);
}

// A line of capacity 1 holding its unit has no room at either end: units moving backward
// enter at its far end, and the capacity holds there too.
TEST_F(StationMembersModelTest, ExitFreeAsksTheFarEndOfALine) {
    auto* source = add<NwSource>("Source");
    auto* line = add<Line>("Line");
    connect(source, line);
    source->path().assignObject(part);
    source->setNumber(1);
    // At 2 s the unit is still on these 10 m of line, which the check of the unit count confirms
    // before the far end is asked.
    LineModelTest::setLength(line, 10);
    ASSERT_EQ(Request("Capacity").integer(1).assign(*line).getErrorNumber(), 0u);
    Request before("ExitFree");
    EXPECT_TRUE(before.call(*line).getBoolean());
    run(2);
    ASSERT_EQ(MatCarrier::carrierOf(line)->unitCount(), 1u);
    Request after("ExitFree");
    EXPECT_FALSE(after.call(*line).getBoolean());
}

// Reading a member of the first failure must work on a station that has none and must not create
// one, or merely looking at a station would change its number of failures. Only the write of 20 s
// creates the failure, and from then on both language names read it and Failures counts 1.
TEST_F(StationMembersModelTest, TheFirstFailuresMembersReadDefaultsAndAWriteCreatesIt) {
    Request read("FailStart");
    const T& start = read.call(*station);
    EXPECT_EQ(start.getErrorNumber(), 0u);
    EXPECT_EQ(start.numericValue(), 0);
    EXPECT_EQ(carrier().failures().count(), 0) << "a read creates nothing";
    Request write("FailStart");
    EXPECT_EQ(write.number(20, T::kindTime).assign(*station).getErrorNumber(), 0u);
    EXPECT_EQ(carrier().failures().count(), 1);
    Request german("FehlerStart");
    EXPECT_EQ(german.call(*station).numericValue(), 20);
    Request failures("Failures");
    EXPECT_EQ(failures.call(*station).getInteger(), 1);
}

// No set-up is configured and the model is not run, so the call takes effect on the spot: it
// answers true, the type B is in force at once and no set-up is left running.
TEST_F(StationMembersModelTest, SetupForWithoutASetUpMarksTheStationSetUpForTheType) {
    Request setupFor("setupFor");
    const T& answer = setupFor.text("B").boolean(false).call(*station);
    EXPECT_EQ(answer.getErrorNumber(), 0u);
    EXPECT_EQ(answer.getKind(), T::kindBoolean);
    EXPECT_TRUE(answer.getBoolean());
    Request type("IsSetupFor");
    EXPECT_STREQ(type.call(*station).getString(), "B");
    Request running("ResSetup");
    EXPECT_FALSE(running.call(*station).getBoolean()) << "no set-up runs";
}

// A type may be given as text or through an object, whose name is then used, while a number is
// refused with 8799. The fixture's part is a class of units, so its own name becomes the type.
TEST_F(StationMembersModelTest, SetupForTakesATypeNameOrAUnit) {
    Request number("setupFor");
    EXPECT_EQ(number.integer(3).boolean(false).call(*station).getErrorNumber(), 8799u);
    Request unit("setupFor");
    const T& answer = unit.object(part).boolean(false).call(*station);
    EXPECT_EQ(answer.getErrorNumber(), 0u);
    // The set-up type may be absent. The empty text then makes the comparison fail with a readable
    // message instead of an access to a missing value.
    EXPECT_EQ(carrier().setUpType().value_or(""), part->getName()) << "a class by its name";
}

// An idle station with energy takes the states a write may choose; the others are out of range.
TEST_F(StationMembersModelTest, TheCurrentEnergyStateTakesTheStatesOfAnIdleStation) {
    // Without this, the write of a state is refused with 9095 whatever the state is, and the table
    // would test nothing.
    ASSERT_EQ(Request("EnergyActive").boolean(true).assign(*station).getErrorNumber(), 0u);
    // The field for the read is compared with the current and the target state, since an accepted
    // write moves both and a refused one moves neither.
    struct Case {
        const char* written;
        std::uint32_t error;
        const char* read;
    };
    // Every refused row must show the state of the accepted row before it, so Working leaves
    // Standby, and Failed and Sideways leave Off. Aus is the German name for Off and is read back
    // in English.
    const Case cases[] = {
        {"Standby", 0, "Standby"},
        {"Working", 8634, "Standby"},
        {"Aus", 0, "Off"},
        {"Failed", 8634, "Off"},
        {"Sideways", 8634, "Off"},
        {"Operational", 0, "Operational"},
        {"SettingUp", 8634, "Operational"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        Request write("EnergyCurrentState");
        EXPECT_EQ(write.text(c.written).assign(*station).getErrorNumber(), c.error);
        Request read("EnergieMomentanzustand");
        EXPECT_STREQ(read.call(*station).getString(), c.read);
        Request target("EnergyTargetState");
        EXPECT_STREQ(target.call(*station).getString(), c.read);
    }
}

// The exit strategy's members through the station: those of another kind's data are refused
// or left to the station, and the list of a kind shows only its own.
TEST_F(StationMembersModelTest, TheExitStrategyMembersBelongToTheirKind) {
    // The strategy is still the cyclic one the station starts with, which has no MUTarget. The
    // message has to name the member, so that the user sees which one does not fit.
    Request carryAway("MUTarget");
    const T& refused = carryAway.text("Drain").assign(*station);
    EXPECT_EQ(refused.getErrorNumber(), 8205u);
    EXPECT_NE(std::string(refused.getErrorText()).find("'MUTarget'"), std::string::npos)
        << refused.getErrorText();
    // The caller owns the list that is returned, hence the unique pointer. It is asked for while
    // the strategy is still cyclic.
    const std::unique_ptr<MemberList> cyclicMembers = carrier().exitStrategy()->memberTable();
    EXPECT_EQ(cyclicMembers->findByName("MUTarget"), nullptr);
    EXPECT_NE(cyclicMembers->findByName("ExitStrategy"), nullptr);

    // The members in the table below belong to this kind, so the strategy must be chosen first.
    ASSERT_EQ(Request("ExitStrategy").text("mu_attribute").assign(*station).getErrorNumber(), 0u);
    struct Case {
        const char* member;
        std::function<void(Request&)> value;
        std::uint32_t error;
    };
    // Real is accepted in small letters and read back as Real. For the default successor -1 is
    // accepted but 0 is not, and 2.7 loses its fraction and is stored as 2. The last row is
    // refused, so the strategy must still be mu_attribute at the end.
    const Case cases[] = {
        {"AttributeType", [](Request& r) { r.text("Text"); }, 8526},
        {"AttributeType", [](Request& r) { r.text("real"); }, 0},
        {"DefaultSuccessor", [](Request& r) { r.integer(-1); }, 0},
        {"DefaultSuccessor", [](Request& r) { r.integer(0); }, 8634},
        {"StandardNachfolger", [](Request& r) { r.number(2.7); }, 0},
        {"ExitStrategy", [](Request& r) { r.text("rel_ratio"); }, 8634},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Request request(c.member);
        c.value(request);
        EXPECT_EQ(request.assign(*station).getErrorNumber(), c.error);
    }
    Request type("AttributTyp");
    EXPECT_STREQ(type.call(*station).getString(), "Real");
    Request successor("DefaultSuccessor");
    EXPECT_EQ(successor.call(*station).getInteger(), 2);
    EXPECT_EQ(successor.access().ownership, 1);
    Request kind("ExitStrategy");
    EXPECT_STREQ(kind.call(*station).getString(), "mu_attribute");
}

// Rows for two attributes, written as a table of names, text values and successors: a blank
// name repeats the one before, a successor below 1 is 1.
Table* attributeRowsTable() {
    // The caller has to give the table back with releaseFrom(nullptr) once it is written. The
    // column types are set before the cells are filled.
    auto* table = new Table(nullptr, List::copyMode);
    table->setColumnDataType(1, ldtString);
    table->setColumnDataType(2, ldtString);
    table->setColumnDataType(3, ldtInteger);
    const char* const names[] = {" Color tone", "", "Size"};
    const char* const texts[] = {"red", "blue", "5"};
    const std::int32_t successors[] = {1, 3, 0};
    // Rows and columns count from 1, the arrays from 0, hence the row less 1.
    for (std::int32_t row = 1; row <= 3; ++row) {
        T name;
        name.setString(names[row - 1]);
        T value;
        value.setString(texts[row - 1]);
        T successor;
        successor.setInteger(successors[row - 1]);
        table->setCell(1, row, name, false);
        table->setCell(2, row, value, false);
        table->setCell(3, row, successor, false);
    }
    return table;
}

// The rows are checked after the table has been released, so the strategy must hold them itself
// and not read them from the table.
TEST_F(StationMembersModelTest, AnAttributeTableGivesTheRowsOfTheAttributeRule) {
    ASSERT_EQ(Request("ExitStrategy").text("mu_attribute").assign(*station).getErrorNumber(), 0u);
    Table* table = attributeRowsTable();
    Request write("ExitStrategyMUAttributeList");
    EXPECT_EQ(write.list(table).assign(*station).getErrorNumber(), 0u);
    table->releaseFrom(nullptr);
    // This cast is unchecked and holds only while the strategy is mu_attribute.
    const auto& data =
        static_cast<const MatCarrierSelection::MUAttributeData&>(*carrier().exitStrategy()->data());
    ASSERT_NE(data.list, nullptr);
    ASSERT_EQ(data.list->count(), 3);
    // " Color tone" comes out as Color: the leading blank and everything after the first word are
    // dropped. The blank second name repeats Color, and the successor 0 of the third row becomes
    // 1.
    const char* const expectedNames[] = {"Color", "Color", "Size"};
    const std::int32_t expectedSuccessors[] = {1, 3, 1};
    for (std::int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(data.list->at(i).name.getText(), expectedNames[i]);
        EXPECT_EQ(data.list->at(i).successor, expectedSuccessors[i]);
    }
    EXPECT_STREQ(data.list->at(1).value->getString(), "blue");
    EXPECT_STREQ(data.list->at(2).value->getString(), "5");
    Request notATable("ExitStrategyMUAttributeList");
    EXPECT_NE(notATable.integer(3).assign(*station).getErrorNumber(), 0u);
}

// A formula in a name or value cell counts with its result, not with the formula.
TEST_F(StationMembersModelTest, FormulasInAnAttributeTableGiveTheirResults) {
    ASSERT_EQ(Request("ExitStrategy").text("mu_attribute").assign(*station).getErrorNumber(), 0u);
    Table* table = attributeRowsTable();
    // An ASSERT inside a lambda leaves only the lambda, so a formula that is refused marks the
    // test as failed but does not stop it.
    const auto setFormula = [table](std::int32_t column, std::int32_t row, const char* text) {
        List::CellText record;
        record.column = column;
        record.row = row;
        record.text = text;
        ASSERT_TRUE(table->setCellText(record, true, false));
    };
    // The inner quotes belong to the formula, which joins two texts. It replaces Size in row 3,
    // and the next one replaces blue in row 2.
    setFormula(1, 3, "\"Wei\" + \"ght\"");
    setFormula(2, 2, "\"gr\" + \"een\"");
    ASSERT_EQ(Request("ExitStrategyMUAttributeList").list(table).assign(*station).getErrorNumber(),
              0u);
    table->releaseFrom(nullptr);
    const auto& data =
        static_cast<const MatCarrierSelection::MUAttributeData&>(*carrier().exitStrategy()->data());
    ASSERT_EQ(data.list->count(), 3);
    // Row 3 of the table is index 2 of the list. The kind is checked for the value too, so that a
    // stored formula that merely prints the same would not pass.
    EXPECT_STREQ(data.list->at(2).name.getText(), "Weight");
    ASSERT_EQ(data.list->at(1).value->getKind(), T::kindString);
    EXPECT_STREQ(data.list->at(1).value->getString(), "green");
}

// Read back, the rows come as a table of the attribute type's values, headed and named, each
// name only where its run of rows begins; written again, it gives the same rows.
TEST_F(StationMembersModelTest, TheAttributeRowsReadBackAsATableThatWritesTheSameRows) {
    ASSERT_EQ(Request("ExitStrategy").text("mu_attribute").assign(*station).getErrorNumber(), 0u);
    // The attribute type decides the type of the value column when the rows are read back. With
    // String, the 5 stays text.
    ASSERT_EQ(Request("AttributeType").text("String").assign(*station).getErrorNumber(), 0u);
    Table* written = attributeRowsTable();
    ASSERT_EQ(
        Request("ExitStrategyMUAttributeList").list(written).assign(*station).getErrorNumber(), 0u);
    written->releaseFrom(nullptr);

    Request read("ExitStrategyMUAttributeList");
    const T& value = read.call(*station);
    ASSERT_EQ(value.getErrorNumber(), 0u);
    ASSERT_EQ(value.getKind(), T::kindListVar);
    List* table = static_cast<const ListVar*>(value.getPointer())->list();
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->name(), "ExitStrategyMUAttributeList");
    EXPECT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->lastUsedRow(), 3);
    const std::uint8_t types[] = {ldtString, ldtString, ldtInteger};
    const char* const headings[] = {"Attribute", "Value", "Successor"};
    // The headings stand in row 0, above the first row of data.
    for (std::int32_t column = 1; column <= 3; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(table->cellFormatType(column, 1), types[column - 1]);
        T heading;
        table->getCell(column, 0, heading);
        EXPECT_STREQ(heading.getString(), headings[column - 1]);
    }
    // Row 2 has an empty name because it continues the run of Color from row 1. The third
    // successor was written as 0 and reads back as the 1 that was stored.
    const char* const names[] = {"Color", "", "Size"};
    const char* const texts[] = {"red", "blue", "5"};
    const std::int32_t successors[] = {1, 3, 1};
    for (std::int32_t row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        T cell;
        table->getCell(1, row, cell);
        // An empty cell need not hold text, so another kind counts as an empty name.
        EXPECT_STREQ(cell.getKind() == T::kindString ? cell.getString() : "", names[row - 1]);
        table->getCell(2, row, cell);
        EXPECT_STREQ(cell.getString(), texts[row - 1]);
        table->getCell(3, row, cell);
        ASSERT_EQ(cell.getKind(), T::kindInteger);
        EXPECT_EQ(cell.getInteger(), successors[row - 1]);
    }

    const auto& data =
        static_cast<const MatCarrierSelection::MUAttributeData&>(*carrier().exitStrategy()->data());
    // A copy, because the write that follows replaces the rows that the data refers to.
    const MUAttributeList before = *data.list;
    // The blank name in row 2 has to be filled with Color again, or the second row would differ
    // after the round trip.
    ASSERT_EQ(Request("ExitStrategyMUAttributeList").list(table).assign(*station).getErrorNumber(),
              0u);
    ASSERT_EQ(data.list->count(), before.count());
    for (std::int32_t i = 0; i < before.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(data.list->at(i).name.getText(), before.at(i).name.getText());
        EXPECT_TRUE(data.list->at(i).value->equals(*before.at(i).value));
        EXPECT_EQ(data.list->at(i).successor, before.at(i).successor);
    }
}

// Percentages keep what is written; weights turn negative values into 0; a sequence holds the
// successor numbers less 1.
TEST_F(StationMembersModelTest, TheValuesOfAKindAreWrittenAsAnArray) {
    struct Case {
        const char* kind;
        std::vector<double> written;
        std::vector<double> read;
    };
    // Only random turns -10 into 0, while abs_ratio keeps it. In the sequence the 0 names no
    // successor and reads back as 1.
    const Case cases[] = {
        {"abs_ratio", {-10, 50}, {-10, 50}},
        {"random", {-10, 50}, {0, 50}},
        {"cyclic_sequence", {2, 1, 0}, {2, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_EQ(Request("ExitStrategy").text(c.kind).assign(*station).getErrorNumber(), 0u);
        // Written under the name for percentages and read under the name for the sequence: both
        // names reach the values of whichever kind is chosen.
        Request write("ExitStrategyPercentageValues");
        EXPECT_EQ(write.reals(c.written).assign(*station).getErrorNumber(), 0u);
        Request read("ExitStrategySequence");
        std::vector<double> values;
        EXPECT_TRUE(read.call(*station).getRealVector(values));
        EXPECT_EQ(values, c.read);
    }
    Request notAnArray("ExitStrategyPercentageValues");
    EXPECT_EQ(notAnArray.text("50").assign(*station).getErrorNumber(), 8050u) << "no array";
}

// A table whose first column holds the numbers given, a gap being an empty cell; a note in the
// second column keeps every row in use.
Table* numberColumn(const std::vector<std::optional<double>>& numbers) {
    // The caller releases the table after use, as with the attribute rows.
    auto* table = new Table(nullptr, List::copyMode);
    table->setColumnDataType(1, ldtReal);
    table->setColumnDataType(2, ldtString);
    // The note is set before a gap is skipped. For {30, gap} the table would otherwise end at row
    // 1, and the rule for a last row without a number would never be reached.
    for (std::size_t row = 1; row <= numbers.size(); ++row) {
        T note;
        note.setString("row");
        table->setCell(2, static_cast<std::int32_t>(row), note, false);
        if (!numbers[row - 1])
            continue;
        T cell;
        cell.setNumber(T::kindReal, *numbers[row - 1]);
        table->setCell(1, static_cast<std::int32_t>(row), cell, false);
    }
    return table;
}

// The outdated list members take column 1 of a list, read from the last row up for shares (a
// cell without a number repeats the one below, the last row 0), and answer a one-column list
// named like the member with the values the array members read.
TEST_F(StationMembersModelTest, TheOutdatedListMembersWriteAndReadTheKindsValuesAsAList) {
    struct Case {
        const char* kind;
        const char* member;
        std::vector<std::optional<double>> written;
        std::vector<double> read;
        std::uint8_t listType;
    };
    // Read from the bottom, {50, gap, -10} gives -10, then -10 again for the gap, then 50. With
    // random, -5 becomes 0 and the gap above 20 takes 20. A gap in the last row has nothing below
    // it and gives 0. In a sequence 3.7 is cut to 3, and a gap or a 0 becomes 1 instead of
    // repeating a neighbour.
    const Case cases[] = {
        {"abs_ratio",
         "ExitStrategyPercentageList",
         {50, std::nullopt, -10},
         {50, -10, -10},
         ldtReal},
        {"random",
         "ExitStrategyRandomPercentageList",
         {std::nullopt, 20, -5},
         {20, 20, 0},
         ldtReal},
        {"abs_ratio", "AusgangsStrategieProzentListe", {30, std::nullopt}, {30, 0}, ldtReal},
        {"cyclic_sequence",
         "ExitStrategySequenceList",
         {2, 3.7, std::nullopt, 0},
         {2, 3, 1, 1},
         ldtInteger},
        {"linear_sequence", "ExitStrategyPercentageList", {4}, {4}, ldtInteger},
    };
    for (const Case& c : cases) {
        // Both names are traced, because the same member appears with different kinds.
        SCOPED_TRACE(c.member);
        SCOPED_TRACE(c.kind);
        ASSERT_EQ(Request("ExitStrategy").text(c.kind).assign(*station).getErrorNumber(), 0u);
        Table* written = numberColumn(c.written);
        Request write(c.member);
        EXPECT_EQ(write.list(written).assign(*station).getErrorNumber(), 0u);
        // Released before anything is read back, so the values must come from the strategy.
        written->releaseFrom(nullptr);
        Request values("ExitStrategyPercentageValues");
        std::vector<double> array;
        EXPECT_TRUE(values.call(*station).getRealVector(array));
        EXPECT_EQ(array, c.read);

        Request read(c.member);
        const T& value = read.call(*station);
        ASSERT_EQ(value.getErrorNumber(), 0u);
        ASSERT_EQ(value.getKind(), T::kindListVar);
        const auto* variable = static_cast<const ListVar*>(value.getPointer());
        // The list carries the name that was asked for, so the German member answers a list with
        // the German name.
        EXPECT_STREQ(variable->name(), c.member);
        List* list = variable->list();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->columnCount(), 1);
        EXPECT_EQ(list->cellFormatType(1, 1), c.listType);
        // Stops the test when the lengths differ, as the loop below uses the row number to index
        // the expected values.
        ASSERT_EQ(list->lastUsedRow(), static_cast<std::int32_t>(c.read.size()));
        for (std::int32_t row = 1; row <= list->lastUsedRow(); ++row) {
            T cell;
            list->getCell(1, row, cell);
            EXPECT_EQ(cell.numericValue(), c.read[static_cast<std::size_t>(row) - 1]) << row;
        }
    }
    // The cyclic strategy holds no values. Writing a list to it gives no error and has no effect,
    // and reading gives an empty answer instead of an empty list.
    ASSERT_EQ(Request("ExitStrategy").text("cyclic").assign(*station).getErrorNumber(), 0u);
    Table* ignored = numberColumn({1, 2});
    Request write("ExitStrategyPercentageList");
    EXPECT_EQ(write.list(ignored).assign(*station).getErrorNumber(), 0u);
    ignored->releaseFrom(nullptr);
    Request read("ExitStrategySequenceList");
    EXPECT_EQ(read.call(*station).getKind(), T::kindVoid) << "a kind without values";
    Request notAList("ExitStrategyPercentageList");
    // A value that is no list is refused even now, when a proper list would simply be ignored.
    EXPECT_EQ(notAList.integer(3).assign(*station).getErrorNumber(), 8050u);
}

} // namespace station_members_model_test
