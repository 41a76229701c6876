// The check box: a click toggles it and runs its control, the value passes to derived boxes
// that do not set it, the icon follows the "true" and "false" names, and the keyword text.
#include "KorvantCore/displays/NwCheckbox.h"

#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/script/TransientObject.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/WindowMessage.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/displays/AutoGraphicRecorder.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Printed lines end with the simulation time.
using Lines = std::vector<std::string>;

// Each test starts with an unchecked box at (100, 100) that holds three named icons, and the
// helpers derive boxes from it, give them a control, click them and read the current icon. A click
// only queues the control, so tests call runQueuedCalls() to see what it printed. The box pointer
// refers to an object of the frame; after reload() it must be looked up again by name, as the
// keyword text test does.
class NwCheckboxTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        box = add<NwCheckbox>("Box");
        box->setPosition(100, 100, false, true);
        for (const char* name : {"FALSE_big", "TRUE_big", "plain"}) {
            // Only the name is filled in, because the tests ask which icon is current and not what
            // it looks like.
            IconTable::Icon icon;
            icon.name.assign(name);
            box->addIcon(icon);
        }
        // The current icon has to match the unchecked start, or the first click would have no
        // "false" prefix to turn into "true".
        ASSERT_TRUE(box->setIconByName("FALSE_big"));
    }
    NwCheckbox* derive(const char* name) {
        // The clone has the class of the box it was taken from, which is what makes the
        // static_cast valid.
        auto* derived = static_cast<NwCheckbox*>(box->cloneObject(NwObj::modeDerive));
        place(derived, name);
        return derived;
    }
    static void setControl(NwCheckbox& target, const char* path) {
        TransientObject text;
        text.setString(path);
        target.setControl(text);
    }
    static void click(NwCheckbox& target) {
        ObjCommand record;
        // Only the kind is set, with no point, so this route toggles without the position test
        // that a button release goes through.
        record.kind = ObjCommand::doubleClick;
        target.executeCommand(record);
    }
    static const char* iconName(const NwCheckbox& target) {
        return target.icons().currentIcon().name.getText();
    }

    NwCheckbox* box = nullptr;
};

TEST_F(NwCheckboxTest, AClickTogglesTheValueSwitchesTheIconAndRunsTheControlOnce) {
    // The method prints the value itself, so the line "true@0" shows two things: the control ran
    // once, and it ran after the value had changed.
    add<Method>("Changed")->core().setSource("print .Model.Box.Value");
    setControl(*box, "Changed");
    click(*box);
    EXPECT_TRUE(box->isChecked());
    EXPECT_STRCASEEQ(iconName(*box), "true_big")
        << "the suffix stays, the prefix follows the value";
    EXPECT_EQ(runQueuedCalls(), Lines{"true@0"});
    ASSERT_TRUE(box->setIconByName("plain"));
    click(*box);
    EXPECT_FALSE(box->isChecked());
    EXPECT_STREQ(iconName(*box), "plain") << "neither prefix: the icon stays";
    EXPECT_EQ(runQueuedCalls(), Lines{"false@0"});
}

TEST_F(NwCheckboxTest, AReleaseInTheFrameTogglesOnlyOnTheBox) {
    // The right edge is exclusive: right + 5 lies outside the box, while right - 1 is the last
    // column that still belongs to it.
    const NwObj::Rect rect = box->getIconRect(true).value();
    ObjCommand release;
    release.kind = ObjCommand::input;
    release.message = WindowMessage::leftButtonUp;
    release.x = rect.right + 5;
    release.y = rect.top;
    box->executeCommand(release);
    EXPECT_FALSE(box->isChecked());
    release.x = rect.right - 1;
    box->executeCommand(release);
    EXPECT_TRUE(box->isChecked()) << "the label's area beside the icon is the box's";
}

TEST_F(NwCheckboxTest, TheValuePassesToDerivedBoxesOnlyWhenTheyDoNotSetIt) {
    NwCheckbox* follows = derive("Follows");
    NwCheckbox* own = derive("Own");
    add<Method>("Follow")->core().setSource("print \"follows\"");
    add<Method>("Keep")->core().setSource("print \"own\"");
    setControl(*follows, "Follow");
    setControl(*own, "Keep");
    // Writing false changes nothing visible, since the derived box already shows false, but it
    // marks the value as its own. That mark alone keeps the later click on the origin from
    // reaching this box.
    NwObjRequest write("Value");
    ASSERT_TRUE(write.boolean(false).assign(*own));
    EXPECT_EQ(own->ownMarks() & NwCheckbox::ownValue, NwCheckbox::ownValue);
    EXPECT_TRUE(runQueuedCalls().empty()) << "an unchanged value runs no control";
    // The origin turns true and has no control. The following box takes the value and runs its own
    // control, so exactly one line is printed; the box with its own value neither changes nor runs
    // anything.
    click(*box);
    EXPECT_TRUE(follows->isChecked());
    EXPECT_FALSE(own->isChecked());
    EXPECT_EQ(runQueuedCalls(), Lines{"follows@0"});
}

