/*
 * Prints the flow control's part of the model documentation as labelled rows. The table
 * flowCtrlRows pairs each label with a function that reads one value from the flow control, and
 * printDocumentation hands the table to DescriptionLines. A function returns nullopt when its row
 * has no meaning for the side's current kind, so the kind decides which rows carry a value. The
 * entry's rows stand before the exit's, and both sides share the helpers, which take a strategy
 * and do not ask whose it is.
 */
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/FlowCtrlNames.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/DescriptionRow.h"

#include <array>
#include <utility>

namespace {

using KindKeyword = std::pair<std::int32_t, std::uint32_t>;

// The word that names each kind of a side; the kinds not listed take the side's default word.
constexpr std::array<KindKeyword, 8> entryKindKeywords = {{
    {FlowStrategy::firstFree, 173},
    {FlowStrategy::byProperty, 182},
    {FlowStrategy::percentage, 176},
    {FlowStrategy::byDistribution, 175},
    {FlowStrategy::sequence, 177},
    {FlowStrategy::byMethod, 42},
    {FlowStrategy::leastRecentlyUsed, 180},
    {FlowStrategy::mostRecentlyUsed, 181},
}};
// Taken for a kind missing in the list above, such as FlowStrategy::inWaitingOrder.
constexpr std::uint32_t otherEntryKindKeyword = 179;
constexpr std::array<KindKeyword, 11> exitKindKeywords = {{
    {FlowStrategy::firstFree, 174},
    {FlowStrategy::byProperty, 182},
    {FlowStrategy::percentage, 176},
    {FlowStrategy::byDistribution, 175},
    {FlowStrategy::sequence, 177},
    {FlowStrategy::allSuccessors, 187},
    {FlowStrategy::methodThenFirst, 188},
    {FlowStrategy::byAttributeValue, 189},
    {FlowStrategy::byMethod, 42},
    {FlowStrategy::leastRecentlyUsed, 180},
    {FlowStrategy::mostRecentlyUsed, 181},
}};
// Taken, for example, for FlowStrategy::byUnitName, which the exit's list leaves out.
constexpr std::uint32_t otherExitKindKeyword = 172;

// The size is a template parameter because the two lists differ in length. The search runs to the
// end, so if a kind were listed twice the later word would win.
template <std::size_t N>
DescribedValue kindWord(const std::array<KindKeyword, N>& words, std::uint32_t other,
                        std::int32_t kind) {
    std::uint32_t keyword = other;
    for (const KindKeyword& word : words) {
        if (word.first == kind) {
            keyword = word.second;
        }
    }
    return DescribedValue::of(ClassKeywords::text(keyword));
}

const FlowStrategy& flowEntry(const FlowCtrl& flow) {
    return flow.strategy(FlowCtrl::entrySide);
}
const FlowStrategy& flowExit(const FlowCtrl& flow) {
    return flow.strategy(FlowCtrl::exitSide);
}

// The side holds a property number under other kinds too, but it chooses nothing there, so the row
// is left without a value.
std::optional<DescribedValue> propertyWhen(const FlowStrategy& side) {
    if (side.kind() != FlowStrategy::byProperty) {
        return std::nullopt;
    }
    return DescribedValue::of(FlowCtrlNames::nameOf(FlowCtrlNames::properties(), side.property()));
}

std::optional<DescribedValue> distributionWhen(const FlowStrategy& side) {
    if (side.kind() != FlowStrategy::byDistribution) {
        return std::nullopt;
    }
    return DescribedValue::of(DescriptionLines::timeText(side.distribution()));
}

using FlowCtrlRow = DescriptionRow<FlowCtrl>;
using FlowCtrlLabel = DescriptionLabel;

// clang-format off
constexpr FlowCtrlRow flowCtrlRows[] = {
    {{FlowCtrlLabel::text, 8998}, [](const FlowCtrl& flow) -> std::optional<DescribedValue> {
        // The return type is written out because the body alone would give a plain DescribedValue,
        // not the optional that the conditional rows return.
        return kindWord(entryKindKeywords, otherEntryKindKeyword, flowEntry(flow).kind()); }},
    {{FlowCtrlLabel::text, 8997}, [](const FlowCtrl& flow) { return propertyWhen(flowEntry(flow)); }},
    {{FlowCtrlLabel::text, 9000}, [](const FlowCtrl& flow) { return distributionWhen(flowEntry(flow)); }},
    {{FlowCtrlLabel::text, 9001}, [](const FlowCtrl& flow) -> std::optional<DescribedValue> {
        if (flowEntry(flow).kind() != FlowStrategy::byMethod) return std::nullopt;
        return DescribedValue::of(DescriptionLines::pathText(flowEntry(flow).method())); }},
    {{FlowCtrlLabel::text, 8999}, [](const FlowCtrl& flow) -> std::optional<DescribedValue> {
        // Blocking applies whatever the kind, so this row has a value in every case.
        return DescribedValue::truth(flowEntry(flow).blocking()); }},
    {{FlowCtrlLabel::text, 9004}, [](const FlowCtrl& flow) -> std::optional<DescribedValue> {
        return kindWord(exitKindKeywords, otherExitKindKeyword, flowExit(flow).kind()); }},
    {{FlowCtrlLabel::text, 9003}, [](const FlowCtrl& flow) { return propertyWhen(flowExit(flow)); }},
    {{FlowCtrlLabel::text, 9006}, [](const FlowCtrl& flow) { return distributionWhen(flowExit(flow)); }},
    {{FlowCtrlLabel::literal, 0, "Exit Method"}, [](const FlowCtrl& flow) -> std::optional<DescribedValue> {
        const std::int32_t kind = flowExit(flow).kind();
        // Two exit kinds use the method, the same two for which updatePage shows the method group.
        if (kind != FlowStrategy::methodThenFirst && kind != FlowStrategy::byMethod) return std::nullopt;
        return DescribedValue::of(DescriptionLines::pathText(flowExit(flow).method())); }},
    {{FlowCtrlLabel::text, 9005}, [](const FlowCtrl& flow) -> std::optional<DescribedValue> {
        return DescribedValue::truth(flowExit(flow).blocking()); }},
};
// clang-format on

} // namespace

// The base class prints first, so the flow control's rows follow those of Node.
void FlowCtrl::printDocumentation(DocumentationPrinter& printer) {
    Node::printDocumentation(printer);
    DescriptionLines::print(printer, *this, std::span<const FlowCtrlRow>(flowCtrlRows));
}
