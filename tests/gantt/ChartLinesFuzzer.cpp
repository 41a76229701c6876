// Fuzz target of the chart file reader: any bytes read as an item file or a settings file (by
// the first byte), then the chart completed. Reading must end without a crash; every bar comes
// from a line, every row from a list entry, and the completed period runs forward. Clang's
// -fsanitize=fuzzer links this file with its own main; the replay program runs saved and
// mutated inputs through it.
#include "gantt/ChartFileReader.h"
#include "gantt/DateTimeText.h"
#include "gantt/GanttChart.h"
#include "gantt/VectorLibrary.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gantt;
    if (size == 0)
        return 0;
    const bool isItemFile = data[0] % 2 == 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    VectorLibrary library("voror++", "");
    GanttChart chart(library, "fuzz");
    chart.setUp(nullptr);
    ChartFileReader reader(chart, 1252, [](std::string_view, auto) {});
    reader.setShowsProgress(false);
    chart.resetLoadState();
    std::istringstream stream(text);
    reader.readStream(stream, "fuzz", isItemFile);
    chart.complete();

    const long long lines =
        std::count(text.begin(), text.end(), '\n') + 1 +
        static_cast<long long>(text.size() / (ChartFileReader::lineBufferSize - 1));
    if (chart.barCount() > lines)
        fail("more bars than lines");
    if (chart.rowCount() > std::max(chart.lastResource(), chart.lastOrder()))
        fail("more rows than entries");
    if (compareDateTime(chart.periodEnd(), chart.periodStart()) == 1)
        fail("a period that runs backwards");
    for (int x : {-5, 0, chart.leftEdge, chart.leftEdge + 1, 100000})
        chart.dateAtX(x);
    chart.rowAtY(chart.headerHeight + 5);
    chart.deleteAll();
    return 0;
}
