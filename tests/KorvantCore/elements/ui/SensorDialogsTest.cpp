// The sensor windows of a line and of a two-lane track, opened through the line's editors and
// driven as the user does: a sensor made with "New..." and typed into its window joins the
// line's sensors and the list's rows on "OK", one edited from the list takes what was typed,
// one deleted leaves both, and a position refused says why and changes nothing.
#include "KorvantCore/elements/ui/SensorDialogs.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TickSource.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorEditor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/elements/SensorListEditor.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/CSensorListBase.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/CSensorDialog.h"
#include "KorvantUI/tooldialogs/CSensorListDialog.h"
#include "tests/KorvantCore/blocks/LineModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Every error box its own: no two fall within the boxes' 100 ms.
std::uint32_t nextTick() {
    static std::uint32_t ticks = 0;
    return ticks += 1000;
}

void click(QWidget& dialog, int id) {
    auto* pressed = qobject_cast<QAbstractButton*>(DialogTemplates::findControl(dialog, id));
    ASSERT_NE(pressed, nullptr) << id;
    pressed->click();
}

// Typed by the user: the field's value becomes the sensor's own.
void type(EditChCtrl& field, const char* text) {
    field.field().setText(QString::fromUtf8(text));
    field.SetChangeFlag(true);
}

class SensorDialogsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        BaseDLL::TickSource::install(nextTick);
        line = add<Line>("Line");
        LineModelTest::setLength(line, 10);
        for (int i = 1; i <= 2; ++i)
            ASSERT_EQ(Request("createSensor").number(2 * i).call(conveyor()).getInteger(), i);
    }
    void TearDown() override {
        SensorListEditor::closeFor(sensors());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BaseDLL::TickSource::install(nullptr);
        ModelTest::TearDown();
    }
    PE_ActiveLine& conveyor() const { return LineModelTest::conveyorOf(line); }
    SensorList& sensors() const { return conveyor().sensors(); }
    CSensorListDialog& openList() {
        SensorListEditor& editor = SensorListEditor::open(sensors());
        CSensorListDialog* dialog = SensorDialogs::dialogOf(editor);
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static std::vector<std::string> row(const CSensorListDialog& list, int index) {
        std::vector<std::string> texts;
        const QTreeWidgetItem* item = list.list()->topLevelItem(index);
        for (int c = 0; item && c < item->columnCount(); ++c)
            texts.push_back(item->text(c).toStdString());
        return texts;
    }
    static CSensorDialog* windowOf(const Sensor& sensor) {
        SensorEditor* editor = SensorEditor::find(sensor);
        return editor ? SensorDialogs::dialogOf(*editor) : nullptr;
    }
    // The sensor window the list's "New..." opened.
    CSensorDialog* newSensorWindow(CSensorListDialog& list) {
        click(list, CSensorListBase::newId);
        EXPECT_EQ(SensorEditor::openCount(), 1u);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = dynamic_cast<CSensorDialog*>(window); found && found->isVisible())
                return found;
        return nullptr;
    }
    Line* line = nullptr;
};

// The list shows a row per sensor in the columns of the window, titled with the line.
TEST_F(SensorDialogsTest, TheListShowsTheLinesSensors) {
    CSensorListDialog& list = openList();
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.windowTitle().toStdString(), "Sensor List - .Model.Line");
    QTreeWidgetItem* header = list.list()->headerItem();
    std::vector<std::string> headers;
    for (int c = 0; c < header->columnCount(); ++c)
        headers.push_back(header->text(c).toStdString());
    EXPECT_EQ(headers, (std::vector<std::string>{"ID", "Position", "Front", "Rear", "Light barrier",
                                                 "Path", "Created here"}));
    ASSERT_EQ(list.list()->topLevelItemCount(), 2);
    EXPECT_EQ(row(list, 1), (std::vector<std::string>{"2", "4m", "  x", "", "", "", "*"}));
}

