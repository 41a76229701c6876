/*
 * Saves a small model to a compound file and reads the result back from the disk, so the checks
 * rest on stored bytes and console text as well as on return values. The fixture hangs one folder
 * under the palette and points ModelState at m.tolv; many tests save twice, because a backup needs
 * an earlier file. Failures are forced by a digest that cannot finish, a refusing cipher or a
 * removed write permission, and the old bytes must survive them. The autosave test drives idle
 * passes with its own clock. Palette, ModelState, settings and TMPDIR are process-wide, so tests
 * must put them back.
 */
#include "KorvantCore/startup/ModelSave.h"

#include "KorvantBase/TickSource.h"
#include "KorvantCore/api/ProductVersion.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/ModelDigest.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "platform/paths/FileReplacement.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStorage.h"
#include "platform/storage/SummaryInformation.h"
#include "tests/KorvantCore/events/EventsCore.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/KorvantCore/util/CipherRefused.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ScopedSetting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A digest that cannot be finished: the last write of a save fails.
class UnfinishedDigest : public ModelDigest {
public:
    // Passed by address to CompressedStream::setDigestMaker; the scoped setting puts nullptr back
    // afterwards.
    static std::unique_ptr<ModelDigest> make() { return std::make_unique<UnfinishedDigest>(); }
    std::optional<Value> finish() override { return std::nullopt; }
};

// Lists the root level only: a stream inside a storage shows up under the storage's name, so
// "Tolvane_3D\Scene" counts as "Tolvane_3D". A file that cannot be opened gives an empty set,
// which then fails the comparison with the expected names.
std::set<std::string> topElements(const fs::path& path) {
    StorageStatus status;
    std::set<std::string> names;
    if (auto file = CompoundFile::open(path, CompoundFile::Mode::read, status))
        for (const CompoundStorage::Entry& entry : file->root().entries())
            names.insert(entry.name);
    return names;
}

// Takes the bytes as they are stored, which suits a plain text stream such as ModelInfo. CoreData
// has to be inflated first.
std::string streamText(const fs::path& path, const std::string& name) {
    std::vector<std::uint8_t> bytes = readCompoundStream(path, name);
    return {bytes.begin(), bytes.end()};
}

// A summary that cannot be decoded becomes a default-constructed one, so a caller has to look at a
// field that a save fills in, as watchSave does with the revision.
SummaryInformation summaryOf(const fs::path& path) {
    std::vector<std::uint8_t> bytes = readCompoundStream(path, SummaryInformation::streamName);
    return SummaryInformation::decode({bytes.begin(), bytes.end()}).value_or(SummaryInformation{});
}

// A small model under the palette, saved into a folder of the test's own, which is not the
// temporary folder (files there get no backup).
class ModelSaveTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        startEventsCore();
        // The palette is not destroyed in TearDown, so a later test finds it and must not create a
        // second one.
        if (!Palete::modelPalette())
            Palete::createModelPalette();
        models = new NwObjFolder("Models", false);
        Palete::modelPalette()->rootFolder()->appendChild(models);
        Palete::setModelState(Palete::modelLoaded);
        // Blank properties keep an earlier test's revision from carrying over: the first save is
        // expected to write revision 1.
        ModelState::documentProperties() = {};
        // With an older load version a plain save would report an earlier release.
        ModelState::setLoadVersion(ModelState::currentFileVersion);
        // The path is set before any file exists. The second argument tells whether the model
        // counts as having a file; the autosave test passes false to take that away.
        ModelState::setPath(model, true);
        // Making the temporary folder a subfolder keeps m.tolv outside it, wherever the test
        // folder itself was created, and gives the backup test a temporary place to save into.
        temporaryFolder = folder / "tmp";
        fs::create_directories(temporaryFolder);
        // Copied into a string before setenv runs, because the pointer from getenv need not
        // survive a change of the environment.
        if (const char* value = std::getenv("TMPDIR"))
            savedTemporary = value;
        setenv("TMPDIR", temporaryFolder.c_str(), 1);
    }
    void TearDown() override {
        // An empty optional means that TMPDIR was not set before, so it is removed rather than
        // left with an empty value.
        if (savedTemporary)
            setenv("TMPDIR", savedTemporary->c_str(), 1);
        else
            unsetenv("TMPDIR");
        // The folder hangs in the palette that later tests use, so it must go with the test that
        // made it.
        models->destroyNow();
        Palete::setModelState(Palete::modelEmpty);
        ModelState::clearPath();
        BoxesOff::TearDown();
    }

    TempFolder folder;
    // Built from folder, so it has to stay declared after it.
    fs::path model = folder / "m.tolv";
    fs::path temporaryFolder;
    std::optional<std::string> savedTemporary;
    NwObjFolder* models = nullptr;
};

