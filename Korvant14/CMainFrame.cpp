#include "Korvant14/CMainFrame.h"

#include "Korvant14/CFavoritesView.h"
#include "Korvant14/CModelView.h"
#include "Korvant14/COutputWnd.h"
#include "Korvant14/CRibbonBar.h"
#include "Korvant14/CTolvaneApp.h"
#include "Korvant14/CToolboxView.h"
#include "Korvant14/CWindowsManagerDlg.h"
#include "Korvant14/CommandStrings.h"
#include "Korvant14/DocumentCommandRouter.h"
#include "Korvant14/MainStatusBar.h"
#include "Korvant14/MessageBar.h"
#include "Korvant14/MyViewerIF.h"
#include "Korvant14/ProgramProfile.h"
#include "Korvant14/RecentFileList.h"
#include "Korvant14/RibbonLayoutTable.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString placementValue = QStringLiteral("Placement");
const QString docksValue = QStringLiteral("Docks");

} // namespace

// A command of the frame: its number, key, what it does and when it shows checked. Its prompt
// is the description of its ribbon texts.
struct CMainFrame::Command {
    int id;
    QKeyCombination key;
    void (*run)(CMainFrame&);
    bool (*checked)(const CMainFrame&);
};

namespace {

bool visible(const QDockWidget* pane) {
    return pane->isVisible();
}

} // namespace

CMainFrame::CMainFrame()
    : mdiArea_(new QMdiArea()), messageBar_(new MessageBar()), statusBar_(new MainStatusBar(this)),
      toolboxView_(new CToolboxView(this)), modelView_(new CModelView(this)),
      favoritesView_(new CFavoritesView(this)), outputWnd_(new COutputWnd(this)),
      router_(std::make_unique<DocumentCommandRouter>(*mdiArea_)) {
    setObjectName("MainFrame");
    setWindowTitle(QString::fromUtf8(caption));
    setMinimumSize(minimumTrackingSize);
    setAcceptDrops(true);

    mdiArea_->setViewMode(QMdiArea::TabbedView);
    mdiArea_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    mdiArea_->setTabPosition(QTabWidget::South);
    mdiArea_->setTabsClosable(false);
    mdiArea_->setTabsMovable(true);
    auto* center = new QWidget();
    auto* layout = new QVBoxLayout(center);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(messageBar_);
    layout->addWidget(mdiArea_, 1);
    setCentralWidget(center);
    setStatusBar(statusBar_);
    // The bar tells of outdated libraries: its button opens the manager at the libraries.
    connect(messageBar_->button(), &QPushButton::clicked, this, [] {
        VantrixAPI::Vantrix()->SendLibraryManagerMessage(VantrixAPI::libMgrOpenLibraries);
    });

    addDockWidget(Qt::TopDockWidgetArea, toolboxView_);
    addDockWidget(Qt::LeftDockWidgetArea, modelView_);
    splitDockWidget(modelView_, favoritesView_, Qt::Vertical);
    addDockWidget(Qt::BottomDockWidgetArea, outputWnd_);
    outputWnd_->hide();
    outputWnd_->onClosed([this] { setConsoleShown(false); });
    addCommands();
    ribbon_ = new CRibbonBar(RibbonLayoutTable::entries(),
                             [this](unsigned id) { return ensureCommand(static_cast<int>(id)); });
    ribbon_->setRecentFiles(
        [] {
            CTolvaneApp* app = CTolvaneApp::instance();
            return app ? app->recentFiles().files() : std::vector<std::u16string>();
        },
        [](const std::u16string& path) {
            if (CTolvaneApp* app = CTolvaneApp::instance())
                app->OpenDocumentFile(path);
        });
    setMenuWidget(ribbon_);

    MyViewerIF::instance().attachFrame(this);
    if (!restoreLayout())
        placeFirstTime();
    consoleShown_ = !outputWnd_->isHidden();
    VantrixAPI::Vantrix()->InformConsoleVisible(consoleShown_);
}

CMainFrame::~CMainFrame() {
    MyViewerIF::instance().detachFrame(this);
}

QAction* CMainFrame::command(int id) const {
    return findChild<QAction*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

QAction* CMainFrame::ensureCommand(int id) {
    if (QAction* existing = command(id))
        return existing;
    auto* action = new QAction(this);
    action->setObjectName(QString::number(id));
    // A command nobody handles cannot be invoked.
    action->setEnabled(false);
    router_->attach(*action);
    addAction(action);
    return action;
}

void CMainFrame::showOutputWindow(bool show) {
    if (consoleShown_ && show)
        return;
    setConsoleShown(show);
    outputWnd_->setVisible(show);
}

void CMainFrame::updateCommandStates() {
    for (const auto& [action, checked] : checks_)
        action->setChecked(checked(*this));
    router_->update();
    ribbon_->OnUpdateHomeCommands();
    favoritesView_->updateCommands();
}

bool CMainFrame::saveLayout() const {
    return ProgramProfile::writeBinary(layoutSection(), placementValue, saveGeometry()) &&
           ProgramProfile::writeBinary(layoutSection(), docksValue, saveState());
}

bool CMainFrame::restoreLayout() {
    std::optional<QByteArray> placement =
        ProgramProfile::readBinary(layoutSection(), placementValue);
    std::optional<QByteArray> docks = ProgramProfile::readBinary(layoutSection(), docksValue);
    return placement && docks && restoreGeometry(*placement) && restoreState(*docks);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!VantrixAPI::CanExit()) {
        event->ignore();
        return;
    }
    VantrixAPI::OnExit();
    CTolvaneApp::SaveState(*this);
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    // The first file alone, with its whole path.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    CTolvaneApp::openDroppedFile(urls.front().toLocalFile().toStdU16String());
}

