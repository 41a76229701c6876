/*
 * Checks the attributes that a user can give an icon object: creating, deleting, renaming,
 * retyping, numbering, incrementing, saving and observing them, and how derived objects follow
 * their origin. Most steps send a named request to the object with call or assign. The returned
 * bool says that the object handled the request, while error() says whether it accepted it, so a
 * refused request still returns true. The outcome is then read from the request's result, through
 * the read helper or straight from the attribute list.
 */
#include "KorvantBase/Object.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodMemberAccess.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

class NwIconAttributesTest : public ObjectModelTest {
protected:
    TestIcon* icon(const char* name) {
        auto* made = new TestIcon(name);
        root->adopt(made, false);
        return made;
    }
    // Derived objects live in a folder of their own, where the origin's name is free.
    TestIcon* derive(TestIcon* origin, const char* name) {
        // Made on the first derivation and shared by later ones in the same test; each test has a
        // fresh fixture, so the pointer starts out null again.
        if (!derivedFolder)
            derivedFolder = folder(root, "Derived");
        // The clone takes its origin as template object, which makes it follow the origin. The
        // cast holds because the icon's cloneObject creates a TestIcon.
        auto* made = static_cast<TestIcon*>(origin->cloneObject(NwObj::modeDerive));
        derivedFolder->adopt(made, false);
        made->setName(name, 4);
        return made;
    }
    // Returns the request's error, 0 when the attribute was made. A refused name or type must
    // still count as handled, or the expectation here fails.
    static std::uint32_t create(NwIcon& object, const char* name, const char* type) {
        NwObjRequest request("createAttr");
        request.text(name).text(type);
        EXPECT_TRUE(request.call(object));
        return request.error();
    }
    static std::vector<std::string> names(const NwIcon& object) {
        std::vector<std::string> result;
        for (std::int32_t i = 0; i < object.userAttributes().count(); ++i)
            result.push_back(object.userAttributes().at(i).nameText());
        return result;
    }
    // Sends two requests: one for the value as text, and a plain one whose ownership tells an own
    // value (1) from an inherited one (0).
    static std::string read(NwIcon& object, const char* attribute, std::int32_t* ownership) {
        NwObjRequest request(attribute);
        EXPECT_TRUE(request.rest("asString").call(object));
        NwObjRequest value(attribute);
        value.call(object);
        *ownership = value.ownership();
        // A null string becomes an empty one, since a std::string must not be built from null.
        return request.result().getString() ? request.result().getString() : "";
    }

    NwObjFolder* derivedFolder = nullptr;
};

using Names = std::vector<std::string>;

// An observer that counts what it is told.
class Counter : public Object {
public:
    void NotifyObserver(std::uint64_t, SubjectMessage, const ZYQ_TableString*) override {
        // Counts every message whatever its kind, so the exact counts in the test also rule out
        // extra notifications.
        ++notices;
    }
    int notices = 0;
};

TEST_F(NwIconAttributesTest, DerivedObjectsHoldTheOriginsAttributesFirst) {
    TestIcon* lathe = icon("Lathe");
    ASSERT_EQ(create(*lathe, "speed", "real"), 0u);
    ASSERT_EQ(create(*lathe, "count", "integer"), 0u);
    TestIcon* derived = derive(lathe, "Lathe1");
    ASSERT_EQ(create(*derived, "own", "string"), 0u);
    TestIcon* grandchild = derive(derived, "Lathe2");
    // Added last, after both derivations, yet it must come before "own" in the derived objects:
    // inherited attributes stay in front, so "added" is at index 2 and "own" moves to 3.
    ASSERT_EQ(create(*lathe, "added", "boolean"), 0u);

    EXPECT_EQ(names(*lathe), (Names{"speed", "count", "added"}));
    EXPECT_EQ(names(*derived), (Names{"speed", "count", "added", "own"}));
    EXPECT_EQ(names(*grandchild), (Names{"speed", "count", "added", "own"}));
    EXPECT_EQ(derived->userAttributes().at(2).flags(), 0) << "inherited: nothing own";
    EXPECT_EQ(derived->userAttributes().at(2).type(), FreeAttr::typeBoolean);
    EXPECT_TRUE(derived->userAttributes().at(3).hasOwnName());
    EXPECT_FALSE(grandchild->userAttributes().at(3).hasOwnName());

    NwObjRequest deleting("deleteAttr");
    ASSERT_TRUE(deleting.text("count").call(*lathe));
    // The deletion reaches through two levels of derivation.
    EXPECT_EQ(names(*grandchild), (Names{"speed", "added", "own"}));
    // Only the object that introduced an attribute can delete it; a derived one gets an error and
    // its list stays as it was.
    NwObjRequest inherited("deleteAttr");
    ASSERT_TRUE(inherited.text("speed").call(*derived));
    EXPECT_EQ(inherited.error(), NwIcon::attributeFromOriginMessage);
    EXPECT_EQ(names(*derived), (Names{"speed", "added", "own"}));
}

