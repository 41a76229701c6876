/*
 * Opens, finds, places and closes the MDI child windows that show one object in 3D. Opening keeps
 * a fixed order: the frame joins the MDI area, registers with the ribbon and gets its object, and
 * is then placed, shown and activated. The constructor enters a frame in one shared list and the
 * destructor takes it out; the static searches walk that list. State changes, resizing and
 * attaching an object end in the same visibility update, which a state change also runs for the
 * sibling frames. The placement functions turn a frame's place into stored numbers and back.
 */
#include "Korvant3D/shell/CVx3dFrm.h"

#include "Korvant3D/dialogs/DlgBase.h"
#include "Korvant3D/model/CameraData.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/ModelViewRecords.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantUI/framework/CViewChildFrame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QList>
#include <QMdiArea>
#include <QScreen>

#include <algorithm>

namespace {

// A function-local list exists from its first use, whatever order the program's static objects are
// made in.
std::vector<CVx3dFrm*>& openFrames() {
    static std::vector<CVx3dFrm*> frames;
    return frames;
}

IFrameWindowViewers::Window* windowOf(QWidget* widget) {
    return reinterpret_cast<IFrameWindowViewers::Window*>(widget);
}

// The screen's pixels per inch over 96, read once; 1 without a screen.
struct ScreenScale {
    double x = 1.0;
    double y = 1.0;
};

ScreenScale screenScale() {
    static const ScreenScale scale = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return ScreenScale{};
        // At 120 logical dots per inch the factor is 1.25.
        return ScreenScale{screen->logicalDotsPerInchX() / 96.0,
                           screen->logicalDotsPerInchY() / 96.0};
    }();
    return scale;
}

// Null when the shell, its main window or an MDI area inside it is missing; the two opening
// functions then give up before they make a frame.
QMdiArea* mainArea() {
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    QWidget* main = shell ? shell->mainWindow() : nullptr;
    return main ? main->findChild<QMdiArea*>() : nullptr;
}

// A frame in the area, registered with the ribbon and showing the object; null when the ribbon
// refuses it.
CVx3dFrm* newFrameIn(QMdiArea& area, GraphObject& object) {
    auto* made = new CVx3dFrm;
    area.addSubWindow(made);
    if (!made->createClient()) {
        // The constructor set WA_DeleteOnClose, so closing also frees the frame; the pointer must
        // not be used after this.
        made->close();
        return nullptr;
    }
    made->attachObject(&object);
    made->setFrameTitle(QString::fromUtf8(object.getPath()));
    return made;
}

// The focus goes to the view window rather than the frame, so that keys reach the view first.
void activate(QMdiArea& area, CVx3dFrm& frame) {
    area.setActiveSubWindow(&frame);
    frame.view()->setFocus();
}

} // namespace

CVx3dFrm::CVx3dFrm() : view_(new CSrcView) {
    if (std::find(openFrames().begin(), openFrames().end(), this) == openFrames().end())
        openFrames().push_back(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The MDI window becomes the owner of the view window, which is why the destructor does not
    // delete it.
    setWidget(view_);
    view_->setFrame(this);
    setMinimumSize(minimumTrackSize);
    setGeometry(initialRect());
    // The signal brings the old and the new state together; stateChanged needs both to see an
    // activation.
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
                stateChanged(oldState, newState);
            });
}

CVx3dFrm::~CVx3dFrm() {
    // The MDI window reports its last state change while it goes, when this part is gone.
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, nullptr);
    std::vector<CVx3dFrm*>& frames = openFrames();
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
}

const std::vector<CVx3dFrm*>& CVx3dFrm::frames() {
    return openFrames();
}

// At a factor of 1.25 the default rectangle 10, 10, 700, 500 becomes 12, 12, 875, 625, as
// fractions are cut off.
QRect CVx3dFrm::initialRect() {
    const ScreenScale scale = screenScale();
    return {static_cast<int>(defaultRect.x() * scale.x),
            static_cast<int>(defaultRect.y() * scale.y),
            static_cast<int>(defaultRect.width() * scale.x),
            static_cast<int>(defaultRect.height() * scale.y)};
}

CVx3dFrm* CVx3dFrm::openInMainWindow(GraphObject* object) {
    QMdiArea* area = mainArea();
    if (!area || !object)
        return nullptr;
    // Asked before the new frame joins the area and can become the active window itself.
    const QMdiSubWindow* active = area->activeSubWindow();
    const bool opensMaximised = active && active->isMaximized();
    CVx3dFrm* made = newFrameIn(*area, *object);
    if (!made)
        return nullptr;
    // The fit comes after the angles, because what fills the window depends on the direction of
    // view.
    if (OptView* view = made->optView()) {
        view->setAngles({defaultAngleX, 0, defaultAngleZ});
        view->applyCamera();
        view->fitPaths({});
    }
    // The area maximises it as it shows it; restored, it takes the default rectangle.
    if (opensMaximised)
        made->setGeometry(defaultRestoredRect);
    made->show();
    activate(*area, *made);
    return made;
}

