/*
 * Builds small class trees by hand and checks the bit layout that lets isKindOf decide ancestry
 * from ids and masks. RecordTree creates records whose id and mask are zero, a test enlists some
 * of them, and numberEnlisted fills in the numbers of these and of the ancestors their parent
 * links lead to. The low three bits tell roots apart, and a level below adds a field wide enough
 * for its siblings. isKindOf on a record depends on those numbers, whereas the name tests and
 * isKindOf_ also work on records that were not numbered, so isKindOf_ serves as the reference.
 */
#include "KorvantBase/ClassNumbering.h"

#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantBase/OLObject.h"
#include "KorvantBase/XQHRuntimeClass.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// A tree of records built for one test; the deque keeps addresses stable.
struct RecordTree {
    std::deque<XQHRuntimeClass> records;
    // Owns the text behind the name pointers. Callers may pass the c_str() of a temporary, which
    // is gone once the add statement ends.
    std::deque<std::string> names;

    // The parent has to be added first, since the record stores its address; a null parent makes a
    // root.
    XQHRuntimeClass* add(const char* name, XQHRuntimeClass* parent) {
        names.emplace_back(name);
        records.push_back({parent, 0, 0, names.back().c_str(), 8});
        return &records.back();
    }
};

} // namespace

// Three children need two bits because number 0 is left to the parent itself. Their ids are 1, 2
// and 3 shifted past the root's three bits, giving 8, 16 and 24, and the mask grows to five bits,
// 31. AA is A's single child and gets one more bit: 8 + 32 = 40 with mask 63. So 40 & 31 = 8 leads
// back to A and 40 & 7 = 0 to the root.
TEST(ClassNumbering, WorkedExampleOfOneRootWithThreeChildren) {
    RecordTree tree;
    XQHRuntimeClass* root = tree.add("Root", nullptr);
    XQHRuntimeClass* a = tree.add("A", root);
    XQHRuntimeClass* b = tree.add("B", root);
    XQHRuntimeClass* c = tree.add("C", root);
    XQHRuntimeClass* grandChild = tree.add("AA", a);

    ClassNumbering numbering;
    // The walk takes registrations from the last to the first and numbers children as it
    // meets them, so registering in reverse gives A, B, C the numbers 1, 2, 3.
    for (XQHRuntimeClass* record : {grandChild, c, b, a})
        numbering.enlist(record);
    // Root was not enlisted; it gets its number because its children point to it.
    numbering.numberEnlisted();

    EXPECT_EQ(root->id, 0u);
    EXPECT_EQ(root->mask, 7u);
    EXPECT_EQ(a->id, 8u);
    EXPECT_EQ(b->id, 16u);
    EXPECT_EQ(c->id, 24u);
    for (auto* child : {a, b, c})
        EXPECT_EQ(child->mask, 31u);
    EXPECT_EQ(grandChild->id, 40u);
    EXPECT_EQ(grandChild->mask, 63u);
}

TEST(ClassNumbering, ChildFieldWidthFollowsTheChildCount) {
    struct Case {
        int children;
        unsigned childBits;
    };
    // Children count from 1, as 0 stands for the parent: seven still fit in three bits, the eighth
    // needs a fourth, which makes the mask 3 + 4 = 7 bits wide.
    for (Case c : {Case{1, 1}, Case{3, 2}, Case{7, 3}, Case{8, 4}}) {
        RecordTree tree;
        XQHRuntimeClass* root = tree.add("Root", nullptr);
        ClassNumbering numbering;
        for (int i = 0; i < c.children; ++i)
            numbering.enlist(tree.add(("C" + std::to_string(i)).c_str(), root));
        numbering.numberEnlisted();
        // Index 0 is the root, whose own mask has no child field.
        for (std::size_t i = 1; i < tree.records.size(); ++i)
            EXPECT_EQ(tree.records[i].mask, ClassNumbering::maskForBits(3 + c.childBits))
                << c.children << " children";
    }
}

TEST(ClassNumbering, MaskTestAgreesWithTheParentWalkForEveryPair) {
    RecordTree tree;
    XQHRuntimeClass* root = tree.add("Root", nullptr);
    std::vector<XQHRuntimeClass*> level1, level2;
    for (int i = 0; i < 5; ++i)
        level1.push_back(tree.add(("L1_" + std::to_string(i)).c_str(), root));
    // The remainder puts four records under each of the first three level-1 classes and leaves the
    // last two childless; level2[7] lies below level1[1].
    for (int i = 0; i < 12; ++i)
        level2.push_back(tree.add(("L2_" + std::to_string(i)).c_str(), level1[i % 3]));
    XQHRuntimeClass* deep = tree.add("Deep", level2[7]);

    ClassNumbering numbering;
    for (auto* record : level2)
        numbering.enlist(record);
    numbering.enlist(deep);
    // A childless class is reached from no descendant, so these two must be enlisted themselves.
    // The root and the other level-1 classes come in through their children.
    numbering.enlist(level1[3]);
    numbering.enlist(level1[4]);

    // Before numbering every id and mask is 0: the mask test says yes to everything.
    EXPECT_TRUE(level1[0]->isKindOf(level2[0]));
    numbering.numberEnlisted();

    // Covers all 19 x 19 pairs, each record with itself included, so a wrong yes shows up as well
    // as a wrong no.
    for (const auto& x : tree.records)
        for (const auto& y : tree.records)
            EXPECT_EQ(x.isKindOf(&y), x.isKindOf_(&y)) << x.name << " / " << y.name;
}

