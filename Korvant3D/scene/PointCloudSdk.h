// The point-cloud library of another firm, for point databases (*.pod): loaded at run time from
// beside the engine when it is installed, its entry points looked up by name. It is bound only
// when the library loads and every entry point is found; once bound it stays for the process.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>
#include <string>
#include <type_traits>

// The entry points this system calls, with the signatures it calls them by.
#define POINT_CLOUD_SDK_ENTRY_POINTS(X)                                                            \
    X(ptInitialize, std::int32_t (*)(const void* startup))                                         \
    X(ptSetHostUnits, std::int32_t (*)(std::int32_t units))                                        \
    X(ptEnable, std::int32_t (*)(std::int32_t feature))                                            \
    X(ptShaderOptioni, std::int32_t (*)(std::int32_t option, std::int32_t value))                  \
    X(ptIsOpen, PointCloudSdk::Scene (*)(const wchar_t* path))                                     \
    X(ptOpenPOD, PointCloudSdk::Scene (*)(const wchar_t* path))                                    \
    X(ptShowScene, std::int32_t (*)(PointCloudSdk::Scene scene, bool visible))                     \
    X(ptNumScenes, std::int32_t (*)())                                                             \
    X(ptSetViewport, std::int32_t (*)(std::int32_t viewport))                                      \
    X(ptReadViewFromGL, void (*)())                                                                \
    X(ptDrawSceneGL, void (*)(PointCloudSdk::Scene scene, bool dynamic))                           \
    X(ptSceneBounds, bool (*)(PointCloudSdk::Scene scene, float* lower, float* upper))             \
    X(ptRemoveScene, std::int32_t (*)(PointCloudSdk::Scene scene))                                 \
    X(ptOverrideDrawMode, void (*)(std::int32_t mode))

class KORVANT_3D_API PointCloudSdk {
public:
    // A scene the library has open; 0 for none.
    using Scene = std::int64_t;
    static constexpr const char* libraryFileName = "libPointoolsVortexAPI64.so";

    struct Calls {
#define POINT_CLOUD_SDK_MEMBER(name, type) std::type_identity_t<type> name = nullptr;
        POINT_CLOUD_SDK_ENTRY_POINTS(POINT_CLOUD_SDK_MEMBER)
#undef POINT_CLOUD_SDK_MEMBER
    };
    enum class Binding { bound, libraryMissing, entryMissing };

    // The library file; beside the engine's library unless set.
    static void setLibraryPath(const std::string& path);
    static const std::string& libraryPath();
    // Binds the library unless it is bound; a failure leaves it unbound, so that the next call
    // tries again.
    static Binding bind();
    static bool bound();
    // Every entry point set once bound.
    static const Calls& calls();
    // The last entry point the library lacked; empty when none was missing.
    static const std::string& missingEntry();
};
