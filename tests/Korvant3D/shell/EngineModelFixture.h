// A model whose 3D side the engine starts once the test has made its objects: the facade
// installed, 3D objects bound to model objects, method texts run against them; the engine is
// shut down after the test and leaves no 3D object behind.
#pragma once

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <string>

class EngineModelTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        facade->doDelayedInitialization();
        liveObjectsAtStart = GraphObject::liveObjectCount();
        installedAtStart = Vantrix3dAPI::installed();
        Vantrix3dAPI::install(facade);
    }
    void TearDown() override {
        facade->close3D();
        facade->terminate3D();
        Vantrix3dAPI::install(installedAtStart);
        ObjectModelTest::TearDown();
        EXPECT_EQ(GraphObject::liveObjectCount(), liveObjectsAtStart);
    }

    // The engine takes the model's objects made so far.
    [[nodiscard]] bool startEngine() {
        bool layoutFlag = true;
        return facade->initializeModel(root, layoutFlag);
    }
    // The 3D object, named, in the 3D root and bound to the model object.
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
    std::string write(const std::string& path, const std::string& value) {
        return run(path + " := " + value);
    }

    Vantrix3dAPI* facade = GetVantrix3dAPI();
    Vantrix3dAPI* installedAtStart = nullptr;
    int liveObjectsAtStart = 0;
};
