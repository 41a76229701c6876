/*
 * Checks how model objects answer for members by name: the kind and id a name resolves to, the
 * rows a member list shows, and what reading, assigning and calling do. A typical test builds a
 * small model below root, turns a name into a table entry with name(), and passes a MemberAccess
 * to accessMember(), which leaves a value or error number in the TransientObject the request
 * points to. The toolbar test runs a script through evaluate() instead, and the observer tests
 * hang a Counter on a member and compare the messages it received.
 */
#include "KorvantBase/Object.h"
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ObjectModelMembersTest : public ObjectModelTest {
protected:
    // The string object stays in names until the fixture goes, so the returned entry doesn't
    // depend on a temporary.
    ZYQ_TableStringEntry* name(const char* text) {
        names.emplace_back(text);
        return names.back().getEntry();
    }

    // Compares the exact spelling, unlike the lookup by name, which ignores letter case.
    static bool lists(const MemberList& list, const char* member) {
        return std::any_of(list.rows().begin(), list.rows().end(), [member](const MemberRow* row) {
            return std::string(row->name) == member;
        });
    }

    std::vector<ZYQ_TableString> names; // interned once the core has started
};

// An observer that counts what it is told.
class Counter : public Object {
public:
    void NotifyObserver(std::uint64_t, SubjectMessage message, const ZYQ_TableString*) override {
        // Kept as plain numbers in order of arrival, so a test can compare both how many messages
        // came and which: 1 for a changed location, 0 for a destroyed subject.
        messages.push_back(static_cast<int>(message));
    }
    std::vector<int> messages;
};

TEST_F(ObjectModelMembersTest, TablesHoldTheRowsOfTheirClasses) {
    EXPECT_EQ(TolvaneObject::members.rowCount(), 1u);
    // Counts the rows of the table itself, far more than the 70 a member list shows for an object,
    // since rows such as "Standort" and "ZPos" can be found by name but aren't listed. Adding or
    // removing a row means changing these numbers.
    EXPECT_EQ(NwObj::members.rowCount(), 155u);
    EXPECT_EQ(NwObjFolder::members.rowCount(), 23u);
}

struct KindCase {
    const char* name;
    int kind;
    std::int32_t rowId; // 0: not an NwObj row
};

// Several names may lead to one row: "Location", "Standort" and "~" all give row 4, and the
// spellings with Ö and Oe both give row 9. An id holds the class number above the low 16 bits and
// the row id in them.
TEST_F(ObjectModelMembersTest, NamesOfEveryLanguageAndOutdatedNamesAreFound) {
    TestObject* station = object(root, "Station");
    const KindCase cases[] = {
        {"Location", memberObservable, 4}, {"Standort", memberObservable, 4},
        {"~", memberObservable, 4},        {"XPos", memberObservable, 33},
        {"ÖffnenSt", memberValue, 9},      {"OeffnenSt", memberValue, 9},
        {"BreakCtrl", memberValue, 14},    {"inheritPosition", memberMethod, 31},
        {"ZPos", memberValue, 75},         {"maximizeWindow", memberMethod, 0},
        {"NoSuchMember", memberNone, 0},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(station->memberKind(name(c.name)), c.kind);
        std::int32_t id = station->memberId(name(c.name));
        // Three outcomes: a row id means the name is in NwObj's table, an unknown name has id 0,
        // and what remains is "maximizeWindow", which is row 1 of the base class TolvaneObject and
        // so carries that class's number.
        if (c.rowId)
            EXPECT_EQ(id, (NwObj::classNumber << 16) + c.rowId);
        else if (c.kind == memberNone)
            EXPECT_EQ(id, 0);
        else
            EXPECT_EQ(id, (TolvaneObject::classNumber << 16) + 1);
    }
    // With equal class numbers the ids above couldn't show which table answered.
    EXPECT_NE(NwObj::classNumber, TolvaneObject::classNumber);
}