TEST_F(ModelSaveTest, TheFileHoldsTheModelItsVersionAndItsSummary) {
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    EXPECT_EQ(topElements(model),
              (std::set<std::string>{"CoreData", "ModelInfo", SummaryInformation::streamName}));
    EXPECT_EQ(streamText(model, "ModelInfo"),
              std::string("Version=") + ProductVersion::text + "\n");
    SummaryInformation summary = summaryOf(model);
    EXPECT_EQ(summary.applicationName, "Quandrel Korvant " + std::to_string(ProductVersion::major));
    EXPECT_EQ(summary.revision, 1u);
    EXPECT_FALSE(summary.lastAuthor.empty());
    std::vector<std::uint8_t> coreData = readCompoundStream(model, "CoreData");
    // Also protects the subtraction in the next statement, which would wrap to a huge unsigned
    // size for a stream shorter than 10 bytes.
    ASSERT_GT(coreData.size(), 10u);
    std::string text = inflatePayload(coreData.data() + 10, coreData.size() - 10);
    // With a start position of 0 rfind can match only at the very beginning, so this checks a
    // prefix without searching the whole text.
    EXPECT_EQ(text.rfind("Tolvane\nVersion: " + ObjFileWriter::versionText() + "\n", 0), 0u);
    EXPECT_NE(text.find("\npalete {"), std::string::npos);
    EXPECT_NE(text.find("\"Models\""), std::string::npos);
    EXPECT_FALSE(fs::exists(model.string() + ".~tmp~"));

    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    EXPECT_EQ(summaryOf(model).revision, 2u);
    // The backup is the file that the save replaced: revision 1 moves to .bak while the model goes
    // to 2.
    EXPECT_EQ(summaryOf(model.string() + ".bak").revision, 1u);
    EXPECT_EQ(ModelState::path(), model);
    EXPECT_TRUE(ModelState::hasPath());
}

TEST_F(ModelSaveTest, NoBackupWhenAskedOrInTheTemporaryFolder) {
    {
        ScopedSetting noBackup(CommandLineOptions::values().noBackupFile, true);
        ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
        ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
        EXPECT_FALSE(fs::exists(model.string() + ".bak"));
    }
    // The noBackupFile setting has been put back here, so the folder alone has to hold the backup
    // off. The given save also moves the model's path to scratch, which makes the plain save after
    // it overwrite that file.
    fs::path scratch = temporaryFolder / "t.tolv";
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::given, scratch));
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    EXPECT_EQ(ModelState::path(), scratch);
    EXPECT_FALSE(fs::exists(scratch.string() + ".bak"));
}

TEST_F(ModelSaveTest, AWriteErrorLeavesTheFileAndItsBackupAsTheyWere) {
    // Two saves are needed, since the first has no earlier file to keep as a backup.
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    std::vector<std::uint8_t> file = readFileBytes(model);
    std::vector<std::uint8_t> backup = readFileBytes(model.string() + ".bak");
    console.output.clear();
    {
        // The model may reach the computer, so its stream carries a digest, which fails last.
        PredestSettings settings = PredestSettings::inEffect();
        settings.prohibitAccess = false;
        // The third argument is evaluated before the constructor applies the new settings, so it
        // carries the old ones to put back.
        ScopedSetting access(PredestSettings::applyModelSettings, settings,
                             PredestSettings::inEffect());
        ScopedSetting failing(CompressedStream::setDigestMaker, &UnfinishedDigest::make, nullptr);
        EXPECT_FALSE(ModelSave::saveModelAs(ModelSave::Target::plain));
    }
    ASSERT_FALSE(console.lines().empty());
    EXPECT_EQ(console.lines().front(), "Cannot write the file.");
    EXPECT_EQ(readFileBytes(model), file);
    EXPECT_EQ(readFileBytes(model.string() + ".bak"), backup);
    EXPECT_FALSE(fs::exists(model.string() + ".~tmp~"));
}

