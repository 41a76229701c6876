/*
 * Exercises method objects and method attributes: how they are built, how they share a source
 * along the derivation chain, and how they survive being written as text and read back. The saving
 * tests build a small tree under the root, write it, read the text into a second tree, check that
 * tree and write it again where the whole text must match. The other tests follow one source
 * through several levels of derivation and record the order in which cores are visited. What a
 * reading returns is separate from the root, so each reading test ends by destroying it. The
 * reader's static tables outlive a test, which is why the fixture empties them around each one.
 */
#include "KorvantCore/methods/Method.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MethodTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        // The table is reached through a static member, so entries from an earlier reading could
        // otherwise be found by the first reading of this test.
        ObjFileReader::savedObjects().release();
    }
    void TearDown() override {
        ObjFileReader::savedObjects().release();
        // The reader's leftovers go while the object model still stands; the base class takes its
        // part down last, in the reverse order of SetUp.
        ObjFileReader::clearCopies();
        ObjectModelTest::TearDown();
    }

    // A method by the class factory, named, in the folder.
    Method* made(NwObjFolder* location, const char* name, const char* source) {
        // The cast below holds because the creator is looked up under the name of the Method class
        // itself. A null source skips setSource altogether, and the caller gets a pointer to an
        // object already placed in the folder.
        ClassFactory::Creator create = ClassFactory::find("Method");
        EXPECT_NE(create, nullptr);
        auto* method = static_cast<Method*>(create(NwObj::modeDerive));
        method->setName(name, 4);
        location->adopt(method, false);
        if (source)
            method->core().setSource(source);
        return method;
    }

    // The core of a new method attribute of the object.
    static MethodCore& methodAttribute(NwIcon* object, const char* name, const char* source) {
        // Index -1 appends, and the next step depends on it by fetching the new attribute as the
        // last one.
        object->insertAttribute(object->newAttribute(name, FreeAttr::typeMethod), -1);
        MethodCore* core =
            object->userAttributes().at(object->userAttributes().count() - 1).method();
        EXPECT_NE(core, nullptr);
        if (source)
            core->setSource(source);
        return *core;
    }

    // Holds the text between write and readObjectGroup, so a test has to write before it reads.
    KeywordTextFile file;
};

TEST_F(MethodTest, MethodsAreWrittenInTheirBlockAndReadBackAsTheyWere) {
    NwObjFolder* library = folder(root, "Library");
    Method* base = made(library, "Base", "param a: integer\na := a + 1\n");
    Method* broken = made(library, "Broken", "x := \n");
    // The clone is placed under the root while its origin stays in Library, so the saved link has
    // to reach into another folder.
    auto* derived = static_cast<Method*>(base->cloneObject(NwObj::modeDerive));
    root->adopt(derived, false);
    derived->setName("Derived", 2);
    // An assignment without a right side cannot compile. These two checks make sure that the tree
    // really holds a broken source and an inherited one before it is written.
    ASSERT_TRUE(broken->core().hasSyntaxError());
    ASSERT_FALSE(derived->core().ownsSource());

    std::string text = file.write([&](ObjFileWriter& writer) { root->writeTo(writer); });
    // The source stands in the text with its line feeds as they are, between the quotes, rather
    // than escaped.
    EXPECT_NE(text.find("Method {\nprog2 \"param a: integer\na := a + 1\n\""), std::string::npos)
        << text;
    EXPECT_NE(text.find("\nSyntaxError"), std::string::npos);

    NwObj* read = file.readObjectGroup();
    auto* readRoot = static_cast<NwObjFolder*>(read);
    ASSERT_EQ(readRoot->childCount(), 2);
    auto* readLibrary = static_cast<NwObjFolder*>(readRoot->childAt(0));
    ASSERT_EQ(readLibrary->childCount(), 2);
    // This check of the class backs the static casts that follow.
    ASSERT_TRUE(readLibrary->childAt(0)->isKindOf(Method::Class()));
    auto* readBase = static_cast<Method*>(readLibrary->childAt(0));
    auto* readBroken = static_cast<Method*>(readLibrary->childAt(1));
    auto* readDerived = static_cast<Method*>(readRoot->childAt(1));
    EXPECT_STREQ(readBase->getName(), "Base");
    EXPECT_STREQ(readBase->core().source(), base->core().source());
    EXPECT_EQ(readBase->core().parameterCount(), 1) << "the head is compiled on reading";
    EXPECT_FALSE(readBase->core().isCompiled()) << "the body when first needed";
    EXPECT_TRUE(readBroken->core().hasSyntaxError());
    // The origin must be the Base that was read, not the one still standing in the first tree.
    EXPECT_EQ(readDerived->origin(), readBase);
    EXPECT_FALSE(readDerived->core().ownsSource());
    // Comparing the two char pointers tests for one shared buffer, whereas EXPECT_STREQ above
    // compares only the characters.
    EXPECT_EQ(readDerived->core().source(), readBase->core().source()) << "shared, not copied";

    KeywordTextFile again;
    // Equal text after a second writing shows that the error mark, the derivation and the missing
    // source of Derived all came through the reading.
    EXPECT_EQ(again.write([&](ObjFileWriter& writer) { read->writeTo(writer); }), text);
    read->destroyNow();
}

