// The block of a 3D object in the keyword text of the 3D part: its place in the stored scene,
// its name and origin path, its settings attributes and its children, each child a nested
// block. Reading leaves every object its own origin, its origin path pending; after the whole
// text the origins are resolved and the names read as inherited settle.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <string>
#include <vector>

class GraphObject;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_3D_API ObjectStreamBlock {
public:
    enum Result : int {
        storedNodeOfAnother = 0,
        blockRead = 1,
        endOfModel = 2,
        readFailed = 255,
    };

    // The body behind the block's " {"; whoever opened the block closes it.
    static void write(const GraphObject& object, ObjFileWriter& writer);
    // From behind the block's " {" up to and with its "}".
    static int read(GraphObject& object, ObjFileReader& reader);

    // The origins of the object and of everything below it, parents first.
    static void resolveOriginsBelow(GraphObject& object);
    // The names read as inherited follow their origins now, or stay own where the block asked.
    static void applyPendingNameAttributes();

    // What went wrong while reading, in order, as it also went to the core's console; kept
    // until a load clears it before it reads.
    static const std::vector<std::string>& readErrors();
    static void clearReadErrors();
};
