/*
 * Checks the 3D barrier of a sensor on a conveyor: the geometry it builds, where it lies on the
 * conveyor, and whether it survives being written and read. The fixture keeps a small tree outside
 * the model, and its helpers turn points of the sensor or its parts into coordinates that can be
 * compared. The storing test makes that tree the current model for a while and has to restore the
 * global root and engine mode afterwards.
 */
#include "Korvant3D/objects/Sensor3D.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/ObjectStreamBlock.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "platform/jt/JtShape.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <utility>

namespace {

// A conveyor's 3D object, 1 m wide, at the top of a tree of its own.
class SensorOnConveyor : public ::testing::Test {
protected:
    void SetUp() override {
        top = GraphObject::createGraphObject(nullptr, nullptr, 4);
        conveyor = GraphObject::create<StationaryObject>(top, nullptr, 4);
        conveyor->setName("Conveyor");
    }
    // Deleting the top takes the conveyor and its sensors along, so the tests do not delete
    // sensors themselves.
    void TearDown() override { top->deleteObject(); }

    // Where a point of the sensor's frame lies on the conveyor.
    static DCoordinate3d onConveyor(Sensor3D& sensor, const DCoordinate3d& point) {
        const auto image = sensor.getLocalMatrix().multVecLeft({point.x, point.y, point.z, 1});
        return {image[0], image[1], image[2]};
    }
    // The beam's axis in the sensor's frame.
    static std::pair<DCoordinate3d, DCoordinate3d> beamEnds(const Sensor3D& sensor) {
        KvGraphic* group = getDefaultGraphicGroup(*sensor.sceneNode());
        auto* beam = dynamic_cast<JtAggPrimSet*>(group->child(0));
        // An EXPECT with an early return, because ASSERT cannot be used in a function that returns
        // a value.
        EXPECT_NE(beam, nullptr);
        if (!beam)
            return {};
        // The primitive's end points are in the beam node's own frame, so the node's placement is
        // applied to reach the sensor's frame.
        const Matrix4d placement = getNodeTransform(*beam);
        auto place = [&](const JtAggPrimSet::Point& p) {
            const auto image = placement.multVecLeft({p[0], p[1], p[2], 1});
            return DCoordinate3d{image[0], image[1], image[2]};
        };
        return {place(beam->primitive(0).first), place(beam->primitive(0).second)};
    }
    // The translation of the n-th part of the barrier.
    static DCoordinate3d partOrigin(const Sensor3D& sensor, int n) {
        KvGraphic* group = getDefaultGraphicGroup(*sensor.sceneNode());
        const Matrix4d placement = getNodeTransform(*group->child(n));
        // Points are row vectors multiplied from the left, so the translation stands in the last
        // row.
        return {placement(3, 0), placement(3, 1), placement(3, 2)};
    }

