#include "KorvantBase/ObjLink.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/BasicObjectTable.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/LibraryHeaderStream.h"
#include "KorvantCore/objects/NewModel.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ObjectFile.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/HtmlWindow.h"
#include "tests/KorvantCore/objects/ContainedNames.h"
#include "tests/KorvantCore/startup/ModelFileAccess.h"
#include "tests/KorvantCore/startup/NewModelFixture.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A new model holding the library "Belts" 1.0: a frame class "Cell" with a station, and method
// classes "greet", which prints the library's version, "Gone" and "Unused". Files saved from it
// are the user's own.
class LibraryFileTest : public NewModelFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewModelFixture::SetUp());
        NwObjFolder* belts = Palete::createTopLevelFolder("Belts", 0);
        auto info = std::make_unique<LibraryInfo>();
        info->setName("Belts");
        info->setVersion("1.0");
        belts->setLibraryInfo(std::move(info));
        ASSERT_NE(addCell(belts), nullptr);
        for (const char* name : {"greet", "Gone", "Unused"})
            addMethod(belts, name, "print \"" + std::string(name) + " 1.0\"");
    }
    static NwObjFolder* belts() { return static_cast<NwObjFolder*>(objectAt(".Belts")); }
    static void setVersion(const char* version) {
        auto info = std::make_unique<LibraryInfo>(*belts()->libraryInfo());
        info->setVersion(version);
        belts()->setLibraryInfo(std::move(info));
    }
    // Saves the library, in the version given, as a library file.
    fs::path saveLibrary(const char* version) {
        setVersion(version);
        const fs::path file = folder / ("belts-" + std::string(version) + ".lib");
        EXPECT_TRUE(ObjectFile::writeObjectFile(*belts(), file, true));
        return file;
    }
    // A new model with the library file loaded.
    static void newModelWith(const fs::path& file) {
        closeModel();
        ASSERT_TRUE(NewModel::createNewModel(false, false));
        ObjectFile::LoadRecord record;
        ASSERT_NE(ObjectFile::loadObjectFile(file, nullptr, nullptr, false, record, nullptr),
                  nullptr);
    }
    // An object of the model frame derived from the class.
    static NwObj* instanceOf(const char* classPath, const char* name) {
        TransientObject result;
        NwObj* made = NwObj::createObjectIn(objectAt(classPath), objectAt(".Models.Frame"), 200,
                                            200, result, name);
        EXPECT_NE(made, nullptr) << classPath << " " << result.getErrorNumber();
        return made;
    }
    std::string runMethod(const char* path) {
        auto* method = static_cast<Method*>(objectAt(path));
        const std::size_t before = console.output.size();
        Interpreter::queueCallWithArgs(method->core(), method, nullptr, {});
        Interpreter::runPending();
        return console.output.substr(before);
    }
    static std::string libraryVersion() {
        return belts() && belts()->libraryInfo() ? belts()->libraryInfo()->version() : "none";
    }
};

TEST_F(LibraryFileTest, ALibrarySavedFromOneModelLoadsIntoAnotherAndTravelsWithIt) {
    const fs::path file = saveLibrary("1.0");
    std::vector<UsedLibraryRecord> used;
    std::optional<LibraryHeader> header = LibraryHeaderStream::readLibraryHeader(file, used);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->name, std::string("Belts"));
    EXPECT_EQ(header->version, "1.0");
    EXPECT_EQ(header->folder, belts());

    closeModel();
    ASSERT_TRUE(NewModel::createNewModel(false, false));
    ObjectFile::LoadRecord record;
    NwObj* loaded = ObjectFile::loadObjectFile(file, nullptr, nullptr, false, record, nullptr);
    ASSERT_NE(loaded, nullptr) << console.output;
    EXPECT_EQ(loaded, belts());
    ASSERT_TRUE(record.library);
    EXPECT_EQ(record.library->folder, nullptr) << "the new model had no such library";
    EXPECT_EQ(containedNames(belts()),
              (std::vector<std::string>{"Cell", "greet", "Gone", "Unused"}));
    EXPECT_EQ(libraryVersion(), "1.0");
    EXPECT_EQ(runMethod(".Belts.greet"), "greet 1.0\n");

    // Saved with the model and opened again, the folder is still the library.
    const fs::path model = folder / "m.tolv";
    ModelState::setPath(model, true);
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    closeModel();
    ASSERT_TRUE(ModelOpen::loadModel(model)) << console.output;
    EXPECT_EQ(libraryVersion(), "1.0");
    EXPECT_EQ(belts()->libraryInfo()->name(), "Belts");
    EXPECT_NE(objectAt(".Belts.Cell.Station"), nullptr);
}

