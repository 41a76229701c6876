// A method changed while its frames wait in it: edited, they go on at the same statement of the
// new code; an edit that does not compile parks them until the source compiles again; deleted,
// they end without waking.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/ClassReplacement.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallFramePool.h"
#include "KorvantCore/script/FusedInstructions.h"
#include "KorvantCore/script/Interpreter.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = TimedRunTest::Lines;

const char* const tickerSource = "for var i := 1 to 3\n"
                                 "  wait 10\n"
                                 "  print i\n"
                                 "  .Model.count := .Model.count + 1\n"
                                 "next\n";

// The frame has an integer attribute `count`; `ticker` counts it up every 10 s, three times,
// and `watcher` waits until it has reached 2.
class WaitingFrameEditTest : public TimedRunTest {
protected:
    void SetUp() override {
        TimedRunTest::SetUp();
        frame->insertAttribute(frame->newAttribute("count", FreeAttr::typeInteger), -1);
        ticker = methodInFrame("ticker", tickerSource);
        watcher = methodInFrame("watcher", "waituntil .Model.count >= 2 prio 1\n"
                                           "print \"watcher\"\n");
    }
    void TearDown() override {
        Interpreter::discardSuspended(nullptr);
        TimedRunTest::TearDown();
    }

    // Ticker waits in its second round (from 10 to 20), watcher for its condition.
    void runToFifteen() {
        ASSERT_EQ(runWith(15, {ticker, watcher}), Lines{"1 @10"});
        ASSERT_EQ(Interpreter::sleepingCount(), 1u);
        ASSERT_EQ(Interpreter::suspendedCount(), 1u);
    }

    Lines runOnTo(double end) {
        console.output.clear();
        controller->setEnd(end);
        controller->requestStart(false);
        return pumpAll();
    }

    std::string count() {
        console.output.clear();
        TransientObject::recycle(Interpreter::executeText("print .Model.count"));
        const Lines lines = console.lines();
        return lines.empty() ? "" : lines.back();
    }

    TestMethod* ticker = nullptr;
    TestMethod* watcher = nullptr;
};