    GraphObject* top = nullptr;
    StationaryObject* conveyor = nullptr;
};

TEST_F(SensorOnConveyor, ABarrierOnOneTrackSpansHalfTheWidthBetweenItsHousings) {
    // The barrier covers y from -0.5 to 0, the negative half of the 1 m width. Number 3 becomes id
    // 13 on this track and 14 on the positive one, while the name carries only the number.
    Sensor3D* sensor =
        Sensor3D::create(*conveyor, 3, Sensor3D::negativeTrack, -0.5, 0, {2, 0, 0.3}, 0, 0);
    EXPECT_EQ(sensor->parent(), conveyor);
    EXPECT_EQ(sensor->id(), 13);
    EXPECT_STREQ(sensor->getName(), "Sensor_3");
    EXPECT_TRUE(sensor->hasFlag(GraphObject::notCopiedWithParent));
    const JtBBox& box = sensor->getBoundingBox(false);
    EXPECT_NEAR(box.min[2], 0, 1e-6);
    EXPECT_NEAR(box.max[2], 0.04, 1e-6);
    // The beam runs between the housings, which sit at both ends.
    const auto [from, to] = beamEnds(*sensor);
    // The beam stops 0.005 short of each end of the range: -0.5 + 0.005 = -0.495 and 0 - 0.005 =
    // -0.005. The housings fill these gaps and are centred in them, at -0.4975 and -0.0025.
    EXPECT_NEAR(from.y, -0.495, 1e-9);
    EXPECT_NEAR(to.y, -0.005, 1e-9);
    EXPECT_NEAR(from.z, 0.0275, 1e-9);
    EXPECT_NEAR(to.z, 0.0275, 1e-9);
    EXPECT_NEAR(to.x, 0, 1e-9);
    EXPECT_NEAR(partOrigin(*sensor, 1).y, -0.4975, 1e-9);
    EXPECT_NEAR(partOrigin(*sensor, 2).y, -0.0025, 1e-9);
    const DCoordinate3d at = onConveyor(*sensor, {0, 0, 0});
    EXPECT_NEAR(at.x, 2, 1e-9);
    EXPECT_NEAR(at.z, 0.3, 1e-9);
}

TEST_F(SensorOnConveyor, TheSensorIsTurnedWithThePathAndMovesWhenTheCoreMovesIt) {
    Sensor3D* sensor = Sensor3D::create(*conveyor, 3, Sensor3D::positiveTrack, 0, 0.5, {2, 0, 0},
                                        std::numbers::pi / 2, 0);
    EXPECT_EQ(sensor->id(), 14);
    // Number and side are both given back as they were passed, although the id combines them.
    EXPECT_EQ(sensor->number(), 3);
    EXPECT_EQ(sensor->side(), Sensor3D::positiveTrack);
    // Turned clockwise seen from above: the beam, along y, now runs along x.
    DCoordinate3d end = onConveyor(*sensor, {0, 0.5, 0});
    // The beam's end at y = 0.5 lands 0.5 further along x from the sensor's place: 2 + 0.5 = 2.5.
    EXPECT_NEAR(end.x, 2.5, 1e-9);
    EXPECT_NEAR(end.y, 0, 1e-9);
    // The new placement replaces the old one entirely: the earlier position and quarter turn do
    // not add to it. The point 1 above the sensor ends at 4 - 1 = 3 in x.
    sensor->setPlacement({4, 1, 0}, 0, std::numbers::pi / 2);
    // Tilted about (0, -1, 0): up becomes -x.
    end = onConveyor(*sensor, {0, 0, 1});
    EXPECT_NEAR(end.x, 3, 1e-9);
    EXPECT_NEAR(end.y, 1, 1e-9);
    EXPECT_NEAR(end.z, 0, 1e-9);
}

TEST_F(SensorOnConveyor, AStoredSensorReadsBackWithItsId) {
    Sensor3D::create(*conveyor, 3, Sensor3D::positiveTrack, 0, 0.5, {2, 0, 0}, 0, 0);
    auto write = [](KeywordTextFile& file, const GraphObject& tree) {
        return file.write([&tree](ObjFileWriter& writer) {
            writer.beginBlock("Root");
            tree.writeToStream(writer);
            writer.endBlock();
        });
    };
    // The tree is the model while it is written and read.
    GraphObject* modelRoot = currentRoot;
    currentRoot = top;
    KeywordTextFile first;
    const std::string written = write(first, *top);
    EXPECT_NE(written.find("\nSensorID 14"), std::string::npos) << written;
    std::string header = KeywordTextFile::header("18.0.0");
    header.insert(header.size() - 1, " Common: 1.7.1.7");
    first.writeText(header + written);
    auto* fresh = GraphObject::createGraphObject(nullptr, nullptr, 4);
    currentRoot = fresh;
    ObjFileReader& reader = first.read();
    // The keyword is taken off here, because readFromStream is called on the root object with the
    // reader already past it.
    EXPECT_STREQ(reader.peekKeyword(), "Root");
    reader.consumeKeyword();
    // The mode is global, so it is raised only for the reading itself and put back before anything
    // else runs.
    engineMode = engineModeReading3DText;
    EXPECT_EQ(fresh->readFromStream(reader), ObjectStreamBlock::blockRead);
    engineMode = engineModeNormal;
    // These two steps follow once the whole tree has been read, and the checks of name and tree
    // come after them.
    ObjectStreamBlock::resolveOriginsBelow(*fresh);
    ObjectStreamBlock::applyPendingNameAttributes();
    GraphObject* readConveyor = fresh->firstChild();
    ASSERT_NE(readConveyor, nullptr);
    GraphObject* child = readConveyor->firstChild();
    ASSERT_TRUE(child && child->isMemberOf(Sensor3D::myClass));
    auto* read = static_cast<Sensor3D*>(child);
    EXPECT_EQ(read->id(), 14);
    EXPECT_STREQ(read->getName(), "Sensor_3");
    EXPECT_TRUE(read->hasFlag(GraphObject::notCopiedWithParent));
    KeywordTextFile second;
    // Equal text also shows that the id and the name were not numbered anew on reading.
    EXPECT_EQ(write(second, *fresh), written);
    // Only the read tree is deleted here; TearDown deletes the written one.
    fresh->deleteObject();
    currentRoot = modelRoot;
}

} // namespace
