// Random-time attributes of a frame in a model: the draws of their own stream, which repeat
// after a reset, change with the seed number and go on where they were after saving and reading.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/FreeAttrList.h"
#include "KorvantCore/attributes/RandomTimeHolder.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Draws = std::vector<double>;
using Lines = std::vector<std::string>;

class RandomTimeAttributeTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        NwObjRequest request("createAttr");
        request.text("t").text("randtime");
        ASSERT_TRUE(request.call(*frame));
        ASSERT_EQ(request.error(), 0u);
        NwObjRequest exponential("t");
        ASSERT_TRUE(exponential.rest("setParam").text("Exponential").real(10).call(*frame));
        ASSERT_EQ(exponential.error(), 0u);
    }
    Draws draws(int count) {
        Draws drawn;
        for (int i = 0; i < count; ++i) {
            NwObjRequest roll("t");
            EXPECT_TRUE(roll.rest("rollDice").call(*frame));
            EXPECT_EQ(roll.result().getKind(), TransientObject::kindTime);
            drawn.push_back(roll.result().getNumber());
        }
        return drawn;
    }
    double read() {
        NwObjRequest value("t");
        EXPECT_TRUE(value.call(*frame));
        EXPECT_EQ(value.result().getKind(), TransientObject::kindTime);
        return value.result().getNumber();
    }
    // The seed's error number, 0 when it was taken.
    std::uint32_t setSeed(std::int32_t number) {
        NwObjRequest seed("t");
        seed.rest("RandomSeed").integer(number).assign(*frame);
        return seed.error();
    }
    const RandomTimeHolder& holder() {
        return *frame->findAttribute(ZYQ_TableString("t").getEntry())->randomTime();
    }
};

TEST_F(RandomTimeAttributeTest, DrawsRepeatAfterAResetAndReadingDrawsNothing) {
    reset();
    const Draws first = draws(3);
    EXPECT_NE(first[0], first[1]);
    EXPECT_EQ(read(), first[2]) << "reading gives the last draw";
    EXPECT_EQ(read(), first[2]);
    reset();
    EXPECT_EQ(read(), 0) << "a reset forgets the last draw";
    EXPECT_EQ(draws(3), first);
}

// The frame's attribute was made in a model with a controller: it draws at once what it draws
// after a reset.
TEST_F(RandomTimeAttributeTest, ANewAttributeDrawsAsAfterAReset) {
    const Draws fresh = draws(3);
    reset();
    EXPECT_EQ(draws(3), fresh);
}

TEST_F(RandomTimeAttributeTest, AnotherSeedNumberDrawsOtherTimes) {
    reset();
    const Draws first = draws(2);
    const std::int32_t own = holder().seedNumber();
    const std::int32_t other = own > 1 ? own - 1 : own + 1;
    ASSERT_EQ(setSeed(other), 0u);
    NwObjRequest seed("t");
    ASSERT_TRUE(seed.rest("RandomSeed").call(*frame));
    EXPECT_EQ(seed.result().getInteger(), other);
    reset();
    EXPECT_NE(draws(2), first);
    ASSERT_EQ(setSeed(own), 0u);
    reset();
    EXPECT_EQ(draws(2), first);
}

TEST_F(RandomTimeAttributeTest, OnlySeedNumbersGivenOutAreTaken) {
    const std::int32_t own = holder().seedNumber();
    for (std::uint32_t refused : {0u, ObjectSeed::seedCounter}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(setSeed(static_cast<std::int32_t>(refused)), FreeAttr::seedOutOfRangeMessage);
        EXPECT_EQ(holder().seedNumber(), own);
    }
    for (double refused : {std::nan(""), 1e30, 0.5, 4294967296.0 + own}) {
        SCOPED_TRACE(refused);
        NwObjRequest seed("t");
        seed.rest("RandomSeed").real(refused).assign(*frame);
        EXPECT_EQ(seed.error(), FreeAttr::seedOutOfRangeMessage);
        EXPECT_EQ(holder().seedNumber(), own);
    }
    const std::int32_t other = own > 1 ? own - 1 : own + 1;
    NwObjRequest cut("t");
    cut.rest("RandomSeed").real(other + 0.75).assign(*frame);
    EXPECT_EQ(cut.error(), 0u);
    EXPECT_EQ(holder().seedNumber(), other) << "a real is cut to its whole part";
}

TEST_F(RandomTimeAttributeTest, ASavedModelDrawsOnFromWhereItStood) {
    reset();
    const Draws unsaved = draws(3);
    reset();
    draws(2);
    const std::int32_t seed = holder().seedNumber();
    const std::string text = reload();
    EXPECT_NE(text.find("\"t\" True True True 17"), std::string::npos) << text;
    EXPECT_NE(text.find("RNG"), std::string::npos);
    EXPECT_EQ(holder().seedNumber(), seed);
    EXPECT_EQ(read(), unsaved[1]);
    EXPECT_EQ(draws(1), Draws{unsaved[2]});
    reset();
    EXPECT_EQ(draws(3), unsaved) << "the seed number and the distribution came along";
}

