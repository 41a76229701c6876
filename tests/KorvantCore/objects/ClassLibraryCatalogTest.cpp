// The catalogue scans the library files made from tests/fixtures/classlibraries.
#include "KorvantCore/objects/ClassLibraryCatalog.h"

#include "KorvantCore/objects/LibraryHeaderStream.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "tests/KorvantCore/objects/LibraryFixtures.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The catalogue is one instance shared by all tests, while the library files and the model are
// made anew for each. Tests therefore scan first and read the entries afterwards.
class ClassLibraryCatalogTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        writeLibraryFixtures(files.path());
    }
    void TearDown() override {
        // A scan still running must end before the model and the temporary folder are taken down,
        // as it reads the files there.
        catalog.waitForLibraryScan();
        ObjectModelTest::TearDown();
    }
    // Starting a scan does not wait for its result, so the entries are read only after the second
    // call has returned.
    void scan(std::vector<fs::path> additional = {}) {
        catalog.startLibraryScan(files.path(), std::move(additional));
        catalog.waitForLibraryScan();
    }
    // The first name of each entry, in catalogue order.
    std::vector<std::string> firstNames() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < catalog.size(); ++i)
            names.push_back(catalog.entry(i).names.front());
        return names;
    }
    // Finds an entry by any of its names, not just the first. A reference cannot say "not found",
    // so a miss is reported as a failure and the first entry stands in to let the test go on.
    ClassLibraryEntry& named(const std::string& path) {
        for (std::size_t i = 0; i < catalog.size(); ++i)
            if (catalog.entry(i).hasName(path))
                return catalog.entry(i);
        ADD_FAILURE() << path << " is not catalogued";
        return catalog.entry(0);
    }
    // Builds the model's side of a library: a folder at ".Free." plus the name, whose properties
    // carry the version. The path is what ties it to the entry of the files.
    NwObjFolder* library(const char* name, const char* version) {
        NwObjFolder* made = folder(folder(root, "Free"), name);
        auto info = std::make_unique<LibraryInfo>();
        info->setName(name);
        info->setVersion(version);
        made->setLibraryInfo(std::move(info));
        return made;
    }

    TempFolder files;
    ClassLibraryCatalog& catalog = ClassLibraryCatalog::instance();
};

TEST_F(ClassLibraryCatalogTest, TheScanGroupsSortsAndRefusesWhatIsNoLibraryOfThisRelease) {
    // The "user" folder is passed as an additional one, which places its library ".Mine" behind
    // the standard groups.
    scan({files / "user"});
    // Tools by the list of tool names (a name outside it last), the others by file name; the
    // file named ".lib", one without "Path", one of a later release, one in a folder starting
    // with ".", a broken file and a text file are left out.
    EXPECT_EQ(firstNames(), (std::vector<std::string>{
                                ".Tools.Bottleneck", ".Tools.Sankey", ".Tools.Zeta", ".Free.Belts",
                                ".Free.Conveyors", ".Licensed.Cranes", ".Mine"}));
    // Each end is the index just past its group, counted over the whole catalogue: tools are 0 to
    // 2, free libraries 3 and 4, the licensed one 5, and additional ones start at 6.
    EXPECT_EQ(catalog.toolsEnd(), 3u);
    EXPECT_EQ(catalog.freeEnd(), 5u);
    EXPECT_EQ(catalog.standardEnd(), 6u);
    EXPECT_EQ(catalog.groupOf(6), ClassLibraryCatalog::additionalGroup);
    // The extension is accepted in capitals too, and the file name keeps its spelling.
    EXPECT_EQ(named(".Free.Conveyors").fileName, u"Conveyors.LIB");
}

TEST_F(ClassLibraryCatalogTest, FilesOfOneLibraryAreVersionsOfOneEntryTheNewestNamingIt) {
    scan();
    const ClassLibraryEntry& sankey = named(".Tools.Sankey");
    EXPECT_TRUE(sankey.hasName(".old.sankey"));
    EXPECT_TRUE(sankey.hasName(".Tools.SankeyDiagram"));
    // 1.10 above 1.9; the second 1.10 adds nothing.
    ASSERT_EQ(sankey.versions.size(), 2u);
    // Versions are compared number by number, the newest first; compared as text, 1.9 would come
    // before 1.10.
    EXPECT_EQ(sankey.versions[0].version, "1.10");
    EXPECT_EQ(sankey.versions[1].version, "1.9");
    EXPECT_EQ(fs::path(sankey.versions[0].filePath).filename(), "SankeyDiagram2.lib");
    EXPECT_EQ(sankey.versions[0].pathValue, ".Tools.SankeyDiagram");
    EXPECT_EQ(sankey.name, "Sankey Diagram");
    EXPECT_EQ(sankey.description, std::string("Flows drawn"));
    EXPECT_EQ(sankey.fileName, u"SankeyDiagram2.lib");
    // The file closest to the version asked for, the higher on a tie.
    EXPECT_EQ(fs::path(ClassLibraryCatalog::fileForVersion(sankey, "1.9")).filename(),
              "SankeyDiagram.lib");
    // No file has version 2, so the nearest one, 1.10, is taken.
    EXPECT_EQ(fs::path(ClassLibraryCatalog::fileForVersion(sankey, "2")).filename(),
              "SankeyDiagram2.lib");
    // Used libraries once each.
    EXPECT_EQ(named(".Free.Conveyors").usedLibraries,
              (std::vector<std::string>{".Free.Belts", ".Old.Belts"}));
}

