// What the facade offers for an object's context menu: the object-specific commands that apply
// to it now, and the sub-menu of its controls, whose commands open what a control names.
#include "KorvantCore/api/ControlsMenu.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorEditor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/infoflow/NwTrigger.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/api/RecordingEditorWindows.h"
#include "tests/KorvantCore/blocks/LineModelFixture.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QAction>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Commands = std::vector<int>;

class ObjectMenuFacadeTest : public ModelTest {
protected:
    static Commands offered(const NwObj& object, bool byMouse) {
        Commands commands;
        VantrixAPI::Vantrix()->addValidObjectSpecificContextMenuCommands(byMouse, &object,
                                                                         commands);
        return commands;
    }
    static void setActive(NwObj& object, bool active) {
        TransientObject value;
        value.setBoolean(active);
        TransientObject result;
        ASSERT_EQ(MemberAccess::assignNamed(object, "Active", value, result), nullptr);
    }
    static std::vector<std::string> itemsOf(const QMenu& menu) {
        std::vector<std::string> items;
        for (const QAction* action : menu.actions())
            items.push_back(action->text().toStdString() + " " +
                            std::to_string(action->data().toUInt()));
        return items;
    }
};

TEST_F(ObjectMenuFacadeTest, TheOfferedCommandsFollowTheObjectsClassAndState) {
    auto* trigger = add<NwTrigger>("Trigger");
    auto* method = add<Method>("Method");
    auto* place = add<Place>("Place");
    EventCtl* controller = this->controller;
    EXPECT_EQ(offered(*method, true), (Commands{34385})) << "Start the Method";
    EXPECT_EQ(offered(*place, true), (Commands{33217})) << "the structure of what it holds";
    EXPECT_EQ(offered(*frame, true), (Commands{33217}));
    setActive(*trigger, false);
    EXPECT_EQ(offered(*trigger, true), (Commands{34389, 34394})) << "inactive: Enable";
    setActive(*trigger, true);
    EXPECT_EQ(offered(*trigger, true), (Commands{34390, 34394})) << "active: Disable";
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(offered(*controller, true), (Commands{33205}))
        << "the pop-up toolbar runs the controller";
    EXPECT_EQ(offered(*controller, false), (Commands{33201, 33202, 33203, 33205}));
    Commands none;
    VantrixAPI::Vantrix()->addValidObjectSpecificContextMenuCommands(true, nullptr, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(ObjectMenuFacadeTest, TheControlsMenuListsTheSetControlsByName) {
    auto* drain = add<Drain>("Drain");
    EXPECT_EQ(VantrixAPI::Vantrix()->createControlsSubContextMenu(drain), nullptr)
        << "no control set";
    add<Method>("OpenIt");
    add<Method>("InitIt");
    drain->ensureControls().setControl(IntActList::openControl, "OpenIt");
    drain->ensureControls().setControl(IntActList::initControl, "InitIt");
    std::unique_ptr<QMenu> menu = VantrixAPI::Vantrix()->createControlsSubContextMenu(drain);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(itemsOf(*menu), (std::vector<std::string>{"InitCtrl 34510", "OpenCtrl 34515"}));
}

TEST_F(ObjectMenuFacadeTest, AControlOfTheMenuOpensItsMethodInTheEditor) {
    auto* drain = add<Drain>("Drain");
    auto* control = add<Method>("OpenIt");
    drain->ensureControls().setControl(IntActList::openControl, "OpenIt");
    RecordingEditorWindows editors;
    EXPECT_FALSE(VantrixAPI::Vantrix()->openControl(drain, 0)) << "no control's command";
    EXPECT_EQ(editors.opened, nullptr);
    ASSERT_TRUE(VantrixAPI::Vantrix()->openControl(drain, 34515));
    EXPECT_EQ(editors.opened, &control->core());
}

TEST_F(ObjectMenuFacadeTest, AControlThatIsNotSetSaysSoAndOpensNothing) {
    auto* drain = add<Drain>("Drain");
    RecordingEditorWindows editors;
    ConsoleRecorder console;
    EXPECT_FALSE(VantrixAPI::Vantrix()->openControl(drain, 34510));
    EXPECT_EQ(editors.opened, nullptr);
    EXPECT_NE(console.output.find("Cannot open the control 'InitCtrl' of the object 'Drain'."),
              std::string::npos)
        << console.output;
}

// The facade opens a sensor's dialog by the object the sensor's line belongs to and its id.
TEST_F(ObjectMenuFacadeTest, ASensorOpensByItsLinesObjectAndId) {
    auto* line = add<Line>("Line");
    LineModelTest::setLength(line, 10);
    auto* drain = add<Drain>("Drain");
    Request create("createSensor");
    create.number(4).text("Length").text("").boolean(true).boolean(false);
    const std::int32_t id = create.call(LineModelTest::conveyorOf(line)).getInteger();
    Sensor* sensor = LineModelTest::conveyorOf(line).sensors().findId(id);
    ASSERT_NE(sensor, nullptr);
    VantrixAPI::Vantrix()->openSensor(drain, id);
    VantrixAPI::Vantrix()->openSensor(line, id + 1);
    EXPECT_EQ(SensorEditor::openCount(), 0u) << "no sensor of that object and id";
    VantrixAPI::Vantrix()->openSensor(line, id);
    EXPECT_NE(SensorEditor::find(*sensor), nullptr);
    SensorEditor::closeFor(*sensor);
}

} // namespace
