/*
 * Compares two small models built in code and checks what the user then sees: the coloured tree,
 * the rows of the list, the search, the error texts and the call of an external compare program. A
 * test saves the compared content to a file, opens the current content, passes the file to
 * ComparisonModel::openModelToCompare and reads the result from the window that CompTreeView
 * holds. The compared file has to be saved before the current model is opened, because saving goes
 * through the same palette and closes the model at its end. Palette, window, comparison tree, seed
 * counter and command line options are shared by the whole process, so the fixtures reset what the
 * tests touch.
 */
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/links/CompArena.h"
#include "KorvantCore/links/CompPalete.h"
#include "KorvantCore/links/CompareTool.h"
#include "KorvantCore/links/ComparisonModel.h"
#include "KorvantCore/links/ComparisonTree.h"
#include "KorvantCore/links/ui/CompTreeView.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/CoreRegistration.h"
#include "KorvantCore/startup/HiddenMessageWindow.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjectFile.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/tooldialogs/CShowCompTree.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/FileText.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WrittenTemporaries.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What one model holds in its frame ".Models.Frame": methods with their sources (encrypted with
// a password when one is given) and a station with named failure profiles.
struct MethodContent {
    // The three pointers are not copied here, so the strings have to live until the model is
    // built.
    const char* name;
    const char* source;
    const char* password = nullptr;
};
struct ModelContent {
    std::vector<MethodContent> methods;
    std::vector<const char*> failures;
    // Called with the frame once the methods, the station and its failure profiles are in place,
    // so it can look up "Station" or add objects of its own. Null adds nothing.
    std::function<void(Network&)> extra = nullptr;
};

// Together with `currentContent` this gives each outcome once: "Same" is equal, "Changed" differs
// in its source, "Removed" is here only, "Added" is there only, and the station has one failure
// profile of its own on either side.
const ModelContent comparedContent = {
    {{"Same", "print 0"}, {"Changed", "print 1"}, {"Removed", "print 3"}},
    {"Break"},
};
const ModelContent currentContent = {
    {{"Same", "print 0"}, {"Changed", "print 2"}, {"Added", "print 4"}},
    {"Pause"},
};

// Starts the core once and gives each test an empty palette. The helpers work on the one open
// model, so they depend on the order in which a test calls them.
class ModelComparisonTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        // The registration lasts for the whole process, so only the first test performs it.
        if (!CoreRegistration::started())
            CoreRegistration::start();
        ASSERT_TRUE(UiApplication::ensure());
        DialogIF::Initialize(VantrixAPI::Vantrix());
        if (!Palete::modelPalette())
            Palete::createModelPalette();
        // The palette is shared, so a model left open earlier must go before anything is built.
        closeModel();
    }
    void TearDown() override {
        // The window goes first, then the tree it shows, then the model, whose objects the tree's
        // entries refer to.
        CompTreeView::closeWindow();
        CompTreeView::freeTree();
        closeModel();
        BoxesOff::TearDown();
    }

    static void closeModel() {
        // Contents, state and path are reset together; a path left behind would still name the
        // file of the closed model.
        Palete::clearModel();
        Palete::setModelState(Palete::modelEmpty);
        ModelState::clearPath();
    }

    // The content as the open model.
    static void build(const ModelContent& content) {
        // As a new model numbers its random streams from the start, so that the same content
        // gives the same seeds.
        ObjectSeed::seedCounter = 10;
        // The objects are linked from the top down: root folder, "Models", "Frame", then the
        // methods and the station. build() adds to the root folder without clearing it, so the
        // palette has to be empty before, or a second "Models" would stand beside the first.
        auto* models = new NwObjFolder("Models", false);
        Palete::modelPalette()->rootFolder()->appendChild(models);
        auto* frame = new Network(nullptr, NwObj::modeDerive);
        frame->setName("Frame", 4);
        // A failed assertion leaves build() only, not the test that called it; the model is then
        // not marked as loaded.
        ASSERT_TRUE(models->adopt(frame, false));
        for (const MethodContent& entry : content.methods) {
            auto* method = new Method(nullptr, NwObj::modeDerive);
            method->setName(entry.name, 4);
            method->core().setSource(entry.source);
            if (entry.password) {
                ASSERT_TRUE(method->core().encrypt(entry.password));
            }
            ASSERT_TRUE(frame->insertChild(method, false));
        }
        auto* station = new Place(nullptr, NwObj::modeDerive);
        station->setName("Station", 4);
        ASSERT_TRUE(frame->insertChild(station, false));
        auto* carrier = static_cast<MatCarrier*>(station->getCarrier());
        for (const char* failure : content.failures)
            carrier->failures().addNamedFailure(failure);
        if (content.extra)
            content.extra(*frame);
        // Set last, when the content is complete.
        Palete::setModelState(Palete::modelLoaded);
    }

    // The content saved as a model file, which is then closed.
    fs::path save(const ModelContent& content, const char* name) {
        build(content);
        fs::path path = folder / name;
        // The path has to be set before saving, which is given no file name of its own.
        ModelState::setPath(path, true);
        // An EXPECT, since the ASSERT macros return without a value and cannot stand in a function
        // that returns a path.
        EXPECT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
        closeModel();
        return path;
    }

    // The content saved and opened again as the open model, as a user's model is.
    void open(const ModelContent& content) {
        // Writes "current.tolv" into the test's folder, so a compared file needs another name
        // there or it would be overwritten before the comparison.
        fs::path path = save(content, "current.tolv");
        ASSERT_TRUE(ModelOpen::loadModel(path));
    }

    // The shown tree as "path: colours" lines, the path of names below the root's item.
    static std::map<std::string, std::vector<QColor>> shownTree() {
        // Without a window the map is empty, which differs from the one entry "/" of a window that
        // shows just its root. The map sorts by path, so the tests do not depend on the order of
        // the items.
        std::map<std::string, std::vector<QColor>> shown;
        CShowCompTree* window = CompTreeView::window();
        if (!window)
            return shown;
        for (QTreeWidgetItem* item : window->items()) {
            std::string path;
            // Climbs from the item to the root and puts each name in front: "/Changed",
            // "/Frame/Changed", "/Models/Frame/Changed". The root has no parent, so its name is
            // left out and its empty path becomes "/".
            for (QTreeWidgetItem* step = item; step->parent(); step = step->parent())
                path = "/" + step->text(0).toStdString() + path;
            shown[path.empty() ? "/" : path] = CShowCompTree::coloursOf(item);
        }
        return shown;
    }

    // Needs an open window. Gives the first item with this name, or null, which the tests use to
    // show that an item is filtered out.
    static QTreeWidgetItem* itemNamed(const char* name) {
        for (QTreeWidgetItem* item : CompTreeView::window()->items())
            if (item->text(0) == QString::fromUtf8(name))
                return item;
        return nullptr;
    }

    // The list's rows for the item as "name | current | compared".
    static std::vector<std::string> rowsOf(const char* name) {
        CShowCompTree* window = CompTreeView::window();
        // The list follows the selection, so reading the rows also changes the selected item.
        window->selectItem(itemNamed(name));
        std::vector<std::string> rows;
        for (int row = 0; row < window->rowCount(); ++row) {
            std::string line;
            // An empty cell keeps its separators: a row with a name and a compared value only
            // reads "Program |  | print 3".
            for (int column = 0; column < 3; ++column)
                line += (column ? " | " : "") +
                        QString::fromStdU16String(window->cellText(row, column)).toStdString();
            rows.push_back(line);
        }
        return rows;
    }

    // GoogleTest makes a new fixture object for each test, so no test sees the files of another.
    TempFolder folder;
};

