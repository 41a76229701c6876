// The control that draws one chart: its kind and the properties the chart window sets on it,
// by number (ChartProperty.h). Integer, text, number-array and text-array properties are kept
// apart, as each number names one of them; colours, styles and positions share the number
// arrays, which hold every 32-bit value exactly.
#pragma once

#include "Plotwell/PlotwellExport.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class PLOTWELL_API ChartControl {
public:
    enum Kind : int { graph = 300, pie = 302, xyGraph = 304, graph3D = 312 };

    explicit ChartControl(Kind kind);

    Kind kind() const { return kind_; }

    void setInteger(int property, int value);
    // The value set, else the fallback.
    int integer(int property, int fallback = 0) const;
    bool hasInteger(int property) const;

    // Null values or a count of 0 empty the array.
    template <typename Value> void setArray(int property, const Value* values, std::size_t count) {
        std::vector<double>& array = arrays_[property];
        array.assign(values, values + (values ? count : 0));
    }
    // Index −1 gives the array back its default, which is no element at all; the array grows
    // to reach any other index, new elements 0.
    void setArrayElement(int property, int index, double value);
    // Empty when never set.
    const std::vector<double>& array(int property) const;
    // Element 0, else the fallback.
    double firstOf(int property, double fallback) const;

    void setText(int property, std::u16string_view text);
    const std::u16string& text(int property) const;
    // Texts grow like the number arrays; index −1 empties them.
    void setTextElement(int property, int index, std::u16string_view text);
    const std::vector<std::u16string>& texts(int property) const;

private:
    Kind kind_;
    std::map<int, int> integers_;
    std::map<int, std::vector<double>> arrays_;
    std::map<int, std::u16string> texts_;
    std::map<int, std::vector<std::u16string>> textArrays_;
};
