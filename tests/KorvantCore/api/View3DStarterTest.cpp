// The model's 3D side started and closed through the facade with an engine that records what
// the core asks of it.
#include "KorvantCore/api/View3DStarter.h"

#include "KorvantCore/api/GridConfigurationData.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/api/View3DCloser.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/ClassLibraryCatalog.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/Library3dPart.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/HiddenMessageWindow.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/WinState.h"
#include "KorvantCore/util/Console.h"
#include "KorvantUI/tooldialogs/CManageClassLibDialog.h"
#include "KorvantUI/tooldialogs/CManageClassLibPage.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStorage.h"
#include "platform/storage/CompoundStream.h"
#include "tests/KorvantCore/api/EngineFileMissing.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class RecordingEngine : public Vantrix3dAPI {
public:
    // Counts the attempt before it answers, so a refused start counts too: one refusal followed by
    // one successful start gives 2.
    bool initializeModel(NwObj* rootFolder, bool&) override {
        ++initialized;
        initializedRoot = rootFolder;
        return initializes;
    }
    // The answer decides what the core does next: true means the 3D part came from the file, false
    // makes the core connect and rework the model. A null path is kept as "(none)", which tells a
    // call without a file from no call at all, where the text stays empty.
    bool loadModel(const char16_t* path, bool quiet) override {
        loadedPath = path ? std::u16string(path) : u"(none)";
        loadedQuietly = quiet;
        return hasStoredPart;
    }
    void connect3D() override { ++connected; }
    void rework3DModel() override { ++reworked; }
    // Keeps a balance and not a number of calls: blocking adds 1 and freeing takes 1 away, so 0
    // after a start means that no block was left open.
    void blockProgressBar(bool block) override { blocks += block ? 1 : -1; }
    void close3D() override { ++closed; }
    void notifyToolboxButtonChange() override { ++toolboxNotified; }
    // Duplicates are kept, so a test that expects a size of 2 also finds out when a controller is
    // registered twice.
    void registerEventController(EventCtl* controller) override {
        registered.push_back(controller);
    }
    bool isEventControllerRegistered(const EventCtl* controller) override {
        return std::find(registered.begin(), registered.end(), controller) != registered.end();
    }
    // Removes each entry equal to the pointer and changes nothing if there is none.
    void unregisterEventController(EventCtl* controller) override {
        std::erase(registered, controller);
    }
    void refreshAnimation(EventCtl* controller, int unitChange, int iconChange, double) override {
        refreshes.push_back({controller, unitChange, iconChange});
    }
    void updateViews() override { ++viewsUpdated; }
    // A library's 3D part from its file, each step as "step: what".
    bool loadObject(const char16_t* path) override {
        // Keeps the file name alone, because the test files lie in temporary folders whose paths
        // cannot be written into an expected text. The library steps share one list so that their
        // order can be compared as well.
        libraryLoad.push_back("load: " + std::filesystem::path(path).filename().string());
        return true;
    }
    // Joins the folder's name and the paths in the order received, so an expected line such as
    // "link: Belts .Free.Belts .Old.Belts" also fixes the order of the paths.
    void link2D3DObjectInMergeFolder(NwObj* folder,
                                     const std::vector<std::string>& paths) override {
        std::string line = std::string("link: ") + folder->getName();
        for (const std::string& path : paths)
            line += " " + path;
        libraryLoad.push_back(line);
        // A library read from its file gets its 3D object here, as a folder made from scratch gets
        // it in createFolder; without this the folder would stay unbound after the load.
        GraphObjectRecord::set(folder, newStandIn());
    }
    void renameLoadedObject(const char* path, const char* name) override {
        libraryLoad.push_back(std::string("rename: ") + path + " " + name);
    }
    void loadObjectFinished(bool succeeded) override {
        libraryLoad.push_back(succeeded ? "finished" : "dropped");
    }
    void refreshViews() override { libraryLoad.push_back("refresh"); }
    void deleteObject(GraphObject* object, bool) override { deleted.push_back(object); }
    void initializeObstacleSetting(GraphObject* object, std::int32_t setting) override {
        obstacles.push_back({object, setting});
    }
    // Stores the switch as 1 or 0, so captions and obstacle settings share one record type and the
    // same sorting and comparing code.
    void initializeCaptionSettings(GraphObject* object, bool enabled) override {
        captions.push_back({object, enabled ? 1 : 0});
    }
    void openObjectInNewWindow(GraphObject* object) override { opened.push_back(object); }
    // Made objects are bound to stand-ins of their own, as the engine binds its 3D objects.
    void createObject(const char*, NwObj* coreObject, GraphObject* parent, GraphObject*,
                      GraphObject* source, int) override {
        // The parent and the source are kept as the core passed them, so a test can check inside
        // which 3D object something was made and from which one it was copied.
        made.push_back({coreObject, parent, source});
        // The binding has to be there when the call returns: the tests expect this very pointer as
        // the parent of whatever is made inside the object next, and as the source of what derives
        // from it.
        GraphObjectRecord::set(coreObject, newStandIn());
    }
    // Folders go into the same list as objects, since the tests compare the order of both
    // together; their source is null, as a folder is not copied from another 3D object.
    void createFolder(const char*, NwObj* coreFolder, GraphObject* parent) override {
        made.push_back({coreFolder, parent, nullptr});
        GraphObjectRecord::set(coreFolder, newStandIn());
    }
    void setCoord(GraphObject* object, const DCoordinate3d& position, bool, bool) override {
        placed.push_back({object, position});
    }
    // Kept apart from the placements, so a test can tell an object given its own coordinates from
    // one that follows its class.
    void inheritPosition(GraphObject* object) override { inheritedPlaces.push_back(object); }
    bool setRotation(GraphObject* object, double angle, bool) override {
        turned.push_back({object, angle});
        return true;
    }
    // Each call gives an address not handed out before, so equal pointers mean the same 3D object.
    // Behind it lies an int and no GraphObject: it may be stored and compared but must not be
    // dereferenced.
    GraphObject* newStandIn() {
        standIns.emplace_back();
        return reinterpret_cast<GraphObject*>(&standIns.back());
    }

    // One made object or folder. The source is null for a folder and for an object with no class
    // to copy from.
    struct Made {
        NwObj* object;
        GraphObject* parent;
        GraphObject* source;
    };
    struct Placed {
        GraphObject* object;
        DCoordinate3d position;
    };
    struct Turned {
        GraphObject* object;
        double angle;
    };
    std::vector<Made> made;
    std::vector<Placed> placed;
    std::vector<GraphObject*> inheritedPlaces;
    std::vector<Turned> turned;
    // A deque leaves its elements where they are when more are added at the end. In a vector,
    // growth would move them and the pointers already bound to core objects would dangle.
    std::deque<int> standIns;

    // A setting given to one 3D object: the obstacle value as it came, or 0 and 1 for a caption
    // switched off and on.
    struct Setting {
        GraphObject* object;
        int value;
        // EXPECT_EQ on two vectors of settings needs this; both the pointer and the value must
        // match.
        bool operator==(const Setting&) const = default;
    };
    std::vector<GraphObject*> deleted;
    std::vector<Setting> obstacles;
    std::vector<Setting> captions;
    std::vector<GraphObject*> opened;
    struct Refresh {
        EventCtl* controller;
        int unitChange;
        int iconChange;
    };
    // Set to false to play an engine that refuses the model.
    bool initializes = true;
    // Set to true to play a model file that already holds a 3D part, which spares the core making
    // one.
    bool hasStoredPart = false;
    int initialized = 0;
    NwObj* initializedRoot = nullptr;
    std::u16string loadedPath;
    bool loadedQuietly = false;
    int connected = 0;
    int reworked = 0;
    int blocks = 0;
    int closed = 0;
    int toolboxNotified = 0;
    int viewsUpdated = 0;
    std::vector<EventCtl*> registered;
    std::vector<Refresh> refreshes;
    std::vector<std::string> libraryLoad;
};

