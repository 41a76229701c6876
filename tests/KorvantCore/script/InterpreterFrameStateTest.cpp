// Single frames and chains read from the keyword text a model file holds them in, as a damaged
// file may give them: a counter, a reference or an operand that names nothing there gives a
// frame that reports an error or a void value, never one that reads outside its code or stack.
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Cell = ByteCode::Cell;

class InterpreterFrameStateTest : public ScriptRunTest {
protected:
    void SetUp() override {
        ScriptRunTest::SetUp();
        outer = methodWithSource("outer", "var a, b, c: integer\ninner(c)\n");
        inner = methodWithSource("inner", "param byref x: integer\nvar y: real\nx := 1\n");
        outer->core().compileIfUncompiled();
        inner->core().compileIfUncompiled();
    }
    void TearDown() override {
        if (read)
            Interpreter::discardChain(read->innermost());
        ObjFileReader::savedObjects().release();
        ScriptRunTest::TearDown();
    }

    // The chain of the text, with "outer" saved as 7 and "inner" as 8.
    CallFrame* readChain(const std::string& text) {
        file.writeText(KeywordTextFile::header("18.0.2") + text);
        ObjFileReader& reader = file.read();
        ObjFileReader::savedObjects().release();
        ObjFileReader::registerSavedObject(outer, 7);
        ObjFileReader::registerSavedObject(inner, 8);
        console.output.clear();
        CallFrame* root = nullptr;
        EXPECT_TRUE(Interpreter::readCallChain(reader, root)) << text;
        read = root;
        return root;
    }

    static std::string outerFrame(const std::string& counter, const std::string& stack) {
        return "\nIntp {\nCore 7\nPtr 9\nPC " + counter + "\nStack {" + stack + "\n}\n}";
    }

    TestMethod* outer = nullptr;
    TestMethod* inner = nullptr;
    CallFrame* read = nullptr;
    KeywordTextFile file;
};

TEST_F(InterpreterFrameStateTest, ACounterOutsideTheCodeGivesTheErrorStub) {
    const ByteCode& code = *outer->core().code();
    const auto cells = static_cast<std::int64_t>(code.cellCount());
    Cell* stop = ByteCode::sharedCode(ByteCode::Shared::stop);
    Cell* failed = ByteCode::sharedCode(ByteCode::Shared::failed);
    const std::string invalid = "Invalid program counter in method .outer";
    struct Case {
        std::string counter;
        Cell* pc;
        Cell* end;
        bool reported;
    };
    const std::vector<Case> cases = {
        {"3", code.cells() + 3, code.cellsEnd(), false},
        {std::to_string(cells), code.cellsEnd(), code.cellsEnd(), false},
        {"-2", stop, stop + 2, false},
        {"-4", failed, failed + 2, false},
        {std::to_string(cells + 1), failed, failed + 2, true},
        {"-9", failed, failed + 2, true},
        {"-9223372036854775807", failed, failed + 2, true},
        {"9223372036854775807", failed, failed + 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        CallFrame* frame = readChain("\nCallChain {" + outerFrame(c.counter, "\n-") + "\n}");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->pc(), c.pc);
        EXPECT_EQ(frame->codeEnd(), c.end);
        EXPECT_EQ(console.lines(),
                  c.reported ? std::vector<std::string>{invalid} : std::vector<std::string>{});
        Interpreter::discardChain(frame);
        read = nullptr;
    }
}

// The method has more locals than the file saved: they start afresh with their declared types.
TEST_F(InterpreterFrameStateTest, MissingLocalsStartAfresh) {
    CallFrame* frame = readChain("\nCallChain {" + outerFrame("0", "\n-\nd 5") + "\n}");
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->values().count(), 4u);
    EXPECT_EQ(frame->localCount(), 3u);
    EXPECT_EQ(frame->slot(1)->getInteger(), 5);
    for (std::int32_t slot : {2, 3}) {
        EXPECT_EQ(frame->slot(slot)->getKind(), TransientObject::kindInteger);
        EXPECT_EQ(frame->slot(slot)->getInteger(), 0);
    }
}

