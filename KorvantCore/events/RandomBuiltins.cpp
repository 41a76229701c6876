/*
 * Provides the script functions that draw random numbers from numbered streams, and those that
 * read or change the streams' settings. The row tables at the end bind script names to handlers.
 * Simple distributions go through a z_ method that checks its arguments and draws by drawFrom;
 * those with optional bounds go through drawByGenerator or drawByInverse, which both end in
 * drawWithin. Refused arguments set an error in the result before anything is drawn. All draws
 * share the global stream pool, so each one moves its stream on for later callers.
 */
#include "KorvantCore/events/RandomBuiltins.h"

#include "KorvantCore/events/DistributionKindTable.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/ErlangGenerator.h"
#include "KorvantCore/events/GammaGenerator.h"
#include "KorvantCore/events/GeometricGenerator.h"
#include "KorvantCore/events/LogNormalGenerator.h"
#include "KorvantCore/events/NegExpGenerator.h"
#include "KorvantCore/events/NormalGenerator.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/events/RandomStreamPool.h"
#include "KorvantCore/events/WeibullGenerator.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/BuiltinArgument.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace msg = DistributionMessages;

namespace {

// Both ends are excluded, so p of exactly 0 or 1 is refused, and so is NaN, which fails either
// comparison.
bool isProbability(double p) {
    return p > 0 && p < 1;
}

// The first check that fails names the error; every built-in begins with the stream number.
RandomBuiltinResult refused(int error) {
    RandomBuiltinResult result;
    result.error = error;
    return result;
}

// Runs only after the caller has accepted the stream number and parameters. Fetching the stream
// may leave a report number in the result; that does not stop the draw, so a result can carry both
// a report and a value.
template <class Draw> RandomBuiltinResult drawFrom(std::int32_t streamNumber, Draw draw) {
    RandomBuiltinResult result;
    RandomStream& stream =
        RandomStreamPool::global().getNumberedRandomStream(streamNumber, result.report);
    result.value = draw(stream);
    return result;
}

} // namespace

// Cuts towards 0: 2.7 gives 2 and -2.7 gives -2. The range test comes first because converting a
// double that does not fit is undefined in C++; NaN and values beyond the 32-bit range give 0.
std::int32_t RandomBuiltins::integerFromReal(double value) {
    if (!(value >= -2147483648.0 && value <= 2147483647.0))
        return 0;
    return static_cast<std::int32_t>(std::trunc(value));
}

RandomBuiltinResult RandomBuiltins::z_uniform(std::int32_t stream, double lower, double upper) {
    if (stream < 1)
        return refused(msg::streamNumberNotPositive);
    // Equal bounds are accepted and give the bound itself. The difference is tested in negated
    // form, so a NaN bound is refused as well.
    if (!(upper - lower >= 0))
        return refused(msg::uniformStartAboveStop);
    // Scales the uniform number to the interval: 0.25 between 10 and 20 gives 12.5.
    return drawFrom(stream,
                    [&](RandomStream& s) { return s.nextUniform() * (upper - lower) + lower; });
}

RandomBuiltinResult RandomBuiltins::z_beta(std::int32_t stream, double alpha1, double alpha2) {
    if (stream < 1)
        return refused(msg::streamNumberNotPositive);
    // A shape too large for the gamma method would make it loop for ever.
    if (!RandomStream::isUsableShape(alpha1))
        return refused(msg::betaAlpha1NotPositive);
    if (!RandomStream::isUsableShape(alpha2))
        return refused(msg::betaAlpha2NotPositive);
    return drawFrom(stream, [&](RandomStream& s) { return s.beta(alpha1, alpha2); });
}

RandomBuiltinResult RandomBuiltins::z_triangle(std::int32_t stream, double c, double a, double b) {
    if (stream < 1)
        return refused(msg::streamNumberNotPositive);
    // The script passes c before the bounds a and b, while the stream takes it between them. c may
    // equal either bound, but a must lie below b: 5, 0, 10 is accepted, 5, 5, 5 is not.
    if (a >= b)
        return refused(msg::triangularBNotAboveA);
    if (c < a || c > b)
        return refused(msg::triangularCOutside);
    return drawFrom(stream, [&](RandomStream& s) { return s.triangular(a, c, b); });
}

