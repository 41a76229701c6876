#include "Glavern/tables/PixelConversion.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <array>
#include <vector>

namespace pixel_conversion_test {

using namespace DaRIR;

constexpr std::uint32_t invalidEnum = 0x0500;

JtPixelFormat format(int value) {
    return static_cast<JtPixelFormat>(value);
}
JtPixelDataType dataType(int value) {
    return static_cast<JtPixelDataType>(value);
}
JtTexIntCompression compression(int value) {
    return static_cast<JtTexIntCompression>(value);
}

struct Row {
    int value;
    std::uint32_t gl;
};

TEST(PixelConversion, DataTypesAreTheGLTypesOfTheirRows) {
    const std::vector<Row> rows = {
        {1, GL_BYTE},           {2, GL_FLOAT},    {3, GL_UNSIGNED_BYTE}, {4, GL_BITMAP},
        {5, GL_UNSIGNED_SHORT}, {6, GL_SHORT},    {7, GL_UNSIGNED_INT},  {8, GL_INT},
        {9, GL_HALF_FLOAT},     {0, invalidEnum}, {-1, invalidEnum},     {10, invalidEnum},
        {1000000, invalidEnum},
    };
    for (const Row& row : rows)
        EXPECT_EQ(dataTypeToOGL(dataType(row.value)), row.gl) << "data type " << row.value;
}

TEST(PixelConversion, PixelFormatsOneToThirteenAreTheSameOnEveryVersionAndType) {
    const std::vector<Row> rows = {
        {1, GL_RGB},
        {2, GL_RGBA},
        {3, GL_LUMINANCE},
        {4, GL_LUMINANCE_ALPHA},
        {5, GL_STENCIL_INDEX},
        {6, GL_DEPTH_COMPONENT},
        {7, GL_RED},
        {8, GL_GREEN},
        {9, GL_BLUE},
        {10, GL_ALPHA},
        {11, GL_BGR},
        {12, GL_BGRA},
        {13, GL_DEPTH_STENCIL},
    };
    for (const Row& row : rows)
        for (const int version : {110, 210, 300, 450})
            for (const JtPixelDataType type : {JT_PXLDATA_TYPE_FLOAT, JT_PXLDATA_TYPE_UNSIGNED_INT})
                EXPECT_EQ(pixFmtToOGL(format(row.value), type, version), row.gl)
                    << "format " << row.value << " on " << version;
}

TEST(PixelConversion, ChannelFormatsAreIntegerFromGL30UnlessTheDataIsFloat) {
    struct ChannelRow {
        int value;
        std::uint32_t floatLike;
        std::uint32_t integer;
    };
    const std::vector<ChannelRow> rows = {
        {14, GL_RED, GL_RED_INTEGER},
        {15, GL_RG, GL_RG_INTEGER},
        {16, GL_RGB, GL_RGB_INTEGER},
        {17, GL_RGBA, GL_RGBA_INTEGER},
    };
    for (const ChannelRow& row : rows) {
        EXPECT_EQ(pixFmtToOGL(format(row.value), JT_PXLDATA_TYPE_UNSIGNED_INT, 300), row.integer);
        EXPECT_EQ(pixFmtToOGL(format(row.value), JT_PXLDATA_TYPE_BYTE, 450), row.integer);
        EXPECT_EQ(pixFmtToOGL(format(row.value), JT_PXLDATA_TYPE_UNSIGNED_INT, 210), row.floatLike);
        for (const int version : {210, 300, 450})
            EXPECT_EQ(pixFmtToOGL(format(row.value), JT_PXLDATA_TYPE_FLOAT, version),
                      row.floatLike);
    }
}

TEST(PixelConversion, UnknownPixelFormatsAreInvalidEnum) {
    for (const int value : {0, -1, 18, 255})
        EXPECT_EQ(pixFmtToOGL(format(value), JT_PXLDATA_TYPE_FLOAT, 450), invalidEnum) << value;
}

struct IntlRow {
    int format;
    int type;
    std::uint32_t gl;
};

TEST(PixelConversion, InternalFormatsOfGL30AreTheTablesCells) {
    const std::vector<IntlRow> rows = {
        {1, 1, GL_RGB8},
        {1, 2, GL_RGB32F},
        {1, 3, GL_RGB8},
        {1, 5, GL_RGB16},
        {1, 7, GL_RGB32UI},
        {1, 8, GL_RGB32I},
        {2, 6, GL_RGBA16},
        {2, 9, GL_RGBA16F},
        {3, 1, GL_LUMINANCE8},
        {3, 2, GL_LUMINANCE},
        {3, 5, GL_LUMINANCE16},
        {3, 9, GL_LUMINANCE},
        {4, 3, GL_LUMINANCE8_ALPHA8},
        {4, 5, GL_LUMINANCE16_ALPHA16},
        {4, 8, GL_LUMINANCE_ALPHA},
        {5, 1, 0},
        {5, 3, GL_STENCIL_INDEX8},
        {5, 5, GL_STENCIL_INDEX16},
        {5, 6, 0},
        {6, 2, GL_DEPTH_COMPONENT32F},
        {6, 5, GL_DEPTH_COMPONENT16},
        {6, 7, GL_DEPTH_COMPONENT24},
        {6, 3, 0},
        {7, 1, GL_RED},
        {8, 3, GL_GREEN},
        {9, 1, GL_BLUE},
        {10, 3, GL_ALPHA},
        {10, 2, 0},
        {11, 3, 0},
        {12, 2, 0},
        {13, 2, GL_DEPTH32F_STENCIL8},
        {13, 7, GL_DEPTH24_STENCIL8},
        {13, 3, 0},
        {14, 1, GL_R8I},
        {14, 2, GL_R32F},
        {14, 3, GL_R8UI},
        {15, 5, GL_RG16UI},
        {15, 6, GL_RG16I},
        {16, 7, GL_RGB32UI},
        {16, 9, GL_RGB16F},
        {17, 8, GL_RGBA32I},
        {17, 9, GL_RGBA16F},
    };
    for (const IntlRow& row : rows) {
        EXPECT_EQ(intlFmtToOGL30(format(row.format), dataType(row.type)), row.gl)
            << "format " << row.format << ", type " << row.type;
        // From GL 3.0 on a texture takes the same table whatever its compression.
        EXPECT_EQ(intlFmtToOGL(format(row.format), compression(3), dataType(row.type), 300),
                  row.gl);
    }
}

TEST(PixelConversion, InternalFormatsOfGL30HaveNoneForRowZeroColumnZeroAndTheBitmap) {
    for (int f = 0; f <= 17; ++f) {
        EXPECT_EQ(intlFmtToOGL30(format(f), dataType(0)), 0u) << f;
        EXPECT_EQ(intlFmtToOGL30(format(f), dataType(4)), 0u) << f;
    }
    for (int t = 0; t <= 9; ++t)
        EXPECT_EQ(intlFmtToOGL30(format(0), dataType(t)), 0u) << t;
}

TEST(PixelConversion, InternalFormatsOfGL30OutsideTheTableAreNone) {
    // Type 10 of format 17 would be the cell after the table; type 10 of format 1 would read
    // format 2's first cell.
    const std::vector<IntlRow> rows = {{17, 10, 0}, {1, 10, 0}, {18, 1, 0},
                                       {-1, 9, 0},  {2, -1, 0}, {1000, 3, 0}};
    for (const IntlRow& row : rows)
        EXPECT_EQ(intlFmtToOGL30(format(row.format), dataType(row.type)), row.gl)
            << "format " << row.format << ", type " << row.type;
}

TEST(PixelConversion, InternalFormatsBeforeGL30GoByCompression) {
    using Columns = std::array<std::uint32_t, 4>;
    const std::vector<std::pair<int, Columns>> rows = {
        {1, {GL_RGB, GL_COMPRESSED_RGB, GL_RGB8, GL_RGB5}},
        {2, {GL_RGBA, GL_COMPRESSED_RGBA, GL_RGBA8, GL_RGBA4}},
        {3, {GL_LUMINANCE, GL_COMPRESSED_LUMINANCE, GL_LUMINANCE8, GL_LUMINANCE4}},
        {4,
         {GL_LUMINANCE_ALPHA, GL_COMPRESSED_LUMINANCE_ALPHA, GL_LUMINANCE8_ALPHA8,
          GL_LUMINANCE4_ALPHA4}},
        {5, {GL_RGB, GL_RGB, GL_RGB8, GL_RGB5}},
    };
    const std::vector<Row> singleValueRows = {
        {6, GL_DEPTH_COMPONENT},
        {7, GL_RED},
        {8, GL_GREEN},
        {9, GL_BLUE},
        {10, GL_ALPHA},
        {11, GL_BGR},
        {12, GL_BGRA},
        {13, GL_DEPTH24_STENCIL8},
        {14, GL_INTENSITY16F_ARB},
        {15, GL_INTENSITY32F_ARB},
        {16, GL_INTENSITY},
    };
    for (const auto& [f, columns] : rows)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(intlFmtToOGL(format(f), compression(c), JT_PXLDATA_TYPE_FLOAT, 210),
                      columns[c])
                << "format " << f << ", compression " << c;
    for (const Row& row : singleValueRows)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(intlFmtToOGL(format(row.value), compression(c), JT_PXLDATA_TYPE_BYTE, 290),
                      row.gl)
                << "format " << row.value << ", compression " << c;
}

TEST(PixelConversion, InternalFormatsBeforeGL30OutsideTheTableAreNone) {
    const std::vector<IntlRow> rows = {{17, 0, 0}, {0, 0, 0},  {-1, 2, 0},
                                       {1, 4, 0},  {16, 4, 0}, {2, -1, 0}};
    for (const IntlRow& row : rows)
        EXPECT_EQ(
            intlFmtToOGL(format(row.format), compression(row.type), JT_PXLDATA_TYPE_FLOAT, 210),
            row.gl)
            << "format " << row.format << ", compression " << row.type;
}

TEST(PixelConversion, TextureTypesAreTheirTargets) {
    const std::vector<std::pair<std::vector<int>, std::uint32_t>> rows = {
        {{37, 38, 39, 40, 41}, GL_TEXTURE_RECTANGLE},
        {{42}, GL_TEXTURE_BUFFER},
        {{3, 10, 14}, GL_TEXTURE_3D},
        {{5, 7, 11, 15, 21, 24, 30, 33, 34}, GL_TEXTURE_CUBE_MAP},
        {{1, 8, 12}, GL_TEXTURE_1D},
        {{0, 2, 4, 6, 9, 13, 16, 20, 22, 23, 25, 29, 31, 32, 35, 36, 43, 100, -1}, GL_TEXTURE_2D},
    };
    for (const auto& [types, target] : rows)
        for (const int type : types)
            EXPECT_EQ(texTypeToOGL(static_cast<JtTexType>(type)), target) << "type " << type;
}

TEST(PixelConversion, CubeFacesGoPositiveThenNegativeFromGL13) {
    const std::vector<Row> rows = {
        {0, GL_TEXTURE_CUBE_MAP_POSITIVE_X},
        {1, GL_TEXTURE_CUBE_MAP_POSITIVE_Y},
        {2, GL_TEXTURE_CUBE_MAP_POSITIVE_Z},
        {3, GL_TEXTURE_CUBE_MAP_NEGATIVE_X},
        {4, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y},
        {5, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z},
        {6, 0},
        {-1, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(cubeFaceToOGL(row.value, 130), row.gl) << "face " << row.value;
        EXPECT_EQ(cubeFaceToOGL(row.value, 450), row.gl) << "face " << row.value;
        EXPECT_EQ(cubeFaceToOGL(row.value, 120), 0u) << "face " << row.value;
    }
}

TEST(PixelConversion, ImageAccessModesAreGLAccesses) {
    const std::vector<Row> rows = {
        {0, GL_READ_ONLY}, {1, GL_WRITE_ONLY}, {2, GL_READ_WRITE}, {3, 0}, {-1, 0}};
    for (const Row& row : rows)
        EXPECT_EQ(accessModeToOGL(static_cast<Jt::AccessMode>(row.value)), row.gl) << row.value;
}

} // namespace pixel_conversion_test
