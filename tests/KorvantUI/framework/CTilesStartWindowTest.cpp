/*
 * Drives the start page the way a user and the core would, with a facade that records which model
 * calls and messages come out. The fixture builds a main window with an MDI area, a temporary
 * folder holding one small model file, and a list of recent files that the page reaches through a
 * static pointer. A click or key on a tile becomes a command of the page, which for Open Model
 * first asks the facade to close the model and opens another if that succeeds. The HTML pages,
 * their links and the view of recent models are tested through static functions as well as through
 * open windows. Closed windows go by deferred delete, so the tests flush those events before they
 * count what is left.
 */
#include "KorvantUI/framework/CTilesStartWindow.h"

#include "KorvantUI/framework/CBrowserWindow.h"
#include "KorvantUI/framework/CLastLoadedModelTile.h"
#include "KorvantUI/framework/CRecentModelsView.h"
#include "KorvantUI/framework/CTilesStartPages.h"
#include "KorvantUI/framework/CWinUITile.h"
#include "KorvantUI/framework/CWinUITilesCtrl.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/QtText.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/RecordedSounds.h"
#include "tests/support/RecordingFacade.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The core as the start page reaches it: model handling and messages are recorded.
class StartPageFacade : public RecordingFacade {
public:
    // One recorded OpenModel call. The path alone could not tell a null path from an empty one, as
    // both are stored as an empty string, so asked keeps them apart. The defaulted comparison lets
    // a test check a whole call at once.
    struct Opened {
        std::u16string path;
        bool quiet;
        bool asked; // no path: the user chooses the file
        bool operator==(const Opened&) const = default;
    };

    bool IsNewModelEnable() override { return newModelEnabled; }
    bool NewModel() override {
        ++newModels;
        return true;
    }
    // Counts the request whatever the answer is. Setting closeAnswer to false plays the user who
    // cancels, and a test can still see that the question was put.
    bool CloseModel() override {
        ++closes;
        return closeAnswer;
    }
    bool OpenModel(const char16_t* path, bool quiet) override {
        opened.push_back({path ? path : u"", quiet, path == nullptr});
        return true;
    }
    std::u16string GetApplicationDirectory() override { return applicationDirectory; }
    // Keeps the number and argument in call order, with a null argument stored as an empty string.
    int DisplayNwMessageWith(int number, const char16_t* argument, int, int) override {
        messages.emplace_back(number, argument ? argument : u"");
        return 1;
    }
    // Makes the text show which message was asked for: number 8368 with the argument "a" gives
    // "text 8368: a". The argument is appended as it is and must not be null.
    std::u16string CallErrorArgs(int number, const char16_t* argument) override {
        return u"text " + toU16(number) + u": " + argument;
    }

    // The digits are plain ASCII, so each char widens to one char16_t without any conversion.
    static std::u16string toU16(int number) {
        const std::string digits = std::to_string(number);
        return std::u16string(digits.begin(), digits.end());
    }

    bool newModelEnabled = true;
    bool closeAnswer = true;
    int newModels = 0;
    int closes = 0;
    std::vector<Opened> opened;
    std::vector<std::pair<int, std::u16string>> messages;
    std::u16string applicationDirectory;
};

