/*
 * Checks how distributions appear to the method language: reading and writing members by name,
 * calling methods such as setParam, and the errors these leave in the result. An access first goes
 * to the holder's own members and then to those of the generator it holds at that moment, so the
 * names that can be reached change with the kind. The Access helper builds such a request from a
 * member name and values, and the holder answers true if it handled the access. A refused value
 * still counts as handled, and the error is then found in the result. Parameters are compared as
 * text, with both sides parsed and printed by the same code.
 */
#include "KorvantCore/events/BetaGenerator.h"
#include "KorvantCore/events/BinomialGenerator.h"
#include "KorvantCore/events/BoundedDistributionGenerator.h"
#include "KorvantCore/events/ConstantGenerator.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/ErlangGenerator.h"
#include "KorvantCore/events/GammaGenerator.h"
#include "KorvantCore/events/GeometricGenerator.h"
#include "KorvantCore/events/HypGeomGenerator.h"
#include "KorvantCore/events/LogNormalGenerator.h"
#include "KorvantCore/events/NegExpGenerator.h"
#include "KorvantCore/events/NormalGenerator.h"
#include "KorvantCore/events/PoissonGenerator.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/events/TriangularGenerator.h"
#include "KorvantCore/events/UniformGenerator.h"
#include "KorvantCore/events/WeibullGenerator.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/events/EventsCore.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace msg = DistributionMessages;
using T = TransientObject;

namespace {

// One method-language access by member name: its arguments or the assigned value, and the
// result.
class Access {
public:
    // Without a member name the access is aimed at the holder itself, which reads or writes its
    // value. access_ keeps a pointer to the result inside this object, so an Access has to be used
    // where it was built and not copied.
    explicit Access(const char* member = nullptr) {
        if (member)
            name_.assign(member);
        access_.name = member ? name_.getEntry() : nullptr;
        access_.result = &result;
    }

    // The value functions append and return the object itself, so that arguments can be written in
    // a chain in the order in which the method gets them.
    Access& real(double value) {
        values_.emplace_back().setNumber(T::kindReal, value);
        return *this;
    }
    Access& integer(std::int32_t value) {
        values_.emplace_back().setInteger(value);
        return *this;
    }
    Access& string(const char* text) {
        values_.emplace_back().setString(text);
        return *this;
    }
    Access& boolean(bool value) {
        values_.emplace_back().setBoolean(value);
        return *this;
    }

    // A read, or a call with the values as its arguments.
    MemberAccess& call() {
        // The pointer list is built afresh from the values, so calling this twice doesn't double
        // the arguments.
        pointers_.clear();
        for (T& value : values_)
            pointers_.push_back(&value);
        access_.arguments = pointers_.empty() ? nullptr : pointers_.data();
        access_.argumentCount = static_cast<std::int32_t>(pointers_.size());
        return access_;
    }
    // An assignment of the last value.
    MemberAccess& assign() {
        // Needs at least one value added before, as back() on an empty deque is undefined.
        access_.mode = MemberAccess::assignment;
        access_.assigned = &values_.back();
        return access_;
    }

    T result;

private:
    ZYQ_TableString name_;
    // A deque doesn't move its elements when it grows at the end, so pointers taken by an earlier
    // call stay valid.
    std::deque<T> values_;
    std::vector<T*> pointers_;
    MemberAccess access_;
};

class DistributionMembers : public testing::Test {
protected:
    // Runs before each test, so startEventsCore is called again for every further test in the same
    // process.
    void SetUp() override { startEventsCore(); }

    static std::string text(const DistributedTime& time) {
        std::string parameters;
        time.getGenerator()->printParameters(parameters);
        return parameters;
    }
    // The parameter text of a new holder of the kind with the text.
    static std::string text(int kind, const char* parameters) {
        // Sending the expected parameters through parsing and printing gives them the same number
        // format as the actual ones. The return message is not looked at, so the expected text
        // must be one that parsing doesn't correct.
        DistributedTime time;
        time.setKindAndParameters(kind, parameters);
        return text(time);
    }
    static double readNumber(DistributedTime& time, const char* member) {
        Access access(member);
        EXPECT_TRUE(time.getFromLanguage(access.call(), nullptr)) << member;
        EXPECT_NE(access.result.getKind(), T::kindError) << member;
        // Members answer as integers or as reals and times, which are read by different functions.
        // Both come back as a double here, so the callers needn't know the kind of the member.
        return access.result.getKind() == T::kindInteger ? access.result.getInteger()
                                                         : access.result.getNumber();
    }
};

} // namespace

