/*
 * Shows one 3D view in a Qt window and turns the window's input into view operations and numbered
 * commands. Mouse and key events become window messages that go through handleMessage, while
 * actions, drop-down menus, media keys and the mouse's browse buttons meet in onCommand. Both
 * paths end in a request to repaint, and paintEvent has the view render and keeps the picture in
 * image_, which printing uses too. Qt counts y from the top and the view from the bottom, so
 * positions are flipped on the way. A window may have no view, and most handlers check for that
 * first.
 */
#include "Korvant3D/shell/CSrcView.h"

#include "Fenstrel/factory/JtRenderContextFactory.h"
#include "Korvant3D/dialogs/CameraMarks.h"
#include "Korvant3D/dialogs/DlgBase.h"
#include "Korvant3D/dialogs/SceneList.h"
#include "Korvant3D/model/AngleUnits.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/ViewSelection.h"
#include "Korvant3D/shell/FullScreenView.h"
#include "Korvant3D/shell/View3DCommand.h"
#include "Korvant3D/shell/View3DTerms.h"
#include "Korvant3D/shell/ViewContextMenu.h"
#include "Korvant3D/shell/ViewDisplayCommands.h"
#include "Korvant3D/shell/ViewEditCommands.h"
#include "Korvant3D/shell/ViewFileDrop.h"
#include "Korvant3D/shell/ViewInput.h"
#include "Korvant3D/shell/ViewObjectCommands.h"
#include "Korvant3D/shell/ViewPrintLayout.h"
#include "Korvant3D/shell/ViewSegmentCommands.h"
#include "Korvant3D/shell/ViewSimulationCommands.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/frames/MediaKeys.h"
#include "KorvantUI/framework/ZYQ_ToolTipWnd.h"
#include "platform/jt/JtRenderEnums.h"
#include "platform/ui/DragDistance.h"
#include "platform/ui/ImageFile.h"
#include "platform/ui/KeyboardState.h"
#include "platform/ui/PrinterSurface.h"
#include "platform/ui/QtWindowMessages.h"
#include "platform/ui/WindowMessage.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QScreen>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

// The window's background while its view has drawn nothing.
const QColor emptyBackground(180, 182, 184);

// One maker for the whole program, created on first use so that it can be set before any window
// exists. While it is empty, makeRenderContext uses the factory.
CSrcView::RenderContextMaker& renderContextMaker() {
    static CSrcView::RenderContextMaker maker;
    return maker;
}

constexpr unsigned printCommand = 57607;
constexpr unsigned printPreviewCommand = 57609;

// The print dialog chooses the printer; Ctrl held prints the planning view at its exact scale.
void print(CSrcView& window, unsigned) {
    // No surface means that there is nothing to print on, and the command ends quietly.
    if (std::unique_ptr<PrintSurface> surface = PrinterSurface::chosen())
        window.print(*surface, KeyboardState::controlHeld());
}

constexpr View3DCommand windowCommands[] = {
    {printCommand, printCommand, print, alwaysEnabled},
    // The print preview.
    {printPreviewCommand, printPreviewCommand, nullptr, nullptr},
};

// The local files a drag carries; none when it carries anything else.
std::vector<std::string> draggedFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        files.push_back(url.toLocalFile().toStdString());
    }
    return files;
}

bool takesFiles(const std::vector<std::string>& files) {
    // The test for emptiness is needed because all_of is true for an empty list, which would
    // accept a drag without files.
    return !files.empty() && std::all_of(files.begin(), files.end(), ViewFileDrop::acceptsFile);
}

std::array<std::span<const View3DCommand>, 6> commandTables() {
    return {ViewDisplayCommands::table(),    ViewEditCommands::table(),
            ViewSimulationCommands::table(), ViewObjectCommands::table(),
            ViewSegmentCommands::table(),    windowCommands};
}

// Searches the tables in the order commandTables lists them, so a number found in two tables
// belongs to the earlier one. The rows stay valid after the array of spans is gone, since the
// spans only point at them.
const View3DCommand* findCommand(unsigned command) {
    for (std::span<const View3DCommand> table : commandTables())
        if (const View3DCommand* row = findView3DCommand(table, command))
            return row;
    return nullptr;
}

} // namespace

