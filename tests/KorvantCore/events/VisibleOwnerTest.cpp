// Events name the model objects a user sees: a station for its carrier and its element, a line
// for the sensors on it, a tank for its level sensors, a list object for its list.
#include "KorvantCore/events/VisibleOwner.h"

#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/events/BreakpointList.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/fluids/FluidSenslist.h"
#include "KorvantCore/fluids/FluidSensor.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Builds a small model with one object of each sort that the tests ask about. The fixture keeps
// plain pointers into it and deletes none of them itself; controller comes from ModelTest.
class VisibleOwnerTest : public ModelTest {
protected:
    void SetUp() override {
        // The base is set up first, because the calls to add below put their objects into what it
        // prepares.
        ModelTest::SetUp();
        station = add<Place>("Station");
        line = add<Line>("Line");
        tank = add<NwTank>("Tank");
        table = add<NwList2D>("Table");
        broker = add<NwBroker>("Broker");
        exporter = add<NwExporter>("Exporter");
        // A line is reached in two steps, first its carrier and then the carrier's element. The
        // cast to PE_Line is not checked at run time, so it holds only as long as a Line has an
        // element of that class.
        lineElement = MatCarrier::carrierOf(line)->getElement();
        SensorList& sensors = static_cast<PE_Line*>(lineElement)->sensors();
        // The sensor is given its list when it is made, but that does not put it into the list;
        // the call to add does. Both steps are needed, and the level sensor of the tank follows
        // the same pattern.
        sensor = new Sensor(&sensors);
        sensors.add(sensor);
        levelSensor = new FluidSensor(&tank->sensors());
        tank->sensors().add(levelSensor);
    }

    Place* station = nullptr;
    Line* line = nullptr;
    // Kept as the base class; code that needs the sensors casts it to PE_Line again.
    ProdElement* lineElement = nullptr;
    NwTank* tank = nullptr;
    NwList2D* table = nullptr;
    NwBroker* broker = nullptr;
    NwExporter* exporter = nullptr;
    Sensor* sensor = nullptr;
    FluidSensor* levelSensor = nullptr;
};

// Covers the inner objects as well as those that stand for themselves, such as the broker, the
// exporter and the controller.
TEST_F(VisibleOwnerTest, EachObjectOfAnEventStandsForTheModelObjectAUserSees) {
    auto* carrier = MatCarrier::carrierOf(station);
    // The table below calls getElement on the carrier while it is being built, so a null carrier
    // has to end the test before that.
    ASSERT_NE(carrier, nullptr);
    // The last three rows expect no owner. A sensor leads to its line or tank, but the sensor list
    // that holds it leads to nothing, and a null object is allowed and gives null.
    const struct {
        const char* what;
        const OLObject* object;
        const NwObj* owner;
    } cases[] = {
        {"a station itself", station, station},
        {"a station's carrier", carrier, station},
        {"a station's element", carrier->getElement(), station},
        {"a line's element", lineElement, line},
        {"a sensor on a line", sensor, line},
        {"a tank's level sensor", levelSensor, tank},
        {"a list object's list", table->getCarrier(), table},
        {"a broker", broker, broker},
        {"an exporter", exporter, exporter},
        {"the controller", controller, controller},
        {"a line's sensor list", &static_cast<PE_Line*>(lineElement)->sensors(), nullptr},
        {"a tank's sensor list", &tank->sensors(), nullptr},
        {"nothing", nullptr, nullptr},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.what);
        EXPECT_EQ(VisibleOwner::of(expected.object), expected.owner);
    }
}

TEST_F(VisibleOwnerTest, AListWithoutHolderStandsForNothing) {
    // The same sort of object as the list inside the table object, but made with a null holder, so
    // there is no model object to go up to. The answer has to be null and not a crash.
    auto loose = std::make_unique<Table>(nullptr, List::copyMode);
    EXPECT_EQ(VisibleOwner::of(loose.get()), nullptr);
}

// The event list table, the current receiver and the breakpoints all see the station for an
// event its carrier receives from a sensor of the line.
TEST_F(VisibleOwnerTest, TheEventListTheCurrentReceiverAndBreakpointsNameTheVisibleObjects) {
    reset();
    // The start event is taken out so that the record inserted next is the only one left. The row
    // count checked further down depends on it.
    controller->cancelEventsOfType(controller, eventStartRun);
    auto* carrier = MatCarrier::carrierOf(station);
    // Receiver and sender are the inner objects on purpose, the carrier and the sensor, not the
    // station and the line. If they were passed on unchanged, each of the checks below would fail.
    // The record is kept because the breakpoints are matched against it directly.
    EventRecord* record =
        controller->insertEvent((new EventRecord)->init(5, eventTimeEnds, *carrier, sensor));
    ASSERT_NE(record, nullptr);

    NwObjRequest events("getEventList");
    ASSERT_TRUE(events.integer(10).call(*controller));
    Table* list = events.result().getTable();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->lastUsedRow(), 1) << "the only live event";
    TransientObject cell;
    // The column comes first and the row second: column 3 holds the receiver and column 4 the
    // sender.
    list->getCell(3, 1, cell);
    EXPECT_EQ(cell.getObjectIfObject(), station);
    list->getCell(4, 1, cell);
    EXPECT_EQ(cell.getObjectIfObject(), line);

    // No event is carried out between the insertion and this question, so the answer comes from
    // the one record that is waiting.
    NwObjRequest current("ActReceiver");
    ASSERT_TRUE(current.call(*controller));
    EXPECT_EQ(current.result().getObjectIfObject(), station);

    // Receiver and sender are set on the same breakpoint line, number 1, with the objects a user
    // would choose. For a match they have to be compared with the visible owners of the record's
    // objects.
    NwObjRequest receiverLine("setBreakpointReceiver");
    ASSERT_TRUE(receiverLine.integer(1).object(station).call(*controller));
    NwObjRequest senderLine("setBreakpointSender");
    ASSERT_TRUE(senderLine.integer(1).object(line).call(*controller));
    BreakpointList* breakpoints = controller->breakpoints();
    ASSERT_NE(breakpoints, nullptr);
    EXPECT_EQ(breakpoints->findMatch(*record, 5), breakpoints->line(1));
    NwObjRequest otherSender("setBreakpointSender");
    ASSERT_TRUE(otherSender.integer(1).object(tank).call(*controller));
    EXPECT_EQ(breakpoints->findMatch(*record, 5), nullptr) << "the line sent it, not the tank";
}

} // namespace
