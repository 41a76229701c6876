/*
 * Checks that a link observes its object for as long as the link lives: it reads null once the
 * object has been deleted, a destroyed link is struck off the object's observers, and copying an
 * object copies no observers.
 */
#include "Korvant3D/model/GenObjLink.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Watched : DeletionNotifier {};

TEST(GenObjLink, ReadsNullOnceTheObjectIsDeleted) {
    auto object = std::make_unique<Watched>();
    GenObjLink<Watched> first(object.get());
    GenObjLink<Watched> second(object.get());
    EXPECT_EQ(first.object(), object.get());
    EXPECT_EQ(object->numDeletionObservers(), 2);
    // Both links must be told, so the notifier has to keep more than one observer.
    object.reset();
    EXPECT_EQ(first.object(), nullptr);
    EXPECT_EQ(second.object(), nullptr);
}

TEST(GenObjLink, ALinkLetGoOfIsNotToldLater) {
    auto object = std::make_unique<Watched>();
    {
        GenObjLink<Watched> link(object.get());
        EXPECT_EQ(object->numDeletionObservers(), 1);
    }
    EXPECT_EQ(object->numDeletionObservers(), 0);
    // Deleting the object now must not reach the destroyed link (the sanitizer would tell).
    object.reset();
}

TEST(GenObjLink, ACopiedObjectKeepsNoObserversOfTheFirst) {
    Watched original;
    GenObjLink<Watched> link(&original);
    Watched copy = original;
    EXPECT_EQ(copy.numDeletionObservers(), 0);
    EXPECT_EQ(original.numDeletionObservers(), 1);
}

} // namespace
