#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/CaptionSettings.h"
#include "Korvant3D/model/GraphicsData.h"
#include "Korvant3D/model/GridText.h"
#include "Korvant3D/model/MUAnimationArea.h"
#include "Korvant3D/model/Material.h"
#include "Korvant3D/model/PointCloudConfigurationData.h"
#include "Korvant3D/model/StateSettings.h"
#include "Korvant3D/model/StoreConfigurationData.h"
#include "tests/Korvant3D/model/ValueTextFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The record's text, checked to read back, from a text of the current 3D version, into a
// default record that writes the same text.
template <class Record> std::string writtenAndReadBack(const Record& record) {
    ValueTextFile file;
    const std::string first = file.write([&](ObjFileWriter& w) { writeRecord(w, record); });
    file.writeValue(ValueTextFile::valueOf(first), "1.7.1.7");
    Record readBack;
    ObjFileReader& reader = file.atRecord();
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return a string. After a failed read the later checks therefore still run.
    EXPECT_TRUE(readRecord(reader, readBack)) << first;
    EXPECT_TRUE(ValueTextFile::atNext(reader)) << first;
    EXPECT_TRUE(readBack == record) << first;
    // Comparing records alone would miss what operator== passes over, such as the top byte of a
    // material's emissive colour, so the copy is written again and the texts are compared.
    EXPECT_EQ(file.write([&](ObjFileWriter& w) { writeRecord(w, readBack); }), first);
    return first;
}

// The value brings its own leading blank: line(" 0 0") gives "\nValue 0 0\nnext\n". The "next"
// entry is what atNext looks for after a read.
std::string line(const std::string& value) {
    return "\nValue" + value + "\nnext\n";
}

TEST(SettingsRecords, ADefaultMaterialIsOpaqueLightGreyAndWrittenAsFourWords) {
    const Material material;
    EXPECT_TRUE(material.isOwn());
    EXPECT_DOUBLE_EQ(material.transparency(), 0);
    EXPECT_DOUBLE_EQ(material.shininess(), 0.2);
    // In hexadecimal the first three words are 0xFFCCCCCC, 0x00292929 and 0x33000000. The top byte
    // of the first is the opacity, 255 for opaque; that of the third is the shininess, 0x33 = 51
    // and 51 / 255 = 0.2.
    EXPECT_EQ(writtenAndReadBack(material), line(" 4291611852 2697513 855638016 0"));
}

// The top byte of ambient holds the ownership: 0x00 is own, while 0x01 and 0x03 both count as not
// own and compare equal. The last check lowers only the opacity byte of diffuse, from 0xFF to
// 0xFE, and that alone makes the materials differ.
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
    // The mask counts in units of 2^32 and the colour is added: 1 * 4294967296 + 16711680 =
    // 4311678976. A negative mask works the same way: -2 * 4294967296 + 16711680 = -8573222912.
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
    // The angle comes before the axis in the text, the other way round from the initializer above.
    EXPECT_EQ(writtenAndReadBack(turned), line(" 1{ 0 0 0 } \nRotation 1.5 { 0 1 0 } "));
}

TEST(SettingsRecords, StateSettingsGainTheirDefaultPlacesWithTheFirstDisplay) {
    StateSettings settings;
    EXPECT_EQ(writtenAndReadBack(settings), line(" 0 0"));
    // An unknown type is refused and leaves the record as it was. With no places stored yet,
    // scale() still answers with the neutral 1, 1, 1.
    EXPECT_FALSE(settings.setType(3));
    EXPECT_EQ(settings.type, 0);
    EXPECT_EQ(settings.scale(), (DCoordinate3d{1, 1, 1}));
    ASSERT_TRUE(settings.setType(2));
    EXPECT_EQ(settings.position(), (DCoordinate3d{-0.96, 0.96, 2}));
    // The text holds the type, the number of pairs, then a position and a scale for each pair.
    // Type 2 uses the second pair, so position() gave -0.96, 0.96, 2 above, yet both pairs are
    // written.
    EXPECT_EQ(writtenAndReadBack(settings),
              line(" 2 2 { -1 1 2 } { 1 1 1 } { -0.95999999999999996 0.95999999999999996 2 } "
                   "{ 1 1 1 } "));
}

