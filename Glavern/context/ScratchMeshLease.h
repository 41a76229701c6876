// A mesh's internals in a context's scratch record for one draw: the mesh is held and its
// internals acquired on construction, both let go of on every way out.
#pragma once

#include "platform/jt/JtShape.h"

class ScratchMeshLease {
public:
    ScratchMeshLease(const JtTopoMesh& mesh, JtTopoMeshConstInternals& scratch)
        : mesh_(&mesh), scratch_(scratch) {
        mesh._ensureIndexStartPtrs();
        acquired_ = mesh._acquireInternals(scratch);
    }
    ScratchMeshLease(const ScratchMeshLease&) = delete;
    ScratchMeshLease& operator=(const ScratchMeshLease&) = delete;
    ~ScratchMeshLease() { mesh_->_releaseInternals(scratch_); }
    bool acquired() const { return acquired_; }

private:
    JtRef<const JtTopoMesh> mesh_;
    JtTopoMeshConstInternals& scratch_;
    bool acquired_ = false;
};
