// The two-lane track's settings, owned or inherited and saved when owned, and the lane a
// connector carries a lane onto.
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TwoLaneTrackTest : public ModelTest {
protected:
    static std::string textOf(NwObj& object) {
        KeywordTextFile file;
        return file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(object.writeTo(writer)); });
    }
    Nw2Way* derivedFrom(Nw2Way* track) {
        auto* derived = static_cast<Nw2Way*>(track->cloneObject(NwObj::modeDerive));
        place(derived, "Derived");
        return derived;
    }
};

TEST_F(TwoLaneTrackTest, ANewTrackWritesAllItsSettings) {
    auto* track = add<Nw2Way>("Track");
    const std::string text = textOf(*track);
    for (const char* key :
         {"\npitch 1\n", "\nLHTraffic False\n", "\ndestListA Void\n", "\ndestListB Void\n"})
        EXPECT_NE(text.find(key), std::string::npos) << key << " in\n" << text;
}

TEST_F(TwoLaneTrackTest, ATrackInheritingEverySettingWritesNone) {
    Nw2Way* derived = derivedFrom(add<Nw2Way>("Track"));
    const std::string text = textOf(*derived);
    for (const char* key : {"pitch", "LHTraffic", "destListA", "destListB"})
        EXPECT_EQ(text.find(key), std::string::npos) << key << " in\n" << text;
}

TEST_F(TwoLaneTrackTest, ThePitchBecomesOwnByAnyWriteThatIsNotRefused) {
    auto* track = add<Nw2Way>("Track");
    Nw2Way* derived = derivedFrom(track);
    Request negative("TrackPitch");
    EXPECT_EQ(negative.number(-1, TransientObject::kindLength).assign(*derived).getErrorNumber(),
              Nw2Way::negativeValueMessage);
    EXPECT_FALSE(derived->owns(Nw2Way::ownPitch));
    Request same("TrackPitch");
    same.number(1, TransientObject::kindLength).assign(*derived);
    EXPECT_TRUE(derived->owns(Nw2Way::ownPitch));
    EXPECT_EQ(derived->pitch(), 1);
    Request("TrackPitch").number(3, TransientObject::kindLength).assign(*track);
    EXPECT_EQ(derived->pitch(), 1) << "an own pitch does not follow its class";
}

TEST_F(TwoLaneTrackTest, TheTrafficSideIsOneOfTwoNames) {
    auto* track = add<Nw2Way>("Track");
    Nw2Way* derived = derivedFrom(track);
    Request("Traffic").text("lefthandtraffic").assign(*track);
    EXPECT_TRUE(derived->leftHandTraffic()) << "an inherited side follows";
    Request unknown("Traffic");
    EXPECT_EQ(unknown.text("Middle").assign(*track).getErrorNumber(), Nw2Way::outOfRangeMessage);
    EXPECT_TRUE(track->leftHandTraffic());
    EXPECT_NE(textOf(*track).find("\nLHTraffic True\n"), std::string::npos);
}

// End of one track to the start of the next keeps the lane; end to end (the target end
// flipped) changes it.
TEST_F(TwoLaneTrackTest, AConnectorKeepsTheLaneWhenItsEndsAreFlippedAlike) {
    auto* first = add<Nw2Way>("First");
    auto* second = add<Nw2Way>("Second");
    auto* third = add<Nw2Way>("Third");
    NwArc* startToEnd = connect(first, second);
    ASSERT_NE(startToEnd, nullptr);
    EXPECT_EQ(Nw2Way::laneBehind(*startToEnd, Nw2Way::laneA), Nw2Way::laneA);
    EXPECT_EQ(Nw2Way::laneBehind(*startToEnd, Nw2Way::laneB), Nw2Way::laneB);
    NwArc* endToEnd = connect(first, third);
    ASSERT_NE(endToEnd, nullptr);
    endToEnd->setEndFlag(NwArc::flipSucc, true);
    EXPECT_EQ(Nw2Way::laneBehind(*endToEnd, Nw2Way::laneA), Nw2Way::laneB);
    EXPECT_EQ(Nw2Way::laneBehind(*endToEnd, Nw2Way::laneB), Nw2Way::laneA);
    endToEnd->setEndFlag(NwArc::flipPred, true);
    EXPECT_EQ(Nw2Way::laneBehind(*endToEnd, Nw2Way::laneA), Nw2Way::laneA);
}

} // namespace
