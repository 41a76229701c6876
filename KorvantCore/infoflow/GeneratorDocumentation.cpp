/*
 * Prints a generator's settings from a constant table in which each row pairs a label with a
 * function that turns the generator into a described value. The rows cover the four times, then a
 * label that stands alone, then the two controls. `printDocumentation` passes the table on with
 * the generator once the icon's part is printed.
 */
#include "KorvantCore/infoflow/Generator.h"
#include "KorvantCore/startup/DescriptionRow.h"

namespace {

// The core's text of this number names something else, so the label stands as written.
constexpr const char* durationLabel = "Duration:";

// The time is a template argument, so a table row can name a plain function that takes only the
// generator and still knows which time to read.
template <Generator::Time which>
std::optional<DescribedValue> generatorTime(const Generator& generator) {
    const DistributedTime& time = generator.time(which);
    return DescribedValue::of(DescriptionLines::timeText(time), !time.ownsGenerator());
}

using GeneratorRow = DescriptionRow<Generator>;
using GeneratorLabel = DescriptionLabel;

// clang-format off
constexpr GeneratorRow generatorRows[] = {
    {{GeneratorLabel::text, 9128}, generatorTime<Generator::start>},
    {{GeneratorLabel::text, 9134}, generatorTime<Generator::stop>},
    {{GeneratorLabel::text, 9031}, generatorTime<Generator::interval>},
    {{GeneratorLabel::literal, 0, durationLabel}, generatorTime<Generator::duration>},
    {{GeneratorLabel::text, 8982}, [](const Generator&) -> std::optional<DescribedValue> { return DescribedValue::alone(); }},
    {{GeneratorLabel::text, 9031}, [](const Generator& generator) -> std::optional<DescribedValue> {
        // The pointer is null until an interval control is set, so `pathText` has to accept null.
        return DescribedValue::of(DescriptionLines::pathText(generator.intervalControl())); }},
    {{GeneratorLabel::literal, 0, durationLabel}, [](const Generator& generator) -> std::optional<DescribedValue> {
        return DescribedValue::of(DescriptionLines::pathText(generator.durationControl())); }},
};
// clang-format on

} // namespace

void Generator::printDocumentation(DocumentationPrinter& printer) {
    NwIcon::printDocumentation(printer);
    DescriptionLines::print(printer, *this, std::span<const GeneratorRow>(generatorRows));
}
