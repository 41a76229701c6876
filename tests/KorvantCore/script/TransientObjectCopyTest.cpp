#include "KorvantBase/ObjLink.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/script/ValueTestObjects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

using T = TransientObject;

class ValueCopyTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        station = object(root, "Station");
        run = method(root, "Run");
        cellsAtStart = TestCell::live;
        sequencesAtStart = TestSequence::live;
    }
    void TearDown() override {
        EXPECT_EQ(TestCell::live, cellsAtStart) << "every owned cell is deleted once";
        EXPECT_EQ(TestSequence::live, sequencesAtStart);
        ObjectModelTest::TearDown();
    }

public:
    // Read by the table's makers.
    TestObject* station = nullptr;
    TestMethod* run = nullptr;

protected:
    int cellsAtStart = 0;
    int sequencesAtStart = 0;
};

// The kind and ownership a copy operation leaves.
struct Outcome {
    std::uint8_t kind;
    bool owns;
};

struct KindCase {
    const char* name;
    std::function<void(T&, ValueCopyTest&)> make;
    Outcome copied;   // initCopy and assign
    Outcome detached; // assignDetached
    Outcome moved;    // moveFrom
    bool sourceOwnsAfterMove;
    Outcome cloned;
};

T* temporary(std::int32_t value) {
    T* record = T::allocate();
    record->setInteger(value);
    return record;
}

} // namespace