// Expected colours: green for what only the open model has, red for what only the compared one
// has, blue for an object in both that differs.
const QColor green(0, 160, 0);
const QColor red(255, 0, 0);
const QColor blue(25, 60, 255);

TEST_F(ModelComparisonTest, TheTreeShowsExactlyTheChangedTheAddedAndTheDeletedObjects) {
    fs::path compared = save(comparedContent, "compared.tolv");
    open(currentContent);
    // Taken after opening, because building the models sets the counter itself.
    const std::uint32_t seeds = ObjectSeed::seedCounter;

    std::string error;
    ASSERT_TRUE(ComparisonModel::openModelToCompare(compared, &error)) << error;
    EXPECT_EQ(CompPalete::current(), nullptr) << "the second model is freed after comparing";
    EXPECT_EQ(ObjectSeed::seedCounter, seeds) << "reading does not move the open model's numbers";

    // Identical objects are filtered out at first: the same method does not show.
    std::map<std::string, std::vector<QColor>> tree = shownTree();
    std::vector<std::string> paths;
    for (const auto& [path, colours] : tree)
        paths.push_back(path);
    // "Models" and "Frame" are listed because the path to a differing object has to show, although
    // nobody changed them. "Same" is missing.
    EXPECT_EQ(paths, (std::vector<std::string>{"/", "/Models", "/Models/Frame",
                                               "/Models/Frame/Added", "/Models/Frame/Changed",
                                               "/Models/Frame/Removed", "/Models/Frame/Station"}));
    // operator[] adds an empty list for a path that is not shown, so a missing item fails the
    // comparison instead of passing by accident.
    EXPECT_EQ(tree["/Models/Frame/Added"], std::vector<QColor>{green});
    EXPECT_EQ(tree["/Models/Frame/Removed"], std::vector<QColor>{red});
    EXPECT_EQ(tree["/Models/Frame/Changed"], std::vector<QColor>{blue});
    // Two colours on one item: green for the profile "Pause", which only the open model has, and
    // red for "Break", which only the compared one has.
    EXPECT_EQ(tree["/Models/Frame/Station"], (std::vector<QColor>{green, red}));

    // The list shows what differs: the method's source, and the station's failure profiles,
    // one only in each model.
    EXPECT_EQ(rowsOf("Changed"), std::vector<std::string>{"Program | print 2 | print 1"});
    EXPECT_EQ(rowsOf("Station"),
              (std::vector<std::string>{"Failures.Break |  | The table format differs.",
                                        "Failures.Pause | The table format differs. | "}));
    // An object of one model lists its attributes on its side only.
    std::vector<std::string> added = rowsOf("Added");
    EXPECT_NE(std::find(added.begin(), added.end(), "Program | print 4 | "), added.end());
    // Rows are "name | current | compared", so an ending of " | " means that the compared cell is
    // empty.
    for (const std::string& row : added)
        EXPECT_TRUE(row.ends_with(" | ")) << row;
    std::vector<std::string> removed = rowsOf("Removed");
    EXPECT_NE(std::find(removed.begin(), removed.end(), "Program |  | print 3"), removed.end());
    // Here the current cell is empty, which leaves the two separators with nothing between them.
    for (const std::string& row : removed)
        EXPECT_NE(row.find(" |  | "), std::string::npos) << row;

    // Only objects of the open model can be opened and shown.
    bool openShow = false;
    bool expandCollapse = false;
    // Sets both flags; only `openShow` matters here. "Removed" comes from the compared file, so
    // the open model has no object to show for it.
    CompTreeView::window()->contextMenuState(itemNamed("Removed"), openShow, expandCollapse);
    EXPECT_FALSE(openShow);
    CompTreeView::window()->contextMenuState(itemNamed("Added"), openShow, expandCollapse);
    EXPECT_TRUE(openShow);

    // Identical objects shown again through the core.
    CompTreeView::window()->toggleFilter(CShowCompTree::identicalBits);
    // The item is looked up again after each toggle. The second toggle brings the filter back, and
    // "Same" disappears with it.
    EXPECT_NE(itemNamed("Same"), nullptr);
    CompTreeView::window()->toggleFilter(CShowCompTree::identicalBits);
    EXPECT_EQ(itemNamed("Same"), nullptr);
}

