// The 3D properties dialogs under test: a recording facade, pages that log what is done to them,
// and a root object for the test's objects. Dialogs still open after a test are cancelled.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"
#include "Korvant3D/model/GraphObject.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/Korvant3D/pages/RecordingPage.h"
#include "tests/support/RecordingFacade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class PropertiesDialogFixture : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
    }
    void TearDown() override {
        for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
            dialog->OnCancel();
        deleteClosedDialogs();
        root->deleteObject();
    }

    RecordingFacade facade;
    std::vector<std::string> log;
    RecordingPage::Installed pages{log};
    GraphObject* root = nullptr;
};
