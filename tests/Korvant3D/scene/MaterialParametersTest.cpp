#include "Korvant3D/scene/MaterialParameters.h"

#include "platform/jt/JtStdException.h"

#include <gtest/gtest.h>

#include <string>

namespace {

NodeMaterialRecord sampleRecord() {
    NodeMaterialRecord record;
    record.diffuse = 0x0000FF;
    record.ambient = NodeMaterialRecord::unset;
    record.specular = 0x102030;
    record.emissive = 0;
    record.transparency = 0.25;
    record.shininess = 0.1;
    record.overrideVertexColors = false;
    return record;
}

void expectSameRecord(const NodeMaterialRecord& read, const NodeMaterialRecord& written) {
    EXPECT_EQ(read.diffuse, written.diffuse);
    EXPECT_EQ(read.ambient, written.ambient);
    EXPECT_EQ(read.specular, written.specular);
    EXPECT_EQ(read.emissive, written.emissive);
    EXPECT_EQ(read.transparency, written.transparency);
    EXPECT_EQ(read.shininess, written.shininess);
}

TEST(MaterialParameters, AreWrittenAsHexadecimalColoursAndRealsAndReadBack) {
    std::u16string text = u"B1;2;3";
    MaterialParameters(sampleRecord()).appendTo(text);
    EXPECT_EQ(text, u"B1;2;3;ff;ffffffff;102030;0;0.25;0.1");

    const MaterialParameters read(std::u16string_view(text).substr(7), nullptr);
    expectSameRecord(read.record(), sampleRecord());
    EXPECT_TRUE(read.record().overrideVertexColors);

    std::u16string second;
    read.appendTo(second);
    EXPECT_EQ(second, text.substr(6));
}

TEST(MaterialParameters, RealsKeepFifteenDigits) {
    NodeMaterialRecord record = sampleRecord();
    record.transparency = 1.0 / 3;
    record.shininess = 12345.678901234567;
    std::u16string text;
    MaterialParameters(record).appendTo(text);
    EXPECT_EQ(text, u";ff;ffffffff;102030;0;0.333333333333333;12345.6789012346");
}

TEST(MaterialParameters, ATextureNameMayFollow) {
    std::u16string name = u"stale";
    const MaterialParameters read(u"ff;0;1;2;0.5;1;wood_dark.png rest", &name);
    EXPECT_EQ(name, u"wood_dark.png");
    EXPECT_EQ(read.record().specular, 1u);
    EXPECT_EQ(read.record().shininess, 1);
    const MaterialParameters plain(u"ff;0;1;2;0.5;1", &name);
    EXPECT_TRUE(name.empty());
    const MaterialParameters longer(u"ff;0;1;2;0.5;1;more", nullptr);
    EXPECT_EQ(longer.record().emissive, 2u);
}

struct ShortCase {
    const char16_t* text;
    bool withTexture;
    const char* condition;
};

const char* const plainCondition =
    "swscanf(string, L\"%x;%x;%x;%x;%lf;%lf\", &diffuseColor, &ambientColor, &specularColor, "
    "&emissiveColor, &transparency, &shininess) == 6";

const ShortCase shortCases[] = {
    {u"ff;0;1;2;0.5", false, plainCondition},
    {u"ff;0;1;2;0.5;x", false, plainCondition},
    {u"", false, plainCondition},
    {u"ff;0;zz;2;0.5;1", true, "numReadValues >= 6"},
    {u"ff,0,1,2,0.5,1", true, "numReadValues >= 6"},
};

TEST(MaterialParameters, TooFewNumbersRaiseTheToolkitsError) {
    for (const ShortCase& c : shortCases) {
        std::u16string name;
        try {
            MaterialParameters read(c.text, c.withTexture ? &name : nullptr);
            ADD_FAILURE() << c.condition << " read";
        } catch (const Jt::StdException& error) {
            EXPECT_EQ(error.function(), "__cdecl NodeInterface::MaterialParameters::"
                                        "MaterialParameters(const unsigned short *,unsigned "
                                        "short *)");
            EXPECT_EQ(error.condition(), c.condition);
        }
    }
}

} // namespace