class StartPageTest : public ::testing::Test {
protected:
    // The facade and the shell services have to be in place before a test opens the page, and
    // recent must be filled by then. The last step hands the page a pointer to the fixture's own
    // vector, so a test that changes recent does so before it calls open().
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        facade.installInLibrary();
        DialogIF::setShellServices(facade.mainFrame());
        // The facade's window becomes the parent and owns the area, so the fixture does not delete
        // it.
        area = new QMdiArea(facade.window());
        area->resize(1200, 700);
        facade.window()->resize(1200, 700);
        facade.window()->show();
        facade.applicationDirectory = fs::path(folder / "").u16string();
        model = folder / "Line.tolv";
        std::ofstream(model) << "model";
        // Line.tolv exists with five bytes, while Other.tolv is not created. The list therefore
        // starts with one file that is there and one that is missing.
        recent = {model.u16string(), (folder / "Other.tolv").u16string()};
        CTilesStartWindow::m_pRecentFileList = &recent;
    }
    // The windows go first and the static pointers after them. The recent list and the facade
    // belong to the fixture, so no window or global may still point at them once the test has
    // ended.
    void TearDown() override {
        CTilesStartWindow::CloseInstance();
        CBrowserWindow::CloseAll();
        // CloseAll leaves the examples page open, so the pages of the start window are deleted one
        // by one. A page that was not opened gives null, which delete accepts.
        for (CTilesStartPages::Page page :
             {CTilesStartPages::Page::examples, CTilesStartPages::Page::videos})
            delete CTilesStartWindow::pageWindow(page);
        area->closeAllSubWindows();
        QApplication::processEvents();
        // With no event loop running, processEvents leaves deferred deletes in the queue. Naming
        // the event type here carries them out, so the closed windows do not reach into the next
        // test.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CTilesStartWindow::m_pRecentFileList = nullptr;
        DialogIF::setShellServices(nullptr);
        DialogIF::Reset();
    }

    // Creates the page, or returns the one already open, and lets pending events run so that the
    // tiles are laid out before their rectangles are read. With fill the page is maximized in the
    // area. Without it the page keeps its own size, which the shrink test needs.
    CTilesStartWindow& open(bool fill = true) {
        CTilesStartWindow* window = CTilesStartWindow::CreateInstance(fill);
        EXPECT_NE(window, nullptr);
        QApplication::processEvents();
        return *window;
    }
    // Looks a tile up by its command number and returns null when the page does not show it. The
    // Recent Models tile has number 0 and is reached by its position instead.
    static CWinUITile* tileNumbered(const CTilesStartWindow& window, int number) {
        for (CWinUITile* tile : window.tilesCtrl().tiles())
            if (tile->userData() == number)
                return tile;
        return nullptr;
    }
    // Clicks the middle of the tile in the control's coordinates. A null tile ends this helper
    // only, and the calling test goes on to its own checks.
    static void click(CWinUITilesCtrl& tiles, const CWinUITile* tile) {
        ASSERT_NE(tile, nullptr);
        QTest::mouseClick(&tiles, Qt::LeftButton, {}, tiles.tileRect(tile).center());
        QApplication::processEvents();
    }

    TempFolder folder;
    StartPageFacade facade;
    QMdiArea* area = nullptr;
    fs::path model;
    std::vector<std::u16string> recent;
};

// number is the tile's userData, and group is the column whose caption groupCaption returns for
// the same index.
struct ExpectedTile {
    const char* name;
    int number;
    bool wide;
    int group;
};

