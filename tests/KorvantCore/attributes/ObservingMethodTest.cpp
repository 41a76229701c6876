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

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The method m prints the attribute's name, old value and new value, so a call made by an observer
// shows as a line such as "n 0 3" in the output of runText. No line means that nothing was called.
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
    // The result of the search is dereferenced unchecked, so the attribute must exist on the
    // object.
    FreeAttr& record(NwIcon* object, const char* name) {
        return *object->findAttribute(ZYQ_TableString(name).getEntry());
    }
    // Derives a frame from the fixture's frame and puts it under the root, where scripts reach it
    // as .Derived.
    Network* derivedFrame() {
        auto* made = static_cast<Network*>(NwObj::cloneAndRepair(frame, NwObj::modeDerive));
        made->setName("Derived", 4);
        EXPECT_TRUE(root->adopt(made, false));
        return made;
    }

    Method* observer = nullptr;
};

// The method named for a new observer gets the observer skeleton with the watched attribute's
// kind where it says "any"; a method whose parameters take what the observer passes keeps its
// text. An absolute path that names an object becomes a link to it.
TEST_F(ObservingMethodTest, ANewObserversMethodGetsTheSkeletonOfTheAttributesKind) {
    attribute(frame, "s", "string");
    // The three lines offer three, two or one parameter, and only the last stands without leading
    // dashes. For an integer attribute that line is "param newValue: integer".
    auto skeleton = [](const char* type) {
        const std::string t(type);
        return "--param attribute: string, oldValue, newValue: " + t +
               "\n--param attribute: string, oldValue: " + t + "\nparam newValue: " + t + "\n";
    };
    struct Case {
        const char* attribute;
        std::string source;
    };
    // An attribute that does not exist is no error here: the method still gets the skeleton, with
    // "any" as the kind.
    const Case cases[] = {
        {"n", skeleton("integer")},
        {"s", skeleton("string")},
        {"noSuch", skeleton("any")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        auto* method = add<Method>((std::string("on_") + c.attribute).c_str());
        // The path belongs to the caller, who gives it back with PathVar::destroy.
        PathVar* path = frame->createDefaultObserverMethod(c.attribute, method->getName());
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->resolveObject(frame), method);
        EXPECT_EQ(std::string(method->core().source()), c.source);
        PathVar::destroy(path);
    }
    const std::string observing = observer->core().source();
    PathVar::destroy(frame->createDefaultObserverMethod("n", "m"));
    EXPECT_EQ(observer->core().source(), observing) << "three parameters that fit stay";
    auto* single = add<Method>("single");
    single->core().setSource("param v: real\nprint v\n");
    // The attribute is an integer and the parameter a real. The kinds differ but the value can be
    // passed, so the text is not replaced by the skeleton.
    PathVar::destroy(frame->createDefaultObserverMethod("n", "single"));
    EXPECT_STREQ(single->core().source(), "param v: real\nprint v\n") << "numbers take numbers";

    // Blanks around the path are ignored.
    PathVar* absolute = frame->createDefaultObserverMethod("n", " .Model.single ");
    ASSERT_NE(absolute, nullptr);
    EXPECT_EQ(absolute->kind(), PathVar::kindLink);
    EXPECT_EQ(absolute->resolveObject(frame), single);
    PathVar::destroy(absolute);
    // Nothing but blanks names no method, so there is no path and nothing to destroy.
    EXPECT_EQ(frame->createDefaultObserverMethod("n", "  "), nullptr);
}

