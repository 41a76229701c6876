// The 3D engine's library: loaded by name beside the core's own library the first time a 3D view
// is wanted and kept for the rest of the process. The facade its factory hands out becomes the
// core's 3D facade and starts the engine up.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class Vantrix3dAPI;

class KORVANT_CORE_API Engine3dLibrary {
public:
    static constexpr const char* fileName = "libKorvant3D.so";
    static constexpr const char* factoryName = "GetVantrix3dAPI";
    // What the console says when a 3D operation finds no engine.
    static constexpr const char* notStartedText = "The 3D Viewer could not be started.";

    // The engine's facade once a load succeeded; null while the library does not load, has no
    // factory or the factory hands out none. A failure says nothing: the 2D model goes on. A
    // library that failed is not opened again until it is reloaded.
    static Vantrix3dAPI* load();
    // The facade installed, else the one load() gives.
    static Vantrix3dAPI* installedOrLoaded();
    // The same from the library at that absolute path.
    static Vantrix3dAPI* load(const std::string& libraryPath);
    // Forgets that the library at that path failed and loads it again.
    static Vantrix3dAPI* reload(const std::string& libraryPath);
    // The engine's file in the folder of the core's library.
    static std::string besideCore();
    // The file load() takes: besideCore() unless another was named. A process that must run
    // without 3D (a test of the 2D side beside a built engine) names one that does not exist.
    static const std::string& engineFile();
    static void setEngineFile(std::string libraryPath);
};
