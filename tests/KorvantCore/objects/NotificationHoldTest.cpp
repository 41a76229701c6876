/*
 * Checks that notifications made while a hold exists wait until the outermost hold ends, and then
 * reach the observers in the order they were made. Each test sets up watched subjects, notifies
 * inside a scope that owns a hold, and compares the shared list of observer names before or after
 * the scope closes. Deleted subjects, changes made during the release and an observer that throws
 * are covered too.
 */
#include "KorvantCore/objects/NotificationHold.h"

#include "KorvantBase/Object.h"
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Told = std::vector<std::string>;

constexpr std::int32_t watchedMember = 7;

// Notes its name in `told` each time its subject tells of a change, and runs its action the
// first time.
class HoldNamedObserver : public Object {
public:
    HoldNamedObserver(std::string name, Told& told, std::function<void()> action = {})
        : name_(std::move(name)), told_(told), action_(std::move(action)) {}
    void NotifyObserver(std::uint64_t, SubjectMessage message, const ZYQ_TableString*) override {
        if (message != ObserverList::valueChanged)
            return;
        told_.push_back(name_);
        // The action is emptied before it runs, so it cannot run twice, even if it throws or leads
        // back to this observer.
        if (action_)
            std::exchange(action_, {})();
    }

private:
    std::string name_;
    Told& told_;
    std::function<void()> action_;
};

class NotificationHoldTest : public ObjectModelTest {
protected:
    // The subject, watched by the observer, in `subjects` and `observers`.
    TolvaneObject& watched(std::string name, std::function<void()> action = {}) {
        subjects.push_back(std::make_unique<TolvaneObject>());
        observers.push_back(std::make_unique<HoldNamedObserver>(std::move(name), told, action));
        std::uint64_t entry = 0;
        EXPECT_NE(subjects.back()->addObserverFor(entry, observers.back().get(), watchedMember),
                  nullptr);
        return *subjects.back();
    }

    Told told;
    std::vector<std::unique_ptr<HoldNamedObserver>> observers;
    // Members are destroyed in reverse order: the subjects go before their observers, and the list
    // outlives the observers that refer to it.
    std::vector<std::unique_ptr<TolvaneObject>> subjects;
};

TEST_F(NotificationHoldTest, WhatIsToldWhileHeldGoesOutInOrderOnceTheOutermostHoldEnds) {
    TolvaneObject& first = watched("first");
    TolvaneObject& second = watched("second");
    {
        const NotificationHold outer;
        {
            const NotificationHold inner;
            // The end of the inner hold releases nothing, because the outer one is still there.
            first.notifyObservers(watchedMember);
        }
        second.notifyObservers(watchedMember);
        first.notifyObservers(watchedMember);
        EXPECT_TRUE(told.empty());
    }
    // The two notifications of the first subject are not merged into one.
    EXPECT_EQ(told, (Told{"first", "second", "first"}));
    first.notifyObservers(watchedMember);
    EXPECT_EQ(told.back(), "first");
    EXPECT_EQ(told.size(), 4u);
}

TEST_F(NotificationHoldTest, ASubjectDeletedWhileHeldIsNotToldOfAfterwards) {
    TolvaneObject& kept = watched("kept");
    watched("deleted");
    {
        const NotificationHold held;
        subjects.back()->notifyObservers(watchedMember);
        kept.notifyObservers(watchedMember);
        // Only the subject goes; its observer lives on in the fixture, so the missing name is due
        // to the deleted subject.
        subjects.pop_back();
    }
    EXPECT_EQ(told, Told{"kept"});
}

// An observer told as the held notifications go out starts a change that holds its own: they
// go out after the rest of the earlier ones, not in between.
TEST_F(NotificationHoldTest, AChangeAnObserverMakesAsTheHeldOnesGoOutIsToldAfterThem) {
    // Created first so that the action can capture it. The reference survives growth of the
    // vector, which moves the pointers and not the objects.
    TolvaneObject& later = watched("later");
    TolvaneObject& first = watched("first", [&later] {
        const NotificationHold itsOwn;
        later.notifyObservers(watchedMember);
    });
    TolvaneObject& second = watched("second");
    {
        const NotificationHold held;
        first.notifyObservers(watchedMember);
        second.notifyObservers(watchedMember);
    }
    EXPECT_EQ(told, (Told{"first", "second", "later"}));
}

TEST_F(NotificationHoldTest, AnObserverThatThrowsLeavesLaterHoldsReleasing) {
    TolvaneObject& throwing = watched("throwing", [] { throw std::runtime_error("observer"); });
    TolvaneObject& dropped = watched("dropped");
    // The exception comes out as the hold's scope closes, so the hold's destructor has to let
    // exceptions through; a noexcept one would end the program.
    EXPECT_THROW(
        {
            const NotificationHold held;
            throwing.notifyObservers(watchedMember);
            dropped.notifyObservers(watchedMember);
        },
        std::runtime_error);
    EXPECT_EQ(told, Told{"throwing"}) << "what the broken release had still to tell is dropped";
    TolvaneObject& later = watched("later");
    {
        const NotificationHold held;
        later.notifyObservers(watchedMember);
        // Still unchanged here, which shows that holding works again after the broken release.
        EXPECT_EQ(told, Told{"throwing"});
    }
    EXPECT_EQ(told, (Told{"throwing", "later"}));
}

} // namespace
