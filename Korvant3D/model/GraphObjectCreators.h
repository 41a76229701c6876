// Makes a 3D object of a class named by its stored class name, as a child of a container:
// how a child block of the keyword text comes back to life.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

class GraphObject;

class KORVANT_3D_API GraphObjectCreators {
public:
    // The name compares exactly; older names of the stationary class are taken too. Null for a
    // name of no class the engine holds.
    static GraphObject* createByClassName(GraphObject* container, const char* className);
};
