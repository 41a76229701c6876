/*
 * Keeps a chart's properties in four maps keyed by property number. Setters create entries, while
 * getters look up without creating, and answer with a fallback or a shared empty object. Both
 * element setters go through setElement, where the index decides between clearing, growing and
 * ignoring.
 */
#include "Plotwell/ChartControl.h"

namespace {
// Elements far beyond any chart's are refused, so that a wild index cannot take all memory.
constexpr int largestIndex = 1 << 24;

template <typename Element> void setElement(std::vector<Element>& array, int index, Element value) {
    if (index == -1) {
        array.clear();
        return;
    }
    if (index < 0 || index > largestIndex)
        return;
    // Example: index 4 on an array of 2 resizes it to 5; elements 2 and 3 start as 0 or empty
    // text.
    if (static_cast<std::size_t>(index) >= array.size())
        array.resize(static_cast<std::size_t>(index) + 1);
    array[static_cast<std::size_t>(index)] = std::move(value);
}
} // namespace

ChartControl::ChartControl(Kind kind) : kind_(kind) {}

void ChartControl::setInteger(int property, int value) {
    integers_[property] = value;
}

int ChartControl::integer(int property, int fallback) const {
    auto found = integers_.find(property);
    return found == integers_.end() ? fallback : found->second;
}

bool ChartControl::hasInteger(int property) const {
    return integers_.contains(property);
}

void ChartControl::setArrayElement(int property, int index, double value) {
    // The entry is created even when the index is refused; array() then reads as empty, just as
    // for a property never set.
    setElement(arrays_[property], index, value);
}

const std::vector<double>& ChartControl::array(int property) const {
    // Static, because the caller receives a reference that must outlive this call.
    static const std::vector<double> none;
    auto found = arrays_.find(property);
    return found == arrays_.end() ? none : found->second;
}

double ChartControl::firstOf(int property, double fallback) const {
    const std::vector<double>& values = array(property);
    return values.empty() ? fallback : values.front();
}

void ChartControl::setText(int property, std::u16string_view text) {
    texts_[property] = text;
}

const std::u16string& ChartControl::text(int property) const {
    static const std::u16string none;
    auto found = texts_.find(property);
    return found == texts_.end() ? none : found->second;
}

void ChartControl::setTextElement(int property, int index, std::u16string_view text) {
    setElement(textArrays_[property], index, std::u16string(text));
}

const std::vector<std::u16string>& ChartControl::texts(int property) const {
    static const std::vector<std::u16string> none;
    auto found = textArrays_.find(property);
    return found == textArrays_.end() ? none : found->second;
}