TEST_F(LibraryFileTest, ANewerVersionTakesOverWhatDerivesFromItsClasses) {
    const fs::path first = saveLibrary("1.0");
    objectAt(".Belts.Gone")->destroyNow();
    objectAt(".Belts.Unused")->destroyNow();
    static_cast<Method*>(objectAt(".Belts.greet"))->core().setSource("print \"greet 1.10\"");
    TransientObject result;
    ASSERT_NE(NwObj::createObjectIn(objectAt(".MaterialFlow.SingleProc"), objectAt(".Belts.Cell"),
                                    200, 100, result, "Second"),
              nullptr);
    const fs::path second = saveLibrary("1.10");

    newModelWith(first);
    NwObj* cell = instanceOf(".Belts.Cell", "MyCell");
    NwObj* greet = instanceOf(".Belts.greet", "Hello");
    NwObj* gone = instanceOf(".Belts.Gone", "StillHere");
    ASSERT_TRUE(cell && greet && gone);
    EXPECT_EQ(runMethod(".Models.Frame.Hello"), "greet 1.0\n");
    // The windows of earlier loads' reports are out of the way.
    while (HtmlWindow::closeByTitle("Merge Report")) {
    }

    ObjectFile::LoadRecord record;
    ASSERT_NE(ObjectFile::loadObjectFile(second, nullptr, nullptr, false, record, nullptr), nullptr)
        << console.output;
    EXPECT_EQ(libraryVersion(), "1.10");
    EXPECT_EQ(cell->origin(), objectAt(".Belts.Cell"));
    EXPECT_EQ(objectAt(".Models.Frame.MyCell.Station")->origin(), objectAt(".Belts.Cell.Station"));
    // What the new version added to the frame class reaches its instance.
    NwObj* addedStation = objectAt(".Models.Frame.MyCell.Second");
    ASSERT_NE(addedStation, nullptr);
    EXPECT_EQ(addedStation->origin(), objectAt(".Belts.Cell.Second"));
    EXPECT_EQ(greet->origin(), objectAt(".Belts.greet"));
    EXPECT_EQ(runMethod(".Models.Frame.Hello"), "greet 1.10\n");
    // A class the new version lacks goes, unless an object of the model still derives from it.
    EXPECT_EQ(objectAt(".Belts.Unused"), nullptr);
    EXPECT_EQ(gone->origin(), objectAt(".Belts.Gone"));
    EXPECT_EQ(containedNames(belts()), (std::vector<std::string>{"Cell", "greet", "Gone"}));
    // Both kinds of obsolete classes are listed in the merge report's window, in this order.
    const std::string shown = HtmlWindow::shownText("Merge Report");
    std::size_t at = 0;
    for (const char* part :
         {"Obsolete Classes",
          "The following classes are no longer part of the library and have "
          "been deleted:",
          ".Belts.Unused",
          "The following classes were part of the class library before updating it, but the "
          "folder loaded from the object file does not contain them. The updated folder still "
          "contains the old classes.",
          ".Belts.Gone"}) {
        at = shown.find(part, at);
        ASSERT_NE(at, std::string::npos) << part << " in " << shown;
    }
    EXPECT_TRUE(HtmlWindow::closeByTitle("Merge Report"));
    EXPECT_EQ(console.output.find("Obsolete Classes"), std::string::npos) << console.output;
}

