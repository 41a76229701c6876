// The set-up page keeps its controls consistent by itself: "After" with its count, the coupling
// of "After" to "Only when empty", the name the set-up depends on, and the set-up caption.
#include "KorvantUI/objectdialogs/pages/CSetup.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/ui/UiApplication.h"

#include <QAbstractButton>
#include <QComboBox>

#include <gtest/gtest.h>

namespace {

// Clicking After on a new page turns it on. A count of "0" then becomes "1", while "5" and an
// empty field stay as typed.
TEST(CSetup, AfterClickedMakesTheCountOwnAndAZeroCountOne) {
    ASSERT_TRUE(UiApplication::ensure());
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"0", "1"}, {"5", "5"}, {"", ""}};
    for (const auto& c : cases) {
        CSetup page(false);
        ASSERT_TRUE(page.createPage());
        page.partsCount.setText(QString::fromLatin1(c.typed));
        // The flag is cleared after the text is set, so that finding it set below can come from
        // the click alone. It is expected for an unchanged "5" as well.
        page.countInherit.SetChangeFlag(false);
        page.after()->click();
        EXPECT_EQ(page.partsCount.text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_TRUE(page.countInherit.GetChangeFlag()) << c.typed;
        EXPECT_TRUE(page.partsCount.isEnabled()) << "the count follows After";
        EXPECT_TRUE(page.countMode()->isEnabled());
    }
}

TEST(CSetup, OnlyTheCoupledPageTakesAfterAwayWithOnlyWhenEmpty) {
    ASSERT_TRUE(UiApplication::ensure());
    const struct {
        bool coupling;
        bool afterChecked;
        bool afterEnabled;
    } cases[] = {{true, false, false}, {false, true, true}};
    // A new page for each case, because the coupling is fixed in the constructor.
    for (const auto& c : cases) {
        CSetup page(c.coupling);
        ASSERT_TRUE(page.createPage());
        // After can be clicked with effect just while it is enabled, so "Only when empty" is
        // turned on and the controls are brought in line first. The assertion below makes sure
        // that the case really starts with After on.
        page.onlyWhenEmpty.SetCheckBox(true);
        page.EnableDisableSetupAfterNParts();
        page.after()->click();
        ASSERT_TRUE(page.after()->isChecked());
        // This click turns "Only when empty" off. With the coupling, After loses its check mark
        // and is greyed, and the count and its inherit button go with it; without the coupling
        // nothing changes.
        page.onlyWhenEmpty.checkBox().click();
        EXPECT_EQ(page.after()->isChecked(), c.afterChecked) << c.coupling;
        EXPECT_EQ(page.after()->isEnabled(), c.afterEnabled) << c.coupling;
        EXPECT_EQ(page.countInherit.isEnabled(), c.afterEnabled) << c.coupling;
        EXPECT_EQ(page.partsCount.isEnabled(), c.afterChecked) << c.coupling;
    }
}

TEST(CSetup, TheDependedOnNameIsKeptWhileAnotherChoiceIsMade) {
    ASSERT_TRUE(UiApplication::ensure());
    CSetup page(false);
    ASSERT_TRUE(page.createPage());
    // The order gives the positions used below: 0 is "Type" and 2 "Nothing", both without a name
    // field.
    for (const char16_t* entry : {u"Type", u"Type and attribute", u"Nothing"})
        page.dependsOn.AddString(entry);
    page.dependsOn.SetCurSel(CSetup::entryWithName);
    page.dependsOnName.setText(QStringLiteral("Colour"));
    // Setting the entry and the first name may already have marked the control, so the flag is
    // cleared before the one change that is to be observed.
    page.dependsOn.SetChangeFlag(false);
    page.dependsOnName.setText(QStringLiteral("Color"));
    EXPECT_TRUE(page.dependsOn.GetChangeFlag()) << "a typed name is the station's own";

    page.dependsOn.SetCurSel(2);
    EXPECT_TRUE(page.dependsOnName.isHidden());
    EXPECT_TRUE(page.dependsOnName.text().isEmpty());
    // A second move between entries without a name. The field is empty by now, and that emptiness
    // must not replace the remembered "Color", which has to return with the last choice.
    page.dependsOn.SetCurSel(0);
    EXPECT_TRUE(page.dependsOnName.text().isEmpty()) << "still away from the name";
    page.dependsOn.SetCurSel(CSetup::entryWithName);
    EXPECT_FALSE(page.dependsOnName.isHidden());
    EXPECT_EQ(page.dependsOnName.text(), QStringLiteral("Color"));
}

TEST(CSetup, TheCaptionSaysWhetherTheStationIsSettingUp) {
    ASSERT_TRUE(UiApplication::ensure());
    CSetup page(false);
    ASSERT_TRUE(page.createPage());
    QWidget* settingUpFor = DialogTemplates::findControl(page, CSetup::settingUpForId);
    QWidget* setUpFor = DialogTemplates::findControl(page, CSetup::setUpForId);
    ASSERT_NE(settingUpFor, nullptr);
    ASSERT_NE(setUpFor, nullptr);
    // Both captions are checked in both passes: exactly one of them is to be seen, and the second
    // pass shows that they change places.
    for (bool settingUp : {true, false}) {
        page.SetVisibleDoesSetup(settingUp);
        EXPECT_EQ(settingUpFor->isHidden(), !settingUp) << settingUp;
        EXPECT_EQ(setUpFor->isHidden(), settingUp) << settingUp;
    }
}

} // namespace
