#include "Korvant3D/model/Attr.h"

#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_GraphicSettings.h"
#include "Korvant3D/model/GraphObject.h"
#include "tests/Korvant3D/model/ValueTextFile.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace {

// Counts the changes it hears of.
class CountingObject final : public GraphObject {
public:
    CountingObject(GraphObject* parent, GraphObject* origin, int mode)
        : GraphObject(parent, origin, mode) {}

    void attributeWillChange(Attribute*) override { ++announced; }
    void attributeChanged(Attribute*, const void*) override { ++announced; }

    static int announced;
};

int CountingObject::announced = 0;

// A class and an object derived from it, both with their state display and MU area.
class RecordAttributes : public ::testing::Test {
protected:
    void SetUp() override {
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        cls = GraphObject::create<CountingObject>(root, nullptr, 4);
        cls->setName("Class");
        heir = GraphObject::create<CountingObject>(root, cls, 0);
        heir->setName("Heir");
        CountingObject::announced = 0;
    }
    void TearDown() override { root->deleteObject(); }

    static Attr<StateSettings>& state(GraphObject* object) {
        return static_cast<Attr<StateSettings>&>(
            *object->attribute(GraphObject::stateSettingsAttribute));
    }
    static Attr<MUAnimationArea>& area(GraphObject* object) {
        return static_cast<Attr<MUAnimationArea>&>(
            *object->attribute(GraphObject::muAniAreaAttribute));
    }

    GraphObject* root = nullptr;
    GraphObject* cls = nullptr;
    GraphObject* heir = nullptr;
};

TEST_F(RecordAttributes, AnObjectShowsItsClassRecordsUntilItSetsItsOwn) {
    ASSERT_EQ(state(heir).getMetaClass(), &Attr<StateSettings>::myClass);
    EXPECT_TRUE(state(heir).sharesValueWith(state(cls)));
    StateSettings shown;
    shown.setType(1);
    state(cls).set(shown);
    EXPECT_EQ(state(heir).value().type, 1);
    EXPECT_EQ(CountingObject::announced, 4); // class and heir, before and after

    MUAnimationArea floor;
    floor.enabled = true;
    area(heir).set(floor);
    EXPECT_TRUE(area(heir).hasFlag(Attribute::owned));
    EXPECT_FALSE(area(cls).value().enabled);

    area(heir).reinherit(false, 0);
    EXPECT_TRUE(area(heir).sharesValueWith(area(cls)));
    EXPECT_FALSE(area(heir).value().enabled);
}

TEST_F(RecordAttributes, AnObjectsOwnStateDisplayNoLongerFollowsTheClass) {
    StateSettings shown;
    shown.setType(2);
    state(heir).set(shown);
    ASSERT_TRUE(state(heir).hasFlag(Attribute::owned));
    StateSettings other;
    other.setType(1);
    other.positions[0] = {5, 5, 5};
    state(cls).set(other);
    EXPECT_EQ(state(heir).value().type, 2);
    EXPECT_EQ(state(heir).value().positions, shown.positions);
}

TEST_F(RecordAttributes, FewerStatePlacesKeepTheStorageOfTheOwnDisplay) {
    StateSettings shown;
    shown.setType(1);
    state(heir).set(shown);
    const DCoordinate3d* storage = state(heir).value().positions.data();
    StateSettings fewer = shown;
    fewer.positions.resize(1);
    fewer.scales.resize(1);
    state(heir).set(fewer);
    EXPECT_EQ(state(heir).value().positions.size(), 1u);
    EXPECT_EQ(state(heir).value().positions.data(), storage);
    StateSettings more = shown;
    more.positions.push_back({1, 2, 3});
    state(heir).set(more);
    EXPECT_EQ(state(heir).value().positions.capacity(), 3u) << "exactly the entries";
}

TEST(StateSettingsRecord, PlacesInAnotherOrderAreOtherPlaces) {
    StateSettings first;
    first.setType(1);
    first.positions = {{1, 0, 0}, {0, 1, 0}};
    StateSettings second = first;
    EXPECT_TRUE(second == first);
    second.positions = {{0, 1, 0}, {1, 0, 0}};
    EXPECT_FALSE(second == first);
}

TEST_F(RecordAttributes, AssigningTheClassRecordKeepsTheObjectInheriting) {
    Attr<MUAnimationArea> given(nullptr, area(heir).key(), nullptr, 0); // as read from a file
    area(heir).assignFrom(given);
    EXPECT_FALSE(area(heir).hasFlag(Attribute::owned));
    MUAnimationArea raised;
    raised.relativeCenter = {0, 0, 2};
    given.set(raised);
    area(heir).assignFrom(given);
    EXPECT_TRUE(area(heir).hasFlag(Attribute::owned));
    EXPECT_EQ(area(heir).value().relativeCenter, (DCoordinate3d{0, 0, 2}));
}

TEST_F(RecordAttributes, ARecordOfAnotherKindIsNotAssigned) {
    Attr<Material> material(heir, 1, nullptr, 0);
    material.setFlag(Attribute::attached, true);
    Attr<BackgroundColor> colour(nullptr, 1, nullptr, 0);
    colour.set({0x123456, 3});
    CountingObject::announced = 0;
    material.assignFrom(colour);
    EXPECT_EQ(CountingObject::announced, 0);
    EXPECT_TRUE(material.value() == Material{});
}