TEST_F(NwCheckboxTest, TheKeywordTextKeepsTheOwnValueAndControl) {
    NwCheckbox* derived = derive("Derived");
    // The control is set on the origin only and the value on the derived box only, so the reload
    // has to keep one inherited and one own setting apart. No method of this name is needed, as
    // only the path is compared.
    setControl(*box, "Changed");
    NwObjRequest write("Value");
    ASSERT_TRUE(write.boolean(true).assign(*derived));
    const std::string first = reload();
    EXPECT_NE(first.find("checkboxValue True"), std::string::npos) << first;
    // Writing the model that was read back gives the same text, so nothing is lost or added on the
    // way.
    EXPECT_EQ(reload(), first);
    box = dynamic_cast<NwCheckbox*>(frame->findChild("Box"));
    derived = dynamic_cast<NwCheckbox*>(frame->findChild("Derived"));
    ASSERT_TRUE(box && derived);
    EXPECT_TRUE(derived->isChecked());
    EXPECT_FALSE(box->isChecked());
    // The marks must equal ownValue exactly: an inherited control saved as an own one would add a
    // second mark here.
    EXPECT_EQ(derived->ownMarks(), NwCheckbox::ownValue);
    EXPECT_EQ(derived->control().getPath().value_or(""), "Changed");
}

TEST_F(NwCheckboxTest, TheLabelIsDrawnBesideTheIcon) {
    box->setLabel(u"Fast", 1);
    DeviceContext dc(400, 200, 0xFFFFFF);
    DrawRecord record;
    record.dc = &dc;
    record.frame = frame;
    box->updateDisplay(record);
    const NwObj::Rect rect = box->getIconRect(true).value();
    // The scan covers the last 30 columns of the box, where the label stands. The white background
    // is 0xFFFFFF and never counts as dark, so one dark pixel is enough to prove text.
    std::int32_t dark = 0;
    for (int x = rect.right - 30; x < rect.right; ++x)
        for (int y = rect.top; y < rect.bottom; ++y)
            if (dc.pixel(x, y) < 0x404040u)
                ++dark;
    EXPECT_GT(dark, 0);
}

TEST_F(NwCheckboxTest, A3DBoxShowsTheGroupOfTheNewStateAndIsBuiltAgainWithItsLabel) {
    AutoGraphicRecorder view;
    GraphObject* shown = view.bind(*box);
    // The box goes from false to true, so the recorded switch names "true" as the group to show
    // and "false" as the one to hide; the next click names them the other way round.
    click(*box);
    EXPECT_EQ(view.switches,
              (std::vector<AutoGraphicRecorder::GroupSwitch>{{shown, "true", "false"}}));
    click(*box);
    EXPECT_EQ(view.switches.back(), (AutoGraphicRecorder::GroupSwitch{shown, "false", "true"}));
    EXPECT_EQ(view.rebuildsOf(shown).size(), 2u) << "one per toggle";
    // Clearing the record leaves only the label's request in it: built at once, but not as an
    // entire graphic.
    view.rebuilds.clear();
    box->setLabel(u"Running", 1);
    EXPECT_EQ(view.rebuilds, (std::vector<AutoGraphicRecorder::Rebuild>{{shown, true, false}}));
    view.rebuilds.clear();
    ASSERT_TRUE(box->setIconByName("plain"));
    click(*box);
    EXPECT_TRUE(view.rebuilds.empty()) << "an icon without a state word stays";
    // The count is still the two switches of the first two clicks, as this record was never
    // cleared.
    EXPECT_EQ(view.switches.size(), 2u);
}

// The recorder is created but never bound to the box, so neither a toggle nor a new label may
// leave an entry.
TEST_F(NwCheckboxTest, ABoxWithout3DObjectTellsThe3DViewNothing) {
    AutoGraphicRecorder view;
    click(*box);
    box->setLabel(u"Running", 1);
    EXPECT_TRUE(view.rebuilds.empty());
    EXPECT_TRUE(view.switches.empty());
}

} // namespace
