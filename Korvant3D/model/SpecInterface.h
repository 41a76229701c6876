// The 3D engine's state that belongs to no single object: one per process, from the first model
// initialisation of the engine until it closes.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtRefCounted.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class GraphObject;
class JtMaterial;
class VisualAttributesList;

// How the 3D views show one state of an object: its name (a text number), the group it is
// listed in, its picture in the structure tree and its colour (0x00BBGGRR), as the material the
// state display puts on.
struct KORVANT_3D_API StateStyle {
    std::int32_t textId = 0;
    std::int32_t group = 0;
    std::int32_t imageIndex = 0;
    JtRef<JtMaterial> material;
    std::uint32_t colour = 0;
    std::int32_t displayFields[3]{-1, -1, -1};
    std::int64_t displayWord = 0;
    double displayValue = -1.0;
    bool displayFlag = true;
};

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
    // The visual paths shown in the views.
    std::unique_ptr<VisualAttributesList> visualPaths;
    std::vector<std::unique_ptr<PathEditingTool>> pathTools;
    // The object a load of an object file produced, until it is merged.
    GraphObject* pendingLoadedObject = nullptr;

    // State display styles.
    static constexpr int stateStyleCount = 18;
    // The style of a state bit mask: the highest of bits 0 to 16 set, bit k giving style k + 1;
    // style 0 ("no state") for none.
    static int styleIndexOf(std::uint32_t stateMask);
    const StateStyle& stateStyle(int index) const {
        return stateStyles_.at(static_cast<std::size_t>(index));
    }
    // The name of the state a style shows, from the engine's texts; empty for an index that is no
    // style.
    static std::u16string stateStyleName(int index);

private:
    std::array<StateStyle, stateStyleCount> stateStyles_;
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
