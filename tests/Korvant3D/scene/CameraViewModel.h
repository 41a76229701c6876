// A frame "Hall" holding stations with boxes, and views on it drawn into no render context but
// measured in pixels, for the tests of a view's cameras.
#pragma once

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/OptViewList.h"
#include "platform/jt/JtViewpoint.h"
#include "tests/Korvant3D/scene/MatrixExpectations.h"
#include "tests/Korvant3D/scene/SceneModelTest.h"
#include "tests/platform/jt/BoxShape.h"

#include <gtest/gtest.h>

#include <string_view>

class CameraViewModel : public SceneModelTest {
protected:
    void SetUp() override {
        SceneModelTest::SetUp();
        hall = Network3D::createNetworkObject(root, nullptr, 4);
        hall->setName("Hall");
    }

    // A station in the frame whose visible graphic is a box of these corners in its own frame.
    StationaryObject* stationWithBox(Network3D* frame, const char* name,
                                     const std::array<float, 3>& min,
                                     const std::array<float, 3>& max) {
        auto* station = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        station->setName(name);
        frame->addIndexedChild(station, true);
        KvGraphic* group = getDefaultGraphicGroup(*station->sceneNode());
        group->setGraphicFlag(KvGraphic::visible, true);
        group->appendChild(boxShape(min, max));
        return station;
    }
    static void setPosition(GraphObject* object, const DCoordinate3d& position) {
        static_cast<Attribute_Coordinate*>(object->attribute(GraphObject::positionAttribute))
            ->set(position);
    }
    static GraphObject* childNamed(const GraphObject* object, const char* name) {
        for (GraphObject* child = object->firstChild(); child; child = child->nextSibling())
            if (std::string_view(child->getName()) == name)
                return child;
        return nullptr;
    }
    // A view on the frame of so many pixels.
    OptView* openView(int width, int height, GraphObject* shown = nullptr) {
        OptView* view = OptViewList::createView(nullptr, shown ? shown : hall);
        view->resize(width, height);
        return view;
    }
    static DCoordinate3d lookFrom(const OptView& view) {
        const JtViewpoint::Vec3& from = view.viewingPlatform()->viewpoint()->lookFrom();
        return {from[0], from[1], from[2]};
    }
    // The camera's viewing direction of unit length.
    static DCoordinate3d looking(const OptView& view) {
        JtViewpoint::Vec3 unit;
        EXPECT_TRUE(view.viewingPlatform()->viewpoint()->direction(unit));
        return {unit[0], unit[1], unit[2]};
    }

    Network3D* hall = nullptr;
};
