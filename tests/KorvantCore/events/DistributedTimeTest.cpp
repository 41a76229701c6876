/*
 * Exercises a holder of a random time together with the generator behind it: drawing, switching
 * the generator by kind number, sharing it with another holder, cloning and printing. A holder
 * starts with a constant zero and either owns its generator or shares that of another holder, and
 * many tests turn on what a call does to this ownership. Expected draws come from a copy or a twin
 * of the random stream, which works as long as both streams are asked for the same numbers in the
 * same order. Parameters are given as comma-separated text, and a return value of 0 means that the
 * text was accepted as it stands.
 */
#include "KorvantCore/events/DistributedTime.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantCore/events/ConstantGenerator.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/ErlangGenerator.h"
#include "KorvantCore/events/NegExpGenerator.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/events/TimeGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace msg = DistributionMessages;

namespace {

// Expected texts are built from what the generator itself prints, so the tests don't depend on how
// numbers are formatted.
std::string parametersText(const DistributedTime& time) {
    std::string text;
    time.getGenerator()->printParameters(text);
    return text;
}

// Equal seeds give equal sequences, so two streams made here with the same seed can be compared
// number by number.
RandomStream seeded(std::uint32_t seed) {
    RandomStream stream;
    stream.seedFromVariant(1, seed);
    return stream;
}

} // namespace

TEST(DistributedTime, StartsWithAnOwnedConstantZero) {
    DistributedTime time;
    EXPECT_EQ(time.getValue(), 0);
    EXPECT_EQ(time.getGenerator()->kindNumber(), 1);
    EXPECT_TRUE(time.ownsGenerator());
    RandomStream stream;
    DrawContext context;
    EXPECT_EQ(time.draw(stream, context, nullptr), 0);
}

TEST(DistributedTime, NegativeDrawRecords8601AndGivesZero) {
    DistributedTime time;
    // Both ends of the uniform range lie below zero, so the draw is negative whatever number the
    // stream yields.
    ASSERT_EQ(time.setKindAndParameters(2, "-3, -1"), 0);
    RandomStream stream = seeded(3);
    DrawContext context;
    EXPECT_EQ(time.draw(stream, context, nullptr), 0);
    EXPECT_EQ(time.getValue(), 0);
    EXPECT_EQ(context.message, msg::negativeTime);

    ASSERT_EQ(time.setKindAndParameters(2, "1, 2"), 0);
    // A new context is used because the first one still carries the message of the negative draw.
    DrawContext fine;
    double x = time.draw(stream, fine, nullptr);
    EXPECT_GE(x, 1);
    EXPECT_EQ(time.getValue(), x);
    EXPECT_EQ(fine.message, 0);

    // NaN compares false with everything, so a test for less than zero doesn't catch it and no
    // message is set.
    time.setConstant(std::nan(""));
    EXPECT_TRUE(std::isnan(time.draw(stream, fine, nullptr))); // kept as it is
    EXPECT_TRUE(std::isnan(time.getValue()));
    EXPECT_EQ(fine.message, 0);
}

TEST(DistributedTime, NegativeNormalDrawsBecomeZeroOthersPassThrough) {
    DistributedTime time;
    time.setKindAndParameters(3, "0.5, 1");
    RandomStream stream = seeded(4);
    // The copy yields the raw normal values that the holder sees before it replaces negative ones.
    // Both streams must use up the same amount per draw, or the comparison would drift apart after
    // the first step.
    RandomStream copy = stream;
    int negatives = 0;
    for (int i = 0; i < 1000; ++i) {
        // One context for each draw, so that the message of an earlier negative draw can't show up
        // in a later one.
        DrawContext context;
        double raw = copy.normal(0.5, 1);
        double x = time.draw(stream, context, nullptr);
        ASSERT_EQ(x, raw < 0 ? 0 : raw);
        ASSERT_EQ(context.message, raw < 0 ? msg::negativeTime : 0);
        negatives += raw < 0;
    }
    // Guards against a run that never meets the negative branch. With mean 0.5 and sigma 1 about
    // 31 percent of the draws fall below zero, so some 300 of the 1000 are expected.
    EXPECT_GT(negatives, 0);
}

