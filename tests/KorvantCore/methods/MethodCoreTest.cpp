/*
 * Checks how method cores share, own, compile, save and encrypt their source, mostly with a small
 * compiler that makes one statement of each source line, so the expected cells can be counted by
 * hand. The tests build short chains of origins and derived methods, change one core and then
 * compare pointers as well as texts, since equal pointers mean sharing. Keyword text takes the way
 * through a file in both directions. The compile entry and the list of compile calls are static:
 * SetUp must install and clear them, and TearDown restores the entry. The encryption tests
 * additionally reset the method key.
 */
#include "KorvantCore/methods/MethodCore.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/CompileMessages.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpec.h"
#include "KorvantCore/startup/ModelFileSettings.h"
#include "KorvantCore/util/LockText.h"
#include "KorvantCore/util/SecretText.h"
#include "platform/registry/RegistryStore.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/util/CipherRefused.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A compiler for the core's bookkeeping: each source line becomes one statement (its line
// marker), a line "fail" fails the compile, a line "warn" warns, and the head declares one
// integer parameter per line that begins with "param".
struct LineCompiler {
    // The compile entry is a plain function without an object behind it, so the record of its
    // calls has to be static. The modes are kept in call order, which lets a test see both how
    // often and how a core was compiled.
    static std::vector<MethodCore::CompileMode> calls;

    // Quick reads the head alone, body makes the code alone, and any other mode does both. The
    // outcome is a pair: error first, then warning.
    static MethodCore::CompileOutcome compile(MethodCore& core, MethodCore::CompileMode mode) {
        calls.push_back(mode);
        std::vector<std::string> lines;
        // At the last line "end" stands on the terminating zero, the step leaves "line" there and
        // the loop stops. "a\nb" gives two lines, "a\n" gives one and an empty text none.
        for (const char *line = core.source(), *end; *line; line = *end ? end + 1 : end) {
            end = std::strchr(line, '\n');
            if (!end)
                end = line + std::strlen(line);
            lines.emplace_back(line, end);
        }
        // A body compile follows an earlier quick one that has already declared the parameters;
        // appending them again would double the count.
        if (mode != MethodCore::CompileMode::body) {
            for (const std::string& line : lines)
                if (line.starts_with("param"))
                    core.parameters().append(1)->kind = TransientObject::kindInteger;
        }
        // Leaves before any code is set, so a core that was only compiled quickly still has to be
        // compiled when its code is needed.
        if (mode == MethodCore::CompileMode::quick)
            return {false, false};
        bool warning = false;
        std::vector<ByteCode::Cell> cells;
        std::vector<std::int64_t> starts;
        for (const std::string& line : lines) {
            // Gives up before setCode, so no code comes from a failed source. A warning from an
            // earlier line is still reported: "warn\nfail" gives error and warning together.
            if (line == "fail")
                return {true, warning};
            warning |= line == "warn";
            // The start is noted before the line's two cells are added, so three lines start at
            // cells 0, 2 and 4, with the end of the code at cell 6.
            starts.push_back(static_cast<std::int64_t>(cells.size()));
            cells.push_back(ByteCode::integerCell(7)); // an operand cell
            cells.push_back(ByteCode::opcodeCell(Opcode::EndStatement));
        }
        cells.push_back(ByteCode::opcodeCell(Opcode::EndOfCode));
        // One kind belongs to each cell. The first entry exists even for an empty text, because
        // the end cell has been added by now.
        std::vector<std::uint8_t> kinds(cells.size(), ByteCode::cellPlain);
        kinds[0] = ByteCode::cellInteger;
        core.code()->setCode(cells.data(), kinds.data(), cells.size(), starts.data(),
                             static_cast<std::int32_t>(starts.size()));
        return {false, warning};
    }
};

std::vector<MethodCore::CompileMode> LineCompiler::calls;

class MethodCoreTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        // The entry is kept before it is replaced, both for TearDown and for the test that puts
        // the system's compiler back for a while.
        installedEntry = MethodCore::compileEntry();
        MethodCore::setCompileEntry(&LineCompiler::compile);
        LineCompiler::calls.clear();
    }
    void TearDown() override {
        MethodCore::setCompileEntry(installedEntry);
        ObjectModelTest::TearDown();
    }

    // A method derived from the origin; it goes with the origin.
    static Method* derive(Method* origin) {
        return static_cast<Method*>(origin->cloneObject(NwObj::modeDerive));
    }

    // The core of a method read from the text of a "Method" block's core keywords; the keyword
    // that follows them is "end".
    bool readCore(MethodCore& core, const std::string& keywords) {
        // The keywords passed in begin with a newline and end without one, as the closing "end"
        // brings its own. The check of the pending keyword counts for refused cores too: reading
        // must go past all of the core's keywords even when the result is false.
        file.writeText(KeywordTextFile::header("18.0.0") + keywords + "\nend\n");
        ObjFileReader& reader = file.read();
        bool read = core.readFrom(reader);
        EXPECT_STREQ(reader.peekKeyword(), "end") << "the next keyword stays pending";
        return read;
    }

    // Gives the core's keywords without the file header, ended by one newline. Callers that feed
    // the text to readCore again cut this last character off.
    std::string written(const MethodCore& core) {
        return file.write([&core](ObjFileWriter& writer) { core.writeTo(writer); });
    }

    KeywordTextFile file;
    // The system's compiler, installed when the core started.
    MethodCore::CompileEntry installedEntry = nullptr;
};

TEST_F(MethodCoreTest, ANullSourceIsTheEmptyTextOfTheCoresSyntax) {
    Method* fresh = method(root, "Fresh");
    fresh->core().setSource(nullptr);
    EXPECT_STREQ(fresh->core().source(), "");

    Method* old = method(root, "Old");
    // The keyword decides the syntax: "program" brings a source in the old one, "prog2" in the
    // present one. The empty text of the old syntax is therefore not "" but the bare frame "is",
    // "do", "end;".
    ASSERT_TRUE(readCore(old->core(), "\nprogram \"is\ndo\n  print 1;\nend;\""));
    ASSERT_TRUE(old->core().isOldSyntax());
    old->core().setSource(nullptr);
    EXPECT_STREQ(old->core().source(), "is\ndo\nend;");
    EXPECT_TRUE(old->core().isOldSyntax()) << "the syntax stays";
}

