#include "Meshvert/parsers/vrml2/FieldTypes.h"

#include "Meshvert/parsers/vrml2/VrmlParseContext.h"
#include "Meshvert/parsers/vrml2/VrmlTokens.h"

#include <gtest/gtest.h>

namespace meshvert {
namespace {

struct TypeRow {
    const char* word;
    int token;
    int kind;
};

class FieldTypeRows : public testing::TestWithParam<TypeRow> {};

TEST_P(FieldTypeRows, MapWordsTokensAndKinds) {
    const TypeRow& row = GetParam();
    EXPECT_EQ(tokenOfTypeWord(row.word), row.token);
    EXPECT_EQ(tokenOfTypeCode(row.token), row.token);
    EXPECT_EQ(tokenOfTypeCode(row.kind), row.token);
    EXPECT_EQ(kindOfToken(row.token), row.kind);
}

INSTANTIATE_TEST_SUITE_P(FieldTypes, FieldTypeRows,
                         testing::Values(TypeRow{"SFBool", 278, 54}, TypeRow{"SFFloat", 268, 55},
                                         TypeRow{"MFFloat", 269, 56}, TypeRow{"MFVec3f", 271, 57},
                                         TypeRow{"SFVec3f", 270, 58}, TypeRow{"MFVec2f", 284, 59},
                                         TypeRow{"SFVec2f", 283, 60}, TypeRow{"SFTime", 282, 61},
                                         TypeRow{"SFNode", 280, 62}, TypeRow{"MFNode", 281, 63},
                                         TypeRow{"SFInt32", 266, 64}, TypeRow{"MFInt32", 267, 65},
                                         TypeRow{"SFRotation", 272, 66},
                                         TypeRow{"MFRotation", 273, 67},
                                         TypeRow{"SFColor", 274, 68}, TypeRow{"MFColor", 275, 69},
                                         TypeRow{"SFString", 276, 70}, TypeRow{"MFString", 277, 71},
                                         TypeRow{"SFImage", 279, 72}));

TEST(FieldTypes, SetTheContextsTypeFromWordsAndCodes) {
    VrmlParseContext context;
    context.setTypeFromWord("sfvec3f");
    EXPECT_EQ(context.currentFieldType(), kSFVec3f);
    context.setTypeFromWord("SFVec4f");
    EXPECT_EQ(context.currentFieldType(), kSFVec3f);
    EXPECT_EQ(context.kindOfType(), 58);
    context.setTypeFromCode(63);
    EXPECT_EQ(context.currentFieldType(), kMFNode);
    context.setTypeFromCode(265);
    EXPECT_EQ(context.currentFieldType(), 0);
    EXPECT_EQ(context.kindOfType(), 73);
    context.setTypeFromCode(73);
    EXPECT_EQ(context.currentFieldType(), 0);
}

} // namespace
} // namespace meshvert
