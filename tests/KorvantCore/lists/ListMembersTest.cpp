/*
 * Checks how a list answers reads and assignments of its named members, whether it holds the parts
 * itself or shares them with an origin. ListRequest wraps a single call of List::accessMember: the
 * return value tells whether the list took the name, while a value or an error number arrives in
 * the request's result. The fixture joins an origin and a derived list, so that a test can write
 * through one and look at the other. Where sharing would disturb the outcome, tests build free
 * lists instead.
 */
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/lists/TestList.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One member request on a list: a read, or the assignment of a value.
struct ListRequest {
    // access keeps a pointer to this object's own result, so a copied request would still deliver
    // its answer into the first one.
    explicit ListRequest(const char* member) : name(member) {
        access.name = name.getEntry();
        access.result = &result;
    }
    bool read(List& list) { return list.accessMember(access); }
    // The mode stays at assignment afterwards and read does not reset it. A request that has
    // assigned therefore cannot read back; the tests build a new one for that.
    bool assign(List& list, const TransientObject& value) {
        access.mode = MemberAccess::assignment;
        access.assigned = &value;
        return list.accessMember(access);
    }
    // access.assigned is a pointer, so the flag is kept in a member that lives as long as the
    // request rather than in a local value.
    bool assign(List& list, bool flag) {
        assigned.setBoolean(flag);
        return assign(list, assigned);
    }

    ZYQ_TableString name;
    TransientObject result;
    TransientObject assigned;
    MemberAccess access;
};

class ListMembersTest : public testing::Test {
protected:
    static void SetUpTestSuite() { startCoreWithTestList(); }

    void SetUp() override {
        // Only derived gets an owner here, and that owner knows the origin. The origin list stays
        // without one, which the refused assignment of InheritContents depends on.
        origin.setName("Prices");
        derived.setName("Prices");
        derived.setOwner(&owner);
        owner.origin = &origin;
    }

    // derived takes the address of origin, so origin has to be declared first. Destruction runs
    // the other way round, and derived goes before the list whose parts it shares.
    TestList origin{nullptr, List::copyMode};
    TestList derived{&origin, List::derived};
    TestListOwner owner{"Shop"};
};

TEST_F(ListMembersTest, ChangedIsTheMarkOfTheListHoldingTheContents) {
    // 31 has its five lowest bits set. Assigning false through derived must leave 30, so the
    // lowest bit alone is cleared and the other four marks survive.
    origin.setChangeMarks(31);
    ListRequest read("Changed");
    ASSERT_TRUE(read.read(derived));
    EXPECT_TRUE(read.result.getBoolean());
    EXPECT_EQ(read.access.ownership, 0) << "the contents are inherited";
    EXPECT_TRUE(ListRequest("Geaendert").assign(derived, false));
    EXPECT_EQ(origin.changeMarks(), 30) << "the origin's mark was cleared";
    ListRequest again("Geändert");
    again.read(derived);
    EXPECT_FALSE(again.result.getBoolean());
}

TEST_F(ListMembersTest, InheritanceMembersReadTheSharedPartsAndNeedAnOwnerToChange) {
    ListRequest format("InheritFormat");
    format.read(derived);
    EXPECT_TRUE(format.result.getBoolean());
    EXPECT_EQ(format.access.ownership, 0);
    // False gives derived a format of its own and true gives it up again. The last comparison is
    // of pointers: both lists must end up with the very same format object, not with an equal
    // copy.
    ASSERT_TRUE(ListRequest("ErbeFormat").assign(derived, false));
    EXPECT_TRUE(derived.ownsFormat());
    ASSERT_TRUE(ListRequest("InheritFormat").assign(derived, true));
    EXPECT_FALSE(derived.ownsFormat());
    EXPECT_EQ(derived.format(), origin.format());

    ListRequest comment("InheritComment");
    ASSERT_TRUE(comment.assign(derived, false));
    EXPECT_TRUE(derived.ownsComment());
    ListRequest contents("InheritContents");
    contents.read(derived);
    EXPECT_TRUE(contents.result.getBoolean());
    EXPECT_EQ(contents.access.ownership, 0);

    // A refused assignment still counts as answered: the call returns true, and the refusal shows
    // in the error number and text of the result.
    ListRequest refused("InheritContents");
    ASSERT_TRUE(refused.assign(origin, true));
    EXPECT_EQ(refused.result.getErrorNumber(), 8547u);
    EXPECT_STREQ(refused.result.getErrorText(), "Cannot inherit the list Prices.");
}

