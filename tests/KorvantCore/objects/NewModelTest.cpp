/*
 * Builds new models through NewModel::createNewModel and checks what comes out: the folder tree
 * under root(), the model state, the settings in effect, the dates and the stored defaults. The
 * tests work on program-wide state, namely the palette's model state, the language,
 * PredestSettings, Preferences, PhysDate and BasicObjectTable. createNewModel refuses to run while
 * a model is loaded, so a test that builds several models clears the old one and marks the state
 * empty in between. Choices kept in the registry take effect in two steps: storeDefaults or
 * saveNewModelDefaults writes them, then readNewModelDefaults brings them into the table that
 * createNewModel uses.
 */
#include "KorvantCore/objects/NewModel.h"

#include "KorvantBase/Date.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/displays/NwSankey.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/IconEditorPalette.h"
#include "KorvantCore/infoflow/NwTimeSequence.h"
#include "KorvantCore/objects/BasicObjectTable.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/StringTable.h"
#include "platform/registry/RegistryStore.h"
#include "tests/KorvantCore/objects/ContainedNames.h"
#include "tests/KorvantCore/objects/NewModelTestFixture.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ScopedSetting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A null folder gives null, so lookups can be nested and a missing group shows up as a null result
// instead of a crash. The cast is unchecked: whatever is passed as folder must really be an
// NwObjFolder.
NwObj* child(NwObj* folder, const char* name) {
    return folder ? static_cast<NwObjFolder*>(folder)->findChild(name) : nullptr;
}

// Writes the three registry values that readNewModelDefaults reads back. A null libraries pointer
// leaves the Libraries value unwritten, which differs from passing an empty list.
void storeDefaults(const std::u16string& flags, const std::u16string* libraries,
                   std::uint32_t tools) {
    RegistryStore::Handle key = 0;
    // A failed ASSERT returns from this helper only. The calling test carries on, with nothing
    // stored.
    ASSERT_EQ(RegistryStore::createKey(RegistryStore::currentUser, BasicObjectTable::key,
                                       RegistryStore::keyAllAccess, key),
              RegistryStore::success);
    RegistryStore::setValue(key, u"BasicObjects", flags);
    if (libraries)
        RegistryStore::setValue(key, u"Libraries", *libraries);
    RegistryStore::setValue(key, u"NumTools", tools);
    RegistryStore::closeKey(key);
}

