/*
 * Exercises the library record that a folder can carry. The parsing tests put a single record line
 * into a text file and check that the reader stops right behind it. The text tests set a
 * description on a record, or pass one to a static function, and ask for the part in one language.
 * The folder tests hang records into the fixture's object tree and check writing, reading back,
 * copying and the search from an object up to the record that covers it. A folder owns its record,
 * so these tests compare record addresses to tell which folder answered.
 */
#include "KorvantCore/objects/LibraryInfo.h"

#include "KorvantCore/objects/NwObjFolder.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class LibraryInfoTest : public ObjectModelTest {
protected:
    // The record read from a "LibInfo" line of a file of the version; the keyword after it must
    // stay pending.
    std::unique_ptr<LibraryInfo> readLine(const std::string& version, const std::string& line) {
        // Nothing is put between "LibInfo" and the line, so callers begin their line with a blank.
        // The "next" line shows whether the record took too few or too many values.
        file.writeText(KeywordTextFile::header(version) + "\nLibInfo" + line + "\nnext\n");
        ObjFileReader& reader = file.read();
        EXPECT_STREQ(reader.peekKeyword(), "LibInfo");
        // The keyword is taken here because readFrom starts at the first value behind it.
        reader.consumeKeyword();
        std::unique_ptr<LibraryInfo> info = LibraryInfo::readFrom(reader);
        EXPECT_STREQ(reader.peekKeyword(), "next");
        return info;
    }

    KeywordTextFile file;
};

TEST_F(LibraryInfoTest, ANewRecordProhibitsAccessAndNamesNoLibrary) {
    LibraryInfo info;
    EXPECT_EQ(info.name(), "no-name");
    EXPECT_EQ(info.version(), "1.0.0");
    EXPECT_FALSE(info.description());
    EXPECT_FALSE(info.requires3D());
    EXPECT_TRUE(info.prohibitsAccess());
    EXPECT_TRUE(info.alternativePaths().empty());
}

TEST_F(LibraryInfoTest, TheFlagsAfterTheTextsAreReadByTheFilesVersion) {
    struct Case {
        const char* version;
        const char* flags;
        bool requires3D;
        bool prohibits;
    };
    // Without flags, 18.0.0 gives a record that prohibits access and 17.2.0 one that does not; "A"
    // lifts the ban in 18.0.0. "3D" has the same effect in both and may stand before "A".
    const Case cases[] = {
        {"18.0.0", "", false, true},      {"17.2.0", "", false, false},
        {"18.0.0", " 3D", true, true},    {"17.2.0", " 3D", true, false},
        {"18.0.0", " A", false, false},   {"18.0.0", " 3D A", true, false},
        {"19.1.0", " 3D A", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " '" + c.flags + "'");
        // The two zeros take the places of the description and the alternative paths, so the flags
        // start behind four values.
        std::unique_ptr<LibraryInfo> info =
            readLine(c.version, std::string(" \"Belts\" \"2.0.1\" 0 0") + c.flags);
        EXPECT_EQ(info->name(), "Belts");
        EXPECT_EQ(info->version(), "2.0.1");
        EXPECT_EQ(info->requires3D(), c.requires3D);
        EXPECT_EQ(info->prohibitsAccess(), c.prohibits);
    }
}

TEST_F(LibraryInfoTest, VersionsAreCutAndAtMostEightAlternativePathsKept) {
    std::string paths;
    // A line break goes in front of each path but the first: i = 1 adds "Old1", i = 2 adds
    // "\nOld2". Ten paths are offered, and the last two must be dropped.
    for (int i = 1; i <= 10; ++i)
        paths += (i > 1 ? "\n" : "") + std::string("Old") + std::to_string(i);
    std::unique_ptr<LibraryInfo> info =
        readLine("18.0.0", " \"L\" \"1234567890.123456789\" \"About\" \"" + paths + "\"");
    // Fifteen of the twenty characters remain: ten digits, the point and four more digits.
    EXPECT_EQ(info->version(), "1234567890.1234");
    EXPECT_EQ(info->description(), std::string("About"));
    EXPECT_EQ(info->alternativePaths(), (std::vector<std::string>{"Old1", "Old2", "Old3", "Old4",
                                                                  "Old5", "Old6", "Old7", "Old8"}));
}