TEST_F(StartPageTest, TheTilesStandInTheirGroupsInOrder) {
    CTilesStartWindow& window = open();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Start Page"));
    const CWinUITilesCtrl& tiles = window.tilesCtrl();
    EXPECT_EQ(tiles.caption(), QStringLiteral("Quandrel Korvant 14"));
    EXPECT_EQ(tiles.groupCaption(0), QStringLiteral("Models"));
    EXPECT_EQ(tiles.groupCaption(1), QStringLiteral("Getting Started"));
    EXPECT_EQ(tiles.groupCaption(2), QStringLiteral("Web"));
    // The order is the one the control keeps, which does not follow the numbers: Open Model has
    // number 10 and still comes third. Open Model is narrow here because the recent files are
    // there.
    const ExpectedTile expected[] = {
        {"Line.tolv", 1, true, 0},          {"Recent Models", 0, false, 0},
        {"Open Model", 10, false, 0},       {"Create New Model", 2, true, 0},
        {"Example Models", 3, true, 1},     {"Videos", 4, true, 1},
        {"Tutorial", 5, false, 1},          {"New Features", 6, false, 1},
        {"Quandrel Community", 7, true, 2}, {"See what is new in the news feed", 8, true, 2},
        {"Quandrel", 9, true, 2},
    };
    const std::vector<CWinUITile*> shown = tiles.tiles();
    ASSERT_EQ(shown.size(), std::size(expected));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(shown[i]->name().toStdString(), expected[i].name);
        EXPECT_EQ(shown[i]->userData(), expected[i].number);
        EXPECT_EQ(shown[i]->isWide(), expected[i].wide);
        EXPECT_EQ(tiles.groupOf(shown[i]), expected[i].group);
        EXPECT_FALSE(tiles.tileRect(shown[i]).isEmpty());
    }
    EXPECT_EQ(shown[0]->header(), QStringLiteral("Load Last Model"));
    EXPECT_EQ(window.lastModelTile(), shown[0]);
    // Groups run left to right, and no two tiles overlap.
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(tiles.tileRect(shown[i]).intersects(tiles.tileRect(shown[j])))
                << i << " and " << j;
    // Tile 3 is the last of the Models group and tile 4 the first of Getting Started. Tiles 7 and
    // 8 are the same border between the second and third groups.
    EXPECT_LT(tiles.tileRect(shown[3]).right(), tiles.tileRect(shown[4]).left());
    EXPECT_LT(tiles.tileRect(shown[7]).right(), tiles.tileRect(shown[8]).left());
}

// From the eleven tiles of the full page the last model, Recent Models and Create New Model drop
// out, which leaves eight. Open Model moves to the front and becomes wide, and the Example Models
// tile follows it directly.
TEST_F(StartPageTest, WithoutRecentFilesOpenModelIsWideAndNewModelFollowsTheCore) {
    recent.clear();
    facade.newModelEnabled = false;
    CTilesStartWindow& window = open();
    const std::vector<CWinUITile*> shown = window.tilesCtrl().tiles();
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[0]->userData(), CTilesStartWindow::openModel);
    EXPECT_TRUE(shown[0]->isWide());
    EXPECT_EQ(shown[1]->userData(), CTilesStartWindow::exampleModels);
    EXPECT_EQ(window.lastModelTile(), nullptr);
    EXPECT_EQ(tileNumbered(window, CTilesStartWindow::createNewModel), nullptr);
}

TEST_F(StartPageTest, OpenModelClosesTheModelFirstAndAsksForTheFile) {
    CTilesStartWindow& window = open();
    click(window.tilesCtrl(), tileNumbered(window, CTilesStartWindow::openModel));
    EXPECT_EQ(facade.closes, 1);
    ASSERT_EQ(facade.opened.size(), 1u);
    // The path is null rather than empty, and the call is not quiet, so the core itself asks the
    // user for a file.
    EXPECT_EQ(facade.opened[0], (StartPageFacade::Opened{u"", false, true}));

    // A close the user cancels opens nothing.
    facade.closeAnswer = false;
    // The second click raises closes to 2 while opened stays at 1. The close is thus asked for
    // first, and its answer decides whether OpenModel is called.
    click(window.tilesCtrl(), tileNumbered(window, CTilesStartWindow::openModel));
    EXPECT_EQ(facade.closes, 2);
    EXPECT_EQ(facade.opened.size(), 1u);
}

