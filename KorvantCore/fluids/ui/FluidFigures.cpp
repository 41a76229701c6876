/*
 * Formats numbers for the fluid dialogs, with amountText building on figure after it has evened
 * out values close to empty or full.
 */
#include "KorvantCore/fluids/ui/FluidFigures.h"

#include "KorvantCore/fluids/NwFluidObj.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

QString FluidFigures::numberText(double value, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g %s", value, unit);
    return QString::fromUtf8(text);
}

std::string FluidFigures::figure(double value) {
    char shown[64];
    // 2.3456 becomes floor(2345.6 + 0.5) / 1000 and shows as "2.346". Zero and negative values
    // fail the first test, so 0 shows as "0" and not as "0.000".
    if (value > 0.001 && std::fabs(value) <= std::numeric_limits<std::int32_t>::max())
        std::snprintf(shown, sizeof shown, "%.3f", std::floor(value * 1000 + 0.5) / 1000);
    else
        std::snprintf(shown, sizeof shown, "%.15g", value);
    return shown;
}

std::string FluidFigures::amountText(double amount, double volume) {
    // Empty is tested first, so it wins when the volume itself is within the tolerance of zero.
    if (std::fabs(amount) < NwFluidObj::tolerance)
        amount = 0;
    else if (std::fabs(amount - volume) < NwFluidObj::tolerance)
        amount = volume;
    return figure(amount) + " l";
}

std::string FluidFigures::throughputText(double litres) {
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.2f   l ", litres);
    return shown;
}