// An encrypted method whose digest cannot be enciphered (the cipher library refuses) refuses the
// whole file: the model file, or the copy, already there keeps its bytes.
TEST_F(ModelSaveTest, AnEncryptedMethodThatCannotBeSavedLeavesTheFileAsItWas) {
    auto* secret = new Method(nullptr, NwObj::modeDerive);
    secret->setName("Secret", 4);
    secret->core().setSource("print 1");
    // Encryption happens while the cipher still works; only the later writes meet the refusal.
    ASSERT_TRUE(secret->core().encrypt("pw"));
    // Adoption puts the method under the folder, which gives it the path .Models.Secret that the
    // message names.
    ASSERT_TRUE(models->adopt(secret, false));
    const fs::path copy = folder / "copy.tolv";
    struct Case {
        fs::path path;
        std::function<bool()> write;
    };
    const Case cases[] = {
        {model, [] { return ModelSave::saveModelAs(ModelSave::Target::plain); }},
        {copy, [&copy] { return ModelSave::writeCopy(copy); }},
    };
    for (const Case& c : cases) {
        // Written once with the cipher working, so that there are bytes to compare after the
        // refused write. The refusal ends with its block, so the next case can write again.
        ASSERT_TRUE(c.write());
        std::vector<std::uint8_t> bytes = readFileBytes(c.path);
        console.output.clear();
        {
            CipherRefused refused;
            // Makes sure the refusal is really in force; otherwise a successful write below would
            // say nothing about the save.
            ASSERT_TRUE(refused.active());
            EXPECT_FALSE(c.write());
        }
        EXPECT_NE(console.output.find(
                      "The method '.Models.Secret' cannot be saved: the cipher is not available."),
                  std::string::npos);
        EXPECT_EQ(readFileBytes(c.path), bytes) << c.path;
        EXPECT_FALSE(fs::exists(c.path.string() + FileReplacement::temporarySuffix));
    }
}

std::vector<FileReplacement::Step> saveSteps;
bool modelAtEveryStep = true;
bool backupFromItsStep = true;
fs::path watchedModel;
fs::path watchedBackup;
std::uint32_t backupRevision = 0;

// Called by FileReplacement during a save. It has no captures, so it reports through the variables
// above. Both flags stay false once a step has failed, and a positive revision stands for a
// summary that could be read.
void watchSave(FileReplacement::Step step) {
    saveSteps.push_back(step);
    modelAtEveryStep = modelAtEveryStep && summaryOf(watchedModel).revision > 0;
    // Relies on the order of the Step values. Before backupKept the .bak file may still be the
    // older one: in the watched save it holds revision 1 until that step and 2 from then on.
    if (step >= FileReplacement::Step::backupKept)
        backupFromItsStep =
            backupFromItsStep && summaryOf(watchedBackup).revision == backupRevision;
}

// The model's file keeps its permissions, and saved through a link the link stays; the backup is
// kept beside the file before the one rename that puts the new file in place, so that the
// model's path opens a whole model at every step.
TEST_F(ModelSaveTest, ASaveKeepsTheModeAndTheLinkAndAWholeModelAtEveryStep) {
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(model, mode);
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    EXPECT_EQ(fs::status(model).permissions(), mode);

    const fs::path link = folder / "linked.tolv";
    // The target is a bare file name, resolved against the link's own folder, which is also the
    // model's.
    fs::create_symlink(model.filename(), link);
    ModelState::setPath(link, true);
    watchedModel = link;
    watchedBackup = model.string() + ".bak";
    // Two saves have brought the file to revision 2; the watched save writes 3 and must keep 2 as
    // the backup.
    backupRevision = 2;
    saveSteps.clear();
    FileReplacement::setStepObserver(watchSave);
    bool saved = ModelSave::saveModelAs(ModelSave::Target::plain);
    // Taken out before the assertion, which would otherwise leave the test early with the observer
    // still installed.
    FileReplacement::setStepObserver(nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saveSteps.size(), 4u);
    EXPECT_TRUE(modelAtEveryStep);
    EXPECT_TRUE(backupFromItsStep);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(summaryOf(link).revision, 3u);
    EXPECT_EQ(fs::status(model).permissions(), mode);
    EXPECT_FALSE(fs::exists(link.string() + ".bak"));
    EXPECT_EQ(ModelState::path(), link);
}

TEST_F(ModelSaveTest, WriteProtectedFilesAreNamed) {
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    const fs::path backup = model.string() + ".bak";
    const std::pair<fs::path, std::string> cases[] = {
        {model, "Model file \"" + model.string() + "\" is write protected."},
        {backup, "Backup file \"" + backup.string() + "\" is write protected."},
    };
    // Either protected file refuses the whole save, even when the other one could be written. The
    // write permission is given back at the end of a round, so that just one file is protected at
    // a time.
    for (const auto& [file, text] : cases) {
        std::vector<std::uint8_t> before = readFileBytes(file);
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
        console.output.clear();
        EXPECT_FALSE(ModelSave::saveModelAs(ModelSave::Target::plain));
        ASSERT_FALSE(console.lines().empty());
        EXPECT_EQ(console.lines().front(), text);
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(readFileBytes(file), before);
    }
}

struct OldRelease {
    std::int64_t loadVersion;
    const char* question;
};

