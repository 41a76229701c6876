// The barriers of a model's line in 3D: what a view tells of a sensor and of the line's other
// 3D parts when the mouse rests on them, when a view shows a sensor, and how the line's sensors
// are made anew from the core's.
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorList.h"
#include "tests/KorvantCore/blocks/LineModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A 10 m line whose 3D object the engine shows, its sensors made through the core.
class SensorOnLineTest : public LineModelTest {
protected:
    // The order matters: the facade is installed before the line is added, and the model is
    // initialized before currentRoot is used as the folder for the 3D line. The link to the core
    // line comes last, when the 3D object has its name and its place in the tree.
    void SetUp() override {
        LineModelTest::SetUp();
        // Kept so that TearDown can put back whatever facade was installed before the test.
        installedAtStart = Vantrix3dAPI::installed();
        facade->doDelayedInitialization();
        Vantrix3dAPI::install(facade);
        line = add<Line>("Line");
        setLength(line, 10);
        bool layoutFlag = false;
        ASSERT_TRUE(facade->initializeModel(root, layoutFlag));
        line3D = ExtrusionObject::createExtrusionObject(nullptr, nullptr, 4);
        line3D->setName("Line");
        static_cast<NwObjFolder3D*>(currentRoot)->addIndexedChild(line3D, true);
        line3D->linkCoreObject(line, false);
    }
    // Takes things down in the reverse direction: views first, then the 3D side, then the
    // installed facade, and the core model last.
    void TearDown() override {
        // The list is asked anew on each pass, because closing a view changes it.
        while (!OptViewList::views().empty())
            OptViewList::closeView(OptViewList::views().back());
        facade->close3D();
        facade->terminate3D();
        Vantrix3dAPI::install(installedAtStart);
        LineModelTest::TearDown();
    }

    // A sensor of the line at the position in metres, made as a method makes it; its id.
    std::int32_t createSensor(double position) const {
        // Goes through the same request a method call would use, so the core makes the sensor and
        // then shows it in 3D by itself.
        Request create("createSensor");
        create.number(position).text("Length").text("").boolean(true).boolean(false);
        const TransientObject& id = create.call(conveyorOf(line));
        // If the call fails, the result is not an integer and its error number appears in the
        // test's message.
        EXPECT_EQ(id.getKind(), TransientObject::kindInteger) << id.getErrorNumber();
        return id.getInteger();
    }
    // Collects the barriers in child order, which the test of older data relies on. Other children
    // of the line are skipped.
    std::vector<Sensor3D*> sensors3D() const {
        std::vector<Sensor3D*> found;
        for (GraphObject* child = line3D->firstChild(); child; child = child->nextSibling())
            if (child->isKindOf(Sensor3D::myClass))
                found.push_back(static_cast<Sensor3D*>(child));
        return found;
    }
    std::string coreTooltip(NwObj* object) const {
        const char16_t* text = VantrixAPI::Vantrix()->getTooltip(object, true);
        // No tip at all is treated like an empty one, since a string must not be built from a null
        // pointer.
        return text ? BaseDLL::toUtf8String(text) : "";
    }
    // Each view owns a bit, and an object is shown in a view when that bit is set in the traversal
    // mask of its scene node. Two views can therefore differ about the same object.
    static bool shownIn(const OptView& view, const GraphObject& object) {
        return (object.sceneNode()->travMask() & view.maskBit()) != 0;
    }
    void showSensors(bool on) const {
        ObjectSetting<Attribute_Bool>(line3D, ExtrusionObject::showSensorsAttribute).set(on);
    }

    Vantrix3dAPI* facade = GetVantrix3dAPI();
    Vantrix3dAPI* installedAtStart = nullptr;
    Line* line = nullptr;
    ExtrusionObject* line3D = nullptr;
};

TEST_F(SensorOnLineTest, ASensorsTipIsItsLinesFollowedByTheCoresTextOfTheSensor) {
    const std::int32_t id = createSensor(4);
    ASSERT_EQ(sensors3D().size(), 1u) << "the core showed its sensor in 3D";
    const Sensor* sensor = conveyorOf(line).sensors().findId(id);
    ASSERT_NE(sensor, nullptr);
    const std::string lineTip = coreTooltip(line);
    // Both texts must have content, otherwise the joined tip below could match without showing
    // that both halves are there.
    ASSERT_FALSE(lineTip.empty());
    ASSERT_FALSE(sensor->tooltipText().empty());
    EXPECT_EQ(sensors3D()[0]->buildTooltip(), lineTip + "\n" + sensor->tooltipText());
    EXPECT_EQ(line3D->buildTooltip(), lineTip) << "a bound object: the core's tip alone";
}

TEST_F(SensorOnLineTest, APartOfTheLineAloneIn3DTellsItsPathFromTheLineAndTheLinesTip) {
    auto* bracket = GraphObject::create<StationaryObject>(line3D, nullptr, 4);
    bracket->setName("Bracket");
    auto* bolt = GraphObject::create<StationaryObject>(bracket, nullptr, 4);
    bolt->setName("Bolt");
    const std::string lineTip = coreTooltip(line);
    // The path starts below the line and joins the names with dots. The line's own name is not
    // part of it, since the nearest object bound to the core contributes its whole tip on the next
    // line.
    EXPECT_EQ(bracket->buildTooltip(), "Bracket\n" + lineTip);
    EXPECT_EQ(bolt->buildTooltip(), "Bracket.Bolt\n" + lineTip);

    auto* inRoot = GraphObject::create<StationaryObject>(currentRoot, nullptr, 4);
    inRoot->setName("Lamp");
    // The search upwards ends at the root folder, whose core object supplies the tip here.
    EXPECT_EQ(inRoot->buildTooltip(), "Lamp\n" + coreTooltip(currentRoot->coreObject()))
        << "the model's root folder stands above it";

    auto* loose = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    EXPECT_EQ(GraphObject::create<StationaryObject>(loose, nullptr, 4)->buildTooltip(), "")
        << "nothing up the tree stands for a model object";
    // A sensor whose line has no model object has nothing to tell either.
    EXPECT_EQ(Sensor3D::create(*loose, 1, 0, -0.5, 0.5, {}, 0, 0)->buildTooltip(), "");
    // This tree hangs under nothing, so no fixture deletes it; the objects created below it go
    // with it.
    loose->deleteObject();
}

