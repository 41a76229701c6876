// Where the column names of an attribute list lead on a row's object, and the reads and writes
// through them, over three places in a frame.
#include "KorvantCore/attributes/AttributePath.h"

#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AttributePathTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "P" + std::to_string(i);
            Place* place = add<Place>(name.c_str());
            attribute(place, "size", "integer");
            attribute(place, "partner", "object");
            NwObjRequest size("size");
            ASSERT_TRUE(size.integer(i * 10).assign(*place));
            places.push_back(place);
        }
        NwObjRequest failure("Failures");
        failure.rest("createFailure").text("Drive");
        ASSERT_TRUE(failure.call(*places[1]));
        ASSERT_EQ(failure.error(), 0u);
        NwObjRequest partner("partner");
        ASSERT_TRUE(partner.object(places[2]).assign(*places[0]));
    }
    static void attribute(NwObj* object, const char* name, const char* type) {
        NwObjRequest request("createAttr");
        request.text(name).text(type);
        ASSERT_TRUE(request.call(*object));
        ASSERT_EQ(request.error(), 0u) << name;
    }
    // The value read through the name, printed; "-" when the name leads nowhere, "!" when the
    // read fails.
    static std::string read(NwObj& row, const char* name) {
        const auto target = AttributePath::resolve(row, name);
        if (!target)
            return "-";
        TransientObject value;
        if (!AttributePath::access(false, *target, value))
            return "!";
        std::string text;
        value.printOn(text);
        return text;
    }

    std::vector<Place*> places;
};

TEST_F(AttributePathTest, EachNameFormLeadsToItsMember) {
    const struct {
        int row; // -1: the frame
        const char* name;
        const char* read;
    } cases[] = {
        {0, "size", "10"},
        {1, "size", "20"},
        {0, "", "-"},
        {0, "missing", "!"},
        // The part before the last "." names an object inside the row's object.
        {-1, "P2.size", "20"},
        // Its last name is a member of the object the names before it name.
        {-1, "P1.partner.Name", "P3"},
        {-1, "Nowhere.partner.Name", "-"},
        // A single name that names no object is the row object's member.
        {0, "partner.Name", "P3"},
        {0, "partner.size", "30"},
        // A failure of the row's object, or of an object inside it, and its members.
        {1, "Failures.Drive.Name", "Drive"},
        {-1, "P2.Failures.Drive.Name", "Drive"},
        {1, "Störungen.Drive.Name", "Drive"},
        {-1, "P2.Other.Drive.Name", "-"},
        // An unknown failure, or an unknown member of one, is a failed read, not an empty one.
        {1, "Failures.NoSuch", "!"},
        {-1, "P2.Failures.NoSuch.Name", "!"},
        {1, "Failures.Drive.Bogus", "!"},
    };
    for (const auto& c : cases) {
        NwObj& row = c.row < 0 ? static_cast<NwObj&>(*frame) : *places[c.row];
        EXPECT_EQ(read(row, c.name), c.read) << c.row << " " << c.name;
    }
}

TEST_F(AttributePathTest, AWriteReachesTheNamedObject) {
    const auto direct = AttributePath::resolve(*places[1], "size");
    ASSERT_TRUE(direct);
    TransientObject five;
    five.setInteger(5);
    EXPECT_TRUE(AttributePath::access(true, *direct, five));
    const auto inner = AttributePath::resolve(*places[0], "partner.size");
    ASSERT_TRUE(inner);
    TransientObject seven;
    seven.setInteger(7);
    EXPECT_TRUE(AttributePath::access(true, *inner, seven));
    EXPECT_EQ(read(*places[1], "size"), "5");
    EXPECT_EQ(read(*places[2], "size"), "7");
    EXPECT_EQ(read(*places[0], "size"), "10");
}

// An indexed member is only read; its value must hold members for a member behind it.
TEST_F(AttributePathTest, AnIndexedMemberIsNeverWritten) {
    const auto indexed = AttributePath::resolve(*places[0], "size(2)");
    ASSERT_TRUE(indexed);
    EXPECT_EQ(indexed->member, "size(2)");
    TransientObject value;
    value.setInteger(3);
    EXPECT_FALSE(AttributePath::access(true, *indexed, value));
    EXPECT_EQ(read(*places[0], "size"), "10");
    EXPECT_EQ(read(*places[0], "size(1).Name"), "!") << "an integer holds no members";
}

} // namespace
