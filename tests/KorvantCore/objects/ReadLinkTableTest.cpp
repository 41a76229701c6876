/*
 * Checks that the origin and location numbers read for an object are kept apart per object, handed
 * out once by take and dropped by forget. The numbers go in under the object and come back from
 * take as a pair, in which 0 stands for a number that is not there. The table is reached without
 * an instance, so the tests share it, and each one takes or forgets the numbers it has set.
 */
#include "KorvantCore/objects/ReadLinkTable.h"

#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

namespace {

class ReadLinkTableTest : public ObjectModelTest {};

TEST_F(ReadLinkTableTest, NumbersReadAreTakenOnceAndApartForEachObject) {
    auto* first = object(root, "First");
    auto* second = object(root, "Second");
    ReadLinkTable::setOrigin(*first, 5);
    ReadLinkTable::setLocation(*first, 7);
    ReadLinkTable::setLocation(*second, 9);
    // A keyword read again replaces the number read before.
    ReadLinkTable::setLocation(*second, 11);

    const ReadLinkTable::Numbers firstRead = ReadLinkTable::take(*first);
    EXPECT_EQ(firstRead.origin, 5);
    EXPECT_EQ(firstRead.location, 7);
    // The first take emptied what was kept for the object, so the second gives 0 for both numbers.
    const ReadLinkTable::Numbers again = ReadLinkTable::take(*first);
    EXPECT_EQ(again.origin, 0);
    EXPECT_EQ(again.location, 0);

    // No origin was set for this object, so that half is 0 beside the location 11.
    const ReadLinkTable::Numbers secondRead = ReadLinkTable::take(*second);
    EXPECT_EQ(secondRead.origin, 0);
    EXPECT_EQ(secondRead.location, 11);
}

TEST_F(ReadLinkTableTest, AnObjectForgottenKeepsNoNumbers) {
    auto* read = object(root, "Read");
    ReadLinkTable::setOrigin(*read, 3);
    ReadLinkTable::setLocation(*read, 4);
    ReadLinkTable::forget(*read);
    const ReadLinkTable::Numbers numbers = ReadLinkTable::take(*read);
    EXPECT_EQ(numbers.origin, 0);
    EXPECT_EQ(numbers.location, 0);
}

// Each object that goes takes only its own numbers, and every one of them finds its own.
TEST_F(ReadLinkTableTest, ObjectsForgottenOneAfterAnotherEachLeaveNoNumbers) {
    auto* first = object(root, "First");
    auto* second = object(root, "Second");
    auto* third = object(root, "Third");
    ReadLinkTable::setOrigin(*first, 1);
    ReadLinkTable::setLocation(*second, 2);
    ReadLinkTable::setOrigin(*third, 3);
    EXPECT_EQ(ReadLinkTable::take(*first).origin, 1);
    // With first already taken, second and third must still be found by their own addresses.
    ReadLinkTable::forget(*second);
    ReadLinkTable::forget(*third);
    EXPECT_EQ(ReadLinkTable::take(*second).location, 0);
    EXPECT_EQ(ReadLinkTable::take(*third).origin, 0);
    // The table holds numbers again once more are read.
    ReadLinkTable::setLocation(*first, 4);
    ReadLinkTable::forget(*first);
    EXPECT_EQ(ReadLinkTable::take(*first).location, 0);
}

} // namespace
