// What the tests of a model's close share; the close handlers a test registers count their
// calls.
#pragma once

#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/ModelClose.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

inline int closeHandlerCalls = 0;

// A loaded model whose "onclosemodel" methods print the close kind they are given.
class ModelCloseTest : public ScriptRunTest {
protected:
    void SetUp() override {
        ScriptRunTest::SetUp();
        Palete::setModelState(Palete::modelLoaded);
        closeHandlerCalls = 0;
    }
    void TearDown() override {
        ModelClose::finishCloseModel();
        Palete::setModelState(Palete::modelEmpty);
        ScriptRunTest::TearDown();
    }
};
