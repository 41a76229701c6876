// The pages of the 3D properties dialog under test, as the dialog makes them from the page
// table: a recording facade, a root for the test's objects, lengths in metres, and the dialog
// of an object opened with its page of the kind. Dialogs still open afterwards are cancelled.
#pragma once

#include "Korvant3D/dialogs/CPropertiesTabArea.h"
#include "Korvant3D/dialogs/DlgBase.h"
#include "Korvant3D/dialogs/DlgObjProperties.h"
#include "Korvant3D/model/GraphObject.h"
#include "KorvantBase/PhysLength.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/support/RecordingFacade.h"

#include <gtest/gtest.h>

#include <vector>

class PageTestFixture : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        DlgObjProperties::CPropertiesTabArea::resetPageMakers();
        PhysLength::setSystemUnit(1, 1);
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
    }
    void TearDown() override {
        for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
            dialog->OnCancel();
        deleteClosedDialogs();
        root->deleteObject();
    }

    // The page of the object's dialog, on the dialog's sheet; null when it is not there.
    template <class Page> Page* openPage(GraphObject* object) {
        dialog = DlgObjProperties::openPropertiesDialog(object);
        if (!dialog)
            return nullptr;
        Page* page = dialog->tabArea().template findPage<Page>();
        return page && dialog->tabArea().indexOf(page) >= 0 ? page : nullptr;
    }
    // Closes the dialog as the buttons do.
    void cancel() {
        dialog->OnCancel();
        deleteClosedDialogs();
        dialog = nullptr;
    }
    void ok() {
        dialog->OnOK();
        deleteClosedDialogs();
        dialog = nullptr;
    }

    RecordingFacade facade;
    GraphObject* root = nullptr;
    DlgObjProperties* dialog = nullptr;
};
