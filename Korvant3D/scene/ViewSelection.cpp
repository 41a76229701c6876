/*
 * Keeps the paths in a plain vector searched from the front, so an index is reliable only until
 * the next removal.
 */
#include "Korvant3D/scene/ViewSelection.h"

int ViewSelection::indexOf(const JtPath& path) const {
    for (std::size_t i = 0; i < paths_.size(); ++i)
        if (paths_[i].compare(path))
            return static_cast<int>(i);
    return -1;
}

bool ViewSelection::add(const KvPath& path) {
    if (path.length() == 0 || indexOf(path) >= 0)
        return false;
    paths_.push_back(path);
    return true;
}

bool ViewSelection::remove(int index) {
    if (index < 0 || index >= size())
        return false;
    // Removing index 1 of four copies entry 3 into slot 1; the last entry is just popped.
    if (index != size() - 1)
        paths_[static_cast<std::size_t>(index)] = paths_.back();
    paths_.pop_back();
    return true;
}

bool ViewSelection::replace(int index, const KvPath& path) {
    if (index < 0 || index >= size())
        return false;
    paths_[static_cast<std::size_t>(index)] = path;
    return true;
}