TEST_F(MethodCoreTest, AChangedClassSourceReachesEveryInheritingCoreAtOnce) {
    Method* base = method(root, "Base");
    Method* child = derive(base);
    Method* grandchild = derive(child);
    Method* own = derive(base);
    Method* belowOwn = derive(own);
    // Up to here all four derived cores inherit from base. Setting a source turns this one into an
    // owner and splits the tree: child and grandchild stay with base, while belowOwn now follows
    // own.
    own->core().setSource("own");
    ASSERT_TRUE(own->core().ownsSource());

    base->core().setSource("one\nparam x\nthree");

    for (Method* inheriting : {child, grandchild}) {
        MethodCore& core = inheriting->core();
        EXPECT_FALSE(core.ownsSource());
        // Both sides are character pointers, so this compares addresses and not letters; a copy
        // with the same text would fail. The following checks ask the same of code and
        // declarations.
        EXPECT_EQ(core.source(), base->core().source()) << "the very text, shared";
        EXPECT_EQ(core.code(), base->core().code());
        EXPECT_EQ(core.declarations(), base->core().declarations());
        EXPECT_EQ(core.parameterCount(), 1);
        EXPECT_EQ(core.sourceOwner(), &base->core());
    }
    EXPECT_TRUE(base->core().isCompiled());
    EXPECT_STREQ(own->core().source(), "own") << "a core with its own source keeps it";
    EXPECT_NE(own->core().code(), base->core().code());
    EXPECT_EQ(belowOwn->core().source(), own->core().source())
        << "cores below one with its own source inherit from it";
    EXPECT_EQ(belowOwn->core().sourceOwner(), &own->core());
}

TEST_F(MethodCoreTest, SettingTheSourceOfAnInheritingCoreLeavesTheOriginAlone) {
    Method* base = method(root, "Base");
    base->core().setSource("base");
    Method* child = derive(base);
    Method* grandchild = derive(child);
    // The address alone would not show a change made in place, and the text alone would not show a
    // new copy, so both are checked after the child's source is set.
    const char* baseSource = base->core().source();
    ByteCode* baseCode = base->core().code();

    child->core().setSource("child");

    EXPECT_TRUE(child->core().ownsSource());
    EXPECT_EQ(base->core().source(), baseSource);
    EXPECT_STREQ(base->core().source(), "base");
    EXPECT_EQ(base->core().code(), baseCode);
    EXPECT_TRUE(base->core().isCompiled());
    EXPECT_EQ(grandchild->core().code(), child->core().code())
        << "what derives from the changed core follows it";
    EXPECT_STREQ(grandchild->core().source(), "child");
}

TEST_F(MethodCoreTest, RecompilingSwapsTheCodeWithTheSpareInsteadOfMakingOne) {
    Method* base = method(root, "Base");
    Method* child = derive(base);
    base->core().setSource("first");
    ByteCode* compiled = base->core().code();
    // There is one spare for all cores. With code A in the core and B as the spare, the next
    // compile leaves B in the core and A, emptied, as the spare.
    ByteCode* spare = MethodCore::spareCode();
    ASSERT_NE(compiled, spare);

    base->core().setSource("second\nthird");

    EXPECT_EQ(base->core().code(), spare) << "the spare became the core's code";
    EXPECT_EQ(MethodCore::spareCode(), compiled) << "the old code is the next spare";
    EXPECT_FALSE(MethodCore::spareCode()->cellKinds()) << "and it is cleared";
    EXPECT_EQ(base->core().code()->lineCount(), 2);
    // The child has to move along in the same step: a pointer left on the old code would now point
    // at the spare, which the next compile of some other core fills.
    EXPECT_EQ(child->core().code(), spare) << "the inheriting core left the old code";
}

TEST_F(MethodCoreTest, CopiesOwnTheirSourceAndDerivedObjectsShareIt) {
    Method* base = method(root, "Base");
    base->core().setSource("text");
    Method* derived = derive(base);
    auto* newClass = static_cast<Method*>(base->cloneObject(NwObj::modeNewClass));
    // The duplicate is taken from the derived method and not from base, so it shares base's text
    // as its template does. A duplicate in this sense is thus different from a copy, which gets
    // its own text.
    auto* duplicate = static_cast<Method*>(derived->cloneObject(NwObj::modeDuplicate));
    auto* copy = static_cast<Method*>(base->cloneObject(NwObj::modeCopy));

    EXPECT_FALSE(derived->core().ownsSource());
    EXPECT_FALSE(duplicate->core().ownsSource()) << "the same as its template";
    EXPECT_EQ(duplicate->core().source(), base->core().source());
    for (Method* own : {newClass, copy}) {
        EXPECT_TRUE(own->core().ownsSource());
        // A different address with the same letters shows a real copy, so later changes on either
        // side cannot reach the other.
        EXPECT_NE(own->core().source(), base->core().source());
        EXPECT_STREQ(own->core().source(), "text");
        EXPECT_FALSE(own->core().isCompiled()) << "compiled when first needed";
    }
    // Neither lies in the model: freed here, the derived ones with their origin.
    newClass->destroyNow();
    copy->destroyNow();
}

