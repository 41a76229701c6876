// The configuration reader over a table of file texts: what reaches the callbacks, what is
// reported on standard output and the read's result.
#include "Meshvert/frontend/BlockFile.h"
#include "tests/Meshvert/frontend/BlockFileRecorder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace meshvert::test {
namespace {

struct ReadCase {
    const char* name;
    // Behind the header line.
    const char* body;
    const char* log;
    const char* messages;
    int result;
};

const ReadCase readCases[] = {
    {"Values", "Settings { name = \"a b\" size = 1.5 on = true bare }\n",
     "null.name=text:a b\nnull.size=float:1.5\nnull.on=bool:1\nnull.bare=none\n", "", 0},
    {"OtherBooleans", "Settings { on = veritas on = non on = FALSE on = TRUE }\n",
     "null.on=bool:1\nnull.on=bool:0\nnull.on=bool:0\nnull.on=bool:1\n", "", 0},
    {"QuotedNames", "\"Settings\" { \"size\" = 2 }\n", "null.size=float:2\n", "", 0},
    {"CapitalisedWordIsNoBoolean", "Settings { on = True }\n", "",
     "error: Token has bad type at line 2 in <none> \n", BlockFile::badTokenType},
    {"ExponentNeedsAPoint", "Settings { size = 1e5 size = 1.5e1 }\n",
     "null.size=float:1\nnull.size=float:15\n", "error: Unregistered token at line 2 in <none> \n",
     BlockFile::unregisteredToken},
    {"NumberEndingInAPoint", "Settings { size = 1. }\n", "null.size=float:1\n",
     "error: syntax error at line 2 in <none> \n", 0},
    {"CommentsToTheLastCloseOnTheLine", "Settings { /* a */ b /* c */ size = 2 }\n",
     "null.size=float:2\n", "", 0},
    {"LineComments", "# hash\n! bang\nSettings { // size = 1\n size = 2 }\n", "null.size=float:2\n",
     "", 0},
    {"HashAfterABlankIsNoComment", " #\nSettings { size = 2 }\n", "null.size=float:2\n",
     "error: syntax error at line 2 in <none> \n", 0},
    {"CommentWithoutNewlineIsRead", "Settings { size = 3 }\n// x", "null.size=float:3\n",
     "error: syntax error at line 3 in <none> \n"
     "error: syntax error at line 3 in <none> \n"
     "error: Unregistered system block at line 3 in <none> \n"
     "error: syntax error at line 3 in <none> \n",
     BlockFile::unregisteredSystemBlock},
    {"NewlinesInStringsAreNotCounted", "Settings { name = \"x\ny\" }\nNope { }\n",
     "null.name=text:x\ny\n", "error: Unregistered system block at line 3 in <none> \n",
     BlockFile::unregisteredSystemBlock},
    {"UnregisteredBlockIsSkipped",
     "Nope { size = 1 junk = 2 sub = Sub { a = 1 } }\nSettings { size = 4 }\n",
     "null.size=float:4\n", "error: Unregistered system block at line 2 in <none> \n",
     BlockFile::unregisteredSystemBlock},
    {"UnregisteredObjectBlock", "Nope \"x\" { w = 1 }\n", "",
     "error: Unregistered object block at line 2 in <none> \n", BlockFile::unregisteredObjectBlock},
    {"ObjectBlock", "Part \"p1\" { w = 2 }\n", "pre H1(p1)\nH1.w=float:2\npost H1\n", "", 0},
    {"ObjectBlockInSystemForm", "Part { w = 2 }\n", "pre H1()\nH1.w=float:2\npost H1\n", "", 0},
    {"NestedBlockIsDoneBeforeItsEntry", "Settings { sub = Sub { a = 1 } size = 2 }\n",
     "pre H1()\nH1.a=float:1\npost H1\nnull.sub=ptr:H1\nnull.size=float:2\n", "", 0},
    {"UnregisteredNestedBlock", "Settings { sub = Nope { a = 1 } size = 5 }\n",
     "null.sub=ptr:null\nnull.size=float:5\n",
     "error: Unregistered system block at line 2 in <none> \n", BlockFile::unregisteredSystemBlock},
    {"Vectors", "Settings { vec = [1 2.5 -3] vec = [ ] rows = [[1 2] [3 4]] rows = [[ ]] }\n",
     "null.vec=vec:[1 2.5 -3]\nnull.vec=vec:[]\nnull.rows=rows:[[1 2][3 4]]\n"
     "null.rows=rows:[[]]\n",
     "", 0},
    {"List", "Settings { items = < 1 \"a\" [2] < true > > }\n",
     "null.items=list:<float:1,text:a,vec:[2],list:<bool:1>>\n", "", 0},
    {"EmptyListIsAnError", "Settings { items = < > size = 1 }\n", "null.size=float:1\n",
     "error: syntax error at line 2 in <none> \n", 0},
    {"BareTextTokenIsNoType", "Settings { name }\n", "null.name=none\n", "", 0},
    {"UnregisteredAndBadTypeTogether", "Settings { x = 1 on = 2 }\n", "",
     "error: Unregistered token at line 2 in <none> \n"
     "error: Token has bad type at line 2 in <none> \n",
     BlockFile::unregisteredToken},
    {"SemicolonBetweenEntries", "Settings { size = 1 ; on = true }\n",
     "null.size=float:1\nnull.on=bool:1\n", "error: syntax error at line 2 in <none> \n", 0},
    {"BadValueDropsTheEntry", "Settings { size = } on = true }\nSettings { size = 2 }\n",
     "null.on=bool:1\nnull.size=float:2\n", "error: syntax error at line 2 in <none> \n", 0},
    {"MissingClosingBrace", "Part \"p\" {\n w = 1\n", "pre H1(p)\nH1.w=float:1\n",
     "error: syntax error at line 4 in <none> \n", 0},
    {"StrayWordWithValue", "stray = 1\nSettings { size = 2 }\n", "null.size=float:2\n",
     "error: Unregistered system block at line 2 in <none> \n"
     "error: syntax error at line 2 in <none> \n"
     "error: syntax error at line 2 in <none> \n",
     BlockFile::unregisteredSystemBlock},
    {"IncludeHasNoEffect", "include \"other.config\"\nSettings { size = 1 }\n",
     "null.size=float:1\n", "", 0},
    {"UnderscoreNeedsQuotes", "Settings { my_size = 1 }\n", "null.size=float:1\n",
     "error: Unregistered token at line 2 in <none> \n"
     "error: syntax error at line 2 in <none> \n",
     BlockFile::unregisteredToken},
    {"HugeNumberIsInfinite", "Settings { size = 1.0e300 size = -1.0e999 }\n",
     "null.size=float:inf\nnull.size=float:-inf\n", "", 0},
};

class BlockFileReadCase : public testing::TestWithParam<ReadCase> {};

TEST_P(BlockFileReadCase, DeliversReportsAndResults) {
    const ReadCase& c = GetParam();
    BlockFileRecorder recorder;
    std::istringstream in(std::string(BlockFileRecorder::header) + c.body);
    testing::internal::CaptureStdout();
    const int result = recorder.file.read(in);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.messages);
    EXPECT_EQ(recorder.log.str(), c.log);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(recorder.file.result(), c.result);
}