// Gives each test an object model and an installed recording engine. Nothing is bound at the
// beginning; a test starts 3D itself, once its model is built.
class View3DStarterTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        Vantrix3dAPI::install(&engine);
        // The tests read the core's messages from the console output, so these four kinds have to
        // get through the filter.
        setConsoleFilter(consolePrint | consoleInfo | consoleMessage | consoleDebug);
    }
    // The engine is a member of this fixture and is destroyed soon after, so the pointers kept
    // outside it must go first: the binding before the base class tears down, the installed engine
    // after it. The model's path is cleared too, or a later test that starts without a file would
    // find this one's.
    void TearDown() override {
        View3DBinding::unbind();
        ObjectModelTest::TearDown();
        Vantrix3dAPI::install(nullptr);
        ModelState::clearPath();
    }

    RecordingEngine engine;
};

TEST_F(View3DStarterTest, AModelWithoutStored3DPartIsMadeIn3DAndItsControllersRegistered) {
    // Three controllers: a class, one derived from it inside a folder, and one at the root that is
    // no class. The last two are expected at the engine, so the search must go below the root and
    // leave out classes.
    auto* controllerClass = new EventCtl(0);
    controllerClass->setClass(true);
    ASSERT_TRUE(root->adopt(controllerClass, false));
    auto* derived = new EventCtl(controllerClass, NwObj::modeDerive);
    NwObjFolder* models = folder(root, "Models");
    ASSERT_TRUE(models->adopt(derived, false));
    auto* plain = new EventCtl(0);
    plain->setClass(false);
    ASSERT_TRUE(root->adopt(plain, false));
    ModelState::setPath("/models/line.tolv", true);

    // With a null path the model's own file is taken. The third argument reaches the engine as its
    // quiet flag, and the fourth asks for a 3D window of the last open frame.
    EXPECT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    EXPECT_EQ(View3DBinding::bound(), &engine);
    EXPECT_TRUE(VantrixAPI::Vantrix()->Is3dStarted());
    EXPECT_EQ(VantrixAPI::Vantrix()->GetVantrix3dAPI(), &engine);
    EXPECT_FALSE(View3DBinding::closed());
    EXPECT_EQ(engine.initializedRoot, root);
    EXPECT_EQ(engine.loadedPath, u"/models/line.tolv") << "the model's file without a path";
    EXPECT_TRUE(engine.loadedQuietly);
    EXPECT_EQ(engine.connected, 1);
    EXPECT_EQ(engine.reworked, 1);
    EXPECT_EQ(engine.blocks, 0) << "the progress bar is blocked as often as it is freed";
    // One refresh for the whole start, with a null controller and thus not tied to either of the
    // two registered ones.
    ASSERT_EQ(engine.refreshes.size(), 1u);
    EXPECT_EQ(engine.refreshes[0].controller, nullptr);
    EXPECT_EQ(engine.toolboxNotified, 1);
    EXPECT_EQ(engine.registered.size(), 2u);
    EXPECT_TRUE(engine.isEventControllerRegistered(derived));
    EXPECT_TRUE(engine.isEventControllerRegistered(plain));
    EXPECT_FALSE(engine.isEventControllerRegistered(controllerClass));

    VantrixAPI::Vantrix()->update3DViews();
    EXPECT_EQ(engine.viewsUpdated, 1);
}

// The window shows the frame of the last open frame window; other windows opened later do not
// count, and a stored 3D part opens no window.
TEST_F(View3DStarterTest, AModelMadeIn3DOpensTheLastOpenFrameIn3D) {
    auto* first = new Network(nullptr, NwObj::modeDerive);
    first->setName("First", 4);
    ASSERT_TRUE(root->adopt(first, false));
    auto* second = new Network(nullptr, NwObj::modeDerive);
    second->setName("Second", 4);
    ASSERT_TRUE(root->adopt(second, false));
    TestObject* plain = object(root, "Plain");
    int places[3];
    // The three objects are bound by hand before the start, so the pointer that the engine is
    // later asked to open is known in advance.
    GraphObjectRecord::set(first, reinterpret_cast<GraphObject*>(&places[0]));
    auto* second3D = reinterpret_cast<GraphObject*>(&places[1]);
    GraphObjectRecord::set(second, second3D);
    GraphObjectRecord::set(plain, reinterpret_cast<GraphObject*>(&places[2]));
    const WinState::Entry view{0, -20, 30, 600, 400, 5, 7, WinState::normalWindow};
    // The order matters: Second is the last frame registered, while Plain comes after it but is no
    // frame. Taking simply the last window would open Plain, taking the first would open First.
    WinState::registerOpenWindow(first, &view);
    WinState::registerOpenWindow(second, &view);
    WinState::registerOpenWindow(plain, &view);

    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, true));
    EXPECT_EQ(engine.opened, std::vector<GraphObject*>{second3D});
    // Dropping the binding directly lets the next Start3d run in full; while an engine is bound,
    // it would return true at once and the check for an empty list would prove nothing.
    View3DBinding::unbind();
    engine.opened.clear();
    engine.hasStoredPart = true;
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, true));
    EXPECT_TRUE(engine.opened.empty());
    // WinState holds the open windows outside the fixture, so the entries are taken out here while
    // their objects still exist.
    for (NwObj* open :
         {static_cast<NwObj*>(first), static_cast<NwObj*>(second), static_cast<NwObj*>(plain)})
        WinState::unregisterOpenWindow(open);
}

