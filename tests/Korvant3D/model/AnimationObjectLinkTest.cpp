#include "Korvant3D/model/Attribute_ObjectLink.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/StationaryObject.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimationObjectLink, OnlyAStationaryObjectLendsItsAnimation) {
    GraphObject* root = GraphObject::createGraphObject(nullptr, nullptr, 4);
    auto* conveyor = GraphObject::create<StationaryObject>(root, nullptr, 4);
    conveyor->setName("Conveyor");
    auto* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    station->setName("Station");
    auto* unit = GraphObject::create<MovableObject>(root, nullptr, 4);
    unit->setName("Unit");
    auto& link = *static_cast<Attribute_ObjectLink*>(
        station->attribute(GraphObject::animationObjectAttribute));

    EXPECT_EQ(station->resolveAnimationObject(), station);
    link.setPath(".Conveyor");
    EXPECT_EQ(station->resolveAnimationObject(), conveyor);
    link.setPath(".Missing");
    EXPECT_EQ(station->resolveAnimationObject(), station);
    // Movable objects are not found by path, so a link to one leads nowhere.
    link.setPath(".Unit");
    EXPECT_EQ(station->resolveAnimationObject(), station);
    root->deleteObject();
}

} // namespace
