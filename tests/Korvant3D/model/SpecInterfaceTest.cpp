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
        SpecInterface spec;
        EXPECT_EQ(currentSpec, &spec);
        EXPECT_EQ(spec.multiPasteCount, 1);
        EXPECT_EQ(spec.multiPasteOffset[0], 2.0);
        currentRoot = GraphObject::createGraphObject(nullptr, nullptr, 4);
        GraphObject* edited = GraphObject::createGraphObject(currentRoot, nullptr, 4);
        GraphObject* other = GraphObject::createGraphObject(currentRoot, nullptr, 4);
        spec.addPathTool(std::make_unique<ToolOf>(edited, destroyed));
        spec.addPathTool(std::make_unique<ToolOf>(other, destroyed));
        spec.addPathTool(std::make_unique<ToolOf>(edited, destroyed));
        spec.currentPathTool = spec.pathTools.back().get();
        spec.currentToolboxObject = edited;

        edited->deleteObject();
        EXPECT_EQ(destroyed, 2);
        EXPECT_EQ(spec.pathToolCount(), 1);
        EXPECT_EQ(spec.currentPathTool, nullptr);
        EXPECT_EQ(spec.currentToolboxObject, nullptr);
        engineMode = engineModePostProcessingRead;
    }
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(currentSpec, nullptr);
    EXPECT_EQ(currentRoot, nullptr);
    EXPECT_EQ(engineMode, engineModeNormal);
}

TEST(SpecInterface, TheStateForgetsARootAndALoadedObjectThatAreDeleted) {
    SpecInterface spec;
    currentRoot = GraphObject::createGraphObject(nullptr, nullptr, 4);
    spec.pendingLoadedObject = GraphObject::createGraphObject(currentRoot, nullptr, 4);
    spec.pendingLoadedObject->deleteObject();
    EXPECT_EQ(spec.pendingLoadedObject, nullptr);
    currentRoot->deleteObject();
    EXPECT_EQ(currentRoot, nullptr);
}

} // namespace