bool mentions(const Lines& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

// Statements added before the loop or behind the wait are not run for the round under way: the
// frame stays at its wait, and the rounds after it run the new loop body.
TEST_F(WaitingFrameEditTest, AnEditedMethodGoesOnAtTheSameWait) {
    struct Case {
        const char* source;
        Lines expected;
    };
    const Case cases[] = {
        {"print \"edited\"\n"
         "for var i := 1 to 3\n"
         "  wait 10\n"
         "  print i\n"
         "  .Model.count := .Model.count + 1\n"
         "next\n",
         Lines{"2 @20", "watcher @20", "3 @30"}},
        {"for var i := 1 to 3\n"
         "  wait 10\n"
         "  print i\n"
         "  .Model.count := .Model.count + 1\n"
         "  print \"then \", i * 10\n"
         "next\n",
         // The watcher, woken by the count, goes on before the ticker's next statement.
         Lines{"2 @20", "watcher @20", "then 20 @20", "3 @30", "then 30 @30"}},
    };
    for (const Case& c : cases) {
        TransientObject::recycle(Interpreter::executeText(".Model.count := 0"));
        ticker->core().setSource(tickerSource);
        runToFifteen();
        ticker->core().setSource(c.source);
        ASSERT_FALSE(ticker->core().hasSyntaxError()) << c.source;
        EXPECT_EQ(runOnTo(40), c.expected) << c.source;
        EXPECT_EQ(count(), "3") << c.source;
        EXPECT_EQ(Interpreter::sleepingCount(), 0u);
        EXPECT_EQ(Interpreter::liveChains(), 0);
    }
}

// A source that does not compile parks the waiting frame: woken at 20 it stops with the syntax
// error instead of running on. Mended before 20, the frame goes on as if nothing had changed.
TEST_F(WaitingFrameEditTest, AnEditThatDoesNotCompileParksTheFrameUntilMended) {
    const std::string broken = std::string(tickerSource) + "print (\n";
    runToFifteen();
    ticker->core().setSource(broken.c_str());
    ASSERT_TRUE(ticker->core().hasSyntaxError());
    const Lines parked = runOnTo(40);
    EXPECT_TRUE(mentions(parked, "The source code contains syntax errors.")) << parked.size();
    EXPECT_FALSE(mentions(parked, "2 @20"));
    EXPECT_FALSE(mentions(parked, "3 @30"));
    EXPECT_EQ(count(), "1");
    Interpreter::terminateAll();

    TransientObject::recycle(Interpreter::executeText(".Model.count := 0"));
    ticker->core().setSource(tickerSource);
    runToFifteen();
    ticker->core().setSource(broken.c_str());
    ASSERT_TRUE(ticker->core().hasSyntaxError());
    ticker->core().setSource(tickerSource);
    ASSERT_FALSE(ticker->core().hasSyntaxError());
    EXPECT_EQ(runOnTo(40), (Lines{"2 @20", "watcher @20", "3 @30"}));
    EXPECT_EQ(count(), "3");
}

// Mending another method that did not compile leaves the parked frame in its own method: it
// goes on there once its own source compiles again.
TEST_F(WaitingFrameEditTest, AFrameParkedInOneMethodStaysWhenAnotherIsMended) {
    const std::string broken = std::string(tickerSource) + "print (\n";
    TestMethod* other = methodInFrame("other", "print (\n");
    ASSERT_TRUE(other->core().hasSyntaxError());
    runToFifteen();
    ticker->core().setSource(broken.c_str());
    ASSERT_TRUE(ticker->core().hasSyntaxError());
    other->core().setSource("print \"other\"\n");
    ASSERT_FALSE(other->core().hasSyntaxError());
    ticker->core().setSource(tickerSource);
    ASSERT_FALSE(ticker->core().hasSyntaxError());
    EXPECT_EQ(runOnTo(40), (Lines{"2 @20", "watcher @20", "3 @30"}));
    EXPECT_EQ(count(), "3");
}

// Deleted while it waits, the method never wakes: nothing happens at 20, the attribute stays as
// the first round left it, and the watcher goes on waiting for it.
TEST_F(WaitingFrameEditTest, AMethodDeletedWhileItWaitsNeverWakes) {
    runToFifteen();
    ticker->destroyNow();
    ticker = nullptr;
    EXPECT_EQ(Interpreter::sleepingCount(), 0u);
    EXPECT_EQ(runOnTo(40), Lines{});
    EXPECT_EQ(count(), "1");
    EXPECT_EQ(Interpreter::suspendedCount(), 1u);
}

// A method replaced by another of its name, as when a newer class takes an older one's place,
// while it waits: the waiting frame goes on in the new method at the same wait, and the old
// method deleted takes nothing with it.
TEST_F(WaitingFrameEditTest, AReplacedMethodGoesOnInItsReplacement) {
    runToFifteen();
    TestMethod* replacement = methodInFrame("ticker2", "for var i := 1 to 3\n"
                                                       "  wait 10\n"
                                                       "  print i * 100\n"
                                                       "  .Model.count := .Model.count + 1\n"
                                                       "next\n");
    ASSERT_TRUE(ClassReplacement::canReplace(*replacement, *ticker));
    ClassReplacement::takeOver(*replacement, *ticker);
    ticker->destroyNow();
    ticker = nullptr;
    EXPECT_EQ(Interpreter::sleepingCount(), 1u);
    EXPECT_EQ(runOnTo(40), (Lines{"200 @20", "watcher @20", "300 @30"}));
    EXPECT_EQ(count(), "3");
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// A frame class of many methods replaced by a newer one while each method waits: every waiting
// frame goes on at its wait in the new class's method of its name.
TEST_F(WaitingFrameEditTest, TheWaitingMethodsOfAReplacedFrameClassGoOnInTheNewOne) {
    constexpr int methodCount = 100;
    Network* classes[2] = {};
    std::vector<TestMethod*> waiting;
    for (int version = 0; version < 2; ++version) {
        classes[version] = new Network(nullptr, NwObj::modeDerive);
        classes[version]->setName(version == 0 ? "Cell" : "NewCell", 4);
        ASSERT_TRUE(frame->insertChild(classes[version], false));
        for (int i = 0; i < methodCount; ++i) {
            const std::string name = "m" + std::to_string(i);
            TestMethod* m = method(classes[version], name.c_str());
            const std::string source =
                "wait 10\nprint \"" + std::to_string(version) + "-" + std::to_string(i) + "\"\n";
            m->core().setSource(source.c_str());
            if (version == 0)
                waiting.push_back(m);
        }
    }
    EXPECT_EQ(runWith(5, waiting), Lines{});
    ASSERT_EQ(Interpreter::sleepingCount(), std::size_t{methodCount});
    ASSERT_TRUE(ClassReplacement::canReplace(*classes[1], *classes[0]));
    ClassReplacement::takeOver(*classes[1], *classes[0]);
    classes[0]->destroyNow();
    Lines expected;
    for (int i = 0; i < methodCount; ++i)
        expected.push_back("1-" + std::to_string(i) + " @10");
    Lines woken = runOnTo(40);
    std::sort(woken.begin(), woken.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(woken, expected);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// A replaced class whose waiting method has no `waituntil` in the new class: its chain ends, and
// with it the frame of the class's other method that called it, which the replacement had yet to
// move.
TEST_F(WaitingFrameEditTest, AReplacedClassEndsTheChainOfAConditionItLost) {
    const char* const sources[2][2] = {
        {"waituntil .Model.count >= 2 prio 1\nprint \"waited\"\n",
         ".Model.Cell.waiter\nprint \"called\"\n"},
        {"print \"no condition\"\n", ".Model.NewCell.waiter\nprint \"called anew\"\n"},
    };
    Network* classes[2] = {};
    TestMethod* caller = nullptr;
    for (int version = 0; version < 2; ++version) {
        classes[version] = new Network(nullptr, NwObj::modeDerive);
        classes[version]->setName(version == 0 ? "Cell" : "NewCell", 4);
        ASSERT_TRUE(frame->insertChild(classes[version], false));
        method(classes[version], "waiter")->core().setSource(sources[version][0]);
        caller = method(classes[version], "caller");
        caller->core().setSource(sources[version][1]);
        if (version == 0) {
            EXPECT_EQ(runWith(15, {ticker, caller}), Lines{"1 @10"});
        }
    }
    ASSERT_EQ(Interpreter::suspendedCount(), 1u);
    ClassReplacement::takeOver(*classes[1], *classes[0]);
    classes[0]->destroyNow();
    EXPECT_EQ(Interpreter::suspendedCount(), 0u);
    EXPECT_EQ(runOnTo(40), (Lines{"2 @20", "3 @30"}));
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// A frame class replaced while a class derived from it waits in the method it inherits: the
// waiting frame goes on at its wait in the code the derived method now inherits from the new
// class, and the old class deleted takes no code from under it.
TEST_F(WaitingFrameEditTest, AnInheritedMethodWaitingWhileItsClassIsReplacedGoesOnInTheNewCode) {
    struct Case {
        const char* waits;
        Lines expected;
    };
    const Case cases[] = {
        {"wait 12\n", Lines{"1 @10", "new @12", "2 @20", "3 @30"}},
        {"waituntil .Model.count >= 2 prio 1\n", Lines{"1 @10", "2 @20", "new @20", "3 @30"}},
    };
    for (const Case& c : cases) {
        TransientObject::recycle(Interpreter::executeText(".Model.count := 0"));
        Network* classes[2] = {};
        for (int version = 0; version < 2; ++version) {
            classes[version] = new Network(nullptr, NwObj::modeDerive);
            classes[version]->setName(version == 0 ? "Cell" : "NewCell", 4);
            ASSERT_TRUE(frame->insertChild(classes[version], false));
            auto* waiter = new Method(nullptr, NwObj::modeDerive);
            waiter->setName("waiter", 0);
            ASSERT_TRUE(classes[version]->adopt(waiter, false));
            const std::string source = std::string("print \"start\"\n") + c.waits +
                                       (version == 0 ? "print \"old\"\n" : "print \"new\"\n");
            waiter->core().setSource(source.c_str());
            ASSERT_FALSE(waiter->core().hasSyntaxError()) << source;
        }
        auto* derived = static_cast<Network*>(classes[0]->cloneObject(NwObj::modeDerive));
        derived->setName("Derived", 4);
        ASSERT_TRUE(frame->insertChild(derived, false));
        TestMethod* caller = methodInFrame("caller", ".Model.Derived.waiter\n");
        EXPECT_EQ(runWith(5, {ticker, caller}), Lines{"start @0"}) << c.waits;
        ClassReplacement::takeOver(*classes[1], *classes[0]);
        classes[0]->destroyNow();
        EXPECT_EQ(runOnTo(40), c.expected) << c.waits;
        EXPECT_EQ(Interpreter::liveChains(), 0) << c.waits;
        caller->destroyNow();
        derived->destroyNow();
        classes[1]->destroyNow();
    }
}

// A frame class whose two methods both inherit one method class's code, replaced by a newer one
// in which each has a source of its own, while a class derived from it waits in both: each
// waiting frame goes on in the code of its own method's replacement.
TEST_F(WaitingFrameEditTest,
       MethodsInheritingOneCodeWaitingWhileTheirClassIsReplacedFollowEachTheirOwn) {
    auto* shared = new Method(nullptr, NwObj::modeDerive);
    shared->setName("shared", 0);
    ASSERT_TRUE(frame->adopt(shared, false));
    shared->core().setSource("wait 10\nprint \"shared\"\n");
    const char* const names[] = {"a", "b"};
    Network* classes[2] = {};
    for (int version = 0; version < 2; ++version) {
        classes[version] = new Network(nullptr, NwObj::modeDerive);
        classes[version]->setName(version == 0 ? "Cell" : "NewCell", 4);
        ASSERT_TRUE(frame->insertChild(classes[version], false));
        for (const char* name : names) {
            auto* waiter = version == 0
                               ? static_cast<Method*>(shared->cloneObject(NwObj::modeDerive))
                               : new Method(nullptr, NwObj::modeDerive);
            waiter->setName(name, 0);
            ASSERT_TRUE(classes[version]->adopt(waiter, false));
            if (version == 1)
                waiter->core().setSource(
                    (std::string("wait 10\nprint \"new ") + name + "\"\n").c_str());
        }
    }
    auto* derived = static_cast<Network*>(classes[0]->cloneObject(NwObj::modeDerive));
    derived->setName("Derived", 4);
    ASSERT_TRUE(frame->insertChild(derived, false));
    TestMethod* callers[] = {methodInFrame("callsA", ".Model.Derived.a\n"),
                             methodInFrame("callsB", ".Model.Derived.b\n")};
    EXPECT_EQ(runWith(5, {callers[0], callers[1]}), Lines{});
    ASSERT_EQ(Interpreter::sleepingCount(), 2u);
    ClassReplacement::takeOver(*classes[1], *classes[0]);
    classes[0]->destroyNow();
    Lines woken = runOnTo(40);
    std::sort(woken.begin(), woken.end());
    EXPECT_EQ(woken, (Lines{"new a @10", "new b @10"}));
    EXPECT_EQ(Interpreter::liveChains(), 0);
    for (TestMethod* caller : callers)
        caller->destroyNow();
    derived->destroyNow();
    classes[1]->destroyNow();
    shared->destroyNow();
}

// Replaces a frame class by a newer one and deletes the old one when the observed attribute
// changes first: a method that sets it is in the middle of that instruction.
class ReplacingObserver : public Object {
public:
    ReplacingObserver(Network& replacement, Network& old) : replacement_(replacement), old_(&old) {}
    void NotifyObserver(std::uint64_t, SubjectMessage, const ZYQ_TableString*) override {
        if (!old_)
            return;
        ClassReplacement::takeOver(replacement_, *old_);
        std::exchange(old_, nullptr)->destroyNow();
    }

private:
    Network& replacement_;
    Network* old_;
};

// A frame class replaced while a method that a derived class inherits from it runs the
// instruction that starts the replacement: the method finishes that instruction and its run in
// the code it began, which the old class deleted takes not from under it; its next call runs the
// new class's code.
TEST_F(WaitingFrameEditTest, AnInheritedMethodRunningWhenItsClassIsReplacedFinishesItsRun) {
    Network* classes[2] = {};
    for (int version = 0; version < 2; ++version) {
        classes[version] = new Network(nullptr, NwObj::modeDerive);
        classes[version]->setName(version == 0 ? "Cell" : "NewCell", 4);
        ASSERT_TRUE(frame->insertChild(classes[version], false));
        const std::string source =
            std::string("print \"start\"\n.Model.count := .Model.count + 1\n") +
            (version == 0 ? "print \"old\"\n" : "print \"new\"\n");
        auto* runner = new Method(nullptr, NwObj::modeDerive);
        runner->setName("runner", 0);
        ASSERT_TRUE(classes[version]->adopt(runner, false));
        runner->core().setSource(source.c_str());
    }
    auto* derived = static_cast<Network*>(classes[0]->cloneObject(NwObj::modeDerive));
    derived->setName("Derived", 4);
    ASSERT_TRUE(frame->insertChild(derived, false));
    TestMethod* caller = methodInFrame("caller", ".Model.Derived.runner\n.Model.Derived.runner\n");
    ReplacingObserver replacing(*classes[1], *classes[0]);
    ZYQ_TableString count("count");
    std::uint64_t registration = 0;
    ASSERT_EQ(frame->addObserver(registration, &replacing, count.getEntry()), frame);
    EXPECT_EQ(runWith(5, {caller}), (Lines{"start @0", "old @0", "start @0", "new @0"}));
    frame->removeObserver(&replacing, registration);
    EXPECT_EQ(Interpreter::liveChains(), 0);
    caller->destroyNow();
    derived->destroyNow();
    classes[1]->destroyNow();
}

// When the observed attribute changes first, runs a call at once, a level above the method that
// set it; when it changes next, inside that call, does `then`: two frames on two levels are then
// in the middle of an instruction.
class NestingObserver : public Object {
public:
    NestingObserver(std::string call, std::function<void()> then)
        : call_(std::move(call)), then_(std::move(then)) {}
    void NotifyObserver(std::uint64_t, SubjectMessage, const ZYQ_TableString*) override {
        if (++changes_ == 1)
            TransientObject::recycle(Interpreter::executeText(call_.c_str()));
        else if (changes_ == 2)
            then_();
    }

private:
    std::string call_;
    std::function<void()> then_;
    int changes_ = 0;
};

// Orders the pool's free frames so that each call takes a frame at a lower address than the
// one before: frames inner to others then come first when the interpreter sorts its frames.
void takeFramesAtFallingAddresses() {
    std::vector<CallFrame*> frames;
    for (int i = 0; i < 8; ++i)
        frames.push_back(CallFramePool::take());
    std::sort(frames.begin(), frames.end());
    for (CallFrame* frame : frames)
        CallFramePool::give(frame);
}

const char* const countingSource = "print \"start\"\n.Model.count := .Model.count + 1\n";

// Two methods inheriting one code run it on two levels, each in the middle of an instruction,
// when that code is edited: both finish their run in the former code, which stays until the
// outer one, whichever it is, has ended; their next calls run the edited code.
TEST_F(WaitingFrameEditTest, TwoInheritingFramesOnTwoLevelsFinishTheirRunInTheFormerCode) {
    const char* const orders[][2] = {{"a", "b"}, {"b", "a"}};
    for (const auto& order : orders) {
        auto* shared = new Method(nullptr, NwObj::modeDerive);
        shared->setName("shared", 0);
        ASSERT_TRUE(frame->adopt(shared, false));
        shared->core().setSource((std::string(countingSource) + "print \"old\"\n").c_str());
        std::vector<Method*> heirs;
        for (const char* name : {"a", "b"}) {
            heirs.push_back(static_cast<Method*>(shared->cloneObject(NwObj::modeDerive)));
            heirs.back()->setName(name, 0);
            ASSERT_TRUE(frame->adopt(heirs.back(), false));
        }
        const std::string outer = std::string(".Model.") + order[0];
        TestMethod* caller = methodInFrame("caller", outer + "\n" + outer + "\n");
        NestingObserver nesting(std::string(".Model.") + order[1], [&] {
            shared->core().setSource((std::string(countingSource) + "print \"new\"\n").c_str());
        });
        ZYQ_TableString count("count");
        std::uint64_t registration = 0;
        ASSERT_EQ(frame->addObserver(registration, &nesting, count.getEntry()), frame);
        takeFramesAtFallingAddresses();
        EXPECT_EQ(runWith(5, {caller}),
                  (Lines{"start @0", "start @0", "old @0", "old @0", "start @0", "new @0"}))
            << order[0];
        frame->removeObserver(&nesting, registration);
        EXPECT_EQ(Interpreter::liveChains(), 0);
        caller->destroyNow();
        for (Method* heir : heirs)
            heir->destroyNow();
        shared->destroyNow();
    }
}

// A frame class replaced while its method runs on one level and a derived class's frame of the
// code it inherits runs on another, each in the middle of an instruction: both finish their run
// in the old code, which stays until the outer one, own or inheriting, has ended.
TEST_F(WaitingFrameEditTest, AnOwnAndAnInheritingFrameOnTwoLevelsFinishTheirRunInTheOldCode) {
    const char* const orders[][2] = {{"Cell", "Derived"}, {"Derived", "Cell"}};
    for (const auto& order : orders) {
        Network* classes[2] = {};
        for (int version = 0; version < 2; ++version) {
            classes[version] = new Network(nullptr, NwObj::modeDerive);
            classes[version]->setName(version == 0 ? "Cell" : "NewCell", 4);
            ASSERT_TRUE(frame->insertChild(classes[version], false));
            auto* runner = new Method(nullptr, NwObj::modeDerive);
            runner->setName("runner", 0);
            ASSERT_TRUE(classes[version]->adopt(runner, false));
            runner->core().setSource((std::string(countingSource) +
                                      (version == 0 ? "print \"old\"\n" : "print \"new\"\n"))
                                         .c_str());
        }
        auto* derived = static_cast<Network*>(classes[0]->cloneObject(NwObj::modeDerive));
        derived->setName("Derived", 4);
        ASSERT_TRUE(frame->insertChild(derived, false));
        TestMethod* caller =
            methodInFrame("caller", std::string(".Model.") + order[0] + ".runner\n");
        NestingObserver nesting(std::string(".Model.") + order[1] + ".runner",
                                [&] { ClassReplacement::takeOver(*classes[1], *classes[0]); });
        ZYQ_TableString count("count");
        std::uint64_t registration = 0;
        ASSERT_EQ(frame->addObserver(registration, &nesting, count.getEntry()), frame);
        EXPECT_EQ(runWith(5, {caller}), (Lines{"start @0", "start @0", "old @0", "old @0"}))
            << order[0];
        frame->removeObserver(&nesting, registration);
        EXPECT_EQ(Interpreter::liveChains(), 0);
        caller->destroyNow();
        derived->destroyNow();
        classes[0]->destroyNow();
        classes[1]->destroyNow();
    }
}

// A method deleted while it sleeps, called by another: its wake-up goes with it, and the caller
// goes on after the call at once.
TEST_F(WaitingFrameEditTest, ACallerGoesOnWhenTheMethodItCalledIsDeletedWhileSleeping) {
    TestMethod* sleeper = methodInFrame("sleeper", "wait 10\nprint \"woke\"\n");
    TestMethod* caller = methodInFrame("caller", "print \"before\"\n"
                                                 ".Model.sleeper\n"
                                                 "print \"after\"\n");
    EXPECT_EQ(runWith(5, {caller}), Lines{"before @0"});
    ASSERT_EQ(Interpreter::sleepingCount(), 1u);
    sleeper->destroyNow();
    EXPECT_EQ(Interpreter::sleepingCount(), 0u);
    EXPECT_EQ(runOnTo(40), Lines{"after @5"});
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// The frame's locals follow the new declarations: a local that keeps its type keeps its value, one
// whose type changed starts afresh, a new one is added with its default, a removed one goes.
TEST_F(WaitingFrameEditTest, TheLocalsOfAWaitingFrameFollowTheNewDeclarations) {
    const char* const original = "var n: integer := 7\n"
                                 "var s: string := \"x\"\n"
                                 "wait 10\n"
                                 "print n, \" \", s\n";
    struct Case {
        const char* source;
        Lines expected;
    };
    const Case cases[] = {
        {"var n: integer := 7\nvar s: string := \"x\"\nwait 10\nprint n, \" \", s, \"!\"\n",
         Lines{"7 x! @10"}},
        {"var n: string := \"y\"\nvar s: string := \"x\"\nwait 10\nprint \"[\", n, \"] \", s\n",
         Lines{"[] x @10"}},
        {"var n: integer := 7\nvar s: string := \"x\"\nvar t: integer := 3\nwait 10\n"
         "print n, \" \", s, \" \", t\n",
         Lines{"7 x 0 @10"}},
        {"var n: integer := 7\nwait 10\nprint n\n", Lines{"7 @10"}},
    };
    for (const Case& c : cases) {
        TestMethod* keeper = methodInFrame("keeper", original);
        EXPECT_EQ(runWith(5, {keeper}), Lines{}) << c.source;
        keeper->core().setSource(c.source);
        ASSERT_FALSE(keeper->core().hasSyntaxError()) << c.source;
        EXPECT_EQ(runOnTo(40), c.expected) << c.source;
        EXPECT_EQ(Interpreter::liveChains(), 0);
        keeper->destroyNow();
    }
}

// A frame waiting for its condition waits on at the same `waituntil` of the edited method; once
// the method has none, the frame ends.
TEST_F(WaitingFrameEditTest, AConditionWaitFollowsItsStatementOrEnds) {
    struct Case {
        const char* source;
        Lines expected;
    };
    const Case cases[] = {
        {"print \"edited\"\nwaituntil .Model.count >= 2 prio 1\nprint \"watcher edited\"\n",
         Lines{"1 @10", "2 @20", "watcher edited @20", "3 @30"}},
        {"print \"no condition\"\n", Lines{"1 @10", "2 @20", "3 @30"}},
    };
    for (const Case& c : cases) {
        TransientObject::recycle(Interpreter::executeText(".Model.count := 0"));
        watcher->core().setSource("waituntil .Model.count >= 2 prio 1\nprint \"watcher\"\n");
        EXPECT_EQ(runWith(5, {ticker, watcher}), Lines{}) << c.source;
        ASSERT_EQ(Interpreter::suspendedCount(), 1u);
        watcher->core().setSource(c.source);
        EXPECT_EQ(runOnTo(40), c.expected) << c.source;
        EXPECT_EQ(Interpreter::suspendedCount(), 0u) << c.source;
        EXPECT_EQ(Interpreter::liveChains(), 0);
    }
}

// A method that called the waiting one and is edited meanwhile goes on behind the call in its new
// code; when the call is gone from it, it finishes the code it was running.
TEST_F(WaitingFrameEditTest, ACallingFrameFollowsItsCallOrFinishesItsFormerCode) {
    struct Case {
        const char* source;
        Lines expected;
    };
    const Case cases[] = {
        {"print \"before\"\n.Model.sleeper\nprint \"after edited\"\n",
         Lines{"woke @10", "after edited @10"}},
        {"print \"no call\"\n", Lines{"woke @10", "after @10"}},
    };
    methodInFrame("sleeper", "wait 10\nprint \"woke\"\n");
    for (const Case& c : cases) {
        TestMethod* caller = methodInFrame("caller", "print \"before\"\n"
                                                     ".Model.sleeper\n"
                                                     "print \"after\"\n");
        EXPECT_EQ(runWith(5, {caller}), Lines{"before @0"}) << c.source;
        caller->core().setSource(c.source);
        EXPECT_EQ(runOnTo(40), c.expected) << c.source;
        EXPECT_EQ(Interpreter::liveChains(), 0);
        caller->destroyNow();
    }
}

// A calling frame parked by an edit that did not compile, mended into code without its call:
// it finishes the code it was running before the broken edit.
TEST_F(WaitingFrameEditTest, AParkedCallingFrameMendedWithoutItsCallFinishesItsFormerCode) {
    methodInFrame("sleeper", "wait 10\nprint \"woke\"\n");
    TestMethod* caller = methodInFrame("caller", "print \"before\"\n"
                                                 ".Model.sleeper\n"
                                                 "print \"after\"\n");
    EXPECT_EQ(runWith(5, {caller}), Lines{"before @0"});
    caller->core().setSource("print (\n");
    ASSERT_TRUE(caller->core().hasSyntaxError());
    caller->core().setSource("print \"no call\"\n");
    ASSERT_FALSE(caller->core().hasSyntaxError());
    EXPECT_EQ(runOnTo(40), (Lines{"woke @10", "after @10"}));
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// The same for a call that is a fused one in both codes: its cell, which points at an answer of
// its own code, is the same instruction in the former code and in the edited one.
TEST_F(WaitingFrameEditTest, ACallingFrameFollowsItsFusedCall) {
    methodInFrame("sleeper", "param n: integer -> integer\nwait 10\nreturn n * 2\n");
    TestMethod* caller = methodInFrame("caller", "var a: integer := 1\nvar x: integer\n"
                                                 "x := sleeper(a)\nprint x\n");
    ASSERT_THAT(fusedNumbers(*caller), testing::Contains(FusedInstructions::callWithLocal))
        << "the call is not the fused one to test";
    EXPECT_EQ(runWith(5, {caller}), Lines{});
    caller->core().setSource("var a: integer := 1\nvar x: integer\nprint \"before\"\n"
                             "x := sleeper(a)\nprint x, \" edited\"\n");
    ASSERT_THAT(fusedNumbers(*caller), testing::Contains(FusedInstructions::callWithLocal));
    EXPECT_EQ(runOnTo(40), Lines{"2 edited @10"});
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// A plain call whose method is edited while it waits in a call of its own finishes on the former
// code, which the method keeps; its return, the method's last activation, frees that code and
// hands the value on as any plain return does.
TEST_F(WaitingFrameEditTest, AKeptPlainCallFreesItsFormerCodeWithItsReturn) {
    methodInFrame("sleeper", "wait 10\nprint \"woke\"\n");
    TestMethod* callee =
        methodInFrame("f", "param n: integer -> integer\n.Model.sleeper\nreturn n + 1\n");
    TestMethod* caller =
        methodInFrame("caller", "var a: integer := 1\nvar x: integer\nx := f(a)\nprint x\n");
    EXPECT_EQ(runWith(5, {caller}), Lines{});
    const std::uint64_t* formerEnd = callee->core().code()->cellsEnd();
    callee->core().setSource("param n: integer -> integer\nreturn n + 2\n");
    EXPECT_NE(callee->core().codeEndingAt(formerEnd), nullptr) << "kept for the waiting call";
    EXPECT_EQ(runOnTo(40), (Lines{"woke @10", "2 @10"}));
    EXPECT_EQ(callee->core().codeEndingAt(formerEnd), nullptr) << "freed with its return";
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

} // namespace