TEST_F(DistributionMembers, TablesHoldTheirRows) {
    // The counts cover the rows for both languages and for outdated names, so adding a name to a
    // table changes its number here.
    const struct {
        const MemberTable& table;
        std::uint32_t rows;
    } cases[] = {
        {BoundedDistributionGenerator::members, 4},
        {ConstantGenerator::members, 4},
        {UniformGenerator::members, 8},
        {NormalGenerator::members, 5},
        {LogNormalGenerator::members, 5},
        {NegExpGenerator::members, 3},
        {GeometricGenerator::members, 3},
        {HypGeomGenerator::members, 5},
        {ErlangGenerator::members, 5},
        {WeibullGenerator::members, 5},
        {TriangularGenerator::members, 5},
        {BinomialGenerator::members, 4},
        {PoissonGenerator::members, 3},
        {GammaGenerator::members, 5},
        {BetaGenerator::members, 4},
        {DistributedTime::members, 18},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.table.rowCount(), c.rows) << c.table.getName();
        EXPECT_NE(c.table.getHash(), nullptr) << c.table.getName(); // registered and built
    }
}

TEST_F(DistributionMembers, SignaturesReadAsTheTablesGiveThem) {
    const struct {
        const MemberTable& table;
        std::int32_t id;
        const char* signature;
    } cases[] = {
        {NormalGenerator::members, 3, "setParam(any,real,real[,real,real,real])"},
        {HypGeomGenerator::members, 4, "setParam(any,integer,integer,real[,real])"},
        {DistributedTime::members, 7, "setParam(Type:string [, SetOfParameters:any, ...])"},
        {DistributedTime::members, 4, "isType(Name:string) -> boolean"},
    };
    for (const auto& c : cases) {
        const MemberRow* row = c.table.getRows();
        // The search ends at the matching id alone, so each id listed above must exist in its
        // table.
        while (row->id != c.id)
            ++row;
        EXPECT_EQ(row->formatSignature(), c.signature) << c.table.getName();
    }
}

TEST_F(DistributionMembers, TheHoldersReadsAnswerValueKindAndParameters) {
    DistributedTime time;
    time.setKindAndParameters(3, "10, 2");
    DrawContext context;
    RandomStream stream;
    stream.seedFromVariant(1, 3);
    double drawn = time.draw(stream, context, nullptr);

    // No member name is given, so the holder answers with its last drawn value as a time.
    Access plain;
    ASSERT_TRUE(time.getFromLanguage(plain.call(), nullptr));
    EXPECT_EQ(plain.result.getKind(), T::kindTime);
    EXPECT_EQ(plain.result.getNumber(), drawn);
    EXPECT_EQ(readNumber(time, "lastValue"), drawn);

    Access type("Typ");
    ASSERT_TRUE(time.getFromLanguage(type.call(), nullptr));
    EXPECT_STREQ(type.result.getString(), "Normal");

    for (const char* name : {"NORMAL", "normal"}) {
        Access isType("isType");
        ASSERT_TRUE(time.getFromLanguage(isType.string(name).call(), nullptr));
        EXPECT_EQ(isType.result.getKind(), T::kindBoolean);
        EXPECT_EQ(isType.result.getInteger(), 1) << name;
    }
    Access notType("istTyp");
    // The holder is normal, so asking for Erlang gives a boolean false and no error.
    time.getFromLanguage(notType.string("Erlang").call(), nullptr);
    EXPECT_EQ(notType.result.getInteger(), 0);

    Access attributes("getAttr");
    ASSERT_TRUE(time.getFromLanguage(attributes.call(), nullptr));
    EXPECT_EQ(std::string(attributes.result.getString()), text(time));

    // The generator's members are reached through the holder, the bounds after the kind's own.
    EXPECT_EQ(readNumber(time, "MU"), 10);
    EXPECT_EQ(readNumber(time, "mue"), 10); // the outdated name
    EXPECT_EQ(readNumber(time, "sigma"), 2);
    // No bounds were set, and the lower one then reads as 0.
    EXPECT_EQ(readNumber(time, "LowerBound"), 0);
    // Stop belongs to the uniform kind. Neither the holder nor its normal generator knows it, so
    // the access is left unhandled.
    Access none("Stop");
    EXPECT_FALSE(time.getFromLanguage(none.call(), nullptr));
}