TEST_F(MethodCoreTest, LoadedCoresCompileOnFirstNeed) {
    Method* loaded = method(root, "Loaded");
    Method* child = derive(loaded);
    // Making and deriving the methods may have called the compiler already; the list is emptied so
    // that it holds the calls of loading alone.
    LineCompiler::calls.clear();
    ASSERT_TRUE(readCore(loaded->core(), "\nprog2 \"param a\nparam b\nbody\""));

    EXPECT_EQ(LineCompiler::calls, std::vector{MethodCore::CompileMode::quick});
    EXPECT_FALSE(loaded->core().isCompiled());
    EXPECT_EQ(loaded->core().parameterCount(), 2) << "the head is known at once";
    // Reading changes this one core. The child was derived before, so the new source and code must
    // be handed down to it explicitly.
    loaded->core().propagate();
    EXPECT_EQ(child->core().code(), loaded->core().code());

    std::int64_t cell = -1;
    EXPECT_EQ(child->core().lineToCell(3, cell), 3) << "the inheriting core needs the code";
    // The third line starts at cell 4, and the position given is the cell just before it, as for a
    // statement that has finished.
    EXPECT_EQ(cell, 3);
    // Asking through the child compiled the shared code once, in body mode: the head was known
    // from loading and is not read a second time.
    EXPECT_EQ(LineCompiler::calls,
              (std::vector{MethodCore::CompileMode::quick, MethodCore::CompileMode::body}));
    EXPECT_TRUE(loaded->core().isCompiled());
    EXPECT_EQ(loaded->core().parameterCount(), 2) << "a body compile keeps the declarations";
    loaded->core().ensureCompiled();
    EXPECT_EQ(LineCompiler::calls.size(), 2u) << "compiled once";
}

TEST_F(MethodCoreTest, ACoreReadWithoutSourceTakesItsOriginsAfterLoading) {
    Method* base = method(root, "Base");
    base->core().setSource("inherited");
    Method* derived = derive(base);
    // These two cores are made beside the ones the methods already have. In reading mode they
    // start without code, as after a file that brought no source; the first belongs to a method
    // with an origin, the second to one without.
    MethodCore readInherited(nullptr, *derived, false, MethodCore::modeReading);
    MethodCore readAlone(nullptr, *base, false, MethodCore::modeReading);
    EXPECT_EQ(readInherited.code(), nullptr);
    EXPECT_EQ(readInherited.parameterCount(), 0);

    // This step decides where the source comes from. With an origin the core shares its text and
    // code, without one it becomes the owner of an empty text with code of its own.
    readInherited.completeAfterLoad();
    readAlone.completeAfterLoad();

    EXPECT_FALSE(readInherited.ownsSource());
    EXPECT_EQ(readInherited.source(), base->core().source());
    EXPECT_EQ(readInherited.code(), base->core().code());
    EXPECT_TRUE(readAlone.ownsSource());
    EXPECT_STREQ(readAlone.source(), "");
    EXPECT_NE(readAlone.code(), nullptr);
}

TEST_F(MethodCoreTest, CompileOutcomesAreRecordedAndHandedDown) {
    Method* base = method(root, "Base");
    Method* child = derive(base);
    // The order of the cases matters: the warning is followed by an error with a warning, and the
    // last source is a good one, so flags left over from the case before would be noticed.
    const struct {
        const char* source;
        bool error;
        bool warning;
    } cases[] = {
        {"a\nb", false, false},
        {"a\nwarn", false, true},
        {"warn\nfail", true, true},
        {"a", false, false},
    };
    for (const auto& c : cases) {
        base->core().setSource(c.source);
        for (Method* m : {base, child}) {
            EXPECT_EQ(m->core().hasSyntaxError(), c.error) << c.source;
            EXPECT_EQ(m->core().hadWarning(), c.warning) << c.source;
            EXPECT_EQ(m->core().isCompiled(), !c.error) << c.source;
        }
    }
    base->core().setSource("fail");
    LineCompiler::calls.clear();
    std::int64_t cell = -1;
    // The line is asked of the child, which shares the error. The answer is -1 for "no code", and
    // the compiler is not started again for a source known to fail.
    EXPECT_EQ(child->core().lineToCell(1, cell), -1);
    EXPECT_TRUE(LineCompiler::calls.empty()) << "a source with an error is not compiled again";
}

TEST_F(MethodCoreTest, CompilingWithoutACompilerOrInTheOldSyntaxFailsWithAReason) {
    // The system's compiler is needed here, since the small one of these tests knows no syntax and
    // would accept the text.
    MethodCore::setCompileEntry(installedEntry);
    Method* old = method(root, "Old");
    ASSERT_TRUE(readCore(old->core(), "\nprogram \"is\ndo\n:=\nend;\""));
    // The result tells of failure: true means that the compile went wrong and the reason can be
    // fetched with lastCompileErrorText().
    EXPECT_TRUE(old->core().compileFull());
    EXPECT_TRUE(old->core().hasSyntaxError());
    EXPECT_FALSE(old->core().isCompiled());
    EXPECT_STREQ(lastCompileErrorText(), "Syntax error near line 3 at ':='.");
    // The failed compile adds the keyword SyntaxError to what is saved, so the state outlasts
    // saving and loading.
    EXPECT_EQ(written(old->core()), "\nprogram \"is\ndo\n:=\nend;\"\nSyntaxError\n")
        << "the text stays as it was read";

    MethodCore::setCompileEntry(nullptr);
    Method* plain = method(root, "Plain");
    // The source is stored even though nothing can compile it; the core is then marked just like
    // one with a wrong text.
    plain->core().setSource("x");
    EXPECT_TRUE(plain->core().hasSyntaxError());
    EXPECT_FALSE(plain->core().isCompiled());
    EXPECT_STREQ(lastCompileErrorText(),
                 "Error in line 1: No method-language compiler is installed.");
}

TEST_F(MethodCoreTest, TheCoresKeywordsAreWrittenAsTheyWereRead) {
    const char* blocks[] = {
        "\nprogram \"is\n\tlocal i : integer;\ndo\n  i := 1;\nend;\""
        "\nbreakpoints 2 3 4\nSyntaxError\nlocalBPs 1 3\ntextmarks (0,5) (7,12)",
        "\nprog2 \"do\n  print 1\nend\"\nlocalBPs 2 1 2",
        "\nprog2 \"\"",
    };
    for (const char* block : blocks) {
        Method* read = method(root, "Read");
        ASSERT_TRUE(readCore(read->core(), block));
        EXPECT_EQ(written(read->core()), std::string(block) + "\n") << "the writer ends the text";
        read->destroyNow();
    }
}