TEST_F(InterpreterFrameStateTest, AByReferenceParameterSharesItsCallersSlot) {
    const std::string callerFrame = outerFrame("0", "\n-\nd 1\nd 2\nd 3");
    CallFrame* root = readChain("\nCallChain {" + callerFrame +
                                "\nIntp {\nCore 8\nPtr a\nPC 0\nStack {\n-\n& 3\n}\n}\n}");
    ASSERT_NE(root, nullptr);
    CallFrame* callee = root->callee();
    ASSERT_NE(callee, nullptr);
    EXPECT_EQ(callee->depth(), root->depth() + 1);
    EXPECT_EQ(callee->slot(1), root->slot(3));
    EXPECT_TRUE(callee->passedByReference(1));
    // The local the file left out is the callee's own.
    EXPECT_EQ(callee->slot(2)->getKind(), TransientObject::kindReal);
    Interpreter::discardChain(callee);
    read = nullptr;

    // A slot the caller does not have: void, and a line says so.
    root = readChain("\nCallChain {" + callerFrame +
                     "\nIntp {\nCore 8\nPtr a\nPC 0\nStack {\n-\n& 40\n}\n}\n}");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->callee(), nullptr);
    EXPECT_EQ(root->callee()->slot(1), &MethodLanguageStatics::voidValue);
    EXPECT_EQ(console.lines(),
              std::vector<std::string>{"Invalid reference parameter & 40 in method .inner"});
}

// Operands name a slot of the frame or a constant of the code by index.
TEST_F(InterpreterFrameStateTest, OperandsThatNameNothingReadAsVoid) {
    CallFrame* frame = readChain("\nCallChain {" +
                                 outerFrame("0", "\n-\nd 1\nd 2\nd 3\nV 2\nL\nd 7\nV 99\nC "
                                                 "123456\n-\nd 4") +
                                 "\n}");
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->values().count(), 9u);
    EXPECT_EQ(frame->values()[4], frame->slot(2));
    EXPECT_EQ(frame->values()[5]->storage(), TransientObject::storageLoop);
    EXPECT_EQ(frame->values()[5]->getInteger(), 7);
    EXPECT_EQ(frame->values()[6], &MethodLanguageStatics::voidValue);
    EXPECT_EQ(frame->values()[7], &MethodLanguageStatics::voidValue);
    EXPECT_EQ(frame->values()[8]->getInteger(), 4);
    EXPECT_EQ(frame->temporaries().count(), 1u);
    EXPECT_EQ(console.lines(), (std::vector<std::string>{
                                   "Invalid operand V 99 in a saved method frame.",
                                   "Invalid operand C 123456 in a saved method frame.",
                               }));
}

// A chain whose method the file does not give is not built.
TEST_F(InterpreterFrameStateTest, AFrameOfAnUnknownMethodFailsItsChain) {
    file.writeText(KeywordTextFile::header("18.0.2") + "\nCallChain {" + outerFrame("0", "\n-") +
                   "\nIntp {\nCore 5\nPtr a\nPC 0\nStack {\n-\n}\n}\n}\nnext 1\n");
    ObjFileReader& reader = file.read();
    ObjFileReader::savedObjects().release();
    ObjFileReader::registerSavedObject(outer, 7);
    CallFrame* root = nullptr;
    console.output.clear();
    EXPECT_FALSE(Interpreter::readCallChain(reader, root));
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(outer->core().activeCount(), 0);
    EXPECT_EQ(std::string(reader.peekKeyword()), "next") << "the chain's block is read to its end";
}

// The object whose deletion waits for the frame is kept with it: read back, it is marked deleted
// with a use of the frame's, written again with the frame, and goes when the frame ends.
TEST_F(InterpreterFrameStateTest, AnObjectWaitingForTheFrameIsKeptWithIt) {
    TestObject* doomed = object(root, "Doomed");
    bool gone = false;
    TestObject::destroyed = [&](TestObject* freed) { gone = gone || freed == doomed; };
    ObjFileReader::registerSavedObject(doomed, 5);
    file.writeText(KeywordTextFile::header("18.0.2") + "\nCallChain {" +
                   "\nIntp {\nCore 7\nPtr 9\nPC 0\nStack {\n-\nd 1\nd 2\nd 3\n}\nD1 5\n}\n}");
    ObjFileReader& reader = file.read();
    ObjFileReader::registerSavedObject(outer, 7);
    CallFrame* root = nullptr;
    ASSERT_TRUE(Interpreter::readCallChain(reader, root));
    ASSERT_NE(root, nullptr);
    read = root;
    EXPECT_EQ(root->pendingDeletion().kept(), doomed);
    EXPECT_TRUE(doomed->hasFlag(NwObj::flagDeleted));

    KeywordTextFile again;
    const std::string text = again.write([&](ObjFileWriter& writer) {
        EXPECT_GT(writer.objectNumber(doomed), 0);
        Interpreter::writeFrameState(*root, writer);
    });
    EXPECT_NE(text.find("\nD1 "), std::string::npos) << text;

    EXPECT_FALSE(gone);
    Interpreter::discardChain(root);
    read = nullptr;
    EXPECT_TRUE(gone) << "its deletion finishes with the frame";
    TestObject::destroyed = {};
}

} // namespace
