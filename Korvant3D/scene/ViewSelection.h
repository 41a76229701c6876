// The paths selected in one view, each a normalised pick path: an object (one node) or a
// graphic of the shown object. The list keeps no order: removing an entry moves the last one
// into its place.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/KvPath.h"

#include <vector>

class KORVANT_3D_API ViewSelection {
public:
    int size() const { return static_cast<int>(paths_.size()); }
    bool empty() const { return paths_.empty(); }
    const KvPath& path(int index) const { return paths_[static_cast<std::size_t>(index)]; }
    // -1 when the path is not selected (the same nodes in the same order).
    int indexOf(const JtPath& path) const;
    // False, and nothing changes, for an empty path or one already selected.
    bool add(const KvPath& path);
    // False for an index the list does not hold.
    bool remove(int index);
    // The entry follows its graphic to another node; false for an index the list does not hold.
    bool replace(int index, const KvPath& path);
    void clear() { paths_.clear(); }

private:
    std::vector<KvPath> paths_;
};