void CSrcView::setRenderContextMaker(RenderContextMaker maker) {
    // Serves contexts made from now on, for every window; an empty maker brings the factory back.
    renderContextMaker() = std::move(maker);
}

JtRef<JtRenderContext> CSrcView::makeRenderContext(int width, int height) {
    // A maker that was set gets the size as asked, without the enlargement to the screen below.
    if (const RenderContextMaker& maker = renderContextMaker())
        return maker(width, height);
    JtRenderContextFactorySingleton::EnsureInstance();
    JtRenderContextFactory* factory = JtRenderContextFactorySingleton::Instance();
    if (!factory)
        return {};
    // The frame buffer keeps the size it is made with: as large as the screen, so that the
    // window can grow to it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Qt gives the screen in logical pixels: 1440 x 900 at a ratio of 2 makes a buffer of 2880
        // x 1800.
        const QSize pixels = screen->size() * screen->devicePixelRatio();
        width = std::max(width, pixels.width());
        height = std::max(height, pixels.height());
    }
    return factory->createOffScreenRC(
        std::max(width, 1), std::max(height, 1), JT_BUFFER_CONFIG_SINGLE | JT_BUFFER_CONFIG_MONO,
        JT_BUFFER_COLOR | JT_BUFFER_DEPTH | JT_BUFFER_STENCIL, nullptr, true);
}

// Null when the view has no area or its pixels cannot be read; callers test for that before they
// draw.
QImage CSrcView::drawnImage(OptView& view) {
    const int width = view.width();
    const int height = view.height();
    if (width < 1 || height < 1)
        return {};
    // Four bytes per pixel leave no padding at the row ends, matching the 32 bits asked for below.
    QImage image(width, height, QImage::Format_RGBA8888);
    if (!view.readFramePixels(image.bits(), width, height, 32))
        return {};
    // The rows were read bottom-up, and QImage keeps its top row first.
    return image.mirrored(false, true);
}

CSrcView::CSrcView(QWidget* parent) : QWidget(parent), scenes_(std::make_unique<SceneList>()) {
    // Qt does not clear the window before painting, so paintEvent has to cover it, also when there
    // is no picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Moves arrive without a pressed button too; the hover timer depends on them.
    setMouseTracking(true);
    setAcceptDrops(true);
    // Each start begins the wait again, so the tip comes once the mouse has rested for the full
    // delay.
    hoverTimer_.setSingleShot(true);
    hoverTimer_.setInterval(hoverDelay);
    connect(&hoverTimer_, &QTimer::timeout, this, [this] { showHoverTip(); });
    makeActions();
}

CSrcView::~CSrcView() {
    // The member is emptied first, so that anything closing the dialogs or the view sets off finds
    // a window without a view.
    if (OptView* view = std::exchange(view_, nullptr)) {
        // The dialogs opened from the view close with it.
        DlgBase::ownerViewClosed(view);
        OptViewList::closeView(view);
    }
}

CSrcView* CSrcView::windowOf(const OptView* view) {
    // Without this a null view would match the first window that has none.
    if (!view)
        return nullptr;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* window = dynamic_cast<CSrcView*>(widget); window && window->view() == view)
            return window;
    return nullptr;
}

// The window closes the view it holds when it is destroyed; a view replaced here is not closed by
// this call.
void CSrcView::setView(OptView* view) {
    view_ = view;
    if (!view_)
        return;
    view_->setFullScreenHandler([this](bool on) { showFullScreen3D(on); });
    // The view may come with another size, and drawnImage takes the picture's size from the view.
    view_->resize(width(), height());
    view_->requestRedraw();
    update();
}

FullScreenView* CSrcView::fullScreenView() const {
    return fullScreenView_.data();
}

void CSrcView::showFullScreen3D(bool on) {
    if (on) {
        // A second request while the display is open brings the same window forward instead of
        // making another.
        if (!fullScreenView_)
            fullScreenView_ = new FullScreenView(view_, this);
        fullScreenView_->showFullScreen();
        fullScreenView_->activateWindow();
        fullScreenView_->setFocus();
        return;
    }
    // The window may be ending the display from its own input: it goes once that returns.
    if (FullScreenView* window = fullScreenView_.data()) {
        window->hide();
        window->deleteLater();
    }
    fullScreenView_ = nullptr;
    // The view takes this window's size again, whatever size it had in the full-screen display.
    view_->resize(width(), height());
    view_->requestRedraw();
    update();
}

