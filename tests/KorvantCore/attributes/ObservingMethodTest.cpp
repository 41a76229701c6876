// Observer methods of a frame's user-defined attribute in a model: the calls they make when the
// attribute changes, the members that add and remove them, their inherited copies in derived
// frames, and their state across saving and reading.
#include "KorvantCore/attributes/ObservingMethod.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class ObservingMethodTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        attribute(frame, "n", "integer");
        observer = add<Method>("m");
        observer->core().setSource(
            "param attr: string, old, new: any\nprint to_str(attr, \" \", old, \" \", new)\n");
    }
    static void attribute(NwObj* object, const char* name, const char* type) {
        NwObjRequest request("createAttr");
        request.text(name).text(type);
        ASSERT_TRUE(request.call(*object));
        ASSERT_EQ(request.error(), 0u) << name;
    }
    // Runs the text at once; the console lines it wrote, and its error text as the last line.
    Lines run(const std::string& text) {
        console.output.clear();
        Interpreter::TextRun outcome = Interpreter::runText(text.c_str(), nullptr);
        EXPECT_TRUE(outcome.compiled) << text;
        TransientObject::recycle(outcome.result);
        Lines lines;
        std::istringstream written(console.output);
        for (std::string line; std::getline(written, line);)
            if (!line.empty())
                lines.push_back(line);
        if (outcome.failed)
            lines.push_back("error: " + Interpreter::lastSynchronousError());
        return lines;
    }
    FreeAttr& record(NwIcon* object, const char* name) {
        return *object->findAttribute(ZYQ_TableString(name).getEntry());
    }
    Network* derivedFrame() {
        auto* made = static_cast<Network*>(NwObj::cloneAndRepair(frame, NwObj::modeDerive));
        made->setName("Derived", 4);
        EXPECT_TRUE(root->adopt(made, false));
        return made;
    }

    Method* observer = nullptr;
};

TEST_F(ObservingMethodTest, AChangeCallsTheMethodWithAttributeOldAndNewValueInTheWrite) {
    EXPECT_EQ(run(".Model.addObserver(\"n\", \".Model.m\")"), Lines{});
    EXPECT_EQ(run("print \"before\"\n.Model.n := 3\nprint \"after\""),
              (Lines{"before", "n 0 3", "after"}));
    EXPECT_EQ(run(".Model.n := 3"), Lines{}) << "the same value again calls nothing";
    EXPECT_EQ(run(".Model.n := 1"), Lines{"n 3 1"});
    EXPECT_EQ(run("print .Model.removeAllObservers"), Lines{"true"});
    EXPECT_EQ(run(".Model.n := 2"), Lines{});
}

