/*
 * Opens the engine's shared library and keeps the one facade that its factory returns. Calls
 * without a path take their file from engineFile() and end in the load that takes one; that load
 * looks at the loaded engine first, then at the failed paths, and only then opens the library.
 */
#include "KorvantCore/api/Engine3dLibrary.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/paths/ModuleFiles.h"

#include <optional>
#include <set>
#include <utility>

namespace {

// The library is never unloaded, so its facade stays valid to the end.
Vantrix3dAPI* loadedEngine = nullptr;
// Paths whose library did not load, did not hold the factory or whose factory handed out none.
std::set<std::string> failedLibraries;
// Unset until engineFile() works out the default or setEngineFile() names a file.
std::optional<std::string> namedEngineFile;

Vantrix3dAPI* engineOf(const std::string& libraryPath) {
    std::string failure;
    void* library = DynamicLibrary::open(libraryPath, failure);
    if (!library)
        return nullptr;
    using Factory = Vantrix3dAPI* (*)();
    auto factory =
        reinterpret_cast<Factory>(DynamicLibrary::symbol(library, Engine3dLibrary::factoryName));
    return factory ? factory() : nullptr;
}

} // namespace

Vantrix3dAPI* Engine3dLibrary::load() {
    return loadedEngine ? loadedEngine : load(engineFile());
}

Vantrix3dAPI* Engine3dLibrary::installedOrLoaded() {
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    return engine ? engine : load();
}

Vantrix3dAPI* Engine3dLibrary::load(const std::string& libraryPath) {
    // The first engine that loads wins: from then on the path is ignored, even if it names another
    // library.
    if (loadedEngine)
        return loadedEngine;
    if (failedLibraries.contains(libraryPath))
        return nullptr;
    Vantrix3dAPI* engine = engineOf(libraryPath);
    if (!engine) {
        failedLibraries.insert(libraryPath);
        return nullptr;
    }
    // Set before the start-up below, so a load() made during the initialization returns this
    // engine instead of opening the library again.
    loadedEngine = engine;
    Vantrix3dAPI::install(engine);
    engine->doDelayedInitialization();
    return engine;
}

Vantrix3dAPI* Engine3dLibrary::reload(const std::string& libraryPath) {
    failedLibraries.erase(libraryPath);
    return load(libraryPath);
}

std::string Engine3dLibrary::besideCore() {
    // The cast picks the overload that takes a path; its address serves only to find the module
    // containing this code.
    const std::filesystem::path core = ModuleFiles::containing(reinterpret_cast<const void*>(
        static_cast<Vantrix3dAPI* (*)(const std::string&)>(&Engine3dLibrary::load)));
    return core.empty() ? std::string() : (core.parent_path() / fileName).string();
}

const std::string& Engine3dLibrary::engineFile() {
    if (!namedEngineFile)
        namedEngineFile = besideCore();
    return *namedEngineFile;
}

// Has no effect on an engine already loaded.
void Engine3dLibrary::setEngineFile(std::string libraryPath) {
    namedEngineFile = std::move(libraryPath);
}
