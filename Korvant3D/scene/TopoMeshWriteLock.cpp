/*
 * Locks one mesh at a time, and unlocks it before dropping the reference that holds it.
 */
#include "Korvant3D/scene/TopoMeshWriteLock.h"

void TopoMeshWriteLock::acquire(JtTopoMesh& mesh) {
    if (mesh_.get() == &mesh && lock_)
        return;
    release();
    mesh_ = JtRef<JtTopoMesh>(&mesh);
    lock_.emplace(mesh.lockWrite());
}

void TopoMeshWriteLock::release() {
    lock_.reset();
    mesh_ = nullptr;
}
