// The point-cloud library double: the entry points the engine binds, over scenes held in memory.
// Built once whole and once without ptDrawSceneGL, for the binding that finds an entry missing.
#include "tests/Korvant3D/scene/PointCloudSdkDouble.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#define DOUBLE_API extern "C" __attribute__((visibility("default")))

namespace {

struct Library {
    std::string log;
    std::map<std::wstring, std::int64_t> open;
    std::int64_t nextScene = 1;
    std::int32_t initializeAnswer = 1;
    bool throwOnDraw = false;
    std::array<float, 3> lower{};
    std::array<float, 3> upper{};
};

Library& library() {
    static Library state;
    return state;
}

std::string narrow(const wchar_t* text) {
    std::string result;
    for (; text && *text; ++text)
        result += static_cast<char>(*text);
    return result;
}

void logCall(const std::string& line) {
    library().log += line + '\n';
}

std::string sceneName(std::int64_t scene) {
    return std::to_string(scene);
}

} // namespace

DOUBLE_API void PointCloudDouble_Reset() {
    library() = Library{};
}

DOUBLE_API void PointCloudDouble_SetInitializeAnswer(std::int32_t answer) {
    library().initializeAnswer = answer;
}

DOUBLE_API void PointCloudDouble_ThrowOnDraw(bool on) {
    library().throwOnDraw = on;
}

DOUBLE_API void PointCloudDouble_SetBounds(const float* lower, const float* upper) {
    for (int axis = 0; axis < 3; ++axis) {
        library().lower[axis] = lower[axis];
        library().upper[axis] = upper[axis];
    }
}

DOUBLE_API const char* PointCloudDouble_Log() {
    return library().log.c_str();
}

DOUBLE_API void PointCloudDouble_ClearLog() {
    library().log.clear();
}

DOUBLE_API std::int32_t PointCloudDouble_OpenScenes() {
    return static_cast<std::int32_t>(library().open.size());
}

DOUBLE_API std::int32_t ptInitialize(const void*) {
    logCall("ptInitialize");
    return library().initializeAnswer;
}

DOUBLE_API std::int32_t ptSetHostUnits(std::int32_t units) {
    logCall("ptSetHostUnits " + std::to_string(units));
    return 1;
}

DOUBLE_API std::int32_t ptEnable(std::int32_t feature) {
    logCall("ptEnable " + std::to_string(feature));
    return 1;
}

DOUBLE_API std::int32_t ptShaderOptioni(std::int32_t option, std::int32_t value) {
    logCall("ptShaderOptioni " + std::to_string(option) + ' ' + std::to_string(value));
    return 1;
}

DOUBLE_API std::int64_t ptIsOpen(const wchar_t* path) {
    const auto found = library().open.find(path);
    const std::int64_t scene = found == library().open.end() ? 0 : found->second;
    logCall("ptIsOpen " + narrow(path) + " -> " + sceneName(scene));
    return scene;
}

DOUBLE_API std::int64_t ptOpenPOD(const wchar_t* path) {
    std::error_code error;
    const bool readable = std::filesystem::is_regular_file(path, error);
    const std::int64_t scene = readable ? library().nextScene++ : 0;
    if (scene)
        library().open[path] = scene;
    logCall("ptOpenPOD " + narrow(path) + " -> " + sceneName(scene));
    return scene;
}

DOUBLE_API std::int32_t ptShowScene(std::int64_t scene, bool visible) {
    logCall("ptShowScene " + sceneName(scene) + (visible ? " shown" : " hidden"));
    return 1;
}

DOUBLE_API std::int32_t ptNumScenes() {
    return static_cast<std::int32_t>(library().open.size());
}

DOUBLE_API std::int32_t ptSetViewport(std::int32_t viewport) {
    logCall("ptSetViewport " + std::to_string(viewport));
    return 1;
}

DOUBLE_API void ptReadViewFromGL() {
    logCall("ptReadViewFromGL");
}

#ifndef POINT_CLOUD_DOUBLE_WITHOUT_DRAWING
DOUBLE_API void ptDrawSceneGL(std::int64_t scene, bool dynamic) {
    if (library().throwOnDraw)
        throw std::runtime_error("OpenGL version not supported");
    logCall("ptDrawSceneGL " + sceneName(scene) + (dynamic ? " dynamic" : " static"));
}
#endif

DOUBLE_API bool ptSceneBounds(std::int64_t scene, float* lower, float* upper) {
    logCall("ptSceneBounds " + sceneName(scene));
    for (int axis = 0; axis < 3; ++axis) {
        lower[axis] = library().lower[axis];
        upper[axis] = library().upper[axis];
    }
    return scene != 0;
}

DOUBLE_API std::int32_t ptRemoveScene(std::int64_t scene) {
    logCall("ptRemoveScene " + sceneName(scene));
    std::erase_if(library().open, [scene](const auto& entry) { return entry.second == scene; });
    return 1;
}

DOUBLE_API void ptOverrideDrawMode(std::int32_t mode) {
    logCall("ptOverrideDrawMode " + std::to_string(mode));
}
