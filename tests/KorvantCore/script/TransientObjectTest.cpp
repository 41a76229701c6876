#include "KorvantCore/script/TransientObject.h"

#include "KorvantCore/util/BlockPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

TEST(TransientObject, FreshValueIsVoid) {
    TransientObject value;
    EXPECT_EQ(value.getKind(), TransientObject::kindVoid);
    EXPECT_FALSE(value.ownsValue());
    EXPECT_EQ(value.getString(), nullptr);

    TransientObject* record = TransientObject::allocate();
    EXPECT_EQ(record->getKind(), TransientObject::kindVoid);
    EXPECT_FALSE(record->ownsValue());
    TransientObject::recycle(record);
}

TEST(TransientObject, StringsAreOwnedCopies) {
    char text[] = "Korscript";
    TransientObject value;
    value.setString(text);
    text[0] = 'k';
    EXPECT_EQ(value.getKind(), TransientObject::kindString);
    EXPECT_TRUE(value.ownsValue());
    EXPECT_STREQ(value.getString(), "Korscript");

    // Replacing an owned string frees the old one.
    value.setString(nullptr);
    EXPECT_STREQ(value.getString(), "");
}

TEST(TransientObject, SettersReleaseTheOwnedValue) {
    TransientObject value;
    value.setString("to be released");
    value.setVoid();
    EXPECT_EQ(value.getKind(), TransientObject::kindVoid);
    EXPECT_FALSE(value.ownsValue());

    value.setString("also released");
    // Never dereferenced: the value only carries the pointer.
    alignas(8) static char listStandIn[8];
    value.setList(reinterpret_cast<List*>(listStandIn));
    EXPECT_EQ(value.getKind(), TransientObject::kindList);
    EXPECT_FALSE(value.ownsValue());

    value.releaseIfOwned();
    EXPECT_EQ(value.getKind(), TransientObject::kindList);
}

TEST(TransientObject, JoinedTextsMayComeFromTheValueItself) {
    struct Case {
        const char* own; // the value's text before, null for a value of another kind
        const char* text;
        const char* tail;
        int textAt; // >= 0: the text is the own text from this offset
        int tailAt; // >= 0: the tail is the own text from this offset
        const char* joined;
    };
    const Case cases[] = {
        {nullptr, "Station", "-", -1, -1, "Station-"},
        {"Station-", nullptr, "Buffer", 0, -1, "Station-Buffer"},
        {"abc", nullptr, nullptr, 0, 0, "abcabc"},
        {"abc", nullptr, nullptr, 0, 1, "abcbc"},
        {"0123456789abcdef", nullptr, nullptr, 0, 0, "0123456789abcdef0123456789abcdef"},
        {"tail", "head-", nullptr, -1, 0, "head-tail"},
        {"", nullptr, "", 0, -1, ""},
    };
    for (const Case& c : cases) {
        TransientObject value;
        if (c.own)
            value.setString(c.own);
        else
            value.setInteger(3);
        const char* own = value.getString();
        value.setConcatenation(c.textAt >= 0 ? own + c.textAt : c.text,
                               c.tailAt >= 0 ? own + c.tailAt : c.tail);
        EXPECT_EQ(value.getKind(), TransientObject::kindString) << c.joined;
        EXPECT_TRUE(value.ownsValue()) << c.joined;
        EXPECT_STREQ(value.getString(), c.joined);
    }
}

