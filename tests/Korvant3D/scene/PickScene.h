// A view looking down on a frame "Line" (camera at height 15 over the origin, 100 x 100 pixels)
// that holds, from left to right: a conveyor with a moving unit and a sensor on it, a frame
// with a press, a pure 3D pallet of a pure 3D board with a bolt that has a model object, and
// the frame's own graphic at the top. The inner frame shows its content. Each part's box lies where
// the cursor points in the cases; the objects bound to a model object say so on their nodes.
#pragma once

#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvModelContext.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptViewList.h"
#include "platform/jt/VisMetaDataNode.h"
#include "tests/Korvant3D/scene/SceneModelTest.h"
#include "tests/platform/jt/BoxShape.h"

#include <gtest/gtest.h>

class PickScene : public SceneModelTest {
protected:
    void SetUp() override {
        SceneModelTest::SetUp();
        line = Network3D::createNetworkObject(root, nullptr, 4);
        line->setName("Line");
        conveyor = boxed(GraphObject::create<StationaryObject>(nullptr, nullptr, 4), line,
                         {-3.5f, -1, -1}, {-0.5f, 1, 1});
        unit = boxed(GraphObject::create<MovableObject>(conveyor, nullptr, 4), nullptr,
                     {-3, -0.5f, 1}, {-2, 0.5f, 1.5f});
        sensor = boxed(GraphObject::create<Sensor3D>(conveyor, nullptr, 4), nullptr,
                       {-1.5f, -0.5f, 1}, {-1, 0.5f, 1.5f});
        frame = Network3D::createNetworkObject(line, nullptr, 4);
        frame->setName("Cell");
        frame->sceneNode()->setUnbound(false);
        press = boxed(GraphObject::create<StationaryObject>(nullptr, nullptr, 4), frame,
                      {-0.25f, -1, -1}, {0.25f, 1, 1});
        static_cast<Attribute_Bool*>(frame->attribute(GraphObject::showContentAttribute))
            ->set(true);
        pallet = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        line->addIndexedChild(pallet, true);
        board = boxed(GraphObject::create<StationaryObject>(pallet, nullptr, 4), nullptr,
                      {0.5f, -1, -1}, {3.5f, 1, 0}, false);
        bolt = boxed(GraphObject::create<StationaryObject>(board, nullptr, 4), nullptr,
                     {1.5f, -0.5f, 0}, {2.5f, 0.5f, 1});
        lineGraphic = getDefaultGraphicGroup(*line->sceneNode());
        lineGraphic->setGraphicFlag(KvGraphic::visible, true);
        lineGraphic->setGraphicFlag(KvGraphic::internal, true);
        lineBox = boxShape({-1, 2.5f, -1}, {1, 3.5f, 1});
        lineGraphic->appendChild(lineBox);

        view = OptViewList::createView(nullptr, line);
        view->resize(100, 100);
        // The pixels below are worked out for the camera 15 above the origin, looking down; a
        // new view fits its scene instead.
        view->setEye({0, 0, 15});
        view->applyCamera();
    }

    // The object with a visible box of its own, under the frame when one is given.
    template <class Object>
    static Object* boxed(Object* object, Network3D* frame, const std::array<float, 3>& min,
                         const std::array<float, 3>& max, bool boundToModel = true) {
        if (frame)
            frame->addIndexedChild(object, true);
        object->sceneNode()->setUnbound(!boundToModel);
        KvGraphic* group = getDefaultGraphicGroup(*object->sceneNode());
        group->setGraphicFlag(KvGraphic::visible, true);
        group->appendChild(boxShape(min, max));
        return object;
    }

    // The pixel straight above a point at the height of the boxes' tops (y from the bottom).
    static std::array<int, 2> pixelAbove(double x, double y, double height) {
        const double halfSide = (15 - height) * 0.24932800284318069; // tan 14 degrees
        return {static_cast<int>(50 + 50 * x / halfSide), static_cast<int>(50 + 50 * y / halfSide)};
    }
    void pointAt(double x, double y, double height) {
        const auto pixel = pixelAbove(x, y, height);
        view->setCursorPosition(pixel[0], pixel[1]);
    }

    static KvPath pathOf(std::initializer_list<JtNode*> nodes) {
        KvPath path;
        for (JtNode* node : nodes)
            EXPECT_TRUE(path.append(JtRef<JtNode>(node)));
        return path;
    }
    JtNode* sceneRoot() const { return root->modelContext()->logicalSceneGraph(0); }
    KvContent* contentOf(GraphObject* object) const { return object->getContentNode(); }
    static JtNode* defaultGraphicOf(GraphObject* object) {
        return getDefaultGraphicGroup(*object->sceneNode());
    }
    static JtNode* shapeOf(GraphObject* object) {
        return getDefaultGraphicGroup(*object->sceneNode())->child(0);
    }
    // The raw path of a view's pick down to the object's box.
    KvPath rawPathTo(std::initializer_list<GraphObject*> objects) const {
        KvPath path = pathOf({sceneRoot(), view->root(), contentOf(line)});
        GraphObject* last = nullptr;
        for (GraphObject* object : objects) {
            if (last) {
                EXPECT_TRUE(path.append(JtRef<JtNode>(contentOf(last))));
            }
            EXPECT_TRUE(path.append(JtRef<JtNode>(object->sceneNode())));
            last = object;
        }
        EXPECT_TRUE(path.append(JtRef<JtNode>(defaultGraphicOf(last))));
        EXPECT_TRUE(path.append(JtRef<JtNode>(shapeOf(last))));
        return path;
    }

    Network3D* line = nullptr;
    StationaryObject* conveyor = nullptr;
    MovableObject* unit = nullptr;
    Sensor3D* sensor = nullptr;
    Network3D* frame = nullptr;
    StationaryObject* press = nullptr;
    StationaryObject* pallet = nullptr;
    StationaryObject* board = nullptr;
    StationaryObject* bolt = nullptr;
    KvGraphic* lineGraphic = nullptr;
    JtRef<JtTriStripSet> lineBox;
    OptView* view = nullptr;
};