TEST_F(View3DStarterTest, AStored3DPartIsReadAndNotMadeAgain) {
    engine.hasStoredPart = true;
    // The path given here is used as it stands, and the false in third place arrives as a load
    // that is not quiet. As the engine reports a stored part, connecting and reworking are left
    // out, yet the toolbox is still told.
    EXPECT_TRUE(VantrixAPI::Start3d(u"/models/other.tolv", true, false, false));
    EXPECT_EQ(engine.loadedPath, u"/models/other.tolv");
    EXPECT_FALSE(engine.loadedQuietly);
    EXPECT_EQ(engine.connected, 0);
    EXPECT_EQ(engine.reworked, 0);
    EXPECT_EQ(engine.toolboxNotified, 1);
}

TEST_F(View3DStarterTest, StartingTwiceAnswersTrueWithoutASecondStart) {
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    EXPECT_EQ(engine.loadedPath, u"(none)") << "a model without a file has no 3D part to read";
    // An engine is bound by now, so the second call answers true without touching it: the counts
    // below stay at 1.
    EXPECT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    EXPECT_EQ(engine.initialized, 1);
    EXPECT_EQ(engine.connected, 1);
    EXPECT_EQ(engine.toolboxNotified, 1);
}

TEST_F(View3DStarterTest, AnEngineThatRefusesTheModelLeavesItIn2D) {
    // The refusal comes before anything is loaded or connected, so the start must leave no binding
    // behind and must not tell the toolbox.
    engine.initializes = false;
    console.output.clear();
    EXPECT_FALSE(VantrixAPI::Start3d(nullptr, false, true, false));
    EXPECT_EQ(console.output, "The 3D Viewer could not be initialized.\n");
    EXPECT_EQ(View3DBinding::bound(), nullptr);
    EXPECT_TRUE(View3DBinding::closed());
    EXPECT_FALSE(VantrixAPI::Vantrix()->Is3dStarted());
    EXPECT_EQ(engine.connected, 0);
    EXPECT_EQ(engine.toolboxNotified, 0);

    // A refused start leaves nothing that blocks the next one; the count of 2 shows that the
    // engine was really asked again.
    engine.initializes = true;
    EXPECT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false)) << "the next start tries again";
    EXPECT_EQ(engine.initialized, 2);
}

TEST_F(View3DStarterTest, WithoutAnEngineThe3DViewerCannotStart) {
    EngineFileMissing noEngine;
    // SetUp has installed the recording engine, so it has to be taken out again before the start
    // can fail for want of one.
    Vantrix3dAPI::install(nullptr);
    console.output.clear();
    EXPECT_FALSE(VantrixAPI::Start3d(nullptr, false, true, false));
    EXPECT_EQ(console.output, "The 3D Viewer could not be started.\n");
    EXPECT_EQ(View3DBinding::bound(), nullptr);
    EXPECT_TRUE(VantrixAPI::Vantrix()->canOpenNew3DWindow()) << "nothing loaded limits windows";

    console.output.clear();
    // The dialog would edit the grid through the reference passed in, so equality with fresh
    // defaults shows that the failed start left it alone.
    GridConfigurationData grid = GridConfigurationData::defaults();
    VantrixAPI::Vantrix()->editDefault3DGridSettings(grid);
    EXPECT_EQ(grid, GridConfigurationData::defaults()) << "no engine, no grid dialog";
    EXPECT_EQ(console.output, "The 3D Viewer could not be started.\n");
}

TEST_F(View3DStarterTest, TheHiddenWindowsMessageStartsThe3DSideFromTheModelsFile) {
    ModelState::setPath("/models/line.tolv", true);
    // The message carries no path. The start behind it takes the model's own file and, unlike most
    // starts in these tests, is not quiet.
    HiddenMessageWindow::handle(HiddenMessageWindow::start3DView, {}, false);
    EXPECT_EQ(View3DBinding::bound(), &engine);
    EXPECT_EQ(engine.loadedPath, u"/models/line.tolv");
    EXPECT_FALSE(engine.loadedQuietly);
}

TEST_F(View3DStarterTest, ClosingWithoutAskingClosesAndUnbinds) {
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    // False leaves out the questions, so the engine is closed once and unbound straight away. A
    // later start has to initialize the model anew, which brings the count to 2.
    EXPECT_TRUE(VantrixAPI::Close3d(false));
    EXPECT_EQ(engine.closed, 1);
    EXPECT_EQ(View3DBinding::bound(), nullptr);
    EXPECT_TRUE(View3DBinding::closed());
    EXPECT_EQ(console.output.find("Closing 3D."), std::string::npos) << "nobody is asked";
    EXPECT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false)) << "and it starts again";
    EXPECT_EQ(engine.initialized, 2);
}

// Without boxes the questions answer no: libraries that need 3D keep it; otherwise the model
// is not saved and 3D closes.
TEST_F(View3DStarterTest, ClosingAsksAsTheBoxOffModeAnswers) {
    const std::string saveQuestion = "Closing 3D. Would you like to save your model?";
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    console.output.clear();
    EXPECT_TRUE(VantrixAPI::Close3d(true));
    // Only the beginning is compared, because the console text goes on after the question.
    EXPECT_EQ(console.output.substr(0, saveQuestion.size()), saveQuestion);
    EXPECT_EQ(View3DBinding::bound(), nullptr);

    // From here on a library needs 3D. Its question comes before the one about saving, and the
    // answer no ends the closing there, so the question about saving must not appear.
    NwObjFolder* cranes = folder(root, "Cranes");
    auto library = std::make_unique<LibraryInfo>();
    library->setName("Cranes");
    library->setRequires3D(true);
    cranes->setLibraryInfo(std::move(library));
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    console.output.clear();
    EXPECT_FALSE(VantrixAPI::Close3d(true));
    const std::string librariesQuestion = "The following libraries require 3D: Cranes";
    EXPECT_EQ(console.output.substr(0, librariesQuestion.size()), librariesQuestion);
    EXPECT_EQ(console.output.find(saveQuestion), std::string::npos);
    EXPECT_EQ(View3DBinding::bound(), &engine) << "3D stays for the libraries";
    // Still 1 from the first close: the one held back did not reach the engine.
    EXPECT_EQ(engine.closed, 1);
}

