// Every edit of an object's graphics runs inside one: it makes graphics the object shows of its
// class the object's own before anything changes, and announces the change when it closes (the
// graphic settings, or the state settings for an edit inside the state display). An object
// deleted meanwhile is not announced.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/GenObjLink.h"

class GraphObject;
class KvPath;

class KORVANT_3D_API GraphicChangeScope {
public:
    explicit GraphicChangeScope(GraphObject& object);
    // For an edit at the path, which afterwards points to the same place of the object's own
    // graphics; a path not into an object's node changes nothing and announces nothing.
    explicit GraphicChangeScope(KvPath& path);
    GraphicChangeScope(const GraphicChangeScope&) = delete;
    GraphicChangeScope& operator=(const GraphicChangeScope&) = delete;
    ~GraphicChangeScope();

    // Null once the object is gone.
    GraphObject* object() const { return link_.object(); }

private:
    GenObjLink<GraphObject> link_;
    bool statesChange_ = false;
};
