// The file link: its name and inheritance, the bytes it carries inside a model file, the
// temporary files they come back into, and opening the file with the desktop's application.
#include "KorvantCore/startup/NwFileLink.h"

#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/ReportLostEmbeddedData.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/WrittenTemporaries.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads in binary mode, so line ends and zero bytes arrive as they are stored. A file that cannot
// be opened yields an empty string.
std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The data lines of the first "persistData" block of the text; none without a block.
std::optional<std::vector<std::string>> embeddedLines(const std::string& text) {
    const std::size_t open = text.find("persistData {");
    if (open == std::string::npos)
        return std::nullopt;
    const std::size_t close = text.find('}', open);
    std::vector<std::string> lines;
    // Walks from line break to line break up to the closing brace and skips empty lines. For
    // "persistData {", a line "EIGJAK" and "}", the first step takes EIGJAK; the second finds the
    // brace right after the line break, adds nothing and ends the loop. A block without data gives
    // an empty vector, which differs from the nullopt of a missing block.
    std::size_t at = text.find('\n', open);
    while (at != std::string::npos && at < close) {
        const std::size_t end = std::min(text.find('\n', at + 1), close);
        if (end > at + 1)
            lines.push_back(text.substr(at + 1, end - at - 1));
        at = end < close ? end : std::string::npos;
    }
    return lines;
}

class FileLinkTest : public ModelTest {
protected:
    void TearDown() override {
        // The variable belongs to the whole process, so it is removed here lest a later test start
        // this test's script, whose folder is gone by then.
        unsetenv("KORVANT_DESKTOP_OPENER");
        ModelTest::TearDown();
    }

