// The dialogs that make a graphic, each run modally over a frame shown in a view: the test's
// steps work the dialog once it shows, and the graphic made waits in the view to be placed.
#pragma once

#include "Korvant3D/dialogs/PrimitiveDialog.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/RecordingFacade.h"
#include "tests/support/ScopedSetting.h"

#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

class PrimitiveDialogTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        facade.installInLibrary();
        modelState = std::make_unique<SpecInterface>();
        RootObject::createRoot(false);
        frame = Network3D::createNetworkObject(currentRoot, nullptr, 4);
        view = OptViewList::createView(nullptr, frame);
        OptViewList::makeCurrent(view);
        PrimitiveDialog::rememberedGroupEntry().clear();
    }
    void TearDown() override {
        for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
            dialog->OnCancel();
        deleteClosedDialogs();
        if (Clipboard* waiting = placed())
            waiting->deleteObject();
        OptViewList::closeView(view);
        modelState.reset();
        BoxesOff::TearDown();
    }

    // The dialog's modal run: the steps once it shows, then Cancel when it is still open.
    template <class Dialog> int run(const std::function<void(Dialog&)>& steps) {
        QTimer::singleShot(0, [&steps] {
            for (DlgBase* open : DlgBase::openDialogs())
                if (auto* dialog = dynamic_cast<Dialog*>(open)) {
                    steps(*dialog);
                    if (!dialog->isClosing())
                        dialog->OnCancel();
                    return;
                }
        });
        Dialog dialog;
        return dialog.DoModal();
    }
    static void type(PrimitiveDialog& dialog, int id, const QString& text) {
        CBaseEdit* edit = dialog.edit(id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setText(text);
    }
    static void create(PrimitiveDialog& dialog) {
        QTest::mouseClick(dialog.createButton(), Qt::LeftButton);
    }
    // The object waiting in the view to be placed.
    static Clipboard* placed() {
        return currentSpec ? dynamic_cast<Clipboard*>(currentSpec->currentToolboxObject) : nullptr;
    }
    // The one graphic of the object waiting to be placed.
    static JtNode* placedGraphic() {
        const Clipboard* clipboard = placed();
        const KvGraphic* group =
            clipboard ? getDefaultGraphicGroup(*clipboard->sceneNode()) : nullptr;
        return group && group->numChildren() == 1 ? group->child(0) : nullptr;
    }

    ScopedSetting metres{PhysLength::calcPropFactor, 1.0};
    RecordingFacade facade;
    std::unique_ptr<SpecInterface> modelState;
    GraphObject* frame = nullptr;
    OptView* view = nullptr;
};
