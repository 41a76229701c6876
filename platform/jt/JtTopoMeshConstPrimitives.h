// The read-only index list of a mesh that a render context uploads: 32-bit vertex indices.
#pragma once

#include <cstdint>
#include <span>

struct JtTopoMeshConstPrimitives {
    std::span<const std::uint32_t> indices;
};
