/*
 * Checks the look of an interface object's class and how an instance counts towards the box of the
 * frame that contains it. The fixture builds a root, the interface class and a frame; the second
 * test puts a box-shaped object and an interface into the frame and asks for their common bounds.
 */
#include "Korvant3D/objects/Interface3D.h"

#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"

#include <gtest/gtest.h>

namespace {

class InterfaceOfAFrame : public ::testing::Test {
protected:
    void SetUp() override {
        top = GraphObject::createGraphObject(nullptr, nullptr, 4);
        interfaceClass = Interface3D::createClassFromScratch(top);
        frame = Network3D::createNetworkObject(top, nullptr, 4);
        frame->setName("Cell");
    }
    // Deleting the root is the only cleanup, so whatever a test creates has to be attached
    // somewhere beneath it.
    void TearDown() override { top->deleteObject(); }

    GraphObject* top = nullptr;
    Interface3D* interfaceClass = nullptr;
    Network3D* frame = nullptr;
};

TEST_F(InterfaceOfAFrame, TheClassIsARedConePointingAlongY) {
    EXPECT_EQ(interfaceClass->parent(), top);
    EXPECT_FALSE(interfaceClass->hasRealOrigin());
    const JtBBox& box = interfaceClass->getBoundingBox(false);
    // The cone has a radius of 0.3 about the y axis and reaches from y = 0 to 0.75.
    EXPECT_NEAR(box.min[0], -0.3, 1e-6);
    EXPECT_NEAR(box.max[0], 0.3, 1e-6);
    EXPECT_NEAR(box.min[1], 0, 1e-6);
    EXPECT_NEAR(box.max[1], 0.75, 1e-6);
    EXPECT_NEAR(box.min[2], -0.3, 1e-6);
    EXPECT_NEAR(box.max[2], 0.3, 1e-6);
    KvGraphic* group = getDefaultGraphicGroup(*interfaceClass->sceneNode());
    ASSERT_TRUE(group && group->numChildren() == 1);
    NodeMaterialRecord material;
    readJtMaterial(findUserMaterial(*group->child(0)), material);
    EXPECT_EQ(material.diffuse, 204u);
}

TEST_F(InterfaceOfAFrame, AnInterfaceWidensTheFramesBoxByItsCentreOnly) {
    auto* press = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    press->setName("Press");
    // The object is created without a parent and joins the tree here, which also brings it under
    // the root's cleanup.
    frame->addIndexedChild(press, true);
    press->replaceDefaultGraphic(*createBoxPrimitive({1, 1, 1}));
    Interface3D* gate = Interface3D::createInstance(nullptr, interfaceClass, 0);
    gate->setName("Gate");
    frame->addIndexedChild(gate, true);
    static_cast<Attribute_Coordinate*>(gate->attribute(GraphObject::positionAttribute))
        ->set({3, 0, 0});
    // The content is switched on before the box is asked for, as the test is about what the
    // children add.
    static_cast<Attribute_Bool*>(frame->attribute(GraphObject::showContentAttribute))->set(true);
    JtBBox box;
    frame->getBoundingBoxIn(GraphObject::Matrix4(), box);
    EXPECT_NEAR(box.max[0], 3, 1e-6) << "the cone's centre, not its rim at 3.3";
    // The height of 0.5 comes from the unit box alone. The cone reaches 0.75 in y and would raise
    // it if its shape counted.
    EXPECT_NEAR(box.max[1], 0.5, 1e-6);
    EXPECT_NEAR(box.min[0], -0.5, 1e-6);
}

} // namespace
