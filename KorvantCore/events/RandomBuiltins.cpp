#include "KorvantCore/events/RandomBuiltins.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/events/RandomStreamPool.h"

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
