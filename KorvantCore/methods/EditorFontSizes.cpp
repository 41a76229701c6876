/*
 * Steps a font height through a list of point sizes: the height is turned into points, moved along
 * the list in the order it is held, and turned back into a negative pixel height.
 */
#include "KorvantCore/methods/EditorFontSizes.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr std::array standardSizes = {6,  7,  8,  9,  10, 11, 12, 14, 16, 18,
                                      20, 22, 24, 26, 28, 32, 40, 48, 56, 72};
constexpr int pointsPerInch = 72;

} // namespace

EditorFontSizes::EditorFontSizes(std::span<const int> familySizes)
    : sizes_(standardSizes.begin(), standardSizes.end()) {
    for (int size : familySizes)
        if (std::find(sizes_.begin(), sizes_.end(), size) == sizes_.end())
            sizes_.push_back(size);
}

int EditorFontSizes::adjustedHeight(int step, int currentHeight, int resolution) const {
    if (step == 0 || resolution <= 0)
        return currentHeight;
    // At a resolution of 144, height -24 is 12 points; one step up gives 14, answered as -28.
    int points = std::abs(currentHeight) * pointsPerInch / resolution;
    if (step == smallestStep) {
        points = *std::min_element(sizes_.begin(), sizes_.end());
    } else if (step == largestStep) {
        points = sizes_.back();
    } else {
        for (std::size_t index = sizes_.size(); index-- > 0;) {
            const int entry = sizes_[index];
            // The family's sizes need not be sorted; a next entry below this one leaves no range
            // between them, so this entry then matches by equality alone.
            const int bound = index + 1 < sizes_.size() ? sizes_[index + 1] : entry;
            if (points != entry && !(points > entry && points < bound))
                continue;
            if (step > 0)
                points = sizes_[std::min(index + 1, sizes_.size() - 1)];
            else
                points = sizes_[index == 0 ? 0 : index - 1];
            break;
        }
    }
    return -(points * resolution / pointsPerInch);
}
