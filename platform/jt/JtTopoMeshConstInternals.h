// The read-only view of a topology mesh that a render context draws from client memory: its
// vertex fields, its strip primitives with their index lists, the groups of primitives and the
// mesh as one triangle list.
#pragma once

#include "platform/jt/JtVertexRecordPoolConstInternals.h"

#include <cstdint>
#include <utility>

struct JtTopoMeshConstInternals {
    // nRecords is the mesh's vertex count.
    JtVertexRecordPoolConstInternals vertices;
    // Primitive i uses the index positions primStarts[i] .. primStarts[i + 1] - 1, whose first
    // index primIndices[i] points at; nPrimitives + 1 starts.
    std::uint32_t nPrimitives = 0;
    const std::uint32_t* primStarts = nullptr;
    const std::uint32_t* const* primIndices = nullptr;
    // Group g holds the primitives groupStarts[g] .. groupStarts[g + 1] - 1.
    std::uint32_t nGroups = 0;
    const std::uint32_t* groupStarts = nullptr;
    std::uint32_t nTriIndices = 0;
    const std::uint32_t* triIndices = nullptr;

    // Keeps the storage of the auxiliary field list for the next acquisition.
    void clear() {
        auto auxFields = std::move(vertices.auxFields);
        auxFields.clear();
        *this = JtTopoMeshConstInternals();
        vertices.auxFields = std::move(auxFields);
    }
};