// Made afresh, the model's 3D part keeps no 3D object of an object no longer shown in 3D.
TEST_F(View3DStarterTest, AnObjectNoLongerShownIn3DLosesIts3DObject) {
    TestObject* hidden = object(root, "Hidden");
    hidden->setFlag(NwObj::flagShownIn3D, false);
    TestObject* shown = object(root, "Shown");
    shown->setFlag(NwObj::flagShownIn3D, true);
    int places[2];
    auto* hidden3D = reinterpret_cast<GraphObject*>(&places[0]);
    // Both objects have a 3D object before the start, and the engine reports no stored part, so
    // the model is reworked. One deletion is expected, that of the hidden object; the shown one
    // keeps the object it has.
    GraphObjectRecord::set(hidden, hidden3D);
    GraphObjectRecord::set(shown, reinterpret_cast<GraphObject*>(&places[1]));
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    EXPECT_EQ(engine.deleted, std::vector<GraphObject*>{hidden3D});
}

// The model's folders hold a class, an object derived from it, an object no longer shown in 3D
// and three frames, one inside another. Classes come before what derives from them, frames
// after the objects and an inner frame class before the outer one; what a frame holds follows
// it, inside its 3D object. Nothing else is made, and only the hidden object's 3D object goes.
TEST_F(View3DStarterTest, AModelWithout3DIsMadeIn3DInTheOrderOfItsTemplates) {
    // The root is bound by hand: it is not among the objects made, but what lies directly in it is
    // made inside its 3D object.
    GraphObjectRecord::set(root, engine.newStandIn());
    NwObjFolder* basis = folder(root, "Basis");
    auto* outer = new Network(nullptr, NwObj::modeDerive);
    outer->setName("Outer", 4);
    ASSERT_TRUE(basis->adopt(outer, false));
    auto* inner = new Network(nullptr, NwObj::modeDerive);
    inner->setName("Inner", 4);
    // Inner goes into the frame itself and Station into Inner, giving three levels whose 3D
    // objects must be nested in the same way.
    ASSERT_TRUE(outer->insertChild(inner, false));
    TestObject* station = object(inner, "Station");
    station->setCoordinates(1.5, -2, 0.25);
    auto* cell = new Network(nullptr, NwObj::modeDerive);
    cell->setName("Cell", 4);
    ASSERT_TRUE(basis->adopt(cell, false));
    TestObject* part = object(basis, "Part");
    TestObject* hidden = object(basis, "Hidden");
    hidden->setFlag(NwObj::flagShownIn3D, false);
    GraphObject* hidden3D = engine.newStandIn();
    GraphObjectRecord::set(hidden, hidden3D);
    NwObjFolder* models = folder(root, "Models");
    auto* derived = new TestObject(part, NwObj::modeDerive);
    // Without a position of its own the derived object must be told to inherit one, and no
    // coordinates are expected for it.
    derived->setFlag(NwObj::flagOwnPosition, false);
    ASSERT_TRUE(models->adopt(derived, false));

    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    // This is not the order in which the folder was filled: Basis took Outer, Cell, Part and
    // Hidden, yet Part comes first, then the Models folder with the object derived from Part, and
    // the frames last. Derived needs Part's 3D object as its source, so Part must be there before
    // it. Hidden is missing, as it is not shown in 3D.
    const std::vector<NwObj*> expected = {basis, part,  models, derived,
                                          cell,  outer, inner,  station};
    std::vector<NwObj*> order;
    for (const RecordingEngine::Made& made : engine.made)
        order.push_back(made.object);
    ASSERT_EQ(order, expected);
    // Dereferences the search result unchecked. That holds because the order was asserted above,
    // so each object asked for below is in the list.
    auto madeOf = [this](NwObj* object) {
        return *std::find_if(engine.made.begin(), engine.made.end(),
                             [object](const auto& made) { return made.object == object; });
    };
    EXPECT_EQ(madeOf(basis).parent, GraphObjectRecord::find(root));
    EXPECT_EQ(madeOf(derived).parent, GraphObjectRecord::find(models));
    EXPECT_EQ(madeOf(derived).source, GraphObjectRecord::find(part)) << "a copy of its class";
    EXPECT_EQ(madeOf(part).source, nullptr) << "the engine's default for a class";
    EXPECT_EQ(madeOf(inner).parent, GraphObjectRecord::find(outer));
    EXPECT_EQ(madeOf(station).parent, GraphObjectRecord::find(inner));
    EXPECT_EQ(engine.deleted, std::vector<GraphObject*>{hidden3D});

    GraphObject* station3D = GraphObjectRecord::find(station);
    auto placedStation = std::find_if(engine.placed.begin(), engine.placed.end(),
                                      [station3D](const auto& p) { return p.object == station3D; });
    ASSERT_NE(placedStation, engine.placed.end());
    EXPECT_EQ(placedStation->position, (DCoordinate3d{1.5, -2, 0.25}));
    // The comparison covers the whole list, so it also shows that no other object was told to
    // inherit its place.
    EXPECT_EQ(engine.inheritedPlaces, std::vector<GraphObject*>{GraphObjectRecord::find(derived)})
        << "a position not its own follows the class's";
    EXPECT_TRUE(std::none_of(engine.placed.begin(), engine.placed.end(), [&](const auto& p) {
        return p.object == GraphObjectRecord::find(basis) ||
               p.object == GraphObjectRecord::find(models);
    })) << "folders have no place";
}

