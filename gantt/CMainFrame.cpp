/*
 * Builds the frame's menus, toolbar, view and status bar from the tables below and carries each
 * triggered command onward. An action calls runCommand, which offers the command to the chart's
 * dispatcher through routeCommand and falls back to the frame's own About and Open on a result of
 * 0. Closing the window takes the same route with the Close command. The actions, kept by command
 * number in actions_, are shared by menus and toolbar, so one pass of updateCommandStates sets
 * both.
 */
#include "gantt/CMainFrame.h"

#include "gantt/CAboutDlg.h"
#include "gantt/CGanttView.h"
#include "gantt/CommandServer.h"
#include "gantt/FrameCommands.h"
#include "gantt/GanttChart.h"
#include "gantt/GanttStrings.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include <utility>

namespace gantt {

namespace {

// One menu entry. The text may carry a shortcut after a tab, which addCommand splits off.
struct MenuRow {
    int command; // 0: a separator
    const char* text;
};

// The menus; the View menu is the fourth, Save the fifth item of File.
constexpr MenuRow fileRows[] = {{openCommand, "&Open...\tCtrl+O"},
                                {closeCommand, "&Close"},
                                {0, nullptr},
                                {copyChartCommand, "Copy &Chart"},
                                {saveCommand, "&Save\tCtrl+S"},
                                {saveAsCommand, "Save &As..."},
                                {0, nullptr},
                                {printCommand, "&Print...\tCtrl+P"},
                                {exportCommand, "&Export..."}};
constexpr MenuRow editRows[] = {
    {cutCommand, "Cu&t\tCtrl+X"},        {copyCommand, "&Copy\tCtrl+C"},
    {pasteCommand, "&Paste\tCtrl+V"},    {deleteCommand, "&Delete"},
    {selectAllCommand, "Select &All"},   {0, nullptr},
    {goToLineCommand, "&Go To Line..."}, {goToEndCommand, "Go To &End"}};
constexpr MenuRow insertRows[] = {{insertResourceCommand, "&Resource..."},
                                  {insertOrderCommand, "&Order..."},
                                  {insertItemCommand, "&Item"}};
constexpr MenuRow viewRows[] = {{resourcesViewCommand, "&Resources"},
                                {ordersViewCommand, "&Orders"},
                                {0, nullptr},
                                {viewAllCommand, "View &All"}};
// The zoom submenus of View, before View All: the factors in order from the first command.
constexpr const char* zoomFactors[] = {"x 1.5", "x 2", "x 5", "x 10"};
// The second keys of the edit commands, besides those their menu items show.
constexpr MenuRow secondShortcuts[] = {
    {cutCommand, "Shift+Del"}, {copyCommand, "Ctrl+Ins"}, {pasteCommand, "Shift+Ins"}};
constexpr MenuRow chartRows[] = {{projectSettingsCommand, "&Project Settings..."},
                                 {settingsCommand, "&Settings..."},
                                 {layersCommand, "&Layers..."},
                                 {plausibilityCommand, "Plausibility &Check"},
                                 {0, nullptr},
                                 {groupCommand, "&Group"},
                                 {ungroupCommand, "&Ungroup"},
                                 {ungroupAllCommand, "Ungroup A&ll"},
                                 {groupAutomaticallyCommand, "Group A&utomatically"}};
constexpr MenuRow helpRows[] = {{aboutCommand, "&About gantt..."}};

// A 0 is a separator here too. Every other command must also stand in a menu, because the toolbar
// reuses the menu's action.
constexpr int toolbarRows[] = {openCommand, saveCommand,  0, cutCommand,  copyCommand, pasteCommand,
                               0,           printCommand, 0, aboutCommand};

} // namespace

// The order of the steps matters: the menus fill actions_, from which the zoom submenus, the
// second shortcuts and the toolbar then take their actions.
CMainFrame::CMainFrame(CommandServer& server) : server_(server) {
    setWindowTitle(QString::fromUtf8(GanttStrings::documentTitle));
    const auto addMenu = [&](const char* title, const auto& rows) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(title));
        for (const MenuRow& row : rows)
            if (row.command == 0)
                menu->addSeparator();
            else
                addCommand(menu, row.command, row.text);
        // Refreshed as the menu opens, since the last timer tick may be up to half a second old.
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
        return menu;
    };
    fileMenu_ = addMenu("&File", fileRows);
    addMenu("&Edit", editRows);
    addMenu("&Insert", insertRows);
    viewMenu_ = addMenu("&View", viewRows);
    QAction* viewAll = action(viewAllCommand);
    // Each submenu takes four consecutive command numbers: first + 0 is "x 1.5" and first + 3 is
    // "x 10". The numbers must therefore stay in the order of zoomFactors.
    for (const auto& [title, first] : {std::pair{"Zoom &In", int(zoomInFirstCommand)},
                                       std::pair{"Zoom &Out", int(zoomOutFirstCommand)}}) {
        auto* zoom = new QMenu(QString::fromUtf8(title), viewMenu_);
        for (int step = 0; step < 4; ++step)
            addCommand(zoom, first + step, zoomFactors[step]);
        viewMenu_->insertMenu(viewAll, zoom);
        connect(zoom, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
    }
    addMenu("&Chart", chartRows);
    addMenu("&Help", helpRows);
    for (int command : {resourcesViewCommand, ordersViewCommand})
        action(command)->setCheckable(true);
    for (const MenuRow& row : secondShortcuts) {
        QAction* item = action(row.command);
        // setShortcuts replaces the whole list, so the key from the menu text is passed again in
        // front: Cut ends up with Ctrl+X and Shift+Del.
        item->setShortcuts({item->shortcut(), QKeySequence(QString::fromLatin1(row.text))});
    }

    toolBar_ = addToolBar(QStringLiteral("Standard"));
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(16, 15));
    for (int command : toolbarRows)
        if (command == 0)
            toolBar_->addSeparator();
        else
            toolBar_->addAction(action(command));

    view_ = new CGanttView(this);
    setCentralWidget(view_);

    messagePane_ = new QLabel(this);
    statusBar()->addWidget(messagePane_, 1);
    for (const char* indicator : {"CAP", "NUM", "SCRL"})
        statusBar()->addPermanentWidget(new QLabel(QString::fromLatin1(indicator), this));

    // Three quarters of the screen's free area, in its middle.
    if (const QScreen* shown = screen()) {
        const QRect free = shown->availableGeometry();
        // Multiplied before divided, because the integer quotient 3 / 4 would be 0. A free area of
        // 1920 by 1040 gives a window of 1440 by 780.
        const QSize size(free.width() * startShareNumerator / startShareDenominator,
                         free.height() * startShareNumerator / startShareDenominator);
        setGeometry(QRect(free.center() - QPoint(size.width() / 2, size.height() / 2), size));
    }

    pollTimer_ = new QTimer(this);
    pollTimer_->setObjectName(QStringLiteral("ganttPollTimer"));
    connect(pollTimer_, &QTimer::timeout, this, &CMainFrame::pollTick);
    pollTimer_->start(pollMilliseconds);
    updateCommandStates();
}

