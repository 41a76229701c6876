/*
 * Gives each test a newly created model and takes it away again, with helpers that build small
 * objects inside it. SetUp closes whatever model is still open before it creates its own, and
 * TearDown runs the same closing, so a test does not depend on what the one before it left. The
 * interpreter, the palette and the model path are reached through static calls, so that state
 * outlives a single fixture object.
 */
#include "tests/KorvantCore/startup/NewModelFixture.h"

#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NewModel.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/events/EventsCore.h"
#include "tests/KorvantCore/startup/ModelFileAccess.h"

void NewModelFixture::SetUp() {
    BoxesOff::SetUp();
    savedCurrentFolder_ = std::filesystem::current_path();
    startEventsCore();
    // The palette is made once and reused by later tests; closeModel empties its model but leaves
    // the palette itself.
    if (!Palete::modelPalette())
        Palete::createModelPalette();
    closeModel();
    setSigningValue(u"{00000000-0000-4000-8000-000000000007}");
    ASSERT_TRUE(NewModel::createNewModel(false, false));
}

void NewModelFixture::TearDown() {
    closeModel();
    std::filesystem::current_path(savedCurrentFolder_);
    BoxesOff::TearDown();
}

void NewModelFixture::closeModel() {
    Interpreter::discardPending();
    Palete::clearModel();
    Palete::setModelState(Palete::modelEmpty);
    ModelState::clearPath();
}

NwObj* NewModelFixture::objectAt(const char* path) {
    return PathVar::findObjectByPath(path);
}

NwObj* NewModelFixture::addCell(NwObjFolder* folder) {
    TransientObject result;
    NwObj* cell =
        NwObj::createObjectIn(objectAt(".MaterialFlow.Frame"), folder, 0, 0, result, "Cell");
    EXPECT_NE(cell, nullptr) << result.getErrorNumber();
    // EXPECT_NE records a failure without leaving the function, so a null cell has to be turned
    // away before it is used below.
    if (!cell)
        return nullptr;
    cell->setFlag(NwObj::flagPrimitive, false);
    EXPECT_NE(NwObj::createObjectIn(objectAt(".MaterialFlow.SingleProc"), cell, 100, 100, result,
                                    "Station"),
              nullptr)
        << result.getErrorNumber();
    return cell;
}

Method* NewModelFixture::addMethod(NwObjFolder* folder, const char* name,
                                   const std::string& source) {
    auto* method = new Method(nullptr, NwObj::modeDerive);
    method->setName(name, 4);
    folder->appendChild(method);
    method->core().setSource(source.c_str());
    return method;
}
