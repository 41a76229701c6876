/*
 * Holds the engine-wide globals and the object that owns the styles and path tools. The
 * constructor turns the constant style table into materials and then publishes itself as
 * currentSpec; the destructor takes everything down in a fixed order, with currentSpec last.
 * Styles are addressed by index, which styleIndexOf() derives from a state mask.
 */
#include "Korvant3D/model/SpecInterface.h"

#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "platform/jt/JtMaterial.h"

#include <algorithm>

SpecInterface* currentSpec = nullptr;
GraphObject* currentRoot = nullptr;
std::int32_t engineMode = engineModeNormal;
std::int32_t loadDepth = 0;

namespace {

struct StateStyleRow {
    std::int32_t textId;
    std::int32_t group;
    std::int32_t imageIndex;
    std::uint32_t colour;
};

// By style index: "no state", then the states of the mask bits 0 to 16.
constexpr StateStyleRow stateStyleRows[SpecInterface::stateStyleCount] = {
    {6066, 1, 19, 0x808080}, {6067, 1, 20, 0x0000FF}, {6068, 1, 22, 0xAA9BFF},
    {6069, 2, 24, 0xFFA040}, {6070, 2, 26, 0xFF0000}, {6071, 3, 28, 0xFF1EBE},
    {6072, 3, 30, 0x2D2D2D}, {6073, 3, 32, 0xE2E2E2}, {6074, 4, 34, 0x00F500},
    {6075, 4, 36, 0x00EBF5}, {6076, 5, 38, 0x328EBE}, {6077, 6, 40, 0xFFF500},
    {6078, 7, 42, 0x008FFF}, {6080, 1, 44, 0x00DE00}, {6081, 2, 46, 0xFF3C8C},
    {6082, 3, 48, 0x8C8C8C}, {6079, 4, 50, 0x0A32FF}, {6083, 5, 52, 0xDEDEDE},
};

// The dark diffuse base every state material glows over, so that an indicator shines in its
// colour whatever the light.
constexpr std::uint32_t stateDiffuse = 0x141414;

// Ambient and specular are zero, so apart from the faint diffuse base only the emissive colour
// shows.
JtRef<JtMaterial> makeStyleMaterial(std::uint32_t colour) {
    NodeMaterialRecord record;
    record.diffuse = stateDiffuse;
    record.ambient = record.specular = 0;
    record.emissive = colour;
    record.shininess = 0;
    return createTaggedMaterial(record);
}

} // namespace

SpecInterface::SpecInterface() : visualPaths(std::make_unique<VisualAttributesList>()) {
    for (std::size_t i = 0; i < stateStyles_.size(); ++i) {
        const StateStyleRow& row = stateStyleRows[i];
        StateStyle& style = stateStyles_[i];
        style.textId = row.textId;
        style.group = row.group;
        style.imageIndex = row.imageIndex;
        style.colour = row.colour;
        style.material = makeStyleMaterial(row.colour);
    }
    // Set last, when all styles have their materials.
    currentSpec = this;
}

std::u16string SpecInterface::stateStyleName(int index) {
    const std::u16string* name =
        index >= 0 && index < stateStyleCount
            ? EngineStrings::find(static_cast<std::uint32_t>(stateStyleRows[index].textId))
            : nullptr;
    return name ? *name : std::u16string();
}

// Searches from bit 16 down, so the highest state wins: mask 5 has bits 0 and 2 set and gives
// style 3. Bits above 16 are ignored, so a mask with bit 17 alone gives 0.
int SpecInterface::styleIndexOf(std::uint32_t stateMask) {
    for (int bit = stateStyleCount - 2; bit >= 0; --bit)
        if (stateMask & (1u << bit))
            return bit + 1;
    return 0;
}

SpecInterface::~SpecInterface() {
    engineMode = engineModeNormal;
    visualPaths.reset();
    // The root goes while the tools and currentSpec still exist, so code that runs during its
    // deletion can still reach deletePathToolsOf() through it.
    delete std::exchange(currentRoot, nullptr);
    currentPathTool = nullptr;
    pathTools.clear();
    if (currentSpec == this)
        currentSpec = nullptr;
}

void SpecInterface::addPathTool(std::unique_ptr<PathEditingTool> tool) {
    if (tool)
        pathTools.push_back(std::move(tool));
}

void SpecInterface::deletePathToolsOf(const GraphObject* object) {
    // The current tool is only borrowed from pathTools. It must be cleared before the erase, as
    // afterwards the pointer would lead to a destroyed tool.
    if (currentPathTool && currentPathTool->editedObject() == object)
        currentPathTool = nullptr;
    std::erase_if(pathTools, [object](const std::unique_ptr<PathEditingTool>& tool) {
        return tool->editedObject() == object;
    });
}
