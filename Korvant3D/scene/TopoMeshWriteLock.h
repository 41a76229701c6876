// Scoped write access to a shape's mesh: the mesh held and write-locked from acquire to release
// (or the end of the scope), so that a batch of faces goes in under one lock.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtShape.h"

#include <optional>

class KORVANT_3D_API TopoMeshWriteLock {
public:
    TopoMeshWriteLock() = default;
    explicit TopoMeshWriteLock(JtTopoMesh& mesh) { acquire(mesh); }
    TopoMeshWriteLock(const TopoMeshWriteLock&) = delete;
    TopoMeshWriteLock& operator=(const TopoMeshWriteLock&) = delete;
    ~TopoMeshWriteLock() { release(); }

    // Lets go of a different mesh held before.
    void acquire(JtTopoMesh& mesh);
    void release();

    bool isLocked() const { return lock_.has_value(); }
    // The mesh held; only while locked.
    JtTopoMesh& mesh() const { return *mesh_; }
    const JtTopoMesh::WriteLock& lock() const { return *lock_; }

private:
    JtRef<JtTopoMesh> mesh_;
    std::optional<JtTopoMesh::WriteLock> lock_;
};