    fs::path writeFile(const char* name, const std::string& bytes) {
        const fs::path path = files.path() / name;
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    NwFileLink* addLink(const char* name, const fs::path& file, bool embed) {
        auto* link = add<NwFileLink>(name);
        link->setFileName(file.string());
        link->setEmbed(embed);
        return link;
    }
    NwFileLink* linkNamed(const char* name) const {
        // The cast is unchecked: ask only for names that belong to file links. A missing child
        // stays null through the cast, which the tests check where it matters.
        return static_cast<NwFileLink*>(frame->findChild(name));
    }

    // The desktop's application is a script that logs each file it is given and stays until
    // the gate file exists.
    void useLoggingOpener() {
        // The script logs first and then waits, so a test can see that it was started while it is
        // still running. It also stops waiting once the test's folder is gone, so a test that
        // never makes the gate leaves no process behind. Tests that don't need a running
        // application make the gate before opening anything.
        const fs::path script = files.path() / "opener.sh";
        std::ofstream(script) << "#!/bin/sh\necho \"$1\" >> \"" << log().string()
                              << "\"\nwhile [ ! -e \"" << gate().string() << "\" ] && [ -d \""
                              << files.path().string() << "\" ]; do sleep 0.01; done\n";
        // The script is started as a program, which needs the execute permission that a newly
        // written file lacks.
        fs::permissions(script, fs::perms::owner_all);
        setenv("KORVANT_DESKTOP_OPENER", script.c_str(), 1);
    }
    fs::path log() const { return files.path() / "opened.log"; }
    fs::path gate() const { return files.path() / "gate"; }
    // The files the opener was given, once it has logged `expected` of them (at most 30 s).
    std::vector<std::string> opened(std::size_t expected) const {
        std::vector<std::string> lines;
        // Makes 3000 rounds of 10 ms, which gives the 30 seconds. The log is read from its start
        // each round, so the lines are cleared first. When the time runs out, the lines found so
        // far are returned and the caller's comparison fails instead of the test hanging.
        for (int i = 0; i < 3000; ++i) {
            lines.clear();
            std::ifstream in(log());
            for (std::string line; std::getline(in, line);)
                lines.push_back(line);
            if (lines.size() >= expected)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return lines;
    }

    ComputerAccessSwitch computerAccess;
};

// Each byte becomes two letters from A to P, the high half first: 'H' is 0x48 and gives E (4) and
// I (8), 'i' is 0x69 and gives GJ, the line break 0x0A gives AK. The 129 bytes of 0xFF make 258
// letters, so one full line of 256 and a rest of two. An empty file still writes its block, only
// without lines.
TEST_F(FileLinkTest, EmbeddedBytesAreWrittenAsLetterPairsInLinesOf256Letters) {
    const struct {
        const char* name;
        const char* file;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"Hi", "hi.txt", "Hi\n", {"EIGJAK"}},
        {"Long", "long.bin", std::string(129, '\xff'), {std::string(256, 'P'), "PP"}},
        {"Zero", "zero.txt", "", {}},
    };
    for (const auto& c : cases) {
        addLink(c.name, writeFile(c.file, c.bytes), true);
        const std::string text = reload();
        // The search starts at the link's own name, because links of earlier cases are still in
        // the model and embeddedLines takes the first block it meets.
        EXPECT_EQ(embeddedLines(text.substr(text.find(std::string("Name \"") + c.name + "\""))),
                  c.lines)
            << c.name << "\n"
            << text;
        NwFileLink* read = linkNamed(c.name);
        ASSERT_NE(read, nullptr) << c.name;
        EXPECT_TRUE(read->embeds() && read->ownsTemporaryFile()) << c.name;
        EXPECT_EQ(contentOf(read->fileName()), c.bytes) << c.name;
        // The link stays in the model for the following cases, so its embedding is switched off
        // before the next one is saved.
        read->setEmbed(false);
    }
}

// The restored bytes are written through the file made for them, never into a file reopened by
// its name (which another user could have put there meanwhile): it is opened once.
TEST_F(FileLinkTest, RestoredBytesAreWrittenThroughTheFileMadeForThem) {
    addLink("Hi", writeFile("hi.txt", "Hi\n"), true);
    std::optional<WrittenTemporaries> written;
    // The callback runs after the model is saved and before its text is read, so the recorder sees
    // only the temporary files made by the reading. That is also why it sits in an optional: it
    // must not exist any earlier.
    reload([&](std::string&) { written.emplace(files.path() / "temporaries"); });
    NwFileLink* read = linkNamed("Hi");
    ASSERT_NE(read, nullptr);
    const fs::path restored = read->fileName();
    ASSERT_EQ(restored.parent_path(), files.path() / "temporaries");
    // The recorder's entries are looked up by the bare file name, without the folder.
    const WrittenTemporaries::Uses uses = written->uses()[restored.filename().string()];
    EXPECT_EQ(uses.openings, 1);
    EXPECT_EQ(uses.closingsAfterWriting, 1);
    EXPECT_EQ(contentOf(restored), "Hi\n");
}

TEST_F(FileLinkTest, RestoredBytesSurviveFurtherSaveAndOpenRounds) {
    // The length is given because the bytes contain a zero: built from the literal alone, the
    // string would end after the four characters of "%PDF".
    const fs::path original = writeFile("plan.pdf", std::string("%PDF\0\x01\x7f", 7));
    addLink("Doc", original, true);
    std::vector<std::string> names;
    std::string first;
    for (int round = 0; round < 3; ++round) {
        const std::string text = reload();
        // Only the text from the block onwards is compared between rounds. The link's file name is
        // a different temporary file after each reading, so text that depends on it could not stay
        // the same.
        if (round == 0)
            first = text.substr(text.find("persistData"));
        else
            EXPECT_EQ(text.substr(text.find("persistData")), first) << "round " << round;
        NwFileLink* read = linkNamed("Doc");
        ASSERT_NE(read, nullptr);
        const fs::path restored = read->fileName();
        EXPECT_EQ(contentOf(restored), contentOf(original)) << "round " << round;
        EXPECT_EQ(restored.extension(), ".pdf");
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // file name begins with the prefix.
        EXPECT_EQ(restored.filename().string().rfind(NwFileLink::temporaryPrefix, 0), 0u)
            << restored;
        EXPECT_EQ(restored.parent_path(), fs::temp_directory_path());
        names.push_back(restored.string());
    }
    // By now two more readings have replaced the model of the first round, and the link that owned
    // names[0] went with it. The link behind names[2] is still alive, so only the cleanup at exit
    // can have removed that file.
    EXPECT_NE(names[0], names[1]) << "each reading makes a file of its own";
    EXPECT_FALSE(fs::exists(names[0])) << "the object that owned it is gone";
    NwFileLink::deleteTemporaryFilesAtExit();
    EXPECT_FALSE(fs::exists(names[2])) << "the program's end takes the rest";
}

// The copy shares the file's name but not the duty to delete it. It is destroyed first on purpose:
// if it counted as an owner too, the file would vanish while the original still refers to it.
TEST_F(FileLinkTest, ACopyNeitherEmbedsNorOwnsTheTemporaryFile) {
    addLink("Doc", writeFile("a.txt", "a"), true);
    reload();
    NwFileLink* read = linkNamed("Doc");
    const fs::path restored = read->fileName();
    auto* copy = static_cast<NwFileLink*>(read->cloneObject(NwObj::modeCopy));
    place(copy, "Copy");
    EXPECT_EQ(copy->fileName(), read->fileName());
    EXPECT_FALSE(copy->embeds());
    EXPECT_FALSE(copy->ownsTemporaryFile());
    copy->destroyNow();
    EXPECT_TRUE(fs::exists(restored)) << "the copy left the file alone";
    read->destroyNow();
    EXPECT_FALSE(fs::exists(restored)) << "its owner took it";
}

TEST_F(FileLinkTest, ANewNameDeletesTheTemporaryFileFirst) {
    addLink("Doc", writeFile("a.txt", "a"), true);
    reload();
    NwFileLink* read = linkNamed("Doc");
    const fs::path restored = read->fileName();
    NwObjRequest write("Filename");
    // The name is set through the attribute, the way a script does it. The link must drop its
    // restored file and its ownership together, or it would later delete a file that it no longer
    // names.
    ASSERT_TRUE(write.text("b.txt").assign(*read));
    EXPECT_FALSE(fs::exists(restored));
    EXPECT_FALSE(read->ownsTemporaryFile());
    NwObjRequest readName("Filename");
    ASSERT_TRUE(readName.call(*read));
    EXPECT_STREQ(readName.result().getString(), "b.txt");
    EXPECT_EQ(readName.ownership(), 1);
}

// A derived link without a name of its own reads its base's name at the time it is asked, so a
// later change of the base shows through. A link with its own name is cut off from that until it
// inherits again.
TEST_F(FileLinkTest, DerivedLinksFollowTheNameUntilTheyHaveTheirOwn) {
    NwFileLink* base = addLink("Base", "first.txt", false);
    auto* follower = static_cast<NwFileLink*>(base->cloneObject(NwObj::modeDerive));
    place(follower, "Follower");
    auto* keeper = static_cast<NwFileLink*>(base->cloneObject(NwObj::modeDerive));
    place(keeper, "Keeper");
    // The second argument decides where the name comes from: with true the link keeps the typed
    // text, with false it inherits and the text is ignored, as the later call with "ignored.txt"
    // shows.
    keeper->applyDialog("  \"kept file.txt\" ", true, false);
    EXPECT_EQ(keeper->fileName(), "kept file.txt") << "trimmed, the quotes taken off";

    base->setFileName("second.txt");
    EXPECT_EQ(follower->fileName(), "second.txt");
    EXPECT_FALSE(follower->ownsFileName());
    EXPECT_EQ(keeper->fileName(), "kept file.txt");

    keeper->applyDialog("ignored.txt", false, false);
    EXPECT_EQ(keeper->fileName(), "second.txt") << "inherited again";
    EXPECT_FALSE(keeper->ownsFileName());
    const std::string text = reload();
    // Equal first and last positions mean that the name does not occur twice. The check after it
    // rules out that the name is missing altogether, since the follower must get it from its base
    // once the file has been read.
    EXPECT_EQ(text.find("second.txt"), text.rfind("second.txt")) << "written once, by its owner";
    EXPECT_EQ(linkNamed("Follower")->fileName(), "second.txt");
}

TEST_F(FileLinkTest, NineObjectsWithLostDataNameEightAndTheRest) {
    for (int i = 1; i <= 9; ++i)
        addLink(("Doc" + std::to_string(i)).c_str(), writeFile("a.txt", "a"), true);
    // No temporary file can be made while the text is read.
    const char* savedTemporary = std::getenv("TMPDIR");
    // The value is copied because a later setenv may invalidate the pointer that getenv returned.
    // From here on that pointer only tells whether the variable was set at all, so that an unset
    // one is unset again rather than left empty.
    const std::string kept = savedTemporary ? savedTemporary : "";
    struct RestoreTemporaryFolder {
        const char* saved;
        const std::string& kept;
        ~RestoreTemporaryFolder() {
            if (saved)
                setenv("TMPDIR", kept.c_str(), 1);
            else
                unsetenv("TMPDIR");
        }
    };
    std::string message;
    {
        // The destructor puts the variable back when the block ends, so the checks below and later
        // tests work with the usual temporary folder.
        RestoreTemporaryFolder restore{savedTemporary, kept};
        // The folder is made unusable in the callback, after saving, so just the restoring of the
        // embedded bytes meets it.
        reload([&](std::string&) { setenv("TMPDIR", (files.path() / "missing").c_str(), 1); });
    }
    // The report ran once the text was read.
    message = console.output;
    EXPECT_EQ(ReportLostEmbeddedData::messageText().find(".Model"), std::string::npos)
        << "the list is emptied";

    // The first time the console shows it.
    const std::size_t from = message.find("objects:");
    ASSERT_NE(from, std::string::npos) << message;
    // Cuts out the first list, from "objects:" through the ", ..." that ends it; the 5 is the
    // length of that ending. Counting in the whole output would count names again if the message
    // is shown more than once.
    const std::string list = message.substr(from, message.find(", ...", from) + 5 - from);
    std::size_t listed = 0;
    // Each listed object stands on a line of its own, so counting the line breaks followed by the
    // path counts the objects. Doc8 directly before the dots shows that the list stops at eight
    // and in model order.
    for (std::size_t at = list.find("\n.Model.Doc"); at != std::string::npos;
         at = list.find("\n.Model.Doc", at + 1))
        ++listed;
    EXPECT_EQ(listed, ReportLostEmbeddedData::listedObjects) << message;
    EXPECT_NE(list.find(".Model.Doc8, ..."), std::string::npos) << message;
    EXPECT_EQ(list.find(".Model.Doc9"), std::string::npos) << message;
    NwFileLink* read = linkNamed("Doc1");
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->ownsTemporaryFile());
    EXPECT_EQ(read->fileName(), (files.path() / "a.txt").string()) << "the name read so far";
    EXPECT_NE(linkNamed("Doc9"), nullptr) << "the rest of the model was read";
}

