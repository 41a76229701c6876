// The text-file interface in a running model: lines written and read back in each encoding,
// marks and line ends in the file, positioning, the computer-access setting, the limit of
// open files and the keyword block.
#include "KorvantCore/infoflow/FileSS.h"

#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/ComputerAccessSwitch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps carriage returns and zero bytes as they stand in the file. A file that cannot
// be opened gives an empty string, as the stream's first read already meets the end.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Places one text-file object F in the model and points it at lines.txt in the test's folder, a
// file that exists only once a test or a script writes it. Most tests run a short script through
// runText, compare the lines it printed, and then look at the bytes on disk or at the object
// itself. That keeps three views apart: what the script sees, what the file holds and what the
// object remembers.
class FileSSTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        file = add<FileSS>("F");
        file->setFileName(path().string());
    }
    fs::path path() const { return files.path() / "lines.txt"; }
    // Replaces the whole content. The stream is a temporary, so it is flushed and closed at the
    // end of the statement and a script run afterwards finds all bytes. A plain literal passed
    // here stops at its first zero byte.
    void writeBytes(const std::string& bytes) const {
        std::ofstream(path(), std::ios::binary) << bytes;
    }

    FileSS* file = nullptr;
    ComputerAccessSwitch computerAccess;
};

TEST_F(FileSSTest, ANewUnicodeFileStartsWithItsMarkAndEndsLinesWithCrLf) {
    // The script never calls open: the first writeLn has to create the file and put the mark in
    // front, the second has to append without a second mark.
    EXPECT_EQ(runText(".Model.F.Encoding := \"Unicode\"\nprint .Model.F.writeLn(\"ab\")\n"
                      "print .Model.F.writeLn(\"c\")"),
              (std::vector<std::string>{"true", "true"}));
    // The literal is split after \xFE because the following "a" is a hexadecimal digit and would
    // be drawn into the escape. The length is given because of the zero bytes: 2 for the mark, 8
    // for "ab" with its line end and 6 for "c" with its own make 16.
    EXPECT_EQ(bytesOf(path()), std::string("\xFF\xFE"
                                           "a\0b\0\r\0\n\0c\0\r\0\n\0",
                                           16));
    // A write that had to open the file itself closes it again.
    EXPECT_FALSE(file->isOpen());
}

TEST_F(FileSSTest, FourLinesReadBackInOrderThenAnEmptyLineAndTheEnd) {
    const struct {
        const char* encoding;
        // A std::string rather than a pointer, since the Unicode start holds zero bytes: 2 for the
        // mark and 5 characters of 2 bytes make the 12.
        std::string start;
    } cases[] = {
        {"ANSI", "one\r\n"},
        {"UTF-8", "\xEF\xBB\xBFone\r\n"},
        {"Unicode", std::string("\xFF\xFEo\0n\0e\0\r\0\n\0", 12)},
    };
    for (const auto& c : cases) {
        // Without the removal the lines would be appended to those of the previous encoding,
        // behind that encoding's mark.
        fs::remove(path());
        // The script makes four lines out of five calls: writeLn joins its arguments to "zwei
        // 2.5", and write("dr") leaves its line open until writeLn("ei") completes it to "drei".
        // The loop then reads five times, so the fifth read is the one past the end: it gives an
        // empty text and no error, and eof is true.
        const std::vector<std::string> lines =
            runText(std::string(".Model.F.Encoding := \"") + c.encoding +
                    "\"\n.Model.F.writeLn(\"one\")\n.Model.F.writeLn(\"zwei \", 2.5)\n"
                    ".Model.F.write(\"dr\")\n.Model.F.writeLn(\"ei\")\n.Model.F.writeLn(\"vier\")\n"
                    "for local i := 1 to 5 loop\n  print \"<\" + .Model.F.readLn + "
                    "\">\"\nnext\nprint .Model.F.eof\n"
                    "print .Model.F.Encoding");
        EXPECT_EQ(lines, (std::vector<std::string>{"<one>", "<zwei 2.5>", "<drei>", "<vier>", "<>",
                                                   "true", c.encoding}))
            << c.encoding;
        EXPECT_EQ(bytesOf(path()).substr(0, c.start.size()), c.start) << c.encoding;
        // Unlike the writes, readLn leaves the file open so that the next call goes on at the next
        // line. It has to be closed here before the next pass removes it.
        EXPECT_TRUE(file->closeFile()) << c.encoding;
    }
}