TEST_F(ListMembersTest, ACommentWrittenByAMethodReachesTheListsSharingIt) {
    TestListOwner originOwner("Library");
    // The owner of origin has to know derived, because the new comment reaches the sharing lists
    // by way of the owner.
    originOwner.derived.push_back(&derived);
    origin.setOwner(&originOwner);
    TransientObject text;
    text.setString("first");
    ASSERT_TRUE(ListRequest("Comment").assign(origin, text));
    EXPECT_STREQ(derived.comment(), "first");
    text.setString("second");
    ASSERT_TRUE(ListRequest("Kommentar").assign(origin, text));
    EXPECT_STREQ(derived.comment(), "second") << "no list keeps the text that was freed";
    ListRequest read("Comment");
    read.read(derived);
    EXPECT_STREQ(read.result.getString(), "second");
    EXPECT_EQ(read.access.ownership, 0);
    // originOwner is a local object and dies before the fixture's origin, which must not keep a
    // pointer to it.
    origin.setOwner(nullptr);
}

// A node whose carrier is a list.
class ListCarrierNode : public Node {
public:
    ListCarrierNode() : Node(nullptr, modeNewClass) {}
    NwObj* cloneObject(int) override { return nullptr; }
};

TEST_F(ListMembersTest, ControlsOfACarrierAreItsOwnersAndAnAssignmentGivesOwnControls) {
    ListCarrierNode node;
    auto carrier = std::make_unique<TestList>(nullptr, List::copyMode);
    carrier->setOwner(&node);
    // The reference is taken before the pointer is moved away. It stays valid because the node
    // then owns the same list object.
    List& list = *carrier;
    node.setCarrier(std::move(carrier));
    EXPECT_FALSE(ListRequest("OpenCtrl").read(list)) << "the owner answers";

    // A list without an owner answers for itself. Reading yields void and creates no controls,
    // whereas an assignment creates them even when the assigned value is void.
    TestList free(nullptr, List::copyMode);
    ListRequest read("PlausibilityCtrl");
    ASSERT_TRUE(read.read(free));
    EXPECT_EQ(read.result.getKind(), TransientObject::kindVoid);
    EXPECT_EQ(free.getControls(), nullptr);
    TransientObject none;
    ASSERT_TRUE(ListRequest("ÖffnenSt").assign(free, none));
    EXPECT_NE(free.getControls(), nullptr);
}

TEST_F(ListMembersTest, EachControlMemberAssignsItsOwnControl) {
    const struct {
        const char* member;
        int control;
    } cases[] = {
        {"ConstructorCtrl", IntActList::constructorControl},
        {"DestruktorSt", IntActList::destructorControl},
        {"OpenCtrl", IntActList::openControl},
        {"SchliessenSt", IntActList::closeControl},
        {"PlausibilityCtrl", IntActList::plausibilityControl},
        {"UmbenennenSt", IntActList::renameControl},
    };
    for (const auto& c : cases) {
        // A fresh list for each case keeps a control assigned by an earlier case from being
        // counted here.
        TestList list(nullptr, List::copyMode);
        TransientObject none;
        ASSERT_TRUE(ListRequest(c.member).assign(list, none)) << c.member;
        ASSERT_NE(list.getControls(), nullptr) << c.member;
        // Going through all control numbers checks both sides: the named control exists and the
        // others are still null, so two swapped names cannot pass.
        for (int control = 0; control < IntActList::controlCount; ++control)
            EXPECT_EQ(list.getControls()->entry(control) != nullptr, control == c.control)
                << c.member << " control " << control;
    }
}