GraphObject* CSrcView::shownObject() const {
    return view_ ? view_->object() : nullptr;
}

// Tells whether a table lists the number, not whether the command can run now: a row without a run
// function counts as carried.
bool CSrcView::carriesCommand(unsigned command) const {
    return findCommand(command) != nullptr;
}

CSrcView::CommandState CSrcView::commandState(unsigned command) const {
    const View3DCommand* row = findCommand(command);
    // A row that cannot run, or a window without a view, gets the default state, and the row's
    // state function is not called.
    if (!row || !row->run || !row->state || !view_)
        return {};
    return row->state(*this, command);
}

// The state is asked again here because media keys and mouse buttons come without passing through
// an action that could be disabled. False means that nothing ran. After a run the actions are
// refreshed, as one command can change what others allow.
bool CSrcView::onCommand(unsigned command, bool) {
    const View3DCommand* row = findCommand(command);
    if (!row || !row->run || !commandState(command).enabled)
        return false;
    row->run(*this, command);
    updateCommandActions();
    update();
    return true;
}

void CSrcView::makeActions() {
    for (std::span<const View3DCommand> table : commandTables()) {
        for (const View3DCommand& row : table) {
            // A row covers a range with both ends included: first 10 and last 12 give three
            // actions.
            for (unsigned command = row.first; command <= row.last; ++command) {
                auto* action = new QAction(this);
                // The number as the name is how updateCommandActions finds an action's command
                // again.
                action->setObjectName(QString::number(command));
                // Stays disabled until updateCommandActions has asked for the state, which happens
                // on focus and after a command.
                action->setEnabled(false);
                connect(action, &QAction::triggered, this,
                        [this, command] { onCommand(command, false); });
                if (command == ViewDisplayCommands::markCamera ||
                    command == SceneList::previousCommand || command == SceneList::nextCommand)
                    makeDropDown(*action, command);
            }
        }
    }
}

void CSrcView::makeDropDown(QAction& action, unsigned command) {
    auto* menu = new QMenu(this);
    action.setMenu(menu);
    // Filled each time it is about to show, so the entries follow the current marks and scenes.
    connect(menu, &QMenu::aboutToShow, this,
            [this, menu, command] { fillDropDown(*menu, command); });
}

// Copies text and order from the built menu into the window's own and sends each choice through
// onCommand. The built items themselves are not added, so their connections play no part here.
void CSrcView::fillDropDown(QMenu& menu, unsigned command) {
    menu.clear();
    const QMenu* built = command == ViewDisplayCommands::markCamera
                             ? CameraMarks::engine().getMenu(command)
                             : scenes_->getMenu(command);
    for (const QAction* item : built->actions()) {
        if (item->isSeparator()) {
            menu.addSeparator();
            continue;
        }
        // An item carries its command number as its data.
        const unsigned chosen = item->data().toUInt();
        connect(menu.addAction(item->text()), &QAction::triggered, this,
                [this, chosen] { onCommand(chosen, false); });
    }
}

void CSrcView::updateCommandActions() {
    // Direct children are the actions of makeActions; the drop-down entries belong to their menus
    // and are left alone.
    for (QAction* action : findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
        bool number = false;
        const unsigned command = action->objectName().toUInt(&number);
        // An action whose name is not a number is not one of the commands.
        if (!number)
            continue;
        const CommandState state = commandState(command);
        action->setEnabled(state.enabled);
        // Qt ignores setChecked on an action that is not checkable, so this has to come first.
        // Once checkable, an action stays so and is merely unchecked later.
        if (state.checked)
            action->setCheckable(true);
        action->setChecked(state.checked);
    }
}

