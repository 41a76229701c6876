// The selected vector graphics of the frame being edited: elements of the root group and
// top-level groups, in the order they were selected. Elements inside groups are selected only
// with their group.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <vector>

class NwGraphicBase;
class NwGraphicBaseContainer;

class KORVANT_CORE_API GraphicSelection {
public:
    // An element of the root group, or else a top-level group.
    struct Entry {
        NwGraphicBase* element;
        NwGraphicBaseContainer* group;
    };

    void add(NwGraphicBase* element) { entries_.push_back({element, nullptr}); }
    void add(NwGraphicBaseContainer* group) { entries_.push_back({nullptr, group}); }
    bool contains(const NwGraphicBase* element) const;
    bool contains(const NwGraphicBaseContainer* group) const;
    void removeAt(std::size_t index) { entries_.erase(entries_.begin() + std::ptrdiff_t(index)); }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};
