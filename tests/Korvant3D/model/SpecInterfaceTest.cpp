#include "Korvant3D/model/SpecInterface.h"

#include "Korvant3D/model/GraphObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ToolOf final : public PathEditingTool {
public:
    ToolOf(GraphObject* object, int& destroyed) : object_(object), destroyed_(destroyed) {}
    ~ToolOf() override { ++destroyed_; }
    GraphObject* editedObject() const override { return object_; }

private:
    GraphObject* object_;
    int& destroyed_;
};

TEST(SpecInterface, ADeletedObjectTakesItsToolsAndToolboxPlaceAlong) {
    int destroyed = 0;
    {
        SpecInterface engineState;
        EXPECT_EQ(currentSpec, &engineState);
        EXPECT_EQ(engineState.multiPasteCount, 1);
        EXPECT_EQ(engineState.multiPasteOffset[0], 2.0);
        currentRoot = GraphObject::createGraphObject(nullptr, nullptr, 4);
        GraphObject* edited = GraphObject::createGraphObject(currentRoot, nullptr, 4);
        GraphObject* other = GraphObject::createGraphObject(currentRoot, nullptr, 4);
        engineState.addPathTool(std::make_unique<ToolOf>(edited, destroyed));
        engineState.addPathTool(std::make_unique<ToolOf>(other, destroyed));
        engineState.addPathTool(std::make_unique<ToolOf>(edited, destroyed));
        engineState.currentPathTool = engineState.pathTools.back().get();
        engineState.currentToolboxObject = edited;

        edited->deleteObject();
        EXPECT_EQ(destroyed, 2);
        EXPECT_EQ(engineState.pathToolCount(), 1);
        EXPECT_EQ(engineState.currentPathTool, nullptr);
        EXPECT_EQ(engineState.currentToolboxObject, nullptr);
        engineMode = engineModePostProcessingRead;
    }
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(currentSpec, nullptr);
    EXPECT_EQ(currentRoot, nullptr);
    EXPECT_EQ(engineMode, engineModeNormal);
}

TEST(SpecInterface, TheStateForgetsARootAndALoadedObjectThatAreDeleted) {
    SpecInterface engineState;
    currentRoot = GraphObject::createGraphObject(nullptr, nullptr, 4);
    engineState.pendingLoadedObject = GraphObject::createGraphObject(currentRoot, nullptr, 4);
    engineState.pendingLoadedObject->deleteObject();
    EXPECT_EQ(engineState.pendingLoadedObject, nullptr);
    currentRoot->deleteObject();
    EXPECT_EQ(currentRoot, nullptr);
}

} // namespace
