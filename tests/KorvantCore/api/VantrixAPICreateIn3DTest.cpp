// Whether an object is created in 3D, in the "3D" dialog: shown with whether it is the object's
// own setting, written back on OK to the object and the objects derived from it, an inherited
// setting taking the origin's value again, and nothing written on Cancel.
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/tooldialogs/CSelectForProcessDialog.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Three places form a chain: derived comes from origin and below from derived. All start shown in
// 3D, the last two by inheritance. A test plays the user in the modal dialog through run() and
// then reads the two flags on the objects, to see what was written and how far down the chain it
// went.
class CreateIn3DTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Qt needs its application object before the first widget is created, and each test builds
        // a dialog.
        ASSERT_TRUE(UiApplication::ensure());
        DialogIF::Initialize(VantrixAPI::Vantrix());
        origin = add<Place>("Origin");
        origin->setFlag(NwObj::flagShownIn3D, true);
        derived = static_cast<Place*>(origin->cloneObject(NwObj::modeDerive));
        place(derived, "Derived");
        below = static_cast<Place*>(derived->cloneObject(NwObj::modeDerive));
        place(below, "Below");
        // Both flags are set explicitly after placing, so the tests start from a known state
        // whatever cloning and placing do to the flags.
        for (Place* inheriting : {derived, below}) {
            inheriting->setFlag(NwObj::flagOwn3D, false);
            inheriting->setFlag(NwObj::flagShownIn3D, true);
        }
    }

    // Runs the dialog on the object; the user acts on it once it shows.
    int run(NwObj& object, const std::function<void(CSelectForProcessDialog&)>& user) {
        CSelectForProcessDialog dialog(nullptr, &object);
        EXPECT_EQ(dialog.windowTitle().toStdString(), "3D");
        EXPECT_EQ(VantrixAPI::Vantrix()->GetNwObj(dialog.getObjLink()), &object);
        // Queued before DoModal, because that call does not return until the dialog closes; the
        // timer fires once the modal loop runs. The user function therefore has to end with a
        // click on OK or Cancel, or the test would hang.
        QTimer::singleShot(0, [&] { user(dialog); });
        return dialog.DoModal();
    }
    static void click(CSelectForProcessDialog& dialog, int id) {
        // The cast is unchecked, so the id must be that of a push button.
        QTest::mouseClick(static_cast<QPushButton*>(dialog.control(id)), Qt::LeftButton);
    }

    Place* origin = nullptr;
    Place* derived = nullptr;
    Place* below = nullptr;
};

TEST_F(CreateIn3DTest, TheUsersChoiceBecomesTheObjectsOwnAndReachesTheDerivedObjects) {
    const int answer = run(*derived, [](CSelectForProcessDialog& dialog) {
        CheckChCtrl& box = dialog.createIn3DBox();
        EXPECT_EQ(box.GetCheckBoxName().toStdString(), "Create in 3D");
        EXPECT_TRUE(box.GetCheckBox());
        EXPECT_FALSE(box.GetChangeFlag()) << "inherited";
        // A real mouse click and not WriteChBox, since the point is that the click itself sets the
        // change flag.
        QTest::mouseClick(&box.checkBox(), Qt::LeftButton);
        EXPECT_FALSE(box.GetCheckBox());
        EXPECT_TRUE(box.GetChangeFlag()) << "the click made it the object's own";
        click(dialog, CSelectForProcessDialog::okId);
    });
    EXPECT_EQ(answer, QDialog::Accepted);
    EXPECT_FALSE(derived->hasFlag(NwObj::flagShownIn3D));
    EXPECT_TRUE(derived->hasFlag(NwObj::flagOwn3D));
    // The change travels down the chain only: below still inherits and follows derived, while
    // origin keeps its value.
    EXPECT_FALSE(below->hasFlag(NwObj::flagShownIn3D)) << "passed on to an inheriting object";
    EXPECT_TRUE(origin->hasFlag(NwObj::flagShownIn3D));
}

TEST_F(CreateIn3DTest, AnInheritedSettingTakesTheOriginsValueAgain) {
    // Derived gets a value of its own that differs from the origin's, so that taking the origin's
    // value again can be seen.
    derived->setFlag(NwObj::flagShownIn3D, false);
    derived->setFlag(NwObj::flagOwn3D, true);
    const int answer = run(*derived, [](CSelectForProcessDialog& dialog) {
        CheckChCtrl& box = dialog.createIn3DBox();
        EXPECT_FALSE(box.GetCheckBox());
        EXPECT_TRUE(box.GetChangeFlag());
        // The arguments are the box's value and its change flag. The box stays unticked, yet
        // derived ends up shown in 3D: once the flag says inherited, the value in the box is not
        // what gets written.
        box.WriteChBox(false, false);
        click(dialog, CSelectForProcessDialog::okId);
    });
    EXPECT_EQ(answer, QDialog::Accepted);
    EXPECT_TRUE(derived->hasFlag(NwObj::flagShownIn3D)) << "the origin's value";
    EXPECT_FALSE(derived->hasFlag(NwObj::flagOwn3D));

    // An object without origin keeps what it was given as its own.
    run(*origin, [](CSelectForProcessDialog& dialog) {
        dialog.createIn3DBox().WriteChBox(false, false);
        click(dialog, CSelectForProcessDialog::okId);
    });
    EXPECT_FALSE(origin->hasFlag(NwObj::flagShownIn3D));
    EXPECT_TRUE(origin->hasFlag(NwObj::flagOwn3D));
}

TEST_F(CreateIn3DTest, CancelWritesNothing) {
    const int answer = run(*derived, [](CSelectForProcessDialog& dialog) {
        // The click changes value and flag in the dialog as in the first test, so the unchanged
        // flags below are due to Cancel and not to an untouched box.
        QTest::mouseClick(&dialog.createIn3DBox().checkBox(), Qt::LeftButton);
        click(dialog, CSelectForProcessDialog::cancelId);
    });
    EXPECT_EQ(answer, QDialog::Rejected);
    EXPECT_TRUE(derived->hasFlag(NwObj::flagShownIn3D));
    EXPECT_FALSE(derived->hasFlag(NwObj::flagOwn3D));
}

} // namespace