// The newer version's folder takes the model's folder's place: what the model had set on its
// folder stays, and what led to the folder leads to the new one.
TEST_F(LibraryFileTest, ANewerVersionsFolderTakesThePlaceAndSettingsOfTheModelsFolder) {
    const fs::path first = saveLibrary("1.0");
    const fs::path second = saveLibrary("1.10");
    newModelWith(first);
    NwObjFolder* old = belts();
    old->ensureControls().setControl(IntActList::openControl, ".Belts.greet");
    old->setPosition(7, 9, false, true);
    old->setFolderFlag(NwObjFolder::folderHiddenWhenLocked, true);
    ObjLink* link = old->getObjLink();
    while (HtmlWindow::closeByTitle("Merge Report")) {
    }

    ObjectFile::LoadRecord record;
    ASSERT_NE(ObjectFile::loadObjectFile(second, nullptr, nullptr, false, record, nullptr), nullptr)
        << console.output;
    NwObjFolder* updated = belts();
    ASSERT_NE(updated, nullptr);
    EXPECT_NE(updated, old) << "the loaded folder itself";
    EXPECT_EQ(link->getOLObject(), updated);
    link->forgetIt();
    EXPECT_EQ(libraryVersion(), "1.10") << "the record of the version loaded";
    const IntActList* controls = updated->controls();
    ASSERT_NE(controls, nullptr);
    ASSERT_NE(controls->entry(IntActList::openControl), nullptr);
    EXPECT_EQ(controls->entry(IntActList::openControl)->getPath().value_or(""), ".Belts.greet");
    EXPECT_EQ(updated->positionX(), 7);
    EXPECT_EQ(updated->positionY(), 9);
    EXPECT_TRUE(updated->hasFolderFlag(NwObjFolder::folderHiddenWhenLocked));
    EXPECT_EQ(containedNames(updated),
              (std::vector<std::string>{"Cell", "greet", "Gone", "Unused"}));
    while (HtmlWindow::closeByTitle("Merge Report")) {
    }
}

TEST_F(LibraryFileTest, TheSameOrANewerVersionInTheModelIsNotLoadedAgain) {
    const fs::path older = saveLibrary("1.0");
    const fs::path same = saveLibrary("2.0");
    newModelWith(same);
    addMethod(belts(), "Local", "print \"local\"");

    std::string error;
    ObjectFile::LoadRecord record;
    EXPECT_EQ(ObjectFile::loadObjectFile(older, nullptr, nullptr, false, record, &error), nullptr);
    EXPECT_EQ(error, "The model already contains a newer version of the library 'Belts'.");
    // A quiet load of the same version stops without a word.
    const std::size_t before = console.output.size();
    EXPECT_EQ(ObjectFile::loadObjectFile(same, nullptr, nullptr, true, record, nullptr), nullptr);
    EXPECT_EQ(console.output.substr(before), "");
    // Nobody answers the question: no.
    EXPECT_EQ(ObjectFile::loadObjectFile(same, nullptr, nullptr, false, record, nullptr), nullptr);
    EXPECT_NE(console.output.find("The model already contains this version of the library "
                                  "'Belts'.\nDo you want to load the library anyway?"),
              std::string::npos);
    EXPECT_NE(objectAt(".Belts.Local"), nullptr);
    EXPECT_EQ(libraryVersion(), "2.0");

    // Yes replaces the library as if the model's were older: its own class goes.
    CommandLineOptions::setNoMessageBox(false);
    whenBoxShows([](QMessageBox& box) { press(box, "Yes"); });
    EXPECT_NE(ObjectFile::loadObjectFile(same, nullptr, nullptr, false, record, nullptr), nullptr);
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_TRUE(record.replaceSameVersion);
    EXPECT_EQ(objectAt(".Belts.Local"), nullptr);
    EXPECT_EQ(containedNames(belts()),
              (std::vector<std::string>{"Cell", "greet", "Gone", "Unused"}));
}

