// The concrete pages under test: a recording facade, a root for the test's objects, lengths in
// metres, message boxes off with their texts on a recorded console, and the dialog that hosts a
// page.
#pragma once

#include "Korvant3D/dialogs/DlgObjProperties.h"
#include "Korvant3D/model/GraphObject.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/RecordingFacade.h"
#include "tests/support/ScopedSetting.h"

#include <gtest/gtest.h>

#include <memory>

class PageFixture : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        CommandLineOptions::setNoMessageBox(true);
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
    }
    void TearDown() override {
        host.reset();
        root->deleteObject();
        CommandLineOptions::setNoMessageBox(false);
    }

    // The dialog of the object, which the test's pages take as their host.
    DlgObjProperties& hostOf(GraphObject* object) {
        host = std::make_unique<DlgObjProperties>(false, DlgObjProperties::objectMenuId);
        host->SetGraphObject(object);
        return *host;
    }
    // The page made and set up as its dialog does it.
    template <class Page> static void setUp(Page& page) {
        ASSERT_TRUE(page.createPage());
        page.InitPage(true);
    }

    RecordingFacade facade;
    ScopedSetting metres{PhysLength::calcPropFactor, 1.0};
    ConsoleRecorder console;
    GraphObject* root = nullptr;
    std::unique_ptr<DlgObjProperties> host;
};
