#include "KorvantBase/ObjLink.h"

#include "KorvantBase/OLObject.h"
#include "KorvantBase/PooledLink.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <new>
#include <vector>

namespace {

// The pool chains through the link's object field, its first word, which stays poisoned.
std::size_t pooledLinks() {
    std::size_t count = 0;
    for (ObjLink* link = ObjLink::memPool; link;
         link = BaseDLL::readPooledLink(*reinterpret_cast<ObjLink* const*>(link)))
        ++count;
    return count;
}

// Empties the pool into links held by the caller, so a test owns exactly what lies in it.
std::vector<ObjLink*> drainPool() {
    std::vector<ObjLink*> drained;
    while (ObjLink::memPool)
        drained.push_back(ObjLink::newObjLink(nullptr));
    return drained;
}

void releaseAll(const std::vector<ObjLink*>& links) {
    for (ObjLink* link : links) {
        link->forgetIt();
        link->forgetIt();
    }
}

} // namespace

TEST(ObjLink, FreshObjectHandsOutOneLink) {
    OLObject object;
    EXPECT_FALSE(object.hasObjLinks());
    ObjLink* first = object.getObjLink();
    ObjLink* again = object.getObjLink();
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->getNumUsers(), 3);
    EXPECT_EQ(first->getOLObject(), &object);
    EXPECT_TRUE(object.isMyFirstLink(first));
    EXPECT_EQ(object.getAlreadyCreatedObjLink(), first);
    first->forgetIt();
    first->forgetIt();
}

TEST(ObjLink, LinkReadsEmptyAfterItsObjectDies) {
    auto* object = new OLObject;
    ObjLink* link = object->getObjLink();
    delete object;
    EXPECT_EQ(link->getOLObject(), nullptr);
    EXPECT_EQ(link->getNumUsers(), 1);
    link->forgetIt();
    EXPECT_EQ(ObjLink::memPool, link);
}

TEST(ObjLink, ReleasedLinkGoesToThePoolWhenItsObjectDies) {
    auto* object = new OLObject;
    ObjLink* link = object->getObjLink();
    link->forgetIt();
    EXPECT_FALSE(object->hasObjLinks());
    delete object;
    EXPECT_EQ(ObjLink::memPool, link);
    // The next request reuses the pooled link.
    ObjLink* reused = ObjLink::newObjLink(nullptr);
    EXPECT_EQ(reused, link);
    EXPECT_EQ(reused->getNumUsers(), 2);
    reused->forgetIt();
    reused->forgetIt();
}

TEST(ObjLink, StolenLinksFollowTheThief) {
    auto* thief = new OLObject;
    auto* victim = new OLObject;
    ObjLink* thiefLink = thief->getObjLink();
    ObjLink* victimLink = victim->getObjLink();
    ObjLink* loose = ObjLink::newObjLink(victim);
    victimLink->newReference();

    ObjLink::mergeLists(thief, victim);
    EXPECT_EQ(victim->getAlreadyCreatedObjLink(), nullptr);
    EXPECT_EQ(victimLink->getOLObject(), thief);
    EXPECT_EQ(thiefLink->getNextLink(), victimLink);

    delete victim;
    EXPECT_EQ(victimLink->getOLObject(), thief);
    EXPECT_EQ(thiefLink->getOLObject(), thief);

    delete thief;
    EXPECT_EQ(thiefLink->getOLObject(), nullptr);
    EXPECT_EQ(victimLink->getOLObject(), nullptr);
    EXPECT_EQ(victimLink->getNumUsers(), 2);
    thiefLink->forgetIt();
    victimLink->forgetIt();
    victimLink->forgetIt();
    loose->forgetIt();
    loose->forgetIt();
}

TEST(ObjLink, HasObjLinksCountsOutsideHolders) {
    OLObject object;
    EXPECT_FALSE(object.hasObjLinks());
    ObjLink* link = object.getObjLink();
    EXPECT_TRUE(object.hasObjLinks());
    link->forgetIt();
    EXPECT_FALSE(object.hasObjLinks());
}

TEST(ObjLink, EmptyLinkIsSharedAndCounted) {
    ObjLink* empty = ObjLink::getTheEmptyObjLink();
    EXPECT_TRUE(empty->isTheEmptyObjLink());
    EXPECT_EQ(empty->getOLObject(), nullptr);
    int users = empty->getNumUsers();
    EXPECT_GE(users, 2);
    empty->forgetIt();
    EXPECT_EQ(empty->getNumUsers(), users - 1);
}

TEST(ObjLink, GarbageCollectionTrimsThePoolTo200) {
    struct Case {
        std::size_t pooled, kept;
    };
    for (Case c : {Case{250, 200}, Case{150, 150}, Case{200, 200}}) {
        std::vector<ObjLink*> drained = drainPool();
        std::vector<ObjLink*> fresh;
        for (std::size_t i = 0; i < c.pooled; ++i)
            fresh.push_back(ObjLink::newObjLink(nullptr));
        releaseAll(fresh);
        ASSERT_EQ(pooledLinks(), c.pooled);
        ObjLink::collectGarbage();
        EXPECT_EQ(pooledLinks(), c.kept) << c.pooled << " pooled";
        releaseAll(drained);
        ObjLink::collectGarbage();
    }
}