// The object and attribute that an attribute text names from an object: "self." and a text
// without a point from the object itself, any other from its frame, "current." likewise; the
// last name is the attribute, or the last two are an attribute and its sub-attribute.
TEST_F(ObservingMethodTest, AnAttributeTextNamesTheObjectAttributeAndSubAttribute) {
    NwObj* method = observer;
    struct Case {
        std::string text;
        bool resolves;
        NwObj* target;
        std::string attribute;
        std::string subAttribute;
    };
    // The search starts at the method m. "current.n" steps to its frame and "m.x" finds m from
    // there. In "m.t.rollDice" the last two names are taken as attribute and sub-attribute, which
    // leaves "m" as the object. The test creates neither x nor t: the call splits the text and
    // finds the object without asking for the attribute.
    const Case cases[] = {
        {"x", true, method, "x", ""},
        {"self.x", true, method, "x", ""},
        {"current.n", true, frame, "n", ""},
        {"m.x", true, method, "x", ""},
        {"m.t.rollDice", true, method, "t", "rollDice"},
        {".Model.m.x", true, method, "x", ""},
        {"", false, nullptr, "", ""},
        {"Nothing.t.rollDice", false, nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NwObj* target = nullptr;
        std::string attribute;
        std::string subAttribute;
        EXPECT_EQ(
            NwObj::resolveAttributePath(method, target, c.text.c_str(), attribute, subAttribute),
            c.resolves);
        // What the output arguments hold after a failure is left open; only the result counts
        // then.
        if (c.resolves) {
            EXPECT_EQ(target, c.target);
            EXPECT_EQ(attribute, c.attribute);
            EXPECT_EQ(subAttribute, c.subAttribute);
        }
    }
}

TEST_F(ObservingMethodTest, AChangeCallsTheMethodWithAttributeOldAndNewValueInTheWrite) {
    EXPECT_EQ(runText(".Model.addObserver(\"n\", \".Model.m\")"), Lines{});
    // The method's line stands between the two prints, so the call is finished before the
    // statement after the write runs.
    EXPECT_EQ(runText("print \"before\"\n.Model.n := 3\nprint \"after\""),
              (Lines{"before", "n 0 3", "after"}));
    EXPECT_EQ(runText(".Model.n := 3"), Lines{}) << "the same value again calls nothing";
    EXPECT_EQ(runText(".Model.n := 1"), Lines{"n 3 1"});
    EXPECT_EQ(runText("print .Model.removeAllObservers"), Lines{"true"});
    EXPECT_EQ(runText(".Model.n := 2"), Lines{});
}

TEST_F(ObservingMethodTest, TheMethodsParametersChooseWhatItIsGiven) {
    struct Case {
        const char* source;
        Lines printed;
    };
    // A single parameter receives the new value. Two receive the attribute's name and the old
    // value, so writing 3 over 0 prints "3" in the first case and "n 0" in the second.
    const Case cases[] = {
        {"param new: any\nprint new\n", {"3"}},
        {"param attr: string, old: any\nprint attr, \" \", old\n", {"n 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        observer->core().setSource(c.source);
        // Puts the value back while no observer is set. Otherwise the second case would write 3
        // over 3, which is no change and calls nothing.
        runText(".Model.n := 0");
        ASSERT_EQ(runText(".Model.addObserver(\"n\", \".Model.m\")"), Lines{});
        EXPECT_EQ(runText(".Model.n := 3"), c.printed);
        // An observer left from this pass would still call the method in the next one.
        runText(".Model.removeAllObservers");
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
        Lines lines = runText(c.call);
        ASSERT_FALSE(lines.empty());
        // The message is searched for within the last line, as the output may put other text
        // around it.
        EXPECT_NE(lines.back().find(c.error), std::string::npos) << lines.back();
    }
    // A refused call must leave no half-made observer behind.
    EXPECT_EQ(frame->observerMethodCount(), 0);
}

// The observer's method deletes the object that the observer belongs to and watches, or removes
// the observers: the write ends without an error, and the object or the observer is gone.
TEST_F(ObservingMethodTest, AMethodThatDeletesTheObserverLetsTheWriteEnd) {
    struct Case {
        const char* watched;
        const char* write;
        const char* action;
        bool ownerGoes;
    };
    const Case cases[] = {
        {"n", ".Model.Cell.n := 3", ".Model.Cell.deleteObject", true},
        {"n", ".Model.Cell.n := 3", ".Model.Cell.removeAllObservers", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.watched) + " " + c.action);
        const std::string source = std::string("param attr: string, old, new: any\n") + c.action;
        observer->core().setSource(source.c_str());
        // Each pass needs its own frame, because the first action deletes it.
        auto* cell = add<Network>("Cell");
        attribute(cell, "n", "integer");
        ASSERT_EQ(
            runText(std::string(".Model.Cell.addObserver(\"") + c.watched + "\", \".Model.m\")"),
            Lines{});
        // An error in the method or in the rest of the write would be printed, so empty output
        // shows that both came to their end.
        EXPECT_EQ(runText(c.write), Lines{});
        if (c.ownerGoes) {
            EXPECT_EQ(frame->findChild("Cell"), nullptr);
        } else {
            // Here the frame survives and only its observers go, so the test removes it to free
            // the name "Cell".
            EXPECT_EQ(cell->observerMethodCount(), 0);
            cell->destroyNow();
        }
    }
}

TEST_F(ObservingMethodTest, AddingTheSameObserverTwiceKeepsOneAndRemovingAnswersWhetherItWas) {
    runText(".Model.addObserver(\"n\", \".Model.m\")");
    runText(".Model.addObserver(\"n\", \".Model.m\")");
    EXPECT_EQ(frame->observerMethodCount(), 1);
    // Each observer is one row of the table, with the attribute's name in column 1 and the method
    // in column 2. YDim is 1 although two were added.
    EXPECT_EQ(runText("var t: table := .Model.getObservers\nprint t[1, 1], \" \", t[2, 1].name, "
                      "\" \", t[3, 1], \" \", t.YDim"),
              Lines{"n m true 1"});
    // The observer is found by attribute and method together. The first call answers true, and the
    // second false because nothing is left to remove.
    EXPECT_EQ(runText("print .Model.removeObserver(\"n\", \".Model.m\")"), Lines{"true"});
    EXPECT_EQ(runText("print .Model.removeObserver(\"n\", \".Model.m\")"), Lines{"false"});
    EXPECT_EQ(runText(".Model.n := 4"), Lines{});
}

TEST_F(ObservingMethodTest, AnObjectMadeInBulkTakesItsTemplatesObservers) {
    runText(".Model.addObserver(\"n\", \".Model.m\")");
    // The switch is not tied to one object, so it is on only for this one clone and turned off at
    // once; later clones would otherwise be made in bulk too.
    NwObj::setCreatingUnitsInBulk(true);
    NwObj* made = frame->cloneObject(NwObj::modeDerive);
    NwObj::setCreatingUnitsInBulk(false);
    EXPECT_EQ(made->observerMethodCount(), 1);
    made->destroyNow();
}

TEST_F(ObservingMethodTest, ADeletedAttributeTakesItsObserversAlong) {
    runText(".Model.addObserver(\"n\", \".Model.m\")");
    NwObjRequest deleting("deleteAttr");
    ASSERT_TRUE(deleting.text("n").call(*frame));
    EXPECT_EQ(frame->observerMethodCount(), 0);
    // The name is used again at once. An observer bound to the mere name would come back to life
    // with the new attribute.
    attribute(frame, "n", "integer");
    EXPECT_EQ(runText(".Model.n := 4"), Lines{}) << "the new attribute of the name has no observer";
}

TEST_F(ObservingMethodTest, AWriteThatNobodyWatchesTellsNoList) {
    attribute(frame, "k", "integer");
    runText(".Model.addObserver(\"n\", \".Model.m\")");
    runText(".Model.k := 2\n.Model.n := 2");
    // The mark on the attribute spares a write the search through the observers. A write that
    // finds nobody clears it, as on "k", while the one on "n" finds an observer and leaves it set.
    EXPECT_FALSE(record(frame, "k").mayBeObserved());
    EXPECT_TRUE(record(frame, "n").mayBeObserved());
    // Removing the observers is followed by a write before the mark is checked, because it is the
    // write that clears it.
    runText(".Model.removeAllObservers\n.Model.n := 5");
    EXPECT_FALSE(record(frame, "n").mayBeObserved()) << "the first write found nobody";
}

TEST_F(ObservingMethodTest, ObserversAreSavedAndBoundAgainWhenRead) {
    runText(".Model.addObserver(\"n\", \".Model.m\")\n.Model.n := 3");
    const std::string first = reload();
    ASSERT_EQ(frame->observerMethodCount(), 1);
    // An observer of the frame's own is saved with a leading 0 and the name of its attribute.
    EXPECT_NE(first.find("ObserverList 1 {\n0 \"n\""), std::string::npos) << first;
    // The old value 3 was set before saving, so the line shows that both the value and the working
    // observer came back.
    EXPECT_EQ(runText(".Model.n := 5"), Lines{"n 3 5"});
    // The write above changed the value, so this text is compared with the one after it and not
    // with the first.
    const std::string second = reload();
    const std::string third = reload();
    EXPECT_EQ(second, third);
}

TEST_F(ObservingMethodTest, DerivedFramesInheritTheClassesObserversAtTheSameIndexes) {
    Network* derived = derivedFrame();
    // The observer is added to the class after the frame was derived and still appears in it,
    // marked as shared.
    runText(".Model.addObserver(\"n\", \".Model.m\")");
    ASSERT_EQ(derived->observerMethodCount(), 1);
    EXPECT_TRUE(derived->observerMethodAt(0)->isShared());
    // The frame has its own value, so the old value is 0; the inherited observer calls the class's
    // method for it.
    EXPECT_EQ(runText(".Derived.n := 7"), Lines{"n 0 7"});
    EXPECT_EQ(runText("print .Derived.removeObserver(\"n\", \".Model.m\")"), Lines{"false"})
        << "an inherited observer stays";
    // The answer is false because the frame has no observer of its own that could be removed.
    EXPECT_EQ(runText("print .Derived.removeAllObservers"), Lines{"false"});

    // A frame derived from a class that has observers gets them, bound.
    Network* later = static_cast<Network*>(NwObj::cloneAndRepair(frame, NwObj::modeDerive));
    later->setName("Later", 4);
    ASSERT_TRUE(root->adopt(later, false));
    ASSERT_EQ(later->observerMethodCount(), 1);
    EXPECT_EQ(runText(".Later.n := 2"), Lines{"n 0 2"});

    const std::string saved = reload();
    // An inherited observer is saved as a bare 1, without a name: its place in the list, the same
    // as in the class, is enough to find it again.
    EXPECT_NE(saved.find("ObserverList 1 {\n1\n}"), std::string::npos) << saved;
    // The frame is looked up by name after the reload; the pointer from before the reload is not
    // used again.
    Network* readDerived = static_cast<Network*>(root->findChild("Derived"));
    ASSERT_NE(readDerived, nullptr);
    ASSERT_EQ(readDerived->observerMethodCount(), 1);
    EXPECT_TRUE(readDerived->observerMethodAt(0)->isShared());
    EXPECT_EQ(runText(".Derived.n := 8"), Lines{"n 7 8"});

    // Removal works from the class downwards only: here the answer is true, and the frame's shared
    // entry goes with it.
    EXPECT_EQ(runText("print .Model.removeObserver(\"n\", \".Model.m\")"), Lines{"true"});
    EXPECT_EQ(readDerived->observerMethodCount(), 0) << "removed there first";
    EXPECT_EQ(runText(".Derived.n := 9"), Lines{});
}

TEST_F(ObservingMethodTest, AFrameThatLeavesItsClassKeepsItsObserversAsItsOwn) {
    Network* derived = derivedFrame();
    runText(".Model.addObserver(\"n\", \".Model.m\")");
    // Cutting the tie turns the shared entry into one of the frame's own: the count stays 1 and
    // only isShared changes.
    frame->detachDerivatives();
    ASSERT_EQ(derived->observerMethodCount(), 1);
    EXPECT_FALSE(derived->observerMethodAt(0)->isShared());
    // The class's path goes with its observer; the frame's own copy still names the method.
    runText(".Model.removeAllObservers");
    // With the class's observers gone, this call can come only from the frame's own entry; its
    // value goes from 0 to 4.
    EXPECT_EQ(runText(".Derived.n := 4"), Lines{"n 0 4"});
}

} // namespace
