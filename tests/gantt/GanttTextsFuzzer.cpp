// Fuzz target of the texts the viewer reads from its clients and chart files: date-time texts,
// names and message formats. Comparisons must be antisymmetric, a valid text must have seconds,
// and a split text must join into a valid one again. Clang's -fsanitize=fuzzer links this file
// with its own main; the replay program runs saved and mutated inputs through it.
#include "gantt/ChartDateFields.h"
#include "gantt/DateTimeText.h"
#include "gantt/DrawingDates.h"
#include "gantt/MessageTexts.h"
#include "gantt/NameComparison.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void fail(const char* what, std::string_view a, std::string_view b) {
    std::fprintf(stderr, "%s: \"%.*s\" / \"%.*s\"\n", what, int(a.size()), a.data(), int(b.size()),
                 b.data());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gantt;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t bar = input.find('|');
    const std::string_view a = input.substr(0, bar);
    const std::string_view b = bar == std::string_view::npos ? input : input.substr(bar + 1);

    if (compareDateTime(a, a) != 0 || compareDateTime(a, b) != -compareDateTime(b, a))
        fail("date comparison", a, b);
    const int byName = compareNames(a, b);
    if (compareNames(a, a) != 0 || (byName > 0) != (compareNames(b, a) < 0))
        fail("name comparison", a, b);
    // A valid text with fields of a calendar's sizes has seconds (a day of 45 carries over).
    unsigned f[6] = {};
    const std::string text(a.substr(0, 100));
    const bool calendarSized = std::sscanf(text.c_str(), "%u.%u.%u;%u:%u:%u", &f[0], &f[1], &f[2],
                                           &f[3], &f[4], &f[5]) == 6 &&
                               f[0] < 10000 && f[1] < 10000 && f[3] < 10000 && f[4] < 10000 &&
                               f[5] < 10000;
    if (calendarSized && isValidDateTime(a) && !DrawingDates::toSeconds(a))
        fail("a valid text without seconds", a, b);
    const DateAndTime split = splitDateTime(a);
    if (!isValidDateTime(joinDateTime(split.date, split.time)))
        fail("a split text that does not join", a, b);
    snapDateTime(a, static_cast<int>(size % 9));
    normaliseDate(b);
    formatMessage(a, {7LL, 2.5, b, -3LL});
    parseDuration(a, b);
    if (const auto seconds = DrawingDates::toSeconds(b))
        DrawingDates::toText(*seconds);
    return 0;
}
