// The vertices of a convex polygon in the order of one triangle strip over the same face:
// 0, 1, n-1, 2, n-2, 3, ... ending in the middle, so that each three in a row are a triangle.
#pragma once

namespace meshvert {

// The source vertex that strip position k takes, of count vertices.
int stripSourceIndex(int count, int k);

// Writes the count points (xyz) and, when given, their uv pairs in strip order into the
// caller's buffers; with writeOrder false it sets both output pointers to null instead.
void reorderPolygonToStrip(int count, const float* points, const float* pairs, float** pointsOut,
                           float** pairsOut, bool writeOrder);

} // namespace meshvert
