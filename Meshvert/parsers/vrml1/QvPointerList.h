// A growable list of pointers it does not own: room for 4 at first, doubled whenever it is full.
#pragma once

#include <algorithm>
#include <vector>

namespace meshvert {

template <typename Item> class QvPointerList {
public:
    void append(Item* item) {
        if (items_.size() == items_.capacity())
            items_.reserve(items_.empty() ? 4 : items_.capacity() * 2);
        items_.push_back(item);
    }

    // The index of the first occurrence, or -1.
    int find(const Item* item) const {
        const auto found = std::find(items_.begin(), items_.end(), item);
        return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
    }

    void removeAt(int index) { items_.erase(items_.begin() + index); }
    // Keeps the first count items.
    void truncate(int count) { items_.resize(static_cast<std::size_t>(count)); }

    int count() const { return static_cast<int>(items_.size()); }
    int capacity() const { return static_cast<int>(items_.capacity()); }
    Item* operator[](int index) const { return items_[static_cast<std::size_t>(index)]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Item*> items_;
};

} // namespace meshvert
