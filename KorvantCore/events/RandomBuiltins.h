// What the method language's random built-ins compute: each checks its arguments in a fixed
// order and draws from a numbered stream of the pool. The built-in table turns the answer into
// the call's result.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <cstdint>
#include <span>

// The value drawn; or the message that makes the call's result an error value (then no value
// was drawn). `report` is a message to report besides, the call going on: 8635 (argument 1) for
// a stream number above the pool's limit.
class RandomStream;

struct RandomBuiltinResult {
    double value = 0;
    int error = 0;
    int report = 0;
};

class KORVANT_CORE_API RandomBuiltins {
public:
    // A real argument where an integer is expected: truncated toward zero within the 32-bit
    // range, any other real 0.
    static std::int32_t integerFromReal(double value);

    // u * (upper - lower) + lower.
    static RandomBuiltinResult z_uniform(std::int32_t stream, double lower, double upper);
    static RandomBuiltinResult z_beta(std::int32_t stream, double alpha1, double alpha2);
    // Mode c between a and b.
    static RandomBuiltinResult z_triangle(std::int32_t stream, double c, double a, double b);
    static RandomBuiltinResult z_binomial(std::int32_t stream, std::int32_t n, double p);
    // A sample of n from a population of m whose share p are successes.
    static RandomBuiltinResult z_hypgeom(std::int32_t stream, std::int32_t m, std::int32_t n,
                                         double p);
    static RandomBuiltinResult z_poisson(std::int32_t stream, double lambda);

    // The numbered stream of the pool; null with error 8092 in the result for a number below 1.
    // A number beyond the pool's records reports 8635 and gives the next new record's stream.
    static RandomStream* numberedStream(TransientObject& result, std::int32_t number);

    static constexpr std::uint32_t noValidListMessage = 8734;
    static constexpr std::uint32_t columnTypeMessage = 8163;
    // The seed values of the numbered streams as a new table that the result owns.
    static void getSeedTable(TransientObject& result);
    // Takes the seed values of a list (a list value, a list variable or an object that carries
    // a list) into the pool. Its column 1 must hold integers and, when it has three or more
    // columns, its column 2 texts; otherwise the result is error 8734 or 8163 and the pool
    // stays as it was.
    static void setSeedTable(const TransientObject& argument, TransientObject& result);

    // The largest maximum number of samples a bounded draw may take.
    static constexpr std::int32_t mostSamples = 100000;

    // The rows of the seed table, the stream and the sampling settings.
    static const std::span<const BuiltinRow<0>> rows0;
    static const std::span<const BuiltinRow<1>> rows1;
    // The built-in rows: the stream number, then the distribution's parameters; a real result.
    static const std::span<const BuiltinRow<2>> rows2;
    static const std::span<const BuiltinRow<3>> rows3;
    static const std::span<const BuiltinRow<4>> rows4;
    // The distributions with optional bounds, drawn by their generator classes or by inverse
    // distribution functions.
    static const std::span<const BuiltinVarRow> rowsVar;
};
