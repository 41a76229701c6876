#include "KorvantCore/startup/ModelClose.h"

#include "KorvantCore/methods/TraceRouteMethods.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/ModelState.h"
#include "tests/KorvantCore/startup/ModelCloseFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void countCloseHandlerCall() {
    ++closeHandlerCalls;
}

TEST_F(ModelCloseTest, TheRootsOwnOnCloseMethodDecidesAndIsAskedNothing) {
    methodWithSource("onclosemodel", "param ending: boolean\nprint \"root \", ending");
    EXPECT_FALSE(ModelClose::askCloseModel());
    EXPECT_EQ(Palete::modelState(), Palete::modelLoaded);
    EXPECT_FALSE(ModelClose::closePending());
    EXPECT_EQ(console.output.find("save your model"), std::string::npos);
    Interpreter::runPending();
    EXPECT_NE(console.output.find("root false"), std::string::npos) << console.output;
}

// Having decided, the root's own method closes the model with closeModel: the close does not
// hand the decision back to it, which would run it again after every call.
TEST_F(ModelCloseTest, TheRootsOwnOnCloseMethodClosesTheModelItself) {
    methodWithSource("onclosemodel",
                     "param ending: boolean\nprint \"root \", ending\nprint closeModel\n");
    EXPECT_FALSE(ModelClose::askCloseModel());
    Interpreter::runPending();
    EXPECT_EQ(Palete::modelState(), Palete::modelUnloading);
    EXPECT_TRUE(ModelClose::closePending());
    const std::string& output = console.output;
    const std::size_t first = output.find("root false");
    ASSERT_NE(first, std::string::npos) << output;
    EXPECT_EQ(output.find("root false", first + 1), std::string::npos) << output;
    EXPECT_NE(output.find("save your model"), std::string::npos) << output;
}

// The root's own method may leave the close to a method it calls: the close asks once, and
// the methods, held to the model by their call, end with it.
TEST_F(ModelCloseTest, AMethodTheRootsOwnOnCloseMethodCallsClosesTheModel) {
    methodWithSource("closer", "print \"closer \", closeModel\nprint \"closer after\"\n");
    methodWithSource("onclosemodel", "param ending: boolean\nprint \"root \", ending\ncloser\n"
                                     "print \"root after\"\n");
    EXPECT_FALSE(ModelClose::askCloseModel());
    Interpreter::runPending();
    const std::string& output = console.output;
    EXPECT_EQ(Palete::modelState(), Palete::modelUnloading) << output;
    EXPECT_TRUE(ModelClose::closePending());
    const std::size_t first = output.find("root false");
    ASSERT_NE(first, std::string::npos) << output;
    EXPECT_EQ(output.find("root false", first + 1), std::string::npos) << output;
    EXPECT_NE(output.find("save your model"), std::string::npos) << output;
    EXPECT_EQ(output.find("after"), std::string::npos) << output;
    EXPECT_EQ(Interpreter::liveChains(), 0);
    ModelClose::finishCloseModel();
    EXPECT_EQ(Palete::modelState(), Palete::modelEmpty);
}

TEST_F(ModelCloseTest, LibraryMethodsRunAtOnceOnCloseAndTheModelIsTornDown) {
    NwObjFolder* library = folder(root, "Library");
    NwObjFolder* inner = folder(library, "Parts");
    TestMethod* outer = method(library, "OnCloseModel", {});
    outer->core().setSource("param ending: boolean\nprint \"library \", ending");
    TestMethod* deep = method(inner, "onclosemodel", {});
    deep->core().setSource("param ending: boolean\nprint \"inner \", ending");
    // The root's own is the root's decision in a close that asks, not part of this one.
    methodWithSource("onclosemodel", "param ending: boolean\nprint \"root \", ending");
    ModelState::exceptionsText() = "Access Violation: x, v14.0.2.1258, 12/17/26\n";
    ModelClose::addCloseHandler(countCloseHandlerCall);

    ModelClose::closeModel();
    ModelClose::removeCloseHandler(countCloseHandlerCall);

    EXPECT_NE(console.output.find("library false"), std::string::npos) << console.output;
    EXPECT_NE(console.output.find("inner false"), std::string::npos) << console.output;
    EXPECT_EQ(console.output.find("root"), std::string::npos) << console.output;
    EXPECT_EQ(closeHandlerCalls, 1);
    EXPECT_EQ(Palete::modelState(), Palete::modelUnloading);
    EXPECT_TRUE(ModelClose::closePending());
    EXPECT_TRUE(ModelState::exceptionsText().empty());

    ModelClose::finishCloseModel();
    EXPECT_EQ(Palete::modelState(), Palete::modelEmpty);
    EXPECT_FALSE(ModelClose::closePending());
}

TEST_F(ModelCloseTest, WithoutBoxesTheQuestionAnswersNoAndTheModelCloses) {
    EXPECT_TRUE(ModelClose::askCloseModel());
    EXPECT_NE(console.output.find("Would you like to save your model?"), std::string::npos);
    EXPECT_EQ(Palete::modelState(), Palete::modelUnloading);
}

TEST_F(ModelCloseTest, ClosingWithoutAModelDoesNothingAndAnswersTrue) {
    Palete::setModelState(Palete::modelEmpty);
    EXPECT_TRUE(ModelClose::askCloseModel());
    EXPECT_FALSE(ModelClose::closePending());
    EXPECT_EQ(Palete::modelState(), Palete::modelEmpty);
}

TEST_F(ModelCloseTest, AnOpenFinishesAPendingCloseFirst) {
    ModelClose::closeModel();
    ASSERT_TRUE(ModelClose::closePending());
    ModelOpen::loadModel("/nonexistent/model.tolv", nullptr, nullptr, true);
    EXPECT_FALSE(ModelClose::closePending());
    EXPECT_EQ(Palete::modelState(), Palete::modelEmpty);
}

// The links the model registered for the whole run go with its close.
TEST_F(ModelCloseTest, TheTraceMethodsAreReleasedWhenTheModelCloses) {
    TraceRouteMethods::append(*methodWithSource("trace", ""));
    ASSERT_TRUE(TraceRouteMethods::any());
    ModelClose::closeModel();
    EXPECT_FALSE(TraceRouteMethods::any());
}

} // namespace
