#include "KorvantCore/script/TransientObject.h"

#include "KorvantCore/util/BlockPool.h"

#include <gtest/gtest.h>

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