TEST_F(MethodCoreTest, InheritingCoresWriteOnlyTheirOwnMarks) {
    Method* base = method(root, "Base");
    ASSERT_TRUE(readCore(base->core(), "\nprog2 \"a\nb\"\nbreakpoints 1 2"));
    Method* child = derive(base);
    // Without "prog2" the child stays an heir. It takes its own instance breakpoints and text
    // marks, while the class breakpoints of base remain shared by pointer and must not turn up in
    // its saved text, where they would be stored twice.
    ASSERT_TRUE(readCore(child->core(), "\nlocalBPs 1 1\ntextmarks (1,2)"));
    EXPECT_EQ(child->core().classBreakpoints(), base->core().classBreakpoints());
    EXPECT_EQ(written(child->core()), "\nlocalBPs 1 1\ntextmarks (1,2)\n");
}

TEST_F(MethodCoreTest, ClearingBreakpointsReachesEveryCoreSharingTheClassList) {
    Method* base = method(root, "Base");
    ASSERT_TRUE(readCore(base->core(), "\nprog2 \"a\nb\"\nbreakpoints 1 2\nlocalBPs 1 2"));
    Method* child = derive(base);
    Method* grandChild = derive(child);
    ASSERT_TRUE(readCore(grandChild->core(), "\nlocalBPs 1 1"));
    ASSERT_EQ(grandChild->core().classBreakpoints(), base->core().classBreakpoints());

    // Cleared from a core that only inherits the list: the source owner's list goes.
    grandChild->core().clearAllBreakpoints();
    EXPECT_EQ(base->core().classBreakpoints(), nullptr);
    EXPECT_EQ(child->core().classBreakpoints(), nullptr);
    EXPECT_EQ(grandChild->core().classBreakpoints(), nullptr);
    EXPECT_TRUE(grandChild->core().instanceBreakpoints().empty());
    EXPECT_EQ(base->core().instanceBreakpoints().size(), 1u) << "instance breakpoints stay apart";
    EXPECT_EQ(written(base->core()), "\nprog2 \"a\nb\"\nlocalBPs 1 2\n");
}

TEST_F(MethodCoreTest, SettingsOfOldEditorsAreReadAndDropped) {
    Method* read = method(root, "Read");
    // The five settings must be consumed one by one. Were one unknown to the core, reading would
    // stop there and readCore would find that keyword pending instead of "end".
    ASSERT_TRUE(readCore(read->core(), "\nprog2 \"x\"\ndisplaystyle 3\nstylemask 255\ntabsize 4"
                                       "\nshiftwidth 2\nidentoffset 8"));
    EXPECT_STREQ(read->core().source(), "x");
    EXPECT_EQ(written(read->core()), "\nprog2 \"x\"\n");
}

TEST_F(MethodCoreTest, AnEncryptedMethodWhoseDigestFailsIsRefusedWithoutEndingTheProcess) {
    const char* blocks[] = {
        "\nprog2 \"cipher\"\nkey \"wrapped\"",                      // no digest
        "\nprog2 \"cipher\"\nkey \"wrapped\"\ndigest \"mismatch\"", // a digest that does not fit
    };
    // The method key is read first: its warning of the default key stays out of the output.
    methodKeyPair();
    for (const char* block : blocks) {
        Method* read = method(root, "Secret");
        console.output.clear();
        // The core must be refused as a whole: keeping the cipher text without its encrypted state
        // would show it as a plain source, and keeping both would let an altered method pass as a
        // sound one.
        EXPECT_FALSE(readCore(read->core(), block));
        EXPECT_EQ(console.output, "The model file is corrupted: the encrypted method '.Secret' "
                                  "fails its digest check and is not loaded.\n");
        EXPECT_FALSE(read->core().isEncrypted());
        EXPECT_STREQ(read->core().source(), "") << "nothing of the cipher text stays";
        read->destroyNow();
    }
}

TEST_F(MethodCoreTest, SignatureTextNamesTheDeclaredKinds) {
    Method* m = method(root, "Sig");
    std::string text;
    m->core().signatureText(text);
    // Without parameters and with a void result nothing is added, not even an empty pair of
    // parentheses. The text is appended to what the caller passes in, which is why "Sig" is put
    // there before the second call.
    EXPECT_EQ(text, "");
    EXPECT_EQ(m->core().resultKind(), TransientObject::kindVoid);

    TypeSpec* parameters = m->core().parameters().append(3);
    parameters[0].kind = TransientObject::kindInteger;
    parameters[1].kind = TransientObject::kindString;
    parameters[2].kind = TransientObject::kindAny;
    auto* result = static_cast<TypeSpec*>(BaseDLL::FastMalloc(sizeof(TypeSpec)));
    // Allocated memory has no defined content, so the whole struct is zeroed before its kind is
    // set. The core receives the pointer itself, and the test does not free it.
    std::memset(static_cast<void*>(result), 0, sizeof(TypeSpec));
    result->kind = TransientObject::kindReal;
    m->core().setResultType(result);
    text = "Sig";
    m->core().signatureText(text);
    EXPECT_EQ(text, "Sig(integer,string,any) -> real");
    EXPECT_EQ(m->core().resultKind(), TransientObject::kindReal);
}

TEST_F(MethodCoreTest, LineToCellFindsTheStatementAtOrBeforeTheLine) {
    Method* m = method(root, "Lines");
    m->core().setSource("a\nb\nc");
    // Cells: 0 operand, 1 marker (line 1), 2 operand, 3 marker (line 2), 4, 5 marker, 6 end.
    const struct {
        std::int32_t line;
        std::int32_t result;
        std::int64_t cell;
    } cases[] = {{1, 1, 0}, {2, 2, 1}, {3, 3, 3}, {9, 3, 3}, {0, 1, 0}};
    for (const auto& c : cases) {
        std::int64_t cell = -1;
        EXPECT_EQ(m->core().lineToCell(c.line, cell), c.result) << c.line;
        EXPECT_EQ(cell, c.cell) << c.line;
    }
}

