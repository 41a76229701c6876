#include "KorvantBase/OLObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

namespace {

class Named : public OLObject {
public:
    void printOn1(std::ostream& out) const override {
        out << "Gr\xC3\xB6\xC3\x9F"
               "e";
    }
};

} // namespace

TEST(Object, PrintsItsClassName) {
    OLObject object;
    std::ostringstream out;
    out << object;
    EXPECT_EQ(out.str(), "OLObject");
    EXPECT_STREQ(object.getClassName(), "OLObject");
}

TEST(Object, PrintIntoBuffersCutsAndTerminates) {
    OLObject object;
    char small[4] = {'x', 'x', 'x', 'x'};
    object.printOn(small, sizeof small);
    EXPECT_STREQ(small, "OLO");

    char large[32];
    object.printOn(large, sizeof large);
    EXPECT_STREQ(large, "OLObject");

    char16_t wide[6];
    object.printOn(wide, 6);
    EXPECT_EQ(std::u16string(wide), u"OLObj");
}

TEST(Object, WidePrintingConvertsUtf8) {
    Named named;
    char16_t wide[16];
    named.printOn(wide, 16);
    EXPECT_EQ(std::u16string(wide), u"Größe");
}

TEST(Object, PrintDoubleCutsToTheBuffer) {
    struct Case {
        double value;
        std::size_t size;
        const char* expected;
    };
    for (Case c : {Case{0.1, 30, "0.1"}, Case{1.0 / 3.0, 8, "0.33333"},
                   Case{1.0 / 3.0, 23, "0.333333333333333"}, Case{-1e300, 4, "-1e"}}) {
        char buffer[64];
        Object::printDoubleOn(buffer, c.size, c.value);
        EXPECT_STREQ(buffer, c.expected) << c.size;

        char16_t wide[64];
        Object::printDoubleOn(wide, c.size, c.value);
        std::u16string expected(c.expected, c.expected + std::strlen(c.expected));
        EXPECT_EQ(std::u16string(wide), expected);
    }
    char untouched = 'u';
    Object::printDoubleOn(&untouched, 0, 1.5);
    EXPECT_EQ(untouched, 'u');
}

TEST(Object, ClassQueriesUseTheRecord) {
    OLObject object;
    EXPECT_TRUE(object.isMemberOf(OLObject::Class()));
    EXPECT_FALSE(object.isMemberOf(Object::Class()));
    EXPECT_TRUE(object.isMemberOf("OLObject"));
    EXPECT_TRUE(object.isKindOf("Object"));
    EXPECT_FALSE(object.isKindOf("olobject"));
    EXPECT_EQ(object.memUsage(), sizeof(OLObject));
    EXPECT_EQ(object.copy(), nullptr);
}

TEST(Object, ClassNumbersOfTheBaseLibrary) {
    EXPECT_EQ(uniqueClassIdCounter, 2);
}

TEST(Object, ObjectsLiveOnTheFastHeap) {
    auto* object = new OLObject;
    EXPECT_EQ(BaseDLL::FastBlockSize(object), sizeof(OLObject));
    delete object;
}
