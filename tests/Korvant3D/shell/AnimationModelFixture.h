// A model whose 3D side the engine has started, with a frame, a station and a unit bound to
// their 3D objects, for the animations of 3D objects through the facade and through methods.
#pragma once

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "tests/Korvant3D/shell/EngineModelFixture.h"

#include <gtest/gtest.h>

#include <string>

class AnimationModelTest : public EngineModelTest {
protected:
    void SetUp() override {
        EngineModelTest::SetUp();
        hall = object(root, "Hall");
        press = object(root, "Press");
        cart = object(root, "Cart");
        ASSERT_TRUE(startEngine());
        hall3D = made(Network3D::createNetworkObject(nullptr, nullptr, 4), "Hall", hall);
        press3D = made(GraphObject::create<StationaryObject>(nullptr, nullptr, 4), "Press", press);
        cart3D = made(GraphObject::create<MovableObject>(nullptr, nullptr, 4), "Cart", cart);
    }
    void TearDown() override {
        facade->resetAnimations(hall3D, Vantrix3dAPI::cameraAnimations);
        facade->resetAnimations(press3D, Vantrix3dAPI::selfAnimations);
        EngineModelTest::TearDown();
    }

    TestObject* hall = nullptr;
    TestObject* press = nullptr;
    TestObject* cart = nullptr;
    GraphObject* hall3D = nullptr;
    GraphObject* press3D = nullptr;
    GraphObject* cart3D = nullptr;
};