CMainFrame::~CMainFrame() = default;

// Splits the text at its tab: "&Save\tCtrl+S" gives the label "&Save" and the key Ctrl+S. The
// action is also entered in actions_, where a second row with the same command would replace the
// first.
QAction* CMainFrame::addCommand(QMenu* menu, int command, const char* text) {
    QString label = QString::fromUtf8(text);
    QString shortcut;
    if (const qsizetype tab = label.indexOf(QLatin1Char('\t')); tab >= 0) {
        shortcut = label.mid(tab + 1);
        label.truncate(tab);
    }
    QAction* item = menu->addAction(label);
    if (!shortcut.isEmpty())
        item->setShortcut(QKeySequence(shortcut));
    item->setData(command);
    connect(item, &QAction::triggered, this, [this, command] { runCommand(command); });
    actions_[command] = item;
    return item;
}

// Null for a command that no menu carries.
QAction* CMainFrame::action(int command) const {
    const auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

bool CMainFrame::polling() const {
    return pollTimer_->isActive();
}

// The guard spans the About box and the open handler as well as the routed part. routeCommand
// takes its own inside it, since closeEvent calls that method directly.
void CMainFrame::runCommand(int command) {
    const CommandServer::RunningCommand running(server_);
    // Only 0 goes on to the frame's own commands; a cancelled command (-1) is finished here too.
    if (routeCommand(command) != 0)
        return;
    // The framework's own commands.
    if (command == aboutCommand) {
        CAboutDlg about(this);
        about.exec();
    } else if (command == openCommand && openHandler_) {
        openHandler_();
    }
}

// The dispatcher runs first and may refuse: the chart is closed only after a Close that returned
// 1, so -1 leaves everything open.
int CMainFrame::routeCommand(int command) {
    if (!server_.chart() || !dispatcher_)
        return 0;
    // Until the chart's Close below is done too.
    const CommandServer::RunningCommand running(server_);
    const int result = dispatcher_(command);
    if (command != closeCommand || result != 1)
        return result;
    // The core's chart is not closed here; the viewer is told to quit instead.
    if (server_.chart() && server_.chart()->remote) {
        server_.quitViewer();
        return result;
    }
    server_.closeChart();
    setWindowTitle(QString::fromUtf8(GanttStrings::applicationName));
    update();
    return result;
}

// The length is passed along because a string view need not end in a zero byte.
void CMainFrame::setStatusText(std::string_view text) {
    messagePane_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

QString CMainFrame::statusText() const {
    return messagePane_->text();
}

// A command for which frameEnables gives no answer keeps its present state. The others need both
// its yes and a handler: Open needs openHandler_, the rest the dispatcher, so without a dispatcher
// they are greyed. An unset clipboard query counts as no bars.
void CMainFrame::updateCommandStates() {
    const bool clipboardHasBars = clipboardQuery_ && clipboardQuery_();
    for (const auto& [command, item] : actions_) {
        const std::optional<bool> enabled =
            frameEnables(command, server_.chart(), clipboardHasBars);
        // A command is offered only where something carries it out.
        const bool carried = command == openCommand ? static_cast<bool>(openHandler_)
                                                    : static_cast<bool>(dispatcher_);
        if (enabled)
            item->setEnabled(*enabled && carried);
    }
}

void CMainFrame::pollTick() {
    server_.pollSockets();
    QThread::msleep(1);
    // After the poll, so that the commands show what the poll has changed.
    updateCommandStates();
}

// Without a chart the result is 0 and the window closes; a cancelled Close (-1) keeps it open.
// With the core's chart open the event is ignored even after a successful Close, because
// routeCommand has already asked the viewer to quit.
void CMainFrame::closeEvent(QCloseEvent* event) {
    // Read before routing: a successful Close drops a local chart, and server_.chart() could then
    // no longer tell which kind it was.
    const bool remoteOpen = server_.chart() && server_.chart()->remote;
    const int result = routeCommand(closeCommand);
    if (result != -1 && !remoteOpen) {
        pollTimer_->stop();
        event->accept();
        return;
    }
    event->ignore();
}

} // namespace gantt