TEST(SettingsRecords, AStateTextWithOnePairKeepsTheSecondDefault) {
    ValueTextFile file;
    // Type 1 with a pair count of 1: the text fills index 0 only, and the reader must still leave
    // two places, with the default at index 1.
    file.writeValue(" 1 1 { 5 5 5 } { 2 2 2 } ");
    StateSettings settings;
    ObjFileReader& reader = file.atRecord();
    ASSERT_TRUE(settings.readFrom(reader));
    EXPECT_TRUE(ValueTextFile::atNext(reader));
    ASSERT_EQ(settings.positions.size(), 2u);
    EXPECT_EQ(settings.positions[0], (DCoordinate3d{5, 5, 5}));
    EXPECT_EQ(settings.scales[0], (DCoordinate3d{2, 2, 2}));
    EXPECT_EQ(settings.positions[1], (DCoordinate3d{-0.96, 0.96, 2}));
}

TEST(SettingsRecords, TheMUAreaWritesSwitchPlaneCentreSizeAndTurn) {
    // A turn of zero is written as its angle alone, without an axis; the second text below shows
    // the axis in inner braces once the angle is not zero.
    EXPECT_EQ(writtenAndReadBack(MUAnimationArea{}), line(" 0 2{ 0 0 1 } { 1 1 } { 0 } "));
    MUAnimationArea wall;
    wall.enabled = true;
    wall.orientation = 0;
    wall.relativeSize = {0.5, 2};
    wall.muRotation = {{1, 0, 0}, 0.25};
    EXPECT_EQ(writtenAndReadBack(wall), line(" 1 0{ 0 0 1 } { 0.5 2 } { 0.25 { 1 0 0 }  } "));
}

// The record read from a value text of the 3D part's version.
template <class Record> Record readFromText(const std::string& text, const std::string& common) {
    ValueTextFile file;
    file.writeValue(text, common);
    Record record;
    ObjFileReader& reader = file.atRecord();
    EXPECT_TRUE(record.readFrom(reader)) << text;
    EXPECT_TRUE(ValueTextFile::atNext(reader)) << text;
    return record;
}

TEST(SettingsRecords, AStoreWritesItsFormAsTheRawCharacter) {
    StoreConfigurationData store;
    store.storeType = StoreConfigurationData::scaledHeightType;
    store.dimensions = {3, 2, 1.5};
    EXPECT_EQ(writtenAndReadBack(store),
              line(" 1{ 3 2 1.5 }  4287531118 9341038 861493593 0 4291585587 13395507 "
                   "861493593 0"));
    // The byte right after the blank is the code, even a blank.
    EXPECT_EQ(readFromText<StoreConfigurationData>("  { 2 2 1 }  1 2 3 4 5 6 7 8", "").storeType,
              ' ');
}

TEST(SettingsRecords, APointCloudTurnReadsAsDegreesFromOlderTexts) {
    PointCloudConfigurationData cloud;
    cloud.path = u"Halle\u00C4.e57";
    cloud.position = {1, 2, 3};
    cloud.rotation = {{0, 1, 0}, 0.5};
    ValueTextFile file;
    const std::string text = file.write([&](ObjFileWriter& w) { cloud.writeTo(w); });
    const auto current =
        readFromText<PointCloudConfigurationData>(ValueTextFile::valueOf(text), "1.7.1.1");
    EXPECT_TRUE(current == cloud);
    // Checked apart from operator==, which ignores case in the path and so would not notice a
    // changed letter case.
    EXPECT_EQ(current.path, cloud.path);

    const auto older = readFromText<PointCloudConfigurationData>(" 0{ 0 0 0 }  90", "1.7.1.0");
    EXPECT_EQ(older.path, u"");
    EXPECT_EQ(older.rotation, (AxisRotation{{0, 0, -1}, 1.5707963267948966}));

    PointCloudConfigurationData otherCase = cloud;
    otherCase.path = u"HALLE\u00E4.E57";
    EXPECT_TRUE(otherCase == cloud);
    otherCase.position.z = 4;
    EXPECT_FALSE(otherCase == cloud);
}

