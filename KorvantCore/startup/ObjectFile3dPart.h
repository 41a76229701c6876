// The 3D part of an object or library file, loaded beside the core's objects while the model's
// 3D side runs. The engine reads it into its merge folder and binds it, by name, to the objects
// the core read; each object the core places under a name of its own takes its 3D object to
// its place, what clashes with no name of the model is taken over as it stands, and the
// engine drops the rest when the load ends. Without a running 3D side, or when the engine
// reads no 3D part from the file, every step does nothing.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class NwObj;
class Vantrix3dAPI;

class KORVANT_CORE_API ObjectFile3dPart {
public:
    ObjectFile3dPart() = default;
    // A load still open ends as failed: the engine keeps nothing of it.
    ~ObjectFile3dPart();
    ObjectFile3dPart(const ObjectFile3dPart&) = delete;
    ObjectFile3dPart& operator=(const ObjectFile3dPart&) = delete;

    // The file's core part is of the version (major × 1000000 + minor × 1000 + patch); a
    // quiet load reads without the engine's progress display.
    void read(const std::filesystem::path& path, std::int64_t fileVersion, bool quiet);
    bool isOpen() const { return engine_ != nullptr; }
    // The read objects (the file's top-level ones) take the 3D objects of their names; data
    // of older versions is repaired.
    void link(const std::vector<NwObj*>& read);
    // The loaded object at `loadedPath` of the file ("." and the dotted names) was renamed.
    void renamed(const std::string& loadedPath, const char* name);
    // The loaded object at `loadedPath` now stands in the model as `placed`; with
    // `replacing` it took the place of the model's object of that path. A location without a
    // 3D object leaves the 3D object behind: the object gets a new one when the load ends.
    void placed(const std::string& loadedPath, NwObj& placed, bool replacing);
    // What clashes with no name in the model comes over as the file has it.
    void adoptUnclashed();
    // Ends a load that placed the objects given. From a file older than 17.1 each 3D object of
    // those objects and of what they hold is brought up to the engine's present layout. Then
    // every object of the model shown in 3D without a 3D object gets one.
    void finish(const std::vector<NwObj*>& loaded, bool quiet);
    // Ends a load that placed nothing.
    void abandon();

private:
    // Set from a read 3D part until the load ends.
    Vantrix3dAPI* engine_ = nullptr;
    std::int64_t fileVersion_ = 0;
};
