#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/units/TokenMeasurements.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A movable class object in a library folder and a station on which its instances are placed.
class MovableInstances : public ::testing::Test {
protected:
    void SetUp() override {
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        library = GraphObject::create<StationaryObject>(root, nullptr, 4);
        unitClass = GraphObject::create<MovableObject>(library, nullptr, 4);
        unitClass->setName("Entity");
        station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    }
    void TearDown() override { root->deleteObject(); }

    // As the core's facade makes one: a copy of the class object, then placed.
    MovableObject* newInstance(int number, const char* name = nullptr) {
        auto* instance = GraphObject::create<MovableObject>(library, unitClass, 1);
        MovableObject::placeInstance(station, instance, nullptr, name, number);
        return instance;
    }

    GraphObject* root = nullptr;
    GraphObject* library = nullptr;
    MovableObject* unitClass = nullptr;
    GraphObject* station = nullptr;
};

TEST_F(MovableInstances, PlacedInstancesAreNumberedAndEnteredInTheirClass) {
    MovableObject* first = newInstance(1);
    MovableObject* second = newInstance(2, "Second");
    EXPECT_EQ(first->parent(), station);
    EXPECT_EQ(station->lastChild(), second);
    EXPECT_EQ(first->instanceNumber(), 1);
    EXPECT_EQ(second->instanceNumber(), 2);
    EXPECT_STREQ(first->getName(), "Entity");
    EXPECT_STREQ(second->getName(), "Second");
    EXPECT_FALSE(first->hasFlag(GraphObject::createdWithObject));
    ASSERT_NE(unitClass->instanceTable(), nullptr);
    EXPECT_EQ(unitClass->instanceTable()->instance(1), first);
    EXPECT_EQ(unitClass->instanceTable()->instance(2), second);
    EXPECT_EQ(unitClass->instanceTable()->highestNumber(), 2);
}

TEST_F(MovableInstances, NumbersAreNotGivenAgainAfterDeletes) {
    newInstance(1);
    MovableObject* second = newInstance(2);
    MovableObject* third = newInstance(3);
    third->deleteObject();
    second->deleteObject();
    EXPECT_EQ(unitClass->instanceTable()->instance(2), nullptr);
    EXPECT_EQ(unitClass->instanceTable()->instance(3), nullptr);
    // The highest number stays: a new number follows it.
    auto* fresh = GraphObject::create<MovableObject>(station, unitClass, 1);
    fresh->assignInstanceNumber();
    EXPECT_EQ(fresh->instanceNumber(), 4);
    EXPECT_EQ(unitClass->instanceTable()->instance(4), fresh);
}

TEST_F(MovableInstances, NumberingStartsAgainOnceTheLastInstanceIsGone) {
    newInstance(1)->deleteObject();
    newInstance(2)->deleteObject();
    EXPECT_EQ(unitClass->instanceTable()->highestNumber(), 0);
    auto* fresh = GraphObject::create<MovableObject>(station, unitClass, 1);
    fresh->assignInstanceNumber();
    EXPECT_EQ(fresh->instanceNumber(), 1);
}

TEST_F(MovableInstances, AnInstanceKeepsItsNumberUnlessAnotherHoldsIt) {
    MovableObject* first = newInstance(1);
    MovableObject* second = newInstance(2);
    second->assignInstanceNumber();
    EXPECT_EQ(second->instanceNumber(), 2);
    // A number freed by a delete stays with the instance that holds it.
    first->deleteObject();
    second->registerInstance(1);
    second->assignInstanceNumber();
    EXPECT_EQ(second->instanceNumber(), 1);
    EXPECT_EQ(unitClass->instanceTable()->instance(2), nullptr);
    // Taken over by another instance, the number is given up for a new one. The second's move
    // to 1 emptied the table for a moment, so numbering went on from 1: placing the third
    // numbered it 2 on the way (the highest number so far plus 1) before it took the core's 1.
    MovableObject* third = newInstance(1);
    EXPECT_EQ(unitClass->instanceTable()->instance(1), third);
    EXPECT_EQ(unitClass->instanceTable()->highestNumber(), 2);
    second->assignInstanceNumber();
    EXPECT_EQ(second->instanceNumber(), 3);
    EXPECT_EQ(unitClass->instanceTable()->instance(3), second);
}

