// The inheritable path field in a dialog: it takes its placeholder's place with a browse button,
// a path the core sets stays inherited until the user types, the path is checked from the
// control's context link, its browse menu offers what can be done with the path, and a field for
// control methods names a new one after its kind.
#include "KorvantUI/framework/EditPushChCtrl.h"

#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/CObjAttrSelection.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/RecordingFacade.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int pathTemplateId = 9111;
constexpr int pathFieldId = 9112;

constexpr std::array<DialogControlRow, 1> pathRows = {{
    {pathFieldId, DialogControlKind::placeholder, 0, 7, 7, 150, 14},
}};
constexpr DialogTemplate pathLayout{pathTemplateId, 0, 200, 30, pathRows};

class EditPushChCtrlTest : public testing::Test {
protected:
    void SetUp() override {
        DialogTemplates::add(pathLayout);
        facade.installInLibrary();
        ASSERT_EQ(dialog.Create(pathTemplateId), 1);
        dialog.show();
        link = context.getObjLink();
    }
    void TearDown() override {
        link->forgetIt();
        DialogTemplates::remove(pathTemplateId);
    }

    // The choices of the browse menu, in their order; none without a menu.
    static std::vector<int> choicesOf(EditPushChCtrl& field) {
        std::vector<int> choices;
        if (std::unique_ptr<QMenu> menu = field.createBrowseMenu())
            for (QAction* item : menu->actions())
                choices.push_back(item->data().toInt());
        return choices;
    }

    RecordingFacade facade;
    CBaseDialog dialog;
    OLObject context;
    ObjLink* link = nullptr;
};

TEST_F(EditPushChCtrlTest, TheFieldTakesThePlaceholdersPlaceWithItsBrowseButton) {
    EditPushChCtrl field;
    ASSERT_TRUE(field.createControl(dialog, pathFieldId, 0));
    EXPECT_EQ(DialogTemplates::findControl(dialog, pathFieldId), &field);
    EXPECT_TRUE(field.GetPushButtonWindowEnabled());
    EXPECT_LT(field.field().width(), field.width()) << "room for the inherit button";
    field.SetEnablePushButtonWindow(false);
    EXPECT_FALSE(field.GetPushButtonWindowEnabled());
}

TEST_F(EditPushChCtrlTest, APathTheCoreSetsStaysInheritedUntilTheUserTypes) {
    EditPushChCtrl field;
    ASSERT_TRUE(field.createControl(dialog, pathFieldId, 0));
    field.SetChangeFlag(false);
    field.SetEditField(u"Store");
    EXPECT_FALSE(field.GetChangeFlag());
    EXPECT_EQ(field.GetEditFieldUtf8(), "Store");
    QTest::keyClick(&field.field(), Qt::Key_X);
    EXPECT_TRUE(field.GetChangeFlag());
    EXPECT_EQ(field.GetEditFieldUtf8(), "Storex");
}

TEST_F(EditPushChCtrlTest, ThePathIsCheckedFromTheControlsContextLink) {
    facade.validPaths = {"Store"};
    EditPushChCtrl field;
    ASSERT_TRUE(field.createControl(dialog, pathFieldId, 0));
    field.SetEditField(u"Store");
    field.field().DoValidation(false);
    EXPECT_EQ(field.field().resultCode(), ValidSyntax::valid) << "no context: unchecked";
    EXPECT_TRUE(choicesOf(field).empty());

    field.setObjLink(link);
    EXPECT_EQ(field.field().getObjLink(), link);
    field.field().DoValidation(false);
    EXPECT_EQ(field.field().resultCode(), ValidSyntax::valid);
    EXPECT_EQ(choicesOf(field), (std::vector<int>{EditPushChCtrl::selectObjectChoice,
                                                  EditPushChCtrl::openObjectChoice}));

    field.SetEditField(u"Nowhere");
    field.field().DoValidation(false);
    EXPECT_EQ(field.field().resultCode(), CObjectEdit::unresolvedPath);
    EXPECT_TRUE(choicesOf(field).empty()) << "nothing to open, no method to make";
}

TEST_F(EditPushChCtrlTest, TheControlHoldsOneUserOfItsLink) {
    const int users = link->getNumUsers();
    {
        EditPushChCtrl field;
        field.setObjLink(link);
        field.setObjLink(link);
        EXPECT_EQ(link->getNumUsers(), users + 1);
        field.setObjLink(nullptr);
        EXPECT_EQ(link->getNumUsers(), users);
        field.setObjLink(link);
    }
    EXPECT_EQ(link->getNumUsers(), users) << "it lets its user go";
}

TEST_F(EditPushChCtrlTest, AControlMethodFieldOffersToMakeTheMethodNamedAfterItsKind) {
    facade.iconObjects = true;
    EditPushChCtrl field;
    constexpr CObjectEdit::MethodType onRoute = 47;
    ASSERT_TRUE(field.createControlWithMType(dialog, onRoute, pathFieldId, 0));
    EXPECT_EQ(field.field().getEditType(), CObjectEdit::objectPaths | CObjectEdit::attributePaths);
    EXPECT_STREQ(field.field().getObjFilter(), "Method");
    EXPECT_STREQ(field.field().getAttributeFilter(), "Method");
    EXPECT_FALSE(field.field().getSelBuiltIn());
    EXPECT_TRUE(field.field().getSelFA());
    EXPECT_EQ(field.field().getControlDefaultName(), "OnRoute");
    field.setObjLink(link);
    EXPECT_EQ(choicesOf(field), (std::vector<int>{EditPushChCtrl::selectObjectChoice,
                                                  EditPushChCtrl::createControlChoice}));
}

// With nothing to open and no method to make, the browse button selects at once; the path
// chosen becomes the field's own value, Cancel leaves the field as it was.
TEST_F(EditPushChCtrlTest, TheBrowseButtonSelectsAPathIntoTheField) {
    EditPushChCtrl field;
    ASSERT_TRUE(field.createControl(dialog, pathFieldId, 0));
    field.SetChangeFlag(false);
    field.SetEditField(u"Nowhere");
    struct Seen {
        bool objectsOnly = false;
        QString startText;
    } seen;
    auto choose = [&](bool ok) {
        whenShownAs<CObjectSelection>([&seen, ok](CObjectSelection& selection) {
            seen.objectsOnly = dynamic_cast<CObjAttrSelection*>(&selection) == nullptr;
            auto* path = static_cast<QLineEdit*>(selection.control(CObjectSelection::pathId));
            seen.startText = path->text();
            path->setText(QStringLiteral(".Models.Store"));
            selection.button(ok ? CObjectSelection::okId : CObjectSelection::cancelId)->click();
        });
        field.field().OnBrowse();
    };
    choose(false);
    EXPECT_TRUE(seen.objectsOnly) << "an object path field";
    EXPECT_EQ(seen.startText, QStringLiteral(".")) << "nothing named: the root";
    EXPECT_EQ(field.GetEditFieldUtf8(), "Nowhere");
    EXPECT_FALSE(field.GetChangeFlag());

    field.field().setEditType(CObjectEdit::objectPaths | CObjectEdit::attributePaths);
    choose(true);
    EXPECT_FALSE(seen.objectsOnly) << "objects and attributes";
    EXPECT_EQ(field.GetEditFieldUtf8(), ".Models.Store") << "no start object: as it stands";
    EXPECT_TRUE(field.GetChangeFlag());
}

} // namespace