// Compares names as ordered vectors, so the order of folders and classes counts as much as their
// presence. A class added to or moved within the basic objects needs the matching list here
// changed.
TEST_F(NewModelTest, ANewModelHoldsTheBasicObjectsByGroupAndAModelFrameWithAController) {
    ASSERT_TRUE(NewModel::createNewModel(true, false)) << console.output;

    EXPECT_STREQ(root()->getName(), "Basis");
    EXPECT_EQ(Palete::modelState(), Palete::modelLoaded);
    // path() already gives a default file name while hasPath() is still false, so a name alone
    // does not mean that the model has a file.
    EXPECT_EQ(ModelState::path(), fs::path("NoName.tolv"));
    EXPECT_FALSE(ModelState::hasPath());
    EXPECT_EQ(ModelState::loadVersion(), ModelState::currentFileVersion);
    // Groups whose classes this build lacks, and the optimisation group, which new models
    // leave out, have no folder.
    EXPECT_EQ(containedNames(root()),
              (std::vector<std::string>{"MaterialFlow", "Fluids", "Resources", "InformationFlow",
                                        "UserInterface", "MUs", "UserObjects", "Models"}));
    EXPECT_EQ(containedNames(child(root(), "UserInterface")),
              (std::vector<std::string>{"Comment", "Display", "Chart", "Report", "Dialog",
                                        "CheckBox", "Button", "DropDownList", "SankeyDiagram"}));
    EXPECT_EQ(containedNames(child(root(), "Fluids")),
              (std::vector<std::string>{"Pipe", "FluidSource", "FluidDrain", "Tank", "Mixer",
                                        "Portioner", "DePortioner"}));
    EXPECT_EQ(containedNames(child(root(), "Resources")),
              (std::vector<std::string>{"Workplace", "FootPath", "WorkerPool", "Worker", "Exporter",
                                        "Broker", "ShiftCalendar", "LockoutZone"}));
    // The recorder of the information flow is there with its recorder list.
    auto* recorder =
        dynamic_cast<NwTimeSequence*>(child(child(root(), "InformationFlow"), "TimeSequence"));
    // ASSERT and not EXPECT, because the next line dereferences the pointer. The same holds for
    // the other casts in this test.
    ASSERT_NE(recorder, nullptr);
    EXPECT_NE(recorder->recorder(), nullptr);
    // The basic worker pool makes one basic worker.
    auto* pool = dynamic_cast<NwWorkerPool*>(child(child(root(), "Resources"), "WorkerPool"));
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->creationTable().size(), 1u);
    // Compares pointers, not names: the table entry has to link to the very Worker class that lies
    // in the Resources folder.
    EXPECT_EQ(pool->creationTable()[0].templateWorker.linkedObject(),
              child(child(root(), "Resources"), "Worker"));
    // The basic Sankey diagram observes the basic worker.
    auto* sankey = dynamic_cast<NwSankey*>(child(child(root(), "UserInterface"), "SankeyDiagram"));
    ASSERT_NE(sankey, nullptr);
    ASSERT_EQ(sankey->objects().size(), 1u);
    EXPECT_EQ(sankey->objects()[0].linkedObject(), child(child(root(), "Resources"), "Worker"));
    NwObj* materialFlow = child(root(), "MaterialFlow");
    // The buffer is not in new models by default.
    EXPECT_EQ(
        containedNames(materialFlow),
        (std::vector<std::string>{
            "Connector",    "EventController", "Frame",        "Interface", "Source",
            "Drain",        "SingleProc",      "ParallelProc", "Assembly",  "DismantleStation",
            "PickAndPlace", "Store",           "IOBuffer",     "Sorter",    "Line",
            "Corner",       "Converter",       "TurnTable",    "TurnPlate", "Track",
            "TwoLaneTrack", "FlowControl",     "Cycle"}));
    EXPECT_EQ(containedNames(child(root(), "MUs")),
              (std::vector<std::string>{"Entity", "Container", "Transporter"}));
    // Checks one class from each of several kinds: a basic object is a class and carries the
    // primitive flag. The frames under UserObjects and Models, checked further down, must not
    // carry it.
    for (NwObj* basic : {child(materialFlow, "Source"), child(materialFlow, "Frame"),
                         child(child(root(), "InformationFlow"), "Method")}) {
        ASSERT_NE(basic, nullptr);
        EXPECT_TRUE(basic->isClass());
        EXPECT_TRUE(basic->hasFlag(NwObj::flagPrimitive)) << basic->getName();
    }

    // Models and user objects start from frames that take objects in.
    NwObj* userFrame = child(child(root(), "UserObjects"), "Frame");
    ASSERT_NE(userFrame, nullptr);
    EXPECT_FALSE(userFrame->hasFlag(NwObj::flagPrimitive));
    auto* modelFrame = dynamic_cast<Network*>(child(child(root(), "Models"), "Frame"));
    ASSERT_NE(modelFrame, nullptr);
    EXPECT_FALSE(modelFrame->hasFlag(NwObj::flagPrimitive));
    std::vector<NwObj*> controllers;
    modelFrame->forEachContained([&](NwObj* object) {
        controllers.push_back(object);
        return true;
    });
    // The size is asserted first because the lines after it index element 0.
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_STREQ(controllers[0]->getName(), "EventController");
    EXPECT_TRUE(controllers[0]->isKindOf(EventCtl::Class()));
    // The controller in the frame has the EventController class of the MaterialFlow folder as its
    // origin, so it is tied to the basic class and does not stand alone.
    EXPECT_EQ(controllers[0]->origin(), child(materialFlow, "EventController"));
    EXPECT_EQ(controllers[0]->positionX(), NewModel::controllerX);
    EXPECT_EQ(controllers[0]->positionY(), NewModel::controllerY);
    EXPECT_TRUE(controllers[0]->hasFlag(NwObj::flagOwnPosition));
    EXPECT_EQ(PathVar::findObjectByPath(".Models.Frame"), modelFrame);

    // A model exists: nothing happens.
    EXPECT_FALSE(NewModel::createNewModel(true, false));
    EXPECT_EQ(containedNames(root()).size(), 8u);
}

