// The station's settings as methods read and write them: the four times, the capacity and the
// switches; a write makes the setting the station's own and reaches the stations derived from
// it, a refused one says why and changes nothing.
#include "KorvantCore/elements/PE_Source.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/util/CommonMessages.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A read value as a number: a switch gives 1 or 0.
double numberOf(const TransientObject& value) {
    // A bool turns into 1.0 or 0.0 here, so one double column of expected values serves times,
    // counts and switches alike.
    return value.getKind() == TransientObject::kindBoolean ? value.getBoolean()
                                                           : value.numericValue();
}

// Each test starts with a fresh pair: a station and a second one derived from it that has no
// settings of its own yet. Writes go to the first; the second shows what is passed on.
class StationSettingsTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        node = station("Station");
        derived = static_cast<TestNode*>(node->cloneObject(NwObj::modeDerive));
        models->adopt(derived, false);
    }

    TestNode* node = nullptr;
    TestNode* derived = nullptr;
};

TEST_F(StationSettingsTest, AWrittenSettingIsReadBackOwnAndReachesTheDerivedStation) {
    // The value reaches the station as a request argument, and held reads it from the carrier
    // directly. A member that wrote and read the same wrong place would therefore still be found
    // out.
    struct Case {
        const char* member;
        std::function<void(Request&)> value;
        std::function<double(SingleCarrier&)> held;
        double expected;
    };
    // The four times differ (7, 6, 5, 4), so a member that set one of the other times would not
    // pass. AutomaticSetup is the one switch written as false: a station sets up by itself from
    // the start, so writing true would show no change.
    const Case cases[] = {
        {"ProcTime", [](Request& r) { r.number(7, TransientObject::kindTime); },
         [](SingleCarrier& c) { return c.procTime().getValue(); }, 7},
        {"SetupTime", [](Request& r) { r.number(6, TransientObject::kindTime); },
         [](SingleCarrier& c) { return c.prepTime().getValue(); }, 6},
        {"RecoveryTime", [](Request& r) { r.number(5, TransientObject::kindTime); },
         [](SingleCarrier& c) { return c.relaxTime().getValue(); }, 5},
        {"CycleTime", [](Request& r) { r.number(4, TransientObject::kindTime); },
         [](SingleCarrier& c) { return c.cycleTime().getValue(); }, 4},
        {"Capacity", [](Request& r) { r.integer(3); },
         [](SingleCarrier& c) { return c.capacity(); }, 3},
        {"AutomaticSetup", [](Request& r) { r.boolean(false); },
         [](SingleCarrier& c) { return c.hasFlag(MatCarrier::autoSetUp); }, 0},
        {"EntranceLocked", [](Request& r) { r.boolean(true); },
         [](SingleCarrier& c) { return c.hasFlag(MatCarrier::entranceLocked); }, 1},
        {"ExitCtrlOnce", [](Request& r) { r.boolean(true); },
         [](SingleCarrier& c) { return c.hasFlag(MatCarrier::exitControlOnce); }, 1},
    };
    // The station is not reset between the cases, so later ones run with the earlier settings in
    // place. A new case must not depend on an untouched station.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Request write(c.member);
        c.value(write);
        EXPECT_EQ(write.assign(*node).getErrorNumber(), 0u);
        EXPECT_EQ(c.held(carrierOf(node)), c.expected);
        // Nothing was written to the derived station, so the value can only have come from its
        // origin.
        EXPECT_EQ(c.held(carrierOf(derived)), c.expected) << "the derived station follows";

        Request read(c.member);
        const TransientObject& value = read.call(*node);
        EXPECT_EQ(value.getErrorNumber(), 0u);
        EXPECT_EQ(numberOf(value), c.expected);
    }
}

// Each case reads the member, tries the write and reads again. Comparing the two reads keeps the
// test independent of what the initial value is.
TEST_F(StationSettingsTest, ARefusedWriteSaysWhyAndChangesNothing) {
    TestNode* source = station("Source");
    SingleCarrier& creating = carrierOf(source);
    // With a PE_Source as its element the station refuses a recovery time. The same 5 s are
    // accepted by the plain station in the test above, so the refusal hangs on the element and not
    // on the value.
    creating.setElement(std::make_unique<PE_Source>(&creating));
    struct Case {
        const char* member;
        TestNode* station;
        std::function<void(Request&)> value;
        std::uint32_t error;
    };
    const Case cases[] = {
        {"Capacity", node, [](Request& r) { r.integer(-2); }, CommonMessages::negativeValue},
        {"Accumulating", node, [](Request& r) { r.boolean(false); }, 8648},
        {"RecoveryTime", source, [](Request& r) { r.number(5, TransientObject::kindTime); }, 8694},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Request before(c.member);
        // Read before the write is even prepared; a later read could already show a changed value
        // and the comparison would prove nothing.
        const double was = numberOf(before.call(*c.station));
        Request write(c.member);
        c.value(write);
        EXPECT_EQ(write.assign(*c.station).getErrorNumber(), c.error);
        Request after(c.member);
        EXPECT_EQ(numberOf(after.call(*c.station)), was);
    }
}

TEST_F(StationSettingsTest, TheFailureMembersAndTheFailureListAreTheStations) {
    Request create("Failures", "createFailure");
    // The 90 given here is what Availability reads back further down, after MTTR has been written:
    // changing the one leaves the other alone.
    EXPECT_EQ(create.text("Wear")
                  .number(90)
                  .number(30, TransientObject::kindTime)
                  .call(*node)
                  .getErrorNumber(),
              0u);
    // The same count is asked for in three ways that must agree: the list read as a number, its
    // Count member, and holeSubAttribut with both names as texts.
    Request count("Failures");
    EXPECT_EQ(count.call(*node).getInteger(), 1);
    Request listed("Failures", "Count");
    EXPECT_EQ(listed.call(*node).getInteger(), 1);
    Request sub("holeSubAttribut");
    EXPECT_EQ(sub.text("Failures").text("Count").call(*node).getInteger(), 1);

    // The first failure's settings through the station's own names.
    Request mttr("MTTR");
    EXPECT_EQ(mttr.number(45, TransientObject::kindTime).assign(*node).getErrorNumber(), 0u);
    Request readMttr("MTTR");
    EXPECT_EQ(readMttr.call(*node).getNumber(), 45);
    Request availability("Availability");
    EXPECT_EQ(availability.call(*node).getNumber(), 90);
    // A failure that has been created but has not begun leaves the station working.
    Request failed("Failed");
    EXPECT_FALSE(failed.call(*node).getBoolean());

    // The failure members must be found by both lookups, the listed table and memberKind, since
    // either could lack a name that the other knows.
    std::unique_ptr<MemberList> listedMembers = node->memberTable();
    for (const char* name : {"MTTR", "Failures", "FailureActive", "startFailure"})
        EXPECT_NE(listedMembers->findByName(name), nullptr) << name;
    ZYQ_TableString interned("MTTR");
    EXPECT_NE(node->memberKind(interned.getEntry()), memberNone);
}

} // namespace
