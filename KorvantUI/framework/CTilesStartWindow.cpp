/*
 * Runs the start page: it fills a window with groups of tiles and turns clicks into calls on the
 * core's facade, page windows or the desktop's browser. CreateInstance makes the single window;
 * its constructor settles the colours and the shrink level before it builds the tiles that depend
 * on them. A click on a numbered tile is queued and reaches onTileCommand from the event loop.
 * Pointers at file level track the start page and its two page windows and are cleared as those
 * close, so a later request makes a new one.
 */
#include "KorvantUI/framework/CTilesStartWindow.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/ProductVersion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CLastLoadedModelTile.h"
#include "KorvantUI/framework/CRecentModelsView.h"
#include "KorvantUI/framework/CTilesStartHtmlChildWindow.h"
#include "KorvantUI/framework/CVelmoraLogoTile.h"
#include "KorvantUI/framework/CViewChildFrame.h"
#include "KorvantUI/framework/CWinUITile.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/DesktopBrowser.h"
#include "platform/ui/QtText.h"
#include "platform/ui/UiApplication.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

namespace {

constexpr const char16_t* startPageProductName = u"" KORVANT_PRODUCT_NAME;
constexpr const char16_t* startPageSettingsKey =
    u"SOFTWARE\\Quandrel\\Quandrel Korvant 14.0\\Settings";
constexpr int uiEnglish = 7;
constexpr int uiGerman = 10;
constexpr int tileImageSize = 40;
// The core's message boxes: OK alone, the warning icon.
constexpr int startPageButtonOk = 1;
constexpr int startPageIconWarning = 4;

// These pointers own nothing. The constructor sets startWindow, and closeEvent or the destructor
// clears it; the page windows' pointers are set in showPage and cleared by their close callback.
CTilesStartWindow* startWindow = nullptr;
CBrowserWindow* examplesWindow = nullptr;
CBrowserWindow* videosWindow = nullptr;

// Returns a reference to the pointer itself, so that callers can set and clear it as well as read
// it.
CBrowserWindow*& pageWindowOf(CTilesStartPages::Page page) {
    return page == CTilesStartPages::Page::examples ? examplesWindow : videosWindow;
}

// Logical pixels per inch of the screen divided by 96, horizontally and vertically.
QPointF startPageScreenScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {1.0, 1.0};
    return {screen->logicalDotsPerInchX() / 96.0, screen->logicalDotsPerInchY() / 96.0};
}

void startPageBeep() {
    UiApplication::beep(UiSound::standard);
}

void tellCoreAbout(int number, const std::u16string& argument) {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->DisplayNwMessageWith(number, argument.c_str(), startPageButtonOk,
                                     startPageIconWarning);
}

// The string value of the program's settings, empty when it has none.
std::u16string startPageSetting(const char16_t* name) {
    RegistryStore::Handle key = 0;
    if (RegistryStore::openKey(RegistryStore::currentUser, startPageSettingsKey,
                               RegistryStore::keyRead, key) != RegistryStore::success)
        return {};
    RegistryValue value;
    const RegistryStore::Result result = RegistryStore::queryValue(key, name, value);
    RegistryStore::closeKey(key);
    // A value stored with another type than string is treated like an absent one.
    const auto* text =
        result == RegistryStore::success ? std::get_if<std::u16string>(&value) : nullptr;
    return text ? *text : std::u16string();
}

bool fileExists(const std::u16string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(path), error);
}

QPixmap startTileImage(QStyle::StandardPixmap image) {
    return QApplication::style()->standardIcon(image).pixmap(tileImageSize, tileImageSize);
}

} // namespace

// The tiles of the start page: the last model's tile beeps instead of opening a file that is
// gone; every other numbered tile has its command carried out once the event loop comes round,
// as a click's posted message would.
class CTilesStartWindow::CTilesCtrl : public CWinUITilesCtrl {
public:
    explicit CTilesCtrl(CTilesStartWindow& window) : window_(window) {}

protected:
    // The command is queued so that it runs after this handler has returned; one that ends in the
    // window's destruction then does not pull the tile away beneath it. With the window as context
    // object, Qt drops the call if the window is destroyed first. The range test relies on
    // loadLastModel and openModel being the lowest and highest tile numbers.
    void onTileClick(CWinUITile& tile) override {
        const int number = tile.userData();
        if (number == loadLastModel && window_.lastModel_ && window_.lastModel_->isFileMissing())
            startPageBeep();
        else if (number >= loadLastModel && number <= openModel)
            QMetaObject::invokeMethod(
                &window_, [window = &window_, number] { window->onTileCommand(number); },
                Qt::QueuedConnection);
        CWinUITilesCtrl::onTileClick(tile);
    }

