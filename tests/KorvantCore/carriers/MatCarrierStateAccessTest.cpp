// The station's state, controls, set-up progress and seed as a method reads and writes them.
#include "KorvantCore/events/ObjectSeed.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using T = TransientObject;

class MatCarrierStateAccessTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        node = station("Station");
    }

    TestNode* node = nullptr;
};

TEST_F(MatCarrierStateAccessTest, TheStateMembersAnswerWhatTheStationHolds) {
    struct Case {
        const char* member;
        std::function<bool(const T&)> empty;   // the answer of the empty station
        std::function<bool(const T&)> holding; // with the one unit it takes
    };
    auto isTrue = [](const T& v) { return v.getKind() == T::kindBoolean && v.getBoolean(); };
    auto isFalse = [](const T& v) { return v.getKind() == T::kindBoolean && !v.getBoolean(); };
    auto integer = [](std::int32_t n) {
        return [n](const T& v) { return v.getKind() == T::kindInteger && v.getInteger() == n; };
    };
    const Case cases[] = {
        {"NumMU", integer(0), integer(1)}, {"AnzahlBEStücke", integer(0), integer(1)},
        {"Empty", isTrue, isFalse},        {"Belegt", isFalse, isTrue},
        {"Full", isFalse, isTrue},         {"Stopped", isFalse, isFalse},
        {"ResSetup", isFalse, isFalse},    {"EntranceOpen", isTrue, isTrue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Request read(c.member);
        EXPECT_TRUE(c.empty(read.call(*node)));
    }
    unitAt(node);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Request read(c.member);
        EXPECT_TRUE(c.holding(read.call(*node)));
    }
}

TEST_F(MatCarrierStateAccessTest, AControlIsItsMethodTakenOwnAndFollowedByTheDerivedStation) {
    TestMethod* control = method(models, "onEntry");
    auto* derived = static_cast<TestNode*>(node->cloneObject(NwObj::modeDerive));
    models->adopt(derived, false);

    for (const char* member : {"EntranceCtrl", "AusSt", "SetupCtrl", "ZiehenSt"}) {
        SCOPED_TRACE(member);
        Request none(member);
        EXPECT_EQ(none.call(*node).getKind(), T::kindVoid);

        Request write(member);
        EXPECT_EQ(write.text("onEntry").assign(*node).getErrorNumber(), 0u);
        Request read(member);
        EXPECT_EQ(read.call(*node).getObjectIfObject(), control);
        EXPECT_EQ(read.access().ownership, 1);
        Request inherited(member);
        EXPECT_EQ(inherited.call(*derived).getObjectIfObject(), control);
        EXPECT_EQ(inherited.access().ownership, 0);

        Request wrong(member);
        EXPECT_EQ(wrong.integer(3).assign(*node).getErrorNumber(), 8050u) << "no method";
    }
}

TEST_F(MatCarrierStateAccessTest, RefusedValuesSayWhy) {
    struct Case {
        const char* member;
        std::function<void(Request&)> value;
        bool assign;
        std::uint32_t error;
    };
    const Case cases[] = {
        {"endSetupIn", [](Request& r) { r.number(-1, T::kindTime); }, false, 8620},
        {"RandomSeed", [](Request& r) { r.integer(0); }, true, 9039},
        {"RandomSeed",
         [](Request& r) { r.integer(static_cast<std::int32_t>(ObjectSeed::seedCounter)); }, true,
         9039},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Request request(c.member);
        c.value(request);
        const T& result = c.assign ? request.assign(*node) : request.call(*node);
        EXPECT_EQ(result.getErrorNumber(), c.error);
    }
    Request seed("RandomSeed");
    EXPECT_EQ(seed.integer(1).assign(*node).getErrorNumber(), 0u);
    Request readSeed("ZufallszahlenStartwert");
    EXPECT_EQ(readSeed.call(*node).getInteger(), 1);
}

TEST_F(MatCarrierStateAccessTest, TheUsersStopIsOneRequestBesideTheOthers) {
    SingleCarrier& carrier = carrierOf(node);
    auto setStopped = [&](bool on) {
        Request request("Stopped");
        EXPECT_EQ(request.boolean(on).assign(*node).getErrorNumber(), 0u);
    };
    auto stopped = [&] { return Request("Angehalten").call(*node).getBoolean(); };
    setStopped(true);
    setStopped(true);
    EXPECT_EQ(carrier.stopCount(), 1u) << "the user stops once";
    carrier.stop(nullptr);
    setStopped(false);
    EXPECT_TRUE(stopped()) << "the other request still holds the station";
    EXPECT_FALSE(carrier.hasFlag(MatCarrier::stoppedByUser));
    setStopped(false);
    EXPECT_EQ(carrier.stopCount(), 1u);
    carrier.resume(nullptr);
    EXPECT_FALSE(stopped());
    carrier.resume(nullptr);
    EXPECT_EQ(carrier.stopCount(), 0u) << "a resume without a stop does nothing";
}

TEST_F(MatCarrierStateAccessTest, TheSetUpMembersTellTheTypeAndTheTimeLeft) {
    Request type("IsSetupFor");
    EXPECT_STREQ(type.call(*node).getString(), "");
    Request left("RemainingSetupTime");
    EXPECT_EQ(left.call(*node).getNumber(), -1);
    Request attribute("SetupAttrName");
    EXPECT_EQ(attribute.text("Colour").assign(*node).getErrorNumber(), 0u);
    Request readAttribute("RüstAttrName");
    EXPECT_STREQ(readAttribute.call(*node).getString(), "Colour");
    Request parts("NumPartsSinceSetup");
    EXPECT_EQ(parts.call(*node).getInteger(), 0);

    Request end("endSetupIn");
    EXPECT_EQ(end.number(30, T::kindTime).call(*node).getErrorNumber(), 0u);
    Request running("RemainingSetupTime");
    EXPECT_EQ(running.call(*node).getNumber(), 30);
}

} // namespace