INSTANTIATE_TEST_SUITE_P(Lines, BlockFileReadCase, testing::ValuesIn(readCases),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.name);
                         });

struct HeaderCase {
    const char* name;
    const char* text;
    const char* messages;
    int result;
};

const HeaderCase headerCases[] = {
    {"EmptyFile", "", "error: syntax error at line 1 in <none> \n", 0},
    {"NoHeader", "Settings { size = 1 }\n", "error: syntax error at line 1 in <none> \n", 0},
    {"HeaderOnly", "version \"Test\" 1.0.0 \"Maker\"\n",
     "error: syntax error at line 2 in <none> \n", 0},
    {"OtherFormat", "version \"Other\" 2.3.4 \"Someone\"\nSettings { size = 1 }\n", "",
     BlockFile::formatMismatch},
    {"OtherVersion", "version \"Test\" 1.0.1 \"Maker\"\nSettings { size = 1 }\n", "",
     BlockFile::versionMismatch},
    {"VersionWrittenOtherwise", "VERSION \"Test\" 1.00.0 \"Maker\"\nSettings { size = 1 }\n", "",
     BlockFile::versionMismatch},
};

class BlockFileHeaderCase : public testing::TestWithParam<HeaderCase> {};

TEST_P(BlockFileHeaderCase, StopsBeforeAnyValue) {
    const HeaderCase& c = GetParam();
    BlockFileRecorder recorder;
    std::istringstream in(c.text);
    testing::internal::CaptureStdout();
    EXPECT_EQ(recorder.file.read(in), c.result);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.messages);
    EXPECT_EQ(recorder.log.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Headers, BlockFileHeaderCase, testing::ValuesIn(headerCases),
                         [](const testing::TestParamInfo<HeaderCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(BlockFileRead, FileInfoNamesTheHeaderFound) {
    BlockFileRecorder recorder;
    int major = 0, minor = 0, patch = 0;
    Text format, producer;
    recorder.file.getFileInfo(major, minor, patch, format, producer);
    EXPECT_EQ(major, -1);
    EXPECT_EQ(minor, -1);
    EXPECT_EQ(patch, -1);

    std::istringstream in("version \"Other\" 2.3.4 \"Someone\"\n");
    EXPECT_EQ(recorder.file.read(in), BlockFile::formatMismatch);
    recorder.file.getFileInfo(major, minor, patch, format, producer);
    EXPECT_EQ(major, 2);
    EXPECT_EQ(minor, 3);
    EXPECT_EQ(patch, 4);
    EXPECT_STREQ(format.c_str(), "Other");
    EXPECT_STREQ(producer.c_str(), "Someone");
}

TEST(BlockFileRead, FileInfoTakesAVersionNumberBeyondIntAsMissing) {
    struct Case {
        const char* version;
        int major, minor, patch;
    };
    const Case cases[] = {
        {"2147483647.0.1", 2147483647, 0, 1},
        {"2147483648.3.4", -1, -1, -1},
        {"2.99999999999999999999.4", 2, -1, -1},
        {"2.3.4294967297", 2, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        BlockFileRecorder recorder;
        std::istringstream in(std::string("version \"Other\" ") + c.version + " \"Someone\"\n");
        EXPECT_EQ(recorder.file.read(in), BlockFile::formatMismatch);
        int major = 0, minor = 0, patch = 0;
        Text format, producer;
        recorder.file.getFileInfo(major, minor, patch, format, producer);
        EXPECT_EQ(major, c.major);
        EXPECT_EQ(minor, c.minor);
        EXPECT_EQ(patch, c.patch);
    }
}

TEST(BlockFileRead, MissingFileOrFolderIsNotOpenedAndSaysNothing) {
    TempFolder folder;
    BlockFileRecorder recorder;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(recorder.file.read((folder / "absent.config").c_str()), BlockFile::inputNotOpened);
    EXPECT_EQ(recorder.file.read(folder.path().c_str()), BlockFile::inputNotOpened);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    std::istringstream failed;
    failed.setstate(std::ios::failbit);
    EXPECT_EQ(recorder.file.read(failed), BlockFile::inputNotOpened);
}

TEST(BlockFileRead, OnlyARegularFileIsOpened) {
    TempFolder folder;
    const std::filesystem::path fifo = folder / "pipe.config";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    BlockFileRecorder recorder;
    testing::internal::CaptureStdout();
    // Either would never end: nobody writes to the FIFO, and /dev/zero has no end.
    EXPECT_EQ(recorder.file.read(fifo.c_str()), BlockFile::inputNotOpened);
    EXPECT_EQ(recorder.file.read("/dev/zero"), BlockFile::inputNotOpened);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(recorder.log.str(), "");
}

TEST(BlockFileRead, ALongLineOfBlanksIsScannedOnce) {
    // The line end was searched at every blank: a few megabytes of one line took minutes.
    BlockFileRecorder recorder;
    std::istringstream in(std::string(BlockFileRecorder::header) + "Settings { size = 1" +
                          std::string(8 << 20, ' ') + "size = 2 }\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(recorder.file.read(in), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(recorder.log.str(), "null.size=float:1\nnull.size=float:2\n");
}

// Fails every read from the stream with a hard error.
class BrokenInput : public std::streambuf {
protected:
    int_type underflow() override { throw std::ios_base::failure("device gone"); }
};

TEST(BlockFileRead, HardReadErrorEndsTheReadNotTheProgram) {
    BlockFileRecorder recorder;
    BrokenInput broken;
    std::istream in(&broken);
    testing::internal::CaptureStderr();
    EXPECT_EQ(recorder.file.read(in), BlockFile::inputNotOpened);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "input in flex scanner failed\n");
    EXPECT_EQ(recorder.log.str(), "");
}

TEST(BlockFileRead, FileMessagesNameTheFileAndLineEndsMayCarryCarriageReturns) {
    TempFolder folder;
    const std::filesystem::path path = folder / "crlf.config";
    TempFolder::write(path, std::string("version \"Test\" 1.0.0 \"Maker\"\r\n") +
                                "Settings { size = 1 }\r\nNope { }\r\n");
    BlockFileRecorder recorder;
    testing::internal::CaptureStdout();
    EXPECT_EQ(recorder.file.read(path.c_str()), BlockFile::unregisteredSystemBlock);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "error: Unregistered system block at line 3 in " + path.string() + " \n");
    EXPECT_EQ(recorder.log.str(), "null.size=float:1\n");
    EXPECT_STREQ(recorder.file.currentFileName().c_str(), "<none>");

    // From a stream the carriage return is a character of its own.
    std::istringstream in(std::string(BlockFileRecorder::header) + "Settings { size = 2 }\r\n");
    testing::internal::CaptureStdout();
    recorder.file.read(in);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "error: syntax error at line 2 in <none> \n");
}

TEST(BlockFileRead, DeepNestingEndsTheReadWithAMessage) {
    BlockFileRecorder recorder;
    std::istringstream in(std::string(BlockFileRecorder::header) + "Settings { items = " +
                          std::string(100000, '<') + "1" + std::string(100000, '>') + " }\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(recorder.file.read(in), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "error: yacc stack overflow at line 2 in <none> \n");
    EXPECT_EQ(recorder.log.str(), "");
}

TEST(BlockFileRegistration, FirstRegistrationStays) {
    BlockFileRecorder recorder;
    recorder.file.registerObjectBlock("Settings");
    recorder.file.registerBoolToken("Settings", "size");
    recorder.file.registerFloatToken("Unknown", "size");
    int kind = -1;
    BlockDescriptor* block = recorder.file.findBlock("Settings", kind);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(block->findToken("size")->type, FieldType::FloatType);
    EXPECT_EQ(recorder.file.findBlock("Unknown", kind), nullptr);
    EXPECT_EQ(recorder.file.setCallbacks("Unknown", nullptr, nullptr, nullptr, nullptr), nullptr);
    recorder.file.findBlock("Part", kind);
    EXPECT_EQ(kind, 1);
}

TEST(BlockFileRegistration, DescriptorDumpListsCallbacksAndTokens) {
    BlockFile file(1, 0, 0, "Test", "Maker");
    file.registerSystemBlock("B");
    file.registerVecFToken("B", "v", 3);
    file.registerFloatToken("B", "f");
    int kind = 0;
    std::ostringstream dump;
    dump << *file.findBlock("B", kind);
    EXPECT_EQ(dump.str(), "BlockType: System\nBlockName  : B\npreCB      : 0\npostCB     : 0\n"
                          "tokValCB   : 0\nuserData   : 0\ntokens     : \n"
                          "           : Token name: f Type:*UNKNOWN* Veclen:-1 Vecsublen:-1\n"
                          "           : Token name: v Type:VecFType Veclen:3 Vecsublen:-1\n");
}

} // namespace
} // namespace meshvert::test