TEST_F(ListMembersTest, StateMembersAnswerFromTheUsedCells) {
    TestList list(nullptr, List::copyMode);
    // Brings integer and boolean members to one type, true becoming 1, so that the expectations
    // below can be written as plain numbers.
    auto read = [&list](const char* member) {
        ListRequest request(member);
        EXPECT_TRUE(request.read(list)) << member;
        return request.result.getKind() == TransientObject::kindInteger
                   ? request.result.getInteger()
                   : std::int32_t{request.result.getBoolean()};
    };
    EXPECT_EQ(read("Empty"), 1);
    EXPECT_EQ(read("Dim"), 0);
    TransientObject value;
    value.setInteger(1);
    list.setCell(2, 3, value, false);
    // A cell in column 0 does not extend the list's rows for Dim: if row 5 counted, the answer
    // would be 2 × 5 = 10 instead of 6.
    list.setCell(0, 5, value, false);
    EXPECT_EQ(read("Leer"), 0);
    EXPECT_EQ(read("Belegt"), 1);
    EXPECT_EQ(read("Dim"), 6) << "last used column 2 times last used row 3";
    // Dim is already 6, which equals the 2 × 3 places allowed, yet the list is not full. Full
    // depends on the places being occupied, and just one of the six is until the loop below fills
    // them.
    list.format()->setMaxColumn(2);
    list.format()->setMaxRow(3);
    EXPECT_EQ(read("Full"), 0);
    for (std::int32_t column = 1; column <= 2; ++column)
        for (std::int32_t row = 1; row <= 3; ++row)
            list.setCell(column, row, value, false);
    EXPECT_EQ(read("Voll"), 1);
}

// The product of the last used column and row that 32 bits do not hold is given as a real, as
// the product of two integers is; one that they hold stays an integer.
TEST_F(ListMembersTest, DimBeyondAnIntegerIsAReal) {
    struct Case {
        std::int32_t column, row;
        std::uint8_t kind;
        double dim;
    };
    // 46340 squared is 2147395600, just under the 32-bit limit of 2147483647. 65536 squared is
    // 2^32, which would wrap to 0 in 32 bits, and 2^20 × 2^24 is 2^44. A double holds these
    // products exactly, so they can be compared without a tolerance.
    for (Case c : {Case{46340, 46340, TransientObject::kindInteger, 2147395600.0},
                   Case{65536, 65536, TransientObject::kindReal, 4294967296.0},
                   Case{1 << 20, 1 << 24, TransientObject::kindReal, 17592186044416.0}}) {
        TestList list(nullptr, List::copyMode);
        TransientObject value;
        value.setInteger(1);
        list.setCell(c.column, c.row, value, false);
        ListRequest request("Dim");
        ASSERT_TRUE(request.read(list));
        EXPECT_EQ(request.result.getKind(), c.kind) << c.column << " x " << c.row;
        EXPECT_EQ(request.result.numericValue(), c.dim) << c.column << " x " << c.row;
    }
}

TEST_F(ListMembersTest, NamesOutsideTheListRowsAreLeftToTheCaller) {
    // The name ends in a known member's name, so a match on a part of it would wrongly answer.
    EXPECT_FALSE(ListRequest("XDim").read(derived));
}

TEST_F(ListMembersTest, WholeListWidthAndColoursTakeTheirRangesAndColourNumbers) {
    struct Case {
        const char* member;
        std::int32_t assigned;
        std::uint32_t error;
        std::int32_t read;
    };
    // Widths 0 and 181 are refused and leave the 20 of a new list, while 180 is still accepted.
    // Colours 2 and 4 are read back as 0x0000FF and 0xFF0000, but 8 comes back unchanged.
    for (const Case& c : {Case{"ColumnWidth", 0, 8634, 20}, Case{"ColumnWidth", 181, 8634, 20},
                          Case{"SpaltenBreite", 180, 0, 180}, Case{"FontColor", 2, 0, 0x0000FF},
                          Case{"FontColor", 8, 0, 8}, Case{"Hintergrundfarbe", 4, 0, 0xFF0000}}) {
        TestList list(nullptr, List::copyMode);
        TransientObject value;
        value.setInteger(c.assigned);
        ListRequest write(c.member);
        ASSERT_TRUE(write.assign(list, value)) << c.member;
        EXPECT_EQ(write.result.getErrorNumber(), c.error) << c.member << " " << c.assigned;
        ListRequest read(c.member);
        ASSERT_TRUE(read.read(list));
        EXPECT_EQ(read.result.getInteger(), c.read) << c.member << " " << c.assigned;
    }
    ListRequest inherited("FontColor");
    TransientObject blue;
    blue.setInteger(2);
    // derived shares its origin's format up to here. The write has to go into a new format of its
    // own, otherwise the origin's default colour would change with it.
    inherited.assign(derived, blue);
    EXPECT_TRUE(derived.ownsFormat()) << "an accepted colour gives the list its own format";
    EXPECT_NE(origin.format()->defaultFontColour(), 0x0000FFu);
}

} // namespace