// Two languages matter here: that of the string table, set directly, and that of the user's
// preferences, set for the length of the inner block. Both are in place before the model is made.
TEST_F(NewModelTest, AGermanModelHasGermanNamesAndItsOwnFileName) {
    const int language = StringTable::getLanguage();
    StringTable::setLanguage(StringTable::german);
    // A new model's language is the user's preference.
    bool made = false;
    {
        ScopedSetting german(Preferences::record().language, 10);
        made = NewModel::createNewModel(false, false);
    }
    // The language is put back before made is checked. ASSERT_TRUE leaves the test at once, so
    // checking first would let a failure carry German into the tests that follow.
    StringTable::setLanguage(language);
    Palete::setModelLanguage(7);
    ASSERT_TRUE(made);

    EXPECT_EQ(ModelState::path(), fs::path("Unbenannt.tolv"));
    NwObj* materialFlow = child(root(), "Materialfluss");
    ASSERT_NE(materialFlow, nullptr);
    // The templates are found by their English names whatever the language.
    EXPECT_NE(child(materialFlow, "Einzelstation"), nullptr);
    EXPECT_NE(child(child(root(), "Modelle"), "Netzwerk"), nullptr);
}

// With the second argument true, the model consists of the root folder alone: no groups and no
// basic objects, yet its state is still modelLoaded.
TEST_F(NewModelTest, WithoutContentOnlyTheRootFolderIsRebuiltAndThePaletteStartsAgain) {
    // Puts a foreign colour into entry 3 so that the check after the build can tell a reset
    // palette from an untouched one.
    IconEditorPalette::global().setColor(3, 0x123456);
    ASSERT_TRUE(NewModel::createNewModel(false, true));
    // Colours hold red in the lowest byte: 0x00FFFF is red FF, green FF, blue 00, which makes
    // yellow.
    EXPECT_EQ(IconEditorPalette::global().color(3), 0x00FFFFu) << "the built-in yellow";
    EXPECT_STREQ(root()->getName(), "Basis");
    EXPECT_EQ(root()->childCount(), 0);
    EXPECT_EQ(Palete::modelState(), Palete::modelLoaded);
}

// Whatever base year the model before it had, a new model counts its dates from 2017 and
// starts its default date at 1 January 1900, with its content or without.
TEST_F(NewModelTest, ANewModelCountsItsDatesFromItsOwnBaseYear) {
    // The last argument reads the current default date before the setting is changed, so that it
    // is there to go back to.
    ScopedSetting defaultDate(PhysDate::setDTValue, 0.0, PhysDate::inqDTValue());
    for (bool withoutContent : {false, true}) {
        SCOPED_TRACE(withoutContent);
        // Both values are set to something a new model must not keep, in each round, so a build
        // that left them alone would fail.
        PhysDate::setBaseYear(2030);
        PhysDate::setDTValue(0);
        ASSERT_TRUE(NewModel::createNewModel(false, withoutContent)) << console.output;
        EXPECT_EQ(PhysDate::getBaseYear(), 2017);
        const Date defaultDay(PhysDate::inqDTValue());
        // inqYear counts from 1900, so 0 stands for 1900, while months and days count from 1.
        EXPECT_EQ(defaultDay.inqYear(), 0);
        EXPECT_EQ(defaultDay.inqMonth(), 1);
        EXPECT_EQ(defaultDay.inqDay(), 1);
        // A Date made from the stored value gives the same value back, so the default date has no
        // time of day in it.
        EXPECT_EQ(defaultDay.inqValue(), PhysDate::inqDTValue()) << "a midnight";
        // Without these two steps the second round's createNewModel would find a model loaded and
        // return false.
        Palete::clearModel();
        Palete::setModelState(Palete::modelEmpty);
    }
}