TEST_F(FileLinkTest, DamagedEmbeddedDataIsReportedAndTheModelReadOn) {
    addLink("Doc", writeFile("a.txt", "abc"), true);
    addLink("After", "b.txt", false);
    reload([](std::string& text) {
        const std::size_t at = text.find("persistData {");
        // The bytes "abc" are stored as GBGCGD, and the first pair becomes "x?", two characters
        // outside A to P. The length stays the same, so it is the letters that are wrong and not
        // the layout of the block.
        text.replace(text.find('\n', at) + 1, 2, "x?");
    });
    EXPECT_NE(console.output.find("\n.Model.Doc"), std::string::npos) << console.output;
    ASSERT_NE(linkNamed("Doc"), nullptr);
    EXPECT_FALSE(linkNamed("Doc")->ownsTemporaryFile());
    // This link was added after the damaged one, so finding it with its name shows that reading
    // went on behind the bad block.
    ASSERT_NE(linkNamed("After"), nullptr);
    EXPECT_EQ(linkNamed("After")->fileName(), "b.txt");
}

TEST_F(FileLinkTest, OpeningStartsTheDesktopsApplicationOnceWhileItRuns) {
    useLoggingOpener();
    NwFileLink* link = addLink("Doc", writeFile("a.txt", "a"), false);
    // There is no gate yet, so the script keeps running after its log entry. The second openFile
    // therefore answers true without starting another, and the log still holds one line after the
    // gate has let the script end.
    EXPECT_TRUE(link->openFile());
    ASSERT_EQ(opened(1).size(), 1u);
    EXPECT_TRUE(link->openFile()) << "still open";
    std::ofstream(gate()).put('x');
    EXPECT_EQ(opened(1), std::vector<std::string>{link->fileName()});

    link->setFileName("");
    EXPECT_FALSE(add<NwFileLink>("Empty")->openFile());
}