TEST_F(MethodTest, TheEditorsPlaceIsKeptWithTheMethod) {
    Method* method = made(root, "Placed", nullptr);
    EXPECT_FALSE(method->dialogPosition()) << "unset until moved";
    method->setDialogPosition(NwObj::Pair{120, 80});
    method->setDialogSize(NwObj::Pair{500, 300});

    // The method writes itself without its folder, so the object read back is the method and not a
    // group around it.
    std::string text = file.write([&](ObjFileWriter& writer) { method->writeTo(writer); });
    NwObj* read = file.readObjectGroup();
    EXPECT_EQ(read->dialogPosition(), (NwObj::Pair{120, 80}));
    EXPECT_EQ(read->dialogSize(), (NwObj::Pair{500, 300}));
    read->destroyNow();
}

TEST_F(MethodTest, MethodAttributesInheritTheirClassesSourceUntilTheyOwnOne) {
    // Three levels are built: Part, a clone derived from it, and a clone derived from that one.
    // The clones bring the attribute along, so index 0 is the Check attribute on each level.
    auto* part = new TestIcon("Part");
    root->adopt(part, false);
    MethodCore& classCore = methodAttribute(part, "Check", "var n: integer\nn := 1\n");
    auto* derived = static_cast<NwIcon*>(part->cloneObject(NwObj::modeDerive));
    auto* below = static_cast<NwIcon*>(derived->cloneObject(NwObj::modeDerive));
    MethodCore* derivedCore = derived->userAttributes().at(0).method();
    MethodCore* belowCore = below->userAttributes().at(0).method();
    ASSERT_NE(derivedCore, nullptr);
    ASSERT_NE(belowCore, nullptr);
    EXPECT_TRUE(derivedCore->heldByAttribute());
    EXPECT_EQ(derivedCore->origin(), &classCore);
    // The list names direct descendants; the core of the third level is reached through the second
    // and is missing here.
    EXPECT_EQ(classCore.derivedCores(), std::vector<MethodCore*>{derivedCore});
    EXPECT_EQ(std::string(classCore.getPathName()), ".Part.Check");
    EXPECT_FALSE(derived->userAttributes().at(0).isValueOwn());

    classCore.setSource("var n: integer\nn := 2\n");
    for (MethodCore* core : {derivedCore, belowCore}) {
        EXPECT_EQ(core->source(), classCore.source()) << "shared at once, recursively";
        EXPECT_EQ(core->code(), classCore.code());
    }

    // Owning starts from the text inherited at that moment, here n := 2. The later change of the
    // class to n := 3 therefore stops at this level, and the third level now takes its source from
    // here.
    derived->userAttributes().at(0).makeValueOwn();
    EXPECT_TRUE(derivedCore->ownsSource());
    EXPECT_TRUE(derived->userAttributes().at(0).isValueOwn());
    EXPECT_EQ(belowCore->source(), derivedCore->source()) << "the next level follows the new owner";
    classCore.setSource("var n: integer\nn := 3\n");
    EXPECT_STREQ(derivedCore->source(), "var n: integer\nn := 2\n") << "an own source stays";

    // A method value hands over its source; the attribute's value is its core.
    TransientObject value;
    derived->userAttributes().at(0).getValue(value, derived);
    ASSERT_EQ(value.getKind(), TransientObject::kindMethod);
    EXPECT_EQ(value.getCore(), derivedCore);
    // Setting the value replaces the class's n := 3 with the derived text n := 2. The pointers
    // differ afterwards, so a later change on one side cannot show through on the other.
    EXPECT_TRUE(part->userAttributes().at(0).setValue(value));
    EXPECT_STREQ(classCore.source(), "var n: integer\nn := 2\n");
    EXPECT_NE(classCore.source(), derivedCore->source()) << "a copy of the text";
    value.setString("text");
    // A value of another kind is turned down by the return value.
    EXPECT_FALSE(part->userAttributes().at(0).setValue(value));
}