TEST_F(FileSSTest, AnExistingFilesMarkDecidesTheEncoding) {
    // The UTF-8 mark, then "grüß" with two bytes for each of its last two letters. The line ends
    // with a bare line feed, which must end a line when reading as well as the pair does.
    writeBytes("\xEF\xBB\xBFgr\xC3\xBC\xC3\x9F\n");
    // The encoding set by the script contradicts the mark. After the read the member gives the
    // encoding found in the file, no longer the one assigned.
    EXPECT_EQ(runText(".Model.F.Encoding := \"Unicode\"\nprint .Model.F.readLn\n"
                      "print .Model.F.Encoding"),
              (std::vector<std::string>{"grüß", "UTF-8"}));
}

TEST_F(FileSSTest, GoingToALineNeedsTheLinesBeforeIt) {
    const struct {
        const char* bytes;
        int line;
        const char* result;
        const char* next;
    } cases[] = {
        {"a\r\nb\r\n", 3, "true", ""},
        {"a\r\nb\r\n", 2, "true", "b"},
        {"a", 3, "false", ""},
        {"a\nb", 1, "true", "a"},
    };
    for (const auto& c : cases) {
        // The previous pass left the file open. On the first pass nothing is open, so the result
        // is not checked.
        file->closeFile();
        writeBytes(c.bytes);
        EXPECT_EQ(runText(".Model.F.open\nprint .Model.F.gotoLine(" + std::to_string(c.line) +
                          ")\nprint \"<\" + .Model.F.readLn + \">\""),
                  (std::vector<std::string>{c.result, std::string("<") + c.next + ">"}))
            << c.bytes << " " << c.line;
    }
}

TEST_F(FileSSTest, WithoutComputerAccessTheFileOfTheModelsFolderOnlyReads) {
    writeBytes("kept\r\n");
    // The model is said to lie in the same folder as lines.txt, which is what lets the reads below
    // through.
    ModelState::setPath(files.path() / "model.spp", true);
    Interpreter::setComputerAccessProhibited(true);
    // A refused write is a plain false, and the bytes must be untouched.
    EXPECT_EQ(runText("print .Model.F.write(\"more\")"), std::vector<std::string>{"false"});
    EXPECT_EQ(bytesOf(path()), "kept\r\n");
    EXPECT_EQ(runText("print .Model.F.open(true)\nprint .Model.F.readLn"),
              (std::vector<std::string>{"true", "kept"}));
    // Removing is refused with a script error instead, so the last line printed is the message and
    // not "false".
    const std::vector<std::string> removal = runText("print .Model.F.remove");
    ASSERT_FALSE(removal.empty());
    // rfind with position 0 can match only at the beginning, so this asks whether the text starts
    // with "error: ".
    EXPECT_EQ(removal.back().rfind("error: ", 0), 0u) << removal.back();
    EXPECT_TRUE(fs::exists(path()));
    Interpreter::setComputerAccessProhibited(false);
    // The script before opened the file and did not close it, so remove must also leave the object
    // closed.
    EXPECT_EQ(runText("print .Model.F.remove\nprint .Model.F.IsOpen"),
              (std::vector<std::string>{"true", "false"}));
    EXPECT_FALSE(fs::exists(path()));
    // The model's path is static state and would otherwise carry over into later tests.
    ModelState::setPath({}, false);
}

// A model without access to the computer reads no file outside its own folder, so an untrusted
// model cannot read the machine's files; with access it reads them.
TEST_F(FileSSTest, WithoutComputerAccessAFileOutsideTheModelsFolderIsNotRead) {
    writeBytes("secret\r\n");
    // The model's folder is a subfolder here, so lines.txt lies one level above it.
    ModelState::setPath(files.path() / "model" / "model.spp", true);
    Interpreter::setComputerAccessProhibited(true);
    std::string refusal;
    // All printed lines are joined, so that the search for the content below covers the whole
    // output and not just the message.
    for (const std::string& line : runText("print .Model.F.readLn"))
        refusal += line;
    EXPECT_NE(refusal.find("Access to the computer is prohibited"), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find("secret"), std::string::npos) << refusal;
    EXPECT_FALSE(file->isOpen());
    Interpreter::setComputerAccessProhibited(false);
    // The same call on the same object succeeds once access is given: the refusal left nothing
    // behind.
    EXPECT_EQ(runText("print .Model.F.readLn"), std::vector<std::string>{"secret"});
    ModelState::setPath({}, false);
}