// A second update makes nothing again; a turned icon is turned in 3D by its angle.
TEST_F(View3DStarterTest, AnUpdatedModelIsNotMadeTwiceAndIconsTurnAsIn2D) {
    GraphObjectRecord::set(root, engine.newStandIn());
    auto* frame = new Network(nullptr, NwObj::modeDerive);
    frame->setName("Frame", 4);
    ASSERT_TRUE(root->adopt(frame, false));
    auto* turnedFrame = new Network(nullptr, NwObj::modeDerive);
    turnedFrame->setName("Turned", 4);
    ASSERT_TRUE(frame->insertChild(turnedFrame, false));
    // The start must carry this turn of the 2D icon over to the 3D object, which is made only
    // afterwards.
    turnedFrame->turnIcon(0.5);
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    ASSERT_EQ(engine.made.size(), 2u);
    GraphObject* turned3D = GraphObjectRecord::find(turnedFrame);
    // The entry is looked up by its 3D object, since the unturned frame may be recorded as well,
    // with an angle of 0.
    auto turn = std::find_if(engine.turned.begin(), engine.turned.end(),
                             [turned3D](const auto& t) { return t.object == turned3D; });
    ASSERT_NE(turn, engine.turned.end());
    EXPECT_NEAR(turn->angle, 0.5, 1e-6);

    // Both frames are bound by now, so this pass has nothing to make. A count of 4 would mean that
    // it had overlooked the bindings.
    View3DStarter::updateModel(false, true);
    EXPECT_EQ(engine.made.size(), 2u);
    EXPECT_TRUE(engine.deleted.empty());
}

// A library made in 3D has no 3D file here: quietly the console names it with its version.
TEST_F(View3DStarterTest, ALibraryWithoutA3DFileIsNamedWhenTheModelIsMadeIn3D) {
    GraphObjectRecord::set(root, engine.newStandIn());
    NwObjFolder* cranes = folder(root, "Cranes");
    auto library = std::make_unique<LibraryInfo>();
    library->setName("Cranes");
    library->setVersion("2.1");
    cranes->setLibraryInfo(std::move(library));
    // The library needs something shown in 3D inside it; the folder's own flag, asserted next,
    // follows from that, and only then is there a 3D part to make.
    object(cranes, "Crane");
    ASSERT_TRUE(cranes->hasFlag(NwObj::flagShownIn3D)) << "what it holds is shown in 3D";
    console.output.clear();
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    EXPECT_NE(console.output.find("No file was found for the following libraries:\n\nCranes "
                                  "(2.1)\n\nThe 3D part of the library will be created from "
                                  "scratch.\n"),
              std::string::npos)
        << console.output;
    // The missing file does not stop the start: the library's folder is made from scratch, and
    // before anything it holds.
    ASSERT_FALSE(engine.made.empty());
    EXPECT_EQ(engine.made.front().object, cranes);

    // The folder has its 3D object now, so the same search for a file must not be reported a
    // second time.
    console.output.clear();
    View3DStarter::updateModel(false, true);
    EXPECT_EQ(console.output.find("No file was found"), std::string::npos)
        << "a library already in 3D is not named again";
}

// Placed by the user in a frame, an object's coordinates in space follow its 2D position by the
// frame's scale from the frame's axes origin, and its 3D object follows; a placement that does
// not make the position its own, or one outside frames, leaves the coordinates.
TEST_F(View3DStarterTest, AnObjectPlacedInAFrameIsPlacedIn3DByTheFramesScaleAndAxesOrigin) {
    GraphObjectRecord::set(root, engine.newStandIn());
    auto* frame = new Network(nullptr, NwObj::modeDerive);
    frame->setName("Frame", 4);
    ASSERT_TRUE(root->adopt(frame, false));
    frame->setScaleFactor(0.5);
    frame->setAxesOrigin({100, 200});
    TestObject* station = object(frame, "Station");
    station->setCoordinates(0, 0, 1.5);
    TestObject* outside = object(root, "Outside");
    outside->setCoordinates(7, 8, 9);
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    // The start has placed the objects already; without clearing, the single placement expected
    // below could not be told from those.
    engine.placed.clear();

    // Worked through with scale 0.5 and origin (100, 200): x is (140 - 100) * 0.5 = 20, and y is
    // (200 - 150) * 0.5 = 25, counted from the origin upwards. The height of 1.5 has no
    // counterpart in 2D and stays.
    station->setPosition(140, 150, false, true);
    EXPECT_EQ(station->coordinateX(), 20);
    EXPECT_EQ(station->coordinateY(), 25) << "y runs up in space";
    EXPECT_EQ(station->coordinateZ(), 1.5);
    ASSERT_EQ(engine.placed.size(), 1u);
    EXPECT_EQ(engine.placed[0].object, GraphObjectRecord::find(station));
    EXPECT_EQ(engine.placed[0].position, (DCoordinate3d{20, 25, 1.5}));

    // The last argument is false here, so the position does not become the object's own. Were it
    // converted, x would turn into (300 - 100) * 0.5 = 100 instead of staying 20.
    station->setPosition(300, 300, false, false);
    EXPECT_EQ(station->coordinateX(), 20);
    // This object lies in the root folder, where no frame gives a scale or an origin, so even a
    // position of its own leaves the coordinates at 7 and 8.
    outside->setPosition(300, 300, false, true);
    EXPECT_EQ(outside->coordinateX(), 7);
    EXPECT_EQ(outside->coordinateY(), 8);
}

// Updating a class reaches the objects derived from it, at any depth.
TEST_F(View3DStarterTest, UpdatingAClassMakesWhatDerivesFromItIn3D) {
    GraphObjectRecord::set(root, engine.newStandIn());
    // 3D is started while the model is still empty, so the three objects added afterwards have no
    // 3D objects until the update below.
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    TestObject* part = object(root, "Part");
    // A class derived from a class: it is both a copy of Part and the source for the instance
    // below it.
    auto* derived = new TestObject(part, NwObj::modeDeriveClass);
    ASSERT_TRUE(root->adopt(derived, false));
    auto* instance = new TestObject(derived, NwObj::modeDerive);
    ASSERT_TRUE(root->adopt(instance, false));
    engine.made.clear();
    View3DStarter::updateObject(part);
    std::vector<NwObj*> order;
    for (const RecordingEngine::Made& made : engine.made)
        order.push_back(made.object);
    // Each object follows the one it derives from, because it is made as a copy of that one's 3D
    // object. The instance must come from its direct class and not from Part at the top.
    EXPECT_EQ(order, (std::vector<NwObj*>{part, derived, instance}));
    EXPECT_EQ(engine.made.back().source, GraphObjectRecord::find(derived));
}

