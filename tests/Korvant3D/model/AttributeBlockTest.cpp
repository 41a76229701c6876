#include "Korvant3D/model/AttributeBlock.h"

#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/ObjectKeywords.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A block body read into a fresh attribute as the object reader makes one.
struct ReadBlock {
    std::unique_ptr<Attribute> attribute;
    std::string name;
    bool complete = false;
};

ReadBlock readBlock(const std::string& body) {
    KeywordTextFile file;
    file.writeText(KeywordTextFile::header("18.0.0") + "\nAttribute_Int {" + body);
    ObjFileReader& reader = file.read();
    EXPECT_STREQ(reader.peekKeyword(), "Attribute_Int");
    reader.consumeKeyword();
    ReadBlock read;
    read.attribute = createAttributeOfKind(kindInt, 0, 0, nullptr, nullptr, 0);
    read.attribute->setFlag(Attribute::attached, false);
    read.attribute->setFlag(Attribute::ownedByDefault, false);
    read.complete = AttributeBlock::read(*read.attribute, reader, read.name);
    return read;
}

TEST(AttributeBlock, AnInheritedSettingIsWrittenByNameAndItsFlags) {
    GraphObject* cls = GraphObject::createGraphObject(nullptr, nullptr, 4);
    GraphObject* heir = GraphObject::createGraphObject(nullptr, cls, 0);
    static_cast<Attribute_Int*>(cls->attribute(GraphObject::mirrorAttribute))->set(2);
    heir->attribute(GraphObject::mirrorAttribute)->setFlag(Attribute::connected, true);
    KeywordTextFile file;
    const auto block = [&file](const Attribute& attribute) {
        return file.write(
            [&attribute](ObjFileWriter& writer) { AttributeBlock::write(attribute, writer); });
    };
    EXPECT_EQ(block(*heir->attribute(GraphObject::mirrorAttribute)),
              "\nName \"Mirror\"\nAttrConnect 1\n");
    EXPECT_EQ(block(*cls->attribute(GraphObject::mirrorAttribute)), "\nName \"Mirror\"\nValue 2\n");
    heir->deleteObject();
    cls->deleteObject();
}

TEST(AttributeBlock, TheBlockTellsValueOwnershipAndCoupling) {
    const ReadBlock inherited = readBlock("\nName \"Mirror\"\n}\n");
    ASSERT_TRUE(inherited.complete);
    EXPECT_EQ(inherited.name, "Mirror");
    EXPECT_TRUE(inherited.attribute->hasFlag(Attribute::ownedByDefault));

    const ReadBlock ownDefault = readBlock("\nName \"Mirror\"\nAttrToOwnVal 1\n}\n");
    ASSERT_TRUE(ownDefault.complete);
    EXPECT_TRUE(ownDefault.attribute->hasFlag(Attribute::keepOwnValue));
    EXPECT_FALSE(ownDefault.attribute->hasFlag(Attribute::ownedByDefault));

    const ReadBlock older =
        readBlock("\nName \"Position\"\nAttrAuxiliary 1\nUnknownFlag 7\nObserver {\nIndex 3\n"
                  "ActionDone \"Update2DPos\"\n}\nValue 4\n}\n");
    ASSERT_TRUE(older.complete);
    EXPECT_TRUE(older.attribute->hasFlag(Attribute::connected));
    EXPECT_FALSE(older.attribute->hasFlag(Attribute::ownedByDefault));
    EXPECT_EQ(static_cast<Attribute_Int&>(*older.attribute).value(), 4);

    const ReadBlock unnamed = readBlock("\nValue 4\n}\n");
    EXPECT_TRUE(unnamed.complete);
    EXPECT_EQ(unnamed.name, "");
}

TEST(AttributeBlock, ABlockThatBreaksOffOrHoldsNoValueFails) {
    EXPECT_FALSE(readBlock("\nName \"Mirror\"\nValue 4").complete);
    EXPECT_FALSE(readBlock("\nName \"Mirror\"\nValue x\n}\n").complete);
    EXPECT_FALSE(readBlock("\nName \"Mirror\"\nValue\n}\n").complete);
}

// Every kind is written under a keyword that the reader takes back to the same kind.
TEST(AttributeBlock, EveryKindsKeywordNamesItsKind) {
    int held = 0;
    for (int kind = 1; kind <= ObjectKeywords::lastAttributeKind; ++kind) {
        auto attribute = createAttributeOfKind(kind, 0, 0, nullptr, nullptr, 0);
        if (!attribute)
            continue;
        ++held;
        const char* keyword = attribute->getMetaClass()->name;
        EXPECT_EQ(ObjectKeywords::attributeKindOf(ObjectKeywords::numberOf(keyword)), kind)
            << keyword;
    }
    EXPECT_GE(held, 28);
    EXPECT_EQ(ObjectKeywords::numberOf("attrarray<DOUBLE>"), kindVector);
    EXPECT_STREQ(ObjectKeywords::textOf(ObjectKeywords::object), "Object");
    EXPECT_EQ(ObjectKeywords::numberOf("Observer"), ObjectKeywords::obsolete);
    EXPECT_EQ(ObjectKeywords::numberOf("Nothing"), ObjectKeywords::unknown);
}

} // namespace
