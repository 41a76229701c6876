/*
 * Turns the grid's fixed layout sizes into screen pixels. One process-wide Metrics record holds
 * the measured scale and the two band sizes, while row, column and font sizes are computed afresh
 * at each call. Until scaleOnce() has run, the two stored sizes are the unscaled ones, though the
 * computed sizes already follow the scale.
 */
#include "KorvantCore/tableedit/TableMetrics.h"

#include "platform/ui/DeviceContext.h"
#include "platform/ui/ScreenResolution.h"

#include <algorithm>
#include <array>

namespace {

constexpr int headerBand = 25;
constexpr int rowHeaderWidth = 38;
constexpr int smallUnit = 8;
constexpr int largeUnit = 12;
constexpr int smallRow = 20;
constexpr int largeRow = 30;
constexpr std::array<int, TableMetrics::fontCount> fontHeights = {11, 13, 16, 19, 13};

struct Metrics {
    TableMetrics::DpiSource source = nullptr;
    double scale = 0; // 0: not measured yet
    bool scaled = false;
    int headerHeight = headerBand;
    int rowHeaderWidth = ::rowHeaderWidth;
};

Metrics& metrics() {
    static Metrics shared;
    return shared;
}

bool largeFont(int fontKind) {
    return fontKind > 1;
}

} // namespace

void TableMetrics::install(DpiSource source) {
    metrics() = Metrics{source};
}

void TableMetrics::scaleOnce() {
    Metrics& shared = metrics();
    if (shared.scaled)
        return;
    shared.scaled = true;
    // Fractions are cut off: at a scale of 1.25 the band becomes 31 pixels (from 31.25) and the
    // row-number column 47 (from 47.5).
    shared.headerHeight = static_cast<int>(headerBand * scale());
    shared.rowHeaderWidth = static_cast<int>(::rowHeaderWidth * scale());
}

double TableMetrics::scale() {
    Metrics& shared = metrics();
    if (shared.scale == 0) {
        const int dpi = shared.source ? shared.source() : ScreenResolution::horizontalDpi();
        // A resolution of 0 or less gives 1.0, so the stored scale is not left at 0, which would
        // mean measuring again at each call.
        shared.scale = dpi > 0 ? static_cast<double>(dpi) / ScreenResolution::standardDpi : 1.0;
    }
    return shared.scale;
}

int TableMetrics::headerHeight() {
    return metrics().headerHeight;
}

int TableMetrics::defaultRowHeaderWidth() {
    return metrics().rowHeaderWidth;
}

int TableMetrics::columnPixels(int fontKind, int units) {
    // The cut to whole pixels comes last: at a scale of 1.125 ten large units give 135 pixels,
    // while ten times unitPixels() would give 130.
    return static_cast<int>(units * (largeFont(fontKind) ? largeUnit : smallUnit) * scale());
}

int TableMetrics::rowPixels(int fontKind) {
    return static_cast<int>((largeFont(fontKind) ? largeRow : smallRow) * scale());
}

int TableMetrics::unitPixels(int fontKind) {
    return std::max(1, columnPixels(fontKind, 1));
}

int TableMetrics::fontPixels(int fontIndex) {
    return static_cast<int>(
        fontHeights[static_cast<std::size_t>(std::clamp(fontIndex, 0, fontCount - 1))] * scale());
}

// Adding 2 before dividing by 4 rounds to the nearest point: 13 pixels give 41 / 4 = 10, and 11
// pixels give 35 / 4 = 8.
int TableMetrics::fontPoints(int fontIndex) {
    // The device context takes points at 96 pixels an inch.
    return (fontPixels(fontIndex) * 3 + 2) / 4;
}

void TableMetrics::selectFont(DeviceContext& context, int fontIndex) {
    context.setFont(fontFamily, fontPoints(fontIndex));
}

int TableMetrics::textWidth(int fontIndex, std::u16string_view text) {
    DeviceContext measure(1, 1, 0);
    selectFont(measure, fontIndex);
    return measure.textExtent(text).width;
}