// 3D may be switched on and off for a loaded model that is not shown in 3D only.
TEST_F(View3DStarterTest, OnlyALoadedModelNotShownIn3DOnlyToggles3D) {
    // The model state and the visualization are shared by the whole test program, so both are
    // remembered here and put back at the end.
    const int stateBefore = Palete::modelState();
    const std::uint8_t visualizationBefore = PredestSettings::inEffect().visualization;
    struct Case {
        int modelState;
        std::uint8_t visualization;
        bool toggles;
    };
    // Both conditions count: a loaded model fails with visualization 3, which shows it in 3D only,
    // and an empty model fails even with a visualization that would do.
    const Case cases[] = {
        {Palete::modelLoaded, 1, true},
        {Palete::modelLoaded, 2, true},
        {Palete::modelLoaded, 3, false},
        {Palete::modelEmpty, 1, false},
    };
    for (const Case& c : cases) {
        Palete::setModelState(c.modelState);
        PredestSettings::setVisualization(c.visualization);
        // The unary plus turns the 8-bit value into an int, so a failure prints a number and not a
        // character.
        EXPECT_EQ(VantrixAPI::canToggle3D(), c.toggles) << c.modelState << " " << +c.visualization;
    }
    PredestSettings::setVisualization(visualizationBefore);
    Palete::setModelState(stateBefore);
}

// Basic objects (those without origin) of files before 17.1.1996 lack their captions' switch,
// and before 16.999.997 their obstacle setting for workers; a forced check asks for no version
// of its own, but the file's version still says what it lacks.
TEST_F(View3DStarterTest, AnOlderFilesBasicObjectsGetTheSettingsTheyLacked) {
    auto* frameClass = new Network(nullptr, NwObj::modeDerive);
    frameClass->setName("Line", 4);
    ASSERT_TRUE(root->adopt(frameClass, false));
    // Derived from the frame class and therefore not a basic object: it has a 3D object like the
    // others but must appear in none of the expected lists.
    auto* frame = new Network(frameClass, NwObj::modeDerive);
    frame->setName("Line2", 4);
    ASSERT_TRUE(root->adopt(frame, false));
    // The variable being declared already hides the fixture's function of the same name in its own
    // initializer, so the call needs this->.
    TestMethod* method = this->method(root, "Start");
    TestObject* plain = object(root, "Plain");
    // Stand-ins only the recording engine sees.
    int places[4];
    auto* frameClass3D = reinterpret_cast<GraphObject*>(&places[0]);
    GraphObjectRecord::set(frameClass, frameClass3D);
    GraphObjectRecord::set(frame, reinterpret_cast<GraphObject*>(&places[1]));
    auto* method3D = reinterpret_cast<GraphObject*>(&places[2]);
    GraphObjectRecord::set(method, method3D);
    auto* plain3D = reinterpret_cast<GraphObject*>(&places[3]);
    GraphObjectRecord::set(plain, plain3D);
    using Setting = RecordingEngine::Setting;
    // The value depends on the kind of object: the frame class gets obstacle setting 3, the method
    // and the plain object get 2. For captions the frame class is switched off, the method on, and
    // the plain object is not touched.
    const std::vector<Setting> olderObstacles = {{frameClass3D, 3}, {method3D, 2}, {plain3D, 2}};
    const std::vector<Setting> olderCaptions = {{frameClass3D, 0}, {method3D, 1}};
    struct Case {
        std::int64_t version;
        bool force;
        std::vector<Setting> obstacles;
        std::vector<Setting> captions;
    };
    // Versions are written as one number, three digits for each of the last two parts: 17.1.1996
    // is 17001996. The first case lacks both settings, 17001995 lacks the captions alone, and from
    // 17001996 on nothing is missing, which a forced check does not change.
    const Case cases[] = {
        {16999996, false, olderObstacles, olderCaptions},
        {17001995, false, {}, olderCaptions},
        {17001996, false, {}, {}},
        {17001996, true, {}, {}},
        {18000002, true, {}, {}},
    };
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    for (const Case& c : cases) {
        // One start serves all cases; what changes from case to case is the version the model
        // claims to be loaded from.
        ModelState::setLoadVersion(c.version);
        engine.obstacles.clear();
        engine.captions.clear();
        View3DStarter::check3DConsistency(root, c.force);
        // The order in which the objects are visited is not part of what is tested, so both sides
        // are sorted. std::less gives an order even for pointers into unrelated objects, which the
        // plain operator does not promise.
        auto sorted = [](std::vector<Setting> settings) {
            std::sort(settings.begin(), settings.end(), [](const Setting& a, const Setting& b) {
                return std::less<GraphObject*>()(a.object, b.object);
            });
            return settings;
        };
        EXPECT_EQ(sorted(engine.obstacles), sorted(c.obstacles)) << c.version;
        EXPECT_EQ(sorted(engine.captions), sorted(c.captions)) << c.version;
    }
    // The load version outlives the test; an old one left here would make later starts treat their
    // models as old files.
    ModelState::setLoadVersion(ModelState::currentFileVersion);
}