// A distribution counts as valid if it can't yield a value below zero. A normal one with mean 5
// and sigma 1 is refused because its left tail has no end, while a lower bound of 0 makes it
// valid. The constant 0 is still allowed.
TEST_F(DistributionMembers, ValidTellsWhetherValuesMayBeNegative) {
    const struct {
        int kind;
        const char* parameters;
        bool valid;
    } cases[] = {
        {1, "-1", false},        {1, "0", true},      {3, "5, 1", false},
        {3, "5, 1, 0, 9", true}, {2, "-1, 2", false}, {15, "2", true},
    };
    for (const auto& c : cases) {
        DistributedTime time;
        time.setKindAndParameters(c.kind, c.parameters);
        Access valid("gueltig");
        ASSERT_TRUE(time.getFromLanguage(valid.call(), nullptr));
        EXPECT_EQ(valid.result.getInteger(), c.valid ? 1 : 0) << c.kind << " " << c.parameters;
    }
}

TEST_F(DistributionMembers, RollDiceDrawsOnlyWithTheHoldersOwnStream) {
    DistributedTime time;
    time.setKindAndParameters(2, "1, 3");
    // No stream is passed, and without one the call is left unhandled.
    Access without("rollDice");
    EXPECT_FALSE(time.getFromLanguage(without.call(), nullptr));

    RandomStream own;
    own.seedFromVariant(1, 42);
    // The copy yields the number that the roll is about to use. A uniform draw is start + u *
    // (stop - start), so for 1 and 3 it is u * 2 + 1.
    RandomStream copy = own;
    // The escape keeps the umlaut of the German member name independent of the encoding in which
    // this source is saved.
    Access roll("w\u00fcrfeln");
    ASSERT_TRUE(time.getFromLanguage(roll.call(), nullptr, &own));
    EXPECT_EQ(roll.result.getKind(), T::kindTime);
    EXPECT_EQ(roll.result.getNumber(), copy.nextUniform() * 2 + 1);
    EXPECT_EQ(time.getValue(), roll.result.getNumber());

    // A negative draw gives 0 and the message as the access's error.
    time.setKindAndParameters(2, "-3, -2");
    Access negative("rollDice");
    // The access is still handled: the message arrives in the result, and the holder keeps 0 as
    // its value.
    ASSERT_TRUE(time.getFromLanguage(negative.call(), nullptr, &own));
    EXPECT_EQ(negative.result.getErrorNumber(), static_cast<std::uint32_t>(msg::negativeTime));
    EXPECT_EQ(time.getValue(), 0);
}

