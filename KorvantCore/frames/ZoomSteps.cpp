/*
 * Maps zoom factors to the multiplier that makes them whole: 2.3 has 10, which gives 23.
 */
#include "KorvantCore/frames/ZoomSteps.h"

#include <algorithm>

const std::array<ZoomSteps::Step, 14> ZoomSteps::steps = {{
    {0.25f, 4},
    {0.333333f, 3},
    {0.5f, 2},
    {0.75f, 4},
    {1.0f, 1},
    {1.25f, 4},
    {1.5f, 2},
    {1.75f, 4},
    {2.0f, 1},
    {2.3f, 10},
    {2.6f, 5},
    {3.0f, 1},
    {3.5f, 2},
    {4.0f, 1},
}};

std::int32_t ZoomSteps::denominatorOf(float zoom) {
    const auto found = std::find_if(steps.rbegin(), steps.rend(),
                                    [zoom](const Step& step) { return step.zoom == zoom; });
    // Equality means a caller must pass a table value: 1.0f / 3 misses 0.333333f and answers 1.
    return found == steps.rend() ? 1 : found->denominator;
}
