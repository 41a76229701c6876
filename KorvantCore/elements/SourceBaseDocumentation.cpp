/*
 * Prints the settings of a source as a table of description rows, after the rows of the node. Each
 * entry of sourceRows pairs a label with a function that reads the source and gives either a value
 * with its inherited mark or nullopt when the creation mode or the selection does not use that
 * setting. The small helpers above the table hold these conditions and the formatting, so rows
 * that depend on the same condition stay in agreement. The name lookups are also public, for other
 * users of the same texts.
 */
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/startup/DescriptionRow.h"

#include <array>

namespace {

// The names belong to the language resources, which this system does not take over: they are
// its own.
constexpr std::array<const char16_t*, 4> creationModeTexts = {u"Interval", u"Number",
                                                              u"Delivery table", u"Trigger"};
// The position is the meaning: selection n is found at index n - 1, so 3 reads "Cyclical
// sequence". Inserting or reordering names shifts the meaning of stored numbers.
constexpr std::array<const char16_t*, 5> selectionTexts = {
    u"Constant", u"Sequence", u"Cyclical sequence", u"Random", u"Percentage"};

// Numbers count from 1. With four names, 4 gives index 3, while 0 and 5 give an empty text instead
// of reading past the array.
template <std::size_t N>
const char16_t* nameFrom(const std::array<const char16_t*, N>& names, std::int32_t number) {
    if (number < 1 || number > static_cast<std::int32_t>(N)) {
        return u"";
    }
    return names[static_cast<std::size_t>(number - 1)];
}

bool createsAtTimes(const SourceBase& source) {
    return source.timeOfGeneration() == SourceBase::timingInterval ||
           source.timeOfGeneration() == SourceBase::timingNumber;
}

bool selectsFromTable(const SourceBase& source) {
    return source.muSelection() != SourceBase::selectionConstant;
}

// The selections that can make a batch: the sequences and the percentages.
bool mayGenerateBatch(std::int32_t selection) {
    return selection == 2 || selection == 3 || selection == 5;
}

// The second argument says that the value is inherited, the reverse of owning it. Times have no
// own flag, so their generator answers.
std::optional<DescribedValue> sourceTime(const DistributedTime& time) {
    return DescribedValue::of(DescriptionLines::timeText(time), !time.ownsGenerator());
}

std::optional<DescribedValue> sourceNumber(const SourceBase& source) {
    return DescribedValue::of(std::to_string(source.number()), !source.owns(SourceBase::ownNumber));
}

std::optional<DescribedValue> sourcePath(const SourceBase& source) {
    return DescribedValue::of(DescriptionLines::pathText(&source.path()),
                              !source.owns(SourceBase::ownPath));
}

using SourceRow = DescriptionRow<SourceBase>;
using SourceLabel = DescriptionLabel;

// clang-format off
constexpr SourceRow sourceRows[] = {
    {{SourceLabel::text, 9020}, [](const SourceBase& source) -> std::optional<DescribedValue> {
        // The one row without a condition; in the trigger mode it is the only one of this table
        // that yields a value.
        return DescribedValue::of(BaseDLL::toUtf8String(SourceBase::creationModeName(source.timeOfGeneration())), !source.owns(SourceBase::ownTiming)); }},
    {{SourceLabel::text, 9057, "", "   "}, [](const SourceBase& source) -> std::optional<DescribedValue> {
        if (!createsAtTimes(source)) return std::nullopt;
        return sourceNumber(source); }},
    {{SourceLabel::text, 9031, "", "   "}, [](const SourceBase& source) -> std::optional<DescribedValue> {
        if (!createsAtTimes(source)) return std::nullopt;
        return sourceTime(source.interval()); }},
    {{SourceLabel::text, 9128, "", "   "}, [](const SourceBase& source) -> std::optional<DescribedValue> {
        // Start and stop belong to the interval mode alone, while number and interval above also
        // apply to the number mode.
        if (source.timeOfGeneration() != SourceBase::timingInterval) return std::nullopt;
        return sourceTime(source.start()); }},
    {{SourceLabel::text, 9134, "", "   "}, [](const SourceBase& source) -> std::optional<DescribedValue> {
        if (source.timeOfGeneration() != SourceBase::timingInterval) return std::nullopt;
        return sourceTime(source.stop()); }},
    {{SourceLabel::text, 9149, "", "   "}, [](const SourceBase& source) -> std::optional<DescribedValue> {
        // Three rows can show the path, under two labels. Their conditions exclude each other, so
        // at most one of them yields it: this one for the delivery table, the last two for a
        // constant or a table-based selection.
        if (source.timeOfGeneration() != SourceBase::timingDeliveryTable) return std::nullopt;
        return sourcePath(source); }},
    {{SourceLabel::text, 9052}, [](const SourceBase& source) -> std::optional<DescribedValue> {
        if (!createsAtTimes(source)) return std::nullopt;
        // The inherited mark comes from ownTiming, since that flag covers the creation mode and
        // the selection together.
        return DescribedValue::of(BaseDLL::toUtf8String(SourceBase::selectionName(source.muSelection())), !source.owns(SourceBase::ownTiming)); }},
    {{SourceLabel::text, 9019, "", "   "}, [](const SourceBase& source) -> std::optional<DescribedValue> {
        if (!createsAtTimes(source) || !mayGenerateBatch(source.muSelection())) return std::nullopt;
        // The setting is a number, not a truth value: 2 means batches, and the default of 1 prints
        // as false.
        return DescribedValue::truth(source.generateAsBatch() == 2, !source.owns(SourceBase::ownBatch)); }},
    {{SourceLabel::text, 9051, "", "   "}, [](const SourceBase& source) -> std::optional<DescribedValue> {
        if (!createsAtTimes(source) || selectsFromTable(source)) return std::nullopt;
        return sourcePath(source); }},
    {{SourceLabel::text, 9149, "", "   "}, [](const SourceBase& source) -> std::optional<DescribedValue> {
        if (!createsAtTimes(source) || !selectsFromTable(source)) return std::nullopt;
        return sourcePath(source); }},
};
// clang-format on

} // namespace

const char16_t* SourceBase::creationModeName(std::int32_t timing) {
    return nameFrom(creationModeTexts, timing);
}

const char16_t* SourceBase::selectionName(std::int32_t selection) {
    return nameFrom(selectionTexts, selection);
}

void SourceBase::printDocumentation(DocumentationPrinter& printer) {
    Node::printDocumentation(printer);
    DescriptionLines::print(printer, *this, std::span<const SourceRow>(sourceRows));
}