TEST(TransientObject, OnlyOwnedStringTemporariesGiveTheirTextToAStringVariable) {
    struct Case {
        const char* what;
        void (*make)(TransientObject& value);
        std::uint8_t targetKind;
        bool moves;
    };
    const Case cases[] = {
        {"an owned temporary", [](TransientObject& v) { v.setString("moved"); },
         TransientObject::kindString, true},
        {"a borrowed text", [](TransientObject& v) { v.setStringShared("moved"); },
         TransientObject::kindString, false},
        {"a variable",
         [](TransientObject& v) {
             v.setString("moved");
             v.setStorage(TransientObject::storageVariable);
         },
         TransientObject::kindString, false},
        {"an integer", [](TransientObject& v) { v.setInteger(7); }, TransientObject::kindString,
         false},
        {"into an any variable", [](TransientObject& v) { v.setString("moved"); },
         TransientObject::kindAny, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransientObject target;
        target.resetToKind(c.targetKind);
        if (c.targetKind == TransientObject::kindString)
            target.setString("old");
        target.setStorage(TransientObject::storageVariable);
        TransientObject value;
        c.make(value);
        const char* text = value.getString();
        EXPECT_EQ(target.takeTextOf(value), c.moves);
        if (!c.moves)
            continue;
        EXPECT_EQ(target.getString(), text) << "the text itself, not a copy";
        EXPECT_TRUE(target.ownsValue());
        EXPECT_EQ(target.storage(), TransientObject::storageVariable);
        EXPECT_FALSE(value.ownsValue());
        EXPECT_STREQ(value.getString(), "");
    }
}

TEST(TransientObject, AnOwnedTextKeepsItsLengthThroughEverySetterCopyAndMove) {
    using T = TransientObject;
    struct Case {
        const char* what;
        void (*make)(T& value);
        const char* text;
    };
    static char borrowed[] = "borrowed";
    const Case cases[] = {
        {"a new text", [](T& v) { v.setString("Station"); }, "Station"},
        {"a shorter text in the same block",
         [](T& v) {
             v.setString("a text of more than thirty-two bytes");
             v.setString("ab");
         },
         "ab"},
        {"a text grown past its block",
         [](T& v) {
             v.setString("ab");
             v.setString("a text of more than thirty-two bytes");
         },
         "a text of more than thirty-two bytes"},
        {"the tail of its own text",
         [](T& v) {
             v.setString("Station-Buffer");
             v.setString(v.getString() + 8);
         },
         "Buffer"},
        {"bytes with a zero among them", [](T& v) { v.setStringN("ab\0cd", 5); }, "ab"},
        {"a wide text", [](T& v) { v.setStringW(u"Grüße"); }, "Grüße"},
        {"a fresh string", [](T& v) { v.resetToKind(T::kindString); }, ""},
        {"two texts joined", [](T& v) { v.setConcatenation("Station", "-"); }, "Station-"},
        {"two values joined",
         [](T& v) {
             T left;
             left.setString("Station");
             T right;
             right.setStringShared("-Buffer");
             v.setConcatenation(left, right);
         },
         "Station-Buffer"},
        {"itself twice, grown past its block",
         [](T& v) {
             v.setString("0123456789abcdef");
             v.setConcatenation(v, v);
         },
         "0123456789abcdef0123456789abcdef"},
        {"itself and a tail, in its block",
         [](T& v) {
             v.setString("ab");
             T tail;
             tail.setString("c");
             v.setConcatenation(v, tail);
         },
         "abc"},
        {"a temporary's text taken",
         [](T& v) {
             v.setString("old");
             v.setStorage(T::storageVariable);
             T temporary;
             temporary.setConcatenation("new", " text");
             v.takeTextOf(temporary);
         },
         "new text"},
        {"a copy of an owned text",
         [](T& v) {
             T source;
             source.setString("copied");
             v.initCopy(source);
         },
         "copied"},
        {"a copy of a borrowed text",
         [](T& v) {
             T source;
             source.setStringShared("shared");
             v.assign(source);
         },
         "shared"},
        {"a move",
         [](T& v) {
             T source;
             source.setString("moved");
             v.moveFrom(source);
         },
         "moved"},
        {"a borrowed text made its own",
         [](T& v) {
             v.setStringShared("own now");
             v.makeOwned();
         },
         "own now"},
        {"a clone's text",
         [](T& v) {
             T source;
             source.setString("cloned");
             T* clone = source.clone();
             v.moveFrom(*clone);
             T::recycle(clone);
         },
         "cloned"},
        {"a typed text", [](T& v) { v.setFromText("typed", T::kindString); }, "typed"},
        {"a result through a variable",
         [](T& v) {
             v.setString("");
             v.setStorage(T::storageVariable);
             v.writeStringResult("written");
         },
         "written"},
        {"a borrowed text its holder shortened",
         [](T& v) {
             std::strcpy(borrowed, "borrowed");
             v.setStringShared(borrowed);
             borrowed[3] = 0;
         },
         "bor"},
    };
    for (const Case& c : cases) {
        T value;
        c.make(value);
        ASSERT_EQ(value.getKind(), T::kindString) << c.what;
        EXPECT_STREQ(value.getString(), c.text) << c.what;
        EXPECT_EQ(value.textLength(), std::strlen(c.text)) << c.what;
        // A copy and a join start from the kept length.
        T copy;
        copy.initCopy(value);
        EXPECT_STREQ(copy.getString(), c.text) << c.what;
        T joined;
        joined.setConcatenation(value, copy);
        EXPECT_EQ(joined.textLength(), 2 * std::strlen(c.text)) << c.what;
        EXPECT_EQ(std::string(joined.getString()), std::string(c.text) + c.text) << c.what;
    }
}

TEST(TransientObject, RecycleReleasesAndPoolsTheRecord) {
    const BlockPool& pool = TransientObject::getRecordPool();
    EXPECT_EQ(pool.getBlockSize(), 32u);

    TransientObject* record = TransientObject::allocate();
    record->setString("owned by the record");
    TransientObject::recycle(record);
    std::uint32_t pooled = pool.getPooledCount();
    EXPECT_GE(pooled, 1u);

    TransientObject* again = TransientObject::allocate();
    EXPECT_EQ(again, record);
    EXPECT_EQ(again->getKind(), TransientObject::kindVoid);
    EXPECT_EQ(pool.getPooledCount(), pooled - 1);
    TransientObject::freeRecord(again);
    EXPECT_EQ(pool.getPooledCount(), pooled);
}

TEST(TransientObject, PoolKeepsAtMostTenThousandRecords) {
    std::vector<TransientObject*> records;
    for (std::uint32_t i = 0; i <= BlockPool::maxPooled; ++i)
        records.push_back(TransientObject::allocate());
    for (TransientObject* record : records)
        TransientObject::recycle(record);
    EXPECT_EQ(TransientObject::getRecordPool().getPooledCount(), BlockPool::maxPooled);
}

// Only the value a call site made for its argument list carries the core: the same record reused
// for any other value, or a copy of it, answers none, so that no call runs a stale core.
TEST(TransientObject, OnlyCalleeValuesCarryTheirCore) {
    // Never dereferenced: the values only carry the pointers.
    alignas(8) static char objectStandIn[8];
    alignas(8) static char coreStandIn[8];
    auto* object = reinterpret_cast<NwObj*>(objectStandIn);
    auto* core = reinterpret_cast<MethodCore*>(coreStandIn);
    struct Case {
        const char* what;
        void (*reuse)(TransientObject& value, NwObj* object);
    };
    const Case cases[] = {
        {"another object", [](TransientObject& value, NwObj* other) { value.setObject(other); }},
        {"void", [](TransientObject& value, NwObj*) { value.setVoid(); }},
        {"an integer", [](TransientObject& value, NwObj*) { value.setInteger(4); }},
        {"a method value",
         [](TransientObject& value, NwObj*) { value.setMethod(nullptr, nullptr); }},
    };
    for (const Case& c : cases) {
        TransientObject* callee = TransientObject::allocate();
        callee->setMethodCallee(object, core);
        EXPECT_EQ(callee->calleeCore(), core) << c.what;
        EXPECT_EQ(callee->getObjectIfObject(), object) << c.what << ": still the object's value";
        TransientObject copy;
        copy.initCopy(*callee);
        EXPECT_EQ(copy.getObjectIfObject(), object) << c.what;
        EXPECT_EQ(copy.calleeCore(), nullptr) << c.what << ": a copy is a plain object value";
        c.reuse(*callee, object);
        EXPECT_EQ(callee->calleeCore(), nullptr) << c.what;
        TransientObject::recycle(callee);
        TransientObject* reused = TransientObject::allocate();
        EXPECT_EQ(reused->calleeCore(), nullptr) << c.what << ": a pooled record starts plain";
        reused->setObject(object);
        EXPECT_EQ(reused->calleeCore(), nullptr) << c.what;
        TransientObject::recycle(reused);
    }
}