// Takes one message through a fixed order: remember the mouse, judge a context click, let the view
// handle it, track navigation, then set the cursor and repaint. The result tells whether the
// message was used, which keyPressEvent needs to know.
bool CSrcView::handleMessage(const WindowMessage& message) {
    if (!view_)
        return false;
    const bool mouse =
        message.message >= WindowMessage::mouseMove && message.message <= WindowMessage::mouseWheel;
    // showHoverTip opens the tip at this place; wheel messages do not move it.
    if (mouse && message.message != WindowMessage::mouseWheel)
        mouseAt_ = QPoint(message.x(), message.y());
    bool taken = true;
    // Judged before the view handles the release, so that the answer rests on the modes and the
    // pressed position as they were while the button was down.
    const bool contextClick =
        message.message == WindowMessage::rightButtonUp && isContextClick(message);
    switch (message.message) {
    case WindowMessage::middleButtonDown:
    case WindowMessage::middleButtonUp:
        // In a window 600 high, a message at y 50 becomes 550 in the view.
        view_->setCursorPosition(message.x(), height() - message.y());
        updateNavigationCursor(message.flags());
        break;
    case WindowMessage::leftButtonDoubleClick:
        view_->setCursorPosition(message.x(), height() - message.y());
        break;
    case WindowMessage::mouseMove:
        // A shown tip goes once the mouse leaves its place; otherwise the rest is timed anew.
        if (ZYQ_ToolTipWnd::current())
            ZYQ_ToolTipWnd::trackToolTipMouse(this, message.x(), message.y());
        else
            hoverTimer_.start();
        taken = ViewInput::route(*view_, message);
        break;
    default:
        taken = ViewInput::route(*view_, message);
        break;
    }
    // After the view's handling: the release that ends a navigation does not click.
    view_->trackNavigation(message);
    setCursor(ViewInput::cursorShapeOf(view_->shownCursor()));
    if (view_->redrawRequested())
        update();
    // The menu comes last, when the view has finished with the release and its cursor is set.
    if (contextClick)
        ViewContextMenu::show(*this, view_->hoverPath(), true,
                              mapToGlobal(QPoint(message.x(), message.y())));
    return taken;
}

// Needs a view; handleMessage has checked for one.
bool CSrcView::isContextClick(const WindowMessage& message) const {
    // A right click without dragging, while the view is not drawing, connecting, placing or
    // dragging, and no other button is held.
    if (view_->navigated() || view_->inPathCreation() || view_->inConnectMode() ||
        view_->placementObject() || view_->dragData() ||
        (message.flags() & WindowMessage::leftButtonFlag) != 0)
        return false;
    // The pressed position already counts from the bottom, so the release is flipped before
    // comparing. At height 600 a release at y 100 is 500; against a press at 498 it has moved 2
    // pixels, a click if the drag distance is larger.
    const std::array<int, 2>& pressed = view_->buttonDownPosition();
    const int distance = DragDistance::pixels();
    return std::abs(message.x() - pressed[0]) < distance &&
           std::abs(height() - message.y() - pressed[1]) < distance;
}