RandomBuiltinResult RandomBuiltins::z_binomial(std::int32_t stream, std::int32_t n, double p) {
    if (stream < 1)
        return refused(msg::streamNumberNotPositive);
    if (n <= 0)
        return refused(msg::binomialNNotPositive);
    if (!isProbability(p))
        return refused(msg::binomialPOutside);
    // The count is turned into a double because all distributions answer through the one real
    // value of RandomBuiltinResult.
    return drawFrom(stream, [&](RandomStream& s) { return double(s.binomial(n, p)); });
}

RandomBuiltinResult RandomBuiltins::z_hypgeom(std::int32_t stream, std::int32_t m, std::int32_t n,
                                              double p) {
    if (stream < 1)
        return refused(msg::streamNumberNotPositive);
    if (m <= 0)
        return refused(msg::hypGeomMNotPositive);
    // n may be as large as m but no larger: with m 10, n can be 1 to 10.
    if (n <= 0 || n > m)
        return refused(msg::hypGeomNOutside);
    if (!isProbability(p))
        return refused(msg::hypGeomPOutside);
    return drawFrom(stream, [&](RandomStream& s) { return double(s.hypergeometric(m, n, p)); });
}

RandomBuiltinResult RandomBuiltins::z_poisson(std::int32_t stream, double lambda) {
    if (stream < 1)
        return refused(msg::streamNumberNotPositive);
    // The same range that PoissonGenerator keeps for its lambda, so a script call and a generator
    // accept the same means.
    if (!(lambda > 0 && lambda <= 700))
        return refused(msg::poissonLambdaOutside);
    return drawFrom(stream, [&](RandomStream& s) { return double(s.poisson(lambda)); });
}

namespace {

constexpr const char* setSeedTableName = "setSeedTable";

// Whether the list's column holds values of the type; else error 8163 in the result.
bool columnHolds(TransientObject& result, const List& list, std::int32_t column,
                 std::uint8_t expected) {
    // The type of the cell in row 1 stands for the whole column; later rows are not looked at
    // here.
    const std::uint8_t type = list.cellFormatType(column, 1);
    if (type == expected)
        return true;
    result.setErrorIdArgs4(RandomBuiltins::columnTypeMessage, MsgArg::fromInt(column),
                           MsgArg::fromString(setSeedTableName),
                           MsgArg::fromString(List::dataTypeName(type)),
                           MsgArg::fromString(List::dataTypeName(expected)));
    return false;
}

} // namespace

// Null is returned exactly when the error has been set, so callers need only test the pointer.
// Unlike drawFrom, this shows a report at once instead of passing it on, and still returns the
// stream.
RandomStream* RandomBuiltins::numberedStream(TransientObject& result, std::int32_t number) {
    if (number < 1) {
        result.setErrorId(static_cast<std::uint32_t>(msg::streamNumberNotPositive));
        return nullptr;
    }
    int report = 0;
    RandomStream& stream = RandomStreamPool::global().getNumberedRandomStream(number, report);
    if (report)
        ResMessage::loadUtf8With1(static_cast<std::uint32_t>(report), MsgArg::fromInt(1))
            .showErrorUtf8();
    return &stream;
}

void RandomBuiltins::getSeedTable(TransientObject& result) {
    // The table is released from its unique pointer and handed to the result, so nothing here
    // deletes it afterwards.
    result.setOwnedObject(TransientObject::kindList,
                          RandomStreamPool::global().createSeedValuesTable().release(), true);
}

void RandomBuiltins::setSeedTable(const TransientObject& argument, TransientObject& result) {
    // Set first, so a successful call answers nothing; each refusal below overwrites it with an
    // error.
    result.setVoid();
    const List* list = argument.getList();
    if (!list) {
        result.setErrorIdString(noValidListMessage, setSeedTableName);
        return;
    }
    // Column 1 must always hold integers; column 2 must hold strings only when the list has 3 or
    // more columns. The checks stop at the first failure, so one error is set, and no seed is
    // applied unless all of them pass.
    if (!columnHolds(result, *list, 1, ldtInteger) ||
        (list->columnCount() >= 3 && !columnHolds(result, *list, 2, ldtString)))
        return;
    RandomStreamPool::global().applySeedTable(*list);
}

