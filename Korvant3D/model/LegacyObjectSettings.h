// What the settings blocks of older 3D texts held under names the current objects no longer use,
// or in another form, brought into the current settings of every 3D object as each block is read.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/TextVersion.h"

class Attribute;
class GraphObject;

class KORVANT_3D_API LegacyObjectSettings {
public:
    // True when the block was consumed; false hands it on to the setting of its name, if any.
    // A name that older texts did not use answers false at once.
    static bool read(GraphObject& object, const Attribute& read, const char* name,
                     const TextVersion& version);
    // At the end of the object's block: what older texts meant by the obstacle kinds, and frames
    // of the oldest texts, which showed no content of their own.
    static void finishBlock(GraphObject& object, const TextVersion& version);
};