// "New..." opens a window of a sensor not yet on the line; typed and taken by "OK" it is the
// line's third sensor and the list's third row.
TEST_F(SensorDialogsTest, ANewSensorTypedIntoItsWindowJoinsTheLineOnOK) {
    CSensorListDialog& list = openList();
    CSensorDialog* window = newSensorWindow(list);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Sensor-ID: 0");
    EXPECT_EQ(sensors().count(), 2) << "not before it is applied";
    EXPECT_FALSE(window->position(true).isVisible()) << "a line has no lane B";
    EXPECT_FALSE(window->activate().isVisible()) << "nor a destination";
    // Paths typed into the window start at the line.
    VantrixAPI& facade = *VantrixAPI::Vantrix();
    ObjLink* owner = facade.GetNwObjLinkFromSensorObjLink(window->getObjLink());
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->getOLObject(), line);
    facade.ForgetObjLink(owner);
    type(window->position(false), "7.5");
    window->rear(false).WriteChBox(true, true);
    window->controlField().SetEditFieldUtf8("Ctl");
    window->controlField().SetChangeFlag(true);
    click(*window, CSensorDialog::okId);
    EXPECT_EQ(SensorEditor::openCount(), 0u) << "OK closes the window";
    ASSERT_EQ(sensors().count(), 3);
    const Sensor* made = sensors().findId(3);
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(made->position(), 7.5);
    EXPECT_TRUE(made->hasFlag(Sensor::rear));
    ASSERT_NE(made->control(), nullptr);
    EXPECT_EQ(made->control()->getPath().value_or(""), "Ctl");
    ASSERT_EQ(list.list()->topLevelItemCount(), 3);
    EXPECT_EQ(row(list, 2), (std::vector<std::string>{"3", "7.5m", "  x", "  x", "", "Ctl", "*"}));
}

// A window closed without applying leaves nothing behind.
TEST_F(SensorDialogsTest, ANewSensorCancelledIsGone) {
    CSensorListDialog& list = openList();
    CSensorDialog* window = newSensorWindow(list);
    ASSERT_NE(window, nullptr);
    type(window->position(false), "5");
    click(*window, CSensorDialog::cancelId);
    EXPECT_EQ(SensorEditor::openCount(), 0u);
    EXPECT_EQ(sensors().count(), 2);
    EXPECT_EQ(list.list()->topLevelItemCount(), 2);
}

// "Edit..." opens the selected row's sensor, a double click does the same; "Apply" takes the
// position, as a share of the line when "Position:" says so, and the window stays open.
TEST_F(SensorDialogsTest, TheSelectedSensorIsEditedFromTheList) {
    CSensorListDialog& list = openList();
    list.list()->setCurrentItem(list.list()->topLevelItem(1));
    click(list, CSensorListBase::editId);
    Sensor& second = *sensors().findId(2);
    CSensorDialog* window = windowOf(second);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Sensor-ID: 2");
    EXPECT_EQ(window->position(false).field().text(), "4");
    window->positionType().SetCurSel(1);
    Q_EMIT window->positionType().list().activated(1);
    EXPECT_EQ(window->position(false).field().text(), "0.4") << "converted to a share";
    type(window->position(false), "0.9");
    click(*window, CSensorDialog::applyId);
    EXPECT_DOUBLE_EQ(second.absolutePosition(), 9);
    EXPECT_TRUE(second.hasFlag(Sensor::relative));
    EXPECT_EQ(window, windowOf(second)) << "Apply keeps the window";
    EXPECT_EQ(row(list, 1)[1], "90%");
    click(*window, CSensorDialog::cancelId);
    EXPECT_EQ(windowOf(second), nullptr);

    QTreeWidgetItem* first = list.list()->topLevelItem(0);
    list.list()->setCurrentItem(first);
    Q_EMIT list.list()->itemDoubleClicked(first, 0);
    EXPECT_NE(windowOf(*sensors().findId(1)), nullptr);
}

