// A dialog whose OK and Cancel go to the core as actions of its object: each close sends one
// action, once, and the dialog deletes itself.
#include "KorvantUI/framework/CObjectActionDialog.h"

#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int actionTemplateId = 9311;
constexpr int okButtonId = 1;
constexpr int cancelButtonId = 2;
constexpr int okAction = 247;
constexpr int cancelAction = 15;

constexpr std::array<DialogControlRow, 2> actionRows = {{
    {okButtonId, DialogControlKind::button, 0, 10, 10, 50, 14, u"OK"},
    {cancelButtonId, DialogControlKind::button, 0, 70, 10, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate actionLayout{actionTemplateId, 0, 130, 30, actionRows};

// Hands out a link to the test object for the dialog's object.
class LinkingFacade : public RecordingFacade {
public:
    OLObject* object = nullptr;
    ObjLink* GetObjLink(NwObj*) override { return object->getObjLink(); }
};

class ActionDialog : public CObjectActionDialog {
public:
    ActionDialog() : CObjectActionDialog(nullptr, okAction, cancelAction) {}
    int CreateDlg() { return Create(actionTemplateId); }

protected:
    void OnInitDialog() override { connectOkCancel(okButtonId, cancelButtonId); }
};

class CObjectActionDialogTest : public testing::Test {
protected:
    void SetUp() override {
        DialogTemplates::add(actionLayout);
        facade.object = object.get();
        link = object->getObjLink();
        facade.installInLibrary();
        facade.onInvoke = [this](ObjLink* sent, int code) {
            EXPECT_EQ(sent, link);
            invoked.push_back(code);
        };
    }
    void TearDown() override {
        link->forgetIt();
        DialogTemplates::remove(actionTemplateId);
    }

    QAbstractButton* button(const ActionDialog& dialog, int id) {
        return qobject_cast<QAbstractButton*>(DialogTemplates::findControl(dialog, id));
    }
    static void deleteLaterNow() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<OLObject> object = std::make_unique<OLObject>();
    LinkingFacade facade;
    ObjLink* link = nullptr;
    std::vector<int> invoked;
};

TEST_F(CObjectActionDialogTest, EachWayOfClosingSendsItsActionOnceAndTheDialogGoes) {
    struct Case {
        const char* name;
        int buttonId; // 0: the window is closed
        int action;
    };
    for (const Case& c :
         {Case{"OK", okButtonId, okAction}, Case{"Cancel", cancelButtonId, cancelAction},
          Case{"closed", 0, cancelAction}}) {
        SCOPED_TRACE(c.name);
        invoked.clear();
        QPointer<ActionDialog> dialog = new ActionDialog;
        ASSERT_EQ(dialog->CreateDlg(), 1);
        dialog->show();
        if (c.buttonId) {
            QAbstractButton* pressed = button(*dialog, c.buttonId);
            ASSERT_NE(pressed, nullptr);
            pressed->click();
        } else {
            dialog->close();
        }
        EXPECT_EQ(invoked, std::vector<int>{c.action});
        ASSERT_FALSE(dialog.isNull()) << "it goes once the event loop lets it";
        EXPECT_FALSE(dialog->isVisible());
        // The window's own closing afterwards sends nothing more.
        QDialog& window = *dialog;
        window.reject();
        window.accept();
        EXPECT_EQ(invoked, std::vector<int>{c.action});
        deleteLaterNow();
        EXPECT_TRUE(dialog.isNull());
    }
}

} // namespace