TEST_F(MovableInstances, MovableChildrenOfAnInstanceAreNumberedToo) {
    auto* carried = GraphObject::create<MovableObject>(library, unitClass, 1);
    auto* instance = GraphObject::create<MovableObject>(library, unitClass, 1);
    instance->addChild(carried, 1);
    MovableObject::placeInstance(station, instance, nullptr, nullptr, 5);
    EXPECT_EQ(instance->instanceNumber(), 5);
    EXPECT_GT(carried->instanceNumber(), 0);
    EXPECT_NE(carried->instanceNumber(), 5);
    EXPECT_EQ(unitClass->instanceTable()->instance(carried->instanceNumber()), carried);
}

TEST_F(MovableInstances, AnInstanceAlreadyThereMovesToTheEnd) {
    MovableObject* first = newInstance(1);
    newInstance(2);
    MovableObject::placeInstance(station, first, nullptr, nullptr, 1);
    EXPECT_EQ(station->lastChild(), first);
    EXPECT_EQ(first->instanceNumber(), 1);
}

TEST_F(MovableInstances, PlacingBindsTheCoreObject) {
    auto* core = new NwObjFolder("Unit", true);
    auto* instance = GraphObject::create<MovableObject>(library, unitClass, 1);
    MovableObject::placeInstance(station, instance, core, nullptr, 1);
    EXPECT_EQ(instance->coreObject(), core);
    EXPECT_EQ(VantrixAPI::Vantrix()->inqGraphObject(core), instance);
    instance->deleteObject();
    core->destroyNow();
}

TEST_F(MovableInstances, AnObjectWithoutMovableClassIsNotNumbered) {
    auto* loose = GraphObject::create<MovableObject>(station, nullptr, 4);
    loose->assignInstanceNumber();
    EXPECT_EQ(loose->instanceNumber(), 0);
    EXPECT_EQ(unitClass->instanceTable(), nullptr);
}

TEST_F(MovableInstances, AnInstanceIsReachedThroughItsClassByNumber) {
    MovableObject* first = newInstance(1);
    MovableObject* twelfth = newInstance(12, "Twelfth");
    const std::string classPath = unitClass->getPath();
    EXPECT_EQ(first->getPath(), classPath + ":1");
    EXPECT_EQ(twelfth->getPath(), classPath + ":12");
    EXPECT_EQ(unitClass->findByPath("Entity:12"), twelfth);
    EXPECT_EQ(unitClass->findByPath(":1"), first);
    EXPECT_EQ(unitClass->findByPath("Entity:7"), nullptr);
    EXPECT_EQ(unitClass->findByPath("Entity:x"), nullptr);
    // With a "." the text is a dotted path, which finds no instance.
    EXPECT_EQ(unitClass->findByPath("Lib.Entity:1"), nullptr);
    // The class's own path has no number; so has an instance without one.
    EXPECT_EQ(std::string(unitClass->getPath()).find(':'), std::string::npos);
    auto* loose = GraphObject::create<MovableObject>(station, unitClass, 1);
    EXPECT_EQ(loose->getPath(), classPath);
}

struct AttachmentCase {
    int side;
    DCoordinate3d offset;
};

// Length 2 with the booking point at a quarter, width 1 at a quarter, height 4 at a half.
const AttachmentCase attachmentCases[] = {
    {0, {0, 0, 0}},        {1, {0, 0, 0}},     {2, {-0.5, 0, 0}}, {3, {0, 0.25, 0}},
    {4, {0, -0.75, 0}},    {5, {1.5, 0, 0}},   {6, {0, 0, -2}},   {7, {-0.5, 0, 2}},
    {8, {0, 0.25, 2}},     {9, {0, -0.75, 2}}, {10, {1.5, 0, 2}}, {11, {0, 0, 2}},
    {12, {0.5, -0.25, 2}}, {13, {0, 0, 0}},    {-1, {0, 0, 0}},
};

TEST(MovableObject, TheAttachmentOffsetFollowsTheSideCode) {
    const TokenMeasurements measures{2, 0.25, 1, 0.25, 4, 0.5};
    for (const AttachmentCase& c : attachmentCases) {
        const DCoordinate3d offset = MovableObject::muAttachmentOffset(measures, c.side);
        EXPECT_DOUBLE_EQ(offset.x, c.offset.x) << "side " << c.side;
        EXPECT_DOUBLE_EQ(offset.y, c.offset.y) << "side " << c.side;
        EXPECT_DOUBLE_EQ(offset.z, c.offset.z) << "side " << c.side;
    }
    const DCoordinate3d none = MovableObject::muAttachmentOffset(nullptr, 2);
    EXPECT_EQ(none.x, 0);
}

} // namespace