TEST_F(ClassLibraryCatalogTest, ModelLibrariesJoinTheirEntriesOrComeLast) {
    // Older than the 1.0 of the file, so a newer version is available.
    NwObjFolder* belts = library("Belts", "0.9");
    NwObjFolder* local = folder(root, "Local");
    // Properties without a name or version set: the entry later shows "no-name".
    local->setLibraryInfo(std::make_unique<LibraryInfo>());
    // This folder gets no properties and is recognised by its path alone. It counts as version
    // "0", which makes the file's version newer.
    NwObjFolder* lost = folder(folder(root, "Licensed"), "Cranes");
    scan();

    ClassLibraryCatalog::LoadedVersion loaded = catalog.loadedLibraryVersion(named(".Free.Belts"));
    EXPECT_EQ(loaded.version, std::string("0.9"));
    EXPECT_EQ(loaded.folder, belts);
    EXPECT_TRUE(loaded.newerAvailable);
    // A folder of the library that lost its properties.
    loaded = catalog.loadedLibraryVersion(named(".Licensed.Cranes"));
    EXPECT_EQ(loaded.version, std::string("0"));
    EXPECT_EQ(loaded.folder, lost);
    EXPECT_TRUE(loaded.newerAvailable);
    // A library that is not in the model has no loaded version at all, unlike the "0" of a folder
    // without properties.
    EXPECT_FALSE(catalog.loadedLibraryVersion(named(".Tools.Zeta")).version);

    // A library the files know keeps their versions; one only the model has comes last,
    // with its own version and no file.
    ASSERT_EQ(named(".Free.Belts").versions.size(), 1u);
    EXPECT_EQ(named(".Free.Belts").versions.front().version, "1.0");
    const ClassLibraryEntry& only = catalog.entry(catalog.size() - 1);
    EXPECT_EQ(only.names, std::vector<std::string>{".Local"});
    EXPECT_EQ(only.name, "no-name");
    EXPECT_FALSE(only.hasFile());
    EXPECT_TRUE(ClassLibraryCatalog::fileForVersion(only, "1.0.0").empty());
    EXPECT_TRUE(catalog.fileOfLibraryFolder(*local).empty());
    EXPECT_EQ(fs::path(catalog.fileOfLibraryFolder(*belts)).filename(), "Belts.lib");
}

TEST_F(ClassLibraryCatalogTest, DependantsAreFoundAndConfirmed) {
    scan();
    const ClassLibraryEntry& belts = named(".Free.Belts");
    std::size_t index = 0;
    std::vector<std::string> found;
    // The call moves the index past the dependant it returns, so repeating it walks the catalogue
    // until null. A new walk has to start again from 0.
    while (ClassLibraryEntry* dependant = catalog.nextDependant(belts, index, false))
        found.push_back(dependant->names.front());
    EXPECT_EQ(found, (std::vector<std::string>{".Free.Conveyors", ".Licensed.Cranes"}));
    index = 0;
    EXPECT_EQ(catalog.nextDependant(belts, index, true), nullptr);
    // The answer is false with and without dependants here, so the console tells the cases apart:
    // nothing is written for a library that no other uses.
    EXPECT_FALSE(
        catalog.confirmDependants(named(".Tools.Zeta"), ClassLibraryCatalog::onlyAsPartMessage));
    EXPECT_TRUE(console.lines().empty());

    EXPECT_FALSE(catalog.confirmDependants(belts, ClassLibraryCatalog::onlyAsPartMessage));
    // The message names libraries by their names, not by their paths.
    EXPECT_NE(console.output.find("library 'Belts' separately"), std::string::npos);
    EXPECT_NE(console.output.find("libraries:\n'Conveyors', 'Cranes'."), std::string::npos)
        << console.output;
}

TEST_F(ClassLibraryCatalogTest, AMissingFolderIsToldOncePerChangeOfTheFolders) {
    scan({files / "nowhere"});
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_NE(console.lines().front().find("nowhere"), std::string::npos);
    // The same folders again: the count stays at 1 because the message is not repeated.
    scan({files / "nowhere"});
    EXPECT_EQ(console.lines().size(), 1u);
}

TEST_F(ClassLibraryCatalogTest, DefaultsGiveTheVersionOfTheLastPairNamingTheLibrary) {
    scan();
    // The first two pairs both name the Sankey entry, by different names and with letter case
    // ignored. The later one wins, so 1.10 is given and not 1.9.
    const std::vector<ClassLibraryCatalog::DefaultVersion> pairs = {
        {".Old.Sankey", "1.9"}, {".tools.sankey", "1.10"}, {".Free.Belts", "1.0"}};
    EXPECT_EQ(ClassLibraryCatalog::versionInDefaults(named(".Tools.Sankey"), pairs),
              std::string("1.10"));
    EXPECT_FALSE(ClassLibraryCatalog::versionInDefaults(named(".Tools.Zeta"), pairs));
}

} // namespace

namespace {

TEST_F(ClassLibraryCatalogTest, MethodsListTheFilesAndVersionsOfALibrary) {
    scan();
    // The list is flat with two elements per version, the version being the second of each pair.
    // Two versions make 4 elements, with 1.10 at 2 and 1.9 at 4.
    Answer answer = evaluate("-> any\nvar files := getLibraryFiles(\".old.sankey\")\n"
                             "return to_str(files.dim) + \" \" + files[2] + \" \" + files[4]");
    EXPECT_EQ(answer.error, "");
    EXPECT_EQ(answer.text, "4 1.10 1.9");
    // An unknown library gives an empty list.
    answer = evaluate("-> any\nreturn getLibraryFiles(\".Nowhere\").dim");
    EXPECT_EQ(answer.text, "0");
}

} // namespace
