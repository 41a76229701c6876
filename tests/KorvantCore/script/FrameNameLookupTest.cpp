// Names looked up in a method's frame as the method editor looks up the name under the caret:
// the method's variables in scope at a line before the model, the model's objects and
// attributes from the frame's place, and the cells that indexes select.
#include "KorvantCore/script/FrameNameLookup.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/script/ListRunFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using T = TransientObject;
using Mode = FrameNameLookup::Mode;

class FrameNameLookupTest : public ListRunTest {
protected:
    void SetUp() override {
        ListRunTest::SetUp();
        objects = carry<Table>("O", new Table(nullptr, List::copyMode));
        tableHolder = root->findChild(ZYQ_TableString("O").getEntry());
        ASSERT_NE(tableHolder, nullptr);
        objects->setDataType(ldtObject);
        named = new TestNode("A");
        root->adopt(named, false);
        T value;
        value.setObjectPath(named);
        ASSERT_TRUE(objects->setCell(1, 1, value, false));
        // Line 5 declares a local in the body; the local "L" hides the list of that name.
        method = methodWithSource("m", "param n: integer\nvar i: integer\nvar L: integer\n"
                                       "print 1\nvar late: integer\nprint late\n");
        method->core().compileIfUncompiled();
        ASSERT_TRUE(method->core().isCompiled());
        // Without an argument "n" holds a fresh integer (the call itself is refused).
        frame = Interpreter::newCallFrame(method->core(), method, nullptr, {});
        ASSERT_EQ(frame->paramCount() + frame->localCount(), 4u);
    }
    void TearDown() override {
        Interpreter::releaseFrame(frame);
        ListRunTest::TearDown();
    }

    // The frame stands at the statement of the line.
    void standAt(std::int32_t line) {
        std::int64_t cell = 0;
        ASSERT_EQ(method->core().lineToCell(line, cell), line);
        frame->setPc(method->core().code()->cells() + cell + 1);
        ASSERT_EQ(FrameNameLookup::currentLine(*frame), line);
    }

    // The object a path names, or null.
    NwObj* objectAt(const std::string& path, std::int32_t line, Mode mode) {
        T found;
        return FrameNameLookup::resolveName(*frame, path, line, true, mode, found)
                   ? found.getObjectIfObject()
                   : nullptr;
    }

    Table* objects = nullptr;
    NwObj* tableHolder = nullptr;
    TestNode* named = nullptr;
    TestMethod* method = nullptr;
    CallFrame* frame = nullptr;
};

TEST_F(FrameNameLookupTest, ANamePathStandsForWhatTheMethodWouldReachFromItsPlace) {
    standAt(4);
    const struct {
        const char* path;
        Mode mode;
        NwObj* found;
    } cases[] = {
        {"A", Mode::names, named},
        {".A", Mode::names, named},
        {"basis.A", Mode::names, named},
        {"self", Mode::names, method},
        {"?", Mode::names, method},
        {"current.O", Mode::names, tableHolder},
        // Directly the name itself, indexes or not; followed, what the cell holds.
        {"O[1,1]", Mode::names, tableHolder},
        {"O[1,1]", Mode::followed, named},
        {"O[1, n]", Mode::followed, nullptr},
        {"O[2,1]", Mode::followed, nullptr},
        {"O", Mode::followed, nullptr},
        {"A", Mode::followed, nullptr},
        // A variable comes before the model: the local "L" holds no object.
        {"L", Mode::names, nullptr},
        {"Missing", Mode::names, nullptr},
        {"A.Missing", Mode::names, nullptr},
        {"O[1", Mode::followed, nullptr},
        {"", Mode::names, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(objectAt(c.path, 4, c.mode), c.found);
    }
}

TEST_F(FrameNameLookupTest, AnIndexNamedByAVariableTakesTheVariablesValue) {
    standAt(4);
    frame->slot(1)->setInteger(1);
    EXPECT_EQ(objectAt("O[1, n]", 4, Mode::followed), named);
    frame->slot(2)->setInteger(1);
    EXPECT_EQ(objectAt("O[i,n]", 4, Mode::followed), named);
    T cell;
    ASSERT_TRUE(FrameNameLookup::resolveName(*frame, "T[2,3]", 4, false, Mode::values, cell));
    EXPECT_EQ(cell.getKind(), T::kindInteger);
    EXPECT_EQ(cell.getInteger(), 7);
    ASSERT_TRUE(FrameNameLookup::resolveName(*frame, "n", 4, false, Mode::names, cell));
    EXPECT_EQ(cell.getInteger(), 1);
}

TEST_F(FrameNameLookupTest, ABuiltinWithoutParametersGivesItsValueUnlessItChangesSomething) {
    T value;
    ASSERT_TRUE(FrameNameLookup::resolveName(*frame, "modelState", 4, false, Mode::names, value));
    EXPECT_EQ(value.getKind(), T::kindString);
    ASSERT_TRUE(
        FrameNameLookup::resolveName(*frame, "ApplicationVersion", 4, false, Mode::names, value));
    EXPECT_EQ(value.getKind(), T::kindInteger);
    // Emptying the console is no value to look at.
    EXPECT_FALSE(
        FrameNameLookup::resolveName(*frame, "clearConsole", 4, false, Mode::names, value));
}

TEST_F(FrameNameLookupTest, ALocalDeclaredInTheBodyIsSeenOnlyWhereItIsInScope) {
    const std::string notVisible =
        ResMessage::loadUtf8With1(FrameNameLookup::localNotVisibleMessage,
                                  MsgArg::fromString("late"))
            .formatUtf8();
    const std::string hidden =
        ResMessage::loadUtf8With1(FrameNameLookup::hiddenByLocalMessage, MsgArg::fromString("late"))
            .formatUtf8();
    const struct {
        std::int32_t standing;
        std::int32_t asked;
        bool found;
        std::string error;
    } cases[] = {
        // Not yet declared where the frame stands: a line at or after the declaration has it
        // out of scope, a line before it looks on into the model.
        {4, 6, false, notVisible},
        {4, 4, false, ""},
        // Declared where the frame stands: a line before the declaration has it hidden.
        {6, 6, true, ""},
        {6, 4, false, hidden},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.standing) + " " + std::to_string(c.asked));
        standAt(c.standing);
        T found;
        EXPECT_EQ(FrameNameLookup::resolveName(*frame, "late", c.asked, false, Mode::names, found),
                  c.found);
        if (c.error.empty()) {
            EXPECT_NE(found.getKind(), T::kindError);
        } else {
            ASSERT_EQ(found.getKind(), T::kindError);
            EXPECT_EQ(found.getErrorText(), c.error);
        }
    }
}

} // namespace
