#include "KorvantCore/script/PendingDeletion.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/ObjectsToDestroy.h"
#include "KorvantCore/script/RunningChain.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PendingDeletionTest : public ScriptRunTest {
protected:
    void SetUp() override {
        ScriptRunTest::SetUp();
        ObjFileReader::savedObjects().release();
        previousHook = ObjFileReader::missingObjectHook;
        ObjFileReader::missingObjectHook = [](int number) { missing.push_back(number); };
        missing.clear();
    }
    void TearDown() override {
        ObjFileReader::missingObjectHook = previousHook;
        ObjFileReader::savedObjects().release();
        for (ObjLink* link : watched)
            link->forgetIt();
        ScriptRunTest::TearDown();
    }

    // A node of the root folder, watched through a link that reads empty once it is destroyed.
    TestNode* watchedNode(const char* name) {
        auto* node = new TestNode(name);
        root->adopt(node, false);
        watched.push_back(node->getObjLink());
        return node;
    }
    bool alive(std::size_t index) const { return watched[index]->getOLObject() != nullptr; }

    static ObjectsToDestroy* collection(const PendingDeletion& pending) {
        TolvaneObject* kept = pending.kept();
        return kept && kept->getClass() == &ObjectsToDestroy::myXQHRuntimeClass
                   ? static_cast<ObjectsToDestroy*>(kept)
                   : nullptr;
    }

    std::vector<ObjLink*> watched;
    static inline std::vector<int> missing;
    void (*previousHook)(int) = nullptr;
    KeywordTextFile file;
};

TEST_F(PendingDeletionTest, DeletedObjectsAreDestroyedWhenTheKeepingFrameEnds) {
    TestNode* first = watchedNode("First");
    TestNode* second = watchedNode("Second");
    PendingDeletion pending;
    pending.add(*first);
    EXPECT_EQ(pending.kept(), first) << "one object is kept by itself";
    pending.add(*second);
    ObjectsToDestroy* kept = collection(pending);
    ASSERT_NE(kept, nullptr) << "a second object makes a collection";
    ASSERT_EQ(kept->count(), 2U);
    EXPECT_EQ(kept->at(0), first);
    EXPECT_EQ(kept->at(1), second);

    first->deleteObject();
    second->deleteObject();
    EXPECT_TRUE(alive(0) && alive(1)) << "deleted, but kept for the frame";
    EXPECT_TRUE(first->hasFlag(NwObj::flagDeleted));
    EXPECT_EQ(kept->getPath().value_or(""), ".First, .Second");

    pending.finish();
    EXPECT_TRUE(pending.empty());
    EXPECT_FALSE(alive(0));
    EXPECT_FALSE(alive(1));
}

TEST_F(PendingDeletionTest, KeepingOnceAddsNoSecondUseButKeepingAgainDoes) {
    TestNode* first = watchedNode("First");
    TestNode* second = watchedNode("Second");
    PendingDeletion pending;
    pending.addOnce(*first);
    pending.addOnce(*first);
    EXPECT_EQ(pending.kept(), first);
    EXPECT_EQ(first->busyCount(), 1);
    pending.addOnce(*second);
    pending.addOnce(*second);
    ASSERT_NE(collection(pending), nullptr);
    EXPECT_EQ(collection(pending)->count(), 2U);
    pending.add(*first);
    EXPECT_EQ(collection(pending)->count(), 3U);
    EXPECT_EQ(first->busyCount(), 2) << "a use of its own";

    first->deleteObject();
    PendingDeletion other;
    other.add(*first);
    pending.finish();
    EXPECT_TRUE(alive(0)) << "its last use is still held elsewhere";
    EXPECT_TRUE(alive(1)) << "never deleted: its uses only go";
    other.finish();
    EXPECT_FALSE(alive(0));
}

