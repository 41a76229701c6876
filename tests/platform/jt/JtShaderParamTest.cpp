/*
 * Checks the shader parameter record and the set that holds such records. A record keeps one block
 * of value storage that is written and read by type, and a semantic is stored at the front of that
 * same block, so the tests read back either the type they wrote or one that overlaps it on
 * purpose.
 */
#include "platform/jt/JtShaderParam.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(JtShaderParam, ANewRecordIsAnExplicitUniformThatIsApplied) {
    const Jt::ShaderParam param;
    EXPECT_TRUE(param.holdsExplicitValue());
    EXPECT_EQ(param.paramClass, Jt::ShaderParam::uniformClass);
    EXPECT_EQ(param.applyWord, 1);
    EXPECT_EQ(param.elementIndex, 0);
    EXPECT_EQ(param.valueAs<std::int32_t>(), 0);
}

TEST(JtShaderParam, ValuesComeBackAsTheyWereWritten) {
    Jt::ShaderParam param;
    param.eParamType = JT_PARAMTYPE_MATRIX_4X4;
    std::array<float, 16> matrix{};
    // The elements run from -3 to 4.5 in steps of 0.5, which float holds exactly, so the
    // comparison below needs no tolerance.
    for (std::size_t i = 0; i < matrix.size(); ++i)
        matrix[i] = 0.5f * static_cast<float>(i) - 3;
    param.setValue(matrix);
    EXPECT_EQ(param.valueAs<decltype(matrix)>(), matrix);

    // A shorter value overwrites the start only.
    param.setValue(std::array<std::int32_t, 2>{7, -8});
    EXPECT_EQ((param.valueAs<std::array<std::int32_t, 2>>()), (std::array<std::int32_t, 2>{7, -8}));
    // Two 32-bit integers cover bytes 0 to 7; element 2 starts at byte 8 and still holds 0.5 * 2 -
    // 3 = -2.
    EXPECT_EQ((param.valueAs<std::array<float, 16>>()[2]), matrix[2]);
    param.setValue(true);
    EXPECT_TRUE(param.valueAs<bool>());
}

TEST(JtShaderParam, ASemanticIsTheFirstWordOfTheValue) {
    Jt::ShaderParam param;
    param.setSemantic(1712);
    EXPECT_FALSE(param.holdsExplicitValue());
    EXPECT_EQ(param.semantic(), 1712);
    EXPECT_EQ(param.valueAs<std::int32_t>(), 1712);
    // Changing the source alone makes the record explicit again.
    param.valueSource = Jt::ShaderParam::explicitValue;
    EXPECT_TRUE(param.holdsExplicitValue());
}

TEST(JtShaderParam, SetsKeepTheirRecordsInOrder) {
    Jt::ShaderParamSet set;
    EXPECT_EQ(set.count(), 0);
    for (std::uint16_t i = 0; i < 3; ++i) {
        Jt::ShaderParam param;
        param.name = "colors";
        param.eParamType = JT_PARAMTYPE_V4F;
        param.elementIndex = i;
        set.append(param);
    }
    ASSERT_EQ(set.count(), 3);
    for (std::int32_t i = 0; i < set.count(); ++i)
        EXPECT_EQ(set[i].elementIndex, i);
    set[1].paramClass = Jt::ShaderParam::vertexAttribClass;
    EXPECT_EQ(set[1].paramClass, 3);
    set.clear();
    EXPECT_EQ(set.count(), 0);
}

} // namespace
