// What a strategy's traversal knows at a node: the camera of the channel, the node's world
// matrix (its own transforms included), the material, light set and draw style it inherits,
// and where the shapes found go.
#pragma once

#include "platform/jt/JtBBox.h"
#include "platform/jt/JtDrawStyle.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtSquareMatrix.h"

#include <array>

class JtRenderList;

struct JT_API JtTraversalState {
    using Matrix = JtSquareMatrix<double, 4>;
    using Corners = std::array<Matrix::Row, 8>;

    // World to clip coordinates of the channel, and the eye's place in the world.
    Matrix viewProjection;
    std::array<double, 3> eye{};
    Matrix world;
    // The node's box in its own frame, before its own transforms: the strategy finds it once
    // for all agents.
    JtBBox rawBox;
    const JtMaterial* material = nullptr;
    const JtLightSet* lights = nullptr;
    // A draw style above switched lighting off.
    bool unlit = false;
    const JtDrawStyle* drawStyle = nullptr;
    JtRenderList* renderList = nullptr;

    // A box of the node's own frame in world coordinates.
    JtBBox worldBox(const JtBBox& box) const;
    // The corners of a box of the node's own frame in clip coordinates; false for an empty
    // box.
    bool clipCorners(const JtBBox& box, Corners& corners) const;
};