TEST_F(RandomTimeAttributeTest, AMethodDrawsThroughTheAttributesOwnMembers) {
    reset();
    const Draws viaRequests = draws(2);
    reset();
    const std::string rolls = "print .Model.t.rollDice\nprint .Model.t.rollDice\nprint .Model.t";
    const Lines printed = runText(rolls);
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_NE(printed[0], printed[1]);
    EXPECT_EQ(printed[1], printed[2]) << "the value is the last draw";
    EXPECT_EQ(read(), viaRequests[1]) << "the method drew from the attribute's stream";
    reset();
    EXPECT_EQ(runText(rolls), printed);
}

TEST_F(RandomTimeAttributeTest, AMethodReadsTheAttributesOwnMembers) {
    NwObjRequest make("createAttr");
    ASSERT_TRUE(make.text("n").text("integer").call(*frame));
    const std::string seed = std::to_string(holder().seedNumber());
    struct Case {
        const char* text;
        Lines printed;
    };
    const Case cases[] = {
        {"print .Model.t.RandomSeed", {seed}},    {"print .Model.t.attrType", {"randtime"}},
        {"print .Model.n.attrType", {"integer"}}, {"print .Model.n.StatisticsActive", {"false"}},
        {"print .Model.n.Name + \"!\"", {"n!"}},  {"print .Model.n + 1", {"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(runText(c.text), c.printed);
    }
    const Lines unknown = runText("print .Model.t.noSuchMember");
    ASSERT_FALSE(unknown.empty());
    EXPECT_EQ(unknown.back().rfind("error: ", 0), 0u) << unknown.back();
    EXPECT_NE(unknown.back().find("noSuchMember"), std::string::npos) << unknown.back();
}

// A record read without its stream takes the model's next seed number after loading, its stream
// seeded from that number without a run: a unit's from its sub-stream and unit number, so that
// no two units' streams start alike.
TEST_F(RandomTimeAttributeTest, ARandomTimeReadWithoutItsStreamIsSeededAfterLoading) {
    const std::string text = reload([](std::string& model) {
        const std::size_t stream = model.find("RNG");
        ASSERT_NE(stream, std::string::npos);
        model.erase(stream, model.find('\n', stream) - stream);
    });
    const std::int32_t seed = holder().seedNumber();
    EXPECT_EQ(seed + 1, static_cast<std::int32_t>(ObjectSeed::seedCounter)) << "the next number";
    RandomStream ofFrame;
    ofFrame.seedFromNumbers(static_cast<std::uint32_t>(seed), -1, 0);
    EXPECT_EQ(holder().stream().packed(), ofFrame.packed());

    // The same record as a unit's.
    const std::size_t line = text.find("\n- \"t\" True True True 17");
    ASSERT_NE(line, std::string::npos);
    const std::string record = text.substr(line, text.find('\n', line + 1) - line);
    for (std::int32_t unitNumber : {7, 8}) {
        SCOPED_TRACE(unitNumber);
        KeywordTextFile file;
        file.write([&](ObjFileWriter& writer) {
            const std::string body = "\nfreeAttr {" + record + "\n}\n";
            writer.writeRaw(body.c_str(), body.size());
        });
        FreeAttrList list;
        ASSERT_TRUE(list.readFrom(file.read(), nullptr));
        ASSERT_EQ(list.count(), 1);
        ASSERT_NE(list.at(0).randomTime(), nullptr);
        list.at(0).afterLoad(0, -1, 0, unitNumber);
        const RandomTimeHolder& ofUnit = *list.at(0).randomTime();
        EXPECT_EQ(ofUnit.seedNumber() + 1, static_cast<std::int32_t>(ObjectSeed::seedCounter));
        RandomStream expected;
        expected.seedFromNumbers(static_cast<std::uint32_t>(ofUnit.seedNumber()),
                                 RandomTimeHolder::unitSubStream,
                                 static_cast<std::uint32_t>(unitNumber));
        EXPECT_EQ(ofUnit.stream().packed(), expected.packed());
    }
}

// Assignments and calls with arguments reach the attribute's own members as reads do, each
// member with its own checks.
TEST_F(RandomTimeAttributeTest, AMethodAssignsAndCallsTheAttributesOwnMembers) {
    NwObjRequest make("createAttr");
    ASSERT_TRUE(make.text("n").text("integer").call(*frame));
    const std::int32_t own = holder().seedNumber();
    const std::int32_t other = own > 1 ? own - 1 : own + 1;
    EXPECT_EQ(runText(".Model.t.RandomSeed := " + std::to_string(other)), Lines{});
    EXPECT_EQ(holder().seedNumber(), other);
    const Lines refused = runText(".Model.t.RandomSeed := 0");
    ASSERT_FALSE(refused.empty());
    EXPECT_EQ(refused.back(),
              std::string("error: ") +
                  ResMessage::loadUtf8(FreeAttr::seedOutOfRangeMessage).formatUtf8());
    EXPECT_EQ(holder().seedNumber(), other) << "a refused seed keeps the one before";
    EXPECT_EQ(runText(".Model.t.RandomSeed += " + std::to_string(own - other)), Lines{});
    EXPECT_EQ(holder().seedNumber(), own) << "a compound assignment reads and writes the member";

    EXPECT_EQ(runText(".Model.t.setParam(\"Constant\", 7)\nprint .Model.t.rollDice = 7"),
              Lines{"true"});
    EXPECT_EQ(runText(".Model.n.StatisticsActive := true\nprint .Model.n.StatisticsActive"),
              Lines{"true"});
    EXPECT_EQ(runText(".Model.n := 4\n.Model.n.Name := \"m\"\nprint .Model.m"), Lines{"4"});
    EXPECT_EQ(frame->findAttribute(ZYQ_TableString("n").getEntry()), nullptr);
}

// A unit keeps its class's seed number and draws from the first from its own sub-stream: units
// made during a run, which no reset reaches, draw apart.
TEST_F(RandomTimeAttributeTest, AUnitKeepsItsClasssSeedNumberAndDrawsFromItsSubStream) {
    NwObjRequest make("createAttr");
    ASSERT_TRUE(make.text("t").text("randtime").call(*part));
    NwObjRequest exponential("t");
    ASSERT_TRUE(exponential.rest("setParam").text("Exponential").real(10).call(*part));
    auto holderOf = [](NwIcon& object) {
        return object.findAttribute(ZYQ_TableString("t").getEntry())->randomTime();
    };
    const std::int32_t classSeed = holderOf(*part)->seedNumber();
    auto* first = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
    auto* second = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
    for (MatToken* unit : {first, second}) {
        SCOPED_TRACE(unit->number());
        const RandomTimeHolder& holder = *holderOf(*unit);
        EXPECT_EQ(holder.seedNumber(), classSeed);
        RandomStream expected;
        expected.seedFromNumbers(static_cast<std::uint32_t>(classSeed),
                                 RandomTimeHolder::unitSubStream,
                                 static_cast<std::uint32_t>(unit->number()));
        EXPECT_EQ(holder.stream().packed(), expected.packed());
    }
    NwObjRequest roll("t");
    ASSERT_TRUE(roll.rest("rollDice").call(*first));
    NwObjRequest other("t");
    ASSERT_TRUE(other.rest("rollDice").call(*second));
    EXPECT_NE(roll.result().getNumber(), other.result().getNumber());
    first->destroyNow();
    second->destroyNow();
}

// The units of a class come with their class's attributes; given one seed number, each unit
// still draws times of its own from the sub-stream of its number.
TEST_F(RandomTimeAttributeTest, UnitsWithOneSeedNumberDrawApart) {
    NwObjRequest make("createAttr");
    make.text("t").text("randtime");
    ASSERT_TRUE(make.call(*part));
    NwObjRequest exponential("t");
    ASSERT_TRUE(exponential.rest("setParam").text("Exponential").real(10).call(*part));
    auto* first = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
    auto* second = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
    ASSERT_NE(first->number(), second->number());
    const std::int32_t seed = holder().seedNumber();
    auto drawsOf = [&](MatToken& unit) {
        NwObjRequest seeded("t");
        seeded.rest("RandomSeed").integer(seed).assign(unit);
        EXPECT_EQ(seeded.error(), 0u);
        unit.simReset(*controller);
        Draws drawn;
        for (int i = 0; i < 3; ++i) {
            NwObjRequest roll("t");
            EXPECT_TRUE(roll.rest("rollDice").call(unit));
            drawn.push_back(roll.result().getNumber());
        }
        return drawn;
    };
    const Draws ofFirst = drawsOf(*first);
    const Draws ofSecond = drawsOf(*second);
    EXPECT_NE(ofFirst, ofSecond);
    EXPECT_EQ(drawsOf(*first), ofFirst) << "a reset starts the unit's sub-stream again";
    reset();
    EXPECT_NE(draws(3), ofFirst) << "a frame's attribute draws from the seed number alone";
    first->destroyNow();
    second->destroyNow();
}

} // namespace
