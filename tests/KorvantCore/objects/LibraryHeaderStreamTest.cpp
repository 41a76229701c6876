/*
 * Tests the stream that describes a library inside its file, from both sides. Headers written from
 * an object tree are compared as inflated text and then read back into records, while bodies
 * written by hand show how the reader treats partial input. Further tests cover files without the
 * stream, the lookup of library folders by path and the order of version numbers. The object tree
 * matters on reading too, because the records point to the folders found in it.
 */
#include "KorvantCore/objects/LibraryHeaderStream.h"

#include "KorvantCore/objects/LibraryFolders.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class LibraryHeaderStreamTest : public ObjectModelTest {
protected:
    // A library folder of the root folder, marked as if saved along.
    NwObjFolder* library(NwObj* location, const char* name, const char* version,
                         const char* alternatives = "") {
        // The marks decide whether a library gets a UsedLib line, so every library made here is
        // listed until a test clears them.
        NwObjFolder* made = folder(location, name);
        auto info = std::make_unique<LibraryInfo>();
        info->setName(name);
        info->setVersion(version);
        info->setAlternativePaths(alternatives);
        made->setLibraryInfo(std::move(info));
        mark(made);
        return made;
    }
    static void mark(NwObj* object) { object->setMarks(NwObj::temporaryMarker); }

    static std::string streamText(const fs::path& file) {
        std::vector<std::uint8_t> bytes = readCompoundStream(file, "LibData");
        // The first 10 bytes come before the compressed data. A stream with nothing behind them,
        // or an empty one, gives an empty text.
        return bytes.size() > 10 ? inflatePayload(bytes.data() + 10, bytes.size() - 10) : "";
    }
    // A stream written by hand: the header line, then the body as it stands.
    static void writeStream(const fs::path& file, const std::string& body) {
        ObjFileWriter writer(LibraryHeaderStream::magic);
        ASSERT_TRUE(writer.open(file, LibraryHeaderStream::streamName));
        writer.writeRaw(body.data(), body.size());
        ASSERT_TRUE(writer.close());
    }

    TempFolder files;
};

TEST_F(LibraryHeaderStreamTest, ALibraryWritesItsHeaderAndTheLibrariesItsObjectsUse) {
    // The alternatives cover three forms: a plain path, a path whose language tag is dropped on
    // writing, and "$cut", whose tag is never closed and which is left out altogether.
    NwObjFolder* belts = library(root, "Belts", "3.1.4", "Old.Belts\n$german$.Alte.Baender\n$cut");
    // The info is changed in a copy, which then replaces the one the folder holds.
    auto info = std::make_unique<LibraryInfo>(*belts->libraryInfo());
    info->setRequires3D(true);
    info->setProhibitsAccess(false);
    belts->setLibraryInfo(std::move(info));
    NwObjFolder* shared = folder(root, "Shared");
    mark(shared);
    library(shared, "Tools", "2.0", "$english$.Tools");
    // Not saved along: no line.
    library(root, "Unused", "1.0")->setMarks(0);

    const fs::path file = files / "belts.lib";
    ASSERT_TRUE(LibraryHeaderStream::writeLibraryHeader(file, belts));
    const std::string text = streamText(file);
    EXPECT_EQ(text.substr(0, 4), "Zqv\n");
    // The comparison starts at the Alt line and so skips the rest of the header line. If there
    // were no Alt line, substr would throw and the test would fail. Belts is marked as well but
    // gets no UsedLib line in its own file.
    EXPECT_EQ(text.substr(text.find("\nAlt")),
              "\nAlt \"Old.Belts\n.Alte.Baender\"\nPath \".Belts\"\nName \"Belts\"\nDescr 0\n"
              "LibVer \"3.1.4\"\n3D\nA\nUsedLib \"Tools\" \"2.0\" \".Shared.Tools\n.Tools\"\n");

    std::vector<UsedLibraryRecord> used;
    std::optional<LibraryHeader> header = LibraryHeaderStream::readLibraryHeader(file, used);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->name, std::string("Belts"));
    EXPECT_EQ(header->version, "3.1.4");
    EXPECT_TRUE(header->requires3D);
    // The library's current path comes first, although the Alt line stands before the Path line in
    // the file.
    EXPECT_EQ(header->paths, (std::vector<std::string>{".Belts", "Old.Belts", ".Alte.Baender"}));
    EXPECT_EQ(header->folder, belts);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].name, "Tools");
    EXPECT_EQ(used[0].version, "2.0");
    EXPECT_EQ(used[0].paths, (std::vector<std::string>{".Shared.Tools", ".Tools"}));
    // The folder is looked up in the object tree by the recorded paths; here ".Shared.Tools" leads
    // to it.
    EXPECT_EQ(used[0].folder, shared->findChild("Tools"));
    EXPECT_EQ(LibraryHeaderStream::libraryVersionFromFile(file), "3.1.4");
}

TEST_F(LibraryHeaderStreamTest, AnObjectFileNamesOnlyTheLibrariesItUses) {
    library(root, "Belts", "1.0");
    const fs::path file = files / "cell.obj";
    // Without a library folder no Path, Name or LibVer line is written, only the UsedLib lines of
    // marked libraries.
    ASSERT_TRUE(LibraryHeaderStream::writeLibraryHeader(file, nullptr));
    const std::string text = streamText(file);
    // Behind the header line: the used library alone.
    EXPECT_EQ(text.substr(text.find('\n', text.find("Version:"))),
              "\n\nUsedLib \"Belts\" \"1.0\" \".Belts\"\n");

    std::vector<UsedLibraryRecord> used;
    // No header is returned, yet the used libraries are still filled in, so an empty result does
    // not mean that nothing was read.
    EXPECT_FALSE(LibraryHeaderStream::readLibraryHeader(file, used));
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].folder, root->findChild("Belts"));
    EXPECT_EQ(LibraryHeaderStream::libraryVersionFromFile(file), "");
}