TEST_F(ValueCopyTest, EveryKindCopiesMovesClonesAndReleasesCleanly) {
    T variableBound;
    variableBound.setInteger(9);
    variableBound.setStorage(T::storageVariable);
    T arrayForAccess;
    arrayForAccess.setArray(T::kindInteger, 2, 0, false);
    TestCell sharedList;

    // clang-format off
    const KindCase cases[] = {
        {"integer", [](T& v, auto&) { v.setInteger(7); }, {0, 0}, {0, 0}, {0, 0}, false, {0, 0}},
        {"real", [](T& v, auto&) { v.setNumber(T::kindReal, 2.5); }, {1, 0}, {1, 0}, {1, 0}, false, {1, 0}},
        {"length", [](T& v, auto&) { v.setLength(2); }, {2, 0}, {2, 0}, {2, 0}, false, {2, 0}},
        {"weight", [](T& v, auto&) { v.setWeight(2); }, {3, 0}, {3, 0}, {3, 0}, false, {3, 0}},
        {"speed", [](T& v, auto&) { v.setSpeed(2); }, {4, 0}, {4, 0}, {4, 0}, false, {4, 0}},
        {"time", [](T& v, auto&) { v.setTime(2); }, {5, 0}, {5, 0}, {5, 0}, false, {5, 0}},
        {"acceleration", [](T& v, auto&) { v.setAcceleration(2); }, {6, 0}, {6, 0}, {6, 0}, false, {6, 0}},
        {"magnitude", [](T& v, auto&) { v.setMagnitude(2, {2, 0, 0, 0}); }, {7, 0}, {7, 0}, {7, 0}, false, {7, 0}},
        {"date", [](T& v, auto&) { v.setDate(86400); }, {8, 0}, {8, 0}, {8, 0}, false, {8, 0}},
        {"datetime", [](T& v, auto&) { v.setDateTime(90000); }, {9, 0}, {9, 0}, {9, 0}, false, {9, 0}},
        {"owned time sequence", [](T& v, auto&) { v.setTimeSequence(new TestSequence, true); }, {10, 0}, {10, 1}, {10, 1}, false, {10, 1}},
        {"boolean", [](T& v, auto&) { v.setBoolean(true); }, {11, 0}, {11, 0}, {11, 0}, false, {11, 0}},
        {"owned string", [](T& v, auto&) { v.setString("text"); }, {12, 1}, {12, 1}, {12, 1}, false, {12, 1}},
        {"shared string", [](T& v, auto&) { v.setStringShared("text"); }, {12, 1}, {12, 1}, {12, 1}, false, {12, 1}},
        {"object", [](T& v, ValueCopyTest& t) { v.setObject(t.station); }, {13, 0}, {14, 1}, {14, 1}, false, {14, 1}},
        {"path", [](T& v, ValueCopyTest& t) { v.setObjectPath(t.station); }, {14, 1}, {14, 1}, {14, 1}, false, {14, 1}},
        {"access object", [](T& v, ValueCopyTest& t) { v.setAccessObject(TolvaneObjectAccess::bind(t.station)); }, {15, 1}, {15, 1}, {15, 1}, false, {15, 1}},
        {"shared list", [&](T& v, auto&) { v.setOwnedObject(T::kindList, &sharedList, false); }, {16, 0}, {16, 0}, {16, 0}, false, {16, 0}},
        {"owned list", [](T& v, auto&) { v.setOwnedObject(T::kindList, new Table(nullptr, List::copyMode), true); }, {16, 0}, {16, 1}, {16, 1}, false, {16, 0}},
        {"list variable", [](T& v, auto&) { v.setOwnedObject(T::kindListVar, new TestCell, true); }, {17, 0}, {17, 1}, {17, 1}, false, {25, 1}},
        {"void", [](T& v, auto&) { v.setVoid(); }, {18, 0}, {18, 0}, {18, 0}, false, {18, 0}},
        {"name access", [](T& v, ValueCopyTest& t) { v.setNameAccess(t.station, nullptr); }, {19, 0}, {19, 0}, {19, 0}, false, {19, 0}},
        {"index", [](T& v, auto&) { v.setIndex(3); }, {22, 0}, {22, 0}, {22, 0}, false, {22, 0}},
        {"range", [&](T& v, auto&) { v.setListRange({temporary(1), &variableBound, nullptr, temporary(2)}); }, {23, 0}, {23, 1}, {23, 1}, false, {23, 1}},
        {"string array", [](T& v, auto&) { v.setArray(T::kindString, 2, 0, false); static_cast<char**>(v.elementBlock())[1] = BaseDLL::FastStrDup1("b"); }, {24, 1}, {24, 1}, {24, 1}, false, {24, 1}},
        {"path array", [](T& v, ValueCopyTest& t) { v.setArray(T::kindPathVar, 2, 1, false); static_cast<PathVar*>(v.elementBlock())[0].assignObject(t.station); }, {24, 1}, {24, 1}, {24, 1}, false, {24, 1}},
        {"any array", [](T& v, auto&) { v.setArray(T::kindAny, 3, 0, true); static_cast<T**>(v.elementBlock())[0] = T::allocate(); static_cast<T**>(v.elementBlock())[0]->setString("e"); }, {24, 1}, {24, 1}, {24, 1}, false, {24, 1}},
        {"detached list variable", [](T& v, auto&) { v.setOwnedObject(T::kindDetachedListVar, new TestCell, true); }, {25, 1}, {25, 1}, {25, 1}, false, {25, 1}},
        {"element access", [&](T& v, auto&) { v.setElementAccess(&arrayForAccess, 1, 0); }, {18, 0}, {18, 0}, {18, 0}, false, {26, 0}},
        {"method", [](T& v, ValueCopyTest& t) { v.setMethod(&t.run->core(), nullptr); }, {27, 0}, {27, 0}, {27, 0}, false, {27, 0}},
        {"any", [](T& v, auto&) { v.initForKind(T::kindAny); }, {29, 0}, {29, 0}, {29, 0}, false, {29, 0}},
        {"error cell", [](T& v, auto&) { v.setOwnedObject(T::kindErrorCell, new TestCell, true); }, {30, 0}, {30, 0}, {30, 1}, false, {30, 0}},
        {"trigger", [](T& v, auto&) { v.setOwnedObject(T::kindTrigger, new TestCell, true); }, {31, 0}, {31, 0}, {31, 1}, false, {31, 0}},
        {"formula", [](T& v, auto&) { v.setOwnedObject(T::kindFormula, new TestCell, true); }, {32, 0}, {32, 0}, {32, 1}, false, {32, 0}},
        {"error", [](T& v, auto&) { v.setError("bad"); }, {33, 1}, {33, 1}, {33, 1}, false, {12, 1}},
        {"core", [](T& v, ValueCopyTest& t) { v.setCore(new MethodCore(*t.run)); }, {18, 0}, {18, 0}, {18, 0}, true, {34, 0}},
        {"none", [](T& v, auto&) { v.initForKind(T::kindNone); }, {35, 0}, {35, 0}, {35, 0}, false, {35, 0}},
    };
    // clang-format on

    using Operation = std::function<void(T & target, T & source)>;
    const struct {
        const char* name;
        Operation apply;
        Outcome KindCase::*expected;
    } operations[] = {
        {"initCopy",
         [](T& target, T& source) {
             target.releaseIfOwned();
             target.initCopy(source);
         },
         &KindCase::copied},
        {"assign", [](T& target, T& source) { target.assign(source); }, &KindCase::copied},
        {"assignDetached", [](T& target, T& source) { target.assignDetached(source); },
         &KindCase::detached},
        {"moveFrom", [](T& target, T& source) { target.moveFrom(source); }, &KindCase::moved},
    };

    for (const KindCase& c : cases) {
        for (const auto& operation : operations) {
            SCOPED_TRACE(std::string(c.name) + " by " + operation.name);
            T* source = T::allocate();
            c.make(*source, *this);
            bool sourceOwned = source->ownsValue();
            // The target owned a text before: nothing of it may survive the copy.
            T* target = T::allocate();
            target->setString("old payload");
            operation.apply(*target, *source);
            const Outcome& expected = c.*(operation.expected);
            EXPECT_EQ(target->getKind(), expected.kind);
            EXPECT_EQ(target->ownsValue(), expected.owns);
            if (operation.expected == &KindCase::moved)
                EXPECT_EQ(source->ownsValue(), sourceOwned && c.sourceOwnsAfterMove);
            else
                EXPECT_EQ(source->ownsValue(), sourceOwned) << "a copy leaves its source alone";
            T::recycle(target);
            T::recycle(source);
        }
        SCOPED_TRACE(std::string(c.name) + " by clone");
        T* source = T::allocate();
        c.make(*source, *this);
        T* copy = source->clone();
        EXPECT_EQ(copy->getKind(), c.cloned.kind);
        EXPECT_EQ(copy->ownsValue(), c.cloned.owns);
        EXPECT_EQ(copy->storage(), T::storageTemporary);
        T::recycle(copy);
        T::recycle(source);
    }
    EXPECT_EQ(variableBound.getInteger(), 9) << "a range releases only its temporary bounds";
    EXPECT_FALSE(TolvaneObjectAccess::sharedInstanceInUse()) << "the last reference deleted it";
}

