// A footpath's dialog through the core: its pages in order and colour, its length and width
// shown in the length unit and applied as its own, a refused length with its message, and an
// inherited length that keeps following the class.
#include "KorvantCore/transport/ui/FootPathDialog.h"

#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/objectdialogs/CNwFootPathDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwFootPathAttr.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

#include <string>

namespace {

using DialogDriving::apply;
using DialogDriving::retype;

// Each test puts a footpath in the model, opens its dialog through the shared `dialogs` member and
// compares what the page shows with what the footpath holds, before and after an apply.
class FootPathDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Applied before a test opens a dialog, because the tests compare unit labels and lengths
        // as text.
        PredestSettings::applyUnitSystem();
    }
    void TearDown() override {
        // The dialogs were opened on objects of the model, so they are closed while the base
        // fixture is still up.
        dialogs.closeAll();
        ModelTest::TearDown();
    }

    OpenedDialogs dialogs;
};

TEST_F(FootPathDialogTest, ThePagesFollowInOrderInTheirColours) {
    auto* path = add<NwFootPath>("Path");
    auto* dialog = dialogs.open<CNwFootPathDialog>(*path);
    ASSERT_NE(dialog, nullptr);
    const QTabBar& bar = *dialog->GetTabControl();
    // Asserted, not just expected, since the lines below index tabs 0 to 2.
    ASSERT_EQ(bar.count(), 3);
    EXPECT_EQ(bar.tabText(0).toStdString(), "Attributes");
    EXPECT_EQ(bar.tabTextColor(0), QColor(178, 0, 255));
    EXPECT_EQ(bar.tabText(1).toStdString(), "Curve");
    EXPECT_EQ(bar.tabTextColor(1), QColor(171, 130, 255));
    EXPECT_EQ(bar.tabText(2).toStdString(), "User-defined");
    EXPECT_EQ(bar.tabTextColor(2), QColor(192, 192, 192));
    EXPECT_FALSE(dialog->isEntranceLockedVisible() || dialog->isExitLockedVisible());
    EXPECT_FALSE(dialog->isFailedVisible()) << "a footpath is no station";
}

// The fields show the length and width in the unit named beside them; those typed are the
// footpath's own, a negative length is refused with its message and the length kept.
TEST_F(FootPathDialogTest, TheLengthAndWidthAreShownAndApplied) {
    auto* path = add<NwFootPath>("Path");
    auto* dialog = dialogs.open<CNwFootPathDialog>(*path);
    ASSERT_NE(dialog, nullptr);
    CNwFootPathAttr& page = *dialog->GetNwFootPathAttrPage();
    EXPECT_EQ(page.unit(CNwFootPathAttr::lengthUnitId)->text().toStdString(), "m");
    EXPECT_EQ(page.unit(CNwFootPathAttr::widthUnitId)->text().toStdString(), "m");
    EXPECT_EQ(page.length.GetEditFieldUtf8(), "1");
    EXPECT_TRUE(page.length.field().isEnabled());
    retype(page.length, "12.5");
    retype(page.width, "2");
    // Only the width has its change flag set by hand; the length must become the footpath's own
    // from the retyping alone.
    page.width.SetChangeFlag(true);
    apply(*dialog);
    // 12.5 and 2 have exact binary forms, so they can be compared without a tolerance.
    EXPECT_EQ(path->length(), 12.5);
    EXPECT_TRUE(path->ownsLength());
    EXPECT_EQ(path->width(), 2);

    // Created after the first apply, so that the message looked for belongs to the refused length.
    ConsoleRecorder console;
    page.length.field().setText("-3");
    apply(*dialog);
    EXPECT_EQ(path->length(), 12.5);
    EXPECT_NE(console.output.find("Negative values are not allowed."), std::string::npos)
        << console.output;
    // The field held -3 before the apply, so reading 12.5 here shows that a refusal also rewrites
    // the field.
    EXPECT_EQ(page.length.GetEditFieldUtf8(), "12.5") << "shows what the footpath kept";
}

TEST_F(FootPathDialogTest, AnInheritedLengthIsTheClasss) {
    auto* classPath = new NwFootPath(nullptr, NwObj::modeNewClass);
    classPath->setName("Walk", 4);
    ASSERT_TRUE(root->adopt(classPath, false));
    ASSERT_EQ(classPath->setFootpathLength(8, true), 0u);
    auto* derived = static_cast<NwFootPath*>(classPath->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    // A length of its own, different from the class's 8, so that a later 8 can only have come from
    // the class.
    ASSERT_EQ(derived->setFootpathLength(6, true), 0u);
    auto* dialog = dialogs.open<CNwFootPathDialog>(*derived);
    ASSERT_NE(dialog, nullptr);
    CNwFootPathAttr& page = *dialog->GetNwFootPathAttrPage();
    // The flag is already set on opening because the derived footpath has its own length of 6.
    EXPECT_TRUE(page.length.GetChangeFlag());
    // Clearing the flag and applying gives up the own value: the length goes from 6 to the class's
    // 8.
    page.length.SetChangeFlag(false);
    apply(*dialog);
    EXPECT_EQ(derived->length(), 8);
    EXPECT_FALSE(derived->ownsLength());
    EXPECT_FALSE(page.length.GetChangeFlag());
    // The class changes after the apply, with the derived footpath left untouched. A copied value
    // would stay at 8; 9 proves the length is still inherited.
    ASSERT_EQ(classPath->setFootpathLength(9, true), 0u);
    EXPECT_EQ(derived->length(), 9) << "follows the class";
}

} // namespace
