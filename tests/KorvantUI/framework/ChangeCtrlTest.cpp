// Inheritable fields in a dialog: the field takes its placeholder's place, a text the core sets
// leaves the value inherited while typing makes it the object's own, and the inherit button
// draws the three states in their colours.
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/GroupChCtrl.h"
#include "KorvantUI/framework/GroupCheckChCtrl.h"
#include "tests/support/RecordingFacade.h"

#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

constexpr int fieldTemplateId = 9101;
constexpr int fieldId = 9102;

constexpr int choiceId = 9103;
constexpr int switchId = 9104;
constexpr int namedSwitchId = 3455; // a number with a library text

constexpr int groupId = 9105;
constexpr int choiceFieldId = 9106;

constexpr int switchedGroupId = 9107;

// Two rows carry the number 1011 yet end up with different captions: 3455 has a library text of
// its own, which goes before the row's. A control takes its placeholder's place, so two controls
// in one test need two rows.
constexpr std::array<DialogControlRow, 7> fieldRows = {{
    {fieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 14},
    {choiceId, DialogControlKind::placeholder, 0, 7, 25, 120, 14},
    {switchId, DialogControlKind::placeholder, 1011, 7, 43, 120, 14},
    {namedSwitchId, DialogControlKind::placeholder, 1011, 7, 61, 120, 14},
    {groupId, DialogControlKind::placeholder, 1191, 7, 79, 150, 40},
    {choiceFieldId, DialogControlKind::placeholder, 0, 7, 125, 160, 14},
    {switchedGroupId, DialogControlKind::placeholder, 1192, 7, 143, 150, 40},
}};
constexpr DialogTemplate fieldLayout{fieldTemplateId, 0, 200, 40, fieldRows};

// SetUp builds the dialog and puts field in its placeholder's place; the commands that field sends
// are collected as pairs of control id and code.
class ChangeCtrlTest : public testing::Test {
protected:
    void SetUp() override {
        DialogTemplates::add(fieldLayout);
        facade.installInLibrary();
        ASSERT_EQ(dialog.Create(fieldTemplateId), 1);
        dialog.show();
        ASSERT_TRUE(field.createControl(dialog, fieldId, 0));
        QObject::connect(&field, &CVantrixCtrl::command,
                         [this](int id, int code) { commands.emplace_back(id, code); });
    }
    void TearDown() override { DialogTemplates::remove(fieldTemplateId); }

    // The order matters: field is declared after dialog and so dies first. A child widget that
    // dies takes itself off its parent; the other way round the dialog would delete a child that
    // was never allocated with new. The facade comes first because the widgets need the
    // application it makes.
    RecordingFacade facade;
    CBaseDialog dialog;
    EditChCtrl field;
    std::vector<std::pair<int, int>> commands;
};

TEST_F(ChangeCtrlTest, TheFieldTakesThePlaceholdersPlace) {
    EXPECT_EQ(field.parentWidget(), &dialog);
    EXPECT_EQ(field.controlId(), fieldId);
    EXPECT_EQ(DialogTemplates::findControl(dialog, fieldId), &field);
    EXPECT_FALSE(field.createControl(dialog, fieldId, 0)) << "a second take-over is refused";
}

// The inherit button is checked while the value is inherited, so its state is the reverse of the
// change flag. A text set by code leaves the flag alone, a key press sets it. The typed 3 goes to
// the end of 12 and gives 123.
TEST_F(ChangeCtrlTest, ATextTheCoreSetsStaysInheritedUntilTheUserTypes) {
    field.SetChangeFlag(false);
    EXPECT_TRUE(field.inheritButton().isChecked());
    field.SetEditField(u"12");
    EXPECT_FALSE(field.GetChangeFlag());
    QTest::keyClick(&field.field(), Qt::Key_3);
    EXPECT_TRUE(field.GetChangeFlag());
    EXPECT_EQ(field.GetEditField(), u"123");
}

TEST_F(ChangeCtrlTest, AClickOnTheInheritButtonMakesTheValueOwnAndSendsItsCommand) {
    field.SetChangeFlag(false);
    // Earlier steps may have sent commands; from here the list must hold exactly the one from the
    // click.
    commands.clear();
    QTest::mouseClick(&field.inheritButton(), Qt::LeftButton);
    EXPECT_TRUE(field.GetChangeFlag());
    EXPECT_EQ(commands,
              (std::vector<std::pair<int, int>>{{fieldId, ChangeCtrl::inheritNotification}}));
}

TEST_F(ChangeCtrlTest, APlaceholderThatDoesNotExistFailsTheDialog) {
    EditChCtrl missing;
    // 4711 has no row in the template. The failure marks the whole dialog, not just this control.
    EXPECT_FALSE(missing.createControl(dialog, 4711, 0));
    EXPECT_EQ(dialog.inqDialogState(), CBaseDialog::failed);
}