TEST_F(FileLinkTest, TheComputerAccessSettingLetsOnlyTextsOpen) {
    useLoggingOpener();
    std::ofstream(gate()).put('x');
    Interpreter::setComputerAccessProhibited(true);
    NwFileLink* pdf = addLink("Pdf", writeFile("a.pdf", "a"), false);
    // The upper-case extension shows that texts are recognised whatever the case of their ending.
    NwFileLink* text = addLink("Text", writeFile("a.TXT", "a"), false);
    // True means that the request was dealt with, not that an application was started. The log
    // below holds only the text file.
    EXPECT_TRUE(pdf->openFile()) << "refused, and shown";
    EXPECT_NE(console.output.find(loadResourceStringUtf8(NwFileLink::accessProhibitedText)),
              std::string::npos)
        << console.output;
    EXPECT_TRUE(text->openFile());
    EXPECT_EQ(opened(1), std::vector<std::string>{text->fileName()});

    NwObjRequest request("openFile");
    // The call itself succeeds because the method exists, and the refusal comes as an error
    // number. The same text file was opened directly just before, so the setting is stricter for
    // calls from methods.
    ASSERT_TRUE(request.call(*text));
    EXPECT_NE(request.error(), 0u) << "a method may not reach the computer here";
}

TEST_F(FileLinkTest, RestoredBytesThatMakeAProgramAreNotStarted) {
    useLoggingOpener();
    std::ofstream(gate()).put('x');
    addLink("Script", writeFile("run.sh", "#!/bin/sh\n"), true);
    addLink("Launcher", writeFile("app.desktop", "[Desktop Entry]\n"), true);
    addLink("Plain", writeFile("plain.txt", "text"), true);
    // The links are tested after a reload because the refusal concerns files restored from a
    // model, whose content came with that model. The plain text goes last: once its line is in the
    // log and stands alone, the two before it were not started.
    reload();
    EXPECT_FALSE(linkNamed("Script")->openFile());
    EXPECT_FALSE(linkNamed("Launcher")->openFile());
    EXPECT_TRUE(linkNamed("Plain")->openFile());
    EXPECT_EQ(opened(1), std::vector<std::string>{linkNamed("Plain")->fileName()});
}

TEST_F(FileLinkTest, TheDefaultActionOpensTheFile) {
    useLoggingOpener();
    std::ofstream(gate()).put('x');
    NwFileLink* link = addLink("Doc", writeFile("a.txt", "a"), false);
    ObjCommand command;
    command.kind = ObjCommand::doubleClick;
    // A double click arrives as a command and must lead to the same opening as a direct openFile,
    // seen here by the file's name in the log.
    link->executeCommand(command);
    EXPECT_EQ(opened(1), std::vector<std::string>{link->fileName()});
}

} // namespace