// Files before 15.2.996 placed and turned 3D objects apart from their core objects: the 3D
// objects of basic objects (those without origin) and of what they hold take the core's
// placement, once each, while derived objects outside keep what they inherit in 3D. A forced
// check places them whatever the file's version.
TEST_F(View3DStarterTest, AnOlderFilesBasicObjectsAndWhatTheyHoldTakeTheCoresPlacement) {
    GraphObjectRecord::set(root, engine.newStandIn());
    auto* line = new Network(nullptr, NwObj::modeDerive);
    line->setName("Line", 4);
    ASSERT_TRUE(root->adopt(line, false));
    TestObject* station = object(line, "Station");
    station->setCoordinates(1, 2, 3);
    station->setFlag(NwObj::flagOwnPosition, true);
    // This frame and the station in it derive from Line and Station and sit outside any basic
    // frame, so neither may appear among the repaired objects.
    auto* derivedLine = new Network(line, NwObj::modeDerive);
    derivedLine->setName("Line2", 4);
    ASSERT_TRUE(root->adopt(derivedLine, false));
    auto* derivedStation = new TestObject(station, NwObj::modeDerive);
    ASSERT_TRUE(derivedLine->insertChild(derivedStation, false));
    NwObjFolder* parts = folder(root, "Parts");
    TestObject* part = object(parts, "Part");
    part->setCoordinates(4, 5, 6);
    part->setFlag(NwObj::flagOwnPosition, true);
    // Derived as well, but it lies in the same folder as Part, so it is repaired with what that
    // folder holds. Lacking a position of its own, it is told to inherit and gets no coordinates.
    auto* partCopy = new TestObject(part, NwObj::modeDerive);
    partCopy->setFlag(NwObj::flagOwnPosition, false);
    ASSERT_TRUE(parts->adopt(partCopy, false));
    // Derived from Part like the copy, but placed at the root: even with coordinates of its own it
    // must be left alone.
    auto* outside = new TestObject(part, NwObj::modeDerive);
    outside->setCoordinates(7, 8, 9);
    outside->setFlag(NwObj::flagOwnPosition, true);
    ASSERT_TRUE(root->adopt(outside, false));
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    const auto shown = [](NwObj* object) { return GraphObjectRecord::find(object); };
    // Each object must have a 3D object first. Otherwise one missing from the engine's records
    // could simply be unbound and not deliberately left out.
    for (NwObj* object :
         {static_cast<NwObj*>(line), static_cast<NwObj*>(station), static_cast<NwObj*>(derivedLine),
          static_cast<NwObj*>(derivedStation), static_cast<NwObj*>(part),
          static_cast<NwObj*>(partCopy), static_cast<NwObj*>(outside)})
        ASSERT_NE(shown(object), nullptr) << object->getName();

    // What the engine was told, one entry for each placement, inheritance and turn.
    using Told = std::vector<std::pair<GraphObject*, std::string>>;
    // The frame is both placed and turned, the objects are only placed. Its entries are "at 0 0 0"
    // and "turned 0", as it was neither moved nor turned here.
    const Told repaired = {{shown(line), "at 0 0 0"},
                           {shown(line), "turned 0"},
                           {shown(station), "at 1 2 3"},
                           {shown(part), "at 4 5 6"},
                           {shown(partCopy), "inherits"}};
    struct Case {
        std::int64_t version;
        bool force;
        Told told;
    };
    // 15.2.996 is written 15002996, so the first case is the last version to be repaired and the
    // second the first to be left alone. Unlike the settings above, forcing overrides the version
    // here: even 18000002 gets the full repair.
    const Case cases[] = {
        {15002995, false, repaired},
        {15002996, false, {}},
        {17001995, true, repaired},
        {18000002, true, repaired},
    };
    for (const Case& c : cases) {
        ModelState::setLoadVersion(c.version);
        // The start placed these objects too, and so did the cases before; all three lists must be
        // empty for the check to be seen on its own.
        engine.placed.clear();
        engine.inheritedPlaces.clear();
        engine.turned.clear();
        View3DStarter::check3DConsistency(root, c.force);
        Told told;
        // The three lists become one list of texts, so a placement too many of any kind fails the
        // comparison. Cutting the coordinates to integers loses nothing, as the test uses whole
        // numbers.
        for (const RecordingEngine::Placed& p : engine.placed)
            told.emplace_back(p.object, "at " + std::to_string(int(p.position.x)) + " " +
                                            std::to_string(int(p.position.y)) + " " +
                                            std::to_string(int(p.position.z)));
        for (GraphObject* object : engine.inheritedPlaces)
            told.emplace_back(object, "inherits");
        for (const RecordingEngine::Turned& t : engine.turned)
            told.emplace_back(t.object, "turned " + std::to_string(int(t.angle)));
        // The frame has two entries with the same pointer, so the text decides between them;
        // without that second key their order would be left open and equal lists could compare as
        // different.
        auto sorted = [](Told entries) {
            std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
                return std::less<GraphObject*>()(a.first, b.first) ||
                       (a.first == b.first && a.second < b.second);
            });
            return entries;
        };
        EXPECT_EQ(sorted(told), sorted(c.told)) << c.version << (c.force ? " forced" : "");
    }
    ModelState::setLoadVersion(ModelState::currentFileVersion);
}

} // namespace

namespace {

// Libraries against the catalogue's files when 3D starts and when they are made in 3D.
class Library3dStartTest : public View3DStarterTest {
protected:
    // The catalogue is a single instance shared by all tests, so it is emptied before each test as
    // well as after it.
    void SetUp() override {
        View3DStarterTest::SetUp();
        emptyCatalogue();
    }
    void TearDown() override {
        emptyCatalogue();
        View3DStarterTest::TearDown();
    }
    // Scans a folder with no libraries in it, which leaves the catalogue without entries. The wait
    // is needed because a scan still running could drop what a test adds right afterwards.
    void emptyCatalogue() {
        catalog.startLibraryScan(noLibraries.path(), {});
        catalog.waitForLibraryScan();
    }
    // Makes a folder into a library by giving it library information under the folder's own name.
    // The folder stays empty; a test that needs it in 3D adds an object.
    NwObjFolder* library(NwObj* location, const char* name, const char* version,
                         bool requires3D = false) {
        NwObjFolder* made = folder(location, name);
        auto info = std::make_unique<LibraryInfo>();
        info->setName(name);
        info->setVersion(version);
        info->setRequires3D(requires3D);
        made->setLibraryInfo(std::move(info));
        return made;
    }
    // A version of the library's entry whose file holds the library as saved under `savedPath`.
    void catalogue(const std::string& path, const std::string& version,
                   const std::string& savedPath) {
        // The file is named after the version, so its name in the engine's records tells which
        // version was chosen. Two entries of the same version in one test would share the file.
        const std::filesystem::path file = files.path() / (version + ".lib");
        StorageStatus status;
        auto made = CompoundFile::open(file, CompoundFile::Mode::create, status);
        // An ASSERT leaves only this helper, which must return void for it; the test is marked as
        // failed but goes on.
        ASSERT_TRUE(made);
        // The stream is left empty: its presence marks a file with a 3D part, and the recording
        // engine does not open the file.
        ASSERT_TRUE(made->root().createStream("Tolvane_3D", status));
        ASSERT_TRUE(made->commit());
        ClassLibraryCatalog::addFileVersion(catalog.findOrCreateEntry(path, ""), version,
                                            file.u16string(), savedPath);
    }

