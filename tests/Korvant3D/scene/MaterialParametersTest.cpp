/*
 * Checks the text form of a material: four colours in hexadecimal and two reals, separated by
 * semicolons, with a texture name allowed behind them. Texts are written from a sample material
 * and read back, and texts with too few readable numbers must raise the toolkit's exception. The
 * condition in that exception depends on whether the caller asked for a texture name.
 */
#include "Korvant3D/scene/MaterialParameters.h"

#include "platform/jt/JtStdException.h"

#include <gtest/gtest.h>

#include <string>

namespace {

MaterialParameters sampleMaterial() {
    MaterialParameters material;
    material.diffuse = 0x0000FF;
    material.ambient = MaterialParameters::unset;
    material.specular = 0x102030;
    material.emissive = 0;
    material.transparency = 0.25;
    material.shininess = 0.1;
    return material;
}

TEST(MaterialParameters, AreWrittenAsHexadecimalColoursAndRealsAndReadBack) {
    std::u16string text = u"B1;2;3";
    sampleMaterial().writeText(text);
    // Writing appends to the text and puts a separator before its first value too. The unset
    // ambient colour comes out as ffffffff.
    EXPECT_EQ(text, u"B1;2;3;ff;ffffffff;102030;0;0.25;0.1");

    // Seven characters, B1;2;3 and the separator, are skipped so that reading starts at ff.
    const MaterialParameters read =
        MaterialParameters::readText(std::u16string_view(text).substr(7), nullptr);
    EXPECT_TRUE(read.isEqual(sampleMaterial()));
    EXPECT_EQ(read.transparency, 0.25);
    // The text has no field for this flag; reading switches it on.
    EXPECT_TRUE(read.overrideVertexColors);

    std::u16string second;
    read.writeText(second);
    EXPECT_EQ(second, text.substr(6));
}

TEST(MaterialParameters, RealsKeepFifteenDigits) {
    MaterialParameters material = sampleMaterial();
    material.transparency = 1.0 / 3;
    material.shininess = 12345.678901234567;
    std::u16string text;
    material.writeText(text);
    // Fifteen significant digits, not decimals: 12345 takes five of them and leaves ten behind the
    // point.
    EXPECT_EQ(text, u";ff;ffffffff;102030;0;0.333333333333333;12345.6789012346");
}

TEST(MaterialParameters, ATextureNameMayFollow) {
    std::u16string name = u"stale";
    const MaterialParameters read =
        MaterialParameters::readText(u"ff;0;1;2;0.5;1;wood_dark.png rest", &name);
    // The name ends at the blank, so the word rest is dropped.
    EXPECT_EQ(name, u"wood_dark.png");
    EXPECT_EQ(read.specular, 1u);
    EXPECT_EQ(read.shininess, 1);
    MaterialParameters::readText(u"ff;0;1;2;0.5;1", &name);
    // Without a seventh field the name is emptied, so no earlier name survives.
    EXPECT_TRUE(name.empty());
    // With no place for a name, what follows the sixth number is ignored.
    EXPECT_EQ(MaterialParameters::readText(u"ff;0;1;2;0.5;1;more", nullptr).emissive, 2u);
}

struct ShortCase {
    const char16_t* text;
    bool withTexture;
    const char* condition;
};

const char* const plainCondition =
    "swscanf(string, L\"%x;%x;%x;%x;%lf;%lf\", &diffuseColor, &ambientColor, &specularColor, "
    "&emissiveColor, &transparency, &shininess) == 6";

// The condition expected goes by the flag and not by the fault in the text: the rows that ask for
// a texture name expect the second wording.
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
            MaterialParameters::readText(c.text, c.withTexture ? &name : nullptr);
            // Reached only if reading did not throw, which is itself a failure.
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