void CSrcView::dragEnterEvent(QDragEnterEvent* event) {
    if (view_ && takesFiles(draggedFiles(event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Qt asks again while the drag moves, and the answer has to match the one given on entering.
void CSrcView::dragMoveEvent(QDragMoveEvent* event) {
    if (view_ && takesFiles(draggedFiles(event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CSrcView::dropEvent(QDropEvent* event) {
    const std::vector<std::string> files = draggedFiles(event->mimeData());
    // Tested anew, since the view or the data may differ from what the drag entered with.
    if (!view_ || !takesFiles(files)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The window the files land in becomes the active one.
    if (!hasFocus()) {
        // Done before the files are handled: gaining focus is what makes this view the current
        // one, in focusInEvent.
        activateWindow();
        setFocus();
    }
    for (const std::string& file : files)
        ViewFileDrop::dropFile(*view_, file);
    update();
}

void CSrcView::contextMenuEvent(QContextMenuEvent* event) {
    if (!view_) {
        event->ignore();
        return;
    }
    // The mouse opens the menu at the right button's release; no window around the view
    // shows one of its own meanwhile.
    event->accept();
    if (event->reason() != QContextMenuEvent::Keyboard)
        return;
    // The keyboard has no place under it, so the menu is about the selection, and about an empty
    // path unless exactly one thing is selected.
    const ViewSelection& selection = view_->selection();
    ViewContextMenu::show(*this, selection.size() == 1 ? selection.path(0) : KvPath(), false,
                          QCursor::pos());
}

// With no navigation for these buttons and keys, the view goes back to its default cursor.
void CSrcView::updateNavigationCursor(std::uint32_t mouseFlags) {
    const OptView::NavigationCursor navigation = view_->navigationCursorFor(mouseFlags);
    view_->setCursor(navigation != OptView::noNavigation ? navigation : view_->defaultCursor());
}

// False when there is no view or the document could not be started; nothing has been drawn then.
// Once the document has begun, the page and document are ended on every path.
bool CSrcView::print(PrintSurface& surface, bool exactScale) {
    if (!view_ || !surface.beginDocument(u"3D"))
        return false;
    const auto dotsPerInch = static_cast<double>(surface.dotsPerInch());
    const DCoordinate3d diagonal = view_->visibleDiagonal();
    const ViewPrintLayout layout(
        {surface.pageWidth(), surface.pageHeight(), dotsPerInch, dotsPerInch},
        {view_->width(), view_->height(), view_->projection() == OptView::planning, diagonal.x,
         diagonal.y},
        exactScale);
    surface.startPage();
    // A layout that cannot be printed, or a missing picture, still gives a page, but an empty one.
    if (layout.printable()) {
        // Asks for a fresh picture, as renderIfNeeded may otherwise find nothing to do. If it does
        // not render, the last picture is printed.
        view_->requestRedraw();
        if (view_->renderIfNeeded())
            image_ = drawnImage(*view_);
        if (!image_.isNull())
            surface.drawPicture(layout.left(), layout.top(), layout.printedWidth(),
                                layout.printedHeight(), ImageFile::fromImage(image_));
    }
    surface.endPage();
    surface.endDocument();
    // Has the view draw again for the window after the print.
    view_->requestRedraw();
    return true;
}

// Runs when the hover timer ends. No tip appears during a drag or when neither the object nor the
// path yields a text.
void CSrcView::showHoverTip() {
    if (!view_ || view_->dragData())
        return;
    // Picked again now, because the scene may have changed since the mouse last moved.
    const KvPath hover = view_->repickHoverPath();
    // A whole object tells what the core says of it; a graphic, and an object that nothing
    // bound to the core holds, are named by their path.
    const GraphObject* object = View3DTerms::isWholeObject(hover) ? hover.graphObject() : nullptr;
    std::string text = object ? object->buildTooltip() : std::string();
    if (text.empty())
        text = getPathText(hover);
    if (text.empty())
        return;
    // Black asks for the system's tip colours.
    ZYQ_ToolTipWnd::openToolTip(QString::fromStdString(text), mouseAt_.x(), mouseAt_.y(), 0, 0,
                                this, QColor(Qt::black), QChar(u'\n'), 0);
}

// A gesture that the view does not take goes on to the usual Qt handling.
bool CSrcView::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture && view_ &&
        gesture(static_cast<const QNativeGestureEvent&>(*event))) {
        event->accept();
        update();
        return true;
    }
    return QWidget::event(event);
}

// Needs a view, which event checks. True means that the gesture is used up, even when it changed
// nothing; false hands it back to Qt.
bool CSrcView::gesture(const QNativeGestureEvent& event) {
    const bool planning = view_->projection() == OptView::planning;
    const int x = static_cast<int>(event.position().x());
    // The view counts pixels from the bottom.
    const int y = height() - static_cast<int>(event.position().y());
    switch (event.gestureType()) {
    case Qt::ZoomNativeGesture: {
        // Each step reports the change of the fingers' distance as a fraction.
        const double factor = 1 + event.value();
        if (factor <= 0)
            return true;
        if (planning)
            view_->zoomPlanningByFactor(x, y, factor);
        else
            view_->zoomPerspectiveByFactor(x, y, factor);
        return true;
    }
    case Qt::PanNativeGesture:
        // Both parts run against the fingers in the view's axes: a move of 5 right and 3 down
        // passes -5 and 3, since down is negative for a view that counts from the bottom.
        if (planning)
            view_->panPlanning(-event.delta().x(), event.delta().y());
        else
            view_->panPerspective(-event.delta().x(), event.delta().y());
        return true;
    case Qt::RotateNativeGesture: {
        // The planning view does not turn, so rotation and the double tap are left to Qt there.
        if (planning)
            return false;
        // Qt reports degrees and the camera takes radians with the opposite sign: 90 becomes about
        // -1.571.
        view_->orbitCamera(view_->getOrbitPoint(x, y), -event.value() * radiansPerDegree, 0);
        return true;
    }
    case Qt::SmartZoomNativeGesture: {
        if (planning)
            return false;
        DCoordinate3d pivot;
        // The pivot is where the window's middle meets the ground reference plane; without such a
        // point there is nothing to turn about.
        if (!view_->cursorOnPlane(width() / 2, height() / 2, view_->getGroundReferencePlane(),
                                  pivot))
            return true;
        // A tap below the middle turns by -0.1 about x, one above it by 0.1.
        const double step = event.position().y() > height() / 2.0 ? -0.1 : 0.1;
        view_->orbit({step, 0, 0}, pivot);
        return true;
    }
    default:
        return false;
    }
}

// One Qt event can stand for several messages, handled in their order. The results are dropped;
// key presses, which need them, run their own loop.
void CSrcView::forward(const QEvent& event) {
    for (const WindowMessage& message : QtWindowMessages::of(event))
        handleMessage(message);
}

// False for a key that is not a media key, while media keys are not handled, or when the command
// did not run.
bool CSrcView::mediaKey(int qtKey) {
    const std::uint32_t key = ViewInput::mediaKeyOf(qtKey);
    if (key == 0)
        return false;
    if (!MediaKeys::handled())
        return false;
    VantrixAPI* core = VantrixAPI::Vantrix();
    switch (key) {
    case MediaKeys::nextTrack:
        return onCommand(ViewSimulationCommands::startWithoutAnimation, false);
    case MediaKeys::previousTrack:
        return onCommand(ViewSimulationCommands::reset, false);
    case MediaKeys::stop:
        // Stop only stops.
        return core && core->IsEventControllerRunning() &&
               onCommand(ViewSimulationCommands::startStop, false);
    default:
        return onCommand(ViewSimulationCommands::startStop, false);
    }
}

void CSrcView::keyPressEvent(QKeyEvent* event) {
    // The result is not used: a media key still goes on as messages like any other key.
    mediaKey(event->key());
    const QtWindowMessages::Messages messages = QtWindowMessages::of(*event);
    bool taken = false;
    for (const WindowMessage& message : messages)
        taken = handleMessage(message) || taken;
    if (!taken)
        QWidget::keyPressEvent(event);
}

void CSrcView::mousePressEvent(QMouseEvent* event) {
    // The mouse's back and forward buttons browse the window's scenes.
    if (event->button() == Qt::BackButton || event->button() == Qt::ForwardButton) {
        onCommand(event->button() == Qt::BackButton ? SceneList::previousCommand
                                                    : SceneList::nextCommand,
                  false);
        // The view does not see these two buttons being pressed.
        return;
    }
    forward(*event);
}

void CSrcView::mouseReleaseEvent(QMouseEvent* event) {
    forward(*event);
}

void CSrcView::mouseDoubleClickEvent(QMouseEvent* event) {
    forward(*event);
}

void CSrcView::mouseMoveEvent(QMouseEvent* event) {
    forward(*event);
}

void CSrcView::wheelEvent(QWheelEvent* event) {
    if (!view_) {
        // Without a view the base class decides, which by default leaves the wheel to the parent
        // widget.
        QWidget::wheelEvent(event);
        return;
    }
    forward(*event);
    event->accept();
}

void CSrcView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Commands and dialogs that work on the current view follow the focus. The actions are
    // refreshed after it, so that their states are asked with this view current.
    OptViewList::makeCurrent(view_);
    updateCommandActions();
}

void CSrcView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (view_)
        view_->resize(width(), height());
}

void CSrcView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!view_) {
        painter.fillRect(rect(), emptyBackground);
        return;
    }
    // Every paint asks for a new picture. If none is rendered, the one in image_ is shown again.
    view_->requestRedraw();
    if (view_->renderIfNeeded())
        image_ = drawnImage(*view_);
    // Null until a picture could be read; a failed read also ends up here and shows the plain
    // background.
    if (image_.isNull())
        painter.fillRect(rect(), emptyBackground);
    else
        painter.drawImage(0, 0, image_);
}