// The name in a language is the rest of the line after the first tag of that language, whatever
// its letter case; without such a tag, with nothing after it or with a "$" left open, the name.
// Only six languages have tags: French is none of them.
TEST_F(LibraryInfoTest, TheDisplayNameIsTheTagLineOfTheLanguage) {
    // The German tag line ends in "\r\n" and the English one in "\n"; the carriage return must not
    // become part of the name.
    const char* blocks = "General words\n$German$B\xC3\xA4"
                         "nder\r\nDeutsch\n$english$Belts\nEnglish";
    struct Case {
        const char* description;
        int languageCode;
        const char* shown;
    };
    // Code 7 picks the $english$ tag and 10 the $german$ one. In "$english$\nBelts" nothing
    // follows the tag on its own line, and the next line is not taken in its place, so the
    // record's name is shown.
    const Case cases[] = {
        {blocks, 7, "Belts"},
        {blocks, 10,
         "B\xC3\xA4"
         "nder"},
        {blocks, 3, "Library"},
        {"$klingon$Qagh\n$ENGLISH$Belts", 7, "Belts"},
        {"$french$Bandes\n$english$Belts", 9, "Library"},
        {"$english$\nBelts", 7, "Library"},
        {"$english$Belts\n$english$Other", 7, "Belts"},
        {"$german$B\n$english", 7, "Library"},
        {"No blocks at all", 7, "Library"},
        {nullptr, 7, "Library"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.description ? c.description : "(none)") + " in " +
                     std::to_string(c.languageCode));
        LibraryInfo info;
        info.setName("Library");
        // A null case leaves the description unset, as in a new record, rather than empty.
        if (c.description)
            info.setDescription(std::string(c.description));
        EXPECT_EQ(info.displayName(c.languageCode), c.shown);
    }
}

TEST_F(LibraryInfoTest, TheDescriptionIsTheBlockOfTheInterfaceLanguage) {
    const char* blocks =
        "General words\n\n$german$Baender\r\nDeutsch\nText\n$english$Belts\nEnglish\n";
    struct Case {
        const char* description;
        int uiLanguage;
        const char* shown;
    };
    // A block starts on the line after its tag and ends before the next tag, without the line
    // breaks around it: for 10 the rest of the tag line, "Baender\r", is skipped and
    // "Deutsch\nText" remains. The general text loses its blank line before the first tag, but a
    // text without tags keeps its final line break.
    const Case cases[] = {
        {blocks, 10, "Deutsch\nText"},
        {blocks, 7, "English"},
        // No block of the language: the general text.
        {blocks, 3, "General words"},
        {"No blocks at all\n", 7, "No blocks at all\n"},
        // A tag of another kind of language, or one left open: the whole text.
        {"Text\n$klingon$Qagh\nWords", 7, "Text\n$klingon$Qagh\nWords"},
        {"Text\n$english", 7, "Text\n$english"},
        {nullptr, 7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.description ? c.description : "(none)") + " in " +
                     std::to_string(c.uiLanguage));
        std::optional<std::string> description;
        if (c.description)
            description = c.description;
        EXPECT_EQ(LibraryInfo::displayDescription(description, c.uiLanguage), c.shown);
    }
}

