/*
 * Exercises the base object of the model: finding and calling its one member, refusing observers,
 * appending its path, passing links and observers to a replacement, and the access objects that
 * stand for another object. Tests that need no place in the model use an object on the stack; the
 * others make folders and objects under the fixture's root. Member names are passed as interned
 * entries, which the fixture prepares in its set-up. An access object may outlive its target, and
 * the last test follows one across that moment.
 */
#include "KorvantCore/objects/TolvaneObject.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/attributes/Observer.h"
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class TolvaneObjectTest : public ObjectModelTest {
protected:
    // Names are interned once the core has started.
    void SetUp() override {
        ObjectModelTest::SetUp();
        maximizeName.emplace("maximizeWindow");
        unknownName.emplace("noSuchMember");
        maximize = maximizeName->getEntry();
        unknown = unknownName->getEntry();
    }

    // The optionals put off interning until SetUp. They hold the references that the two entry
    // pointers below rely on.
    std::optional<ZYQ_TableString> maximizeName;
    std::optional<ZYQ_TableString> unknownName;
    ZYQ_TableStringEntry* maximize = nullptr;
    ZYQ_TableStringEntry* unknown = nullptr;
};

TEST_F(TolvaneObjectTest, ItsOneMemberIsFoundByOneProbe) {
    TolvaneObject plain;
    EXPECT_EQ(plain.memberKind(maximize), memberMethod);
    // The class number sits above the low 16 bits and the member's own number, here 1, within
    // them. An unknown name gives 0.
    EXPECT_EQ(plain.memberId(maximize), (TolvaneObject::classNumber << 16) + 1);
    EXPECT_NE(TolvaneObject::classNumber, 0);
    EXPECT_EQ(plain.memberKind(unknown), memberNone);
    EXPECT_EQ(plain.memberId(unknown), 0);
    std::unique_ptr<MemberList> members = plain.memberTable();
    ASSERT_EQ(members->count(), 1u);
    EXPECT_STREQ(members->at(0)->name, "maximizeWindow");
}

TEST_F(TolvaneObjectTest, MemberAccessIsHandledOnlyForItsMembers) {
    TolvaneObject plain;
    TransientObject result;
    MemberAccess request;
    request.result = &result;
    request.name = unknown;
    // False says that the name is no member of the object, not that a call went wrong.
    EXPECT_FALSE(plain.accessMember(request));

    request.name = maximize;
    EXPECT_TRUE(plain.accessMember(request));
    EXPECT_EQ(result.getKind(), TransientObject::kindVoid);

    // A wrong call is still handled; the error goes into the result.
    TransientObject* argument = TransientObject::allocate();
    argument->setInteger(1);
    // The request takes a pointer to argument pointers, so the address of the single pointer does
    // as an array of one. It must stay valid until the call is over.
    request.arguments = &argument;
    request.argumentCount = 1;
    EXPECT_TRUE(plain.accessMember(request));
    EXPECT_EQ(result.getErrorNumber(), 8040u);
    // The argument came from allocate and goes back through recycle, not through delete.
    TransientObject::recycle(argument);
}

TEST_F(TolvaneObjectTest, OnlyObservableAttributesTakeObservers) {
    TolvaneObject plain;
    // Taken before the attempt, so that a list made and then left empty would show as growth.
    std::size_t size = plain.memUsage();
    std::uint64_t entry = 0;
    // The name is that of a method, not of an observable attribute, so no observer is added.
    EXPECT_EQ(plain.addObserver(entry, &plain, maximize), nullptr);
    EXPECT_EQ(plain.observers(), nullptr);
    EXPECT_EQ(plain.memUsage(), size) << "an object without observers has no list";
}

TEST_F(TolvaneObjectTest, PathsAreAppendedUnlessAValueIsWantedOrThereIsNone) {
    NwObjFolder* models = folder(root, "Models");
    std::string buffer = "at ";
    // The refused call must leave the buffer alone: the next one still finds "at " there and makes
    // "at .Models" of it.
    EXPECT_EQ(models->appendPathTo(buffer, true), TolvaneObject::tooManyParametersMessage);
    EXPECT_EQ(models->appendPathTo(buffer, false), 0u);
    EXPECT_EQ(buffer, "at .Models");
    TolvaneObject plain;
    EXPECT_EQ(plain.appendPathTo(buffer, false), TolvaneObject::notSupportedMessage);
}