// Encrypted methods, saved and read back, are the same when their plain texts are, whatever
// their passwords; no side shows its text.
TEST_F(ModelComparisonTest, EncryptedMethodsCompareByTheirHiddenTexts) {
    // "Same" has one text under two passwords and must count as equal; "Changed" has one password
    // and two texts and must not.
    const ModelContent compared = {{{"Same", "print 0", "one"}, {"Changed", "print 1", "one"}}, {}};
    const ModelContent current = {
        {{"Same", "print 0", "two"}, {"Changed", "print 2", "one"}, {"Added", "print 3", "one"}},
        {}};
    fs::path path = save(compared, "encrypted.tolv");
    open(current);
    std::string error;
    ASSERT_TRUE(ComparisonModel::openModelToCompare(path, &error)) << error;
    std::map<std::string, std::vector<QColor>> tree = shownTree();
    // count() is used for an absent path, as operator[] would insert it.
    EXPECT_EQ(tree.count("/Models/Frame/Same"), 0u);
    EXPECT_EQ(tree["/Models/Frame/Changed"], std::vector<QColor>{blue});
    // Both cells read alike, yet the row is listed, because the hidden texts differ.
    EXPECT_EQ(
        rowsOf("Changed"),
        std::vector<std::string>{"Program | Source code is encrypted | Source code is encrypted"});
    // A method of one model only hides its text too.
    std::vector<std::string> added = rowsOf("Added");
    EXPECT_NE(std::find(added.begin(), added.end(), "Program | Source code is encrypted | "),
              added.end());
}

// A method encrypted in one model and plain in the other differs even with the same text; only
// the plain side shows its text.
TEST_F(ModelComparisonTest, AnEncryptedAndAPlainMethodDifferEvenWithTheSameText) {
    // Covers both directions: "Hidden" is encrypted in the open model and plain in the file,
    // "Shown" the other way round.
    const ModelContent compared = {{{"Hidden", "print 4"}, {"Shown", "print 5", "one"}}, {}};
    const ModelContent current = {{{"Hidden", "print 4", "two"}, {"Shown", "print 5"}}, {}};
    fs::path path = save(compared, "mixed.tolv");
    open(current);
    std::string error;
    ASSERT_TRUE(ComparisonModel::openModelToCompare(path, &error)) << error;
    std::map<std::string, std::vector<QColor>> tree = shownTree();
    struct Case {
        const char* name;
        const char* row;
    };
    for (const Case& c : {Case{"Hidden", "Program | Source code is encrypted | print 4"},
                          Case{"Shown", "Program | print 5 | Source code is encrypted"}}) {
        EXPECT_EQ(tree[std::string("/Models/Frame/") + c.name], std::vector<QColor>{blue})
            << c.name;
        EXPECT_EQ(rowsOf(c.name), std::vector<std::string>{c.row});
    }
}

TEST_F(ModelComparisonTest, IdenticalModelsGiveOnlyEqualEntries) {
    // The same content is built twice. That gives equal models because build() sets the seed
    // counter back to 10 each time; otherwise the random seeds would differ.
    fs::path compared = save(currentContent, "same.tolv");
    open(currentContent);
    std::string error;
    ASSERT_TRUE(ComparisonModel::openModelToCompare(compared, &error)) << error;
    EXPECT_EQ(ComparisonTree::root().state(), compSame);
    EXPECT_EQ(shownTree().size(), 1u) << "only the root shows without identical objects";
}

TEST_F(ModelComparisonTest, ASecondComparisonClosesTheFirstWindow) {
    fs::path compared = save(comparedContent, "compared.tolv");
    open(currentContent);
    std::string error;
    ASSERT_TRUE(ComparisonModel::openModelToCompare(compared, &error)) << error;
    // A QPointer turns null when its window is deleted, so it can be examined after the second
    // comparison without touching a dead object.
    QPointer<CShowCompTree> first = CompTreeView::window();
    const std::size_t shown = shownTree().size();

    ASSERT_TRUE(ComparisonModel::openModelToCompare(compared, &error)) << error;
    ASSERT_NE(CompTreeView::window(), nullptr);
    EXPECT_NE(CompTreeView::window(), first.data());
    // The first window may be deleted by now or merely hidden; both count as closed.
    EXPECT_TRUE(!first || !first->isVisible());
    EXPECT_EQ(shownTree().size(), shown) << "the tree holds the second comparison only";
    // One child means that the second comparison replaced the first instead of being added beside
    // it.
    EXPECT_EQ(ComparisonTree::root().childCount(), 1u);
}

