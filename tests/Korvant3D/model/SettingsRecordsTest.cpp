#include "Korvant3D/model/BackgroundColor.h"
#include "Korvant3D/model/CaptionSettings.h"
#include "Korvant3D/model/MUAnimationArea.h"
#include "Korvant3D/model/Material.h"
#include "Korvant3D/model/StateSettings.h"
#include "tests/Korvant3D/model/ValueTextFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The record's text, checked to read back into a default record that writes the same text.
template <class Record> std::string writtenAndReadBack(const Record& record) {
    ValueTextFile file;
    const std::string first = file.write([&](ObjFileWriter& w) { record.writeTo(w); });
    Record readBack;
    ObjFileReader& reader = file.atValue();
    EXPECT_TRUE(readBack.readFrom(reader)) << first;
    EXPECT_TRUE(ValueTextFile::atNext(reader)) << first;
    EXPECT_TRUE(readBack == record) << first;
    EXPECT_EQ(file.write([&](ObjFileWriter& w) { readBack.writeTo(w); }), first);
    return first;
}

std::string line(const std::string& value) {
    return "\nValue" + value + "\nnext\n";
}

TEST(SettingsRecords, ADefaultMaterialIsOpaqueLightGreyAndWrittenAsFourWords) {
    const Material material;
    EXPECT_TRUE(material.isOwn());
    EXPECT_DOUBLE_EQ(material.transparency(), 0);
    EXPECT_DOUBLE_EQ(material.shininess(), 0.2);
    EXPECT_EQ(writtenAndReadBack(material), line(" 4291611852 2697513 855638016 0"));
}

TEST(SettingsRecords, MaterialsCompareColoursOpacityShininessAndOwnership) {
    Material a;
    Material b;
    b.emissive |= 0x7F000000; // no meaning
    b.ambient = 0x03292929;   // not own, as 0x01 is
    Material notOwn;
    notOwn.setOwn(false);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(b == notOwn);
    b.setOwn(true);
    EXPECT_TRUE(a == b);
    b.diffuse = 0xFECCCCCC;
    EXPECT_FALSE(a == b);
}

TEST(SettingsRecords, ABackgroundColourIsOneNumberOfMaskAndColour) {
    EXPECT_EQ(writtenAndReadBack(BackgroundColor{0x00FF0000, 1}), line(" 4311678976"));
    EXPECT_EQ(writtenAndReadBack(BackgroundColor{0x00FF0000, -2}), line(" -8573222912"));
}

TEST(SettingsRecords, CaptionsWriteRotationAndScaleOnlyWhenTheyAreNotNeutral) {
    EXPECT_EQ(writtenAndReadBack(CaptionSettings{}), line(" 0{ 0 0 0 } "));
    CaptionSettings scaled;
    scaled.scale = {2, 2, 2};
    EXPECT_EQ(writtenAndReadBack(scaled), line(" 0{ 0 0 0 } \nScale { 2 2 2 } "));
    CaptionSettings turned;
    turned.enabled = true;
    turned.rotation = {{0, 1, 0}, 1.5};
    EXPECT_EQ(writtenAndReadBack(turned), line(" 1{ 0 0 0 } \nRotation 1.5 { 0 1 0 } "));
}

TEST(SettingsRecords, StateSettingsGainTheirDefaultPlacesWithTheFirstDisplay) {
    StateSettings settings;
    EXPECT_EQ(writtenAndReadBack(settings), line(" 0 0"));
    EXPECT_FALSE(settings.setType(3));
    EXPECT_EQ(settings.type, 0);
    EXPECT_EQ(settings.scale(), (DCoordinate3d{1, 1, 1}));
    ASSERT_TRUE(settings.setType(2));
    EXPECT_EQ(settings.position(), (DCoordinate3d{-0.96, 0.96, 2}));
    EXPECT_EQ(writtenAndReadBack(settings),
              line(" 2 2 { -1 1 2 } { 1 1 1 } { -0.95999999999999996 0.95999999999999996 2 } "
                   "{ 1 1 1 } "));
}

TEST(SettingsRecords, AStateTextWithOnePairKeepsTheSecondDefault) {
    ValueTextFile file;
    file.writeValue(" 1 1 { 5 5 5 } { 2 2 2 } ");
    StateSettings settings;
    ObjFileReader& reader = file.atValue();
    ASSERT_TRUE(settings.readFrom(reader));
    EXPECT_TRUE(ValueTextFile::atNext(reader));
    ASSERT_EQ(settings.positions.size(), 2u);
    EXPECT_EQ(settings.positions[0], (DCoordinate3d{5, 5, 5}));
    EXPECT_EQ(settings.scales[0], (DCoordinate3d{2, 2, 2}));
    EXPECT_EQ(settings.positions[1], (DCoordinate3d{-0.96, 0.96, 2}));
}

TEST(SettingsRecords, TheMUAreaWritesSwitchPlaneCentreSizeAndTurn) {
    EXPECT_EQ(writtenAndReadBack(MUAnimationArea{}), line(" 0 2{ 0 0 1 } { 1 1 } { 0 } "));
    MUAnimationArea wall;
    wall.enabled = true;
    wall.orientation = 0;
    wall.relativeSize = {0.5, 2};
    wall.muRotation = {{1, 0, 0}, 0.25};
    EXPECT_EQ(writtenAndReadBack(wall), line(" 1 0{ 0 0 1 } { 0.5 2 } { 0.25 { 1 0 0 }  } "));
}

TEST(SettingsRecords, DamagedRecordTextsFail) {
    struct Case {
        const char* name;
        const char* text;
        bool (*read)(ObjFileReader&);
    };
    const Case cases[] = {
        {"state pairs beyond two", " 1 3 { 1 1 1 } { 1 1 1 } ",
         [](ObjFileReader& r) { return StateSettings{}.readFrom(r); }},
        {"state type unknown", " 9 0",
         [](ObjFileReader& r) { return StateSettings{}.readFrom(r); }},
        {"plane unknown", " 1 7{ 0 0 1 } { 1 1 } { 0 } ",
         [](ObjFileReader& r) { return MUAnimationArea{}.readFrom(r); }},
        {"material ends early", " 1 2", [](ObjFileReader& r) { return Material{}.readFrom(r); }},
        {"colour too long", " 123456789012345678901234567890123",
         [](ObjFileReader& r) { return BackgroundColor{}.readFrom(r); }},
        {"caption without position", " 1",
         [](ObjFileReader& r) { return CaptionSettings{}.readFrom(r); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueTextFile file;
        file.writeValue(c.text);
        EXPECT_FALSE(c.read(file.atValue()));
    }
}

} // namespace