TEST_F(ChangeCtrlTest, IsValidChecksUnderASetAndLeavesAllCharacters) {
    field.SetEditField(u"12a");
    // The set passed in holds just for the check: the letter a is no decimal digit, so the result
    // is 0, and afterwards the field's own set is allCharacters.
    EXPECT_EQ(field.IsValid(ValidSyntax::unsignedDecimal), 0);
    EXPECT_EQ(field.field().GetValidSet(), ValidSyntax::allCharacters);
}

TEST_F(ChangeCtrlTest, PickingAnEntryMakesTheChoiceOwn) {
    ComboChCtrl choice;
    ASSERT_TRUE(choice.createControl(dialog, choiceId, 0));
    QObject::connect(&choice, &CVantrixCtrl::command,
                     [this](int id, int code) { commands.emplace_back(id, code); });
    for (const char16_t* entry : {u"first", u"second", u"third"})
        choice.AddString(entry);
    choice.SetCurSel(0);
    choice.SetChangeFlag(false);
    EXPECT_FALSE(choice.GetChangeFlag()) << "a selection the core makes keeps the value inherited";
    // QComboBox emits activated for a pick by the user and not for a selection made in code;
    // calling the signal plays the user's part.
    choice.list().activated(2);
    EXPECT_TRUE(choice.GetChangeFlag());
    EXPECT_EQ(commands,
              (std::vector<std::pair<int, int>>{{choiceId, CVantrixCtrl::selectionChange}}));
    const char16_t* text = nullptr;
    EXPECT_EQ(choice.GetLBText(1, text), 0);
    EXPECT_EQ(std::u16string(text), u"second");
    // There are three entries, so index 7 is refused with -1; a deletion that works returns the
    // number left, here 2.
    EXPECT_EQ(choice.DeleteString(7), -1);
    EXPECT_EQ(choice.DeleteString(0), 2);
}

TEST_F(ChangeCtrlTest, ACheckBoxTakesItsIdsTextAsCaptionAndAClickMakesItOwn) {
    CheckChCtrl plain, named;
    ASSERT_TRUE(plain.createControl(dialog, switchId, 0));
    ASSERT_TRUE(named.createControl(dialog, namedSwitchId, 0));
    EXPECT_EQ(plain.GetCheckBoxName(), "All characters are allowed in any combination.");
    EXPECT_EQ(named.GetCheckBoxName(), "Show Valid Syntax");

    plain.WriteChBox(false, false);
    QObject::connect(&plain, &CVantrixCtrl::command,
                     [this](int id, int code) { commands.emplace_back(id, code); });
    // value starts as false, so the true expected below must have been written by the call. The
    // tick itself is the return value, false before the click and true after it.
    bool inherited = true, value = false;
    EXPECT_FALSE(plain.ReadChBox2(value, &inherited));
    EXPECT_TRUE(value);
    QTest::mouseClick(&plain.checkBox(), Qt::LeftButton);
    EXPECT_TRUE(plain.GetCheckBox());
    EXPECT_TRUE(plain.ReadChBox2(value, &inherited));
    EXPECT_TRUE(value);
    // Press, release and click each tell the dialog.
    EXPECT_EQ(commands,
              (std::vector<std::pair<int, int>>(3, {switchId, CVantrixCtrl::buttonClicked})));
}

// The blanks after the caption are the room for the button. GetTitle leaves them out, so callers
// see the same text whether the button shows or not.
TEST_F(ChangeCtrlTest, AGroupsTitleMakesRoomForTheInheritButtonOnlyWhileItShows) {
    GroupChCtrl group;
    ASSERT_TRUE(group.createControl(dialog, groupId, 0));
    EXPECT_EQ(group.GetTitle(), u"Minimum length");
    EXPECT_EQ(group.group().title(), QStringLiteral("Minimum length       "));
    QFontMetrics metrics(group.group().font());
    // The title is taken to begin three blanks in from the left edge. QRect::right is the last
    // pixel inside, hence the + 1; the button then ends 2 pixels before the title does.
    int titleEnd = metrics.horizontalAdvance(QStringLiteral("   ")) +
                   metrics.horizontalAdvance(group.group().title());
    EXPECT_EQ(group.inheritButton().geometry().right() + 1, titleEnd - 2)
        << "the button sits in the title's padding";

    group.SetChangeFlagWindowVisible(0);
    EXPECT_EQ(group.group().title(), QStringLiteral("Minimum length"));
    EXPECT_EQ(group.GetTitle(), u"Minimum length");
    EXPECT_TRUE(group.inheritButton().isHidden());
    group.SetChangeFlagWindowVisible(1);
    EXPECT_EQ(group.group().title(), QStringLiteral("Minimum length       "));
}