TEST_F(ModelComparisonTest, ClosingTheWindowByItsCaptionButtonOrEscapeFreesTheComparison) {
    fs::path compared = save(comparedContent, "compared.tolv");
    open(currentContent);
    // The lambdas capture nothing, so they convert to plain function pointers.
    const struct {
        const char* way;
        void (*close)(CShowCompTree&);
    } closings[] = {
        {"caption button", [](CShowCompTree& window) { window.close(); }},
        {"Escape",
         [](CShowCompTree& window) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             // sendEvent delivers at once, so the key has been handled when the checks run.
             QApplication::sendEvent(&window, &escape);
         }},
    };
    for (const auto& closing : closings) {
        std::string error;
        ASSERT_TRUE(ComparisonModel::openModelToCompare(compared, &error)) << error;
        ASSERT_NE(CompTreeView::window(), nullptr);
        ASSERT_EQ(ComparisonTree::root().childCount(), 1u);
        closing.close(*CompTreeView::window());
        EXPECT_EQ(CompTreeView::window(), nullptr) << closing.way;
        EXPECT_EQ(ComparisonTree::root().childCount(), 0u) << closing.way;
        // No event loop runs in the test, so deletions put off with deleteLater would stay
        // pending. They are carried out here, before the next way of closing opens its own window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ModelComparisonTest, AnObjectFileIsComparedLikeAModel) {
    build(comparedContent);
    fs::path objectFile = folder / "frame.obj";
    // The root folder was empty before build(), so its first child is the folder "Models".
    NwObj* models = Palete::modelPalette()->rootFolder()->childAt(0);
    ASSERT_TRUE(ObjectFile::writeObjectFile(*models, objectFile));
    // open() builds into the same palette, so this model must be gone first.
    closeModel();
    open(currentContent);

    std::string error;
    ASSERT_TRUE(ComparisonModel::openModelToCompare(objectFile, &error)) << error;
    std::map<std::string, std::vector<QColor>> tree = shownTree();
    EXPECT_EQ(tree["/Models/Frame/Added"], std::vector<QColor>{green});
    EXPECT_EQ(tree["/Models/Frame/Removed"], std::vector<QColor>{red});
    EXPECT_EQ(tree["/Models/Frame/Changed"], std::vector<QColor>{blue});
    EXPECT_EQ(tree.count("/Models/Frame/Same"), 0u);
}

TEST_F(ModelComparisonTest, TheFileOfTheCommandLineIsComparedOnceTheModelIsOpen) {
    fs::path compared = save(comparedContent, "compared.tolv");
    // Set after the compared file has been saved and before open(), because loading the current
    // model is what takes the option.
    CommandLineOptions::values().comparisonFile = compared.string();
    open(currentContent);
    EXPECT_TRUE(CommandLineOptions::values().comparisonFile.empty()) << "taken once";
    EXPECT_EQ(CompTreeView::window(), nullptr) << "the comparison waits for the event loop";

    // Hands over the message that the event loop would otherwise deliver, with the path that the
    // option held.
    HiddenMessageWindow::handle(HiddenMessageWindow::compareModels, compared.string(), false);
    ASSERT_NE(CompTreeView::window(), nullptr);
    EXPECT_NE(itemNamed("Removed"), nullptr);
}

TEST_F(ModelComparisonTest, FilesThatCannotBeComparedSayWhy) {
    open(currentContent);
    fs::path text = folder / "notes.tolv";
    // The stream is closed at the end of the statement, so the text is on disk before the
    // comparison reads it.
    std::ofstream(text) << "These are notes, not a model.\n";
    fs::path missing = folder / "missing.tolv";

    struct Case {
        fs::path path;
        std::string message;
    };
    const Case cases[] = {
        {text, "The file \"" + text.string() + "\" is not a model file."},
        {missing, "The file \"" + missing.string() + "\" was not found."},
    };
    // Besides the message, a failure must leave neither a window nor a half-read second model
    // behind.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ComparisonModel::openModelToCompare(c.path, &error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(CompTreeView::window(), nullptr);
        EXPECT_EQ(CompPalete::current(), nullptr);
    }
}

TEST_F(ModelComparisonTest, VersionsOutsideTheReadableRangeAreRefused) {
    open(currentContent);
    // About the smallest model that can be compared: a root folder with one named folder in it.
    // The header with the version is put in front for each case.
    const std::string body = "\npalete {\nRootFolder {\nNwObjFolder {\nName \"Basis\"\n}\n}\n}\n";
    struct Case {
        const char* version;
        const char* message; // empty: compared
    };
    // Two refused versions, one too old and one too new, and two accepted ones, for which the
    // error has to stay empty.
    const Case cases[] = {
        {"7.1.0", "The file was saved in Tolvane 7.1 and is too old to be loaded."},
        {"18.1.0", "The model version (14.1) is higher than the program version."},
        {"18.0.3", ""},
        {"11.2.0", ""},
    };
    for (const Case& c : cases) {
        KeywordTextFile file;
        file.writeText(KeywordTextFile::header(c.version) + body);
        std::string error;
        bool compared = ComparisonModel::openModelToCompare(file.path(), &error);
        // An empty message stands for success, so the expected result follows from its first
        // character.
        EXPECT_EQ(compared, *c.message == 0) << c.version;
        EXPECT_EQ(error, c.message) << c.version;
        // An accepted case opens a window, which must not remain for the next case.
        CompTreeView::closeWindow();
    }
}