TEST(RecordAttribute, ACopyOfAnOwnedRecordIsEqualButNotShared) {
    Attr<Material> material(nullptr, 1, nullptr, 0);
    Material red;
    red.diffuse = 0xFF0000FF;
    material.set(red);
    const auto copy = material.clone(2, nullptr);
    EXPECT_FALSE(copy->sharesValueWith(material));
    EXPECT_TRUE(copy->isSameKindAndValue(material));
    EXPECT_TRUE(copy->hasFlag(Attribute::owned));
}

TEST_F(RecordAttributes, AnOwnRecordCountsItselfButNotItsPositions) {
    const std::size_t inherited = state(heir).memUsage();
    EXPECT_EQ(inherited, Attr<StateSettings>::myClass.size);
    StateSettings shown;
    state(heir).set(shown);
    const std::size_t own = state(heir).memUsage();
    EXPECT_EQ(own, inherited + sizeof(StateSettings));
    shown.setType(1);
    state(heir).set(shown);
    EXPECT_EQ(state(heir).memUsage(), own);
}

TEST_F(RecordAttributes, OwnGraphicsStartFromTheEmptyBox) {
    const auto graphics = [](GraphObject* object) -> Attribute_GraphicSettings& {
        return static_cast<Attribute_GraphicSettings&>(
            *object->attribute(GraphObject::graphicSettingsAttribute));
    };
    ASSERT_EQ(graphics(heir).getMetaClass(), &Attribute_GraphicSettings::myClass);
    graphics(cls).setValue({{0, 0, 0}, {1, 2, 3}}); // an own box takes the coordinates
    EXPECT_EQ(graphics(heir).value().maximum, (DCoordinate3d{1, 2, 3}));
    graphics(heir).makeOwn(true);
    EXPECT_TRUE(graphics(heir).hasFlag(Attribute::owned));
    EXPECT_EQ(graphics(heir).value().maximum, (DCoordinate3d{-DBL_MAX, -DBL_MAX, -DBL_MAX}));
    EXPECT_TRUE(graphics(heir).isSameKindAndValue(graphics(cls))); // kinds only

    const auto copy = graphics(cls).clone(2, nullptr);
    EXPECT_FALSE(copy->sharesValueWith(graphics(cls)));
    EXPECT_EQ(static_cast<Attribute_GraphicSettings&>(*copy).value().maximum,
              (DCoordinate3d{1, 2, 3}));
}

TEST_F(RecordAttributes, AnObjectThatSwitchedItsAutomaticGraphicsKeepsGraphicsOfItsOwn) {
    auto& graphics = static_cast<Attribute_GraphicSettings&>(
        *heir->attribute(GraphObject::graphicSettingsAttribute));
    auto& automatic =
        static_cast<Attribute_Bool&>(*heir->attribute(GraphObject::autoGraphicsActiveAttribute));
    const bool classAutomatic =
        static_cast<Attribute_Bool&>(*cls->attribute(GraphObject::autoGraphicsActiveAttribute))
            .value();
    automatic.set(!classAutomatic);
    automatic.setFlag(Attribute::ownedByDefault, false);
    graphics.reinherit(false, 0);
    EXPECT_TRUE(graphics.hasFlag(Attribute::owned));

    automatic.set(classAutomatic); // the same as the class: back to the class's graphics
    graphics.reinherit(false, 0);
    EXPECT_TRUE(graphics.sharesValueWith(*cls->attribute(GraphObject::graphicSettingsAttribute)));
}

TEST(RecordAttribute, TheFactoryMakesEachRecordKindUnderItsStoredName) {
    struct Case {
        int kind;
        const char* name;
    };
    const Case cases[] = {
        {kindBackgroundColor, "Attribute_BgColor"},
        {kindMaterial, "Attribute_Material"},
        {kindPolycurveData, "Attribute_PolycurveData"},
        {kindCaptionSettings, "Attribute_CaptionSettings"},
        {kindMUAnimationArea, "Attribute_MUAnimationArea"},
        {kindStateSettings, "Attribute_StateSettings"},
    };
    for (const Case& c : cases) {
        const auto attribute = createAttributeOfKind(c.kind, 2, 1, nullptr, nullptr, 0);
        ASSERT_NE(attribute, nullptr) << c.name;
        EXPECT_STREQ(attribute->getMetaClass()->name, c.name);
    }
}

TEST(RecordAttribute, ARecordAttributeWritesAndReadsItsRecord) {
    Attr<StateSettings> written(nullptr, 1, nullptr, 0);
    StateSettings shown;
    shown.setType(2);
    written.set(shown);
    ValueTextFile file;
    const std::string text = file.write([&](ObjFileWriter& w) { written.write(w); });
    Attr<StateSettings> read(nullptr, 1, nullptr, 0);
    ObjFileReader& reader = file.atValue();
    ASSERT_TRUE(read.read(reader));
    EXPECT_TRUE(ValueTextFile::atNext(reader));
    EXPECT_TRUE(read.isSameKindAndValue(written));
    EXPECT_EQ(file.write([&](ObjFileWriter& w) { read.write(w); }), text);
}

TEST(RecordAttribute, APolycurveIsWrittenWithTheCoreCurveText) {
    Attr<PolycurveData> curve(nullptr, 1, nullptr, 0);
    curve.set(PolycurveData({{0, 0, 0, 0}, {0.5, 0, 2, 0}}));
    ValueTextFile file;
    const std::string text = file.write([&](ObjFileWriter& w) { curve.write(w); });
    Attr<PolycurveData> read(nullptr, 1, nullptr, 0);
    ObjFileReader& reader = file.atValue();
    ASSERT_TRUE(read.read(reader)) << text;
    EXPECT_TRUE(read.isSameKindAndValue(curve));
    EXPECT_EQ(file.write([&](ObjFileWriter& w) { read.write(w); }), text);
}

} // namespace