// A setting as the user's preferences and a closed model give it, and as the core then shows it.
struct ModelSetting {
    // Every value travels as a double so that one table can hold integers, flags and factors;
    // store casts it to the type of its field.
    const char* name;
    double preferred;
    double ofClosedModel;
    // store writes to a settings record, whereas shown reads what the core has in effect. The two
    // need not use the same form: the length unit is stored as a number but shown as a factor. A
    // shown value should therefore be compared only with another shown value.
    void (*store)(PredestSettings&, double);
    double (*shown)();
};

// Returns the rule by value so that the table's one-line lambdas can pick a single field from it.
PhysDate::DayLightRule dayLightInEffect() {
    PhysDate::DayLightRule rule{};
    PhysDate::getDayLight(rule);
    return rule;
}

// In each row the preferred value and the closed model's value differ, for example 8 and 24 hours
// per day. A row with equal values could not tell which of the two sources a new model used. The
// lambdas capture nothing, as they must to convert to plain function pointers.
const ModelSetting modelSettings[] = {
    {"date format", PhysDate::DayMonthYear24Hour, PhysDate::YearMonthDay12Hour,
     [](PredestSettings& s, double v) { s.dateFormat = static_cast<int>(v); },
     [] { return double(PhysDate::getDateFormat()); }},
    {"daylight saving", 1, 0, [](PredestSettings& s, double v) { s.withDayLight = v != 0; },
     [] { return double(PhysDate::isDayLightSaving()); }},
    {"daylight from month", 4, 3,
     [](PredestSettings& s, double v) { s.dayLight.monthFrom = static_cast<std::int8_t>(v); },
     [] { return double(dayLightInEffect().monthFrom); }},
    {"daylight to week", 2, -1,
     [](PredestSettings& s, double v) { s.dayLight.weekTo = static_cast<std::int8_t>(v); },
     [] { return double(dayLightInEffect().weekTo); }},
    {"length unit", 5, 3,
     [](PredestSettings& s, double v) { s.lengthUnit = static_cast<std::uint8_t>(v); },
     [] { return PredestSettings::lengthUnitInEffect().factor; }},
    {"speed unit", 0, 8,
     [](PredestSettings& s, double v) { s.speedUnit = static_cast<std::uint8_t>(v); },
     [] { return PredestSettings::speedUnitInEffect().factor; }},
    {"hours per day", 8, 24,
     [](PredestSettings& s, double v) { s.hoursPerDay = static_cast<int>(v); },
     [] { return double(PredestSettings::inEffect().hoursPerDay); }},
    {"time scale", 2, 1, [](PredestSettings& s, double v) { s.timeScale = v; },
     [] { return PredestSettings::inEffect().timeScale; }},
    {"grid x", 40, 10, [](PredestSettings& s, double v) { s.gridX = static_cast<int>(v); },
     [] { return double(PredestSettings::inEffect().gridX); }},
};

