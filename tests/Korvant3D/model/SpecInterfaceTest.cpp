/*
 * Checks how the engine state follows the objects it points to, and how it picks and fills the
 * styles for object states. Deleting an object must remove its path tools and clear the pointers
 * to it, and ending the state must reset the globals currentSpec, currentRoot and engineMode. The
 * style tests go from a state mask to a style index, and from an index to the text, colour and
 * material of the style.
 */
#include "Korvant3D/model/SpecInterface.h"

#include "Korvant3D/model/GraphObject.h"
#include "platform/jt/JtMaterial.h"
#include "tests/Korvant3D/model/OwnEngineState.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Stands in for a real path tool and counts its own destruction. The counter is held by reference,
// so it must outlive the tool.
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
    // Declared outside the inner block, so it outlives the state made there and still holds during
    // the checks on the globals at the end.
    const EngineStateSetAside aside;
    {
        SpecInterface engineState;
        EXPECT_EQ(currentSpec, &engineState);
        EXPECT_EQ(engineState.multiPasteCount, 1);
        EXPECT_EQ(engineState.multiPasteOffset[0], 2.0);
        currentRoot = GraphObject::createGraphObject(nullptr, nullptr, 4);
        GraphObject* edited = GraphObject::createGraphObject(currentRoot, nullptr, 4);
        GraphObject* other = GraphObject::createGraphObject(currentRoot, nullptr, 4);
        engineState.addPathTool(std::make_unique<ToolOf>(edited, destroyed));
        // The tool of the other object sits between the two of the edited one, so the removal has
        // to find both and keep the middle one.
        engineState.addPathTool(std::make_unique<ToolOf>(other, destroyed));
        engineState.addPathTool(std::make_unique<ToolOf>(edited, destroyed));
        // A plain pointer into a tool that pathTools owns; it would dangle if the deletion below
        // did not clear it.
        engineState.currentPathTool = engineState.pathTools.back().get();
        engineState.currentToolboxObject = edited;

        edited->deleteObject();
        EXPECT_EQ(destroyed, 2);
        EXPECT_EQ(engineState.pathToolCount(), 1);
        EXPECT_EQ(engineState.currentPathTool, nullptr);
        EXPECT_EQ(engineState.currentToolboxObject, nullptr);
        // Set away from normal so that the check after the block can see the state's end put it
        // back.
        engineMode = engineModePostProcessingRead;
    }
    // Two tools went with the edited object, and the third goes with the state that owned it.
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(currentSpec, nullptr);
    EXPECT_EQ(currentRoot, nullptr);
    EXPECT_EQ(engineMode, engineModeNormal);
}

TEST(SpecInterface, TheStateForgetsARootAndALoadedObjectThatAreDeleted) {
    OwnEngineState engineState;
    currentRoot = GraphObject::createGraphObject(nullptr, nullptr, 4);
    engineState.pendingLoadedObject = GraphObject::createGraphObject(currentRoot, nullptr, 4);
    // Called through the very pointer that the deletion must clear.
    engineState.pendingLoadedObject->deleteObject();
    EXPECT_EQ(engineState.pendingLoadedObject, nullptr);
    currentRoot->deleteObject();
    EXPECT_EQ(currentRoot, nullptr);
}

// The index is the position of the highest set bit plus one: 0x9 has bits 0 and 3, which gives 4,
// and 0x10001 gives 17. No bit gives 0, and so does 0x20000, whose bit 17 lies beyond the last
// style.
TEST(SpecInterface, AStateMaskShowsTheStyleOfItsHighestBit) {
    struct Case {
        std::uint32_t mask;
        int style;
    };
    const Case cases[] = {{0, 0},      {0x1, 1},      {0x9, 4},      {0x20, 6},
                          {0x400, 11}, {0x10000, 17}, {0x10001, 17}, {0x20000, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(SpecInterface::styleIndexOf(c.mask), c.style) << c.mask;
}

TEST(SpecInterface, EachStateStyleGlowsInItsColour) {
    OwnEngineState engineState;
    const StateStyle& none = engineState.stateStyle(0);
    EXPECT_EQ(none.textId, 6066);
    EXPECT_EQ(none.colour, 0x808080u);
    const StateStyle& paused = engineState.stateStyle(4);
    EXPECT_EQ(paused.textId, 6070);
    EXPECT_EQ(paused.group, 2);
    EXPECT_EQ(paused.imageIndex, 26);
    ASSERT_NE(paused.material.get(), nullptr);
    // 0xFF0000 is blue: red sits in the low byte.
    EXPECT_EQ(paused.material->emissionColor(), (JtMaterial::Color{0, 0, 1, 1}));
    // The diffuse colour is the same dark grey in all three channels, 20 / 255 or about 0.08, so
    // that the colour of the state comes from the emission.
    const float dark = 0x14 / 255.0f;
    EXPECT_EQ(paused.material->diffuseColor(), (JtMaterial::Color{dark, dark, dark, 1}));
    const StateStyle& last = engineState.stateStyle(SpecInterface::stateStyleCount - 1);
    EXPECT_EQ(last.textId, 6083);
    EXPECT_EQ(last.displayValue, -1.0);
    EXPECT_TRUE(last.displayFlag);
}

} // namespace
