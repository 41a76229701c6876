/*
 * Checks how an attribute's value is shared along a chain of origins, when an object takes an own
 * value instead, and who hears of a change. Each test starts from the same tree: the class holds
 * 5, A and Grand share it, and B has its own 7. The objects write their notifications into one
 * static log, which the fixture empties as its last step, so a test reads just what it caused
 * itself.
 */
#include "Korvant3D/model/Attribute.h"

#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/GraphObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes "name+index" before and "name-index" after each change it hears of.
class RecordingObject final : public GraphObject {
public:
    RecordingObject(GraphObject* parent, GraphObject* origin, int mode)
        : GraphObject(parent, origin, mode) {}

    // Together with attributeChanged this shows the order of the calls as well as who was called.
    void attributeWillChange(Attribute* changed) override { record('+', changed); }
    void attributeChanged(Attribute* changed, const void*) override { record('-', changed); }

    // Static, so that the calls of several objects land in one sequence and their relative order
    // can be compared.
    static std::vector<std::string> log;

private:
    // The name is read at the moment of the call. A rename therefore logs the old name with '+'
    // and the new one with '-'.
    void record(char sign, const Attribute* changed) {
        log.push_back(getName() + std::string(1, sign) + std::to_string(changed->index()));
    }
};

std::vector<std::string> RecordingObject::log;

// A class with two heirs, the first derived from once more.
class AttributeChain : public ::testing::Test {
protected:
    // The heirs are made before the class gets its 5, so A and Grand have the 5 by sharing and not
    // as a copy taken at creation. The log is cleared last because the calls of set above write to
    // it.
    void SetUp() override {
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        cls = make("Class", nullptr, 4);
        heirA = make("A", cls, 0);
        heirB = make("B", cls, 0);
        grand = make("Grand", heirA, 0);
        mirror(cls).set(5);
        mirror(heirB).set(7);
        RecordingObject::log.clear();
    }
    void TearDown() override { root->deleteObject(); }

    // Mode 0 makes an heir that shares the values of its origin. Mode 4 makes an object with
    // values of its own, copied from the origin if one is given.
    GraphObject* make(const char* name, GraphObject* origin, int mode) {
        auto* object = GraphObject::create<RecordingObject>(root, origin, mode);
        object->setName(name);
        return object;
    }
    // The cast is unchecked and the pointer is dereferenced at once, so the object must have this
    // attribute as an Attribute_Int.
    static Attribute_Int& mirror(GraphObject* object) {
        return static_cast<Attribute_Int&>(*object->attribute(GraphObject::mirrorAttribute));
    }