    // The last model's tile shows just its own text. A tile with neither text nor description gets
    // the base class's tip; with a description alone, the tile's name serves as the first line.
    QString toolTipFor(const CWinUITile& tile) const override {
        if (&tile == window_.lastModel_)
            return tile.toolTipText();
        if (tile.toolTipText().isEmpty() && tile.toolTipDescription().isEmpty())
            return CWinUITilesCtrl::toolTipFor(tile);
        const QString text = tile.toolTipText().isEmpty() ? tile.name() : tile.toolTipText();
        return tile.toolTipDescription().isEmpty()
                   ? text
                   : text + QLatin1Char('\n') + tile.toolTipDescription();
    }

    void onHoverChange(CWinUITile* previous, CWinUITile* current) override {
        redrawTile(previous);
        // Looks at the file again before drawing, so a model deleted while the page was open shows
        // as missing under the mouse.
        if (current && current == window_.lastModel_) {
            window_.lastModel_->refresh();
            redrawTile(current);
        } else {
            redrawTile(current);
        }
    }

private:
    CTilesStartWindow& window_;
};

const std::vector<std::u16string>* CTilesStartWindow::m_pRecentFileList = nullptr;
// The colours are invalid until the first start page is constructed, and are worked out again for
// each new one.
QColor CTilesStartWindow::s_clrBackground1;
QColor CTilesStartWindow::s_clrBackground2;
QColor CTilesStartWindow::s_clrGroup1;
QColor CTilesStartWindow::s_clrGroup2;
QColor CTilesStartWindow::s_clrGroup3;
QColor CTilesStartWindow::s_clrLabelNormal;
QColor CTilesStartWindow::s_clrLabelInteractive;

QString CTilesStartWindow::text(int number) {
    const std::u16string* found = DialogIF::LoadString(static_cast<std::uint32_t>(number));
    return found ? toQString(*found) : QString();
}