TEST_F(ObjectModelMembersTest, ANameIsNotInThisVersionOnlyWhenNoTableAnswersIt) {
    EXPECT_TRUE(MemberTable::onlyNotInThisVersion("Glaze"));
    EXPECT_TRUE(MemberTable::onlyNotInThisVersion("glaze")) << "names ignore letter case";
    EXPECT_FALSE(MemberTable::onlyNotInThisVersion("Location")) << "every object answers it";
    // A name that no table holds is false as well: the answer is true just for a name that has a
    // row marked as not in this version and no other row that answers it.
    EXPECT_FALSE(MemberTable::onlyNotInThisVersion("NoSuchMember"));

    // An object that has the name answers it as ever.
    TestObject* station = object(root, "Station");
    TransientObject result;
    MemberAccess request;
    request.name = name("Location");
    request.result = &result;
    // True means that the name was handled, not that it succeeded. Whether it did is read from the
    // error number in the result.
    EXPECT_TRUE(station->accessMember(request));
    EXPECT_EQ(result.getErrorNumber(), 0u);
}

TEST_F(ObjectModelMembersTest, MemberListsShowTheClassesRowsAndHideWhatTheFolderHides) {
    std::unique_ptr<MemberList> objectList = object(root, "Station")->memberTable();
    EXPECT_EQ(objectList->count(), 70u);
    EXPECT_TRUE(lists(*objectList, "OpenCtrl"));
    EXPECT_FALSE(lists(*objectList, "Standort")) << "English names only";
    EXPECT_FALSE(lists(*objectList, "ZPos")) << "outdated names are never listed";
    // The one row of TolvaneObject comes last, so the rows of NwObj stand before those of its
    // base.
    EXPECT_STREQ(objectList->at(objectList->count() - 1)->name, "maximizeWindow");

    std::unique_ptr<MemberList> folderList = root->memberTable();
    // Fewer than the 70 of a plain object although the folder adds rows of its own, because it
    // hides many of the inherited ones.
    EXPECT_EQ(folderList->count(), 55u);
    EXPECT_TRUE(lists(*folderList, "NumNodes"));
    EXPECT_FALSE(lists(*folderList, "OpenCtrl"));
    EXPECT_FALSE(lists(*folderList, "NumChildren"));
    EXPECT_FALSE(lists(*folderList, "createObjectOfInternalClass"));
    EXPECT_EQ(
        std::count_if(folderList->rows().begin(), folderList->rows().end(),
                      [](const MemberRow* row) { return std::string(row->name) == "RootFolder"; }),
        1)
        << "the folder's own row wins over the base's";
    EXPECT_TRUE(lists(*folderList, "Location"));
}

// The Counter is a local and is gone before TearDown frees the station, so it has to be removed
// from the subject within the test.
TEST_F(ObjectModelMembersTest, ObserversOfTheLocationAreToldWhenAFolderTakesTheObject) {
    TestObject* station = object(root, "Station");
    NwObjFolder* other = folder(root, "Other");
    Counter counter;
    std::uint64_t entry = 0;
    EXPECT_EQ(station->addObserver(entry, &counter, name("Location")), station);
    EXPECT_NE(entry, 0u);
    // Between release() and adopt() no folder owns the station. It must be adopted again, or it
    // would be left behind when the root is destroyed.
    root->release(station);
    other->adopt(station, false);
    // Release and adopt together give one message, not two.
    EXPECT_EQ(counter.messages, std::vector<int>{1});
    station->removeObserver(&counter, entry);
    other->release(station);
    root->adopt(station, false);
    EXPECT_EQ(counter.messages.size(), 1u);
    // Removing the last observer also drops the list, so an unobserved object answers null here.
    EXPECT_EQ(station->observers(), nullptr);
}

