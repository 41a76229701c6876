// Which frames show which point-cloud file and which views draw it: the library started on first
// use, the clouds opened through it, drawn into a view's OpenGL context and removed when no
// frame shows them any more. Without the library no cloud opens and nothing is drawn; the
// entries stay.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/PointCloudSdk.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class Network3D;
class OptView;

class KORVANT_3D_API PointClouds {
public:
    using Scene = PointCloudSdk::Scene;
    // One cloud file and who uses it; two frames of the same file have an entry each (the
    // library shares the open scene).
    struct Entry {
        std::vector<const Network3D*> frames;
        std::vector<OptView*> views;
        // Absolute and normal.
        std::filesystem::path path;
    };
    static constexpr std::uint32_t openGlUnsupportedText = 6088;
    static constexpr std::int32_t hostUnits = 256;
    static constexpr std::int32_t enabledFeature = 2;
    static constexpr std::int32_t shaderOption = 35;
    static constexpr std::int32_t shaderValue = 2;

    // Whether the library is started: bound (a missing entry point goes to the console) and
    // initialised. A failure is tried again at the next call.
    static bool ensurePointCloudLibrary();
    // The registry brought in line with the frame's configured path; the frame's entry or null.
    static Entry* updateFrameCloud(const Network3D& frame);
    // The frame, being destroyed, leaves its entry; the last frame of a file removes its open
    // scene.
    static void releaseFrameCloud(const Network3D& frame);
    // The view leaves its entry and joins that of the frame (none: no entry); the entry or null.
    static Entry* moveViewToFrameCloud(OptView& view, const Network3D* frame);
    // The frame's cloud opened (hidden) or the open scene of its file; 0 without an entry, the
    // library or a readable file.
    static Scene openFrameCloud(const Network3D& frame);
    // The file's cloud opened (hidden) or its open scene; 0 without the library or a readable
    // file.
    static Scene openFile(const std::filesystem::path& path);
    // Drawn with the stored matrices into the current OpenGL context; false for scene 0, no
    // loaded scene, or a library that failed to draw (with a message the first time; it is not
    // asked to draw again).
    static bool drawPointCloud(Scene scene);
    // The lower corner, then the upper; all 0 when the library cannot tell.
    static std::array<double, 6> getSceneBounds(Scene scene);
    // An absolute path as it stands, a relative one joined to the model's folder (the current
    // folder for a model without an absolute path); empty when nothing is configured or the
    // joined path passes 259 characters.
    static std::filesystem::path resolvePointCloudPath(const std::u16string& configured);
    // The matrices, column-major, a view stores before it asks for a cloud to be drawn.
    static void storeMatrices(const std::array<float, 16>& modelView,
                              const std::array<float, 16>& projection);
    // Around the facade's off-screen scene picture.
    static void overrideDrawMode(bool on);
    static const std::vector<Entry>& entries();
};