// setParam takes the kind's name first and passes the rest on to the setParam of the new
// generator. The steps share one holder, so each check of the kind also depends on the step before
// it.
TEST_F(DistributionMembers, SetParamSwitchesTheKindAndFindsTheParametersBehindTheName) {
    DistributedTime time;
    Access normal("setParam");
    ASSERT_TRUE(time.getFromLanguage(normal.string("Normal").real(10).real(2).call(), nullptr));
    EXPECT_NE(normal.result.getKind(), T::kindError);
    EXPECT_EQ(text(time), text(3, "10, 2"));

    // Two more numbers behind mu and sigma are the lower and the upper bound.
    Access bounded("setzeParam");
    time.getFromLanguage(bounded.string("Normal").real(10).real(2).real(0).real(20).call(),
                         nullptr);
    EXPECT_EQ(text(time), text(3, "10, 2, 0, 20"));

    Access old("setParam"); // an old stream number behind the name
    time.getFromLanguage(old.string("normal").integer(7).real(12).real(3).call(), nullptr);
    EXPECT_EQ(text(time), text(3, "12, 3"));

    Access constant("setParam");
    time.getFromLanguage(constant.string("Constant").real(4.5).call(), nullptr);
    EXPECT_EQ(time.getGenerator()->kindNumber(), 1);
    EXPECT_EQ(time.getValue(), 4.5); // the holder takes a constant's value

    Access unknown("setParam");
    // The name isn't found, so the holder keeps the constant of the step before, and the error
    // text quotes the name as it was given.
    time.getFromLanguage(unknown.string("Gauss").real(1).call(), nullptr);
    EXPECT_EQ(unknown.result.getErrorNumber(),
              static_cast<std::uint32_t>(msg::unknownDistribution));
    EXPECT_STREQ(unknown.result.getErrorText(), "Unknown distribution: Gauss. ");
    EXPECT_EQ(time.getGenerator()->kindNumber(), 1);

    Access hidden("setParam"); // the matrix kind cannot be chosen by name
    time.getFromLanguage(hidden.string("Matrix").call(), nullptr);
    EXPECT_EQ(hidden.result.getErrorNumber(), static_cast<std::uint32_t>(msg::unknownDistribution));

    Access tooFew("setParam"); // the kind's own signature checks its arguments
    time.getFromLanguage(tooFew.string("Normal").real(1).call(), nullptr);
    EXPECT_EQ(tooFew.result.getKind(), T::kindError);
    // The switch comes before the arguments are checked. The holder is therefore normal now,
    // although the call ended with an error.
    EXPECT_EQ(time.getGenerator()->kindNumber(), 3);
}

// Each kind's setParam behind the kind's name, with what it leaves and the error it gives.
TEST_F(DistributionMembers, SetParamOfEachKind) {
    // Every case starts from a new holder with a constant, so the kind is switched each time. The
    // table shows three rules that differ between the kinds: how many leading numbers are skipped,
    // which parameters fall back to their defaults, and how bounds that don't fit are mended.
    struct Case {
        const char* name;
        // One number more than the kind needs is taken as an old stream number in front and
        // dropped: Uniform with 9, 1, 4 becomes 1, 4. The exponential kind with 0, 1, 10 has just
        // beta and two bounds, so 0 is its beta and is refused.
        std::vector<double> arguments; // behind the name
        // A refused value gives way to a default, but the others are not treated alike. Lognormal
        // with 0, 2, 1, 9 keeps sigma and the bounds, whereas Normal with 5, -1, 0, 9 falls back
        // to 1, 1 and loses its bounds. An upper bound that isn't above the lower one becomes
        // lower + 1 without an error of its own, as in Geometric, where 1, 1 turns into 1, 2.
        const char* parameters;        // the resulting parameter text, as parsed
        // With several bad values the first one decides the message: Gamma with 0 and -1 reports
        // alpha and says nothing of beta.
        int error;
    } cases[] = {
        {"Uniform", {3, 1}, "3, 3", msg::uniformStartAboveStop},
        {"Uniform", {9, 1, 4}, "1, 4", 0},
        {"Triangle", {2, 1, 3}, "2, 1, 3", 0},
        {"Triangle", {2, 3, 3}, "0.5, 0, 1", msg::triangularBNotAboveA},
        {"Triangle", {5, 1, 3}, "0.5, 0, 1", msg::triangularCOutside},
        {"Beta", {0, 0}, "1, 1", msg::betaAlpha1NotPositive},
        {"Beta", {2, -1}, "2, 1", msg::betaAlpha2NotPositive},
        {"Beta", {9, 2, 3}, "2, 3", 0},
        {"Normal", {5, -1, 0, 9}, "1, 1", msg::normalSigmaNotPositive},
        {"Erlang", {10, 5}, "10, 5", 0},
        {"Erlang", {10, 0}, "1, 1", msg::erlangSigmaNotPositive},
        {"Lognormal", {0, 2, 1, 9}, "1, 2, 1, 9", msg::logNormalMuNotPositive},
        {"Lognormal", {0, 0}, "1, 1", msg::logNormalMuNotPositive},
        {"Lognormal", {3, 0}, "3, 1", msg::logNormalSigmaNotPositive},
        {"Gamma", {0, -1, 5, 5}, "1, 1, 5, 6", msg::gammaAlphaNotPositive},
        {"Weibull", {2, 0}, "2, 1", msg::weibullBetaNotPositive},
        {"Exponential", {4}, "4", 0},
        {"Exponential", {9, 4, 1, 10}, "4, 1, 10", 0},
        {"Exponential", {0, 1, 10}, "1", msg::negExpBetaNotPositive},
        {"Geometric", {0.2, 1, 1}, "0.2, 1, 2", 0},
        {"Geometric", {1}, "0.5", msg::geometricPOutside},
        {"Binomial", {10, 0.3}, "10, 0.3", 0},
        {"Binomial", {0, 1.5}, "1, 0.5", msg::binomialNNotPositive},
        {"Binomial", {7, 1.5}, "7, 0.5", msg::binomialPOutside},
        {"Hypergeometric", {20, 5, 0.25}, "20, 5, 0.25", 0},
        {"Hypergeometric", {3, 5, 0.25}, "1, 1, 0.5", msg::setParamFailed},
        {"Poisson", {700}, "700", 0},
        {"Poisson", {700.0001}, "0.5", msg::poissonLambdaOutside},
    };
    for (const Case& c : cases) {
        DistributedTime time;
        Access access("setParam");
        access.string(c.name);
        // All numbers are passed as reals, including those that the signature declares as
        // integers, such as the counts of the hypergeometric kind.
        for (double x : c.arguments)
            access.real(x);
        ASSERT_TRUE(time.getFromLanguage(access.call(), nullptr)) << c.name;
        EXPECT_EQ(access.result.getErrorNumber(), static_cast<std::uint32_t>(c.error))
            << c.name << " " << c.parameters;
        EXPECT_EQ(text(time), text(time.getGenerator()->kindNumber(), c.parameters))
            << c.name << " " << c.parameters;
    }
}