TEST_F(ValueCopyTest, OwnedStringIntoOwnedStringGivesTwoIndependentTexts) {
    T first;
    first.setString("first");
    T second;
    second.setString("second");
    second.assign(first);
    EXPECT_STREQ(second.getString(), "first");
    EXPECT_NE(second.getString(), first.getString());
    first.setVoid();
    EXPECT_STREQ(second.getString(), "first");
}

TEST_F(ValueCopyTest, CopiedListSharesWithoutOwning) {
    auto* list = new Table(nullptr, List::copyMode);
    ObjLink* alive = list->getObjLink();
    T value;
    value.setOwnedObject(T::kindList, list, true);
    T* copy = T::allocate();
    copy->initCopy(value);
    EXPECT_EQ(copy->getPointer(), list);
    EXPECT_FALSE(copy->ownsValue());
    T::recycle(copy);
    EXPECT_EQ(alive->getOLObject(), list) << "releasing the copy leaves the list alive";
    value.setVoid();
    EXPECT_EQ(alive->getOLObject(), nullptr) << "the owning value's release deletes it";
    alive->forgetIt();
}

TEST_F(ValueCopyTest, ClonedObjectIsAPathThatReadsVoidAfterTheObjectIsDeleted) {
    TestObject* doomed = object(root, "Doomed");
    T value;
    value.setObject(doomed);
    T* copy = value.clone();
    EXPECT_EQ(copy->getKind(), T::kindPathVar);
    EXPECT_TRUE(copy->ownsValue());
    EXPECT_EQ(copy->getObjectIfObject(), doomed);
    value.setVoid();
    doomed->destroyNow();
    EXPECT_EQ(copy->getObjectIfObject(), nullptr);
    T::recycle(copy);
}

TEST_F(ValueCopyTest, MovingAnUnownedStringCopiesIt) {
    static const char text[] = "borrowed";
    T source;
    source.setStringShared(text);
    T target;
    target.moveFrom(source);
    EXPECT_STREQ(target.getString(), "borrowed");
    EXPECT_NE(target.getString(), text);
    EXPECT_TRUE(target.ownsValue());
    EXPECT_EQ(source.getString(), text) << "the source keeps its text";
}

