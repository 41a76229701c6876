// The address of one graphic inside a 3D object's graphic groups: the group (by its UTF-8 name,
// null for the default group; the caller's text is kept, not copied) and the 0-based child
// index on each level below it. No index addresses the group itself. A path that leads nowhere
// holds the one index `notFound` (no such group or graphic) or `indexTooSmall` (an index
// below 1 was given).
#pragma once

#include <cstdint>
#include <vector>

struct GraphicPath {
    static constexpr std::int32_t notFound = -1;
    static constexpr std::int32_t indexTooSmall = -2;

    std::vector<std::int32_t> indexes;
    const char* groupName = nullptr;

    bool isError() const { return indexes.size() == 1 && indexes[0] < 0; }
    void setError(std::int32_t code) { indexes.assign(1, code); }
};
