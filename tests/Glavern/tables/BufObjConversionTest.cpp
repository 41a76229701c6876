#include "Glavern/tables/BufObjConversion.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <set>
#include <vector>

namespace buf_obj_conversion_test {

using namespace DaRIR;

JtBufObjType bufType(int value) {
    return static_cast<JtBufObjType>(value);
}

struct TargetRow {
    int value;
    std::uint32_t target;
    int minVersion;
};
// The kinds with their targets and the version each needs.
const std::vector<TargetRow> targetRows = {
    {1, 0x8892, 150},  {2, 0x92C0, 420},  {3, 0x8F36, 310},  {4, 0x8F37, 310},  {5, 0x90EE, 430},
    {6, 0x8F3F, 310},  {7, 0x8893, 150},  {8, 0, 300},       {9, 0x88EB, 210},  {10, 0x88EC, 210},
    {11, 0x9192, 440}, {12, 0x90D2, 430}, {13, 0x8C2A, 310}, {14, 0x8C8E, 400}, {15, 0x8A11, 310},
};

TEST(BufObjConversion, KindsAreTheirTargets) {
    for (const TargetRow& row : targetRows)
        EXPECT_EQ(bufObjTypeToOGL(bufType(row.value)), row.target) << "kind " << row.value;
    for (const int outside : {0, 16, -1, 1000})
        EXPECT_EQ(bufObjTypeToOGL(bufType(outside)), 0u) << "kind " << outside;
}

TEST(BufObjConversion, KindsAreCapableFromTheirVersion) {
    for (const TargetRow& row : targetRows) {
        EXPECT_TRUE(isBufObjCapable(bufType(row.value), row.minVersion)) << row.value;
        EXPECT_TRUE(isBufObjCapable(bufType(row.value), 460)) << row.value;
        EXPECT_FALSE(isBufObjCapable(bufType(row.value), row.minVersion - 10)) << row.value;
    }
    for (const int outside : {0, 16, -1})
        EXPECT_FALSE(isBufObjCapable(bufType(outside), 460)) << "kind " << outside;
}

TEST(BufObjConversion, EachOperationAcceptsItsKinds) {
    const std::set<int> creatable = {JT_BUFOBJTYPE_UNIFORMS,       JT_BUFOBJTYPE_TEXTURE,
                                     JT_BUFOBJTYPE_ATOMIC_COUNTER, JT_BUFOBJTYPE_DRAW_INDIRECT,
                                     JT_BUFOBJTYPE_STORAGE,        JT_BUFOBJTYPE_ARRAY};
    const std::set<int> rangeUploadable = {JT_BUFOBJTYPE_UNIFORMS, JT_BUFOBJTYPE_TEXTURE,
                                           JT_BUFOBJTYPE_ATOMIC_COUNTER};
    for (int value = -1; value <= 17; ++value) {
        EXPECT_EQ(isBufObjCreatable(bufType(value)), creatable.contains(value)) << value;
        EXPECT_EQ(isBufObjIndexBindable(bufType(value)), creatable.contains(value)) << value;
        EXPECT_EQ(isBufObjRangeUploadable(bufType(value)), rangeUploadable.contains(value))
            << value;
    }
}

TEST(BufObjConversion, NewStorageGetsTheUsageOfItsKind) {
    EXPECT_EQ(bufObjUsage(JT_BUFOBJTYPE_ATOMIC_COUNTER), GLenum{GL_DYNAMIC_DRAW});
    EXPECT_EQ(bufObjUsage(JT_BUFOBJTYPE_TEXTURE), GLenum{GL_DYNAMIC_COPY});
    for (const JtBufObjType other : {JT_BUFOBJTYPE_UNIFORMS, JT_BUFOBJTYPE_ARRAY,
                                     JT_BUFOBJTYPE_STORAGE, JT_BUFOBJTYPE_DRAW_INDIRECT})
        EXPECT_EQ(bufObjUsage(other), GLenum{GL_STATIC_DRAW}) << other;
}

TEST(BufObjConversion, MappingFlagsAreOneTwoOrThree) {
    EXPECT_EQ(mapFlagsToOGLAccess(JT_MAP_READ), GLenum{GL_READ_ONLY});
    EXPECT_EQ(mapFlagsToOGLAccess(JT_MAP_WRITE), GLenum{GL_WRITE_ONLY});
    EXPECT_EQ(mapFlagsToOGLAccess(JT_MAP_READ | JT_MAP_WRITE), GLenum{GL_READ_WRITE});
    for (const std::uint32_t refused : {0u, 4u, 5u, 0xFFFFFFFFu})
        EXPECT_EQ(mapFlagsToOGLAccess(refused), 0u) << refused;
}

struct BitRow {
    std::uint32_t bit;
    std::uint32_t access;
    std::uint32_t storage;
};

TEST(BufObjConversion, RangeAndStorageFlagsBecomeTheirGLBits) {
    const std::vector<BitRow> rows = {
        {1, GL_MAP_READ_BIT, GL_MAP_READ_BIT},
        {2, GL_MAP_WRITE_BIT, GL_MAP_WRITE_BIT},
        {4, GL_MAP_PERSISTENT_BIT, GL_MAP_PERSISTENT_BIT},
        {8, GL_MAP_COHERENT_BIT, GL_MAP_COHERENT_BIT},
        {16, GL_MAP_INVALIDATE_RANGE_BIT, GL_DYNAMIC_STORAGE_BIT},
        {32, GL_MAP_INVALIDATE_BUFFER_BIT, GL_CLIENT_STORAGE_BIT},
        {64, GL_MAP_FLUSH_EXPLICIT_BIT, 0},
        {128, GL_MAP_UNSYNCHRONIZED_BIT, 0},
    };
    std::uint32_t allFlags = 0, allAccess = 0, allStorage = 0;
    for (const BitRow& row : rows) {
        EXPECT_EQ(mapRangeAccessToOGL(row.bit), row.access) << "bit " << row.bit;
        EXPECT_EQ(immutableStorageToOGL(row.bit), row.storage) << "bit " << row.bit;
        allFlags |= row.bit;
        allAccess |= row.access;
        allStorage |= row.storage;
    }
    EXPECT_EQ(mapRangeAccessToOGL(allFlags), allAccess);
    EXPECT_EQ(immutableStorageToOGL(allFlags), allStorage);
    // Bits above the table are dropped, alone and beside known ones.
    EXPECT_EQ(mapRangeAccessToOGL(0xFFFFFF00u), 0u);
    EXPECT_EQ(immutableStorageToOGL(0xFFFFFF00u | 16u), GLbitfield{GL_DYNAMIC_STORAGE_BIT});
    EXPECT_EQ(mapRangeAccessToOGL(2u | 32u | 0x100u),
              GLbitfield{GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT});
}

} // namespace buf_obj_conversion_test