TEST_F(ValueCopyTest, CopiesOfElementAccessesAndCoresAreVoidNotTheOldPayload) {
    // A copy that took only the kind byte would leave the target's old text as an array or
    // core pointer.
    T array;
    array.setArray(T::kindInteger, 1, 0, false);
    T access;
    access.setElementAccess(&array, 1, 0);
    T core;
    core.setCore(new MethodCore(*run));
    for (T* source : {&access, &core}) {
        T target;
        target.setString("old payload");
        target.assign(*source);
        EXPECT_EQ(target.getKind(), T::kindVoid);
        target.setString("old payload");
        target.moveFrom(*source);
        EXPECT_EQ(target.getKind(), T::kindVoid);
        target.setString("old payload");
        target.assignDetached(*source);
        EXPECT_EQ(target.getKind(), T::kindVoid);
    }
    EXPECT_TRUE(core.ownsValue()) << "the core stays with its value";
}

TEST(TransientObjectKinds, TypeNamesCoverEveryKind) {
    EXPECT_STREQ(T::kindTypeNames[T::kindInteger], "integer");
    EXPECT_STREQ(T::kindTypeNames[T::kindMagnitude], "real");
    EXPECT_STREQ(T::kindTypeNames[T::kindAccess], "object");
    EXPECT_STREQ(T::kindTypeNames[T::kindDetachedListVar], "list");
    EXPECT_STREQ(T::kindTypeNames[T::kindComObject], "COMObject");
    EXPECT_STREQ(T::kindTypeNames[T::kindNone], "<none>");
    for (int kind = 0; kind < T::kindCount; ++kind)
        EXPECT_NE(std::strlen(T::kindTypeNames[kind]), 0u) << kind;
}

TEST(TransientObjectKinds, FreshValuesOfEachKind) {
    struct Case {
        std::uint8_t kind;
        std::uint8_t initKind;
        std::uint8_t resetKind;
        bool resetOwns;
    };
    const Case cases[] = {
        {T::kindInteger, T::kindInteger, T::kindInteger, false},
        {T::kindMagnitude, T::kindReal, T::kindReal, false},
        {T::kindString, T::kindString, T::kindString, true},
        {T::kindObject, T::kindPathVar, T::kindPathVar, true},
        {T::kindIndex, T::kindVoid, T::kindIndex, false},
        {T::kindError, T::kindVoid, T::kindError, true},
        {T::kindArray, T::kindArray, T::kindArray, true},
        {T::kindList, T::kindVoid, T::kindVoid, false},
        {T::kindNone, T::kindNone, T::kindNone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        T fresh;
        fresh.initForKind(c.kind);
        EXPECT_EQ(fresh.getKind(), c.initKind);
        if (c.kind == T::kindString) {
            EXPECT_FALSE(fresh.ownsValue());
            EXPECT_EQ(fresh.getString(), T::emptyText);
        }
        T reset;
        reset.setString("released first");
        reset.setStorage(T::storageVariable);
        reset.resetToKind(c.kind);
        EXPECT_EQ(reset.getKind(), c.resetKind);
        EXPECT_EQ(reset.ownsValue(), c.resetOwns);
        EXPECT_EQ(reset.storage(), T::storageVariable);
    }
    T magnitude;
    magnitude.resetToKind(T::kindMagnitude);
    EXPECT_EQ(magnitude.getNumber(), 0.0);
}

TEST(TransientObjectKinds, StringSettersReuseTheirBuffer) {
    T value;
    value.setString("a longer text");
    value.setString(value.getString() + 2);
    EXPECT_STREQ(value.getString(), "longer text");
    value.setStringN("abcdef", 3);
    EXPECT_STREQ(value.getString(), "abc");
    value.setStringW(u"Größe");
    EXPECT_STREQ(value.getString(), "Größe");
    value.setRealFromFloat(0.1f);
    EXPECT_EQ(value.getNumber(), 0.1);
}

TEST(TransientObjectKinds, AssigningToAVariableKeepsItAVariable) {
    // A slot that read as a temporary after an assignment would be released by the next
    // operation that uses it.
    T source;
    source.setString("value");
    T variable;
    variable.setStorage(T::storageVariable);
    variable.assign(source);
    EXPECT_EQ(variable.storage(), T::storageVariable);
    variable.assignDetached(source);
    EXPECT_EQ(variable.storage(), T::storageVariable);
    EXPECT_STREQ(variable.getString(), "value");
    T* copy = T::allocate();
    copy->initCopy(source);
    EXPECT_EQ(copy->storage(), T::storageTemporary);
    T::recycle(copy);
}