// Each kind's writes: what the parameters become and the error of a refused value, which
// leaves the parameter as it was.
TEST_F(DistributionMembers, WritesKeepTheKindsRules) {
    // A write either is refused with an error and changes nothing, or is accepted, and then
    // neighbouring parameters may move so that the set stays consistent. The written value wins
    // over its neighbours.
    struct Case {
        int kind;
        // The text is parsed into a new holder, so each case starts with an owned generator and no
        // trace of the case before.
        const char* before;
        const char* member;
        // Integer members take a real too and cut off the fraction: n = 7.9 becomes 7. A value
        // beyond the 32-bit range, such as 3e9, is refused like 0.
        double value;
        // For bounds, a lower bound of 9 above the upper 8 moves the upper to 10. An upper bound
        // of 1.5 below the lower 2 moves the lower to 0.5, and one of 0.5 moves it to 0 instead of
        // -0.5. For the triangle 2, 1, 3, writing a = 5 moves b to 6 and c to the middle, 5.5,
        // while writing c = 4 just stretches b to 4.
        const char* after;
        // An error of 0 also stands for writes that moved other parameters, so such a change is
        // seen in the text alone.
        int error;
    } cases[] = {
        {3, "5, 2, 2, 8", "LowerBound", 9, "5, 2, 9, 10", 0},
        {3, "5, 2, 2, 8", "UntereSchranke", 0, "5, 2, 0, 8", 0},
        {3, "5, 2, 2, 8", "UpperBound", 0.5, "5, 2, 0, 0.5", 0},
        {3, "5, 2, 2, 8", "ObereSchranke", 0, "5, 2", 0},
        {3, "5, 2, 2, 8", "UpperBound", 1.5, "5, 2, 0.5, 1.5", 0},
        {3, "5, 2", "MU", -4, "-4, 2", 0},
        {3, "5, 2", "sigma", 0, "5, 2", msg::normalSigmaNotPositive},
        {4, "5, 2", "MU", 0, "5, 2", msg::logNormalMuNotPositive},
        {4, "5, 2", "sigma", -1, "5, 2", msg::logNormalSigmaNotPositive},
        {8, "5, 2", "sigma", 0, "5, 2", msg::erlangSigmaNotPositive},
        {16, "2, 3", "alpha", 0, "2, 3", msg::gammaAlphaNotPositive},
        {16, "2, 3", "MU", 4, "4, 3", 0}, // the outdated name of alpha
        {16, "2, 3", "beta", 0, "2, 3", msg::gammaBetaNotPositive},
        {9, "2, 3", "alpha", -1, "2, 3", msg::weibullAlphaNotPositive},
        {9, "2, 3", "beta", 0, "2, 3", msg::weibullBetaNotPositive},
        {5, "4", "beta", 0, "4", msg::negExpBetaNotPositive},
        {1, "3", "Wert", 7, "7", 0},
        {2, "2, 5", "Start", 9, "9, 9", 0},
        {2, "2, 5", "Stop", 1, "1, 1", 0},
        {2, "2, 5", "LowerBound", 3, "3, 5", 0}, // the outdated name of Start
        {12, "2, 1, 3", "a", 5, "5.5, 5, 6", 0},
        {12, "2, 1, 3", "c", 0, "0, 0, 3", 0},
        {12, "2, 1, 3", "c", 4, "4, 1, 4", 0},
        {12, "2, 1, 3", "b", 0.5, "0, -0.5, 0.5", 0},
        {17, "2, 3", "alpha1", 0, "2, 3", msg::betaAlpha1NotPositive},
        {17, "2, 3", "alpha2", 4, "2, 4", 0},
        {6, "0.2", "p", 1, "0.2", msg::geometricPOutside},
        {6, "0.2", "LowerBound", 2, "0.2, 2, 3", 0},
        {14, "10, 0.3", "n", 0, "10, 0.3", msg::binomialNNotPositive},
        {14, "10, 0.3", "n", 3e9, "10, 0.3", msg::binomialNNotPositive},
        {14, "10, 0.3", "n", 7.9, "7, 0.3", 0},
        {14, "10, 0.3", "p", 0, "10, 0.3", msg::binomialPOutside},
        {7, "20, 5, 0.25", "p", 1, "20, 5, 0.25", msg::hypGeomPOutside},
        {7, "20, 5, 0.25", "m", 0, "20, 5, 0.25", msg::hypGeomMNotPositive},
        {7, "20, 5, 0.25", "n", 0, "20, 5, 0.25", msg::hypGeomNOutside},
        {7, "20, 5, 0.25", "n", 30, "30, 30, 0.25", 0},
        {7, "20, 5, 0.25", "m", 3, "3, 3, 0.25", 0}, // the sample cannot outgrow the population
        {15, "2", "lambda", 701, "2", msg::poissonLambdaOutside},
        {15, "2", "lambda", 700, "700", 0},
    };
    for (const Case& c : cases) {
        DistributedTime time;
        time.setKindAndParameters(c.kind, c.before);
        Access access(c.member);
        // True means that the member was found, also under its German or outdated name. Whether
        // the value was accepted is told by the error number below.
        ASSERT_TRUE(time.setFromLanguage(access.real(c.value).assign(), nullptr)) << c.member;
        EXPECT_EQ(access.result.getErrorNumber(), static_cast<std::uint32_t>(c.error))
            << c.kind << " " << c.member << " " << c.value;
        EXPECT_EQ(text(time), text(c.kind, c.after)) << c.kind << " " << c.member << " " << c.value;
    }
}

