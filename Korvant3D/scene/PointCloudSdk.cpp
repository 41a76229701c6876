/*
 * Finds the library file, opens it and fills a table with the addresses of its entry points. One
 * process-wide state holds the path, the handle and the table, and the handle doubles as the sign
 * that the binding is done. A path set after that has no effect on the binding, since bind returns
 * at once.
 */
#include "Korvant3D/scene/PointCloudSdk.h"

#include "platform/dynlib/DynamicLibrary.h"
#include "platform/paths/ModuleFiles.h"

#include <filesystem>

namespace {

struct SdkState {
    std::string libraryPath;
    void* library = nullptr;
    PointCloudSdk::Calls calls;
    std::string missingEntry;
};

SdkState& sdk() {
    static SdkState state;
    return state;
}

// The address of bind leads to the module file this code was loaded from.
std::string defaultLibraryPath() {
    const std::filesystem::path engine =
        ModuleFiles::containing(reinterpret_cast<const void*>(&PointCloudSdk::bind));
    return engine.empty() ? std::string()
                          : (engine.parent_path() / PointCloudSdk::libraryFileName).string();
}

} // namespace

void PointCloudSdk::setLibraryPath(const std::string& path) {
    sdk().libraryPath = path;
}

const std::string& PointCloudSdk::libraryPath() {
    SdkState& state = sdk();
    // An empty path counts as not set, so setting an empty one brings the default back.
    if (state.libraryPath.empty())
        state.libraryPath = defaultLibraryPath();
    return state.libraryPath;
}

PointCloudSdk::Binding PointCloudSdk::bind() {
    SdkState& state = sdk();
    if (state.library)
        return Binding::bound;
    std::string failure;
    void* library = DynamicLibrary::open(libraryPath(), failure);
    if (!library)
        return Binding::libraryMissing;
    // Filled apart from the shared state, so that calls() never shows a half-filled table.
    Calls calls;
    bool complete = true;
// The look-ups go on after a miss, so a later missing name replaces an earlier one.
#define POINT_CLOUD_SDK_LOOK_UP(name, type)                                                        \
    calls.name = reinterpret_cast<type>(DynamicLibrary::symbol(library, #name));                   \
    if (!calls.name) {                                                                             \
        complete = false;                                                                          \
        state.missingEntry = #name;                                                                \
    }
    POINT_CLOUD_SDK_ENTRY_POINTS(POINT_CLOUD_SDK_LOOK_UP)
#undef POINT_CLOUD_SDK_LOOK_UP
    if (!complete) {
        DynamicLibrary::close(library);
        return Binding::entryMissing;
    }
    state.library = library;
    state.calls = calls;
    return Binding::bound;
}

bool PointCloudSdk::bound() {
    return sdk().library != nullptr;
}

const PointCloudSdk::Calls& PointCloudSdk::calls() {
    return sdk().calls;
}

const std::string& PointCloudSdk::missingEntry() {
    return sdk().missingEntry;
}
