// The controls of the point-cloud library double: scenes opened from any readable file, every
// call logged, and the answers the tests choose.
#pragma once

#include <cstdint>

extern "C" {
// No open scenes, an empty log, initialising answers 1, drawing does not throw.
void PointCloudDouble_Reset();
void PointCloudDouble_SetInitializeAnswer(std::int32_t answer);
// Drawing throws, as the library does for an OpenGL older than it needs.
void PointCloudDouble_ThrowOnDraw(bool on);
// The corners every scene tells.
void PointCloudDouble_SetBounds(const float* lower, const float* upper);
// The calls so far, one a line, with their arguments.
const char* PointCloudDouble_Log();
void PointCloudDouble_ClearLog();
std::int32_t PointCloudDouble_OpenScenes();
}