CVx3dFrm* CVx3dFrm::showing(const GraphObject* object) {
    for (CVx3dFrm* frame3d : frames())
        if (frame3d->optView() && frame3d->optView()->object() == object)
            return frame3d;
    return nullptr;
}

CVx3dFrm* CVx3dFrm::openOrBringToTop(GraphObject* object) {
    if (CVx3dFrm* shown = showing(object)) {
        shown->bringToTop();
        return shown;
    }
    return openInMainWindow(object);
}

// The frame is answered even when it has no view; then nothing is selected.
CVx3dFrm* CVx3dFrm::showObjectsIn(GraphObject* object, const std::vector<GraphObject*>& shown,
                                  bool fit) {
    CVx3dFrm* frame3d = openOrBringToTop(object);
    if (frame3d && frame3d->optView())
        frame3d->optView()->selectObjects(shown, fit);
    return frame3d;
}

CVx3dFrm* CVx3dFrm::openStored(GraphObject* object, const CameraData& record) {
    QMdiArea* area = mainArea();
    if (!area || !object)
        return nullptr;
    CVx3dFrm* made = newFrameIn(*area, *object);
    if (!made)
        return nullptr;
    if (OptView* view = made->optView())
        view->applyCameraData(record);
    // The rectangle is set before the show state, so that a window opening maximised or minimised
    // has it to go back to.
    made->setGeometry(storedPlacement(record, area->viewport()->size()));
    // Only the low four bits hold the show state: 2 maximised, 1 minimised, anything else normal.
    switch (record.windowMode & 0xF) {
    case 2:
        made->showMaximized();
        break;
    case 1:
        made->showMinimized();
        break;
    default:
        made->showNormal();
    }
    activate(*area, *made);
    return made;
}

OptView::FramePlacement CVx3dFrm::placementOf(const OptView& view) {
    OptView::FramePlacement placement;
    const auto shows = [&view](const CVx3dFrm* frame3d) { return frame3d->optView() == &view; };
    const auto found = std::find_if(frames().begin(), frames().end(), shows);
    if (found == frames().end())
        return placement;
    const CVx3dFrm& frame3d = **found;
    placement.minimised = frame3d.isMinimized();
    placement.maximised = frame3d.isMaximized();
    // For a minimised or maximised frame geometry() is the rectangle of that state, so the normal
    // one is stored instead.
    const QRect restored =
        placement.minimised || placement.maximised ? frame3d.normalGeometry() : frame3d.geometry();
    placement.top = restored.top();
    placement.left = restored.left();
    // Top plus height, since QRect::bottom() is one less: top 50 and height 500 store 550, and
    // storedPlacement gets 500 back as the difference.
    placement.bottom = restored.top() + restored.height();
    placement.right = restored.left() + restored.width();
    if (QMdiArea* area = frame3d.mdiArea()) {
        // Bottom first: the frames after this one lie in front of it.
        const QList<QMdiSubWindow*> stacked = area->subWindowList(QMdiArea::StackingOrder);
        // The list runs from back to front: of three windows the front one has place 2 and stores
        // 0, the rearmost stores 2. The const_cast serves the search alone.
        const auto place = stacked.indexOf(const_cast<CVx3dFrm*>(&frame3d));
        if (place >= 0)
            placement.zOrder = static_cast<std::int32_t>(stacked.size() - 1 - place);
    }
    return placement;
}

void CVx3dFrm::storeOpenWindows(RootObject& root) {
    ModelViewRecords::storeOpenWindows(root, [](const OptView& view) {
        ModelViewRecords::WindowState state;
        view.makeMainCameraData(state.viewpoint, placementOf(view));
        state.gridShown = view.gridVisible();
        return state;
    });
}

// With a client area of 1008 by 808 the limits are 1000 and 800. A record with left 1200, right
// 1900, top 50 and bottom 550 opens at 200, 50 with 700 by 500. With right at 5 and left at -695
// it opens at left -350, half of it showing.
QRect CVx3dFrm::storedPlacement(const CameraData& record, QSize clientArea) {
    if (record.windowTop == 0 && record.windowLeft == 0 && record.windowBottom == 0 &&
        record.windowRight == 0)
        return defaultRestoredRect;
    const int width = record.windowRight - record.windowLeft;
    const int height = record.windowBottom - record.windowTop;
    const int clientWidth = clientArea.width() - 8;
    const int clientHeight = clientArea.height() - 8;
    int left = record.windowLeft;
    int top = record.windowTop;
    // A window left on a screen further right comes back into the area; one that lay almost
    // wholly left of it shows half.
    if (record.windowRight >= 10) {
        if (clientWidth > 0)
            left %= clientWidth;
    } else {
        left = -(width / 2);
    }
    // A top from -12 to -1 stays as it is, because the remainder of a negative number keeps its
    // sign: -5 % 800 is -5.
    if (top < -12)
        top = 0;
    else if (clientHeight > 0)
        top %= clientHeight;
    return {left, top, width, height};
}