TEST_F(ModelComparisonTest, AModelCutShortIsNotCompared) {
    open(currentContent);
    const std::string header = KeywordTextFile::header("18.0.2");
    // Ends directly with the palette's closing brace, so that the first case below can cut off
    // exactly that brace.
    const std::string model = "\npalete {\nRootFolder {\nNwObjFolder {\nName \"Basis\"\n}\n}\n}";
    // Far more text behind the palette's block than the reader inflates ahead of the parsing.
    std::string behind;
    // Each pass adds 44 characters, about 1.76 million in all.
    for (int line = 0; line < 40000; ++line)
        behind += "\ndummy \"a line the comparison does not need\"";
    struct Case {
        const char* what;
        std::string text;
        std::size_t cutBytes; // taken off the end of the stream
    };
    // The first case has a whole stream whose text lacks the last brace. In the second the text is
    // complete, but the stream loses its last 6 bytes, far behind the palette's block, and still
    // the file must be refused.
    const Case cases[] = {
        {"the palette's block breaks off", header + model.substr(0, model.rfind('}')), 0},
        {"the stream breaks off behind the palette's block", header + model + behind, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeywordTextFile file;
        file.writeText(c.text);
        std::vector<std::uint8_t> bytes = readFileBytes(file.path());
        // Keeps the subtraction below from wrapping around and makes sure that more than 20 bytes
        // remain to be read.
        ASSERT_GT(bytes.size(), c.cutBytes + 20);
        bytes.resize(bytes.size() - c.cutBytes);
        writeFileBytes(file.path(), bytes);
        std::string error;
        EXPECT_FALSE(ComparisonModel::openModelToCompare(file.path(), &error));
        EXPECT_EQ(error, "Cannot read the file.");
        EXPECT_EQ(CompTreeView::window(), nullptr);
        EXPECT_EQ(CompPalete::current(), nullptr);
    }
    // Whole, the same text is compared.
    KeywordTextFile whole;
    // The counter-check: without a cut the long text is accepted, so the refusals above come from
    // the cuts and not from its length.
    whole.writeText(header + model + behind);
    std::string error;
    EXPECT_TRUE(ComparisonModel::openModelToCompare(whole.path(), &error)) << error;
}

TEST_F(ModelComparisonTest, SearchFindsObjectsOfTheOpenModelByName) {
    fs::path compared = save(comparedContent, "compared.tolv");
    open(currentContent);
    std::string error;
    ASSERT_TRUE(ComparisonModel::openModelToCompare(compared, &error)) << error;
    CShowCompTree& window = *CompTreeView::window();

    // The pattern is a regular expression and ignores case: "^add" finds "Added" at the start of
    // its name.
    window.setSearchText(u"^add");
    window.find();
    EXPECT_EQ(window.selectedItem(), itemNamed("Added"));

    // The compared model's object has no object to match, so nothing is found.
    window.setSearchText(u"Removed");
    window.find();
    // A search without a match clears the selection, which was "Added" until now.
    EXPECT_EQ(window.selectedItem(), nullptr);

    // Selected anew, so that the check below can tell an unchanged selection from a cleared one.
    window.selectItem(itemNamed("Added"));
    window.setSearchText(u"Chan(");
    window.find();
    EXPECT_EQ(window.selectedItem(), itemNamed("Added")) << "a bad expression selects nothing new";
    std::vector<std::string> lines = console.lines();
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "The expression contained an unmatched '(' or ')'."),
        lines.end());
}

TEST_F(ModelComparisonTest, ReturnInTheSearchFieldFindsTheNextMatchOnce) {
    fs::path compared = save(comparedContent, "compared.tolv");
    open(currentContent);
    std::string error;
    ASSERT_TRUE(ComparisonModel::openModelToCompare(compared, &error)) << error;
    CShowCompTree& window = *CompTreeView::window();
    // Matches any name that is not empty, so there are several matches to step through.
    window.setSearchText(u".");
    window.find();
    QTreeWidgetItem* next = window.selectedItem();
    ASSERT_NE(next, nullptr);

    // Back to no selection, so Return starts without a selected item. If the key were handled
    // twice, the search would move on and select something other than `next`.
    window.selectItem(nullptr);
    auto* search = window.findChild<QLineEdit*>("search");
    ASSERT_NE(search, nullptr);
    search->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(search, &enter);
    EXPECT_EQ(window.selectedItem(), next);
    // Return must not act as a button that closes the window either.
    EXPECT_TRUE(window.isVisible());
}