TEST_F(LibraryInfoTest, AFolderWritesItsRecordAndReadsItBackAlike) {
    NwObjFolder* library = folder(root, "Belts");
    library->setFolderFlag(NwObjFolder::folderRoot, true);
    // An empty lock text is still written, as the line Pwd "", which gives the search below a
    // fixed end behind the record.
    library->setLockText(std::string(""));
    auto record = std::make_unique<LibraryInfo>();
    record->setName("Belts");
    record->setVersion("3.1.4");
    record->setDescription("Conveyor belts");
    // The line break separates two paths; the second keeps its $german$ tag when it is read back.
    record->setAlternativePaths("Old.Belts\n$german$Alte.Baender");
    record->setRequires3D(true);
    record->setProhibitsAccess(false);
    library->setLibraryInfo(std::move(record));

    std::string text = file.write([&](ObjFileWriter& writer) { library->writeTo(writer); });
    // The searched text runs from the line before the record to the line after it, so their order
    // is checked too. The break between the paths stands as it is inside the quotes, and allowed
    // access is written as the final A.
    EXPECT_NE(text.find("\nRootFolder True\nLibInfo \"Belts\" \"3.1.4\" \"Conveyor belts\" "
                        "\"Old.Belts\n$german$Alte.Baender\" 3D A\nPwd \"\"\n"),
              std::string::npos)
        << text;

    ObjFileReader& reader = file.read();
    ASSERT_STREQ(reader.peekKeyword(), "NwObjFolder");
    reader.consumeKeyword();
    NwObjFolder read(nullptr, NwObj::modeCopy);
    read.readFrom(reader);
    ASSERT_NE(read.libraryInfo(), nullptr);
    const LibraryInfo& info = *read.libraryInfo();
    EXPECT_EQ(info.name(), "Belts");
    EXPECT_EQ(info.version(), "3.1.4");
    EXPECT_EQ(info.description(), std::string("Conveyor belts"));
    EXPECT_EQ(info.alternativePaths(),
              (std::vector<std::string>{"Old.Belts", "$german$Alte.Baender"}));
    EXPECT_TRUE(info.requires3D());
    EXPECT_FALSE(info.prohibitsAccess());
    // The folder's own lines come back alike; the read folder lies in no parent.
    KeywordTextFile again;
    std::string rewritten = again.write([&](ObjFileWriter& writer) { read.writeTo(writer); });
    // Both texts are compared from their first "\nName " on, so what stands before it is left out.
    // If either had no such line, substr would throw.
    EXPECT_EQ(rewritten.substr(rewritten.find("\nName ")), text.substr(text.find("\nName ")));

    NwObjFolder* like = NwObjFolder::constructLike(*library, *root);
    ASSERT_NE(like->libraryInfo(), nullptr);
    EXPECT_NE(like->libraryInfo(), library->libraryInfo()) << "a copy of its own";
    EXPECT_EQ(like->libraryInfo()->name(), "Belts");
    library->setLibraryInfo(nullptr);
    // The copy's own record plays no part here, because the search starts with the folder above
    // it.
    EXPECT_EQ(LibraryInfo::enclosing(*like), nullptr);
}

TEST_F(LibraryInfoTest, TheFirstLibraryAboveAnObjectIsFound) {
    NwObjFolder* outer = folder(root, "Outer");
    outer->setLibraryInfo(std::make_unique<LibraryInfo>());
    NwObjFolder* inner = folder(outer, "Inner");
    TestObject* inInner = object(inner, "Station");
    TestObject* outside = object(root, "Elsewhere");
    // From the station the search passes Inner, which has no record, and stops at Outer.
    EXPECT_EQ(LibraryInfo::enclosing(*inInner), outer->libraryInfo());
    EXPECT_EQ(LibraryInfo::enclosing(*inner), outer->libraryInfo());
    EXPECT_EQ(LibraryInfo::enclosing(*outer), nullptr) << "only folders above it count";
    EXPECT_EQ(LibraryInfo::enclosing(*outside), nullptr);
}

TEST_F(LibraryInfoTest, AnObjectBelongsToItsOwnLibraryBeforeTheEnclosingOne) {
    NwObjFolder* outer = folder(root, "Outer");
    outer->setLibraryInfo(std::make_unique<LibraryInfo>());
    NwObjFolder* nested = folder(outer, "Nested");
    nested->setLibraryInfo(std::make_unique<LibraryInfo>());
    NwObjFolder* plain = folder(outer, "Plain");
    TestObject* station = object(plain, "Station");
    TestObject* outside = object(root, "Elsewhere");
    // `enclosing` gives null for this same folder in the test above; `of` looks at the object
    // itself before it goes up.
    EXPECT_EQ(LibraryInfo::of(*outer), outer->libraryInfo());
    EXPECT_EQ(LibraryInfo::of(*nested), nested->libraryInfo()) << "its own record first";
    EXPECT_EQ(LibraryInfo::of(*plain), outer->libraryInfo());
    EXPECT_EQ(LibraryInfo::of(*station), outer->libraryInfo());
    EXPECT_EQ(LibraryInfo::of(*outside), nullptr);
    EXPECT_EQ(LibraryInfo::of(*root), nullptr);
}

} // namespace