TEST(SettingsRecords, TheGridEndsWithTheSnapsAndTheReservedNumber) {
    GridConfigurationData grid = defaultGridSettings();
    EXPECT_EQ(writtenAndReadBack(grid), line(" 1 8421504 -1 0 1 3 2500"));
    // The fourth number of the text is the count of lines, and each line adds three numbers: its
    // switch, its colour and its distance. 0xD2D2D2 is written as 13816530.
    grid.lines = {{true, 0xD2D2D2, 0.2}, {false, 0, 10}};
    grid.flags = 2; // objects only
    grid.snapLine = 2;
    EXPECT_EQ(writtenAndReadBack(grid),
              line(" 1 8421504 -1 2 1 13816530 0.20000000000000001 0 0 10 2 2 2500"));

    // An older text without the snap number keeps the switches it had.
    ValueTextFile file;
    file.writeValue(" 0 255 -1 0 1");
    GridConfigurationData read = defaultGridSettings();
    // Set to 1 beforehand, where the default text above has 3, so that a reader falling back to
    // the default would be caught.
    read.flags = 1;
    ObjFileReader& reader = file.atRecord();
    ASSERT_TRUE(readGridSettings(reader, read));
    EXPECT_TRUE(ValueTextFile::atNext(reader));
    EXPECT_FALSE(read.basePlateShown);
    EXPECT_EQ(read.basePlateColor, 255u);
    EXPECT_EQ(read.flags, 1u);
}

TEST(SettingsRecords, OlderGraphicsDataTakeTheirFormsByVersion) {
    GraphicsData data;
    data.mode = 2;
    data.vectorA = {1, 2, 3};
    EXPECT_EQ(writtenAndReadBack(data), line(" 2 { 1 2 3 } { 1 1 1 } "));

    // In this form the text's 0 becomes mode 1, the second vector keeps its default, and the
    // trailing 7 is read past without reaching either vector.
    const auto oldest = readFromText<GraphicsData>(" 0 { 4 5 6 }  7", "1.6.4.1");
    EXPECT_EQ(oldest.mode, 1);
    EXPECT_EQ(oldest.vectorA, (DCoordinate3d{4, 5, 6}));
    EXPECT_EQ(oldest.vectorB, (DCoordinate3d{1, 1, 1}));
    // Here an x stands in the place of the mode and reads as mode 2, and the second vector is
    // already in the text.
    const auto older = readFromText<GraphicsData>(" x { 4 5 6 } { 7 8 9 } ", "1.6.6.1");
    EXPECT_EQ(older.mode, 2);
    EXPECT_EQ(older.vectorB, (DCoordinate3d{7, 8, 9}));
}

TEST(SettingsRecords, DamagedRecordTextsFail) {
    struct Case {
        const char* name;
        const char* text;
        // A plain function pointer is enough, since the lambdas capture nothing; each makes a
        // fresh record, so no case sees what another one read.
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
        {"grid lines beyond the limit", " 1 0 0 2000000 1 0 1",
         [](ObjFileReader& r) {
             // The count of 2000000 has to be refused by the limit: the text holds only three
             // numbers after it.
             GridConfigurationData grid;
             return readGridSettings(r, grid);
         }},
        {"store dimensions missing", " 1 1 2 3 4 5 6 7 8",
         [](ObjFileReader& r) { return StoreConfigurationData{}.readFrom(r); }},
        {"caption without position", " 1",
         [](ObjFileReader& r) { return CaptionSettings{}.readFrom(r); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueTextFile file;
        file.writeValue(c.text);
        // Only the refusal is checked; what a failed read leaves in the record is left open.
        EXPECT_FALSE(c.read(file.atRecord()));
    }
}

} // namespace
