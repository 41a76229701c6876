#include "KorvantCore/api/Engine3dLibrary.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/paths/ModuleFiles.h"

namespace {

// The library is never unloaded, so its facade stays valid to the end.
Vantrix3dAPI* loadedEngine = nullptr;

} // namespace

Vantrix3dAPI* Engine3dLibrary::load() {
    return loadedEngine ? loadedEngine : load(besideCore());
}

Vantrix3dAPI* Engine3dLibrary::load(const std::string& libraryPath) {
    if (loadedEngine)
        return loadedEngine;
    std::string failure;
    void* library = DynamicLibrary::open(libraryPath, failure);
    if (!library)
        return nullptr;
    using Factory = Vantrix3dAPI* (*)();
    auto factory = reinterpret_cast<Factory>(DynamicLibrary::symbol(library, factoryName));
    if (!factory)
        return nullptr;
    Vantrix3dAPI* engine = factory();
    if (!engine)
        return nullptr;
    loadedEngine = engine;
    Vantrix3dAPI::install(engine);
    engine->doDelayedInitialization();
    return engine;
}

std::string Engine3dLibrary::besideCore() {
    const std::filesystem::path core = ModuleFiles::containing(reinterpret_cast<const void*>(
        static_cast<Vantrix3dAPI* (*)(const std::string&)>(&Engine3dLibrary::load)));
    return core.empty() ? std::string() : (core.parent_path() / fileName).string();
}