// "Delete" and the Delete key delete the selected sensor; Insert opens a new one as "New..."
// does.
TEST_F(SensorDialogsTest, DeleteAndTheKeysActOnTheList) {
    CSensorListDialog& list = openList();
    list.list()->setCurrentItem(list.list()->topLevelItem(0));
    click(list, CSensorListBase::deleteId);
    ASSERT_EQ(sensors().count(), 1);
    EXPECT_EQ(sensors().findId(1), nullptr);
    ASSERT_EQ(list.list()->topLevelItemCount(), 1);
    list.list()->setCurrentItem(list.list()->topLevelItem(0));
    QTest::keyClick(list.list(), Qt::Key_Delete);
    EXPECT_EQ(sensors().count(), 0);
    EXPECT_EQ(list.list()->topLevelItemCount(), 0);
    QTest::keyClick(list.list(), Qt::Key_Insert);
    EXPECT_EQ(SensorEditor::openCount(), 1u);
}

// A position that is no number, has an unknown unit or is negative is refused with its message:
// the sensor keeps its position, and the window stays open with what was typed.
TEST_F(SensorDialogsTest, ARefusedPositionSaysWhyAndChangesNothing) {
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {{"-3", "Negative values are not allowed."},
                          {"", "Value is out of allowed range."},
                          {"4 parsec", "Unsupported unit name 'parsec'"}};
    CSensorListDialog& list = openList();
    list.list()->setCurrentItem(list.list()->topLevelItem(1));
    click(list, CSensorListBase::editId);
    Sensor& second = *sensors().findId(2);
    CSensorDialog* window = windowOf(second);
    ASSERT_NE(window, nullptr);
    for (const Case& refused : cases) {
        ConsoleRecorder recorder;
        type(window->position(false), refused.typed);
        window->rear(false).WriteChBox(true, true);
        click(*window, CSensorDialog::okId);
        EXPECT_NE(recorder.output.find(refused.message), std::string::npos)
            << refused.typed << ": " << recorder.output;
        EXPECT_DOUBLE_EQ(second.position(), 4) << refused.typed;
        EXPECT_FALSE(second.hasFlag(Sensor::rear)) << "nothing of the window is taken";
        EXPECT_EQ(windowOf(second), window) << "OK refused keeps the window";
        EXPECT_EQ(window->position(false).field().text().toStdString(), refused.typed);
    }
    EXPECT_EQ(row(list, 1)[1], "4m");
}

// The lengths shown are in the length unit in effect; a number typed without a unit is one of
// it, so that applying what the window shows leaves the position as it was.
TEST_F(SensorDialogsTest, ANumberTypedIsInTheLengthUnitShown) {
    struct UnitInEffect {
        explicit UnitInEffect(std::uint8_t unit) : saved(PredestSettings::inEffect()) {
            PredestSettings changed = saved;
            changed.lengthUnit = unit;
            PredestSettings::applyModelSettings(changed);
        }
        ~UnitInEffect() { PredestSettings::applyModelSettings(saved); }
        PredestSettings saved;
    } millimetres(3);
    ASSERT_STREQ(PredestSettings::lengthUnitInEffect().name, "mm");
    Sensor& first = *sensors().findId(1);
    SensorEditor::open(first);
    CSensorDialog* window = windowOf(first);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->position(false).field().text(), "2000");
    click(*window, CSensorDialog::applyId);
    EXPECT_DOUBLE_EQ(first.position(), 2);
    type(window->position(false), "2500");
    click(*window, CSensorDialog::applyId);
    EXPECT_DOUBLE_EQ(first.position(), 2.5);
    type(window->position(false), "3 m");
    click(*window, CSensorDialog::applyId);
    EXPECT_DOUBLE_EQ(first.position(), 3) << "a unit typed is taken";
}