// A name of two million characters is matched without running out of stack; a match too
// complex for the matcher (a repeated group over the whole name) says so and selects nothing new.
TEST_F(ModelComparisonTest, SearchMatchesAVeryLongName) {
    const std::string longName(2'000'000, 'a');
    ModelContent withLongName = currentContent;
    // Capturing by reference is enough, as the function runs inside open() while `longName` is
    // still alive.
    withLongName.extra = [&](Network& frame) {
        auto* method = new Method(nullptr, NwObj::modeDerive);
        method->setName(longName.c_str(), 4);
        ASSERT_TRUE(frame.insertChild(method, false));
    };
    fs::path compared = save(comparedContent, "compared.tolv");
    open(withLongName);
    std::string error;
    ASSERT_TRUE(ComparisonModel::openModelToCompare(compared, &error)) << error;
    CShowCompTree& window = *CompTreeView::window();
    QTreeWidgetItem* longItem = itemNamed(longName.c_str());
    // The expected results below hold this pointer; a null one would look like "nothing found".
    ASSERT_NE(longItem, nullptr);
    const std::string tooComplex = "An attempted match failed because it was too complex.";
    struct Case {
        const char16_t* pattern;
        QTreeWidgetItem* selected;
        bool complex;
    };
    // The first two patterns match the long name and the third matches no name, which clears the
    // selection. The last two are too complex, so "Added", selected before each search, has to
    // stay selected and the message has to appear.
    const Case cases[] = {
        {u"^a*$", longItem, false},
        {u"a+$", longItem, false},
        {u"a{3}b", nullptr, false},
        {u"^(a|b)+$", itemNamed("Added"), true},
        {u"^(a|aa)*[bc]$", itemNamed("Added"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdU16String(c.pattern).toStdString());
        // Emptied for each case, so that a message of the case before is not counted.
        console.output.clear();
        window.selectItem(itemNamed("Added"));
        window.setSearchText(c.pattern);
        window.find();
        EXPECT_EQ(window.selectedItem(), c.selected);
        std::vector<std::string> lines = console.lines();
        EXPECT_EQ(std::find(lines.begin(), lines.end(), tooComplex) != lines.end(), c.complex);
    }
}

// A table object's cells live in the list it carries, not in an attribute.
TEST_F(ModelComparisonTest, ATableObjectWhoseCellsOrColumnTypesChangedDiffers) {
    struct Case {
        const char* cell;
        std::uint8_t columnType;
        const char* row; // empty: the tables are the same
    };
    // Returns a function for ModelContent::extra. It captures by value because it runs after this
    // call has returned.
    auto table = [](const char* cell, std::uint8_t columnType) {
        return [cell, columnType](Network& frame) {
            auto* node = new NwList2D(nullptr, NwObj::modeDerive);
            node->setName("Table", 4);
            ASSERT_TRUE(frame.insertChild(node, false));
            List& list = *node->list();
            list.setColumnDataType(1, columnType);
            TransientObject value;
            // This cell is the same in both models, so a difference can come only from the other
            // cell or from the column type.
            value.setString("kept");
            ASSERT_TRUE(list.setCell(2, 3, value, false));
            value.setString(cell);
            ASSERT_TRUE(list.setCell(2, 1, value, false));
        };
    };
    // The compared table has the cell "a" and a string column in all cases. The first case changes
    // nothing, the second the cell, the third the type alone, which is reported as a different
    // format although the cell's text is the same.
    const Case cases[] = {
        {"a", dtString, ""},
        {"b", dtString, " | The table content differs. | "},
        {"a", dtInteger, " | The table format differs. | "},
    };
    for (const Case& c : cases) {
        CompTreeView::closeWindow();
        // The model of the case before is still open, and save() would build beside it.
        closeModel();
        fs::path compared = save({{}, {}, table("a", dtString)}, "compared.tolv");
        open({{}, {}, table(c.cell, c.columnType)});
        std::string error;
        ASSERT_TRUE(ComparisonModel::openModelToCompare(compared, &error)) << error;
        if (!*c.row) {
            EXPECT_EQ(ComparisonTree::root().state(), compSame) << c.cell;
            continue;
        }
        EXPECT_EQ(shownTree()["/Models/Frame/Table"], std::vector<QColor>{blue}) << c.row;
        std::vector<std::string> rows = rowsOf("Table");
        // The row has no name and its text stands in the current column, so it starts and ends
        // with a separator.
        EXPECT_NE(std::find(rows.begin(), rows.end(), c.row), rows.end()) << c.row;
    }
}

// A station's time drawn by a distribution shows and compares as its distribution, not as its
// last draw, which both models share before a run.
TEST_F(ModelComparisonTest, TimesDrawnByDistributionsCompareByTheirDistributions) {
    struct Distribution {
        int kind;
        const char* parameters;
    };
    struct Case {
        Distribution current;
        Distribution compared;
        const char* row; // empty: the models are the same
    };
    // The parameters are in seconds, while the list shows times: 60 becomes "1:00", 10 "0:10" and
    // 120 "2:00"; 0 stays "0".
    const Distribution normal60 = {3, "60, 10, 0, 120"};
    auto procTime = [](Distribution distribution) {
        return [distribution](Network& frame) {
            // The station is already in the frame, because build() calls `extra` last.
            auto* station = static_cast<Node*>(frame.findChild("Station"));
            auto* carrier = static_cast<MatCarrier*>(station->getCarrier());
            // Zero means that the parameters were accepted.
            ASSERT_EQ(carrier->procTime().setKindAndParameters(distribution.kind,
                                                               distribution.parameters),
                      0);
        };
    };
    // The second case changes one parameter of the same kind, 50 against 60; the third changes the
    // kind itself.
    const Case cases[] = {
        {normal60, normal60, ""},
        {{3, "50, 10, 0, 120"},
         normal60,
         "ProcTime | Normal: 0:50, 0:10, 0, 2:00 | Normal: 1:00, 0:10, 0, 2:00"},
        {{2, "30, 90"}, normal60, "ProcTime | Uniform: 0:30, 1:30 | Normal: 1:00, 0:10, 0, 2:00"},
    };
    for (const Case& c : cases) {
        CompTreeView::closeWindow();
        closeModel();
        fs::path compared = save({{}, {}, procTime(c.compared)}, "compared.tolv");
        open({{}, {}, procTime(c.current)});
        std::string error;
        ASSERT_TRUE(ComparisonModel::openModelToCompare(compared, &error)) << error;
        if (!*c.row) {
            EXPECT_EQ(ComparisonTree::root().state(), compSame) << c.compared.parameters;
            continue;
        }
        EXPECT_EQ(shownTree()["/Models/Frame/Station"], std::vector<QColor>{blue}) << c.row;
        EXPECT_EQ(rowsOf("Station"), std::vector<std::string>{c.row});
    }
}

// The list cuts long values after 252 characters, whatever bytes they take, never inside one.
TEST_F(ModelComparisonTest, LongValuesShowTheirFirstCharactersWhole) {
    struct Case {
        std::size_t count;
        const char* character;
        std::size_t shownCount; // characters before "..."; all: not cut
    };
    // 254 characters still show whole, while 255 are cut to 252 and "...". The limit counts
    // characters: 200 of three bytes each make 600 bytes and stay whole, and a cut after 252
    // characters of two bytes falls on byte 504, between two characters.
    const Case cases[] = {
        {254, "\xC3\xA4", 254}, {255, "\xC3\xA4", 252},     {254, "x", 254},
        {300, "x", 252},        {200, "\xE2\x82\xAC", 200},
    };
    auto repeated = [](const char* text, std::size_t count) {
        std::string result;
        for (std::size_t i = 0; i < count; ++i)
            result += text;
        return result;
    };
    for (const Case& c : cases) {
        CompTreeView::closeWindow();
        closeModel();
        // Held in a variable because MethodContent keeps just the pointer, which open() reads.
        const std::string source = repeated(c.character, c.count);
        fs::path compared = save({{{"Changed", "print 1"}}, {}}, "compared.tolv");
        open({{{"Changed", source.c_str()}}, {}});
        std::string error;
        ASSERT_TRUE(ComparisonModel::openModelToCompare(compared, &error)) << error;
        const std::string shown =
            repeated(c.character, c.shownCount) + (c.shownCount < c.count ? "..." : "");
        EXPECT_EQ(rowsOf("Changed"), std::vector<std::string>{"Program | " + shown + " | print 1"})
            << c.count << " x " << c.character;
    }
}

TEST_F(ModelComparisonTest, APathThatLooksLikeMarkupShowsAsItIsWritten) {
    fs::path compared = save(comparedContent, "<b>bold.tolv");
    open(currentContent);
    std::string error;
    ASSERT_TRUE(ComparisonModel::openModelToCompare(compared, &error)) << error;
    auto* label = CompTreeView::window()->findChild<QLabel*>("comparedPath");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), compared.string());
    // text() gives back the same string whether or not the label reads it as markup, so the text
    // alone proves nothing. A label set to plain text gives the size to expect; as markup the tag
    // would vanish and the size would differ.
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setText(label->text());
    EXPECT_EQ(label->sizeHint(), plain.sizeHint()) << "shown as plain text, not as markup";
}

