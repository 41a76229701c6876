/*
 * Copies polygon vertices and optional uv pairs into strip order, taking them in turn from both
 * ends of the ring.
 */
#include "Meshvert/frontend/PolygonStripOrder.h"

#include <algorithm>

namespace meshvert {

int stripSourceIndex(int count, int k) {
    if (k < 2)
        return k;
    // Even positions count down from the end, odd ones up from the front: six vertices give 0, 1,
    // 5, 2, 4, 3.
    return k % 2 == 0 ? count - k / 2 : (k + 1) / 2;
}

void reorderPolygonToStrip(int count, const float* points, const float* pairs, float** pointsOut,
                           float** pairsOut, bool writeOrder) {
    if (!writeOrder) {
        *pointsOut = nullptr;
        *pairsOut = nullptr;
        return;
    }
    for (int k = 0; k < count; ++k) {
        const int source = stripSourceIndex(count, k);
        std::copy_n(points + 3 * source, 3, *pointsOut + 3 * k);
        if (pairs)
            std::copy_n(pairs + 2 * source, 2, *pairsOut + 2 * k);
    }
}

} // namespace meshvert