TEST_F(MethodCoreTest, TheLibraryOfTheTopmostClassRestrictsComputerAccess) {
    NwObjFolder* library = folder(root, "Conveyors");
    library->setLibraryInfo(std::make_unique<LibraryInfo>());
    // The folder hands its record out for reading. The test changes it in place, because the
    // restriction is expected to name this very record and not an equal one.
    auto* record = const_cast<LibraryInfo*>(library->libraryInfo());
    auto* frame = new Network(nullptr, NwObj::modeDerive);
    ASSERT_TRUE(folder(library, "Parts")->adopt(frame, false));
    Method* inFrame = method(frame, "Inside");
    Method* inLibrary = method(library, "Base");
    NwObjFolder* model = folder(root, "Model");
    // The method now lies in the model's folder, outside the library, but its topmost class is
    // still inside. The place of the object alone would give the wrong answer here.
    Method* derived = derive(inLibrary);
    ASSERT_TRUE(model->adopt(derived, false));
    Method* derivedTwice = derive(derived);
    ASSERT_TRUE(model->adopt(derivedTwice, false));
    Method* ownClass = method(model, "Own");

    struct Case {
        const char* name;
        Method* method;
        bool restricted;
    };
    const Case cases[] = {
        {"in a frame inside the library", inFrame, true},
        {"in the library", inLibrary, true},
        {"derived from a library class", derived, true},
        {"derived from a derived one", derivedTwice, true},
        {"of the model's own class", ownClass, false},
    };
    // The same five methods are asked twice. While the library prohibits access, four of them are
    // restricted; once it allows access, the library places no restriction on them, even though
    // their origin is unchanged.
    for (bool prohibits : {true, false}) {
        record->setProhibitsAccess(prohibits);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (prohibits ? ", prohibited" : ", allowed"));
            MethodCore::AccessRestriction restriction =
                c.method->core().computerAccessRestriction();
            bool restricted = prohibits && c.restricted;
            EXPECT_EQ(restriction.kind, restricted ? MethodCore::AccessRestriction::Kind::library
                                                   : MethodCore::AccessRestriction::Kind::none);
            EXPECT_EQ(restriction.library, restricted ? record : nullptr);
        }
    }
}

TEST_F(MethodCoreTest, EveryMethodCoreOfAModelIsVisitedFromTheLast) {
    method(root, "First");
    NwObjFolder* inner = folder(root, "Inner");
    method(inner, "Deep");
    object(root, "NoMethod");
    method(root, "Last");
    std::vector<std::string> visited;
    MethodCore::forEachMethodCore(
        *root, [&visited](MethodCore& core) { visited.push_back(core.getPathName()); });
    // Root received First, Inner, NoMethod and Last in this order. The walk goes backwards, passes
    // over the object without a core and enters the inner folder at its place between the two.
    EXPECT_EQ(visited, (std::vector<std::string>{".Last", ".Inner.Deep", ".First"}));
}

// The product's key of the settings, with the method key value removed again afterwards.
class EncryptedMethodTest : public MethodCoreTest {
protected:
    void TearDown() override {
        RegistryStore::Handle key = 0;
        if (RegistryStore::openKey(RegistryStore::currentUser, ModelFileSettings::key,
                                   RegistryStore::keyAllAccess, key) == RegistryStore::success) {
            RegistryStore::deleteValue(key, ModelFileSettings::methodKeyValue);
            RegistryStore::closeKey(key);
        }
        // The value must be gone before the keys are read again; the other way round, the key of
        // this test would stay in memory and the methods of later tests would be encrypted under
        // it.
        rereadKeyPairs();
        MethodCoreTest::TearDown();
    }

    // A core gives no plain source if it is not encrypted, and also if the text cannot be
    // deciphered or was not checked. "(none)" stands for all of these, so the callers also look at
    // isEncrypted().
    static std::string plainOf(const MethodCore& core) {
        std::optional<SecretText> plain = core.plainSource();
        return plain ? std::string(plain->view()) : "(none)";
    }

    // The statements of the compiled code: one line marker each.
    static std::int32_t statements(const MethodCore& core) {
        // The -1 keeps "not compiled yet" apart from a compiled text without statements, which has
        // 0.
        return core.isCompiled() ? core.code()->lineCount() : -1;
    }
};

TEST_F(EncryptedMethodTest, EncryptingHidesTheClassSourceOfEveryInheritingCoreAndDropsBreakpoints) {
    Method* base = method(root, "Base");
    base->core().setSource("one\nparam x\nthree");
    Method* child = derive(base);
    Method* own = derive(base);
    own->core().setSource("own");
    std::int32_t line = 3;
    // One breakpoint lies in the owner and one in the heir, with the flag off and on, so the
    // checks after encrypting have something to see disappear. Their lines would otherwise still
    // tell about a text that is now hidden.
    ASSERT_TRUE(base->core().addBreakpoint(line, false));
    line = 1;
    ASSERT_TRUE(child->core().addBreakpoint(line, true));

    ASSERT_TRUE(child->core().encrypt("Kennwort")) << "the source owner's text is enciphered";
    for (Method* encrypted : {base, child}) {
        const MethodCore& core = encrypted->core();
        EXPECT_TRUE(core.isEncrypted());
        // From now on source() gives the cipher text, and plainSource() is the way to the readable
        // one. Neither the source nor the wrapped key may contain what it hides.
        EXPECT_EQ(std::string(core.source()).find("one"), std::string::npos);
        EXPECT_EQ(std::string(core.wrappedKey()).find("Kennwort"), std::string::npos);
        EXPECT_EQ(core.classBreakpoints(), nullptr);
        EXPECT_TRUE(core.instanceBreakpoints().empty());
        EXPECT_EQ(plainOf(core), "one\nparam x\nthree");
    }
    EXPECT_EQ(child->core().source(), base->core().source()) << "still the very text, shared";
    EXPECT_FALSE(own->core().isEncrypted());
    EXPECT_STREQ(own->core().source(), "own");

    // It compiles from the plain text, which is gone again afterwards.
    const char* cipher = base->core().source();
    LineCompiler::calls.clear();
    EXPECT_FALSE(base->core().compileFull());
    EXPECT_EQ(statements(base->core()), 3);
    // The full compile declares the head again, so a count of 2 would mean that the earlier
    // declaration was not dropped first.
    EXPECT_EQ(base->core().parameterCount(), 1);
    // An address comparison: after compiling, the core holds the same cipher text as before and
    // not a newly made one.
    EXPECT_EQ(base->core().source(), cipher);
    EXPECT_TRUE(base->core().isEncrypted());

    // Its source is no longer changed, and it is not encrypted twice.
    base->core().setSource("changed");
    EXPECT_EQ(base->core().source(), cipher);
    EXPECT_FALSE(base->core().encrypt("again"));
    EXPECT_FALSE(own->core().encrypt("")) << "the empty password gives no keys";
    EXPECT_FALSE(own->core().isEncrypted());
}