TEST_F(ObservingMethodTest, TheMethodsParametersChooseWhatItIsGiven) {
    struct Case {
        const char* source;
        Lines printed;
    };
    const Case cases[] = {
        {"param new: any\nprint new\n", {"3"}},
        {"param attr: string, old: any\nprint attr, \" \", old\n", {"n 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        observer->core().setSource(c.source);
        run(".Model.n := 0");
        ASSERT_EQ(run(".Model.addObserver(\"n\", \".Model.m\")"), Lines{});
        EXPECT_EQ(run(".Model.n := 3"), c.printed);
        run(".Model.removeAllObservers");
    }
}

TEST_F(ObservingMethodTest, WhatCannotBeWatchedIsRefused) {
    attribute(frame, "f", "method");
    struct Case {
        const char* call;
        const char* error;
    };
    const Case cases[] = {
        {".Model.addObserver(\"f\", \".Model.m\")", "The attribute is not watchable."},
        {".Model.addObserver(\"nothing\", \".Model.m\")", "The attribute is not watchable."},
        {".Model.addObserver(\"\", \".Model.m\")",
         "Empty strings for the parameters are not allowed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Lines lines = run(c.call);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find(c.error), std::string::npos) << lines.back();
    }
    EXPECT_EQ(frame->observerMethodCount(), 0);
}

TEST_F(ObservingMethodTest, AddingTheSameObserverTwiceKeepsOneAndRemovingAnswersWhetherItWas) {
    run(".Model.addObserver(\"n\", \".Model.m\")");
    run(".Model.addObserver(\"n\", \".Model.m\")");
    EXPECT_EQ(frame->observerMethodCount(), 1);
    EXPECT_EQ(run("var t: table := .Model.getObservers\nprint t[1, 1], \" \", t[2, 1].name, "
                  "\" \", t[3, 1], \" \", t.YDim"),
              Lines{"n m true 1"});
    EXPECT_EQ(run("print .Model.removeObserver(\"n\", \".Model.m\")"), Lines{"true"});
    EXPECT_EQ(run("print .Model.removeObserver(\"n\", \".Model.m\")"), Lines{"false"});
    EXPECT_EQ(run(".Model.n := 4"), Lines{});
}

TEST_F(ObservingMethodTest, ADeletedAttributeTakesItsObserversAlong) {
    run(".Model.addObserver(\"n\", \".Model.m\")");
    NwObjRequest deleting("deleteAttr");
    ASSERT_TRUE(deleting.text("n").call(*frame));
    EXPECT_EQ(frame->observerMethodCount(), 0);
    attribute(frame, "n", "integer");
    EXPECT_EQ(run(".Model.n := 4"), Lines{}) << "the new attribute of the name has no observer";
}

TEST_F(ObservingMethodTest, AWriteThatNobodyWatchesTellsNoList) {
    attribute(frame, "k", "integer");
    run(".Model.addObserver(\"n\", \".Model.m\")");
    run(".Model.k := 2\n.Model.n := 2");
    EXPECT_FALSE(record(frame, "k").mayBeObserved());
    EXPECT_TRUE(record(frame, "n").mayBeObserved());
    run(".Model.removeAllObservers\n.Model.n := 5");
    EXPECT_FALSE(record(frame, "n").mayBeObserved()) << "the first write found nobody";
}

TEST_F(ObservingMethodTest, ObserversAreSavedAndBoundAgainWhenRead) {
    run(".Model.addObserver(\"n\", \".Model.m\")\n.Model.n := 3");
    const std::string first = reload();
    ASSERT_EQ(frame->observerMethodCount(), 1);
    EXPECT_NE(first.find("ObserverList 1 {\n0 \"n\""), std::string::npos) << first;
    EXPECT_EQ(run(".Model.n := 5"), Lines{"n 3 5"});
    const std::string second = reload();
    const std::string third = reload();
    EXPECT_EQ(second, third);
}

TEST_F(ObservingMethodTest, DerivedFramesInheritTheClassesObserversAtTheSameIndexes) {
    Network* derived = derivedFrame();
    run(".Model.addObserver(\"n\", \".Model.m\")");
    ASSERT_EQ(derived->observerMethodCount(), 1);
    EXPECT_TRUE(derived->observerMethodAt(0)->isShared());
    EXPECT_EQ(run(".Derived.n := 7"), Lines{"n 0 7"});
    EXPECT_EQ(run("print .Derived.removeObserver(\"n\", \".Model.m\")"), Lines{"false"})
        << "an inherited observer stays";
    EXPECT_EQ(run("print .Derived.removeAllObservers"), Lines{"false"});

    // A frame derived from a class that has observers gets them, bound.
    Network* later = static_cast<Network*>(NwObj::cloneAndRepair(frame, NwObj::modeDerive));
    later->setName("Later", 4);
    ASSERT_TRUE(root->adopt(later, false));
    ASSERT_EQ(later->observerMethodCount(), 1);
    EXPECT_EQ(run(".Later.n := 2"), Lines{"n 0 2"});

    const std::string saved = reload();
    EXPECT_NE(saved.find("ObserverList 1 {\n1\n}"), std::string::npos) << saved;
    Network* readDerived = static_cast<Network*>(root->findChild("Derived"));
    ASSERT_NE(readDerived, nullptr);
    ASSERT_EQ(readDerived->observerMethodCount(), 1);
    EXPECT_TRUE(readDerived->observerMethodAt(0)->isShared());
    EXPECT_EQ(run(".Derived.n := 8"), Lines{"n 7 8"});

    EXPECT_EQ(run("print .Model.removeObserver(\"n\", \".Model.m\")"), Lines{"true"});
    EXPECT_EQ(readDerived->observerMethodCount(), 0) << "removed there first";
    EXPECT_EQ(run(".Derived.n := 9"), Lines{});
}

TEST_F(ObservingMethodTest, AFrameThatLeavesItsClassKeepsItsObserversAsItsOwn) {
    Network* derived = derivedFrame();
    run(".Model.addObserver(\"n\", \".Model.m\")");
    frame->detachDerivatives();
    ASSERT_EQ(derived->observerMethodCount(), 1);
    EXPECT_FALSE(derived->observerMethodAt(0)->isShared());
    // The class's path goes with its observer; the frame's own copy still names the method.
    run(".Model.removeAllObservers");
    EXPECT_EQ(run(".Derived.n := 4"), Lines{"n 0 4"});
}

} // namespace
