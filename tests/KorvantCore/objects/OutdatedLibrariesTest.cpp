// Libraries of the model against the versions the catalogue knows: the outdated-libraries bar
// and the check before 3D starts.
#include "KorvantCore/objects/OutdatedLibraries.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/objects/ClassLibraryCatalog.h"
#include "KorvantCore/objects/Library3dPart.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStorage.h"
#include "platform/storage/CompoundStream.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Holds just the latest state of the message bar, the three texts after a show and nothing after a
// hide, so a test compares one vector. The texts become std::u16string objects, so none of the
// pointers may be null.
class RecordingShell : public IFrameWindowViewers {
public:
    void ShowMessageBar(const char16_t* text, const char16_t* button,
                        const char16_t* tip) override {
        bar = {text, button, tip};
    }
    void HideMessageBar() override { bar.clear(); }
    // Filled from the start, so that an empty bar proves HideMessageBar was called and not merely
    // that nothing was shown.
    std::vector<std::u16string> bar{u"stale"};
};

// The catalogue is one instance shared by the whole process, so it is emptied both before and
// after each test; entries left behind would change what the next test finds outdated.
class OutdatedLibrariesTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        // An empty scan empties the catalogue.
        catalog.startLibraryScan(noLibraries.path(), {});
        // Entries are added only once the scan is over, since a scan still running could empty the
        // catalogue under the test.
        catalog.waitForLibraryScan();
    }
    void TearDown() override {
        // A shell installed by a test is a local of its body and gone by now, so the pointer is
        // dropped before anything else here could call it.
        IFrameWindowViewers::install(nullptr);
        catalog.startLibraryScan(noLibraries.path(), {});
        catalog.waitForLibraryScan();
        ObjectModelTest::TearDown();
    }
    // Makes the folder .Free.Belts, the same path under which catalogue() files its versions; the
    // two must agree or nothing is compared.
    NwObjFolder* library(const char* version) {
        NwObjFolder* made = folder(folder(root, "Free"), "Belts");
        auto info = std::make_unique<LibraryInfo>();
        info->setName("Belts");
        info->setVersion(version);
        made->setLibraryInfo(std::move(info));
        return made;
    }
    // Catalogued versions of ".Free.Belts", each with a file, with a 3D part when asked.
    void catalogue(const std::vector<std::pair<std::string, bool>>& versions) {
        // A second call in the same test finds the entry again and adds to its versions, so 1.0
        // and 2.0 followed by 2.5 leaves three.
        ClassLibraryEntry& entry = catalog.findOrCreateEntry(".Free.Belts", "");
        for (const auto& [version, with3D] : versions) {
            const fs::path file = files.path() / ("Belts" + version + ".lib");
            StorageStatus status;
            auto made = CompoundFile::open(file, CompoundFile::Mode::create, status);
            // A failed assertion leaves only this helper, not the test that called it.
            ASSERT_TRUE(made);
            ASSERT_TRUE(made->root().createStream("LibData", status));
            if (with3D)
                ASSERT_TRUE(made->root().createStream("Tolvane_3D", status));
            ASSERT_TRUE(made->commit());
            ClassLibraryCatalog::addFileVersion(entry, version, file.u16string(), ".Free.Belts");
        }
    }

    TempFolder noLibraries;
    TempFolder files;
    ClassLibraryCatalog& catalog = ClassLibraryCatalog::instance();
};

TEST_F(OutdatedLibrariesTest, AHigherCataloguedVersionOutdatesButAFileOfItsOwnVersionStarts3D) {
    NwObjFolder* belts = library("1.0");
    EXPECT_FALSE(OutdatedLibraries::hasOutdatedLibrary(*root, catalog)) << "not catalogued";
    // 2.0 is above the model's 1.0, so the library is outdated, yet the 1.0 file has a 3D part
    // itself and no newer one is needed.
    catalogue({{"1.0", true}, {"2.0", true}});
    EXPECT_TRUE(OutdatedLibraries::hasOutdatedLibrary(*root, catalog));
    EXPECT_TRUE(OutdatedLibraries::hasOutdatedLibrary(*belts, catalog));
    EXPECT_FALSE(Library3dPart::availableOnlyInNewerVersion(*belts, catalog));
}

TEST_F(OutdatedLibrariesTest, AVersionBetweenTheFilesIsOnlyAvailableInTheNewerOneWithA3DPart) {
    NwObjFolder* belts = library("1.5");
    // For 1.5 the older 1.0 file has a 3D part but does not count as newer, and the newer 2.0 has
    // none. Only 2.5, added below, turns the answer to true.
    catalogue({{"1.0", true}, {"2.0", false}});
    EXPECT_FALSE(Library3dPart::availableOnlyInNewerVersion(*belts, catalog));
    catalogue({{"2.5", true}});
    EXPECT_TRUE(Library3dPart::availableOnlyInNewerVersion(*belts, catalog));
    EXPECT_TRUE(OutdatedLibraries::hasOutdatedLibrary(*root, catalog));
}

TEST_F(OutdatedLibrariesTest, TheBarIsHiddenAndShownOnlyForOutdatedLibraries) {
    RecordingShell shell;
    IFrameWindowViewers::install(&shell);
    library("2.0");
    // The model's 2.0 equals the highest catalogued version, which is not outdated, so the check
    // hides the bar.
    catalogue({{"1.0", true}, {"2.0", true}});
    OutdatedLibraries::checkOutdatedLibraries();
    EXPECT_TRUE(shell.bar.empty());

    // 3.0 comes without a 3D part and still brings up the bar: only the version number matters
    // here.
    catalogue({{"3.0", false}});
    OutdatedLibraries::checkOutdatedLibraries();
    const std::vector<std::u16string> expected{
        u"The model contains outdated libraries.", u"Manage Libraries...",
        u"Click here to open a dialog in which you can update the libraries"};
    EXPECT_EQ(shell.bar, expected);
    EXPECT_TRUE(OutdatedLibraries::noticeShown());
}

} // namespace