TEST_F(StartPageTest, TheLastModelOpensAndAGoneFileBeepsInstead) {
    RecordedSounds sounds;
    CTilesStartWindow& window = open();
    CLastLoadedModelTile* last = window.lastModelTile();
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->isFileMissing());
    // The path's spaces become no-break spaces in the tooltip. A second line follows, indented by
    // four spaces and starting with a parenthesis. The check stops there and leaves the rest of
    // that line open.
    EXPECT_TRUE(last->toolTipText().startsWith(
        toQString(model.u16string()).replace(' ', QChar(0xA0)) + QStringLiteral("\n    (")))
        << last->toolTipText().toStdString();
    click(window.tilesCtrl(), last);
    ASSERT_EQ(facade.opened.size(), 1u);
    EXPECT_EQ(facade.opened[0], (StartPageFacade::Opened{model.u16string(), false, false}));
    EXPECT_TRUE(sounds.sounds.empty());

    fs::remove(model);
    const QColor before = last->background();
    // The page is already open when the file goes. This static call makes the tile look for the
    // file again, after which it is struck through, paler, and has message 8368 as its tooltip.
    CTilesStartWindow::UpdateLastLoadedModelState();
    EXPECT_TRUE(last->isFileMissing());
    EXPECT_TRUE(last->struckThrough());
    EXPECT_NE(last->background(), before) << "pale";
    EXPECT_GT(last->background().lightness(), before.lightness());
    EXPECT_EQ(last->toolTipText(), QString::fromStdU16String(u"text 8368: " + model.u16string()));
    click(window.tilesCtrl(), last);
    EXPECT_EQ(sounds.sounds, std::vector<UiSound>{UiSound::standard});
    // The count is still the one from the first click. The missing file is noticed before the page
    // asks for a close, so the user does not lose the loaded model for a file that cannot be
    // opened.
    EXPECT_EQ(facade.closes, 1) << "the model stays";
    EXPECT_EQ(facade.opened.size(), 1u);
}

// A path with two leading slashes is not reported as missing. Its tooltip comes from message 8107
// in place of the path with its second line, and a click hands the path to the core unchanged.
TEST_F(StartPageTest, AFileOnANetworkPathCountsAsThereWithoutDate) {
    const std::u16string share = u"//server/models/Hall.tolv";
    recent = {share};
    CTilesStartWindow& window = open();
    CLastLoadedModelTile* last = window.lastModelTile();
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->isFileMissing());
    EXPECT_EQ(last->toolTipText(), QString::fromStdU16String(u"text 8107: " + share));
    click(window.tilesCtrl(), last);
    ASSERT_EQ(facade.opened.size(), 1u);
    EXPECT_EQ(facade.opened[0].path, share);
}

TEST_F(StartPageTest, TheRecentModelsViewOpensTheNameClicked) {
    // The list now has three entries, of which only the first exists on disk.
    recent.push_back(model.u16string() + u".gone");
    CTilesStartWindow& window = open();
    CWinUITilesCtrl& tiles = window.tilesCtrl();
    click(tiles, tiles.tiles()[1]);
    auto* view = dynamic_cast<CRecentModelsView*>(tiles.shownView());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->rows().size(), 3u);
    EXPECT_FALSE(view->rows()[0].missing);
    // The file holds the five letters of "model" and no line end.
    EXPECT_EQ(view->rows()[0].size, QStringLiteral("5 bytes"));
    EXPECT_FALSE(view->rows()[0].date.isEmpty());
    EXPECT_TRUE(view->rows()[1].missing);
    EXPECT_TRUE(view->rows()[1].date.isEmpty());

    // Row 1 is the missing file, so closes must still be 0 afterwards. Row 0 then takes the same
    // way as the last model's tile: a close, and then an open with the full path.
    QTest::mouseClick(view->table(), Qt::LeftButton, {}, view->nameRect(1).center());
    EXPECT_EQ(facade.closes, 0) << "a missing file's name is no link";
    QTest::mouseClick(view->table(), Qt::LeftButton, {}, view->nameRect(0).center());
    EXPECT_EQ(facade.closes, 1);
    ASSERT_EQ(facade.opened.size(), 1u);
    EXPECT_EQ(facade.opened[0], (StartPageFacade::Opened{model.u16string(), false, false}));

    auto* back = tiles.findChild<QToolButton*>();
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(tiles.shownView(), nullptr);
    // The view stops being shown at once but is destroyed by deferred delete, so it stays a child
    // of the control until these events are sent. The tiles have their rectangles back after that.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tiles.findChild<CRecentModelsView*>(), nullptr);
    EXPECT_FALSE(tiles.tileRect(tiles.tiles()[1]).isEmpty());
}