// The count of roots lives in the numbering object and survives numberEnlisted, so the second root
// gets 1 instead of 0 again. SecondChild carries that 1 in its low three bits, which differs from
// First's 0 under mask 7; with equal root numbers the two trees would be mixed up.
TEST(ClassNumbering, RootNumbersRunOnAcrossNumberings) {
    RecordTree tree;
    ClassNumbering numbering;
    XQHRuntimeClass* first = tree.add("First", nullptr);
    numbering.enlist(tree.add("FirstChild", first));
    numbering.numberEnlisted();
    XQHRuntimeClass* second = tree.add("Second", nullptr);
    XQHRuntimeClass* secondChild = tree.add("SecondChild", second);
    numbering.enlist(secondChild);
    numbering.numberEnlisted();

    EXPECT_EQ(first->id, 0u);
    EXPECT_EQ(second->id, 1u);
    EXPECT_EQ(second->mask, 7u);
    EXPECT_FALSE(secondChild->isKindOf(first));
    EXPECT_TRUE(secondChild->isKindOf(second));
}

// Left had no children when it was numbered, and its id must not change afterwards, because other
// records were numbered beside it. Classes added below it later must still say yes to Left and
// Root and no to their sibling branch and to a new root.
TEST(ClassNumbering, AClassEnlistedBelowANumberedOneAnswersForItsAncestors) {
    RecordTree tree;
    ClassNumbering numbering;
    XQHRuntimeClass* root = tree.add("Root", nullptr);
    XQHRuntimeClass* left = tree.add("Left", root);
    XQHRuntimeClass* right = tree.add("Right", root);
    numbering.enlist(right);
    numbering.enlist(left);
    numbering.numberEnlisted();
    const std::uint32_t leftId = left->id;
    XQHRuntimeClass* lateMiddle = tree.add("LateMiddle", left);
    XQHRuntimeClass* lateLeaf = tree.add("LateLeaf", lateMiddle);
    XQHRuntimeClass* newRoot = tree.add("NewRoot", nullptr);
    numbering.enlist(newRoot);
    numbering.enlist(lateLeaf);
    numbering.numberEnlisted();

    EXPECT_EQ(left->id, leftId) << "numbered records keep their numbers";
    for (XQHRuntimeClass* late : {lateMiddle, lateLeaf}) {
        EXPECT_TRUE(late->isKindOf(left));
        EXPECT_TRUE(late->isKindOf(root));
        EXPECT_FALSE(late->isKindOf(right));
        EXPECT_FALSE(late->isKindOf(newRoot));
    }
    // The late classes use up no root number, so the new root directly follows Root's 0.
    EXPECT_EQ(newRoot->id, 1u) << "the other records of the numbering are numbered as usual";
}

// No numbering takes place here: these tests compare names or follow parent links. isKindOf with a
// name accepts the class itself or an ancestor, isMemberOf the class itself alone.
TEST(ClassNumbering, NameTestsAreExactAndCaseSensitive) {
    RecordTree tree;
    XQHRuntimeClass* root = tree.add("Object", nullptr);
    XQHRuntimeClass* child = tree.add("NwObj", root);
    EXPECT_TRUE(child->isKindOf("Object"));
    EXPECT_TRUE(child->isKindOf("NwObj"));
    EXPECT_FALSE(child->isKindOf("object"));
    EXPECT_FALSE(child->isMemberOf("Object"));
    EXPECT_TRUE(root->isMemberOf("Object"));
    EXPECT_FALSE(root->isMemberOf("object"));
    EXPECT_TRUE(child->isKindOf_(root));
    EXPECT_FALSE(root->isKindOf_(child));
}

// The same leaf is asked about different classes in turn, so an answer remembered from one
// question must not leak into the next, whether that was a hit or a miss.
TEST(ClassNumbering, AnAncestorFoundOnceAnswersOnlyForItself) {
    RecordTree tree;
    XQHRuntimeClass* root = tree.add("Root", nullptr);
    XQHRuntimeClass* left = tree.add("Left", root);
    XQHRuntimeClass* right = tree.add("Right", root);
    XQHRuntimeClass* leaf = tree.add("Leaf", left);
    EXPECT_TRUE(leaf->isKindOf_(root));
    EXPECT_FALSE(leaf->isKindOf_(right));
    // Null is no ancestor, even though the chain of parents ends in a null pointer.
    EXPECT_FALSE(leaf->isKindOf_(nullptr));
    EXPECT_TRUE(leaf->isKindOf_(left));
    EXPECT_TRUE(leaf->isKindOf_(root));
    EXPECT_FALSE(root->isKindOf_(leaf));
}

TEST(ClassNumbering, BaseLibraryClassesAreNumberedByInit) {
    // The numbers must exist before the two mask tests below: with ids and masks still zero, the
    // second would say yes.
    MetaClassInitializer::init();
    EXPECT_TRUE(OLObject::Class()->isKindOf(Object::Class()));
    EXPECT_FALSE(Object::Class()->isKindOf(OLObject::Class()));
    EXPECT_EQ(OLObject::Class()->parent, Object::Class());
    EXPECT_EQ(OLObject::Class()->size, sizeof(OLObject));
}
