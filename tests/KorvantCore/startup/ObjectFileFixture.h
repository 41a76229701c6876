// What the object-file tests share.
#pragma once

#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "tests/KorvantCore/startup/NewModelFixture.h"

#include <gtest/gtest.h>

// A new model with a folder "Lib" holding a frame "Cell", derived from the basic frame, with a
// station derived from the basic station, and a start-up method that prints how it was loaded.
class ObjectFileTest : public NewModelFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewModelFixture::SetUp());
        NwObjFolder* lib = Palete::createTopLevelFolder("Lib", 0);
        cell = addCell(lib);
        ASSERT_NE(cell, nullptr);
        addMethod(lib, "autoexecLoadObj",
                  "param asLibrary: boolean\nprint \"loaded as library \", asLibrary");
    }

    NwObj* cell = nullptr;
};