TEST_F(SensorOnLineTest, AViewShowsASensorWhileTheLineShowsSensorsAndTheSensorIsOnIt) {
    const std::int32_t id = createSensor(4);
    OptView& view = *OptViewList::createView(nullptr, currentRoot);
    ASSERT_EQ(sensors3D().size(), 1u);
    Sensor3D& sensor = *sensors3D()[0];
    EXPECT_TRUE(shownIn(view, sensor));
    // Hiding the sensors clears only the barrier's bit; the line itself stays visible, as the
    // check after it shows.
    showSensors(false);
    EXPECT_FALSE(shownIn(view, sensor)) << "the line hides its sensors";
    EXPECT_TRUE(shownIn(view, *line3D));
    showSensors(true);
    EXPECT_TRUE(shownIn(view, sensor));

    // The line grows shorter than the sensor's place; the core moves the sensor there again.
    setLength(line, 3);
    // Position 4 lies beyond the new length of 3, so the barrier is hidden although the line's
    // setting still shows sensors.
    facade->moveSensor(line, id, 0, 4, true);
    EXPECT_FALSE(shownIn(view, sensor)) << "off its line";
    // A move by 0 is enough: the core brings the sensor back within the 3 m, and the barrier
    // appears again without the setting being touched.
    ASSERT_TRUE(VantrixAPI::moveSensorBy(line, id, 0)) << "kept on the line";
    EXPECT_TRUE(shownIn(view, sensor));

    // A barrier on an object that stands for no model object has no core to ask.
    auto* loose = ExtrusionObject::createExtrusionObject(currentRoot, nullptr, 4);
    // Switched off on purpose, so that the barrier would be hidden if the setting counted for an
    // object without a core.
    ObjectSetting<Attribute_Bool>(loose, ExtrusionObject::showSensorsAttribute).set(false);
    EXPECT_TRUE(shownIn(view, *Sensor3D::create(*loose, 1, 0, -0.5, 0.5, {}, 0, 0)))
        << "it stays where the user can find and remove it";
}

TEST_F(SensorOnLineTest, OlderDataTakesTheLinesSensorsFromTheCore) {
    createSensor(2);
    createSensor(6);
    ASSERT_EQ(sensors3D().size(), 2u);
    // A barrier the core knows nothing of, as older data placed them.
    Sensor3D::create(*line3D, 7, 0, -0.5, 0.5, {1, 0, 0}, 0, 0);
    // The version at which sensors began to be stored with their place is already new enough, so
    // the two made by the core and the extra one all remain.
    ExtrusionObject::convertLegacySensors(*currentRoot, ExtrusionObject::firstPlacedSensorsVersion);
    EXPECT_EQ(sensors3D().size(), 3u) << "data of that version keeps its sensors";

    // An older version discards the barriers under the line and makes them from the core's list.
    // The extra number 7 is gone afterwards, and two remain.
    ExtrusionObject::convertLegacySensors(*currentRoot, {1, 6, 9, 2});
    std::vector<std::int32_t> numbers;
    for (const Sensor3D* sensor : sensors3D())
        numbers.push_back(sensor->number());
    std::vector<std::int32_t> core;
    for (std::int32_t i = 0; i < conveyorOf(line).sensors().count(); ++i)
        core.push_back(conveyorOf(line).sensors().at(i)->id());
    // Compares the order as well as the values: the new barriers follow the core's list, and each
    // takes the core sensor's id as its number.
    EXPECT_EQ(numbers, core);
    EXPECT_EQ(numbers.size(), 2u);

    auto* unbound = ExtrusionObject::createExtrusionObject(currentRoot, nullptr, 4);
    Sensor3D::create(*unbound, 1, 0, -0.5, 0.5, {}, 0, 0);
    // Called on the object itself this time, not on the root. With no core list to build from, its
    // barrier must not be removed.
    ExtrusionObject::convertLegacySensors(*unbound, {1, 6, 9, 2});
    EXPECT_NE(unbound->firstChild(), nullptr) << "without a model object nothing is made anew";
}

TEST_F(SensorOnLineTest, AWiderLineGetsBarriersAcrossItsNewWidth) {
    createSensor(4);
    // How far the barrier reaches to either side of the line.
    const auto reach = [this] {
        const std::vector<Sensor3D*> made = sensors3D();
        EXPECT_EQ(made.size(), 1u);
        const JtBBox& box = made.front()->getBoundingBox(false);
        EXPECT_NEAR(box.min[1], -box.max[1], 1e-9) << "centred on the line";
        return box.max[1];
    };
    const double narrow = reach();
    line3D->setWidth(2);
    // Widening moves each end by half of the added width, so a growth of 0.5 to either side means
    // the line was 1 m wide before.
    EXPECT_NEAR(reach() - narrow, 0.5, 1e-9) << "half a metre more to either side";
}

} // namespace