TEST_F(StartPageTest, NamesAndSizesOfTheRecentModels) {
    // A name of 70 letters is cut to 60 and an ellipsis, 61 characters in all. A name of exactly
    // 61 stays whole, since cutting it would save nothing.
    const std::u16string seventy(70, u'm');
    EXPECT_EQ(CRecentModelsView::displayedName(u"/models/" + seventy).toStdU16String(),
              std::u16string(60, u'm') + u"\u2026");
    EXPECT_EQ(CRecentModelsView::displayedName(u"/models/" + std::u16string(61, u'n')).size(), 61);
    // Each limit still belongs to the smaller unit: 1024 is shown in bytes and 1025 as 1 KB,
    // 1048576 is 1024 KB and one byte more is 1.00 MB. Only megabytes have decimals, as in 3670016
    // bytes, which is 3.50 MB.
    const std::pair<std::uint64_t, const char*> sizes[] = {
        {1048576, "1024 KB"}, {1024, "1024 bytes"}, {1025, "1 KB"},
        {1048577, "1.00 MB"}, {0, "0 bytes"},       {3 * 1048576 + 524288, "3.50 MB"},
    };
    for (auto [bytes, text] : sizes)
        EXPECT_EQ(CRecentModelsView::sizeText(bytes).toStdString(), text) << bytes;
}

