// The work list that brings the 3D side in line with the core's objects: each object taken
// gets its 3D object when it is shown in 3D and has none (placed and turned as in the core, a
// conveyor with its curve), or loses it when it is not shown; then what it holds follows it: a
// frame's objects, connectors last so that their ends are there. With neighbours, a node's
// connectors and an object's derived objects that are no classes follow as well. Each object is
// taken once.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <deque>
#include <unordered_set>

class NwObj;
class Vantrix3dAPI;

class KORVANT_CORE_API Object3dQueue {
public:
    Object3dQueue(Vantrix3dAPI& engine, bool withNeighbours)
        : engine_(engine), withNeighbours_(withNeighbours) {}

    void add(NwObj* object);
    // Until the list is empty.
    void run();
    // The object's 3D object takes its place, a curve object's curve and an icon's turn and
    // mirroring, as when it was made.
    static void place(NwObj& object);

private:
    void process(NwObj& object);
    void addContents(NwObj& object);

    Vantrix3dAPI& engine_;
    bool withNeighbours_;
    std::deque<NwObj*> pending_;
    std::unordered_set<const NwObj*> taken_;
};