// Whatever the model before it had, a new model, with its content or without, takes its settings
// from the user's preferences; closing a model leaves the preferences as they were.
TEST_F(NewModelTest, ANewModelTakesThePreferencesNotTheSettingsOfTheModelClosedBeforeIt) {
    // Kept to be applied again at the end, because the settings in effect outlive the test.
    const PredestSettings startSettings = PredestSettings::inEffect();
    PredestSettings preferred = startSettings;
    PredestSettings closedModel = startSettings;
    // Both records start from the same settings and the same daylight rule, so after the loop they
    // differ only in fields that the table writes.
    preferred.dayLight = closedModel.dayLight = {3, -1, 0, 2, 10, -1, 0, 3};
    for (const ModelSetting& setting : modelSettings) {
        setting.store(preferred, setting.preferred);
        setting.store(closedModel, setting.ofClosedModel);
    }
    ScopedSetting preferences(Preferences::record(), preferred);
    for (bool withoutContent : {false, true}) {
        SCOPED_TRACE(withoutContent);
        // Makes the model that is about to be closed. The next line gives it settings that
        // contradict the preferences, as if the user had changed them in that model.
        ASSERT_TRUE(NewModel::createNewModel(false, true));
        PredestSettings::applyModelSettings(closedModel);
        Palete::clearModel();
        Palete::setModelState(Palete::modelEmpty);
        ASSERT_TRUE(NewModel::createNewModel(false, withoutContent)) << console.output;
        // The values are collected now because applying the preferred settings below overwrites
        // what the new model put into effect.
        std::vector<double> shown;
        for (const ModelSetting& setting : modelSettings)
            shown.push_back(setting.shown());
        EXPECT_TRUE(Preferences::record() == preferred) << "the preferences stay as they were";
        // How the core shows the preferred settings.
        PredestSettings::applyModelSettings(preferred);
        // Each recorded value is compared with what the same function returns once the preferences
        // are applied directly. With hours per day, the new model has to show the result of 8, not
        // the 24 of the closed model.
        for (std::size_t i = 0; i < std::size(modelSettings); ++i)
            EXPECT_EQ(shown[i], modelSettings[i].shown()) << modelSettings[i].name;
        Palete::clearModel();
        Palete::setModelState(Palete::modelEmpty);
    }
    PredestSettings::applyModelSettings(startSettings);
}

// A model shown in 3D only, closed, leaves the new model after it shown and saved as 2D.
TEST_F(NewModelTest, ANewModelAfterA3DOnlyModelIsNot3DOnly) {
    KeywordTextFile file;
    file.writeText(KeywordTextFile::header("18.0.2") + "\nUse3DOnly\n}\n");
    PredestSettings::readPredestBlock(file.read());
    // Makes sure the block was really understood as 3D only; otherwise the later check for a value
    // other than 3 would prove nothing.
    ASSERT_EQ(PredestSettings::inEffect().visualization, 3);
    Palete::clearModel();
    Palete::setModelState(Palete::modelEmpty);
    ASSERT_TRUE(NewModel::createNewModel(false, true)) << console.output;
    EXPECT_NE(PredestSettings::inEffect().visualization, 3);
    // Writes the settings out as well, since the keyword must be gone from the saved text and not
    // just from memory.
    const std::string block =
        file.write([](ObjFileWriter& writer) { PredestSettings::writePredestBlock(writer); });
    EXPECT_EQ(block.find("Use3DOnly"), std::string::npos) << block;
}

TEST_F(NewModelTest, StoredChoicesDecideWhichBasicObjectsANewModelHas) {
    // Four entries a character in table order: the event controller off, the buffer and
    // everything else on.
    storeDefaults(u"l" + std::u16string(20, u'p'), nullptr, 0);
    // Reading has to come after storing and before the build. A character is 'a' plus four bits,
    // the first entry in the highest bit: 'l' is 'a' + 11, binary 1011, so only the second entry,
    // the event controller, is off. 'p' is 'a' + 15, all four on.
    BasicObjectTable::readNewModelDefaults();
    ASSERT_TRUE(NewModel::createNewModel(true, false));

    NwObj* materialFlow = child(root(), "MaterialFlow");
    EXPECT_EQ(child(materialFlow, "EventController"), nullptr);
    // The buffer is left out by default, so finding it shows that stored flags can add a class as
    // well as remove one.
    EXPECT_NE(child(materialFlow, "Buffer"), nullptr);
    // Without the controller's class the model frame stays empty.
    auto* modelFrame = dynamic_cast<Network*>(child(child(root(), "Models"), "Frame"));
    ASSERT_NE(modelFrame, nullptr);
    EXPECT_TRUE(containedNames(modelFrame).empty());
}