// The list window cannot be made smaller than the first one opened in the run, and resizing
// keeps the list's margins.
TEST_F(SensorDialogsTest, TheListKeepsItsMinimumSizeAndMargins) {
    CSensorListDialog& list = openList();
    ASSERT_TRUE(CSensorListBase::rememberedMinimumSize().has_value());
    EXPECT_EQ(list.minimumSize(), *CSensorListBase::rememberedMinimumSize());
    list.resize(list.width() + 100, list.height() + 50);
    const int margin = list.list()->x();
    EXPECT_EQ(list.list()->width(), list.width() - 2 * margin);
    EXPECT_EQ(list.list()->y() + list.list()->height(), list.height() - margin);
}

class TrackSensorDialogsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        track = add<Nw2Way>("Track");
        for (PE_PassiveLane* lane : {&laneA(), &laneB()})
            ASSERT_EQ(Request("Length")
                          .number(10, TransientObject::kindLength)
                          .assign(*lane)
                          .getErrorNumber(),
                      0u);
    }
    void TearDown() override {
        SensorListEditor::closeFor(laneA().sensors());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    TwinCarrier& twin() const { return static_cast<TwinCarrier&>(*track->getCarrier()); }
    PE_PassiveLane& laneA() const { return twin().laneA(); }
    PE_PassiveLane& laneB() const { return twin().laneB(); }

    Nw2Way* track = nullptr;
};

// On a two-lane track a new sensor is a pair: lane B's position mirrors lane A's when it loses
// the focus; choosing one lane disables the other's controls; an activation other than the
// first shows the destination.
TEST_F(TrackSensorDialogsTest, TheLanesAndTheDestinationFollowTheChoices) {
    SensorListEditor& editor = SensorListEditor::open(laneA().sensors());
    editor.onDialogAction(SensorListEditor::actionNew, -1);
    CSensorDialog* window = nullptr;
    for (QWidget* found : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<CSensorDialog*>(found); dialog && dialog->isVisible())
            window = dialog;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->position(true).isVisible());
    EXPECT_EQ(window->lanes().GetCurSel(), 2) << "both lanes";
    EXPECT_FALSE(window->position(true).GetChangeFlagWindowVisible())
        << "lane B's position follows lane A's";
    type(window->position(false), "3");
    Q_EMIT window->position(false).field().editingFinished();
    EXPECT_EQ(window->position(true).field().text(), "7");

    struct Choice {
        int lane;
        bool laneAEnabled;
        bool laneBEnabled;
    };
    for (const Choice& choice : {Choice{0, true, false}, Choice{1, false, true}}) {
        window->lanes().SetCurSel(choice.lane);
        Q_EMIT window->lanes().list().activated(choice.lane);
        EXPECT_EQ(window->position(false).field().isEnabled(), choice.laneAEnabled);
        EXPECT_EQ(window->front(false).checkBox().isEnabled(), choice.laneAEnabled);
        EXPECT_EQ(window->position(true).field().isEnabled(), choice.laneBEnabled);
        EXPECT_EQ(window->rear(true).checkBox().isEnabled(), choice.laneBEnabled);
    }

    EXPECT_TRUE(window->activate().isVisible());
    EXPECT_FALSE(window->destinationField().isVisible());
    window->activate().SetCurSel(1);
    Q_EMIT window->activate().list().activated(1);
    EXPECT_TRUE(window->destinationField().isVisible());
    window->activate().SetCurSel(0);
    Q_EMIT window->activate().list().activated(0);
    EXPECT_FALSE(window->destinationField().isVisible());

    window->lanes().SetCurSel(2);
    Q_EMIT window->lanes().list().activated(2);
    click(*window, CSensorDialog::okId);
    ASSERT_EQ(laneA().sensors().count(), 1);
    ASSERT_EQ(laneB().sensors().count(), 1);
    EXPECT_DOUBLE_EQ(laneA().sensors().at(0)->position(), 3);
    EXPECT_DOUBLE_EQ(laneB().sensors().at(0)->position(), 7);
}

} // namespace
