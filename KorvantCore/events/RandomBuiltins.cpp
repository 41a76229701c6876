#include "KorvantCore/events/RandomBuiltins.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/events/RandomStreamPool.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>

namespace msg = DistributionMessages;

namespace {

bool isProbability(double p) {
    return p > 0 && p < 1;
}

// The first check that fails names the error; every built-in begins with the stream number.
RandomBuiltinResult refused(int error) {
    RandomBuiltinResult result;
    result.error = error;
    return result;
}

template <class Draw> RandomBuiltinResult drawFrom(std::int32_t streamNumber, Draw draw) {
    RandomBuiltinResult result;
    RandomStream& stream =
        RandomStreamPool::global().getNumberedRandomStream(streamNumber, result.report);
    result.value = draw(stream);
    return result;
}

} // namespace

std::int32_t RandomBuiltins::integerFromReal(double value) {
    if (!(value >= -2147483648.0 && value <= 2147483647.0))
        return 0;
    return static_cast<std::int32_t>(std::trunc(value));
}

RandomBuiltinResult RandomBuiltins::z_uniform(std::int32_t stream, double lower, double upper) {
    if (stream < 1)
        return refused(msg::streamNumberNotPositive);
    if (!(upper - lower >= 0))
        return refused(msg::uniformStartAboveStop);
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
    return drawFrom(stream, [&](RandomStream& s) { return double(s.binomial(n, p)); });
}

RandomBuiltinResult RandomBuiltins::z_hypgeom(std::int32_t stream, std::int32_t m, std::int32_t n,
                                              double p) {
    if (stream < 1)
        return refused(msg::streamNumberNotPositive);
    if (m <= 0)
        return refused(msg::hypGeomMNotPositive);
    if (n <= 0 || n > m)
        return refused(msg::hypGeomNOutside);
    if (!isProbability(p))
        return refused(msg::hypGeomPOutside);
    return drawFrom(stream, [&](RandomStream& s) { return double(s.hypergeometric(m, n, p)); });
}

RandomBuiltinResult RandomBuiltins::z_poisson(std::int32_t stream, double lambda) {
    if (stream < 1)
        return refused(msg::streamNumberNotPositive);
    if (!(lambda > 0 && lambda <= 700))
        return refused(msg::poissonLambdaOutside);
    return drawFrom(stream, [&](RandomStream& s) { return double(s.poisson(lambda)); });
}

namespace {

constexpr const char* setSeedTableName = "setSeedTable";

// Whether the list's column holds values of the type; else error 8163 in the result.
bool columnHolds(TransientObject& result, const List& list, std::int32_t column,
                 std::uint8_t expected) {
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

void RandomBuiltins::getSeedTable(TransientObject& result) {
    result.setOwnedObject(TransientObject::kindList,
                          RandomStreamPool::global().createSeedValuesTable().release(), true);
}

void RandomBuiltins::setSeedTable(const TransientObject& argument, TransientObject& result) {
    result.setVoid();
    const List* list = argument.getList();
    if (!list) {
        result.setErrorIdString(noValidListMessage, setSeedTableName);
        return;
    }
    if (!columnHolds(result, *list, 1, ldtInteger) ||
        (list->columnCount() >= 3 && !columnHolds(result, *list, 2, ldtString)))
        return;
    RandomStreamPool::global().applySeedTable(*list);
}

namespace {

using T = TransientObject;

// An integer argument, or a real cut to one.
std::int32_t integerArgument(const T& value) {
    return value.getKind() == T::kindInteger ? value.getInteger()
                                             : RandomBuiltins::integerFromReal(value.getNumber());
}

double realArgument(const T& value) {
    return value.numericValue();
}

void answer(T& result, const RandomBuiltinResult& drawn) {
    if (drawn.report)
        ResMessage::loadUtf8With1(static_cast<std::uint32_t>(drawn.report), MsgArg::fromInt(1))
            .showErrorUtf8();
    if (drawn.error)
        result.setErrorId(static_cast<std::uint32_t>(drawn.error));
    else
        result.setNumber(T::kindReal, drawn.value);
}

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

using namespace BuiltinRows;

// clang-format off
constinit const BuiltinRow<0> noArgumentRows[] = {
    builtin(callGetSeedTable, "getSeedTable", both, T::kindList, foldReadsState),
};
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callSetSeedTable, "setSeedTable", both, kVoid, {kAny}),
};
constinit const BuiltinRow<2> twoArgumentRows[] = {
    builtin(callPoisson, "z_poisson", both, kReal, {kInteger, kReal}),
};
constinit const BuiltinRow<3> threeArgumentRows[] = {
    builtin(callUniform, "z_uniform", english, kReal, {kInteger, kReal, kReal}),
    builtin(callUniform, "z_gleich", german, kReal, {kInteger, kReal, kReal}),
    builtin(callBeta, "z_beta", both, kReal, {kInteger, kReal, kReal}),
    builtin(callBinomial, "z_binomial", both, kReal, {kInteger, kInteger, kReal}),
};
constinit const BuiltinRow<4> fourArgumentRows[] = {
    builtin(callTriangle, "z_triangle", both, kReal, {kInteger, kReal, kReal, kReal}),
    builtin(callHypGeom, "z_hypgeom", both, kReal, {kInteger, kInteger, kInteger, kReal}),
};
// clang-format on

} // namespace

constinit const std::span<const BuiltinRow<0>> RandomBuiltins::rows0{noArgumentRows};
constinit const std::span<const BuiltinRow<1>> RandomBuiltins::rows1{oneArgumentRows};
constinit const std::span<const BuiltinRow<2>> RandomBuiltins::rows2{twoArgumentRows};
constinit const std::span<const BuiltinRow<3>> RandomBuiltins::rows3{threeArgumentRows};
constinit const std::span<const BuiltinRow<4>> RandomBuiltins::rows4{fourArgumentRows};