// A station's importers hold settings that no attribute of the station shows.
TEST_F(ModelComparisonTest, ImportersCompareByTheirSettings) {
    auto priority = [](std::int32_t setupPriority) {
        return [setupPriority](Network& frame) {
            auto* station = static_cast<Node*>(frame.findChild("Station"));
            station->importers()->setUpImporter()->setPriority(setupPriority, true);
        };
    };
    struct Case {
        std::int32_t current;
        std::int32_t compared;
        const char* row; // empty: the models are the same
    };
    // One equal pair and two that differ, once with the larger and once with the smaller value in
    // the open model; the row names the open model's value first.
    const Case cases[] = {{3, 3, ""}, {3, 1, "Priority | 3 | 1"}, {0, 2, "Priority | 0 | 2"}};
    for (const Case& c : cases) {
        CompTreeView::closeWindow();
        closeModel();
        fs::path compared = save({{}, {}, priority(c.compared)}, "compared.tolv");
        open({{}, {}, priority(c.current)});
        std::string error;
        ASSERT_TRUE(ComparisonModel::openModelToCompare(compared, &error)) << error;
        if (!*c.row) {
            EXPECT_EQ(ComparisonTree::root().state(), compSame) << c.current;
            continue;
        }
        EXPECT_EQ(shownTree()["/Models/Frame/Station"], std::vector<QColor>{blue}) << c.row;
        EXPECT_EQ(rowsOf("Station"), std::vector<std::string>{c.row});
    }
}

// An object that has importers matched with one that has none lists the importers' settings
// on its side, named after their importers.
TEST_F(ModelComparisonTest, ImportersOfOneSideOnlyListTheirSettings) {
    auto other = [](bool station) {
        return [station](Network& frame) {
            // The open model gets a station and the compared one a table, both named "Other", so
            // they are matched although their kinds differ. The cast gives both branches of the
            // conditional a common type.
            NwObj* object = station ? static_cast<NwObj*>(new Place(nullptr, NwObj::modeDerive))
                                    : new NwList2D(nullptr, NwObj::modeDerive);
            object->setName("Other", 4);
            ASSERT_TRUE(frame.insertChild(object, false));
        };
    };
    fs::path compared = save({{}, {}, other(false)}, "compared.tolv");
    open({{}, {}, other(true)});
    std::string error;
    ASSERT_TRUE(ComparisonModel::openModelToCompare(compared, &error)) << error;
    std::vector<std::string> rows = rowsOf("Other");
    // The set-up of a new station takes the processing resources: its importer is "Imp".
    for (const char* row : {"Imp.Priority | 0 | ", "FailImp.Priority | 0 | ",
                            "Imp.Services | The table format differs. | "})
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
}

// The compare program named in the settings: a script that notes its arguments and what the
// files held, and edits the open model's file.
class CompareToolTest : public ModelComparisonTest {
protected:
    void SetUp() override {
        ModelComparisonTest::SetUp();
        // The path is forgotten before and after each test, so that a program found in one is not
        // used in the next.
        CompareTool::forgetToolPath();
    }
    void TearDown() override {
        // The key goes before the path is forgotten, so a later lookup cannot find the script of
        // this test, whose folder is deleted.
        RegistryStore::deleteKey(RegistryStore::currentUser, toolKey);
        CompareTool::forgetToolPath();
        // Undoes the switch of the test that lets boxes show, before the base class cleans up.
        CommandLineOptions::setNoMessageBox(true);
        ModelComparisonTest::TearDown();
    }

    // `edit` is put into a quoted printf format in the script as it is, so it should be plain text
    // without quotes, percent signs or backslashes.
    void installTool(const char* edit = "print 5") {
        fs::path script = folder / "compare-tool";
        // The script notes the two paths and their access rights and copies both files before it
        // overwrites the second one, so the copy "first" holds the text as the core wrote it. The
        // stream is closed at the end of the statement; a script still open for writing could not
        // be started.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "printf '%s\\n%s\\n' \"$1\" \"$2\" > '"
                              << (folder / "args").string() << "'\n"
                              << "stat -c %a \"$1\" \"$2\" > '" << (folder / "modes").string()
                              << "'\n"
                              << "cp \"$1\" '" << (folder / "second").string() << "'\n"
                              << "cp \"$2\" '" << (folder / "first").string() << "'\n"
                              << "printf '" << edit << "' > \"$2\"\n";
        // Started by its path, the script needs the execute right.
        fs::permissions(script, fs::perms::owner_all);
        RegistryStore::Handle key;
        ASSERT_EQ(RegistryStore::createKey(RegistryStore::currentUser, toolKey,
                                           RegistryStore::keyAllAccess, key),
                  RegistryStore::success);
        RegistryStore::setValue(key, u"CompareToolPath", RegistryValue(script.u16string()));
        RegistryStore::closeKey(key);
    }