TEST_F(ObjectModelMembersTest, ADestroyedSubjectTellsItsObserversItIsGone) {
    TestObject* station = object(root, "Station");
    Counter counter;
    std::uint64_t entry = 0;
    station->addObserver(entry, &counter, name("XPos"));
    std::size_t withoutList = object(root, "Plain")->memUsage();
    // The station differs from the plain object by its observer, whose list has to show up in the
    // memory count. It is measured here because the station is gone after the next step.
    EXPECT_GT(station->memUsage(), withoutList);
    // Destroyed inside the test body, while the Counter still exists to receive the message.
    station->destroyNow();
    EXPECT_EQ(counter.messages, std::vector<int>{0});
}

TEST_F(ObjectModelMembersTest, MemberNamesAreNoFreeNamesForUserAttributes) {
    TestObject* station = object(root, "Station");
    EXPECT_FALSE(station->canAddUserAttribute(name("Name")));
    EXPECT_FALSE(station->canAddUserAttribute(name("maximizeWindow")));
    EXPECT_TRUE(station->canAddUserAttribute(name("Speed")));
    // "NumNodes" is a row of the folder's table, so the question is put to a folder and not to the
    // station.
    EXPECT_FALSE(root->canAddUserAttribute(name("NumNodes")));
}

TEST_F(ObjectModelMembersTest, FoldersAnswerTheirFlagAndCountMembers) {
    NwObjFolder* library = folder(root, "Library");
    object(library, "A");
    object(library, "B");
    TransientObject result;
    MemberAccess request;
    request.result = &result;

    request.name = name("AnzahlObjekte");
    EXPECT_TRUE(library->accessMember(request));
    EXPECT_EQ(result.getKind(), TransientObject::kindInteger);
    EXPECT_EQ(result.getInteger(), 2);

    TransientObject value;
    value.setBoolean(true);
    // From here on the request assigns: the value comes from assigned, and both fields stay set
    // for the following names until mode is put back to 0.
    request.mode = MemberAccess::assignment;
    request.assigned = &value;
    request.name = name("RootFolder");
    EXPECT_TRUE(library->accessMember(request));
    EXPECT_TRUE(library->hasFolderFlag(NwObjFolder::folderRoot));
    request.name = name("HiddenWhenInLockedFolder");
    EXPECT_TRUE(library->accessMember(request));
    EXPECT_TRUE(library->hasFolderFlag(NwObjFolder::folderHiddenWhenLocked));

    request.name = name("NumNodes");
    // The refused assignment still returns true, since the member exists. The refusal is the error
    // number in the result.
    EXPECT_TRUE(library->accessMember(request));
    EXPECT_EQ(result.getErrorNumber(), 8049u) << "a read-only attribute";

    // Back to reading. The result still holds error 8049, so this also shows that a successful
    // read replaces it with the flag set above, where true reads as the integer 1.
    request.mode = 0;
    request.name = name("RootFolder");
    EXPECT_TRUE(library->accessMember(request));
    EXPECT_EQ(result.getKind(), TransientObject::kindBoolean);
    EXPECT_EQ(result.getInteger(), 1);
}