QMenu* CMainFrame::createPopupMenu() {
    // The panes have no menu of their own.
    return nullptr;
}

void CMainFrame::placeFirstTime() {
    const QScreen* screen = QGuiApplication::screenAt(QPoint(10, 10));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(firstPlacement(screen->availableGeometry()));
    // The panes' first sizes: the toolbox a row of buttons high, the class library 200 wide.
    const int toolboxHeight =
        static_cast<int>(40 * (screen ? screen->logicalDotsPerInchY() : 96) / 96) + 47;
    resizeDocks({toolboxView_}, {toolboxHeight}, Qt::Vertical);
    resizeDocks({modelView_}, {200}, Qt::Horizontal);
}

QRect CMainFrame::firstPlacement(const QRect& workArea) {
    // The offsets are not added to the work area's origin.
    return QRect(
        static_cast<int>(0.1 * workArea.width()), static_cast<int>(0.05 * workArea.height()),
        static_cast<int>(0.8 * workArea.width()), static_cast<int>(0.9 * workArea.height()));
}

void CMainFrame::addCommands() {
    static const Command commands[] = {
        {CModelView::paneId,
         {},
         [](CMainFrame& frame) { frame.togglePane(frame.modelView_); },
         [](const CMainFrame& frame) { return visible(frame.modelView_); }},
        {CFavoritesView::paneId,
         {},
         [](CMainFrame& frame) { frame.togglePane(frame.favoritesView_); },
         [](const CMainFrame& frame) { return visible(frame.favoritesView_); }},
        {COutputWnd::paneId,
         {},
         [](CMainFrame& frame) { frame.toggleConsole(); },
         [](const CMainFrame& frame) { return frame.consoleShown_; }},
        {CToolboxView::paneId,
         {},
         [](CMainFrame& frame) { frame.togglePane(frame.toolboxView_); },
         [](const CMainFrame& frame) { return visible(frame.toolboxView_); }},
        {MessageBar::barId,
         {},
         [](CMainFrame& frame) { frame.toggleMessageBar(); },
         [](const CMainFrame& frame) { return frame.messageBar_->isVisible(); }},
        {33044, Qt::SHIFT | Qt::ALT | Qt::Key_Return,
         [](CMainFrame& frame) { frame.toggleFullScreen(); },
         [](const CMainFrame& frame) { return frame.isFullScreen(); }},
        {33109, {}, [](CMainFrame& frame) { frame.closeAllDocuments(); }, nullptr},
        {manageWindowsCommand, {}, [](CMainFrame& frame) { frame.manageWindows(); }, nullptr},
    };
    for (const Command& entry : commands) {
        auto* action = new QAction(LookupCommandStrings(nullptr, static_cast<unsigned>(entry.id),
                                                        static_cast<unsigned>(entry.id), true)
                                       .description,
                                   this);
        action->setObjectName(QString::number(entry.id));
        action->setStatusTip(action->text());
        if (entry.key != QKeyCombination())
            action->setShortcut(QKeySequence(entry.key));
        connect(action, &QAction::triggered, this, [this, run = entry.run] { run(*this); });
        addAction(action);
        if (entry.checked) {
            action->setCheckable(true);
            checks_.emplace_back(action, entry.checked);
        }
    }
    // The windows manager is an entry of the window list: it reads "&Windows...".
    command(manageWindowsCommand)
        ->setText(
            LookupCommandStrings(nullptr, manageWindowsCommand, manageWindowsCommand, true).label);
}

void CMainFrame::togglePane(QDockWidget* pane) {
    pane->setVisible(!pane->isVisible());
    if (pane->isVisible())
        pane->raise();
}

void CMainFrame::toggleConsole() {
    setConsoleShown(!consoleShown_);
    outputWnd_->setVisible(consoleShown_);
}

void CMainFrame::toggleMessageBar() {
    messageBar_->setVisible(!messageBar_->isVisible());
}

void CMainFrame::toggleFullScreen() {
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void CMainFrame::closeAllDocuments() {
    mdiArea_->closeAllSubWindows();
}

void CMainFrame::manageWindows() {
    CWindowsManagerDlg dialog(*mdiArea_, this);
    dialog.exec();
}

void CMainFrame::setConsoleShown(bool shown) {
    consoleShown_ = shown;
    VantrixAPI::Vantrix()->InformConsoleVisible(shown);
}

QString CMainFrame::layoutSection() {
    char16_t language[4] = {};
    VantrixAPI::GetLanguageSetting(language);
    return QStringLiteral("Workspace") + QString::fromUtf16(language);
}