    // Must stay empty, as emptying the catalogue relies on it; the library files go into the other
    // folder.
    TempFolder noLibraries;
    TempFolder files;
    ClassLibraryCatalog& catalog = ClassLibraryCatalog::instance();
};

TEST_F(Library3dStartTest, ALibraryWithAFileOfItsVersionGetsItsStored3DPartUnderItsNewNames) {
    GraphObjectRecord::set(root, engine.newStandIn());
    NwObjFolder* belts = library(folder(root, "Free"), "Belts", "1.0");
    // The library's information is copied, changed and handed back, so its name and version stay
    // as they were set.
    auto info = std::make_unique<LibraryInfo>(*belts->libraryInfo());
    // One path on each line, the first marked with a language. In the expected link step the mark
    // is gone and both paths follow the library's present one.
    info->setAlternativePaths("$german$.Free.Foerderer\n.Old.Belts");
    belts->setLibraryInfo(std::move(info));
    // Bears the library's own name on purpose: the stored part then holds Conveyors inside
    // Conveyors, and both have to be renamed to Belts.
    object(belts, "Belts");
    catalogue(".Free.Belts", "1.0", ".Old.Conveyors");
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    // The object inside is renamed before the folder: its path begins with the folder's old name
    // and would no longer fit once that had changed. Refreshing the views comes last, after the
    // load is finished.
    const std::vector<std::string> expected{
        "load: 1.0.lib",
        "link: Belts .Free.Belts .Free.Foerderer .Old.Belts",
        "rename: .Old.Conveyors.Conveyors Belts",
        "rename: .Old.Conveyors Belts",
        "finished",
        "refresh",
    };
    EXPECT_EQ(engine.libraryLoad, expected);
    EXPECT_EQ(console.output.find("No file was found"), std::string::npos) << console.output;
}

TEST_F(Library3dStartTest, ALibraryMadeIn3DWithoutAFileIsWarnedOfWithItsVersion) {
    GraphObjectRecord::set(root, engine.newStandIn());
    // The library is added only after the start, so the warning comes from updating one object and
    // names one library, unlike the list that a start prints.
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    console.output.clear();
    NwObjFolder* cranes = library(root, "Cranes", "2.1");
    object(cranes, "Crane");
    ASSERT_TRUE(cranes->hasFlag(NwObj::flagShownIn3D));
    View3DStarter::updateObject(cranes);
    EXPECT_NE(console.output.find("No file was found for the library 'Cranes' in version "
                                  "'2.1'.\nThe 3D part of the library will be created from "
                                  "scratch."),
              std::string::npos)
        << console.output;
    // With no file in the catalogue the engine must not even be asked to load one.
    EXPECT_TRUE(engine.libraryLoad.empty());
}

// Without boxes the question answers no: the library manager opens at its libraries instead.
TEST_F(Library3dStartTest, ALibraryOnlyInANewerVersionWith3DHoldsTheStartBack) {
    // The model has version 1.5. A file of 1.0 is older and does not hold the start back; the 2.0
    // added later is newer and does.
    library(folder(root, "Free"), "Belts", "1.5");
    catalogue(".Free.Belts", "1.0", ".Free.Belts");
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false)) << "no newer file";
    ASSERT_TRUE(VantrixAPI::Close3d(false));
    catalogue(".Free.Belts", "2.0", ".Free.Belts");
    console.output.clear();
    EXPECT_FALSE(VantrixAPI::Start3d(nullptr, false, true, false));
    EXPECT_NE(console.output.find("Some of the libraries in your model are only available in a "
                                  "newer version."),
              std::string::npos)
        << console.output;
    // Still the first start's count: the second was stopped before the engine was asked.
    EXPECT_EQ(engine.initialized, 1);
    CManageClassLibDialog* manager = CManageClassLibDialog::getInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->tabs().currentWidget(), &manager->librariesPage());
    // Lets a scan that may still be running end before the dialog is closed.
    catalog.waitForLibraryScan();
    manager->OnCancel();
    // No event loop runs in the test, so deletions put off until later are carried out here;
    // otherwise the dialog could live on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Library3dStartTest, APrimitiveFrameOfAModelShownIn3DOnlyHasAFrameFileOfItsOwn) {
    auto* frame = new Network(nullptr, NwObj::modeDerive);
    ASSERT_TRUE(root->adopt(frame, false));
    // Without the 3D-only setting the frame takes a file from the BasicObjects folder, and not
    // FrameUC.s3d. A plain test object has no such file and gives an empty path.
    const std::filesystem::path usual = Library3dPart::basicObjectFile(*frame);
    EXPECT_EQ(usual.parent_path().filename(), "BasicObjects");
    EXPECT_EQ(usual.extension(), ".s3d");
    EXPECT_NE(usual.filename(), "FrameUC.s3d");
    EXPECT_TRUE(Library3dPart::basicObjectFile(*object(root, "Plain")).empty());
    // Value 3 shows the model in 3D only. The former value is passed along so that it comes back
    // at the end of the test, even if a check fails.
    ScopedSetting only3D(PredestSettings::setVisualization, std::uint8_t{3},
                         PredestSettings::inEffect().visualization);
    EXPECT_EQ(Library3dPart::basicObjectFile(*frame).filename(), "FrameUC.s3d");
}

TEST_F(Library3dStartTest, LibrariesRequiring3DAreListedOnLinesOfTheirOwn) {
    library(folder(root, "Free"), "Belts", "1.0", true);
    library(root, "Plain", "1.0");
    NwObjFolder* cranes = library(root, "Cranes", "1.0", true);
    library(cranes, "Inner", "1.0", true);
    // Cranes at the root comes before Belts in its folder, although Belts was made first. Inner
    // needs 3D too but lies inside a library already listed, and Plain does not need it; neither
    // is named.
    EXPECT_EQ(View3DCloser::librariesRequiring3D(), "Cranes,\n     Belts");
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    console.output.clear();
    // The question is answered no, so 3D stays open. The list appears in it with the same line
    // break and indent as above.
    EXPECT_FALSE(VantrixAPI::Close3d(true));
    EXPECT_NE(console.output.find("The following libraries require 3D: Cranes,\n     Belts\n\n"),
              std::string::npos)
        << console.output;
}

} // namespace