TEST_F(NwIconAttributesTest, NamesThatAreTakenAreRefused) {
    TestIcon* lathe = icon("Lathe");
    TestIcon* derived = derive(lathe, "Lathe1");
    // This name exists only in the derived object, yet the loop expects the origin to refuse it
    // too: an attribute added to the origin would also appear in the derived object and clash
    // there.
    ASSERT_EQ(create(*derived, "mine", "integer"), 0u);
    ASSERT_EQ(create(*lathe, "x", "integer"), 0u);
    // The first three names were not created here, so the object has them already. Both "x" and
    // "X" are refused because letter case does not make a name different.
    for (const char* name : {"Label", "Etikett", "CurrIconNo", "x", "X", "mine", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(create(*lathe, name, "integer"), NwIcon::nameNotFreeMessage);
    }
    EXPECT_EQ(create(*lathe, "y", "number"), NwIcon::illegalDataTypeMessage);
    EXPECT_EQ(create(*lathe, "z", "randtime"), 0u);
    // The refused requests left no entry behind, neither for a taken name nor for the unknown
    // type.
    EXPECT_EQ(names(*lathe), (Names{"x", "z"}));
}

TEST_F(NwIconAttributesTest, DerivedObjectsShowInheritedValuesUntilTheyHaveTheirOwn) {
    TestIcon* lathe = icon("Lathe");
    ASSERT_EQ(create(*lathe, "count", "integer"), 0u);
    TestIcon* derived = derive(lathe, "Lathe1");
    NwObjRequest set("count");
    ASSERT_TRUE(set.integer(5).assign(*lathe));
    // Starts at a value that is neither 0 nor 1, so the checks below cannot pass on a leftover.
    std::int32_t own = -1;
    EXPECT_EQ(read(*derived, "count", &own), "5");
    EXPECT_EQ(own, 0);

    NwObjRequest mine("count");
    ASSERT_TRUE(mine.integer(8).assign(*derived));
    NwObjRequest again("count");
    // The derived object now has its own 8, so the origin's change to 6 must not show in it.
    ASSERT_TRUE(again.integer(6).assign(*lathe));
    EXPECT_EQ(read(*derived, "count", &own), "8");
    EXPECT_EQ(own, 1);

    NwObjRequest inherit("count");
    ASSERT_TRUE(inherit.rest("InheritValue").boolean(true).assign(*derived));
    // Dropping the own value brings back what the origin holds now, 6, and not the 5 that was
    // inherited before.
    EXPECT_EQ(read(*derived, "count", &own), "6");
    EXPECT_EQ(own, 0);

    NwObjRequest wrong("count");
    ASSERT_TRUE(wrong.text("many").assign(*lathe));
    EXPECT_EQ(wrong.error(), FreeAttr::wrongTypeMessage);
    // The message has to name the attribute, so that a user can tell which write failed.
    EXPECT_NE(wrong.errorText().find("count"), std::string::npos) << wrong.errorText();
}

TEST_F(NwIconAttributesTest, AWriteRefusedForItsRangeReportsItAndKeepsTheValue) {
    TestIcon* lathe = icon("Lathe");
    ASSERT_EQ(create(*lathe, "count", "integer"), 0u);
    NwObjRequest set("count");
    ASSERT_TRUE(set.integer(7).assign(*lathe));
    std::int32_t own = -1;
    // The first two lie just one past either end of the 32-bit range, where a wrapping conversion
    // would give a plausible but wrong integer.
    for (double outside : {2147483648.0, -2147483649.0, 3e10}) {
        SCOPED_TRACE(outside);
        NwObjRequest refused("count");
        ASSERT_TRUE(refused.real(outside).assign(*lathe));
        EXPECT_EQ(refused.error(), FreeAttr::wrongTypeMessage);
        EXPECT_EQ(read(*lathe, "count", &own), "7");
    }
    // The upper limit itself is still accepted, and a double holds it exactly.
    NwObjRequest largest("count");
    ASSERT_TRUE(largest.real(2147483647.0).assign(*lathe));
    EXPECT_EQ(largest.error(), 0u);
    EXPECT_EQ(read(*lathe, "count", &own), "2147483647");
}

TEST_F(NwIconAttributesTest, InheritedNamesCannotBeChangedAndTakenNamesAreIgnored) {
    TestIcon* lathe = icon("Lathe");
    ASSERT_EQ(create(*lathe, "a", "integer"), 0u);
    TestIcon* derived = derive(lathe, "Lathe1");
    ASSERT_EQ(create(*derived, "b", "integer"), 0u);

    NwObjRequest inherited("a");
    ASSERT_TRUE(inherited.rest("Name").text("c").assign(*derived));
    EXPECT_EQ(inherited.error(), FreeAttr::inheritedNameMessage);
    // A type change on an inherited attribute gives the same error as a new name: both belong to
    // the origin.
    NwObjRequest typeChange("a");
    ASSERT_TRUE(typeChange.rest("attrType").text("real").assign(*derived));
    EXPECT_EQ(typeChange.error(), FreeAttr::inheritedNameMessage);

    // The name "b" is taken only in the derived object, which is enough to refuse it for the
    // origin. No error is set, so the unchanged list is the only sign.
    NwObjRequest taken("a");
    ASSERT_TRUE(taken.rest("Name").text("b").assign(*lathe));
    EXPECT_EQ(taken.error(), 0u) << "refused without an error";
    EXPECT_EQ(names(*lathe), (Names{"a"}));

    NwObjRequest renamed("a");
    ASSERT_TRUE(renamed.rest("Name").text("speed").assign(*lathe));
    EXPECT_EQ(names(*derived), (Names{"speed", "b"})) << "the derived object follows";
    NwObjRequest retyped("speed");
    ASSERT_TRUE(retyped.rest("attrType").text("Time").assign(*lathe));
    // The new type, like the new name, reaches the derived object's entry at once.
    EXPECT_EQ(derived->userAttributes().at(0).type(), FreeAttr::typeTime);
}

TEST_F(NwIconAttributesTest, AnEncryptedMethodAttributeKeepsItsName) {
    TestIcon* lathe = icon("Lathe");
    ASSERT_EQ(create(*lathe, "open", "method"), 0u);
    ASSERT_EQ(create(*lathe, "secret", "method"), 0u);
    // Both methods get the same source, so encryption is the only difference between the two
    // renames below.
    for (std::int32_t i = 0; i < 2; ++i)
        lathe->userAttributes().at(i).method()->setSource("is\ndo\nend;");
    ASSERT_TRUE(lathe->userAttributes().at(1).method()->encrypt("pw"));

    NwObjRequest refused("secret");
    ASSERT_TRUE(refused.rest("Name").text("plain").assign(*lathe));
    EXPECT_EQ(refused.error(), MethodMemberAccess::encryptedMessage);
    NwObjRequest renamed("open");
    ASSERT_TRUE(renamed.rest("Name").text("opened").assign(*lathe));
    EXPECT_EQ(renamed.error(), 0u) << "a plain method attribute takes the name";
    EXPECT_EQ(names(*lathe), (Names{"opened", "secret"}));
}

TEST_F(NwIconAttributesTest, NumberedMembersCountFromOne) {
    TestIcon* lathe = icon("Lathe");
    ASSERT_EQ(create(*lathe, "Speed", "real"), 0u);
    ASSERT_EQ(create(*lathe, "label2", "string"), 0u);
    NwObjRequest number("getAttrNo");
    ASSERT_TRUE(number.text("SPEED").call(*lathe));
    EXPECT_EQ(number.result().getInteger(), 1);
    NwObjRequest none("getAttrNo");
    // Numbers start at 1, which leaves 0 free to mean that no attribute has the name.
    ASSERT_TRUE(none.text("nothing").call(*lathe));
    EXPECT_EQ(none.result().getInteger(), 0);
    NwObjRequest type("getAttrType");
    ASSERT_TRUE(type.integer(2).call(*lathe));
    EXPECT_STREQ(type.result().getString(), "string");
    // With two attributes, 3 is the first number past the end.
    NwObjRequest beyond("getAttrName");
    ASSERT_TRUE(beyond.integer(3).call(*lathe));
    EXPECT_EQ(beyond.error(), NwIcon::noAttributeNumberMessage);
    NwObjRequest set("setAttrValue");
    ASSERT_TRUE(set.integer(1).real(2.5).call(*lathe));
    EXPECT_TRUE(set.result().getInteger());
    NwObjRequest increment("Speed");
    ASSERT_TRUE(increment.rest("increment").call(*lathe));
    // Without an argument the step is 1: 2.5 becomes 3.5.
    EXPECT_DOUBLE_EQ(increment.result().getNumber(), 3.5);
    NwObjRequest notNumeric("label2");
    ASSERT_TRUE(notNumeric.rest("increment").call(*lathe));
    EXPECT_EQ(notNumeric.error(), FreeAttr::notIncrementableMessage);
    auto sorted = lathe->sortedAttributes();
    ASSERT_EQ(sorted.size(), 2u);
    // By character code "S" comes before "l" and "Speed" would be first; with case ignored,
    // "label2" is.
    EXPECT_STREQ(sorted[0]->nameText(), "label2") << "name order, letter case aside";
}

// A real that is no attribute number, however far beyond the count it lies, names none; an
// integer attribute adds a real step cut toward zero, and one no integer holds as the lowest
// integer, wrapping as the language's integers do.
struct RealNumberCase {
    const char* what;
    // Used twice in the test: as an attribute number, and as the step added to an integer
    // attribute that holds 5.
    double real;
    std::int32_t incremented;
};

class NwIconRealNumberTest : public NwIconAttributesTest,
                             public ::testing::WithParamInterface<RealNumberCase> {};

TEST_P(NwIconRealNumberTest, ARealNamesAnAttributeOrStepsAnIntegerAsItsWholeNumber) {
    const RealNumberCase& c = GetParam();
    TestIcon* lathe = icon("Lathe");
    ASSERT_EQ(create(*lathe, "count", "integer"), 0u);
    NwObjRequest name("getAttrName");
    ASSERT_TRUE(name.real(c.real).call(*lathe));
    // The object has one attribute, so only reals cut to 1 may name it. Not-a-number fails both
    // comparisons and so expects the error.
    if (c.real >= 1 && c.real < 2)
        EXPECT_STREQ(name.result().getString(), "count");
    else
        EXPECT_EQ(name.error(), NwIcon::noAttributeNumberMessage);

    NwObjRequest set("count");
    ASSERT_TRUE(set.integer(5).assign(*lathe));
    NwObjRequest increment("count");
    ASSERT_TRUE(increment.rest("increment").real(c.real).call(*lathe));
    EXPECT_EQ(increment.result().getInteger(), c.incremented);
}

// 1.9 steps by 1 to 6, and -2.9 by -2 to 3. The others step by the lowest integer: 5 - 2147483648
// = -2147483643. The value 4294967297 is 2^32 + 1, so a conversion that kept just the low 32 bits
// would take it for 1, name the attribute and give 6.
INSTANTIATE_TEST_SUITE_P(
    Reals, NwIconRealNumberTest,
    ::testing::Values(RealNumberCase{"one", 1.9, 6}, RealNumberCase{"minusFraction", -2.9, 3},
                      RealNumberCase{"beyond32Bits", 4294967297.0, 5 + INT32_MIN},
                      RealNumberCase{"huge", 1e300, 5 + INT32_MIN},
                      RealNumberCase{"hugeNegative", -1e300, 5 + INT32_MIN},
                      RealNumberCase{"infinite", HUGE_VAL, 5 + INT32_MIN},
                      RealNumberCase{"notANumber", std::nan(""), 5 + INT32_MIN}),
    ParamName<&RealNumberCase::what>());

TEST_F(NwIconAttributesTest, AnObjectWithAttributesWritesReadsAndWritesTheSameText) {
    TestIcon source("Station");
    ASSERT_EQ(create(source, "count", "integer"), 0u);
    ASSERT_EQ(create(source, "target", "object"), 0u);
    ASSERT_EQ(create(source, "push", "acceleration"), 0u);
    ASSERT_EQ(create(source, "note", "string"), 0u);
    NwObjRequest count("count");
    count.integer(42).assign(source);
    NwObjRequest target("target");
    target.text(".Models.Frame").assign(source);
    NwObjRequest push("push");
    push.real(0.25).assign(source);
    NwObjRequest note("note");
    note.text("two words").assign(source);

    KeywordTextFile file;
    // The qualified call bypasses virtual dispatch, so exactly the icon base's text is written,
    // both here and in the second write.
    std::string first =
        file.write([&](ObjFileWriter& writer) { ASSERT_TRUE(source.NwIcon::writeTo(writer)); });
    EXPECT_NE(first.find("freeAttr {"), std::string::npos) << first;

    TestIcon loaded(nullptr, NwObj::modeCopy);
    ObjFileReader& reader = file.read();
    // An empty keyword marks the end of the text; until then each pass lets the object read on.
    while (*reader.peekKeyword())
        loaded.readFrom(reader);
    // The load is finished in this order before anything is checked: pending paths, the object
    // itself, then both afterLoad passes.
    PathVar::relocatePending();
    loaded.relocate();
    loaded.afterLoad(0);
    loaded.afterLoad(1);
    EXPECT_EQ(names(loaded), (Names{"count", "target", "push", "note"}));
    std::int32_t own = -1;
    EXPECT_EQ(read(loaded, "note", &own), "two words");
    EXPECT_EQ(own, 1);
    std::string second =
        file.write([&](ObjFileWriter& writer) { ASSERT_TRUE(loaded.NwIcon::writeTo(writer)); });
    // Equal text also covers the values not read back one by one, such as 42 and 0.25.
    EXPECT_EQ(second, first);
}

TEST_F(NwIconAttributesTest, ObserversHearOfWritesAndIncrementsOfTheirAttribute) {
    TestIcon* lathe = icon("Lathe");
    ASSERT_EQ(create(*lathe, "count", "integer"), 0u);
    ASSERT_EQ(create(*lathe, "other", "integer"), 0u);
    TestIcon* derived = derive(lathe, "Lathe1");
    Counter here;
    Counter there;
    std::uint64_t entry = 0;
    ZYQ_TableString count("count");
    ASSERT_EQ(lathe->addObserver(entry, &here, count.getEntry()), lathe);
    ASSERT_EQ(derived->addObserver(entry, &there, count.getEntry()), derived);

    NwObjRequest set("count");
    ASSERT_TRUE(set.integer(3).assign(*lathe));
    EXPECT_EQ(here.notices, 1);
    // The derived object has no value of its own, so the origin's write changes what it shows and
    // its observer hears of it.
    EXPECT_EQ(there.notices, 1) << "the derived object's attribute followed";
    NwObjRequest increment("count");
    ASSERT_TRUE(increment.rest("increment").integer(2).call(*lathe));
    EXPECT_EQ(increment.result().getInteger(), 5);
    EXPECT_EQ(here.notices, 2);
    // The origin goes from 3 to 5, but only its own observer is told.
    EXPECT_EQ(there.notices, 1) << "an increment stays with its object";
    NwObjRequest other("other");
    ASSERT_TRUE(other.integer(1).assign(*lathe));
    // The observer was added for "count" alone, so a write to "other" must not raise its count.
    EXPECT_EQ(here.notices, 2);
    // Both counters are local and end with this test body, so they are taken off the icons first.
    lathe->removeObserver(&here, 0);
    derived->removeObserver(&there, 0);
}

} // namespace