TEST_F(EncryptedMethodTest, OnlyTheRightPasswordDecrypts) {
    Method* base = method(root, "Base");
    base->core().setSource("a\nb");
    Method* child = derive(base);
    EXPECT_FALSE(base->core().decrypt("pw")) << "not encrypted";
    ASSERT_TRUE(base->core().encrypt("pw"));
    const char* cipher = base->core().source();
    // Near misses in case and in a trailing space, then the empty password and null. After each
    // the cipher text must still be the same buffer, so a failed attempt has not touched the
    // method.
    for (const char* wrong : {"pW", "", "pw ", static_cast<const char*>(nullptr)}) {
        EXPECT_FALSE(child->core().decrypt(wrong)) << (wrong ? wrong : "null");
        EXPECT_EQ(base->core().source(), cipher);
        EXPECT_TRUE(child->core().isEncrypted());
    }
    // The child owns no text, so decrypting through it opens the owner's, and base becomes
    // readable in the same step.
    ASSERT_TRUE(child->core().decrypt("pw"));
    for (Method* plain : {base, child}) {
        EXPECT_FALSE(plain->core().isEncrypted());
        EXPECT_STREQ(plain->core().source(), "a\nb");
        // plainSource() serves encrypted cores alone. For a plain one it gives nothing, although
        // source() is readable.
        EXPECT_EQ(plainOf(plain->core()), "(none)");
    }
    EXPECT_EQ(child->core().source(), base->core().source());
    base->core().setSource("c");
    EXPECT_STREQ(child->core().source(), "c") << "a plain source changes again";
}

TEST_F(EncryptedMethodTest, SavedEncryptedMethodsReadBackAndChangesFailTheDigest) {
    Method* saved = method(root, "Saved");
    saved->core().setSource("x\ny");
    ASSERT_TRUE(saved->core().encrypt("pw"));
    std::string text = written(saved->core());
    const std::string source = saved->core().source();
    const std::string prefix =
        "\nprog2 \"" + source + "\"\nkey \"" + saved->core().wrappedKey() + "\"\ndigest \"";
    // The saved order is text, wrapped key, digest. The digest's value is left out of the
    // comparison, and the plain text must not occur anywhere in the file.
    ASSERT_EQ(text.substr(0, prefix.size()), prefix);
    EXPECT_EQ(text.find("x\ny"), std::string::npos);

    Method* read = method(root, "Read");
    ASSERT_TRUE(readCore(read->core(), text.substr(0, text.size() - 1)));
    EXPECT_TRUE(read->core().isEncrypted());
    EXPECT_STREQ(read->core().source(), source.c_str());
    EXPECT_EQ(plainOf(read->core()), "x\ny");
    EXPECT_EQ(statements(read->core()), -1) << "compiled on first need";
    read->core().ensureCompiled();
    EXPECT_EQ(statements(read->core()), 2);
    EXPECT_EQ(read->core().compareEncrypted(saved->core()), 0);
    read->destroyNow();

    // One character of the stored text changed, or another text under the same key and digest.
    std::string changed = text;
    // The prefix begins with a newline, so "prog2 \"" is found at 1 and its 7 characters lead to
    // position 8, the first character of the cipher text. The replacement below starts at the same
    // 8.
    char& first = changed[prefix.find("prog2 \"") + 7];
    // Two candidates make sure that the character really changes, whichever one was there, and
    // neither is a quote that would end the text early.
    first = first == '!' ? '#' : '!';
    Method* other = method(root, "Other");
    other->core().setSource("z");
    ASSERT_TRUE(other->core().encrypt("pw"));
    std::string swapped = text;
    swapped.replace(8, source.size(), other->core().source());
    // 0 means the same encrypted text, 1 two encrypted ones that differ and -1 that a side is not
    // encrypted. Both methods here were encrypted with the same password, so the password does not
    // decide it.
    EXPECT_EQ(saved->core().compareEncrypted(other->core()), 1);
    EXPECT_EQ(saved->core().compareEncrypted(method(root, "Plain")->core()), -1);
    for (const std::string& block : {changed, swapped}) {
        Method* refused = method(root, "Refused");
        console.output.clear();
        EXPECT_FALSE(readCore(refused->core(), block.substr(0, block.size() - 1)));
        EXPECT_NE(console.output.find("fails its digest check"), std::string::npos);
        EXPECT_FALSE(refused->core().isEncrypted());
        refused->destroyNow();
    }
}

TEST_F(EncryptedMethodTest, AMethodAttributeGivenAnEncryptedMethodKeepsItEncrypted) {
    Method* secret = method(root, "Secret");
    secret->core().setSource("x\ny");
    ASSERT_TRUE(secret->core().encrypt("pw"));
    Method* holder = method(root, "Holder");
    std::unique_ptr<FreeAttr> attribute = holder->newAttribute("copy", FreeAttr::typeMethod);
    TransientObject value;
    value.setMethod(&secret->core(), nullptr);
    // The attribute gets a core of its own, with the cipher text and key taken over as they are.
    // That is why the copy compiles without a password and later opens with the password of the
    // method it came from.
    ASSERT_TRUE(attribute->setValue(value));
    MethodCore& copy = *attribute->method();
    EXPECT_TRUE(copy.isEncrypted());
    EXPECT_EQ(std::string(copy.source()).find("x\ny"), std::string::npos);
    EXPECT_EQ(plainOf(copy), "x\ny");
    EXPECT_EQ(statements(copy), 2);
    EXPECT_TRUE(copy.decrypt("pw"));
    EXPECT_STREQ(copy.source(), "x\ny");
}