// The kind of a result depends on the member and not just on its value: a count comes back as an
// integer, a plain number such as Weibull's alpha as a real, and its beta as a time.
TEST_F(DistributionMembers, ReadsOfTheDiscreteKindsGiveTheirTypes) {
    DistributedTime binomial;
    binomial.setKindAndParameters(14, "10, 0.25");
    Access n("n");
    binomial.getFromLanguage(n.call(), nullptr);
    EXPECT_EQ(n.result.getKind(), T::kindInteger);
    EXPECT_EQ(n.result.getInteger(), 10);

    DistributedTime poisson;
    poisson.setKindAndParameters(15, "3.5");
    Access lambda("lambda");
    poisson.getFromLanguage(lambda.call(), nullptr);
    EXPECT_EQ(lambda.result.getKind(), T::kindReal); // declared a time, read as a real
    EXPECT_EQ(lambda.result.getNumber(), 3.5);

    DistributedTime weibull;
    weibull.setKindAndParameters(9, "1.5, 2");
    Access alpha("alpha");
    weibull.getFromLanguage(alpha.call(), nullptr);
    EXPECT_EQ(alpha.result.getKind(), T::kindReal);
    Access beta("beta");
    weibull.getFromLanguage(beta.call(), nullptr);
    EXPECT_EQ(beta.result.getKind(), T::kindTime);
}

