/*
 * Checks a value holder whose copies point to one record until one of them is changed. Sharing is
 * observed through sharesWith and the values through the dereferenced holder, so that both the
 * saving and the independence of the copies are covered.
 */
#include "KorvantCore/util/CopyOnWrite.h"

#include <gtest/gtest.h>

namespace {

struct Pair {
    double first = 1;
    double second = 0;
    bool operator==(const Pair&) const = default;
};

TEST(CopyOnWriteTest, CopiesShareUntilOneChangesAndTheOthersKeepTheirValue) {
    CopyOnWrite<Pair> original;
    original.set(&Pair::first, 2.0);
    CopyOnWrite<Pair> copy = original;
    CopyOnWrite<Pair> third = copy;
    EXPECT_TRUE(copy.sharesWith(original));

    // Only copy gets a record of its own; original and third go on sharing {2, 0}.
    copy.set(&Pair::second, 5.0);
    EXPECT_FALSE(copy.sharesWith(original));
    EXPECT_EQ(*copy, (Pair{2, 5}));
    EXPECT_EQ(*original, (Pair{2, 0}));
    EXPECT_TRUE(third.sharesWith(original));

    copy.set(&Pair::second, 5.0);
    third = copy;
    EXPECT_TRUE(third.sharesWith(copy)) << "an equal value written makes no copy";
    original.set(&Pair::first, 2.0);
    EXPECT_EQ(*original, (Pair{2, 0}));
}

TEST(CopyOnWriteTest, TheDefaultValueIsOneSharedRecordAndEqualValuesShareAgain) {
    const CopyOnWrite<Pair> fresh;
    CopyOnWrite<Pair> value;
    EXPECT_TRUE(value.sharesWith(fresh));
    value.edit().first = 3;
    EXPECT_EQ(fresh->first, 1) << "the default record is never written";
    // Assigning a value equal to the default returns to the common default record. Other equal
    // values, such as the two {4, 4} below, stay apart until shareIfEqual joins them.
    value.assign(Pair{});
    EXPECT_TRUE(value.sharesWith(fresh));

    CopyOnWrite<Pair> a;
    CopyOnWrite<Pair> b;
    a.assign({4, 4});
    b.assign({4, 4});
    EXPECT_FALSE(a.sharesWith(b));
    b.shareIfEqual(a);
    EXPECT_TRUE(b.sharesWith(a));
    a.set(&Pair::first, 7.0);
    EXPECT_EQ(*b, (Pair{4, 4}));
}

} // namespace