TEST_F(EncryptedMethodTest, AnEncryptedMethodAttributeRefusesAnotherMethodAndKeepsItsOwn) {
    Method* other = method(root, "Other");
    other->core().setSource("z");
    Method* holder = method(root, "Holder");
    std::unique_ptr<FreeAttr> attribute = holder->newAttribute("copy", FreeAttr::typeMethod);
    attribute->method()->setSource("x");
    ASSERT_TRUE(attribute->method()->encrypt("pw"));
    const std::string cipher = attribute->method()->source();
    TransientObject value;
    value.setMethod(&other->core(), nullptr);
    // Taking the other method would overwrite an encrypted source without the password having been
    // asked for. The assignment fails, and both the cipher text and the plain text behind it
    // remain.
    EXPECT_FALSE(attribute->setValue(value));
    EXPECT_EQ(attribute->method()->source(), cipher);
    EXPECT_EQ(plainOf(*attribute->method()), "x");
}

TEST_F(EncryptedMethodTest, AMethodKeyThatChangedCannotCompileTheMethodAndSaysSo) {
    Method* locked = method(root, "Locked");
    locked->core().setSource("x");
    ASSERT_TRUE(locked->core().encrypt("pw"));
    RegistryStore::Handle key = 0;
    ASSERT_EQ(RegistryStore::createKey(RegistryStore::currentUser, ModelFileSettings::key,
                                       RegistryStore::keyAllAccess, key),
              RegistryStore::success);
    const std::vector<std::uint8_t> other = {0x0E, 0x32, 0x92, 0x32, 0xEA, 0x6D, 0x0D, 0x73,
                                             0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    RegistryStore::setValue(key, ModelFileSettings::methodKeyValue, other);
    RegistryStore::closeKey(key);
    // The key pairs are kept in memory after the first use, so the new registry value has no
    // effect until they are read again.
    rereadKeyPairs();
    // Compiling reaches the plain text through the method key, decrypt through the password. The
    // changed key therefore stops the first, while the second still works further down.
    EXPECT_TRUE(locked->core().compileFull());
    EXPECT_TRUE(locked->core().hasSyntaxError());
    EXPECT_STREQ(lastCompileErrorText(),
                 "Error in line 1: The encrypted source cannot be deciphered.");
    EXPECT_TRUE(locked->core().decrypt("pw")) << "the password alone still opens it";
    EXPECT_STREQ(locked->core().source(), "x");
}

TEST_F(EncryptedMethodTest, ACipherLibraryThatRefusesChangesNoMethodAndNoFileAndSaysSo) {
    Method* plain = method(root, "Plain");
    plain->core().setSource("a");
    Method* locked = method(root, "Locked");
    locked->core().setSource("x\ny");
    ASSERT_TRUE(locked->core().encrypt("pw"));
    const std::string cipher = locked->core().source();
    {
        // The cipher is refused as long as this object lives. The encrypted method had to be made
        // before it, and the checks behind the closing brace run with the cipher back.
        CipherRefused refused;
        ASSERT_TRUE(refused.active());
        console.output.clear();
        EXPECT_FALSE(plain->core().encrypt("pw"));
        EXPECT_EQ(console.output,
                  "The method '.Plain' is not encrypted: the cipher is not available.\n");
        EXPECT_FALSE(plain->core().isEncrypted());
        EXPECT_STREQ(plain->core().source(), "a");

        // As under a password that does not fit, or a method key that changed.
        EXPECT_FALSE(locked->core().decrypt("pw"));
        EXPECT_EQ(locked->core().source(), cipher);
        EXPECT_TRUE(locked->core().compileFull());
        EXPECT_STREQ(lastCompileErrorText(),
                     "Error in line 1: The encrypted source cannot be deciphered.");

        console.output.clear();
        ObjFileWriter writer("Tolvane");
        ASSERT_TRUE(writer.open(file.path(), ""));
        locked->core().writeTo(writer);
        // Writing the core has no result of its own; the failure is remembered by the writer and
        // comes out when it is closed.
        EXPECT_FALSE(writer.close()) << "a method without its digest would not load again";
        EXPECT_EQ(console.output,
                  "The method '.Locked' cannot be saved: the cipher is not available.\n");
    }
    EXPECT_TRUE(locked->core().decrypt("pw"));
    EXPECT_STREQ(locked->core().source(), "x\ny");
}

TEST_F(EncryptedMethodTest, AMethodReadWhileTheCipherIsRefusedStaysUncheckedWhenTheCipherIsBack) {
    Method* saved = method(root, "Saved");
    saved->core().setSource("x\ny");
    ASSERT_TRUE(saved->core().encrypt("pw"));
    const std::string sound = written(saved->core());
    // Another text under the same password, its key and digest left as they were.
    Method* other = method(root, "Other");
    other->core().setSource("z");
    ASSERT_TRUE(other->core().encrypt("pw"));
    std::string swapped = sound;
    // Position 8 is again the start of the cipher text, behind the newline, the keyword, the space
    // and the quote.
    swapped.replace(8, std::strlen(saved->core().source()), other->core().source());

    // The intact text and the exchanged one must behave alike: without the cipher the digest
    // cannot be worked out, so nothing tells the two apart.
    for (const std::string& text : {sound, swapped}) {
        Method* read = method(root, "Read");
        {
            CipherRefused refused;
            ASSERT_TRUE(refused.active());
            console.output.clear();
            EXPECT_FALSE(readCore(read->core(), text.substr(0, text.size() - 1)));
            EXPECT_EQ(console.output, "The encrypted method '.Read' cannot be checked: the "
                                      "cipher is not available.\n");
            // Unlike a digest that fails, a digest that cannot be checked leaves the cipher text
            // and its key in the core. The result is still false and the core is marked as
            // unchecked.
            EXPECT_TRUE(read->core().isEncrypted());
            EXPECT_STREQ(read->core().wrappedKey(), saved->core().wrappedKey());
            EXPECT_TRUE(read->core().compileFull()) << "nothing unchecked runs";
            EXPECT_STREQ(lastCompileErrorText(),
                         "Error in line 1: The encrypted source cannot be deciphered.");
        }
        // A save with the cipher back would give the unchecked text a digest of its own.
        console.output.clear();
        ObjFileWriter writer("Tolvane");
        ASSERT_TRUE(writer.open(file.path(), ""));
        read->core().writeTo(writer);
        EXPECT_FALSE(writer.close()) << "the file is not taken";
        EXPECT_EQ(console.output, "The method '.Read' cannot be saved: it was read without the "
                                  "cipher and is not checked.\n");
        // The mark outlasts the refusal: the cipher works again here, yet the core gives no plain
        // text and does not open even with the right password, since its text might be the
        // exchanged one.
        EXPECT_FALSE(read->core().plainSource());
        EXPECT_FALSE(read->core().decrypt("pw"));
        EXPECT_FALSE(derive(read)->core().plainSource()) << "an inheriting core is unchecked too";
        Method* taker = method(root, "Taker");
        // Taking the source over would carry the unchecked text into a core without the mark, so
        // this way is closed as well.
        EXPECT_FALSE(taker->core().takeSourceOf(read->core()));
        taker->destroyNow();
        read->destroyNow();
    }
}

} // namespace