TEST_F(NewModelTest, StoredLibrariesReplaceTheToolLibrariesThatComeWithTheProgram) {
    // Nothing stored: the program's tool libraries.
    const std::vector<std::u16string>& files = BasicObjectTable::defaultLibraryFiles();
    // files is a reference to the table's own list, so the checks below see its new content after
    // each read without fetching it again.
    ASSERT_EQ(files.size(), 5u);
    EXPECT_EQ(BasicObjectTable::defaultToolCount(), 5u);
    EXPECT_EQ(fs::path(files[0]),
              CoreStartUp::coreFolder() / "Libraries" / "Tools" / "BottleneckAnalyzer.lib");
    EXPECT_EQ(fs::path(files[4]).filename(), "GAWizard.lib");

    using namespace std::string_literals;
    // Paths are separated by a null character and the list ends with a further one. The s suffix
    // keeps the embedded nulls; a string built from the bare literal would stop after the first
    // path.
    const std::u16string stored = u"/lib/a.lib\0/lib/b.lib\0/lib/c.lib\0\0"s;
    // The tool count is stored apart from the list: three libraries here, of which two count as
    // tools.
    storeDefaults(std::u16string(21, u'p'), &stored, 2);
    BasicObjectTable::readNewModelDefaults();
    EXPECT_EQ(files, (std::vector<std::u16string>{u"/lib/a.lib", u"/lib/b.lib", u"/lib/c.lib"}));
    EXPECT_EQ(BasicObjectTable::defaultToolCount(), 2u);

    // An empty stored list is a choice too.
    const std::u16string none(2, u'\0');
    // Two nulls make a list that ends before its first path. This gives no libraries, unlike the
    // start of the test, where nothing is stored and the program's five files apply.
    storeDefaults(std::u16string(21, u'p'), &none, 0);
    BasicObjectTable::readNewModelDefaults();
    EXPECT_TRUE(files.empty());

    // A flags text shorter than the table ends the reading: no libraries at all.
    storeDefaults(u"p", &stored, 2);
    // One character covers only four entries of a table that needs 21 characters. The three stored
    // paths and the tool count of 2 are not taken over.
    BasicObjectTable::readNewModelDefaults();
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(BasicObjectTable::defaultToolCount(), 0u);
}

TEST_F(NewModelTest, AnUnreadableTemplateIsNamedAndTheModelIsMadeWithoutIt) {
    TempFolder templates;
    // Fetched before the environment variable is changed, so that it still names the folder with
    // the real templates.
    const fs::path source = NewModel::templateFolder();
    for (const char* name : {"Frame.pri", "EventController.pri", "Connector.pri"})
        fs::copy_file(source / name, templates / name);
    // A template of a later version, and one that is no keyword text.
    KeywordTextFile newer;
    newer.writeText(KeywordTextFile::header("18.1.0") + "source {\n}\n");
    fs::copy_file(newer.path(), templates / "Source.pri");
    {
        // The inner block closes the stream, which puts the text on disk before the model is
        // built.
        std::ofstream garbage(templates / "Drain.pri");
        garbage << "not a template";
    }
    // Joining with an empty name gives the folder path a trailing separator. The variable must be
    // set before createNewModel, which then takes its templates from here.
    setenv("KORVANT_BASIC_OBJECTS", (templates / "").c_str(), 1);

    ASSERT_TRUE(NewModel::createNewModel(true, false));
    NwObj* materialFlow = child(root(), "MaterialFlow");
    EXPECT_EQ(containedNames(materialFlow),
              (std::vector<std::string>{"Connector", "EventController", "Frame"}));
    // Three different failures give the same message: a file of a later version, a file that is no
    // keyword text, and SingleProc.pri, which was never copied.
    for (const char* name : {"Source.pri", "Drain.pri", "SingleProc.pri"})
        EXPECT_NE(
            console.output.find("The file \"" + (templates / name).string() + "\" is corrupt."),
            std::string::npos)
            << name << "\n"
            << console.output;
    EXPECT_EQ(NewModel::createBasicObject(nullptr, 481), nullptr);
    // The model frame still gets its controller.
    EXPECT_EQ(containedNames(child(child(root(), "Models"), "Frame")),
              (std::vector<std::string>{"EventController"}));
}