TEST_F(PendingDeletionTest,
       KeptObjectsAreWrittenNewestFirstAndReadBackWithTheEmptyLinkForMissingOnes) {
    TestNode* first = watchedNode("First");
    TestNode* second = watchedNode("Second");
    PendingDeletion one;
    one.add(*first);
    PendingDeletion two;
    two.add(*first);
    two.add(*second);
    std::string text = file.write([&](ObjFileWriter& writer) {
        ASSERT_EQ(writer.objectNumber(first), 1);
        ASSERT_EQ(writer.objectNumber(second), 2);
        one.writeTo(writer);
        two.writeTo(writer);
    });
    EXPECT_NE(text.find("D1 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Dn 2 2 1"), std::string::npos) << text;

    // Read with the first object known and the second one missing.
    ObjFileReader::registerSavedObject(first, 1);
    ObjFileReader& reader = file.read();
    ASSERT_STREQ(reader.peekKeyword(), "D1");
    reader.consumeKeyword();
    PendingDeletion readOne;
    readOne.readFrom(reader, false);
    EXPECT_EQ(readOne.kept(), first);
    ASSERT_STREQ(reader.peekKeyword(), "Dn");
    reader.consumeKeyword();
    PendingDeletion readTwo;
    readTwo.readFrom(reader, true);
    ObjectsToDestroy* read = collection(readTwo);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->count(), 2U);
    EXPECT_EQ(read->at(0), first);
    EXPECT_EQ(read->at(1), nullptr) << "the empty link stands for the missing object";
    EXPECT_EQ(missing, std::vector<int>{2});
    EXPECT_EQ(first->busyCount(), 4) << "each object read takes a use";

    for (PendingDeletion* pending : {&one, &two, &readOne, &readTwo})
        pending->finish();
    EXPECT_FALSE(alive(0)) << "read as deleted, it goes with its last use";
    EXPECT_TRUE(alive(1));
}

// Its member "Look" writes what the head of the running chain keeps alive.
class Looker : public TestObject {
public:
    explicit Looker(KeywordTextFile& file) : TestObject("Looker"), file_(file) {}

    bool accessMember(MemberAccess& request) override {
        if (request.name != lookName.getEntry())
            return TestObject::accessMember(request);
        CallFrame* head = RunningChain::head();
        written = file_.write([this, head](ObjFileWriter& writer) {
            for (const NwObj* object : numbered)
                writer.objectNumber(object);
            head->pendingDeletion().writeTo(writer);
        });
        request.result->setBoolean(true);
        return true;
    }

    // Numbered 1, 2, … in the text.
    std::vector<const NwObj*> numbered;
    std::string written;

private:
    ZYQ_TableString lookName{"Look"};
    KeywordTextFile& file_;
};

TEST_F(PendingDeletionTest, ObjectsAMethodDeletesStayUntilItsChainHasEnded) {
    TestNode* first = watchedNode("First");
    TestNode* second = watchedNode("Second");
    auto* looker = new Looker(file);
    looker->numbered = {first, second};
    root->adopt(looker, false);
    TestMethod* remove = methodWithSource(
        "Remove", "?.deleteObject\n@.deleteObject\nLooker.Look\nprint ?.name, \" \", @.name\n");
    Interpreter::queueCall(remove->core(), first, second);
    Interpreter::runPending();
    EXPECT_EQ(console.lines(), std::vector<std::string>{"First Second"})
        << "the method still sees both objects";
    EXPECT_NE(looker->written.find("Dn 2 2 1"), std::string::npos)
        << "its chain keeps both, the newest first: " << looker->written;
    EXPECT_FALSE(alive(0));
    EXPECT_FALSE(alive(1)) << "both went with the chain";
}

// Its member "QueueRemove" queues the method it was given, which interrupts the running chain.
class Remover : public TestObject {
public:
    explicit Remover(TestMethod* remove) : TestObject("Remover"), remove_(remove) {}

    bool accessMember(MemberAccess& request) override {
        if (request.name != queueName.getEntry())
            return TestObject::accessMember(request);
        Interpreter::queueCall(remove_->core(), remove_);
        request.result->setBoolean(true);
        return true;
    }

private:
    ZYQ_TableString queueName{"QueueRemove"};
    TestMethod* remove_;
};

TEST_F(PendingDeletionTest, AnInterruptedStatementGoesOnWithVoidForAnObjectDestroyedMeanwhile) {
    watchedNode("First");
    TestMethod* remove = methodWithSource("Remove", "First.deleteObject\n");
    root->adopt(new Remover(remove), false);
    // "First" is on the stack of the statement when the removal interrupts it.
    TestMethod* show = methodWithSource("Show", "print First, \" \", Remover.QueueRemove\n");
    Interpreter::queueCall(show->core(), show);
    Interpreter::runPending();
    EXPECT_FALSE(alive(0));
    EXPECT_EQ(console.lines(), std::vector<std::string>{"VOID true"});
}

} // namespace