void CVx3dFrm::bringToTop() {
    if (isMinimized())
        showNormal();
    if (QMdiArea* area = mdiArea())
        activate(*area, *this);
}

// Without a shell or a ribbon this counts as success, so that the frame opens unregistered.
bool CVx3dFrm::createClient() {
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    if (!shell || !shell->GetRibbonBar())
        return true;
    const auto texts = reinterpret_cast<const void*>(&EngineStrings::find);
    return shell->RegisterChildWindow(windowOf(this), ribbonContextId, texts, nullptr, 0);
}

OptView* CVx3dFrm::attachObject(GraphObject* object) {
    if (!view_)
        return nullptr;
    const QSize size = view_->size();
    // The render context is made at the view window's present size. The view is handed over before
    // updateVisibility, which finds it through that window.
    OptView* view =
        OptViewList::createView(CSrcView::makeRenderContext(size.width(), size.height()), object);
    view_->setView(view);
    if (view)
        view->setFrameWindow(this);
    updateVisibility();
    return view;
}

bool CVx3dFrm::onCommand(unsigned command, bool fromAccelerator) {
    return view_ && view_->onCommand(command, fromAccelerator);
}

CSrcView::CommandState CVx3dFrm::commandState(unsigned command) const {
    return view_ ? view_->commandState(command) : CSrcView::CommandState{};
}

// The title is kept whole in title_ and the tooltip; GetFrameText reads title_ and may shorten the
// caption, so title_ is set first.
void CVx3dFrm::setFrameTitle(const QString& title) {
    title_ = title;
    setToolTip(title);
    setWindowTitle(GetFrameText());
}

QString CVx3dFrm::GetFrameText() const {
    return CViewChildFrame::tabCaption(*this, title_);
}

void CVx3dFrm::closeEvent(QCloseEvent* event) {
    // The dialogs of this window's view close; those of other 3D windows stay.
    if (OptView* view = optView())
        DlgBase::ownerViewClosed(view);
    QMdiSubWindow::closeEvent(event);
}

void CVx3dFrm::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    QMdiArea* area = mdiArea();
    // Qt reports Shift+Tab as Key_Backtab, so both forms count as going backwards. The key is used
    // up here and does not reach the base class.
    if (control && area && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        if (event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier))
            area->activatePreviousSubWindow();
        else
            area->activateNextSubWindow();
        return;
    }
    if (control && event->key() == Qt::Key_F4) {
        close();
        return;
    }
    QMdiSubWindow::keyPressEvent(event);
}

void CVx3dFrm::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    // A new width leaves a different room for the caption, so it is shortened afresh from the
    // whole title.
    if (!title_.isEmpty())
        setWindowTitle(GetFrameText());
    updateVisibility();
}

void CVx3dFrm::changeEvent(QEvent* event) {
    QMdiSubWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        updateVisibility();
}

void CVx3dFrm::stateChanged(Qt::WindowStates oldState, Qt::WindowStates newState) {
    OptView* view = optView();
    if (!view)
        return;
    // Only the step from inactive to active counts; a further state change of an active frame does
    // not announce it again.
    const bool activated = !(oldState & Qt::WindowActive) && (newState & Qt::WindowActive);
    if (activated) {
        OptViewList::makeCurrent(view);
        if (IFrameWindowViewers* shell = IFrameWindowViewers::installed())
            shell->SetActiveMDIChild(windowOf(this));
    }
    updateVisibility();
    // A sibling maximised or restored over this one changes what it hides.
    if (QMdiArea* area = mdiArea())
        for (QMdiSubWindow* sibling : area->subWindowList())
            if (auto* other = dynamic_cast<CVx3dFrm*>(sibling); other && other != this)
                other->updateVisibility();
}

// The active window may be of any kind, not just a 3D frame; a maximised one hides the others
// behind it.
bool CVx3dFrm::hiddenByMaximisedSibling() const {
    const QMdiArea* area = mdiArea();
    const QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr;
    return active && active != this && active->isMaximized();
}

void CVx3dFrm::updateVisibility() {
    if (OptView* view = optView())
        view->setFrameVisible(!isMinimized() && !hiddenByMaximisedSibling());
}
