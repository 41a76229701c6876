#include "Korvant3D/model/SpecInterface.h"

#include "Korvant3D/model/GraphObject.h"

#include <algorithm>

SpecInterface* currentSpec = nullptr;
GraphObject* currentRoot = nullptr;
std::int32_t engineMode = engineModeNormal;
std::int32_t loadDepth = 0;

SpecInterface::SpecInterface() {
    currentSpec = this;
}

SpecInterface::~SpecInterface() {
    engineMode = engineModeNormal;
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
    if (currentPathTool && currentPathTool->editedObject() == object)
        currentPathTool = nullptr;
    std::erase_if(pathTools, [object](const std::unique_ptr<PathEditingTool>& tool) {
        return tool->editedObject() == object;
    });
}