TEST_F(DistributionMembers, WritingTheHolderSetsAConstantOfAtLeastZero) {
    DistributedTime time;
    time.setKindAndParameters(3, "5, 1");
    Access negative;
    time.setFromLanguage(negative.real(-1).assign(), nullptr);
    EXPECT_EQ(negative.result.getErrorNumber(),
              static_cast<std::uint32_t>(msg::timeMayBecomeNegative));
    // The refused value must not have replaced the normal generator by a constant.
    EXPECT_EQ(time.getGenerator()->kindNumber(), 3);

    Access seven;
    // An integer is accepted as well as a real, and the holder drops its distribution for a
    // constant 7.
    time.setFromLanguage(seven.integer(7).assign(), nullptr);
    EXPECT_EQ(time.getGenerator()->kindNumber(), 1);
    EXPECT_EQ(time.getValue(), 7);

    Access text;
    // Text is not converted to a number here, even if it looks like one, and the former value
    // stays.
    time.setFromLanguage(text.string("7").assign(), nullptr);
    EXPECT_EQ(text.result.getKind(), T::kindError);
    EXPECT_EQ(time.getValue(), 7);
}

// Assigning to Type looks the name up like setParam does, without regard to letter case and
// without finding the hidden matrix kind. A name that isn't found leaves the kind as it was.
TEST_F(DistributionMembers, WritingTheTypeSwitchesTheKindByName) {
    DistributedTime time;
    Access poisson("Type");
    ASSERT_TRUE(time.setFromLanguage(poisson.string("POISSON").assign(), nullptr));
    EXPECT_EQ(time.getGenerator()->kindNumber(), 15);
    Access unknown("Typ");
    time.setFromLanguage(unknown.string("Matrix").assign(), nullptr);
    EXPECT_EQ(unknown.result.getErrorNumber(),
              static_cast<std::uint32_t>(msg::unknownDistribution));
    EXPECT_EQ(time.getGenerator()->kindNumber(), 15);
    // lastValue can be read but not assigned, and the attempt ends in an error result.
    Access readOnly("lastValue");
    time.setFromLanguage(readOnly.real(1).assign(), nullptr);
    EXPECT_EQ(readOnly.result.getKind(), T::kindError);
}

TEST_F(DistributionMembers, SetTypeAndAttrTakesAParameterText) {
    DistributedTime time;
    Access erlang("setTypeAndAttr");
    // The parameters come as one text in the form that the kind parses, not as separate arguments.
    time.getFromLanguage(erlang.string("Erlang").string("10, 5").call(), nullptr);
    EXPECT_EQ(erlang.result.getKind(), T::kindBoolean);
    EXPECT_EQ(erlang.result.getInteger(), 1);
    // (10 / 5) squared gives 4 phases, which shows that mu and sigma arrived in this order.
    EXPECT_EQ(static_cast<const ErlangGenerator*>(time.getGenerator())->getK(), 4);

    // The German member name also goes with the German name of the kind.
    Access constant("setzeTypUndAttr");
    time.getFromLanguage(constant.string("Konstant").string("12").call(), nullptr);
    EXPECT_EQ(time.getValue(), 12);

    Access unknown("setTypeAndAttr");
    time.getFromLanguage(unknown.string("Gauss").string("1").call(), nullptr);
    // Unlike setParam, which leaves an error number, this call reports an unknown name by
    // answering false.
    EXPECT_EQ(unknown.result.getInteger(), 0);
    EXPECT_EQ(time.getGenerator()->kindNumber(), 1);
}

