// What the tests of new models share: the model palette empty before each test and gone after
// it, and the defaults of new models read from a key of the settings the test may write.
#pragma once

#include "KorvantCore/objects/BasicObjectTable.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/ModelState.h"
#include "platform/registry/RegistryStore.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/util/BoxesOff.h"

#include <cstdlib>

class NewModelTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        startObjectModel();
        if (!Palete::modelPalette())
            Palete::createModelPalette();
        Palete::clearModel();
        Palete::setModelState(Palete::modelEmpty);
        RegistryStore::deleteKey(RegistryStore::currentUser, BasicObjectTable::key);
        BasicObjectTable::readNewModelDefaults();
    }
    void TearDown() override {
        Palete::clearModel();
        Palete::setModelState(Palete::modelEmpty);
        ModelState::clearPath();
        RegistryStore::deleteKey(RegistryStore::currentUser, BasicObjectTable::key);
        BasicObjectTable::readNewModelDefaults();
        unsetenv("KORVANT_BASIC_OBJECTS");
        // The object model's other tests make their own root folder.
        Palete::destroyModelPalette();
        BoxesOff::TearDown();
    }
    static NwObjFolder* root() { return Palete::modelPalette()->rootFolder(); }
};
