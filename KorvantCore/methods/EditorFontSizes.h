// The font sizes the method editor zooms through: the standard sizes, followed by the further
// sizes the editor font's family offers, and the step from one size to the next.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <span>
#include <vector>

class KORVANT_CORE_API EditorFontSizes {
public:
    // Zooming to the smallest size of the list and to its last.
    static constexpr int smallestStep = -32768;
    static constexpr int largestStep = 32767;

    // The standard sizes, then each of the family's sizes (points) not among them yet, in the
    // order given.
    explicit EditorFontSizes(std::span<const int> familySizes);

    // The font height (negative: the characters' height in pixels at the resolution) one step
    // up (positive) or down (negative) from the current height; step 0 keeps the height. A size
    // between two of the list counts as the smaller one; a size outside the list stays.
    int adjustedHeight(int step, int currentHeight, int resolution) const;

    const std::vector<int>& sizes() const { return sizes_; }

private:
    std::vector<int> sizes_;
};