    // Double-clicks the row of the method source of "Changed".
    void compareChangedSource() {
        // Called for its selection, which fills the list with the rows of "Changed".
        rowsOf("Changed");
        CShowCompTree& window = *CompTreeView::window();
        // The source is the one difference, so row 0 has to be its row.
        ASSERT_EQ(window.rowCount(), 1);
        window.activateRow(0);
    }

    static constexpr std::u16string_view toolKey = u"SOFTWARE\\Quandrel\\Quandrel Korvant";
};

TEST_F(CompareToolTest, TheToolGetsBothSourcesAndAnEditIsTakenBackWhenConfirmed) {
    installTool();
    fs::path compared = save(comparedContent, "compared.tolv");
    open(currentContent);
    std::string error;
    ASSERT_TRUE(ComparisonModel::openModelToCompare(compared, &error)) << error;
    // Fetched before the edit, so that the end of the test can read the source from the open
    // model's own method.
    auto* changed =
        static_cast<Method*>(CompTreeView::window()->entryOf(itemNamed("Changed"))->object());
    ASSERT_NE(changed, nullptr);

    CommandLineOptions::setNoMessageBox(false);
    // Registered before the double click, because the question appears while
    // compareChangedSource() is still running.
    whenBoxShows([](QMessageBox& box) {
        EXPECT_EQ(box.text().toStdString(),
                  "The source code has been changed.\nDo you want to apply your changes?");
        press(box, "Yes");
    });
    compareChangedSource();

    // The compared model's file comes first; both are the user's alone and gone afterwards.
    EXPECT_EQ(fileText(folder / "second"), "print 1");
    EXPECT_EQ(fileText(folder / "first"), "print 2");
    EXPECT_EQ(fileText(folder / "modes"), "600\n600\n");
    // The script wrote one path per line in the order of its arguments, so the compared model's
    // file is read first.
    std::ifstream args(folder / "args");
    std::string secondFile;
    std::string firstFile;
    std::getline(args, secondFile);
    std::getline(args, firstFile);
    EXPECT_TRUE(fs::path(firstFile).filename().string().starts_with("Program-"));
    EXPECT_FALSE(fs::exists(firstFile));
    EXPECT_FALSE(fs::exists(secondFile));
    // The whole way of the edit: the core wrote "print 2", the script replaced it with "print 5",
    // and Yes brought that text into the method.
    EXPECT_STREQ(changed->core().source(), "print 5");
}

// Each text is written through the file made for it, never into a file reopened by its name
// (which another user could have put there meanwhile): the compared model's file, which the
// tool leaves as it is, is closed after writing once.
TEST_F(CompareToolTest, EachTextIsWrittenThroughTheFileMadeForIt) {
    // Differs from "print 2" in letter case only, so no question interrupts this test.
    installTool("PRINT 2");
    fs::path compared = save(comparedContent, "compared.tolv");
    open(currentContent);
    std::string error;
    ASSERT_TRUE(ComparisonModel::openModelToCompare(compared, &error)) << error;
    // Has to exist before the tool is started, so that the temporary files are made in the watched
    // folder; the assertion on the parent path confirms it.
    WrittenTemporaries written(folder / "temporaries");
    compareChangedSource();
    std::ifstream args(folder / "args");
    std::string secondFile;
    std::getline(args, secondFile);
    ASSERT_EQ(fs::path(secondFile).parent_path(), folder / "temporaries");
    // A text written through a file reopened by its name would show here as a different number of
    // closings.
    EXPECT_EQ(written.uses()[fs::path(secondFile).filename().string()].closingsAfterWriting, 1);
    EXPECT_EQ(fileText(folder / "second"), "print 1");
}

TEST_F(CompareToolTest, WithoutAToolTheUserIsToldWhatToInstall) {
    fs::path compared = save(comparedContent, "compared.tolv");
    open(currentContent);
    std::string error;
    ASSERT_TRUE(ComparisonModel::openModelToCompare(compared, &error)) << error;
    // No tool has been installed and the path was forgotten in SetUp, so the double click ends in
    // the message.
    compareChangedSource();
    std::vector<std::string> lines = console.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with(
        "Please install WinMerge to compare the source code of the methods."))
        << lines.back();
}

TEST_F(CompareToolTest, AnEditThatOnlyChangesLetterCaseIsNotOffered) {
    installTool("PRINT 2");
    fs::path compared = save(comparedContent, "compared.tolv");
    open(currentContent);
    std::string error;
    ASSERT_TRUE(ComparisonModel::openModelToCompare(compared, &error)) << error;
    compareChangedSource();
    // Proves that the tool did run and was given the source; otherwise the missing question would
    // say nothing.
    EXPECT_EQ(fileText(folder / "first"), "print 2");
    // With boxes switched off their texts appear among the console lines, so a question would be
    // found here.
    for (const std::string& line : console.lines())
        EXPECT_EQ(line.find("The source code has been changed."), std::string::npos) << line;
    auto* changed =
        static_cast<Method*>(CompTreeView::window()->entryOf(itemNamed("Changed"))->object());
    // The edited "PRINT 2" is dropped without a word, and the method keeps its own spelling.
    EXPECT_STREQ(changed->core().source(), "print 2");
}

} // namespace