// Writing a parameter would change the generator for all its holders. The sharing holder therefore
// gets a clone before the write, and mu becomes 8 there while the origin keeps 5.
TEST_F(DistributionMembers, AWriteThroughASharingHolderMakesItOwnAClone) {
    DistributedTime origin;
    origin.setKindAndParameters(3, "5, 1");
    DistributedTime sharing;
    sharing.shareGenerator(origin);
    Access mu("MU");
    ASSERT_TRUE(sharing.setFromLanguage(mu.real(8).assign(), nullptr));
    EXPECT_TRUE(sharing.ownsGenerator());
    EXPECT_EQ(text(sharing), text(3, "8, 1"));
    EXPECT_EQ(text(origin), text(3, "5, 1"));
}

TEST_F(DistributionMembers, TheMemberListHasTheHoldersRowsThenTheGenerators) {
    DistributedTime time;
    time.setKindAndParameters(3, "5, 1");
    std::unique_ptr<MemberList> list = time.memberTable();
    std::vector<std::string> names;
    for (const MemberRow* row : list->rows())
        if (row->language == memberEnglish || row->language == memberBothLanguages)
            names.emplace_back(row->name);
    // The generator's setParam gives way to the holder's; outdated names are not listed. A
    // merge appends the other list from its last row to its first.
    EXPECT_EQ(names, (std::vector<std::string>{"rollDice", "lastValue", "Type", "isType", "valid",
                                               "getAttr", "setParam", "setTypeAndAttr",
                                               "LowerBound", "UpperBound", "sigma", "MU"}));
}

// setFromValue takes the position of the argument that holds the value. A text there must name a
// kind, followed by a comma and its parameters, while a number gives a constant.
TEST_F(DistributionMembers, SetFromValueTakesAKindTextOrANumber) {
    DistributedTime time;
    Access normal("Duration");
    time.setFromValue(normal.string("Normal,5,2").call(), 0);
    EXPECT_NE(normal.result.getKind(), T::kindError);
    EXPECT_EQ(text(time), text(3, "5, 2"));

    Access corrected("Duration");
    // The upper bound 1 isn't above the lower 3. The error is reported, but the text still takes
    // effect with the upper bound mended to 3 + 1 = 4.
    time.setFromValue(corrected.string("Normal,5,2,3,1").call(), 0);
    EXPECT_EQ(corrected.result.getErrorNumber(),
              static_cast<std::uint32_t>(msg::upperBoundNotAboveLower));
    EXPECT_EQ(text(time), text(3, "5, 2, 3, 4"));

    // One text has a known kind without parameters, the other an unknown kind with them. Both are
    // refused as a whole, so the parameters set before remain.
    for (const char* bad : {"Normal", "Gauss,1,2"}) {
        Access refused("Duration");
        time.setFromValue(refused.string(bad).call(), 0);
        EXPECT_EQ(refused.result.getErrorNumber(), static_cast<std::uint32_t>(msg::valueOutOfRange))
            << bad;
    }
    EXPECT_EQ(text(time), text(3, "5, 2, 3, 4"));

    Access constant("Duration");
    // Position 1 picks the number and passes over the boolean in front of it.
    time.setFromValue(constant.boolean(true).real(90).call(), 1);
    EXPECT_EQ(time.getGenerator()->kindNumber(), 1);
    EXPECT_EQ(time.getValue(), 90);

    Access wrong("Duration");
    // A boolean is neither a kind text nor a number, so it ends in an error and the constant 90
    // stays.
    time.setFromValue(wrong.boolean(true).call(), 0);
    EXPECT_EQ(wrong.result.getKind(), T::kindError);
    EXPECT_EQ(time.getValue(), 90);
}