TEST_F(LibraryFileTest, ADamagedLibraryFileLeavesTheModelAsItWas) {
    const fs::path first = saveLibrary("1.0");
    // Without a digest the objects' text reads plainly.
    setSigningValue(u"");
    const fs::path second = saveLibrary("2.0");
    setSigningValue(u"{00000000-0000-4000-8000-000000000007}");
    // The newer library's objects broken off in the middle, its header intact.
    const fs::path cut = folder / "cut.lib";
    fs::copy_file(second, cut);
    {
        const std::string text = coreDataText(second);
        const std::string body = text.substr(text.find('\n', text.find("Version:")));
        ObjFileWriter writer("Tolvane");
        ASSERT_TRUE(writer.open(cut, ModelSave::coreDataStream));
        writer.writeRaw(body.data(), body.size() / 2);
        ASSERT_TRUE(writer.close());
    }
    // The whole file cut short, and a file that is no library at all.
    const fs::path shortened = folder / "short.lib";
    const std::string bytes = TempFolder::read(second);
    std::ofstream(shortened, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    const fs::path text = folder / "text.lib";
    std::ofstream(text) << "Belts 2.0\n";

    newModelWith(first);
    NwObj* cell = instanceOf(".Belts.Cell", "MyCell");
    const std::vector<std::string> rootBefore =
        containedNames(Palete::modelPalette()->rootFolder());
    const std::vector<std::string> libraryBefore = containedNames(belts());
    struct Case {
        fs::path file;
        std::string error;
    };
    for (const Case& c :
         {Case{cut, "Cannot read the file."},
          Case{shortened, "The file \"" + shortened.string() + "\" is not a model file."},
          Case{text, "The file \"" + text.string() + "\" is not a model file."}}) {
        SCOPED_TRACE(c.file.filename().string());
        std::string error;
        ObjectFile::LoadRecord record;
        EXPECT_EQ(ObjectFile::loadObjectFile(c.file, nullptr, nullptr, false, record, &error),
                  nullptr);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(containedNames(Palete::modelPalette()->rootFolder()), rootBefore);
        EXPECT_EQ(containedNames(belts()), libraryBefore);
        EXPECT_EQ(libraryVersion(), "1.0");
        EXPECT_EQ(cell->origin(), objectAt(".Belts.Cell"));
    }
}

TEST_F(LibraryFileTest, AClassOfAnotherKindCannotTakeOverAndNothingChanges) {
    const fs::path first = saveLibrary("1.0");
    objectAt(".Belts.greet")->destroyNow();
    TransientObject result;
    ASSERT_NE(
        NwObj::createObjectIn(objectAt(".MaterialFlow.Frame"), belts(), 0, 0, result, "greet"),
        nullptr);
    const fs::path second = saveLibrary("2.0");

    newModelWith(first);
    NwObj* greet = instanceOf(".Belts.greet", "Hello");
    std::string error;
    ObjectFile::LoadRecord record;
    EXPECT_EQ(ObjectFile::loadObjectFile(second, nullptr, nullptr, false, record, &error), nullptr);
    EXPECT_EQ(error, "The class '.Belts.greet' of the library 'Belts' cannot be merged.\nAll "
                     "changes will be undone.");
    EXPECT_EQ(libraryVersion(), "1.0");
    EXPECT_EQ(greet->origin(), objectAt(".Belts.greet"));
    EXPECT_EQ(runMethod(".Models.Frame.Hello"), "greet 1.0\n");
}

// The tool libraries of the defaults go into "Tools" in list order, the others where they were
// saved; a listed file that is gone is passed over.
TEST_F(LibraryFileTest, NewModelsLoadTheDefaultLibrariesToolsFirst) {
    NwObjFolder* tools = Palete::createTopLevelFolder("Tools", 0);
    std::vector<fs::path> files;
    for (const char* name : {"Alpha", "Beta"}) {
        auto* tool = new NwObjFolder(name, false);
        tools->appendChild(tool);
        auto info = std::make_unique<LibraryInfo>();
        info->setName(name);
        tool->setLibraryInfo(std::move(info));
        addMethod(tool, name, "print 1");
        files.push_back(folder / (std::string(name) + ".lib"));
        ASSERT_TRUE(ObjectFile::writeObjectFile(*tool, files.back(), true));
    }
    files.push_back(saveLibrary("1.0"));
    const std::u16string list = (folder / "Gone.lib").u16string() + u'\0' + files[1].u16string() +
                                u'\0' + files[0].u16string() + u'\0' + files[2].u16string();
    RegistryStore::Handle key = 0;
    ASSERT_EQ(RegistryStore::createKey(RegistryStore::currentUser, BasicObjectTable::key,
                                       RegistryStore::keyAllAccess, key),
              RegistryStore::success);
    RegistryStore::setValue(key, u"Libraries", list);
    RegistryStore::setValue(key, u"NumTools", std::uint32_t{3});
    RegistryStore::closeKey(key);
    BasicObjectTable::readNewModelDefaults();

    closeModel();
    const bool made = NewModel::createNewModel(false, false);
    RegistryStore::deleteKey(RegistryStore::currentUser, BasicObjectTable::key);
    BasicObjectTable::readNewModelDefaults();
    ASSERT_TRUE(made);
    NwObjFolder* root = Palete::modelPalette()->rootFolder();
    const std::vector<std::string> names = containedNames(root);
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"Tools", "Models", "Belts"}));
    EXPECT_EQ(containedNames(objectAt(".Tools")), (std::vector<std::string>{"Beta", "Alpha"}));
    EXPECT_FALSE(
        static_cast<NwObjFolder*>(objectAt(".Tools"))->hasFolderFlag(NwObjFolder::folderOpened));
    EXPECT_EQ(libraryVersion(), "1.0");
}

