// The classes of objects in 3D texts older than Common version 1.3.0.6, which stored frames and
// extrusion objects as plain objects: a pre-scan of the text finds them by their settings
// ("_SoftClass" naming a frame, an "_ExtrusionPath") and lets every object take the class of its
// origin chain; the object reader then makes each object of the class found for its ordinal (the
// place of its "Object" block in the text, from 1).
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/TextVersion.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class KORVANT_3D_API LegacyClassMap {
public:
    // Texts of this Common version and newer store every object's class.
    static constexpr TextVersion firstStoredClassVersion{1, 3, 0, 6};
    // Before this one the extrusion path marks an extrusion object.
    static constexpr TextVersion lastExtrusionPathVersion{1, 3, 0, 3};

    // Empties the map and fills it from the text of the Common version given (nothing for a
    // version that stores the classes); an object file's origin paths are relative to its
    // first object. The ordinals of the next read start again at 1.
    static void prescanLegacyClasses(std::string_view text, const TextVersion& commonVersion,
                                     bool forObjectFile);
    static void clear();
    // The reader's next object block: the class name found for it ("Network",
    // "ExtrusionObject"), taken out of the map; null when none was found.
    static const char* takeForNextObject();
    // The class found for the ordinal, null for none; without taking it.
    static const char* classOf(std::int32_t ordinal);
    static std::size_t size();
};