TEST_F(MethodTest, EveryCoreIsVisitedWithTheMethodAttributesFirst) {
    Method* method = made(root, "Holder", nullptr);
    MethodCore& first = methodAttribute(method, "First", nullptr);
    MethodCore& second = methodAttribute(method, "Second", nullptr);
    std::vector<MethodCore*> visited;
    MethodCore::forEachMethodCore(*root,
                                  [&visited](MethodCore& core) { visited.push_back(&core); });
    // Attributes come in reverse order of insertion, Second before First, and the method's own
    // core follows them.
    EXPECT_EQ(visited, (std::vector<MethodCore*>{&second, &first, &method->core()}));
}

TEST_F(MethodTest, MethodAttributesAreWrittenWithTheirCoresAndInheritAfterLoading) {
    Method* base = made(root, "Base", "var a: integer\na := 1\n");
    methodAttribute(base, "OnCall", "var b: integer\nb := 2\n");
    auto* derived = static_cast<Method*>(base->cloneObject(NwObj::modeDerive));
    root->adopt(derived, false);
    derived->setName("Derived", 2);

    std::string text = file.write([&](ObjFileWriter& writer) { root->writeTo(writer); });
    // The core of the attribute follows its line in a block of its own, in the same form as the
    // source of a method object.
    EXPECT_NE(
        text.find("\n- \"OnCall\" True True True 19 0\n{\nprog2 \"var b: integer\nb := 2\n\"\n}"),
        std::string::npos)
        << text;
    NwObj* read = file.readObjectGroup();
    auto* readRoot = static_cast<NwObjFolder*>(read);
    ASSERT_EQ(readRoot->childCount(), 2);
    auto* readBase = static_cast<Method*>(readRoot->childAt(0));
    auto* readDerived = static_cast<Method*>(readRoot->childAt(1));
    ASSERT_EQ(readBase->userAttributes().count(), 1);
    ASSERT_EQ(readDerived->userAttributes().count(), 1);
    MethodCore* baseCore = readBase->userAttributes().at(0).method();
    MethodCore* derivedCore = readDerived->userAttributes().at(0).method();
    ASSERT_NE(baseCore, nullptr);
    ASSERT_NE(derivedCore, nullptr);
    EXPECT_STREQ(baseCore->source(), "var b: integer\nb := 2\n");
    // A pointer comparison again: the derived attribute found its origin's buffer after loading
    // instead of getting a copy.
    EXPECT_EQ(derivedCore->source(), baseCore->source()) << "inherited after loading";
    // The text opens with a var declaration, not with param, so there is nothing to count.
    EXPECT_EQ(derivedCore->parameterCount(), 0);

    KeywordTextFile again;
    EXPECT_EQ(again.write([&](ObjFileWriter& writer) { read->writeTo(writer); }), text);
    read->destroyNow();
}

} // namespace
