/*
 * Drives adaptUsedLibraryFolder, which brings a library held in the model in line with the path
 * under which a file uses it. Each test builds the held library under root, may add the file's
 * folders as separate trees in tops, and describes the use in records that carry paths and, where
 * known, the held folder. The call renames the library, moves it or leaves it alone, and a path it
 * gives up joins its alternative paths.
 */
#include "KorvantCore/objects/UsedLibraryFolders.h"

#include "KorvantCore/objects/LibraryHeaderStream.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class UsedLibraryFoldersTest : public ObjectModelTest {
protected:
    void TearDown() override {
        // The trees read from the file have no parent that would delete them. They go before the
        // base fixture takes down the model.
        for (NwObj* top : tops)
            delete top;
        ObjectModelTest::TearDown();
    }
    static NwObjFolder* library(NwObjFolder* location, const char* name,
                                const std::string& alternatives = {}) {
        auto* made = new NwObjFolder(name, true);
        location->appendChild(made);
        // The LibraryInfo is what makes the folder a library here. The alternative paths are
        // handed over as one string, and the folder takes ownership of the info.
        auto info = std::make_unique<LibraryInfo>();
        info->setAlternativePaths(alternatives);
        made->setLibraryInfo(std::move(info));
        return made;
    }
    // The file's folders of the used library at the path, as the reader leaves them.
    NwObjFolder* readLibrary(const std::vector<std::string>& names) {
        // The names run from the outermost folder inwards: {"A", "B"} gives A with B inside. Only
        // A goes into tops, because it owns the folders below it, and the innermost folder is
        // returned.
        auto* top = new NwObjFolder(names.front().c_str(), true);
        tops.push_back(top);
        NwObjFolder* inner = top;
        for (std::size_t i = 1; i < names.size(); ++i) {
            auto* made = new NwObjFolder(names[i].c_str(), true);
            inner->appendChild(made);
            inner = made;
        }
        return inner;
    }
    // Name and version are the same in every record, so paths and folder are what tells the
    // records apart.
    static UsedLibraryRecord record(std::vector<std::string> paths, NwObjFolder* folder) {
        UsedLibraryRecord made;
        made.name = "Belts";
        made.version = "1.0";
        made.paths = std::move(paths);
        made.folder = folder;
        return made;
    }
    std::vector<NwObj*> tops;
};

TEST_F(UsedLibraryFoldersTest, ALibraryUsedUnderASiblingPathIsRenamedKeepingItsFormerPath) {
    NwObjFolder* held = library(folder(root, "A"), "C");
    // The main object bears the library's own name: C in the held library, B in the file's.
    object(held, "C");
    NwObjFolder* used = readLibrary({"A", "B"});
    used->appendChild(new NwObjFolder("B", true));
    const std::vector<UsedLibraryRecord> records{record({".A.B", ".A.C"}, held)};
    UsedLibraryFolders::adaptUsedLibraryFolder(records, *held, tops);
    EXPECT_EQ(held->getPath().value_or(""), ".A.B");
    EXPECT_NE(held->findChild("B"), nullptr) << "the main object takes the file's name";
    EXPECT_EQ(held->libraryInfo()->alternativePaths(), std::vector<std::string>{".A.C"});
}

TEST_F(UsedLibraryFoldersTest, ALibraryUsedUnderAnotherParentMovesThereAndEmptiedFoldersGo) {
    NwObjFolder* old = folder(root, "Old");
    NwObjFolder* held = library(folder(old, "Sub"), "C", ".X.B");
    object(root, "Y"); // holds the name of a parent folder
    readLibrary({"Y", "B"});
    const std::vector<UsedLibraryRecord> records{record({".Y.B", ".Old.Sub.C"}, held),
                                                 record({".Other"}, nullptr)};
    UsedLibraryFolders::adaptUsedLibraryFolder(records, *held, tops);
    // Moving the library away empties Sub and with it Old, so both go.
    EXPECT_EQ(root->findChild("Old"), nullptr);
    // The name Y belongs to a plain object, so the folder made for the library's parent becomes
    // Y1.
    EXPECT_EQ(held->getPath().value_or(""), ".Y1.B");
    // The former path is added behind the one that was already there.
    EXPECT_EQ(held->libraryInfo()->alternativePaths(),
              (std::vector<std::string>{".X.B", ".Old.Sub.C"}));
}

TEST_F(UsedLibraryFoldersTest, AFileWithoutAFolderOfTheLibraryOnlyTakesALanguageVariant) {
    NwObjFolder* held = library(folder(root, "A"), "Foerderer", "$english$.A.Conveyors");
    // The file brings no folder, so the new path comes from the alternative marked with a
    // language. That entry leaves the list, and the former path takes its place.
    const std::vector<UsedLibraryRecord> records{record({".A.Foerderer"}, nullptr)};
    UsedLibraryFolders::adaptUsedLibraryFolder(records, *held, tops);
    EXPECT_EQ(held->getPath().value_or(""), ".A.Conveyors");
    EXPECT_EQ(held->libraryInfo()->alternativePaths(), std::vector<std::string>{".A.Foerderer"});
}

TEST_F(UsedLibraryFoldersTest, ALibraryNoRecordNamesStaysAsItIs) {
    NwObjFolder* held = library(folder(root, "A"), "C");
    readLibrary({"A", "B"});
    // The record has no folder, so it does not lead to held, although the file does have a folder
    // at the path .A.B.
    const std::vector<UsedLibraryRecord> records{record({".A.B"}, nullptr)};
    UsedLibraryFolders::adaptUsedLibraryFolder(records, *held, tops);
    EXPECT_EQ(held->getPath().value_or(""), ".A.C");
    EXPECT_TRUE(held->libraryInfo()->alternativePaths().empty());
}

} // namespace