TEST_F(TolvaneObjectTest, AReplacementTakesOverTheLinks) {
    TestObject* old = object(root, "Old");
    TestObject* replacement = object(root, "New");
    ObjLink* link = old->getObjLink();
    replacement->stealObjLinksFrom(old);
    // The link itself stays the same and now leads to the replacement, so whoever holds it reaches
    // the new object.
    EXPECT_EQ(link->getOLObject(), replacement);
    link->forgetIt();
}

// Tells when its list of observers is made, as the event controller does to watch its step.
class ListWatchingObject : public TolvaneObject {
public:
    int listsMade = 0;

protected:
    // Counting the calls shows a list that is made twice as well as one made unannounced.
    void observerListMade() override { ++listsMade; }
};

TEST_F(TolvaneObjectTest, AReplacementTakingOverObserversHearsThatItsListIsMade) {
    // A plain observer moves with the list; an observer of a value learns that it watches the
    // replacement and moves first: either way the replacement's list is made once, and said.
    struct Case {
        const char* name;
        bool valueObserver;
    };
    const Case cases[] = {{"a plain observer", false}, {"an observer of a value", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TolvaneObject old;
        ListWatchingObject replacement;
        Observer valueObserver(nullptr);
        TolvaneObject plainObserver;
        // Casting one branch is enough, since the pointer in the other converts to Object* too.
        Object* observer = c.valueObserver ? static_cast<Object*>(&valueObserver) : &plainObserver;
        std::uint64_t entry = 0;
        ASSERT_NE(old.addObserverFor(entry, observer, 7), nullptr);
        replacement.stealObjLinksFrom(&old);
        ASSERT_NE(replacement.observers(), nullptr);
        EXPECT_EQ(replacement.observers()->count(), 1u);
        EXPECT_EQ(replacement.listsMade, 1);
        // Locals are destroyed in reverse order, so both observers go before replacement does; by
        // then it must no longer list one of them.
        replacement.removeObserver(observer, entry);
    }
}

TEST_F(TolvaneObjectTest, TheSharedAccessObjectIsReusedOnceFreed) {
    NwObjFolder* target = folder(root, "Target");
    TolvaneObjectAccess* first = TolvaneObjectAccess::bind(target);
    EXPECT_TRUE(TolvaneObjectAccess::sharedInstanceInUse());
    // The shared instance is taken by first, so this call has to provide another object.
    TolvaneObjectAccess* second = TolvaneObjectAccess::bind(target);
    EXPECT_NE(first, second) << "two live access objects never share the instance";
    delete first;
    // The other access object is still alive: the flag tells of the shared instance alone.
    EXPECT_FALSE(TolvaneObjectAccess::sharedInstanceInUse());
    TolvaneObjectAccess* third = TolvaneObjectAccess::bind(target);
    EXPECT_EQ(third, first);
    third->finishDelete(); // deleting an access object deletes it at once
    EXPECT_FALSE(TolvaneObjectAccess::sharedInstanceInUse());
    delete second;
}

TEST_F(TolvaneObjectTest, AnAccessObjectForwardsToItsObjectAndAnswersNeutrallyOnceItIsGone) {
    NwObjFolder* target = folder(root, "Target");
    TolvaneObjectAccess* access = TolvaneObjectAccess::bind(target);
    EXPECT_EQ(access->getPath(), ".Target");
    EXPECT_EQ(access->memberKind(maximize), memberMethod);
    EXPECT_EQ(access->target(), target);

    // From here on the access object has no target, and every query below must be answered without
    // one.
    target->deleteObject();
    EXPECT_EQ(access->target(), nullptr);
    EXPECT_EQ(access->getPath(), "<DELETED>");
    EXPECT_EQ(access->memberKind(maximize), memberNone);
    // The table is empty rather than null, so a caller can count its rows without a check.
    EXPECT_EQ(access->memberTable()->count(), 0u);
    std::uint64_t entry = 0;
    EXPECT_EQ(access->addObserver(entry, access, maximize), nullptr);
    TransientObject result;
    MemberAccess request;
    request.result = &result;
    request.name = maximize;
    // The request still counts as handled; the failure is told in the result, as a number and a
    // text.
    EXPECT_TRUE(access->accessMember(request));
    EXPECT_EQ(result.getErrorNumber(), TolvaneObjectAccess::deletedMessage);
    EXPECT_STREQ(result.getErrorText(), "The object was already deleted!");
    delete access;
}

} // namespace