// From left to right stand the list, the field and the button. Both parts share one change flag:
// typing in the field sets it and so does a pick in the list, while SetEditField and
// setCurrentIndex leave it alone.
TEST_F(ChangeCtrlTest, AListWithAFieldSharesOneInheritButton) {
    ComboEditChCtrl choice;
    ASSERT_TRUE(choice.createControl(dialog, choiceFieldId, 0));
    EXPECT_EQ(choice.list().x(), 0);
    EXPECT_LT(choice.list().geometry().right(), choice.field().x());
    EXPECT_LT(choice.field().geometry().right(), choice.inheritButton().x());
    choice.AddString(u"m");
    choice.AddString(u"km");
    choice.SetChangeFlag(false);
    choice.SetEditField(u"12");
    EXPECT_FALSE(choice.GetChangeFlag()) << "a text the core sets";
    QTest::keyClick(&choice.field(), Qt::Key_5);
    EXPECT_TRUE(choice.GetChangeFlag());
    EXPECT_EQ(choice.GetEditField(), u"125");

    choice.SetChangeFlag(false);
    choice.list().setCurrentIndex(0);
    EXPECT_FALSE(choice.GetChangeFlag()) << "only the user's pick counts";
    Q_EMIT choice.list().activated(1);
    EXPECT_TRUE(choice.GetChangeFlag());
    const char16_t* text = nullptr;
    choice.GetLBText(1, text);
    EXPECT_EQ(std::u16string(text), u"km");

    choice.SetComboWidth(40);
    EXPECT_EQ(choice.GetComboWidth(), 40);
    EXPECT_GT(choice.field().x(), 40);
}

TEST_F(ChangeCtrlTest, ASwitchedGroupsTitleIsItsCheckBoxOverABreakInTheFrame) {
    // Read before createControl, which takes the placeholder's place; the frame must end up with
    // this very rectangle.
    QRect placeholder = DialogTemplates::findControl(dialog, switchedGroupId)->geometry();
    GroupCheckChCtrl group;
    ASSERT_TRUE(group.createControl(dialog, switchedGroupId, 0));
    EXPECT_EQ(group.group().parentWidget(), &dialog) << "the box stands beside the control";
    EXPECT_EQ(group.group().geometry(), placeholder);
    EXPECT_EQ(group.checkBox().text(), QStringLiteral("Maximum length"));
    EXPECT_EQ(group.y(), placeholder.y());
    EXPECT_LT(group.checkBox().geometry().right(), group.inheritButton().x());

    QString title = group.group().title();
    ASSERT_FALSE(title.isEmpty());
    for (QChar character : title)
        EXPECT_TRUE(character.isSpace()) << "only blanks";
    QFontMetrics metrics(group.group().font());
    // The blanks must cover this width, with one pixel of tolerance, and go over it by at most one
    // blank. If 90 is wanted and a blank is 4 wide, 23 blanks give 92, which lies within 89 and
    // 94.
    int wanted = group.GetCheckChRect().width();
    EXPECT_GE(metrics.horizontalAdvance(title), wanted - 1);
    EXPECT_LE(metrics.horizontalAdvance(title), wanted + metrics.horizontalAdvance(title.back()));

    int width = group.width();
    group.SetChangeFlagWindowVisible(0);
    EXPECT_LT(group.width(), width);
    EXPECT_TRUE(group.inheritButton().isHidden());
    // Hidden twice and shown once: had the second call taken the button's room off again, one show
    // would not restore the width.
    group.SetChangeFlagWindowVisible(0);
    int narrowed = group.width();
    group.SetChangeFlagWindowVisible(1);
    EXPECT_EQ(group.width(), width) << "back by the button's room once";
    EXPECT_LT(narrowed, width);
}

// Two pixels tell the three states apart. The own state is the one with a bar, so there the two
// points differ, while the inherited and the disabled state fill both alike.
TEST(CInheritButton, EachStateDrawsInItsColours) {
    RecordingFacade facade; // makes the application
    struct Case {
        const char* name;
        bool checked;
        bool enabled;
        QColor nearTop; // inside the square, above the bar
        QColor centre;
    };
    const std::vector<Case> cases = {
        {"inherited", true, true, CInheritButton::inheritedFill, CInheritButton::inheritedFill},
        {"own", false, true, CInheritButton::ownFill, CInheritButton::barColour},
        {"disabled", false, false, CInheritButton::disabledColour, CInheritButton::disabledColour},
    };
    for (const Case& c : cases) {
        CInheritButton button;
        // At 14 by 14, pixel (7, 7) lies in the middle and (7, 4) above the bar; another size
        // would need other points.
        button.resize(14, 14);
        button.SetCheck(c.checked);
        button.setEnabled(c.enabled);
        QImage image = button.grab().toImage();
        EXPECT_EQ(QColor(image.pixel(7, 4)), c.nearTop) << c.name;
        EXPECT_EQ(QColor(image.pixel(7, 7)), c.centre) << c.name;
    }
}

} // namespace