TEST_F(LibraryFileTest, TheStartUpMethodOfALibraryLearnsWhichVersionItUpdates) {
    addMethod(belts(), "autoexecLoadObj",
              "param asLibrary: boolean, previous: string\n"
              "print \"as library \", asLibrary, \" after '\", previous, \"'\"");
    const fs::path first = saveLibrary("1.0");
    const fs::path second = saveLibrary("2.0");
    closeModel();
    ASSERT_TRUE(NewModel::createNewModel(false, false));
    for (const auto& [file, printed] : {std::pair{first, "as library true after ''\n"},
                                        std::pair{second, "as library true after '1.0'\n"}}) {
        ObjectFile::LoadRecord record;
        ASSERT_NE(ObjectFile::loadObjectFile(file, nullptr, nullptr, false, record, nullptr),
                  nullptr);
        const std::size_t before = console.output.size();
        Interpreter::runPending();
        EXPECT_EQ(console.output.substr(before), printed);
    }
}

} // namespace

namespace {

// Saved where the library sat at .Belts and had been .Lib.Conveyors, an object loads into a
// model that still holds the library there: the model's folder takes the file's path, keeping
// its own as a former one, and the object's class joins it.
TEST_F(LibraryFileTest, AnObjectUsingTheLibraryUnderAnotherPathRenamesAndMovesTheModelsFolder) {
    auto info = std::make_unique<LibraryInfo>(*belts()->libraryInfo());
    info->setAlternativePaths(".Lib.Conveyors");
    belts()->setLibraryInfo(std::move(info));
    const fs::path library = saveLibrary("1.0");
    NwObj* cell = instanceOf(".Belts.Cell", "MyCell");
    ASSERT_NE(cell, nullptr);
    const fs::path objectFile = folder / "cell.tolvobj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*cell, objectFile));

    newModelWith(library);
    NwObjFolder* kept = belts();
    NwObjFolder* lib = Palete::createTopLevelFolder("Lib", 0);
    NwObjFolder::rootFolder()->release(kept);
    lib->appendChild(kept);
    ASSERT_TRUE(kept->setName("Conveyors", 3));
    info = std::make_unique<LibraryInfo>(*kept->libraryInfo());
    info->setAlternativePaths("");
    kept->setLibraryInfo(std::move(info));
    ASSERT_EQ(objectAt(".Lib.Conveyors"), kept);

    ObjectFile::LoadRecord record;
    NwObj* loaded = ObjectFile::loadObjectFile(objectFile, nullptr, nullptr, true, record, nullptr);
    ASSERT_NE(loaded, nullptr) << console.output;
    EXPECT_EQ(objectAt(".Belts"), kept);
    EXPECT_EQ(objectAt(".Lib"), nullptr) << "the folder it left empty went";
    EXPECT_EQ(kept->libraryInfo()->alternativePaths(), std::vector<std::string>{".Lib.Conveyors"});
    ASSERT_NE(loaded->origin(), nullptr);
    EXPECT_EQ(loaded->origin()->location(), kept) << "its class came into the model's library";
}

} // namespace