QColor CTilesStartWindow::fromColorRef(std::uint32_t colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QColor CTilesStartWindow::themedColor(const QColor& defaultColor, bool background) {
    IFrameWindowViewers* shell = DialogIF::shellServices();
    if (!shell)
        return defaultColor;
    // Red goes into the lowest byte: 173, 190, 203 is packed as 0x00CBBEAD, the layout
    // fromColorRef takes apart again.
    const IFrameWindowViewers::Color given =
        defaultColor.isValid()
            ? static_cast<IFrameWindowViewers::Color>(
                  defaultColor.red() | defaultColor.green() << 8 | defaultColor.blue() << 16)
            : IFrameWindowViewers::noColor;
    const IFrameWindowViewers::Color themed = shell->GetThemedColor(given, background, 0);
    // An answer of noColor gives an invalid colour even when the default was valid; the default is
    // returned only when there is no shell.
    if (themed == IFrameWindowViewers::noColor)
        return {};
    return fromColorRef(themed);
}

void CTilesStartWindow::setPageColours() {
    s_clrBackground1 = themedColor(QColor(173, 190, 203), true);
    s_clrBackground2 = themedColor(QColor(235, 240, 245), true);
    s_clrGroup1 = themedColor(QColor(85, 160, 185), true);
    s_clrGroup2 = themedColor(QColor(80, 90, 100), true);
    s_clrGroup3 = themedColor(QColor(226, 142, 93), true);
    s_clrLabelNormal = themedColor(QColor(35, 55, 70), false);
    s_clrLabelInteractive = themedColor(QColor(85, 160, 185), false);
}

CTilesStartWindow* CTilesStartWindow::CreateInstance(bool fillMainWindow) {
    // An existing page is only brought to the front. It keeps its size mode, so fillMainWindow has
    // no effect here.
    if (startWindow) {
        if (startWindow->isMinimized())
            startWindow->showNormal();
        if (QMdiArea* area = startWindow->mdiArea())
            area->setActiveSubWindow(startWindow);
        startWindow->raise();
        return startWindow;
    }
    QMdiArea* area = CViewChildFrame::mainMdiArea();
    if (!area)
        return nullptr;
    auto* window = new CTilesStartWindow(fillMainWindow);
    area->addSubWindow(window);
    // The window is the connection's context, so the connection ends with it and the captured
    // pointer is not used after its destruction.
    QObject::connect(area, &QMdiArea::subWindowActivated, window, [window](QMdiSubWindow* active) {
        if (active == window)
            UpdateLastLoadedModelState();
    });
    if (fillMainWindow) {
        window->showMaximized();
    } else {
        window->setGeometry(window->calcOptimalSize(area->viewport()->size()));
        window->show();
    }
    area->setActiveSubWindow(window);
    window->tiles_->setFocus();
    return window;
}

CTilesStartWindow* CTilesStartWindow::GetInstance() {
    return startWindow;
}

void CTilesStartWindow::CloseInstance() {
    if (startWindow)
        startWindow->Close();
}

void CTilesStartWindow::UpdateLastLoadedModelState() {
    // The page has no last model's tile when it was built without a recent file.
    if (!startWindow || !startWindow->lastModel_)
        return;
    startWindow->lastModel_->refresh();
    startWindow->tiles_->redrawTile(startWindow->lastModel_);
}

CBrowserWindow* CTilesStartWindow::pageWindow(CTilesStartPages::Page page) {
    return pageWindowOf(page);
}

CTilesStartWindow::CTilesStartWindow(bool fillMainWindow)
    : fillMainWindow_(fillMainWindow), tiles_(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Must come before the tiles are made, because they are given these colours as they are
    // created.
    setPageColours();
    startWindow = this;
    // Called for its side effect: it sets shrinkLevel_, which the title, margin and caption below
    // depend on. The rectangle is not needed yet.
    if (QMdiArea* area = CViewChildFrame::mainMdiArea())
        calcOptimalSize(area->viewport()->size());
    QString title = text(titleText);
    // Above level 4 the tile area has no room for its caption, so the product name moves to the
    // title bar.
    if (shrinkLevel_ > 4)
        title += QStringLiteral(" - ") + toQString(startPageProductName);
    setWindowTitle(title);
    setWindowIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    setMinimumSize(minimumTrackingSize);

    tiles_ = new CTilesCtrl(*this);
    QPalette colours = tiles_->palette();
    colours.setColor(QPalette::WindowText, s_clrLabelNormal);
    tiles_->setPalette(colours);
    tiles_->setFill(s_clrBackground1, s_clrBackground2);
    // At level 3 the margin shrinks by 3 and the caption gets -12. At level 6 the margin shrinks
    // by 4, the most it can, and the caption is left out.
    const int level = std::min(shrinkLevel_, 4);
    if (shrinkLevel_ > 0)
        tiles_->setVerticalMargin(tiles_->verticalMargin() - level);
    if (shrinkLevel_ <= 4)
        tiles_->setCaption(toQString(startPageProductName), shrinkLevel_ > 0 ? -4 * level : 0);
    addTiles();
    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidget(tiles_);
    setWidget(scroller);
    setFocusProxy(tiles_);
}

CTilesStartWindow::~CTilesStartWindow() {
    // Covers a window destroyed without a close event. The comparison matters because deletion
    // follows closing with a delay: a new start page may already be registered by then and must
    // stay so.
    if (startWindow == this)
        startWindow = nullptr;
}

CWinUITilesCtrl& CTilesStartWindow::tilesCtrl() const {
    return *tiles_;
}

CLastLoadedModelTile* CTilesStartWindow::lastModelTile() const {
    return lastModel_;
}

// Not a plain query: each call stores a new shrinkLevel_. A page that fills the main window has
// level 0.
QRect CTilesStartWindow::calcOptimalSize(const QSize& client) {
    shrinkLevel_ = 0;
    if (fillMainWindow_)
        return QRect(QPoint(0, 0), client);
    const QPointF scale = startPageScreenScale();
    const int right = static_cast<int>(75 + 900 * scale.x());
    const int wantedBottom = static_cast<int>(45 + 480 * scale.y());
    const int allowedRight = 5 + client.width() - 20;
    const int allowedBottom = 5 + client.height() - 20;
    // At scale 1 and a client area of 1000 by 500, the wanted bottom is 525 and the allowed one
    // 485. The level is then floor((525 - 11 - 485 + 10) / 8) = 4, and the window reaches from (5,
    // 5) to (975, 485). A small shortfall can give zero or less, which the constructor takes as no
    // shrinking.
    if (wantedBottom > allowedBottom)
        shrinkLevel_ =
            static_cast<int>(std::floor((wantedBottom - 11 * scale.y() - allowedBottom + 10) / 8));
    return QRect(QPoint(5, 5),
                 QPoint(std::min(right, allowedRight), std::min(wantedBottom, allowedBottom)));
}

void CTilesStartWindow::Close() {
    close();
}

CWinUITile* CTilesStartWindow::AddTile(const QString& text, const QString* header,
                                       const std::u16string* path, bool wide, int group,
                                       const QColor& colour) {
    const QColor white = themedColor(Qt::white, false);
    std::unique_ptr<CWinUITile> tile;
    // The text and wide arguments reach only the plain tile; the other two kinds ignore them.
    if (!path) {
        tile = std::make_unique<CWinUITile>(text, wide, colour, white);
    } else if (!path->empty()) {
        auto lastModel = std::make_unique<CLastLoadedModelTile>(*path, colour);
        // Kept as a plain pointer before ownership moves on to the tiles control, so it is good
        // only as long as that control keeps the tile.
        lastModel_ = lastModel.get();
        tile = std::move(lastModel);
    } else {
        tile = std::make_unique<CVelmoraLogoTile>(colour, s_clrLabelNormal);
    }
    if (header)
        tile->setHeader(*header);
    return tiles_->add(std::move(tile), group);
}

void CTilesStartWindow::addTiles() {
    VantrixAPI* facade = DialogIF::facade();
    tiles_->setGroupCaption(0, text(modelsGroupText));
    tiles_->setGroupCaption(1, text(gettingStartedGroupText));
    tiles_->setGroupCaption(2, QStringLiteral("Web"));
    // The test for an empty first path is needed: AddTile would make a logo tile from it and leave
    // lastModel_ null, which is dereferenced below.
    const bool withLastModel =
        m_pRecentFileList && !m_pRecentFileList->empty() && !m_pRecentFileList->front().empty();
    struct Plain {
        QString text;
        bool wide;
        int group;
        QColor colour;
        QStyle::StandardPixmap image;
        int number;
    };
    auto add = [this](const Plain& plain) {
        CWinUITile* tile =
            AddTile(plain.text, nullptr, nullptr, plain.wide, plain.group, plain.colour);
        tile->setImage(startTileImage(plain.image));
        tile->setUserData(plain.number);
        return tile;
    };
    if (withLastModel) {
        const QString header = text(loadLastModelText);
        CWinUITile* last =
            AddTile(QString(), &header, &m_pRecentFileList->front(), true, 0, s_clrGroup1);
        last->setImage(startTileImage(QStyle::SP_FileIcon));
        last->setUserData(loadLastModel);
        lastModel_->refresh();
        // Number 0 lies outside the range onTileClick accepts, so a click queues no command; the
        // tile works through the view set below.
        CWinUITile* recent = add(
            {text(recentModelsText), false, 0, s_clrGroup1, QStyle::SP_FileDialogDetailedView, 0});
        recent->setView(
            [this](QWidget* parent) -> QWidget* {
                // Checked again because this runs when the view is made, later than the check
                // above, and the static pointer may have changed meanwhile.
                if (!m_pRecentFileList)
                    return nullptr;
                return new CRecentModelsView(
                    *m_pRecentFileList, [this](std::size_t index) { openRecent(index); }, parent);
            },
            recent->name());
    }
    // Takes the wide form when there is no last model's tile in the group.
    add({text(openModelText), !withLastModel, 0, s_clrGroup1, QStyle::SP_DialogOpenButton,
         openModel});
    // Without a facade, or when the core does not allow new models, the tile is left out
    // altogether.
    if (facade && facade->IsNewModelEnable())
        add({text(newModelText), true, 0, s_clrGroup1, QStyle::SP_FileDialogNewFolder,
             createNewModel});
    add({text(examplesText), true, 1, s_clrGroup2, QStyle::SP_DirIcon, exampleModels});
    add({text(videosText), true, 1, s_clrGroup2, QStyle::SP_MediaPlay, videos});
    add({text(tutorialText), false, 1, s_clrGroup2, QStyle::SP_DialogHelpButton, tutorial});
    add({text(newFeaturesText), false, 1, s_clrGroup2, QStyle::SP_MessageBoxInformation,
         newFeatures});
    add({QStringLiteral("Quandrel Community"), true, 2, s_clrGroup3, QStyle::SP_DriveNetIcon,
         community});
    add({text(newsText), true, 2, s_clrGroup3, QStyle::SP_BrowserReload, news});
    // Empty but not null: this is what makes AddTile choose the logo tile.
    const std::u16string logoPath;
    AddTile(QString(), nullptr, &logoPath, true, 2, themedColor(Qt::white, true))
        ->setUserData(logo);
}

void CTilesStartWindow::onTileCommand(int number) {
    VantrixAPI* facade = DialogIF::facade();
    if (!facade)
        return;
    switch (number) {
    case loadLastModel: {
        // The command runs later than the click, so the file is looked at once more before the
        // current model is given up.
        if (lastModel_)
            lastModel_->refresh();
        if (!lastModel_ || lastModel_->path().empty() || lastModel_->isFileMissing()) {
            startPageBeep();
            return;
        }
        // A copy: closing the model may change the list the tile's path came from.
        const std::u16string path = lastModel_->path();
        // A false from CloseModel ends the command and no other model is opened. After this call
        // only local variables are used, so the command does not depend on the window still being
        // there.
        if (facade->CloseModel())
            facade->OpenModel(path.c_str(), false);
        return;
    }
    case createNewModel:
        facade->NewModel();
        return;
    case exampleModels:
        showPage(CTilesStartPages::Page::examples);
        return;
    case videos:
        showPage(CTilesStartPages::Page::videos);
        return;
    case tutorial:
        openHelpPage(facade->GetUILanguageV() == uiGerman ? u"Tutorial.html" : u"id26981.html");
        return;
    case newFeatures:
        openHelpPage(facade->GetUILanguageV() == uiEnglish ? u"xid1309114.html"
                                                           : u"ReleaseNotes.02.02.html");
        return;
    case community:
        openAddress(u"CommunityAddress", QStringLiteral("Quandrel Community"));
        return;
    case news:
        openAddress(u"NewsAddress", text(newsText));
        return;
    case logo:
        openAddress(u"ProductAddress", toQString(startPageProductName));
        return;
    case openModel:
        if (facade->CloseModel())
            facade->OpenModel(nullptr, false);
        return;
    default:
        return;
    }
}

void CTilesStartWindow::openRecent(std::size_t index) {
    VantrixAPI* facade = DialogIF::facade();
    // The index comes from a view made earlier, so it is checked against the list as it is now.
    if (!facade || !m_pRecentFileList || index >= m_pRecentFileList->size())
        return;
    // Copied before CloseModel, which may change the list.
    const std::u16string path = (*m_pRecentFileList)[index];
    if (facade->CloseModel())
        facade->OpenModel(path.c_str(), false);
}

// The help is a folder of HTML pages beside its start page.
void CTilesStartWindow::openHelpPage(const char16_t* page) {
    VantrixAPI* facade = DialogIF::facade();
    const std::u16string help = facade ? facade->GetHelpFilePath() : std::u16string();
    // With no help path, an application directory of "C:/App/" gives "C:/App/Help"; a help path of
    // "C:/Docs/start.html" gives "C:/Docs".
    const std::filesystem::path folder =
        help.empty()
            ? std::filesystem::path(facade ? facade->GetApplicationDirectory() : std::u16string()) /
                  "Help"
            : std::filesystem::path(help).parent_path();
    const std::u16string file = (folder / std::filesystem::path(page)).u16string();
    // Checked first so that an absent page gets its own message, not the general one for a failed
    // opening.
    if (!fileExists(file)) {
        tellCoreAbout(noHelpPageMessage, file);
        return;
    }
    openFile(file);
}

void CTilesStartWindow::openAddress(const char16_t* name, const QString& what) {
    // The web addresses come from the user's settings. When one is absent the message names the
    // tile's subject; when opening fails it names the address.
    const std::u16string address = startPageSetting(name);
    if (address.empty()) {
        tellCoreAbout(noAddressMessage, fromQString(what));
        return;
    }
    if (!DesktopBrowser::open(toQString(address).toStdString()))
        tellCoreAbout(cannotOpenMessage, address);
}

void CTilesStartWindow::openFile(const std::u16string& path) {
    const QUrl url = QUrl::fromLocalFile(toQString(path));
    if (!DesktopBrowser::open(url.toString().toStdString()))
        tellCoreAbout(cannotOpenMessage, path);
}

void CTilesStartWindow::showPage(CTilesStartPages::Page page) {
    // A reference to the file-level pointer, so the assignment below registers the new window for
    // pageWindow and for the next call.
    CBrowserWindow*& window = pageWindowOf(page);
    if (window) {
        window->showInFront();
        return;
    }
    VantrixAPI* facade = DialogIF::facade();
    const std::u16string folder = facade ? facade->GetApplicationDirectory() : std::u16string();
    const QPointF scale = startPageScreenScale();
    const bool examples = page == CTilesStartPages::Page::examples;
    window = new CTilesStartHtmlChildWindow(
        fromQString(text(examples ? examplesText : videosText)),
        QRect(40, 40, static_cast<int>(750 * scale.x()), static_cast<int>(540 * scale.y())));
    // Both callbacks capture nothing of this start page, only the page kind or nothing at all,
    // because the page window can outlive it.
    window->SetCloseCB([page] { pageWindowOf(page) = nullptr; });
    window->AddOnBeforeNavigateCB(
        [](const std::u16string& address) { return followPageLink(address); });
    window->SetText(CTilesStartPages::html(page, folder, scale.x()));
    window->showInFront();
}

bool CTilesStartWindow::followPageLink(const std::u16string& address) {
    const std::optional<CTilesStartPages::Link> link = CTilesStartPages::parseLink(address);
    if (!link)
        return false;
    VantrixAPI* facade = DialogIF::facade();
    // A link of these pages that cannot be followed still returns true: the browser would
    // otherwise try to navigate to an "OpenModel:" address itself.
    if (!link->index || !facade) {
        startPageBeep();
        return true;
    }
    const std::u16string path =
        CTilesStartPages::path(link->page, *link->index, facade->GetApplicationDirectory());
    if (link->page == CTilesStartPages::Page::examples) {
        // When CloseModel returns false, the examples page stays open and the link has no further
        // effect.
        if (facade->CloseModel()) {
            facade->OpenModel(path.c_str(), true);
            // The pointer is read only after the model calls, which may have closed the window
            // already, and is emptied before Close, so nothing can reach the closing window
            // through it.
            if (CBrowserWindow* window = std::exchange(examplesWindow, nullptr))
                window->Close();
        }
        return true;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QUrl url = QUrl::fromLocalFile(toQString(path));
    const bool opened = DesktopBrowser::open(url.toString().toStdString());
    // Restored before the message below, which then appears with the normal cursor. Each override
    // must be paired with one restore, since Qt stacks them.
    QApplication::restoreOverrideCursor();
    if (!opened)
        tellCoreAbout(cannotOpenMessage, path);
    return true;
}

void CTilesStartWindow::closeEvent(QCloseEvent* event) {
    // Cleared here and not just in the destructor, because Qt deletes the window only later. A
    // CreateInstance call in between makes a new page instead of raising the one that is going
    // away.
    if (startWindow == this)
        startWindow = nullptr;
    QMdiSubWindow::closeEvent(event);
}

void CTilesStartWindow::focusInEvent(QFocusEvent* event) {
    QMdiSubWindow::focusInEvent(event);
    // Hands the focus on to the tiles, so that keys reach them and not the frame. The last model's
    // file is then looked at again, as it may have changed while the focus was elsewhere.
    tiles_->setFocus();
    UpdateLastLoadedModelState();
}