// The release in the message is not simply the leading digits of the load version: 7001000 reads
// 7.1, but 17000000 reads 13.0 and 10000000 reads 6.0 under another name.
TEST_F(ModelSaveTest, APlainSaveOverAnEarlierReleaseNamesIt) {
    const OldRelease cases[] = {
        {17000000, "The model was created in Quandrel Korvant 13.0."},
        {10000000, "The model was created in Vantrix 6.0."},
        {7001000, "The model was created in Tolvane 7.1."},
    };
    for (const OldRelease& c : cases) {
        // Has to be set in every round, because a successful save moves the load version to the
        // current one. That also keeps the last save of the test silent.
        ModelState::setLoadVersion(c.loadVersion);
        console.output.clear();
        ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain)) << c.loadVersion;
        ASSERT_FALSE(console.lines().empty());
        EXPECT_EQ(console.lines().front(), c.question);
        EXPECT_EQ(ModelState::loadVersion(), ModelState::currentFileVersion);
    }
    console.output.clear();
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    EXPECT_TRUE(console.output.empty()); // asked once only
}

TEST_F(ModelSaveTest, OtherElementsOfTheOldFileLiveOn) {
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    writeCompoundStream(model, "Extra", {1, 2, 3});
    // The backslash separates storage and stream, so this makes a nested element and shows that
    // whole storages are carried over too.
    writeCompoundStream(model, "Tolvane_3D\\Scene", {4, 5});
    writeCompoundStream(model, "Bitmaps", {6});
    fs::path copy = folder / "copy.tolv";
    // The extra elements come from the file the model was saved to before, as copy does not exist
    // yet. Bitmaps is absent from the expected set: not every old element is taken along.
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::given, copy));
    EXPECT_EQ(topElements(copy),
              (std::set<std::string>{"CoreData", "ModelInfo", "Extra", "Tolvane_3D",
                                     SummaryInformation::streamName}));
    EXPECT_EQ(readCompoundStream(copy, "Tolvane_3D\\Scene"), (std::vector<std::uint8_t>{4, 5}));
    EXPECT_EQ(ModelState::path(), copy);
}

// Without a path even a given target is refused, so naming a file does not replace the missing
// one.
TEST_F(ModelSaveTest, AModelWithoutAFileIsNotSavedWithoutADialog) {
    ModelState::clearPath();
    EXPECT_FALSE(ModelSave::saveModelAs(ModelSave::Target::plain));
    EXPECT_FALSE(ModelSave::saveModelAs(ModelSave::Target::given, model));
    EXPECT_FALSE(fs::exists(model));
}

} // namespace

namespace {

std::uint32_t autosaveClock = 0;
std::uint32_t readAutosaveClock() {
    return autosaveClock;
}

} // namespace

// "-a 1": an idle pass more than a minute after the last autosave writes the copy beside the
// model, whose own file stays; a failed write leaves the older copy; a model without a file
// is never autosaved.
TEST_F(ModelSaveTest, TheAutosaveCopyLiesBesideTheModelAndReplacesTheOldOneOnlyWhenComplete) {
    const fs::path copy = folder / "m-AutoSave.tolv";
    // The dot in the folder name v1.2 must not be taken for the start of the extension.
    EXPECT_EQ(SimulationPump::autosavePath(folder / "v1.2" / "x.tolv"),
              folder / "v1.2" / "x-AutoSave.tolv");
    ScopedSetting interval(CommandLineOptions::values().autosaveInterval, 60000);
    BaseDLL::TickSource::install(readAutosaveClock);
    // Far enough on for the first idle pass to count as due.
    autosaveClock = 1000000;
    EXPECT_FALSE(ExecuteSimulation());
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(ModelState::path(), model);
    // No normal save has run, so a file here could only come from the autosave having written to
    // the model's own path.
    EXPECT_FALSE(fs::exists(model));

    std::vector<std::uint8_t> written = readFileBytes(copy);
    autosaveClock += 60000;
    {
        PredestSettings settings = PredestSettings::inEffect();
        settings.prohibitAccess = false;
        ScopedSetting access(PredestSettings::applyModelSettings, settings,
                             PredestSettings::inEffect());
        ScopedSetting failing(CompressedStream::setDigestMaker, &UnfinishedDigest::make, nullptr);
        // The clock now stands at 1060001, which is 60001 after the first copy and so just past
        // the interval of 60000. The pass tries to write and meets the failing digest.
        autosaveClock += 1;
        ExecuteSimulation();
    }
    EXPECT_EQ(readFileBytes(copy), written) << "the older copy stays when a write fails";
    EXPECT_FALSE(fs::exists(copy.string() + ".~tmp~"));

    fs::remove(copy);
    ModelState::setPath(model, false);
    // Time enough has passed again, so the model's lack of a file is what must keep the copy from
    // coming back.
    autosaveClock += 60001;
    ExecuteSimulation();
    EXPECT_FALSE(fs::exists(copy));
    BaseDLL::TickSource::install(nullptr);
}