TEST_F(StartPageTest, TheCoreOpensOneStartPageAndClosesIt) {
    CTilesStartWindow& window = open();
    EXPECT_EQ(CTilesStartWindow::GetInstance(), &window);
    EXPECT_TRUE(window.isMaximized()) << "it fills the main window";
    // A second request gives back the open page and adds no child window.
    EXPECT_EQ(CTilesStartWindow::CreateInstance(true), &window);
    EXPECT_EQ(area->subWindowList().size(), 1);
    CTilesStartWindow::CloseInstance();
    // The instance is forgotten as soon as it is closed, while its child window stays in the area
    // until the deferred delete on the next line. From then on a new page can be created.
    EXPECT_EQ(CTilesStartWindow::GetInstance(), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    CTilesStartWindow::UpdateLastLoadedModelState(); // nothing to refresh
    EXPECT_NE(CTilesStartWindow::CreateInstance(false), nullptr);
}

TEST_F(StartPageTest, ALowMainWindowShrinksThePage) {
    // The page wants 480 pixels and its margins: a lower main window shrinks it by levels, and
    // from level 5 on the product's name moves from the page into the title.
    struct Case {
        int height;
        int lowest;
        int highest;
    };
    // The level is checked against a range instead of one value. At 700 pixels nothing shrinks, at
    // 520 the level stays at 4 or below so the name remains on the page, and at 300 it is at least
    // 5. The 100 is just a loose upper bound.
    const Case cases[] = {{700, 0, 0}, {520, 1, 4}, {300, 5, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // The height is set before the page is created, because the level is read right after
        // open() returns.
        area->resize(1200, c.height);
        CTilesStartWindow& window = open(false);
        const int level = window.shrinkLevel();
        EXPECT_GE(level, c.lowest);
        EXPECT_LE(level, c.highest);
        EXPECT_EQ(window.windowTitle(), level > 4
                                            ? QStringLiteral("Start Page - Quandrel Korvant 14")
                                            : QStringLiteral("Start Page"));
        EXPECT_EQ(window.tilesCtrl().caption().isEmpty(), level > 4);
        // The margin loses one pixel per level and stops at level 4. Level 3 gives spacing minus
        // 3, while levels 4 and 5 both give spacing minus 4.
        EXPECT_EQ(window.tilesCtrl().verticalMargin(),
                  CWinUITilesCtrl::spacing - std::min(level, 4));
        EXPECT_LE(window.geometry().bottom(), area->viewport()->height());
        CTilesStartWindow::CloseInstance();
        // Removes the closed page from the area so that the next height starts without it.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(StartPageTest, PageLinksAreReadInAnyLetterCase) {
    using Page = CTilesStartPages::Page;
    // Each row holds the address, the page it belongs to and the entry on that page. An empty page
    // means the address is no page link at all. An empty index means it is one, but names no
    // entry: "openmodel:8" is beyond the list, and "openvideo:" has no number.
    const std::tuple<const char16_t*, std::optional<Page>, std::optional<std::size_t>> links[] = {
        {u"openmodel:0", Page::examples, 0},
        {u"OPENMODEL:2", Page::examples, 2},
        {u"OpenVideo:7", Page::videos, 7},
        {u"openmodel:8", Page::examples, std::nullopt},
        {u"openvideo:", Page::videos, std::nullopt},
        {u"http://example.org", std::nullopt, std::nullopt},
        {u"", std::nullopt, std::nullopt},
    };
    for (const auto& [address, page, index] : links) {
        SCOPED_TRACE(QString::fromUtf16(address).toStdString());
        const std::optional<CTilesStartPages::Link> link = CTilesStartPages::parseLink(address);
        // Both sides are empty or both are set from here on, so page is read below only when it
        // has a value.
        ASSERT_EQ(link.has_value(), page.has_value());
        if (!link)
            continue;
        EXPECT_EQ(link->page, *page);
        EXPECT_EQ(link->index, index);
    }
}

TEST_F(StartPageTest, ThePagesListOnlyTheFilesThatAreThere) {
    using Page = CTilesStartPages::Page;
    const std::u16string application = facade.applicationDirectory;
    // The Examples folder does not exist yet, so the page has no links and shows a sentence in
    // their place.
    std::string html = CTilesStartPages::html(Page::examples, application, 1.0);
    EXPECT_EQ(html.find("OpenModel:"), std::string::npos);
    EXPECT_NE(html.find("No example models are installed in"), std::string::npos) << html;

    fs::create_directories(folder / "Examples");
    // The folder has to be created first, because a file stream does not create directories. The
    // file's name comes from the same function the page uses to look for it.
    std::ofstream(fs::path(CTilesStartPages::path(Page::examples, 2, application))) << "model";
    html = CTilesStartPages::html(Page::examples, application, 1.0);
    // The number in the link is the entry's place in the fixed list and not a count of the files
    // found. Only entry 2 is there, and it is still linked as 2, so that parseLink and path agree
    // on it.
    EXPECT_NE(html.find("href=\"OpenModel:2\""), std::string::npos) << html;
    EXPECT_NE(html.find("<b>Failures</b>"), std::string::npos) << html;
    EXPECT_EQ(html.find("OpenModel:1"), std::string::npos);
    EXPECT_NE(html.find("#647887"), std::string::npos);
    EXPECT_EQ(html.find("No example models"), std::string::npos);
    EXPECT_NE(CTilesStartPages::html(Page::videos, application, 1.0)
                  .find("No tutorial videos are installed in"),
              std::string::npos);
}

TEST_F(StartPageTest, TheExamplesPageStaysOpenForTheModelsCloseAndOpensAnExample) {
    fs::create_directories(folder / "Examples");
    const std::u16string example =
        CTilesStartPages::path(CTilesStartPages::Page::examples, 1, facade.applicationDirectory);
    std::ofstream(fs::path(example)) << "model";
    CTilesStartWindow& window = open();
    window.onTileCommand(CTilesStartWindow::exampleModels);
    CBrowserWindow* page = CTilesStartWindow::pageWindow(CTilesStartPages::Page::examples);
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->shownText().find(u"Assembly"), std::u16string::npos);
    ASSERT_EQ(area->subWindowList().size(), 2) << "the page is a child of the main window";
    EXPECT_EQ(area->activeSubWindow()->widget(), page);
    // Asking again must bring back the page that is open and not create another.
    window.onTileCommand(CTilesStartWindow::exampleModels);
    EXPECT_EQ(CTilesStartWindow::pageWindow(CTilesStartPages::Page::examples), page) << "one";

    auto* report = new CBrowserWindow(u"Report", QRect(0, 0, 100, 100));
    (void)report;
    // CloseAll ends the report window but leaves the examples page, which therefore survives in
    // instances().
    CBrowserWindow::CloseAll();
    ASSERT_EQ(CBrowserWindow::instances().size(), 1u);
    EXPECT_EQ(CBrowserWindow::instances()[0], page);

    // False tells the browser not to load the address. The link opens example 1 quietly, unlike
    // the tiles, whose calls have quiet set to false. The page then closes itself.
    EXPECT_FALSE(page->navigate(u"OpenModel:1")) << "the page's link is handled";
    ASSERT_EQ(facade.opened.size(), 1u);
    EXPECT_EQ(facade.opened[0], (StartPageFacade::Opened{example, true, false}));
    EXPECT_EQ(CTilesStartWindow::pageWindow(CTilesStartPages::Page::examples), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(CBrowserWindow::instances().empty());
    EXPECT_EQ(area->subWindowList().size(), 1) << "its child window went with it";
    // Entry 9 does not exist, yet the link counts as handled because it has the form of a page
    // link. Otherwise the browser would go on and try to load it.
    EXPECT_TRUE(window.followPageLink(u"openvideo:9")) << "handled, opening nothing";
}

TEST_F(StartPageTest, TargetsThatAreNotThereSaySo) {
    CTilesStartWindow& window = open();
    window.onTileCommand(CTilesStartWindow::community);
    window.onTileCommand(CTilesStartWindow::tutorial);
    // The page is already open when the language changes, so the name of the help page is chosen
    // when the command runs. The same tile leads to id26981.html before and to Tutorial.html
    // after.
    facade.uiLanguage = 10;
    window.onTileCommand(CTilesStartWindow::tutorial);
    const std::u16string help = (fs::path(folder / "Help")).u16string();
    // The messages are compared in the order of the three commands. Each one carries its missing
    // target: the name for the web page, the full path for a help page.
    const std::vector<std::pair<int, std::u16string>> expected = {
        {CTilesStartWindow::noAddressMessage, u"Quandrel Community"},
        {CTilesStartWindow::noHelpPageMessage, help + u"/id26981.html"},
        {CTilesStartWindow::noHelpPageMessage, help + u"/Tutorial.html"},
    };
    EXPECT_EQ(facade.messages, expected);
    EXPECT_TRUE(facade.opened.empty());
}

TEST_F(StartPageTest, TheArrowKeysMoveAmongTheTilesAndReturnClicks) {
    CTilesStartWindow& window = open();
    CWinUITilesCtrl& tiles = window.tilesCtrl();
    // No tile is selected at first, so the first Right goes to the first tile and the third Right
    // to the third.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&tiles, Qt::Key_Right);
    QTest::keyClick(&tiles, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(facade.opened.size(), 1u) << "the third tile: Open Model";
    EXPECT_TRUE(facade.opened[0].asked);
    // One step left of Open Model is Recent Models, and Space clicks just as Return does.
    QTest::keyClick(&tiles, Qt::Key_Left);
    QTest::keyClick(&tiles, Qt::Key_Space);
    EXPECT_NE(dynamic_cast<CRecentModelsView*>(tiles.shownView()), nullptr)
        << "the second: Recent Models";
    // Escape is sent to the view itself, which goes back to the tiles like the back button.
    QTest::keyClick(tiles.shownView(), Qt::Key_Escape);
    EXPECT_EQ(tiles.shownView(), nullptr);
}

TEST_F(StartPageTest, CreateNewModelAsksTheCore) {
    CTilesStartWindow& window = open();
    // The tile is there because the facade allows new models by default. A click reaches the
    // core's NewModel exactly once.
    click(window.tilesCtrl(), tileNumbered(window, CTilesStartWindow::createNewModel));
    EXPECT_EQ(facade.newModels, 1);
}

} // namespace
