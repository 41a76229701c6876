// The images a grid's cells show by index, as pixels, so that cells measure and place them
// without the toolkit behind the grid.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct GridImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb; // row by row, 0xAARRGGBB
};

class GridImageList {
public:
    void Add(GridImage image) { images_.push_back(std::move(image)); }
    // The image of an index; none for one the list does not hold.
    const GridImage* Image(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < images_.size()
                   ? &images_[static_cast<std::size_t>(index)]
                   : nullptr;
    }

private:
    std::vector<GridImage> images_;
};
