// A model with message boxes on, so that editor windows show; each test closes the editors it
// opened and lets Qt delete their windows before the model goes.
#pragma once

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

class EditorWindowTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        CommandLineOptions::setNoMessageBox(false);
        ASSERT_TRUE(UiApplication::ensure());
        DialogIF::Initialize(VantrixAPI::Vantrix());
    }

    static void closeEditors() {
        ListEditor::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
