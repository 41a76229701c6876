// A point of a level's route graph: a corner of a barred area or a fixed walking point, with
// the points reachable from it on a straight free line.
#pragma once

#include <cstdint>
#include <vector>

struct RouteNode {
    float x = 0;
    float y = 0;
    std::int32_t level = 0;
    // Indexes of the linked nodes in the level's node list.
    std::vector<std::int32_t> neighbours;
    // 0 unvisited, -1 closed, k > 0 the index of its open record in the running search; every
    // search leaves it 0.
    std::int32_t searchState = 0;
};