TEST_F(FileSSTest, AFolderIsNoFileToOpen) {
    const fs::path folder = files.path() / "folder";
    fs::create_directory(folder);
    file->setFileName(folder.string());
    const std::string refusal =
        "error: Cannot open the file \"" + folder.string() + "\": Is a directory";
    // Every access that opens the file tells why it did not open, not a plain false.
    for (const char* call : {"open(true)", "open", "readLn", "write(\"x\")", "writeLn(\"x\")",
                             "newLine", "formFeed", "goTop", "goBottom", "gotoLine(2)"}) {
        const std::vector<std::string> lines = runText(std::string("print .Model.F.") + call);
        ASSERT_FALSE(lines.empty()) << call;
        EXPECT_EQ(lines.back(), refusal) << call;
        EXPECT_FALSE(file->isOpen()) << call;
    }
}

TEST_F(FileSSTest, RemoveDeletesFilesOnly) {
    // The folder is empty on purpose: a plain file-system remove deletes empty folders, so only a
    // check of the kind of entry keeps this one.
    const fs::path folder = files.path() / "empty";
    fs::create_directory(folder);
    file->setFileName(folder.string());
    EXPECT_EQ(runText("print .Model.F.remove"), std::vector<std::string>{"false"});
    EXPECT_TRUE(fs::is_directory(folder));
    // A link to the folder is a file of its own.
    const fs::path link = files.path() / "link";
    fs::create_directory_symlink(folder, link);
    file->setFileName(link.string());
    EXPECT_EQ(runText("print .Model.F.remove"), std::vector<std::string>{"true"});
    // symlink_status looks at the link itself. Asking for the link's path alone would follow it
    // and answer for the folder.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(FileSSTest, AnUnknownEncodingIsRefusedAndKeepsTheOldOne) {
    const std::vector<std::string> lines =
        runText(".Model.F.Encoding := \"UTF-7\"\nprint .Model.F.Encoding");
    // The error ends the script at the assignment, so its message is the last line and the print
    // after it does not run. The encoding is therefore asked of the object below.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(loadResourceStringUtf8(CommonMessages::outOfRange)),
              std::string::npos)
        << lines.back();
    EXPECT_EQ(file->codePage(), FileSS::ansi);
}

// As the target of an assignment the encoding takes a name; with an index it is no target,
// and a compound assignment writes its result back through the same check.
TEST_F(FileSSTest, TheEncodingAsAnAssignmentTargetTakesOnlyANameWithoutIndex) {
    // The request is built by hand to give an assignment an index: assigned is the value on the
    // right, arguments are the indexes. The value is a valid name, so the index is the only reason
    // left for refusing.
    TransientObject result;
    TransientObject name;
    name.setString("UTF-8");
    TransientObject index;
    index.setInteger(1);
    TransientObject* indexes[] = {&index};
    const ZYQ_TableString member("Encoding");
    MemberAccess request;
    request.mode = MemberAccess::assignment;
    request.result = &result;
    request.assigned = &name;
    request.arguments = indexes;
    request.argumentCount = 1;
    request.name = member.getEntry();
    // True means that the member is known and the request was answered; the refusal itself is the
    // error number in the result.
    ASSERT_TRUE(file->accessMember(request));
    EXPECT_EQ(result.getErrorNumber(), FileSS::notAssignableMessage);
    EXPECT_EQ(file->codePage(), FileSS::ansi);
    // The encoding is still "ANSI", so the compound assignment tries to store "ANSIx", which names
    // no encoding.
    const std::vector<std::string> lines =
        runText(".Model.F.Encoding += \"x\"\nprint .Model.F.Encoding");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(loadResourceStringUtf8(CommonMessages::outOfRange)),
              std::string::npos)
        << lines.back();
    // The German member name reaches the same value, and the case of the encoding's name does not
    // matter: "utf-8" is read back as "UTF-8".
    EXPECT_EQ(runText(".Model.F.Codierung := \"utf-8\"\nprint .Model.F.Encoding"),
              std::vector<std::string>{"UTF-8"});
}

