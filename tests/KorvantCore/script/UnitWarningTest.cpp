/*
 * Checks where a unit mismatch ends up: as a failure of the running frame, as a line on the
 * console, or nowhere. That depends on the kind of the frame, the syntax of its method and whether
 * the console is visible. The tests build a frame by hand around a method of the object tree, then
 * either report on it directly or make it the interpreter's current frame before the arguments of
 * a member are checked.
 */
#include "KorvantCore/script/UnitWarning.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace unitWarningTest {

class UnitWarningTest : public ObjectModelTest {
protected:
    // The frame was built on a method of the object tree, so it goes before the base fixture
    // cleans up.
    void TearDown() override {
        frame.reset();
        ObjectModelTest::TearDown();
    }

    // Emplacing destroys the frame of an earlier call, so one frame lives at a time and its error
    // state must be read before the next call.
    CallFrame& frameOf(TestMethod& method, CallFrame::Kind kind) {
        frame.emplace(method.core(), &method, nullptr, CallFrame::Form::ordinary,
                      std::vector<TransientObject*>{}, nullptr);
        frame->setKind(kind);
        const ByteCode* code = method.core().code();
        frame->setCode(code->cells(), code->cellsEnd());
        frame->nextCell();
        return *frame;
    }

    // A method whose text was saved in the old syntax.
    TestMethod* oldSyntaxMethod() {
        TestMethod* old = method(root, "Old");
        // The old syntax comes in by reading a saved program with an is-do-end body. The check of
        // isOldSyntax guards the tests that build on it.
        file.writeText(KeywordTextFile::header("18.0.0") + "\nprogram \"is\ndo\nend;\"\nend\n");
        EXPECT_TRUE(old->core().readFrom(file.read()));
        EXPECT_TRUE(old->core().isOldSyntax());
        return old;
    }

    std::optional<CallFrame> frame;
    KeywordTextFile file;
};

// The formula case uses the method of the current syntax, which failed as a method, so the frame's
// kind counts before the syntax does. With the console hidden the mismatch leaves no trace at all:
// no output and no failure.
TEST_F(UnitWarningTest, MethodsOfTheCurrentSyntaxFailOthersWarnOnTheConsole) {
    TestMethod* current = method(root, "Current");
    UnitWarning::report(frameOf(*current, CallFrame::kindMethod), UnitWarning::combined);
    EXPECT_TRUE(frame->failed());
    EXPECT_EQ(frame->errorText(), loadResourceStringUtf8(UnitWarning::combined));
    EXPECT_EQ(console.output, "");

    TestMethod* old = oldSyntaxMethod();
    UnitWarning::report(frameOf(*old, CallFrame::kindMethod), UnitWarning::assigned);
    EXPECT_FALSE(frame->failed());
    EXPECT_EQ(console.output, "Warning in method '.Old' in line 1: The units of the left and "
                              "right sides of the assignment do not match.\n");

    // Output piles up over the reports, so it is emptied before the next exact comparison.
    console.output.clear();
    UnitWarning::report(frameOf(*current, CallFrame::kindFormula), UnitWarning::combined);
    EXPECT_FALSE(frame->failed());
    EXPECT_EQ(console.output,
              "Warning in formula called by '<FORMULA>': The units of the combined values do not "
              "match.\n");

    console.output.clear();
    setConsoleVisible(false);
    UnitWarning::report(frameOf(*old, CallFrame::kindMethod), UnitWarning::combined);
    EXPECT_FALSE(frame->failed());
    EXPECT_EQ(console.output, "") << "a hidden console shows no warning";
}

// A member whose parameter is a length, called from a running method with a time.
TEST_F(UnitWarningTest, AnArgumentOfAnotherUnitIsTakenWithAWarningOfTheRunningMethod) {
    MemberRow row{1, "resize",     memberEnglish,  dtVoid,          {dtLength}, 0,        1,
                  0, memberMethod, memberStandard, categoryGeneral, false,      {nullptr}};
    TestMethod* current = method(root, "Current");
    // The current frame is shared interpreter state. It is put back at the end, because the test's
    // frame is destroyed in TearDown and the pointer would dangle.
    CallFrame* before = Interpreter::currentFrame();
    Interpreter::setCurrentFrame(&frameOf(*current, CallFrame::kindMethod));
    auto check = [&row](const TransientObject& argument, TransientObject& result) {
        TransientObject* arguments[] = {const_cast<TransientObject*>(&argument)};
        MemberAccess request;
        // A refused argument leaves its error number in this value.
        request.result = &result;
        request.arguments = arguments;
        request.argumentCount = 1;
        return MemberDescriptor::checkArguments(row, request);
    };
    TransientObject time;
    time.setTime(5);
    TransientObject result;
    EXPECT_TRUE(check(time, result));
    EXPECT_FALSE(frame->failed()) << "only a warning";
    EXPECT_EQ(console.output, "Warning in method '.Current' in line 1: The passed argument has an "
                              "unexpected unit.\n");
    console.output.clear();
    TransientObject text;
    // The text reads like a length but is not converted: the call is refused with an error and no
    // unit warning.
    text.setString("5 m");
    EXPECT_FALSE(check(text, result));
    EXPECT_EQ(result.getErrorNumber(), 8044u);
    EXPECT_EQ(console.output, "");

    TestMethod* old = oldSyntaxMethod();
    // The argument check stays silent for the old syntax, although report called directly on such
    // a method does write a warning.
    Interpreter::setCurrentFrame(&frameOf(*old, CallFrame::kindMethod));
    TransientObject quiet;
    EXPECT_TRUE(check(time, quiet));
    EXPECT_EQ(console.output, "") << "methods of the old syntax are not warned";
    Interpreter::setCurrentFrame(before);
}

} // namespace unitWarningTest
