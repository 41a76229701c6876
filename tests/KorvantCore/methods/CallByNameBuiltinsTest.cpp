// Methods reached by name at run time: callEvery queues every method of a name below a frame,
// the trace-route list is emptied by any argument and filled by the methods it gives, and paths
// turn into objects and methods and back.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/FreeAttrList.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/TraceRouteMethods.h"
#include "KorvantCore/script/Interpreter.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CallByNameTest : public ModelTest {
protected:
    void TearDown() override {
        TraceRouteMethods::clear();
        ModelTest::TearDown();
    }

    TestMethod* methodIn(NwObj* location, const char* name, const std::string& source) {
        TestMethod* made = method(location, name);
        made->core().setSource(source.c_str());
        return made;
    }
    // A method attribute of the object with the source.
    void methodAttribute(NwIcon* object, const char* name, const char* source) {
        object->insertAttribute(object->newAttribute(name, FreeAttr::typeMethod), -1);
        object->userAttributes()
            .at(object->userAttributes().count() - 1)
            .method()
            ->setSource(source);
    }
    // Runs the method as a queued call, with everything it queues, and answers the console.
    std::string runQueued(TestMethod* caller) {
        console.output.clear();
        Interpreter::queueCall(caller->core(), caller);
        Interpreter::runPending();
        return console.output;
    }
    std::vector<std::string> traced() {
        std::vector<std::string> names;
        for (Method* listed : TraceRouteMethods::methods())
            names.push_back(listed->getName());
        return names;
    }
};

// Depth first: the subframe's method before the frame's own, which the frame's attribute of the
// name follows; a method whose name differs in letter case only is called too. None runs
// before the caller has ended, and each gets the arguments after the name.
TEST_F(CallByNameTest, CallEveryQueuesTheMethodsOfTheNameInOrderAfterTheCaller) {
    auto* sub = new Network(nullptr, NwObj::modeDerive);
    place(sub, "Sub");
    methodIn(sub, "init", "param a: integer, b: string\nprint \"sub \", a, b\n");
    methodIn(frame, "INIT", "param a: integer, b: string\nprint \"own \", a, b\n");
    methodIn(frame, "other", "print \"not called\"\n");
    methodAttribute(frame, "init", "param a: integer, b: string\nprint \"attribute \", a, b\n");
    TestMethod* caller =
        methodIn(root, "caller", "callEvery(.Model, \"init\", 7, \"x\")\nprint \"caller ends\"\n");
    EXPECT_EQ(runQueued(caller), "caller ends\nsub 7x\nown 7x\nattribute 7x\n");
}

TEST_F(CallByNameTest, CallEveryRefusesWhatIsNoFrameAndANameThatIsNoText) {
    TestMethod* noFrame = methodIn(root, "noFrame", "callEvery(1, \"init\")\n");
    EXPECT_NE(runQueued(noFrame).find("First argument of function 'callEvery' must be a frame."),
              std::string::npos);
    TestMethod* noText = methodIn(root, "noText", "callEvery(.Model, 1)\n");
    EXPECT_NE(runQueued(noText).find("Incompatible types in callEvery, argument 2: string"),
              std::string::npos);
}

// An accepted argument replaces the list; a refused one has emptied it all the same, keeping
// the methods of an array appended before and after the element refused.
TEST_F(CallByNameTest, AnyArgumentEmptiesTheTraceRouteListFirst) {
    methodIn(root, "first", "");
    methodIn(root, "second", "");
    evaluate("setMUTraceRouteMethod(str_to_obj(\".first\"))\n"
             "setMUTraceRouteMethod(str_to_obj(\".second\"))\n");
    EXPECT_EQ(traced(), std::vector<std::string>{"second"});
    Answer previous = evaluate("-> any\nreturn setMUTraceRouteMethod(str_to_obj(\".first\"))\n");
    EXPECT_EQ(previous.object, root->findChild("second")) << "the last method of the previous list";

    struct Refusal {
        const char* argument;
        const char* message;
        std::vector<std::string> kept;
    } const refusals[] = {
        {"1", "Incompatible types in setMUTraceRouteMethod, argument 1: array expected.", {}},
        {".Model", "Incompatible types in setMUTraceRouteMethod, argument 1: method expected.", {}},
        {"splitStringToNum(\"1,2\", \",\")",
         "The array type does not match the expected type.",
         {}},
        {"makeArray(str_to_obj(\".second\"), .Model, str_to_obj(\".first\"))",
         "'setMUTraceRouteMethod': The path 'Model' is invalid or does not specify a method.",
         {"second", "first"}},
    };
    for (const Refusal& refusal : refusals) {
        evaluate("setMUTraceRouteMethod(str_to_obj(\".second\"))\n");
        Answer refused = evaluate(std::string("setMUTraceRouteMethod(") + refusal.argument + ")\n");
        EXPECT_NE(refused.error.find(refusal.message), std::string::npos) << refused.error;
        EXPECT_EQ(traced(), refusal.kept) << refusal.argument;
    }

    EXPECT_EQ(evaluate("-> any\nreturn setMUTraceRouteMethod()\n").text, "[*.second, *.first]");
    evaluate("setMUTraceRouteMethod(void)\n");
    EXPECT_TRUE(traced().empty());
}

TEST_F(CallByNameTest, PathsTurnIntoObjectsAndMethodsAndBack) {
    methodIn(frame, "m", "");
    struct Case {
        const char* expression;
        const char* text;
    } const cases[] = {
        {"obj_to_str(str_to_obj(\".Model.m\"))", ".Model.m"},
        {"obj_to_str(str_to_method(\".Model.m\"))", ".Model.m"},
        {"existsObject(\".Model.m\")", "true"},
        {"existsObject(\".Model.none\")", "false"},
        {"existsMethod(\".Model.m\")", "true"},
        {"existsMethod(\".Model\")", "false"},
        {"makePathRelative(\".Model.m\", .Model)", "self.m"},
        {"makePathRelative(\"m\", str_to_obj(\".Model.m\"))", "self"},
        {"makePathRelative(\".a:b\")", ".a:b"},
        {"makePathRelative(void)", ""},
        {"obj_to_str(void)", "VOID"},
    };
    for (const Case& c : cases) {
        Answer answer = evaluate(std::string("-> any\nreturn ") + c.expression + "\n");
        EXPECT_EQ(answer.error, "") << c.expression;
        EXPECT_EQ(answer.text, c.text) << c.expression;
    }
    Answer missing = evaluate("-> any\nreturn str_to_method(\".Model.none\")\n");
    EXPECT_NE(missing.error.find("'.Model.none' is not a valid path."), std::string::npos);
}

} // namespace