// A source that names a unit class is pointed at the class library's `Piece` class once a new
// model is built; a source without one, and every source after a load, keeps what it names.
TEST_F(NewModelTest, ABuiltModelPointsItsSourcesAtTheLibrarysEntity) {
    // The model is built first, so the two sources are added afterwards and only the notifications
    // sent below can change their paths.
    ASSERT_TRUE(NewModel::createNewModel(true, false)) << console.output;
    NwObj* entity = child(child(root(), "MUs"), "Entity");
    ASSERT_NE(entity, nullptr);
    auto* frame = dynamic_cast<Network*>(child(child(root(), "Models"), "Frame"));
    ASSERT_NE(frame, nullptr);
    auto* named = new NwSource(nullptr, NwObj::modeDerive);
    auto* unnamed = new NwSource(nullptr, NwObj::modeDerive);
    for (NwSource* source : {named, unnamed})
        ASSERT_TRUE(frame->insertChild(source, false));
    // A name that matches no object in the model, so the path holds text but links to nothing.
    named->path().assignText("Elsewhere");

    // The plain notification goes first. After newModelBuilt the path would already link to the
    // entity, and it could no longer be seen that this call leaves it alone.
    root()->notifyAttributeObservers(0);
    EXPECT_EQ(named->path().linkedObject(), nullptr) << "a loaded model keeps its paths";

    root()->notifyAttributeObservers(NwObj::newModelBuilt);
    EXPECT_EQ(named->path().linkedObject(), entity);
    EXPECT_TRUE(unnamed->path().isVoid());
}

} // namespace

namespace {

// A round trip: change the table, save it, change it again in memory, read it back. The entries
// are references into the shared table, so each assignment alters it for the whole program.
TEST_F(NewModelTest, StoredDefaultsOfNewModelsReadBackAsTheyWereChosen) {
    BasicObjectTable::Entry& first = BasicObjectTable::groups().front().entries.front();
    BasicObjectTable::Entry& buffer = BasicObjectTable::groups().front().entries[12];
    first.inNewModels = false;
    buffer.inNewModels = true;
    BasicObjectTable::setDefaultLibraries({u"/libs/A.lib", u"/libs/B.lib"}, 1);
    const std::u16string flags = BasicObjectTable::flagsText();
    // Four entries a character: the first one off, the buffer (the 13th) on.
    EXPECT_EQ(flags.size(), 21u);
    // With the first of four entries off the bits are 0111, which is 7.
    EXPECT_EQ(flags[0], u'a' + 7);
    // Entry 12 falls into character 12 / 4 = 3 and is the first of its four, the bit worth 8. With
    // the buffer off this character would be 'a' + 7.
    EXPECT_EQ(flags[3], u'a' + 15);
    ASSERT_TRUE(BasicObjectTable::saveNewModelDefaults());

    // Flags and libraries are set to the opposite of what was saved, so the checks pass only if
    // readNewModelDefaults really brings the values back.
    first.inNewModels = true;
    buffer.inNewModels = false;
    BasicObjectTable::setDefaultLibraries({}, 0);
    BasicObjectTable::readNewModelDefaults();
    EXPECT_FALSE(first.inNewModels);
    EXPECT_TRUE(buffer.inNewModels);
    EXPECT_EQ(BasicObjectTable::defaultLibraryFiles(),
              (std::vector<std::u16string>{u"/libs/A.lib", u"/libs/B.lib"}));
    EXPECT_EQ(BasicObjectTable::defaultToolCount(), 1u);
    // Comparing the whole text covers all the other entries too, not just the two that were
    // changed.
    EXPECT_EQ(BasicObjectTable::flagsText(), flags);
    // The built-in flags again for the tests after this one.
    first.inNewModels = true;
    buffer.inNewModels = false;
}

} // namespace