TEST_F(FileSSTest, AboveTenOpenFilesOneMoreOpensOnlyWhenTheUserAgrees) {
    std::vector<FileSS*> others;
    // Ten further objects, each with a file of its own that does not exist yet. The script below
    // counts from 0 to 9 and so relies on the limit being ten.
    for (int i = 0; i < FileSS::openFilesBeforeQuestion; ++i) {
        others.push_back(add<FileSS>(("G" + std::to_string(i)).c_str()));
        others.back()->setFileName((files.path() / ("g" + std::to_string(i))).string());
    }
    writeBytes("x\n");
    // The count is shared by all file objects, so the checks compare with its value at this point.
    const int before = FileSS::openFileCount();
    EXPECT_EQ(runText("for local i := 0 to 9 loop\n  str_to_obj(\".Model.G\" + to_str(i)).open\n"
                      "next\nprint .Model.F.open"),
              std::vector<std::string>{"true"});
    // F is the eleventh file and opens without a question, since ten open files are not above the
    // limit. With eleven open the next one is.
    EXPECT_EQ(FileSS::openFileCount(), before + 11);
    FileSS* twelfth = add<FileSS>("H");
    // H names the file that F already opened, so its refusal cannot come from a missing file.
    twelfth->setFileName(path().string());
    // Without a screen the question answers no.
    const std::vector<std::string> lines = runText("print .Model.H.open(true)");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "false");
    EXPECT_EQ(FileSS::openFileCount(), before + 11);
    // The open files count for the whole program, so these must not stay open after the test.
    for (FileSS* other : others)
        EXPECT_TRUE(other->closeFile());
}

TEST_F(FileSSTest, TheKeywordBlockKeepsOwnNameAndEncoding) {
    file->setCodePage(FileSS::utf16);
    const std::string first = reload();
    EXPECT_NE(first.find("fileInterface {"), std::string::npos) << first;
    EXPECT_NE(first.find("codePage 1200"), std::string::npos) << first;
    // reload has replaced the model's objects, so F is looked up again and the old pointer is not
    // used from here on.
    auto* read = static_cast<FileSS*>(frame->findChild("F"));
    ASSERT_NE(read, nullptr) << first;
    EXPECT_EQ(read->fileName(), path().string());
    EXPECT_EQ(read->codePage(), FileSS::utf16);
    // Writing the model just read gives the same text, so nothing is lost or added on the way.
    EXPECT_EQ(reload(), first);
}

TEST_F(FileSSTest, LineEndsAndFormFeedsAreAppendedAndTheFileClosesAgain) {
    writeBytes("a");
    // Each call opens the file, appends and closes it. The "a" has no line end of its own, so the
    // first \r\n completes its line.
    EXPECT_EQ(runText("print .Model.F.newLine\nprint .Model.F.formFeed\nprint .Model.F.IsOpen"),
              (std::vector<std::string>{"true", "true", "false"}));
    EXPECT_EQ(bytesOf(path()), "a\r\n\f");
    // An explicit open lasts through all calls that follow it: goBottom brings eof to true, goTop
    // brings the first line back, and the file is still open at the end.
    EXPECT_EQ(runText(".Model.F.open\nprint .Model.F.goBottom\nprint .Model.F.eof\n"
                      "print .Model.F.goTop\nprint .Model.F.readLn\nprint .Model.F.IsOpen"),
              (std::vector<std::string>{"true", "true", "true", "a", "true"}));
}

TEST_F(FileSSTest, ADerivedInterfaceFollowsItsOriginUntilItHasItsOwnName) {
    // Derived before the origin changes, so the new values can reach it only by being looked up in
    // the origin, not by having been copied.
    auto* derived = static_cast<FileSS*>(file->cloneObject(NwObj::modeDerive));
    place(derived, "D");
    EXPECT_FALSE(derived->ownsFileName());
    const std::string other = (files.path() / "other.txt").string();
    file->setFileName(other);
    file->setCodePage(FileSS::utf8);
    EXPECT_EQ(derived->fileName(), other);
    EXPECT_EQ(derived->codePage(), FileSS::utf8);
    // From its own name on, the derived object no longer follows: "third.txt" set on the origin
    // must not show through.
    derived->setFileName(path().string());
    file->setFileName((files.path() / "third.txt").string());
    EXPECT_EQ(derived->fileName(), path().string());
    EXPECT_TRUE(derived->ownsFileName());
}

TEST_F(FileSSTest, ItsMembersAreKnownByKindBesideTheIcons) {
    const struct {
        const char* name;
        int kind;
    } cases[] = {
        {"Encoding", memberValue},  {"Codierung", memberValue},   {"readLn", memberMethod},
        {"Name", memberObservable}, {"NoSuchMember", memberNone},
    };
    for (const auto& c : cases) {
        const ZYQ_TableString name(c.name);
        EXPECT_EQ(file->memberKind(name.getEntry()), c.kind) << c.name;
    }
}

} // namespace