// Children are numbered from 1: with A and B in the folder, 1 gives A and 2 gives B, while 0, 3
// and -1 give void and no error. A real number is accepted too, so 2.0 gives B. 1e300 fits no
// integer type, and has to give void like any other number out of range.
TEST_F(ObjectModelMembersTest, FoldersAnswerTheirChildrenByNumber) {
    NwObjFolder* library = folder(root, "Library");
    TestObject* a = object(library, "A");
    TestObject* b = object(library, "B");
    struct Case {
        const char* name;
        const char* member; // English or German
        void (*set)(TransientObject&);
        NwObj* expected;
    };
    const Case cases[] = {
        {"first", "objekt", [](TransientObject& v) { v.setInteger(1); }, a},
        {"last", "node", [](TransientObject& v) { v.setInteger(2); }, b},
        {"zero", "node", [](TransientObject& v) { v.setInteger(0); }, nullptr},
        {"one past the last", "objekt", [](TransientObject& v) { v.setInteger(3); }, nullptr},
        {"negative", "node", [](TransientObject& v) { v.setInteger(-1); }, nullptr},
        {"real", "node", [](TransientObject& v) { v.setNumber(TransientObject::kindReal, 2.0); },
         b},
        {"huge real", "node",
         [](TransientObject& v) { v.setNumber(TransientObject::kindReal, 1e300); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransientObject argument;
        c.set(argument);
        TransientObject* arguments[] = {&argument};
        TransientObject result;
        // Filled beforehand, so a void result proves that the call wrote it and didn't just leave
        // it alone.
        result.setString("replaced");
        MemberAccess request;
        request.result = &result;
        request.arguments = arguments;
        request.argumentCount = 1;
        request.name = name(c.member);
        EXPECT_TRUE(library->accessMember(request));
        EXPECT_EQ(result.getKind(),
                  c.expected ? TransientObject::kindObject : TransientObject::kindVoid);
        EXPECT_EQ(result.getObjectIfObject(), c.expected);
    }
}

TEST_F(ObjectModelMembersTest, CreateFolderAdoptsANewFolderWithTheDefaultName) {
    NwObjFolder* library = folder(root, "Library");
    object(library, "A");
    std::string expectedName = NwObjFolder::defaultName();
    for (const char* member : {"createFolder", "erzeugeOrdner"}) {
        SCOPED_TRACE(member);
        TransientObject result;
        MemberAccess request;
        request.result = &result;
        request.name = name(member);
        EXPECT_TRUE(library->accessMember(request));
        // Stops the test here if no object came back, before the pointer is used below.
        ASSERT_EQ(result.getKind(), TransientObject::kindObject);
        NwObj* created = result.getObjectIfObject();
        ASSERT_TRUE(created->isKindOf(NwObjFolder::Class()));
        EXPECT_EQ(created->location(), library);
        // childAt() counts from 0, unlike the "node" member, which counts from 1.
        EXPECT_EQ(library->childAt(library->childCount() - 1), created) << "appended";
        EXPECT_EQ(created->getName(), expectedName);
        // The first folder takes the default name itself. The second finds it in use in the same
        // library and gets it with "1" appended.
        expectedName = std::string(NwObjFolder::defaultName()) + "1"; // names are unique
    }
    EXPECT_EQ(library->childCount(), 3);
}

// The script runs in a method placed in the root, and ".Library" leads from there to the folder.
// The library therefore holds just the two toolbars at the end, and not the methods that made
// them.
TEST_F(ObjectModelMembersTest, CreateToolbarAdoptsANewToolbarClass) {
    NwObjFolder* library = folder(root, "Library");
    for (const char* member : {"createToolbar", "erzeugeToolbar"}) {
        SCOPED_TRACE(member);
        Answer answer = evaluate(std::string("-> object\nreturn .Library.") + member);
        EXPECT_EQ(answer.error, "");
        ASSERT_NE(answer.object, nullptr);
        EXPECT_TRUE(answer.object->isKindOf(NwToolbar::Class()));
        EXPECT_TRUE(answer.object->isClass());
        EXPECT_EQ(answer.object->location(), library);
    }
    EXPECT_EQ(library->childCount(), 2);
    EXPECT_STREQ(library->childAt(0)->getName(), NwToolbar::defaultTitle);
}

TEST_F(ObjectModelMembersTest, TheFolderKeywordCreatesAFolder) {
    ClassFactory::Creator create = ClassFactory::find("NwObjFolder");
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(ClassFactory::findInternalClass("NwObjFolder"), create);
    // The creator returns an object that no folder owns, so the test has to destroy it itself or
    // the live count at TearDown would be off by one.
    NwObj* made = create(NwObj::modeCopy);
    EXPECT_TRUE(made->isKindOf(NwObjFolder::Class()));
    EXPECT_EQ(made->coordinateX(), NwObj::unsetCoordinate);
    made->destroyNow();
}

} // namespace