TEST_F(MethodCoreTest, QueuedCallsAreActivationsOfTheCore) {
    Method* m = method(root, "Called");
    CallFrame* first = Interpreter::queueCall(m->core(), m);
    Interpreter::queueCall(m->core(), m);
    // A queued call counts as active before it has run, so two calls of the same core count twice.
    EXPECT_EQ(m->core().activeCount(), 2);
    Interpreter::finishCall(first, TransientObject());
    EXPECT_EQ(m->core().activeCount(), 1);

    Method* other = method(root, "Other");
    Interpreter::queueCall(other->core(), other);
    // One call of this method is still waiting. It has to leave the queue together with its core,
    // or the interpreter would later start a call on a destroyed object; the other method's call
    // is not touched.
    m->destroyNow();
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"Other(Other)"})
        << "a method that goes away ends its calls";
}

TEST_F(MethodCoreTest, ARunningInheritingCoreCompilesNewSharedCodeAtOnce) {
    for (bool running : {false, true}) {
        Method* base = method(root, "Base");
        Method* child = derive(base);
        // The call is queued for the child while base stays idle, so the activity has to be found
        // among the heirs of the core whose source changes.
        if (running)
            Interpreter::queueCall(child->core(), child);
        ASSERT_TRUE(readCore(base->core(), "\nprog2 \"a\nb\""));
        base->core().propagate();
        EXPECT_EQ(child->core().code(), base->core().code());
        // Both rounds differ in nothing but the queued call. Without it the new code waits for its
        // first need, with it propagate compiles at once, because an active core must not be left
        // with code that is still empty.
        EXPECT_EQ(base->core().isCompiled(), running);
        base->destroyNow();
    }
}

TEST_F(MethodCoreTest, AModelsUncompiledMethodsAreCompiledOnceOverAll) {
    Method* good = method(root, "Good");
    Method* child = derive(good);
    Method* bad = method(root, "Bad");
    ASSERT_TRUE(readCore(good->core(), "\nprog2 \"a\nb\""));
    ASSERT_TRUE(readCore(bad->core(), "\nprog2 \"fail\""));
    // The walk offers the cores one after another, and compileIfUncompiled itself decides whether
    // there is anything to do.
    auto compileAll = [this] {
        MethodCore::forEachMethodCore(*root, [](MethodCore& core) { core.compileIfUncompiled(); });
    };

    compileAll();
    EXPECT_TRUE(good->core().isCompiled());
    EXPECT_EQ(child->core().code(), good->core().code());
    EXPECT_TRUE(bad->core().hasSyntaxError());
    LineCompiler::calls.clear();
    compileAll();
    // The failed method is the telling one: it still has no code, and its error mark alone keeps
    // it from being tried again on each pass.
    EXPECT_TRUE(LineCompiler::calls.empty()) << "compiled or failed cores are left alone";
}

TEST_F(MethodCoreTest, AnInheritingCoreMadeOwnerKeepsTheTextAndLeavesTheOrigin) {
    Method* base = method(root, "Base");
    base->core().setSource("a\nb");
    Method* child = derive(base);
    Method* grandchild = derive(child);
    ByteCode* baseCode = base->core().code();

    child->core().makeOwnSource();

    EXPECT_TRUE(child->core().ownsSource());
    // The text is the same but lies at another address, so base can change or go without the child
    // noticing.
    EXPECT_NE(child->core().source(), base->core().source());
    EXPECT_STREQ(child->core().source(), "a\nb");
    EXPECT_TRUE(child->core().isCompiled());
    EXPECT_NE(child->core().code(), baseCode);
    EXPECT_EQ(base->core().code(), baseCode);
    // The grandchild had base's code through the child. It must follow the child to the new owner,
    // or it would run on while ignoring later changes made there.
    EXPECT_EQ(grandchild->core().code(), child->core().code());
}

TEST_F(MethodCoreTest, AMethodCountsTheSourceItOwnsAndNotWhatItShares) {
    Method* base = method(root, "Base");
    Method* child = derive(base);
    // Both sizes are taken after deriving and before the long text is set, so the difference comes
    // from the text and what is compiled from it.
    const std::size_t baseBefore = base->memUsage();
    const std::size_t childBefore = child->memUsage();
    const std::string text(1000, 'a');

    base->core().setSource(text.c_str());

    // At least the 1000 characters must be added; the bound is open upwards because the compiled
    // code may count as well. The child shares both, so its size has to stay exactly equal, or the
    // text would be counted twice.
    EXPECT_GE(base->memUsage(), baseBefore + text.size());
    EXPECT_EQ(child->memUsage(), childBefore);
}
