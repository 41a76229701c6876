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
    void add(const NwGraphicBase* element) { entries_.push_back({element, nullptr}); }
    void add(const NwGraphicBaseContainer* group) { entries_.push_back({nullptr, group}); }
    bool contains(const NwGraphicBase* element) const;
    bool contains(const NwGraphicBaseContainer* group) const;
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        const NwGraphicBase* element;
        const NwGraphicBaseContainer* group;
    };
    std::vector<Entry> entries_;
};
