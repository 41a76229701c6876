// The 3D parts that libraries and basic objects bring along: a basic object's 3D file lies in
// the core folder as "BasicObjects/" + its class's English name + ".s3d"; a library folder's
// would come with the library's file, which the catalogue of this build does not record, so a
// library's 3D part is made from scratch and the library is named as one without a 3D file.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <filesystem>
#include <string>

class NwObj;
class NwObjFolder;
class Vantrix3dAPI;

class KORVANT_CORE_API Library3dPart {
public:
    // Empty for an object whose class is no basic object's.
    static std::filesystem::path basicObjectFile(const NwObj& object);
    // The engine reads the object's basic 3D file for it; false when there is no such file or
    // the engine could not read it.
    static bool loadBasicObject(Vantrix3dAPI& engine, NwObj& object);
    // Appends "name (version)" of the library to the list, on a line of its own.
    static void noteMissing(const NwObjFolder& library, std::string& missing);
};