    GraphObject* root = nullptr;
    GraphObject* cls = nullptr;
    GraphObject* heirA = nullptr;
    GraphObject* heirB = nullptr;
    GraphObject* grand = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(AttributeChain, AnObjectMadeWithoutOriginOwnsItsDefaults) {
    Attribute& own = mirror(cls);
    EXPECT_TRUE(own.hasFlag(Attribute::owned));
    EXPECT_TRUE(own.hasFlag(Attribute::ownedByDefault)); // a setter leaves the flag
    EXPECT_TRUE(own.hasFlag(Attribute::attached));
    // The key packs the class number into the bits from 16 up and the attribute's index, here 9,
    // into the low ones. A class number of 3 would give 3 * 65536 + 9 = 196617.
    EXPECT_EQ(own.key(), static_cast<std::uint32_t>(GraphObject::classNumber) << 16 | 9);
    EXPECT_GT(GraphObject::classNumber, 2);
    const auto& showContent =
        static_cast<Attribute_Bool&>(*cls->attribute(GraphObject::showContentAttribute));
    EXPECT_TRUE(showContent.value());
    EXPECT_EQ(
        static_cast<Attribute_Int&>(*cls->attribute(GraphObject::muSideToAttachAttribute)).value(),
        GraphObject::defaultMUSideToAttach);
    // The class descriptors are compared by address, which tells the exact class of the attribute.
    EXPECT_EQ(cls->attribute(GraphObject::positionAttribute)->getMetaClass(),
              &Attribute_Coordinate::myClass);
    ASSERT_NE(cls->attribute(GraphObject::muAniPathsAttribute), nullptr);
    EXPECT_EQ(cls->attribute(GraphObject::muAniPathsAttribute)->getMetaClass(),
              &AttrIndexedAnimations::myClass);
    // One past the last index yields null, so a caller can probe for an attribute.
    EXPECT_EQ(cls->attribute(GraphObject::lastAttributeIndex + 1), nullptr);
}

TEST_F(AttributeChain, SettingAnInheritedValueTakesAnOwnOneThatSharingHeirsFollow) {
    ASSERT_TRUE(mirror(grand).sharesValueWith(mirror(cls)));
    mirror(heirA).set(3);
    // Both objects hear of the coming change before either hears that it has happened, and the
    // origin comes before its heir.
    EXPECT_EQ(RecordingObject::log, (Log{"A+9", "Grand+9", "A-9", "Grand-9"}));
    EXPECT_TRUE(mirror(heirA).hasFlag(Attribute::owned));
    EXPECT_EQ(mirror(grand).value(), 3);
    EXPECT_TRUE(mirror(grand).sharesValueWith(mirror(heirA)));
    EXPECT_EQ(mirror(cls).value(), 5);
    EXPECT_EQ(mirror(heirB).value(), 7); // its own value, and not told

    RecordingObject::log.clear();
    mirror(cls).set(5); // the same value again on an own one
    // An equal value is announced too. A and Grand are silent because A has owned its 3 since the
    // step above, which cuts them off from the class.
    EXPECT_EQ(RecordingObject::log, (Log{"Class+9", "Class-9"}));
}

TEST_F(AttributeChain, AChangeOfTheClassReachesEveryObjectThatShares) {
    mirror(cls).set(2);
    // B is missing because it owns its 7. Grand is reached through A, which has no value of its
    // own here.
    EXPECT_EQ(RecordingObject::log,
              (Log{"Class+9", "A+9", "Grand+9", "Class-9", "A-9", "Grand-9"}));
    EXPECT_EQ(mirror(grand).value(), 2);
    EXPECT_EQ(mirror(heirB).value(), 7);
}

TEST_F(AttributeChain, AssigningTheInheritedValueKeepsTheAttributeInheriting) {
    Attribute_Int given(heirA, mirror(heirA).key(), nullptr, 0); // as read from a file
    given.set(5);
    // The given 5 equals what A inherits from the class, so no own value is taken. The 6 below
    // differs and makes A an owner, with Grand following.
    mirror(heirA).assignFrom(given);
    EXPECT_FALSE(mirror(heirA).hasFlag(Attribute::owned));
    EXPECT_TRUE(mirror(heirA).sharesValueWith(mirror(cls)));

    given.set(6);
    mirror(heirA).assignFrom(given);
    EXPECT_TRUE(mirror(heirA).hasFlag(Attribute::owned));
    EXPECT_EQ(mirror(heirA).value(), 6);
    EXPECT_EQ(mirror(grand).value(), 6);
    EXPECT_EQ(mirror(cls).value(), 5);
}

TEST_F(AttributeChain, AnObjectThatGetsAnOriginLaterSharesItsValueOnReinheriting) {
    GraphObject* loose = make("Loose", nullptr, 4);
    ASSERT_TRUE(mirror(loose).hasFlag(Attribute::ownedByDefault));
    loose->setOrigin(cls);
    // Setting the origin is followed by an explicit reinherit, which drops the default value and
    // joins Loose to the 5 of the class.
    EXPECT_TRUE(mirror(loose).reinherit(false, 0));
    EXPECT_EQ(mirror(loose).value(), 5);
    EXPECT_TRUE(mirror(loose).sharesValueWith(mirror(cls)));
    EXPECT_FALSE(mirror(loose).hasFlag(Attribute::ownedByDefault));
}

TEST_F(AttributeChain, ConnectingAnInheritedSettingTakesAnOwnCopy) {
    // The connected flag is seen by those who share the value. A must therefore leave the shared
    // value first, or the class would become connected as well.
    mirror(heirA).setConnected(true);
    EXPECT_TRUE(mirror(heirA).hasFlag(Attribute::connected));
    EXPECT_TRUE(mirror(heirA).hasFlag(Attribute::owned));
    EXPECT_EQ(mirror(heirA).value(), 5);
    EXPECT_TRUE(mirror(grand).hasFlag(Attribute::connected));
    EXPECT_TRUE(mirror(grand).sharesValueWith(mirror(heirA)));
    EXPECT_FALSE(mirror(cls).hasFlag(Attribute::connected));
}

TEST_F(AttributeChain, ACopyOfAnObjectTakesACopyOfItsOwnValues) {
    // With mode 4 the given object is a template and not the origin: the copy gets its own 7 and
    // derives from the class, as B does.
    GraphObject* copy = make("Copy", heirB, 4);
    EXPECT_EQ(mirror(copy).value(), 7);
    EXPECT_TRUE(mirror(copy).hasFlag(Attribute::owned));
    EXPECT_FALSE(mirror(copy).sharesValueWith(mirror(heirB)));
    EXPECT_EQ(copy->getOrigin(), cls); // a sibling of the copied object
}

TEST_F(AttributeChain, RenamingTheClassRenamesTheHeirsThatInheritTheirName) {
    // A null name removes the own name, so A shows the name of its origin from here on.
    heirA->setName(nullptr);
    EXPECT_STREQ(heirA->getName(), "Class");
    RecordingObject::log.clear();
    cls->setName("Conveyor");
    EXPECT_STREQ(heirA->getName(), "Conveyor");
    EXPECT_STREQ(heirB->getName(), "B");
    // One pair comes from the class and one from A, which has the same name at both moments. B and
    // Grand have own names and are not told.
    EXPECT_EQ(RecordingObject::log, (Log{"Class+0", "Class+0", "Conveyor-0", "Conveyor-0"}));
}

} // namespace