namespace {

using T = TransientObject;

std::int32_t integerArgument(const T& value) {
    return BuiltinArgument::integer(value);
}

double realArgument(const T& value) {
    return value.numericValue();
}

// Turns a draw into the script's answer. A report is only shown to the user and the value still
// stands, whereas an error takes the value's place.
void answer(T& result, const RandomBuiltinResult& drawn) {
    if (drawn.report)
        ResMessage::loadUtf8With1(static_cast<std::uint32_t>(drawn.report), MsgArg::fromInt(1))
            .showErrorUtf8();
    if (drawn.error)
        result.setErrorId(static_cast<std::uint32_t>(drawn.error));
    else
        result.setNumber(T::kindReal, drawn.value);
}

// This and the following call functions unpack the script arguments in the order of the z_
// method's parameters; argument 0 is the stream number wherever something is drawn.
void callUniform(T& result, BuiltinArguments a) {
    answer(result, RandomBuiltins::z_uniform(integerArgument(a[0]), realArgument(a[1]),
                                             realArgument(a[2])));
}

void callBeta(T& result, BuiltinArguments a) {
    answer(result,
           RandomBuiltins::z_beta(integerArgument(a[0]), realArgument(a[1]), realArgument(a[2])));
}

void callTriangle(T& result, BuiltinArguments a) {
    answer(result, RandomBuiltins::z_triangle(integerArgument(a[0]), realArgument(a[1]),
                                              realArgument(a[2]), realArgument(a[3])));
}

void callBinomial(T& result, BuiltinArguments a) {
    answer(result, RandomBuiltins::z_binomial(integerArgument(a[0]), integerArgument(a[1]),
                                              realArgument(a[2])));
}

void callHypGeom(T& result, BuiltinArguments a) {
    answer(result, RandomBuiltins::z_hypgeom(integerArgument(a[0]), integerArgument(a[1]),
                                             integerArgument(a[2]), realArgument(a[3])));
}

void callPoisson(T& result, BuiltinArguments a) {
    answer(result, RandomBuiltins::z_poisson(integerArgument(a[0]), realArgument(a[1])));
}

void callGetSeedTable(T& result, BuiltinArguments) {
    RandomBuiltins::getSeedTable(result);
}

void callSetSeedTable(T& result, BuiltinArguments a) {
    RandomBuiltins::setSeedTable(a[0], result);
}

// The distributions with optional bounds: (stream, parameters[, lower, upper]).
constexpr std::uint32_t parameterNotPositive = 9604;

// Asked for at run time because one handler can serve several names: drawByGenerator<negExp>
// answers both z_exp and z_negexp, and a message must name the one that was called.
const char* callName() {
    return Interpreter::currentFunctionName();
}

// Whether argument i (from 0) is a number; else error 8044 naming the type expected.
bool numeric(T& result, BuiltinArguments a, std::int32_t i, const char* expected) {
    if (BuiltinArgument::isNumber(a[i]))
        return true;
    // Arguments count from 0 in the code but from 1 in the message, hence i + 1.
    result.setArgTypeError(callName(), i + 1, expected);
    return false;
}

// The stream of argument 1, or null with error 8092 (a kind that is no number: 8044).
RandomStream* streamOf(T& result, BuiltinArguments a) {
    if (!numeric(result, a, 0, "integer"))
        return nullptr;
    return RandomBuiltins::numberedStream(result, integerArgument(a[0]));
}

// One draw, or with bounds the first of up to the maximum number of samples draws that lies
// within them; error 8577 naming the distribution when none does. `count` is the number of
// arguments without bounds.
template <class Draw>
void drawWithin(T& result, BuiltinArguments a, std::int32_t count, Draw draw,
                const std::string& distribution) {
    // The count includes the stream number. For a distribution with one parameter it is 2, so 2
    // arguments mean no bounds, 4 mean bounds, and 3 are refused because a single bound is not
    // allowed.
    if (a.count == count) {
        result.setNumber(T::kindReal, draw());
        return;
    }
    if (a.count != count + 2) {
        result.setParamChoiceError(a.count, count, count + 2);
        return;
    }
    if (!numeric(result, a, count, "real") || !numeric(result, a, count + 1, "real"))
        return;
    double lower = realArgument(a[count]);
    double upper = realArgument(a[count + 1]);
    // Draws outside the bounds are thrown away, not clipped, which keeps the shape of the
    // distribution within them. Every rejected draw still uses up random numbers of the stream.
    // With lower above upper no draw can fit, so the loop runs to its limit and ends in the error.
    for (int i = 0; i < BoundedDistributionGenerator::maxSamples; ++i) {
        double x = draw();
        if (lower <= x && x <= upper) { // a NaN never lies within
            result.setNumber(T::kindReal, x);
            return;
        }
    }
    result.setErrorIdArgs2(static_cast<std::uint32_t>(msg::samplingLimitReached),
                           MsgArg::fromString(distribution.c_str()), MsgArg::fromString(""));
}

// A distribution drawn by its generator class: the parameters are checked first (the message of
// the first that fails), then the stream.
struct GeneratorDistribution {
    // Counts the distribution's own parameters, without stream number and bounds. It may be at
    // most 2, the size of the array that drawByGenerator fills.
    std::int32_t parameters;
    // The message refusing the parameters, 0 when they are accepted.
    int (*check)(const double* p);
    // Called only after check has returned 0, because generator constructors such as those of
    // NegExpGenerator and NormalGenerator do not check what they get.
    std::unique_ptr<BoundedDistributionGenerator> (*make)(const double* p);
};

template <const GeneratorDistribution& kind> void drawByGenerator(T& result, BuiltinArguments a) {
    // A kind with one parameter leaves p[1] at 0; its check and make functions read p[0] alone.
    double p[2] = {};
    for (std::int32_t i = 0; i < kind.parameters; ++i) {
        if (!numeric(result, a, i + 1, "real"))
            return;
        p[i] = realArgument(a[i + 1]);
    }
    if (int refused = kind.check(p)) {
        // This message needs the function name and the argument's position. Among the kinds below
        // only the Erlang check returns it, and for p[0], which is argument 2 of the call.
        if (refused == static_cast<int>(parameterNotPositive))
            result.setErrorIdArgs2(parameterNotPositive, MsgArg::fromString(callName()),
                                   MsgArg::fromInt(2));
        else
            result.setErrorId(static_cast<std::uint32_t>(refused));
        return;
    }
    RandomStream* stream = streamOf(result, a);
    if (!stream)
        return;
    // The generator lives for this one call and gets no bounds from the script; drawWithin applies
    // those to the raw draws.
    std::unique_ptr<BoundedDistributionGenerator> generator = kind.make(p);
    // Builds the text that the sampling error shows, the kind's name with its printed parameters
    // in brackets. It must exist before drawing starts, since drawWithin takes it as an argument.
    std::string name = DistributionKindTable::nameOf(generator->kindNumber());
    name += '(';
    generator->printParameters(name);
    name += ')';
    // One is added for the stream number. The lambda holds references to local variables, which is
    // sound because drawWithin has finished with it before this function returns.
    drawWithin(
        result, a, kind.parameters + 1, [&] { return generator->drawRaw(*stream); }, name);
}

template <class Generator, class... P>
std::unique_ptr<BoundedDistributionGenerator> generatorOf(P... p) {
    return std::make_unique<Generator>(p...);
}

constexpr GeneratorDistribution negExp{
    1, [](const double* p) { return p[0] > 0 ? 0 : msg::negExpBetaNotPositive; },
    [](const double* p) { return generatorOf<NegExpGenerator>(p[0]); }};
constexpr GeneratorDistribution geometric{
    1, [](const double* p) { return isProbability(p[0]) ? 0 : msg::geometricPOutside; },
    [](const double* p) { return generatorOf<GeometricGenerator>(p[0]); }};
// The mean p[0] may be any number; only the standard deviation must be above 0.
constexpr GeneratorDistribution normal{
    2, [](const double* p) { return p[1] > 0 ? 0 : msg::normalSigmaNotPositive; },
    [](const double* p) { return generatorOf<NormalGenerator>(p[0], p[1]); }};
constexpr GeneratorDistribution logNormal{
    2,
    [](const double* p) {
        // The first parameter is tested first, so when both are wrong its message is the one
        // shown.
        return !(p[0] > 0)   ? msg::logNormalMuNotPositive
               : !(p[1] > 0) ? msg::logNormalSigmaNotPositive
                             : 0;
    },
    [](const double* p) { return generatorOf<LogNormalGenerator>(p[0], p[1]); }};
constexpr GeneratorDistribution erlang{
    2,
    [](const double* p) {
        return !(p[0] > 0)   ? static_cast<int>(parameterNotPositive)
               : !(p[1] > 0) ? msg::erlangSigmaNotPositive
                             : 0;
    },
    [](const double* p) { return generatorOf<ErlangGenerator>(p[0], p[1], 0.0, 0.0); }};
// A shape too large for the gamma method would make it loop for ever.
constexpr GeneratorDistribution gammaDistribution{
    2,
    [](const double* p) {
        return !RandomStream::isUsableShape(p[0]) ? msg::gammaAlphaNotPositive
               : !(p[1] > 0)                      ? msg::gammaBetaNotPositive
                                                  : 0;
    },
    [](const double* p) { return generatorOf<GammaGenerator>(p[0], p[1]); }};
constexpr GeneratorDistribution weibull{
    2,
    [](const double* p) {
        return !(p[0] > 0)   ? msg::weibullAlphaNotPositive
               : !(p[1] > 0) ? msg::weibullBetaNotPositive
                             : 0;
    },
    [](const double* p) { return generatorOf<WeibullGenerator>(p[0], p[1]); }};

// A distribution drawn by its inverse distribution function from one uniform number.
struct InverseDistribution {
    bool aPositive; // whether a must be above 0 too (b always must)
    // Takes u between 0 and 1, the result growing with u. Several formulas take the logarithm of u
    // or 1 - u, or divide by them, so an end of the interval can lead to an infinite result.
    double (*inverse)(double u, double a, double b);
};

constexpr double pi = 3.141592653589793;
constexpr double sqrt2 = 1.4142135623730951;
constexpr double sqrt3 = 1.7320508075688772;
constexpr double sqrt6 = 2.449489742783178;
// Used by the Gumbel distribution alone, to get from its mean to its location.
constexpr double eulerGamma = 0.57721566;

// The median a comes out at u = 0.5; with a 0 and b 1, u = 0.75 gives tan(pi / 4) = 1.
constexpr InverseDistribution cauchy{
    false, [](double u, double a, double b) { return a + b * std::tan(pi * (u - 0.5)); }};
// a is the shape and b the scale: where 1 - u is 1/e, at u about 0.632, the power is 1 and the
// result is b.
constexpr InverseDistribution frechet{
    true, [](double u, double a, double b) { return b * std::pow(-std::log(1 - u), -1 / a); }};
constexpr InverseDistribution gumbel{true, [](double u, double a, double b) {
                                         // a and b are mean and standard deviation, so both are
                                         // first converted to the usual scale and location. With a
                                         // 10 and b 2 the scale is about 1.559 and the location
                                         // about 9.10, which is also the result at u = 1/e.
                                         double beta = b * sqrt6 / pi;
                                         return a - eulerGamma * beta -
                                                beta * std::log(-std::log(u));
                                     }};
constexpr InverseDistribution logistic{
    false, [](double u, double a, double b) { return a - b * sqrt3 / pi * std::log(1 / u - 1); }};
// a is the median, reached at u = 0.5. With a 4 and b 2, u = 0.8 gives 4 * sqrt(4) = 8.
constexpr InverseDistribution logLogistic{
    true, [](double u, double a, double b) { return a * std::pow(u / (1 - u), 1 / b); }};
// b is the smallest value and a the shape. With a 2 and b 3, u = 0.75 gives 3 * 0.25^(-1/2) = 6.
constexpr InverseDistribution pareto{
    true, [](double u, double a, double b) { return b * std::pow(1 - u, -1 / a); }};
constexpr InverseDistribution laplace{false, [](double u, double a, double b) {
                                          // The two halves mirror each other around the mean a,
                                          // and the sign picks the side. b is the standard
                                          // deviation, so the scale is b / sqrt2: u = 0.75 gives a
                                          // plus about 0.49 * b, u = 0.25 gives a minus the same.
                                          double sign = u > 0.5 ? 1 : -1;
                                          return a - sign * (b / sqrt2) *
                                                         std::log(1 - 2 * std::fabs(u - 0.5));
                                      }};
constexpr InverseDistribution paraLogistic{false, [](double u, double a, double b) {
                                               // With a 2 and b 1, u = 0.75 gives 0.25^(-1/2) = 2,
                                               // less 1 is 1, and its root times b is 1.
                                               return b *
                                                      std::pow(std::pow(1 - u, -1 / a) - 1, 1 / a);
                                           }};

std::string numberText(double value) {
    char text[32];
    // Fifteen significant digits keep 0.1 readable as 0.1. The longest such text, with sign and a
    // three-digit exponent, has 22 characters and fits the buffer.
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

template <const InverseDistribution& kind> void drawByInverse(T& result, BuiltinArguments a) {
    // Here the stream is checked before the parameters, the reverse of drawByGenerator; with
    // several wrong arguments the two therefore report different ones first.
    RandomStream* stream = streamOf(result, a);
    if (!stream || !numeric(result, a, 1, "real") || !numeric(result, a, 2, "real"))
        return;
    double p = realArgument(a[1]);
    double q = realArgument(a[2]);
    bool aRefused = kind.aPositive && !(p > 0);
    if (aRefused || !(q > 0)) {
        // Position 2 is a and position 3 is b, counted with the stream number; when both are
        // refused, a is named.
        result.setErrorIdArgs2(parameterNotPositive, MsgArg::fromString(callName()),
                               MsgArg::fromInt(aRefused ? 2 : 3));
        return;
    }
    std::string name = callName();
    name += "(" + std::to_string(integerArgument(a[0]));
    // The bounds, if given, are part of the name, as in z_cauchy(1, 0, 1, -5, 5). Their types are
    // checked only later, in drawWithin, so one that is no number is printed as 0 here.
    for (std::int32_t i = 1; i < a.count; ++i)
        name += ", " + numberText(BuiltinArgument::isNumber(a[i]) ? realArgument(a[i]) : 0);
    name += ")";
    drawWithin(
        result, a, 3, [&] { return kind.inverse(stream->nextUniform(), p, q); }, name);
}

// The settings of the numbered streams.
void callResetStream(T& result, BuiltinArguments a) {
    result.setVoid();
    RandomStreamPool::global().reseedStream(integerArgument(a[0]));
}

void callSetSeedCounter(T& result, BuiltinArguments a) {
    // The old counter is stored in the result before it can change. An argument of 0, or one that
    // is no integer, leaves the counter as it is, so such a call only reads it.
    result.setInteger(static_cast<std::int32_t>(ObjectSeed::seedCounter));
    if (!BuiltinArgument::isInteger(a[0]))
        return;
    if (std::int32_t counter = integerArgument(a[0]))
        ObjectSeed::seedCounter = static_cast<std::uint32_t>(counter);
}

void callSetAntithetic(T& result, BuiltinArguments a) {
    // The answer must be taken before the next line overwrites the setting.
    result.setBoolean(RandomStreamPool::antitheticNumbers);
    RandomStreamPool::antitheticNumbers = a[0].getBoolean();
}

void callSetMaxSamples(T& result, BuiltinArguments a) {
    std::int32_t samples = integerArgument(a[0]);
    // Anything but an integer from 1 to mostSamples is refused and leaves the setting untouched.
    // The lower limit ensures that a bounded draw tries at least once.
    if (!BuiltinArgument::isInteger(a[0]) || samples < 1 || samples > RandomBuiltins::mostSamples) {
        result.setOutOfRangeError();
        return;
    }
    // Read before the new number is handed on, so that the script gets the previous one.
    result.setInteger(BoundedDistributionGenerator::maxSamples);
    PredestSettings::setMaxSamples(samples);
}

void callGetMaxSamples(T& result, BuiltinArguments) {
    result.setInteger(BoundedDistributionGenerator::maxSamples);
}

using namespace BuiltinRows;

// clang-format off
constexpr std::uint8_t oneParameterKinds[] = {kInteger, kReal, kReal, kReal, endOfKinds};
// The longest argument list: stream number, two parameters, then lower and upper bound.
constexpr std::uint8_t twoParameterKinds[] = {kInteger, kReal, kReal, kReal, kReal, endOfKinds};

// Several names may share one handler. The rows are grouped by argument count, because the count
// is part of the row type.
constinit const BuiltinRow<0> noArgumentRows[] = {
    builtin(callGetSeedTable, "getSeedTable", both, kList, foldReadsState).describe("The seed values of the numbered random streams."),
    builtin(callGetMaxSamples, "holeMaxAnzWürfe", outdated, kInteger, foldReadsState).describe("The maximum number of samples of a bounded draw."),
    builtin(callGetMaxSamples, "holeMaxAnzWuerfe", outdated, kInteger, foldReadsState),
    builtin(callGetMaxSamples, "getMaxNumberOfSamples", outdated, kInteger, foldReadsState),
};
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callSetSeedTable, "setSeedTable", both, kVoid, {kAny}).describe("Takes the seed values of the numbered random streams from a table."),
    builtin(callSetMaxSamples, "setMaxNumberOfSamples", english, kInteger, {kInteger}).describe("Sets the maximum number of samples of a bounded draw; answers the previous one."),
    builtin(callSetMaxSamples, "setzeMaxAnzWürfe", german, kInteger, {kInteger}),
    builtin(callResetStream, "resetRandomNumberStream", both, kVoid, {kInteger}).describe("Starts a numbered random stream again from its seed."),
    builtin(callSetSeedCounter, "setRandomSeedCounter", english, kInteger, {kInteger}).describe("Sets the counter that new objects take their seeds from; answers the previous one."),
    builtin(callSetSeedCounter, "setzeZufallszahlenStartwertZähler", german, kInteger, {kInteger}),
    builtin(callSetSeedCounter, "__setRandomSeedCounter", outdated, kInteger, {kInteger}),
    builtin(callSetMaxSamples, "setzeMaxAnzWuerfe", outdated, kInteger, {kInteger}),
    builtin(callSetAntithetic, "setAntitheticRandomNumbers", both, kBoolean, {kBoolean}).describe("Switches antithetic random numbers; answers the previous setting."),
};
// z_exp takes exactly 2 arguments, so the same handler that serves z_negexp always takes the
// unbounded way here.
constinit const BuiltinRow<2> twoArgumentRows[] = {
    builtin(callPoisson, "z_poisson", both, kReal, {kInteger, kReal}).describe("A Poisson-distributed number."),
    builtin(drawByGenerator<negExp>, "z_exp", outdated, kReal, {kInteger, kReal}).describe("A negative-exponentially distributed number."),
};
constinit const BuiltinRow<3> threeArgumentRows[] = {
    builtin(callUniform, "z_uniform", english, kReal, {kInteger, kReal, kReal}).describe("A number uniformly distributed between two bounds."),
    builtin(callUniform, "z_gleich", german, kReal, {kInteger, kReal, kReal}),
    builtin(callBeta, "z_beta", both, kReal, {kInteger, kReal, kReal}).describe("A beta-distributed number."),
    builtin(callBinomial, "z_binomial", both, kReal, {kInteger, kInteger, kReal}).describe("A binomially distributed number."),
};
constinit const BuiltinRow<4> fourArgumentRows[] = {
    builtin(callTriangle, "z_triangle", both, kReal, {kInteger, kReal, kReal, kReal}).describe("A number of the triangular distribution."),
    builtin(callHypGeom, "z_hypgeom", both, kReal, {kInteger, kInteger, kInteger, kReal}).describe("A hypergeometrically distributed number."),
};
// The two numbers are the fewest and most arguments. The count in between, 3 or 4, lies inside
// that range too and is refused only by drawWithin, which knows that bounds come in pairs.
constinit const BuiltinVarRow variadicRows[] = {
    builtinVar(drawByGenerator<negExp>, "z_negexp", both, kReal, 2, 4, oneParameterKinds).describe("A negative-exponentially distributed number, optionally within bounds."),
    builtinVar(drawByGenerator<geometric>, "z_geom", both, kReal, 2, 4, oneParameterKinds).describe("A geometrically distributed number, optionally within bounds."),
    builtinVar(drawByGenerator<normal>, "z_normal", both, kReal, 3, 5, twoParameterKinds).describe("A normally distributed number, optionally within bounds."),
    builtinVar(drawByGenerator<logNormal>, "z_lognorm", both, kReal, 3, 5, twoParameterKinds).describe("A lognormally distributed number, optionally within bounds."),
    builtinVar(drawByGenerator<erlang>, "z_erlang", both, kReal, 3, 5, twoParameterKinds).describe("An Erlang-distributed number, optionally within bounds."),
    builtinVar(drawByGenerator<gammaDistribution>, "z_gamma", both, kReal, 3, 5, twoParameterKinds).describe("A gamma-distributed number, optionally within bounds."),
    builtinVar(drawByGenerator<weibull>, "z_weibull", both, kReal, 3, 5, twoParameterKinds).describe("A Weibull-distributed number, optionally within bounds."),
    builtinVar(drawByInverse<cauchy>, "z_cauchy", both, kReal, 3, 5, twoParameterKinds).describe("A Cauchy-distributed number, optionally within bounds."),
    builtinVar(drawByInverse<frechet>, "z_frechet", both, kReal, 3, 5, twoParameterKinds).describe("A Fréchet-distributed number, optionally within bounds."),
    builtinVar(drawByInverse<gumbel>, "z_gumbel", both, kReal, 3, 5, twoParameterKinds).describe("A Gumbel-distributed number, optionally within bounds."),
    builtinVar(drawByInverse<logistic>, "z_logistic", both, kReal, 3, 5, twoParameterKinds).describe("A logistically distributed number, optionally within bounds."),
    builtinVar(drawByInverse<logLogistic>, "z_logLogistic", both, kReal, 3, 5, twoParameterKinds).describe("A log-logistically distributed number, optionally within bounds."),
    builtinVar(drawByInverse<pareto>, "z_pareto", both, kReal, 3, 5, twoParameterKinds).describe("A Pareto-distributed number, optionally within bounds."),
    builtinVar(drawByInverse<laplace>, "z_laplace", both, kReal, 3, 5, twoParameterKinds).describe("A Laplace-distributed number, optionally within bounds."),
    builtinVar(drawByInverse<paraLogistic>, "z_paraLogistic", both, kReal, 3, 5, twoParameterKinds).describe("A para-logistically distributed number, optionally within bounds."),
};
// clang-format on

} // namespace

// These spans make the rows, which are private to this source, reachable through the class. They
// point to arrays of static lifetime and, being constinit, are ready before any dynamic
// initialisation runs.
constinit const std::span<const BuiltinRow<0>> RandomBuiltins::rows0{noArgumentRows};
constinit const std::span<const BuiltinRow<1>> RandomBuiltins::rows1{oneArgumentRows};
constinit const std::span<const BuiltinRow<2>> RandomBuiltins::rows2{twoArgumentRows};
constinit const std::span<const BuiltinRow<3>> RandomBuiltins::rows3{threeArgumentRows};
constinit const std::span<const BuiltinRow<4>> RandomBuiltins::rows4{fourArgumentRows};
constinit const std::span<const BuiltinVarRow> RandomBuiltins::rowsVar{variadicRows};