TEST_F(LibraryHeaderStreamTest, HeadersReadAsFarAsTheyGo) {
    struct Case {
        const char* body;
        bool header;
        const char* version;
        std::vector<std::string> usedVersions;
        std::vector<bool> used3D;
    };
    // The first case has no LibVer line and gets version "0". In the second, the 3D line follows
    // the UsedLib line of V and so applies to V, not to U. The third cuts an 18-character version
    // to 15. The fourth has a name and a version but no Path line, and therefore yields no header.
    const Case cases[] = {
        {"\nPath \".L\"\nName \"L\"\nDescr 0\n", true, "0", {}, {}},
        {"\nPath \".L\"\nLibVer \"2.0\"\nA\nUsedLib \"U\" \"1.0\" \".U\"\nUsedLib \"V\" \"3\" "
         "\".V\"\n3D\n",
         true,
         "2.0",
         {"1.0", "3"},
         {false, true}},
        {"\nUsedLib \"U\" \"1234567890.1234567\" \".U\"\n",
         false,
         "",
         {"1234567890.1234"},
         {false}},
        {"\nName \"L\"\nLibVer \"2.0\"\n", false, "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const fs::path file = files / "case.lib";
        // All cases share one file name, so the file of the previous case is removed first.
        fs::remove(file);
        writeStream(file, c.body);
        std::vector<UsedLibraryRecord> used;
        std::optional<LibraryHeader> header = LibraryHeaderStream::readLibraryHeader(file, used);
        // A mismatch here ends the whole test, not just this case, because the checks below depend
        // on it.
        ASSERT_EQ(header.has_value(), c.header);
        if (header) {
            EXPECT_EQ(header->version, c.version);
        }
        std::vector<std::string> versions;
        std::vector<bool> needs3D;
        for (const UsedLibraryRecord& record : used) {
            versions.push_back(record.version);
            needs3D.push_back(record.requires3D);
        }
        EXPECT_EQ(versions, c.usedVersions);
        EXPECT_EQ(needs3D, c.used3D);
    }
}

TEST_F(LibraryHeaderStreamTest, AFileWithoutTheStreamHoldsNoLibrary) {
    const fs::path plain = files / "plain.lib";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the file is read.
    std::ofstream(plain) << "no compound file";
    // One record is put in beforehand, so that a reader that clears the list on failure would be
    // noticed.
    std::vector<UsedLibraryRecord> used(1);
    EXPECT_FALSE(LibraryHeaderStream::readLibraryHeader(plain, used));
    EXPECT_FALSE(LibraryHeaderStream::readLibraryHeader(files / "missing.lib", used));
    EXPECT_EQ(used.size(), 1u) << "the records are left as they were";
    EXPECT_EQ(LibraryHeaderStream::libraryVersionFromFile(plain), "");
}

TEST_F(LibraryHeaderStreamTest, LibraryFoldersAreFoundByTheirPathsOldAndNew) {
    NwObjFolder* outer = folder(root, "Outer");
    NwObjFolder* belts = library(outer, "Belts", "1.0", "$german$.Alt.Baender\n.Old.Belts");
    struct Case {
        std::vector<std::string> names;
        NwObjFolder* found;
    };
    // Case is ignored, and a later name is tried when an earlier one leads nowhere. Language tags
    // are dropped from the stored alternatives but not from the names asked for, so the tagged
    // name finds nothing. A plain folder such as Outer is found too, while ".Belts" fails because
    // Belts lies below Outer.
    for (const Case& c : {Case{{".outer.BELTS"}, belts}, Case{{".Nope", ".Old.Belts"}, belts},
                          Case{{".Alt.Baender"}, belts}, Case{{"$german$.Alt.Baender"}, nullptr},
                          Case{{".Outer"}, outer}, Case{{".Belts"}, nullptr}}) {
        SCOPED_TRACE(c.names.back());
        EXPECT_EQ(LibraryFolders::findLibraryFolder(*root, c.names), c.found);
    }
}

TEST(LibraryVersionOrder, NumbersCompareByTheirLength) {
    struct Case {
        const char* first;
        const char* second;
        int order;
    };
    // Each part counts as a number: 10 is above 9, although "1.10" sorts before "1.9" as text.
    // When one version runs out first, as "1.0" does against "1.0.1", the longer one is greater.
    for (const Case& c : {Case{"1.10", "1.9", 1}, Case{"2.0", "1.99", 1}, Case{"1.0", "1.0", 0},
                          Case{"1.0", "1.0.1", -1}, Case{"0", "1.0", -1}, Case{"10", "9.9", 1},
                          Case{"1.2.3", "1.2.10", -1}}) {
        SCOPED_TRACE(std::string(c.first) + " " + c.second);
        const int order = LibraryInfo::compareVersions(c.first, c.second);
        // Only the sign matters, so the result is reduced to -1, 0 or 1: a result of 5 gives 1 - 0
        // = 1, and -3 gives 0 - 1 = -1.
        EXPECT_EQ((order > 0) - (order < 0), c.order);
        const int reverse = LibraryInfo::compareVersions(c.second, c.first);
        // Swapping the arguments must turn the sign around, and equal versions must stay at 0.
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.order);
    }
}

} // namespace
