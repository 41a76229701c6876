// The 3D engine's state that belongs to no single object: one per process, from the first model
// initialisation of the engine until it closes.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class GraphObject;

// An open path-editing tool; the one of an object goes when the object is deleted.
class PathEditingTool {
public:
    virtual ~PathEditingTool() = default;
    // The object whose paths the tool edits.
    virtual GraphObject* editedObject() const = 0;
};

class KORVANT_3D_API SpecInterface {
public:
    static constexpr std::int32_t minMultiPasteCount = 1;
    static constexpr std::int32_t maxMultiPasteCount = 1000;

    // Becomes currentSpec.
    SpecInterface();
    SpecInterface(const SpecInterface&) = delete;
    SpecInterface& operator=(const SpecInterface&) = delete;
    // The engine back to normal, the root object and the tools gone, currentSpec cleared.
    virtual ~SpecInterface();

    void addPathTool(std::unique_ptr<PathEditingTool> tool);
    // Deletes every tool that edits the object; the current tool too when it is one of them.
    void deletePathToolsOf(const GraphObject* object);
    int pathToolCount() const { return static_cast<int>(pathTools.size()); }

    // The 3D object of the building block selected in the core's toolbox; null when none.
    GraphObject* currentToolboxObject = nullptr;
    std::int32_t multiPasteCount = 1;
    // Metres between the copies of a multiple paste.
    std::array<double, 3> multiPasteOffset{2.0, 0.0, 0.0};
    PathEditingTool* currentPathTool = nullptr;
    std::vector<std::unique_ptr<PathEditingTool>> pathTools;
    // The object a load of an object file produced, until it is merged.
    GraphObject* pendingLoadedObject = nullptr;
};

// What the engine is doing; other code asks before it looks origins up or touches the scene.
enum EngineMode : std::int32_t {
    engineModeNormal = 0,
    engineModeReading3DText = 1,
    engineModePostProcessingRead = 2,
};

// The engine's state, null before the 3D part starts and after it closes.
KORVANT_3D_API extern SpecInterface* currentSpec;
// The root object of the current model's 3D objects.
KORVANT_3D_API extern GraphObject* currentRoot;
KORVANT_3D_API extern std::int32_t engineMode;
// Above 0 while objects are made in bulk: adding and removing children leaves the scene alone,
// which is attached afterwards.
KORVANT_3D_API extern std::int32_t loadDepth;