// drawConstant is the short way past draw: it answers true and hands out the value for a constant
// of at least zero, and otherwise answers false so that the caller has to use draw. Each case
// compares it with a twin holder that takes the ordinary way.
TEST(DistributedTime, DrawConstantAnswersAsDrawOnlyForConstantsOfAtLeastZero) {
    struct Case {
        const char* name;
        void (*set)(DistributedTime&);
        bool answers;
        double value;
    };
    const Case cases[] = {
        {"zero", [](DistributedTime&) {}, true, 0},
        {"positive", [](DistributedTime& t) { t.setConstant(12.5); }, true, 12.5},
        {"negative", [](DistributedTime& t) { t.setConstant(-3); }, false, 0},
        {"NaN", [](DistributedTime& t) { t.setConstant(std::nan("")); }, false, 0},
        {"normal", [](DistributedTime& t) { t.setKindAndParameters(2, "1, 2"); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DistributedTime time;
        c.set(time);
        DistributedTime twin;
        c.set(twin);
        RandomStream stream = seeded(5);
        RandomStream twinStream = seeded(5);
        DrawContext context;
        const double drawn = twin.draw(twinStream, context, nullptr);
        // setConstant has already stored the value in the holder. Clearing it shows that
        // drawConstant stores it again, and that a refused call leaves 0.
        time.clearValue();
        // A constant below zero is refused, so -1 can't be an answer and shows whether x was
        // written.
        double x = -1;
        ASSERT_EQ(time.drawConstant(x), c.answers);
        if (!c.answers) {
            // Nothing drawn, nothing kept: the caller draws.
            EXPECT_EQ(x, -1);
            EXPECT_EQ(time.getValue(), 0);
            continue;
        }
        EXPECT_EQ(x, c.value);
        EXPECT_EQ(x, drawn);
        EXPECT_EQ(time.getValue(), drawn);
        EXPECT_EQ(context.message, 0);
        // A constant draws nothing from the stream.
        EXPECT_EQ(stream.nextUniform(), twinStream.nextUniform());
    }
}

TEST(DistributedTime, DrawConstantReadsASharedConstantAsItIsNow) {
    DistributedTime origin;
    origin.setConstant(4);
    DistributedTime derived;
    derived.shareGenerator(origin);
    // The kind stays the same and the origin owns its generator, so the text is parsed in place.
    // The derived holder still points at that generator and must read 7, not the 4 it had when
    // sharing began.
    ASSERT_EQ(origin.setKindAndParameters(1, "7"), 0);
    double x = 0;
    ASSERT_TRUE(derived.drawConstant(x));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(derived.getValue(), 7);
}

// Runs through the calls that replace or clone the generator and asks drawConstant after each. An
// answer remembered from an earlier generator would show here, as constant and normal generators
// alternate.
TEST(DistributedTime, DrawConstantFollowsEveryChangeOfTheGenerator) {
    DistributedTime constant;
    constant.setConstant(8);
    DistributedTime normal;
    normal.setKindAndParameters(2, "1, 2");
    DistributedTime time;
    double x = 0;
    time.setConstant(3);
    ASSERT_TRUE(time.drawConstant(x));
    EXPECT_EQ(x, 3);
    time.setKind(2);
    EXPECT_FALSE(time.drawConstant(x));
    time.shareGenerator(constant);
    ASSERT_TRUE(time.drawConstant(x));
    EXPECT_EQ(x, 8);
    time.shareGenerator(normal);
    EXPECT_FALSE(time.drawConstant(x));
    time.assign(constant);
    ASSERT_TRUE(time.drawConstant(x));
    EXPECT_EQ(x, 8);
    time.setKindAndParameters(2, "4, 1");
    EXPECT_FALSE(time.drawConstant(x));
    time.shareZero();
    ASSERT_TRUE(time.drawConstant(x));
    EXPECT_EQ(x, 0);
    // Cloning a shared constant must keep both the kind and the value 8, although the generator is
    // now another object.
    time.shareGenerator(constant);
    time.makeOwn();
    ASSERT_TRUE(time.drawConstant(x));
    EXPECT_EQ(x, 8);
}

TEST(DistributedTime, SetConstantAndSetKind) {
    DistributedTime time;
    time.setConstant(12);
    EXPECT_EQ(time.getValue(), 12);
    EXPECT_EQ(parametersText(time), PhysTime(12).printExactTime());

    // The returned pointer is the generator now in the holder, with the holder entered as its
    // owner.
    TimeGenerator* normal = time.setKind(3);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->kindNumber(), 3);
    EXPECT_EQ(normal->owner, &time);
    EXPECT_EQ(time.getValue(), 12);     // only the constant kind resets the value
    EXPECT_EQ(time.setKind(3), normal); // same kind, owned: unchanged

    EXPECT_EQ(time.setKind(1)->kindNumber(), 1);
    EXPECT_EQ(time.getValue(), 0);

    time.setKind(3);
    EXPECT_EQ(time.setKind(13)->kindNumber(), 13);
    EXPECT_TRUE(time.ownsGenerator());
    // The kind is switched before its text is parsed, so a failing text still leaves the holder
    // with the new kind 19.
    EXPECT_EQ(time.setKindAndParameters(19, "Table"), msg::noEmpiricalTable) << "no such table";
    EXPECT_EQ(time.getGenerator()->kindNumber(), 19);
    // Going to the normal kind first makes the next line a real change, so that the constant must
    // come from the fallback.
    time.setKind(3);

    EXPECT_EQ(time.setKind(22)->kindNumber(), 1); // unknown kinds give a constant
}

TEST(DistributedTime, SetKindAndParametersAnswersTheParseMessage) {
    DistributedTime time;
    // The text reads as mu 5, sigma 2, lower bound 3 and upper bound 1. As 1 is not above 3 the
    // message is returned, yet the holder has become a normal one.
    EXPECT_EQ(time.setKindAndParameters(3, "5,2,3,1"), msg::upperBoundNotAboveLower);
    EXPECT_EQ(time.getGenerator()->kindNumber(), 3);
    TimeGenerator* generator = time.getGenerator();
    EXPECT_EQ(time.setKindAndParameters(3, "6, 1"), 0); // same kind, owned: parsed in place
    EXPECT_EQ(time.getGenerator(), generator);
    // The triangle's text starts with c, followed by a and b, so here a is 2 and b is 1.
    EXPECT_EQ(time.setKindAndParameters(12, "0.5,2,1"), msg::triangularBNotAboveA);
    EXPECT_EQ(time.setKindAndParameters(3, nullptr), 0); // no text: the defaults
}

// Follows the ownership flag through setKind, makeOwn and setConstant on a sharing holder. Each of
// them gives that holder a generator of its own and leaves the origin's untouched.
TEST(DistributedTime, SharingNeverDeletesTheOtherHoldersGenerator) {
    DistributedTime origin;
    origin.setKindAndParameters(8, "10, 5");
    DistributedTime derived;
    derived.shareGenerator(origin);
    EXPECT_EQ(derived.getGenerator(), origin.getGenerator());
    EXPECT_FALSE(derived.ownsGenerator());
    EXPECT_TRUE(origin.ownsGenerator());

    // The same kind on a shared generator: an owned clone.
    TimeGenerator* own = derived.setKind(8);
    EXPECT_NE(own, origin.getGenerator());
    EXPECT_TRUE(derived.ownsGenerator());
    EXPECT_TRUE(own->sameParameters(*origin.getGenerator()));

    derived.shareGenerator(origin);
    derived.makeOwn();
    EXPECT_TRUE(derived.ownsGenerator());
    EXPECT_NE(derived.getGenerator(), origin.getGenerator());
    derived.makeOwn(); // already owned: unchanged
    EXPECT_TRUE(derived.ownsGenerator());

    // A shared constant brings its value along.
    DistributedTime constant;
    constant.setConstant(30);
    derived.shareGenerator(constant);
    EXPECT_EQ(derived.getValue(), 30);
    derived.shareGenerator(derived); // sharing with itself changes nothing
    EXPECT_EQ(derived.getGenerator(), constant.getGenerator());

    // Writing a number makes the holder own a new constant.
    derived.setConstant(5);
    EXPECT_TRUE(derived.ownsGenerator());
    EXPECT_EQ(constant.getValue(), 30);
    EXPECT_EQ(parametersText(constant), PhysTime(30).printExactTime());
}

// A shared generator has to live as long as one holder uses it, whether its owner takes another
// generator or is destroyed. The description taken before and after shows that it is still intact.
TEST(DistributedTime, ASharedGeneratorOutlivesItsOwner) {
    auto origin = std::make_unique<DistributedTime>();
    origin->setKindAndParameters(8, "10, 5");
    DistributedTime derived;
    derived.shareGenerator(*origin);
    std::string shared;
    derived.describe(shared);

    // The owner takes another generator: the sharing holder keeps the one it shares.
    origin->setConstant(3);
    std::string kept;
    derived.describe(kept);
    EXPECT_EQ(kept, shared);

    // The owner goes: the generator stays with its sharing holders and has no owner now.
    derived.shareGenerator(*origin);
    // With a second sharing holder the generator stays in use after makeOwn, so the two pointers
    // can be compared and must differ.
    DistributedTime other;
    other.shareGenerator(*origin);
    shared.clear();
    derived.describe(shared);
    origin.reset();
    kept.clear();
    derived.describe(kept);
    EXPECT_EQ(kept, shared);
    EXPECT_FALSE(derived.ownsGenerator());
    derived.makeOwn();
    EXPECT_TRUE(derived.ownsGenerator());
    EXPECT_NE(derived.getGenerator(), other.getGenerator());
}

TEST(DistributedTime, AssignCopiesDeeply) {
    DistributedTime source;
    source.setKindAndParameters(3, "7, 2, 1, 9");
    DistributedTime target;
    target.assign(source);
    EXPECT_TRUE(target.ownsGenerator());
    EXPECT_NE(target.getGenerator(), source.getGenerator());
    EXPECT_TRUE(target.getGenerator()->sameParameters(*source.getGenerator()));

    // The source changes from normal to constant, so the assignment has to carry over the kind and
    // the stored value as well as the parameters.
    source.setConstant(4);
    target.assign(source);
    EXPECT_EQ(target.getValue(), 4);
    EXPECT_EQ(target.getGenerator()->kindNumber(), 1);
    EXPECT_NE(target.getGenerator(), source.getGenerator());

    TimeGenerator* before = target.getGenerator();
    target.assign(target); // itself, owned: nothing happens
    EXPECT_EQ(target.getGenerator(), before);

    DistributedTime sharing;
    sharing.shareGenerator(source);
    // Assigning a holder to itself is not always without effect: a sharing holder must end up
    // owning a clone, with its value 4 kept.
    sharing.assign(sharing); // itself, shared: becomes its own copy
    EXPECT_TRUE(sharing.ownsGenerator());
    EXPECT_EQ(sharing.getValue(), 4);
}

// Equal kind and parameters keep the present generator, so pointers to it stay valid. A single
// differing parameter, 11 instead of 10, is enough to have it replaced by a clone.
TEST(DistributedTime, AssignUnlessSameKeepsAnEqualGenerator) {
    DistributedTime a;
    a.setKindAndParameters(14, "10, 0.3");
    DistributedTime b;
    b.setKindAndParameters(14, "10, 0.3");
    TimeGenerator* before = a.getGenerator();
    a.assignUnlessSame(b);
    EXPECT_EQ(a.getGenerator(), before);

    b.setKindAndParameters(14, "11, 0.3");
    a.assignUnlessSame(b);
    EXPECT_NE(a.getGenerator(), before);
    EXPECT_TRUE(a.ownsGenerator());
    EXPECT_TRUE(a.getGenerator()->sameParameters(*b.getGenerator()));
}

TEST(DistributedTime, ErlangAndNegExpShortcuts) {
    DistributedTime time;
    EXPECT_EQ(time.setErlang(10, 5), 0);
    auto* erlang = dynamic_cast<ErlangGenerator*>(time.getGenerator());
    ASSERT_NE(erlang, nullptr);
    // The number of phases is the square of mu over sigma: (10 / 5) squared is 4.
    EXPECT_EQ(erlang->getK(), 4);
    EXPECT_FALSE(erlang->hasBounds());

    EXPECT_EQ(time.setErlang(10, 0), msg::erlangSigmaNotPositive);
    erlang = dynamic_cast<ErlangGenerator*>(time.getGenerator());
    // The refused sigma 0 is replaced by 1 while mu stays 10, which gives (10 / 1) squared, or 100
    // phases.
    EXPECT_EQ(erlang->getSigma(), 1);
    EXPECT_EQ(erlang->getK(), 100);

    EXPECT_EQ(time.setErlangBounded(10, 100, 2, 20), 0);
    erlang = dynamic_cast<ErlangGenerator*>(time.getGenerator());
    // (10 / 100) squared is 0.01 and would round to 0, but there is at least one phase.
    EXPECT_EQ(erlang->getK(), 1);
    EXPECT_EQ(erlang->getLower(), 2);
    EXPECT_EQ(erlang->getUpper(), 20);

    EXPECT_EQ(time.setNegExp(-2), msg::negExpBetaNotPositive);
    auto* negExp = dynamic_cast<NegExpGenerator*>(time.getGenerator());
    ASSERT_NE(negExp, nullptr);
    EXPECT_EQ(negExp->getBeta(), 1);
    EXPECT_EQ(time.setNegExp(3), 0);
    EXPECT_TRUE(time.ownsGenerator());
}

// The square of mu over sigma is rounded and kept between 1 and the largest 32-bit integer: 1e10
// squared is far above it. NaN gives 1, and the sign of mu disappears in the squaring, so -10
// gives the same 4 as 10.
TEST(DistributedTime, PhaseCountIsRoundedAndClamped) {
    EXPECT_EQ(ErlangGenerator::phaseCount(10, 5), 4);
    EXPECT_EQ(ErlangGenerator::phaseCount(10, 100), 1);
    EXPECT_EQ(ErlangGenerator::phaseCount(9, 3), 9);
    EXPECT_EQ(ErlangGenerator::phaseCount(1e10, 1), 2147483647);
    EXPECT_EQ(ErlangGenerator::phaseCount(std::nan(""), 1), 1);
    EXPECT_EQ(ErlangGenerator::phaseCount(-10, 5), 4);
}

TEST(DistributedTime, DescribeGivesTheParametersAndTheKindsName) {
    DistributedTime time;
    time.setKindAndParameters(3, "10, 2");
    // The leading x shows that describe appends to the text and doesn't replace it.
    std::string text = "x";
    time.describe(text);
    EXPECT_EQ(text, "x(" + parametersText(time) + ") [Normal]");

    time.setConstant(90);
    text.clear();
    time.describe(text);
    EXPECT_EQ(text, "(" + parametersText(time) + ") [Constant]");
}

TEST(DistributedTime, PrintOnAddsTheDescriptionOnlyWhenItFits) {
    DistributedTime time;
    time.setKindAndParameters(5, "4");
    char value[32];
    PhysTime(time.getValue()).printTime(value, sizeof value);
    std::string description;
    time.describe(description);
    std::string whole = value + description;

    char buffer[64];
    // The size counts the closing zero, so the whole text needs one byte more than its length.
    time.printOn(buffer, whole.size() + 1);
    EXPECT_EQ(std::string(buffer), whole);
    time.printOn(buffer, whole.size()); // one byte short: the value alone
    EXPECT_EQ(std::string(buffer), value);
    time.printOn(buffer, 3); // cut to the buffer, always ended
    // Of three bytes one goes to the closing zero, which leaves two characters.
    EXPECT_EQ(std::string(buffer), std::string(value).substr(0, 2));
    buffer[0] = 'x';
    // With size 0 there is no room even for the closing zero, so the buffer must stay untouched.
    time.printOn(buffer, 0);
    EXPECT_EQ(buffer[0], 'x');
}
