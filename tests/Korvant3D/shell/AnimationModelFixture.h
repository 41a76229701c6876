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
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <string>

class AnimationModelTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        facade->doDelayedInitialization();
        liveObjectsAtStart = GraphObject::liveObjectCount();
        installedAtStart = Vantrix3dAPI::installed();
        Vantrix3dAPI::install(facade);
        hall = object(root, "Hall");
        press = object(root, "Press");
        cart = object(root, "Cart");
        bool layoutFlag = true;
        ASSERT_TRUE(facade->initializeModel(root, layoutFlag));
        hall3D = made(Network3D::createNetworkObject(nullptr, nullptr, 4), "Hall", hall);
        press3D = made(GraphObject::create<StationaryObject>(nullptr, nullptr, 4), "Press", press);
        cart3D = made(GraphObject::create<MovableObject>(nullptr, nullptr, 4), "Cart", cart);
    }
    void TearDown() override {
        facade->resetAnimations(hall3D, Vantrix3dAPI::cameraAnimations);
        facade->resetAnimations(press3D, Vantrix3dAPI::selfAnimations);
        facade->close3D();
        facade->terminate3D();
        Vantrix3dAPI::install(installedAtStart);
        ObjectModelTest::TearDown();
        EXPECT_EQ(GraphObject::liveObjectCount(), liveObjectsAtStart);
    }

    static GraphObject* made(GraphObject* object, const char* name, NwObj* core) {
        object->setName(name);
        static_cast<NwObjFolder3D*>(currentRoot)->addIndexedChild(object, true);
        object->linkCoreObject(core, false);
        return object;
    }
    // The method's answer, or its error when it has one.
    std::string run(const std::string& source) {
        Answer answer = evaluate(source);
        return answer.error.empty() ? answer.text : "error: " + answer.error;
    }
    std::string read(const std::string& path, const char* type) {
        return run(std::string("-> ") + type + "\nreturn " + path);
    }

    Vantrix3dAPI* facade = GetVantrix3dAPI();
    Vantrix3dAPI* installedAtStart = nullptr;
    int liveObjectsAtStart = 0;
    TestObject* hall = nullptr;
    TestObject* press = nullptr;
    TestObject* cart = nullptr;
    GraphObject* hall3D = nullptr;
    GraphObject* press3D = nullptr;
    GraphObject* cart3D = nullptr;
};