#ifdef KORVANT_POOL_POISONING

// Only AddressSanitizer sees these: a pooled link is poisoned whole.
TEST(ObjLinkDeathTest, APooledLinkIsReportedWhenReadOrForgottenOnceMore) {
    const auto pooledLink = [] {
        ObjLink* link = ObjLink::newObjLink(nullptr);
        link->forgetIt();
        link->forgetIt();
        return link;
    };
    EXPECT_DEATH(std::printf("%d\n", pooledLink()->getNumUsers()), "use-after-poison");
    EXPECT_DEATH(pooledLink()->forgetIt(), "use-after-poison");
    EXPECT_DEATH(std::printf("%p\n", static_cast<void*>(pooledLink()->getOLObject())),
                 "use-after-poison");
}

#endif

// A block that holds an object and, right behind it, the object's link, as units are made.
// Blocks given back are counted by the release the links call.
namespace {

struct ObjectBlock {
    static inline int released = 0;
    static void release(void* block, std::size_t objectSize) {
        EXPECT_EQ(objectSize, sizeof(OLObject));
        ::operator delete(block);
        ++released;
    }

    class Linked : public OLObject {
    public:
        explicit Linked(ObjLink& behind) { takeLinkBehind(behind); }
    };

    // Makes the block, its object and the object's link.
    static Linked* make() {
        ObjLink::setBlockRelease(&release);
        void* block = ::operator new(sizeof(OLObject) + sizeof(ObjLink));
        ObjLink* link = ObjLink::makeBehindObject(static_cast<char*>(block) + sizeof(OLObject),
                                                  sizeof(OLObject));
        return ::new (block) Linked(*link);
    }
    // Destroys the object; the block goes now when its link lets it.
    static void destroy(Linked* object) {
        ObjLink* link = linkOf(object);
        object->~Linked();
        if (link->blockMayGo()) {
            ::operator delete(static_cast<void*>(object));
            ++released;
        }
    }
    static ObjLink* linkOf(Linked* object) {
        return reinterpret_cast<ObjLink*>(reinterpret_cast<char*>(object) + sizeof(OLObject));
    }
};

} // namespace

TEST(ObjLink, LinkBehindItsObjectIsItsFirstAndGoesWithTheBlock) {
    ObjectBlock::released = 0;
    ObjectBlock::Linked* object = ObjectBlock::make();
    ObjLink* link = object->getObjLink();
    EXPECT_EQ(link, ObjectBlock::linkOf(object));
    EXPECT_EQ(link->getNumUsers(), 2) << "the object's share and the caller's";
    EXPECT_EQ(link->getOLObject(), object);
    EXPECT_TRUE(object->hasObjLinks());
    link->forgetIt();
    EXPECT_FALSE(object->hasObjLinks());
    ObjLink* pooled = ObjLink::memPool;
    ObjectBlock::destroy(object);
    EXPECT_EQ(ObjectBlock::released, 1) << "nobody holds the link: the block goes at once";
    EXPECT_EQ(ObjLink::memPool, pooled) << "a link behind its object never enters the pool";
}

TEST(ObjLink, HeldLinkKeepsTheBlockOfItsDeadObjectUntilItsLastHolderLetsGo) {
    ObjectBlock::released = 0;
    ObjectBlock::Linked* object = ObjectBlock::make();
    ObjLink* first = object->getObjLink();
    ObjLink* second = object->getObjLink();
    ObjectBlock::destroy(object);
    EXPECT_EQ(ObjectBlock::released, 0);
    EXPECT_EQ(first->getOLObject(), nullptr) << "the link reads empty";
    EXPECT_EQ(first->getNumUsers(), 2);
    first->forgetIt();
    EXPECT_EQ(ObjectBlock::released, 0);
    second->forgetIt();
    EXPECT_EQ(ObjectBlock::released, 1) << "the last holder gives the block back";
}

TEST(ObjLink, StolenLinkBehindItsObjectKeepsItsBlockWhileTheThiefLives) {
    ObjectBlock::released = 0;
    auto* thief = new OLObject;
    ObjectBlock::Linked* victim = ObjectBlock::make();
    ObjLink* held = victim->getObjLink();
    ObjLink::mergeLists(thief, victim);
    ObjectBlock::destroy(victim);
    EXPECT_EQ(ObjectBlock::released, 0);
    EXPECT_EQ(held->getOLObject(), thief) << "the link follows the thief";
    held->forgetIt();
    EXPECT_EQ(ObjectBlock::released, 0) << "the thief's share keeps it";
    delete thief;
    EXPECT_EQ(ObjectBlock::released, 1);
}

TEST(ObjLink, UnusedLinkBehindAnObjectLetsTheBlockGo) {
    void* storage = ::operator new(sizeof(ObjLink));
    ObjLink* link = ObjLink::makeBehindObject(storage, sizeof(OLObject));
    EXPECT_EQ(link->getNumUsers(), 0);
    EXPECT_TRUE(link->blockMayGo());
    ::operator delete(storage);
}
