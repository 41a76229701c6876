// What the tests that save parts of a model into files and read them back share: each test
// starts on a new model under the user's signing value and closes it again, with a folder of its
// own for the files. Opening a model makes its folder the current one: the test's own current
// folder comes back after it, before its folder goes.
#pragma once

#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <string>

class Method;
class NwObj;
class NwObjFolder;

class NewModelFixture : public BoxesOff {
protected:
    void SetUp() override;
    void TearDown() override;

    static void closeModel();
    static NwObj* objectAt(const char* path);
    // A frame class "Cell" in the folder, derived from the basic frame, holding a station
    // "Station" derived from the basic station.
    static NwObj* addCell(NwObjFolder* folder);
    static Method* addMethod(NwObjFolder* folder, const char* name, const std::string& source);

    TempFolder folder;

private:
    std::filesystem::path savedCurrentFolder_;
};
