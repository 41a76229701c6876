// The tests the commands of a 3D view window share: what the view shows, what is selected in
// it, and whether a model with open views exists.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <vector>

class GraphObject;
class KvPath;
class NwObj;
class OptView;

class KORVANT_3D_API View3DTerms {
public:
    // A 3D model exists and the engine's view list holds at least one view.
    static bool modelAndView();
    static bool isFrame(const GraphObject* object);
    static bool isFolder(const GraphObject* object);
    // The object has an origin other than itself and its parent is no folder.
    static bool isInstance(const GraphObject* object);
    // New graphics may go into the object: never into a folder, into a connector only when it
    // is no instance, into any other object when it has a group of the user's graphics.
    static bool acceptsNewGraphics(const GraphObject* object);
    // A selected path of one node: an object as a whole.
    static bool isWholeObject(const KvPath& path);
    // The one selected whole object; null for none, for more than one selected item or for a
    // graphic.
    static GraphObject* singleSelectedObject(const OptView& view);
    // The first object from this one up through its parents that has a core object.
    static NwObj* simulationTarget(const GraphObject* object);
};
