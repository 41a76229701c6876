/*
 * Ties the MDI child windows to the core: a frame holds a link to its object and sends commands,
 * state questions and close requests through the facade. openFrame makes the frame, adds it to the
 * main window's MDI area and calls createClient, closing the frame again if that fails. A close by
 * the user needs the core's consent, which it gives by calling closeFrame; beingDestroyed_ carries
 * that answer back to closeEvent. The frames share one registry, which gives the instance count.
 * Captions are shortened to a tab's share of the area and worked out again on resizing.
 */
#include "KorvantUI/framework/CViewChildFrame.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPixmap>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Every live child window; a closed one's place takes the last.
std::vector<CViewChildFrame*>& registry() {
    // Built on first use. The pointers are not owned; a frame enters in its constructor and leaves
    // when it closes or is destroyed.
    static std::vector<CViewChildFrame*> frames;
    return frames;
}

using Rule = CommandRule;

constexpr Rule::Condition exists{Rule::objectExists};
constexpr Rule::Condition unchecked{Rule::never};

// The commands every child window knows: the event controller's.
constexpr Rule childRules[] = {
    {34216, 34217, exists, unchecked}, // open the controller, reset
    {34220, 34220, exists, unchecked}, // delete units
    {1728, 1728, exists, unchecked},   // single step
    {3342, 3342, exists, unchecked},   // single step into the debugger
    {33208, 33208, exists, unchecked}, // speed slider
    {34218, 34218, {Rule::runningAnimated}, {Rule::runningAnimated}},
    {34219, 34219, {Rule::runningFast}, {Rule::runningFast}},
    {33206, 33206, exists, {Rule::realTime}},
};

} // namespace

QMdiArea* CViewChildFrame::mainMdiArea() {
    IFrameWindowViewers* shell = DialogIF::shellServices();
    // Null while there is no shell or main window; openFrame then makes no frame.
    QWidget* main = shell ? shell->mainWindow() : nullptr;
    return main ? main->findChild<QMdiArea*>() : nullptr;
}

CViewChildFrame::CViewChildFrame(ObjLink* link) : link_(link) {
    registry().push_back(this);
    // An accepted close also deletes the frame, and its destructor then gives back the link.
    setAttribute(Qt::WA_DeleteOnClose);
}

CViewChildFrame::~CViewChildFrame() {
    // A frame that was closed has left the registry already; unregister then finds nothing and
    // returns.
    unregister();
    VantrixAPI* facade = DialogIF::facade();
    // link_ is cleared before the call, so nothing reached from ForgetObjLink finds the old link
    // in this frame.
    if (ObjLink* link = std::exchange(link_, nullptr); link && facade)
        facade->ForgetObjLink(link);
}

// The last entry fills the gap, so the order is not kept: removing A from A, B, C leaves C, B.
void CViewChildFrame::unregister() {
    std::vector<CViewChildFrame*>& frames = registry();
    const auto found = std::find(frames.begin(), frames.end(), this);
    if (found == frames.end())
        return;
    *found = frames.back();
    frames.pop_back();
}

int CViewChildFrame::getInstanceCount() {
    return static_cast<int>(registry().size());
}

CViewChildFrame* CViewChildFrame::openFrame(const std::function<CViewChildFrame*(ObjLink*)>& make,
                                            NwObj* object, const QRect* rect) {
    VantrixAPI* facade = DialogIF::facade();
    // Checked before GetObjLink, so that no link is taken when there is nowhere to put a frame.
    if (!facade || !mainMdiArea())
        return nullptr;
    return openFrame(make, facade->GetObjLink(object), rect);
}

// Takes over one user of the link in every outcome: without an MDI area the link is given back
// here if there is a facade, otherwise it passes to the frame.
CViewChildFrame* CViewChildFrame::openFrame(const std::function<CViewChildFrame*(ObjLink*)>& make,
                                            ObjLink* link, const QRect* rect) {
    VantrixAPI* facade = DialogIF::facade();
    QMdiArea* area = mainMdiArea();
    if (!facade || !area) {
        if (facade)
            facade->ForgetObjLink(link);
        return nullptr;
    }
    // From here on the frame's destructor gives back the link, so a later failure needs only
    // closeFrame.
    CViewChildFrame* frame = make(link);
    area->addSubWindow(frame);
    if (rect)
        frame->setGeometry(*rect);
    if (const ImageFile::Picture icon = facade->GetIcon(frame->link_); !icon.argb.empty())
        frame->setIcon(QIcon(QPixmap::fromImage(ImageFile::toImage(icon))));
    if (!frame->createClient()) {
        // closeFrame rather than close: the core is not asked about a window whose creation
        // failed.
        frame->closeFrame();
        return nullptr;
    }
    return frame;
}

bool CViewChildFrame::createClient() {
    VantrixAPI* facade = DialogIF::facade();
    IFrameWindowViewers* shell = DialogIF::shellServices();
    if (facade && shell)
        shell->SetSpeedSliderPos(static_cast<unsigned>(facade->GetEventCtlSimSpeed(link_)));
    return true;
}

bool CViewChildFrame::registerRibbonContext(int contextId) {
    IFrameWindowViewers* shell = DialogIF::shellServices();
    // Having no ribbon counts as success, since there is nothing to register with.
    if (!shell || !shell->GetRibbonBar())
        return true;
    const auto texts = reinterpret_cast<const void*>(&DialogIF::LoadString);
    return shell->RegisterChildWindow(reinterpret_cast<IFrameWindowViewers::Window*>(this),
                                      contextId, texts, nullptr, 0);
}

void CViewChildFrame::setIcon(const QIcon& icon) {
    setWindowIcon(icon);
}

bool CViewChildFrame::createView(QWidget* view) {
    if (!view)
        return false;
    // A view that is already the frame's widget is not set again; the call then only shows,
    // activates and focuses it.
    if (widget() != view)
        setWidget(view);
    show();
    if (QMdiArea* mdi = area())
        mdi->setActiveSubWindow(this);
    // Comes last because activating a subwindow can move the focus by itself.
    view->setFocus();
    return true;
}

QMdiArea* CViewChildFrame::area() const {
    return mdiArea();
}

void CViewChildFrame::closeFrame() {
    // Set before close(), whose closeEvent reads it and then skips the question to the core.
    beingDestroyed_ = true;
    close();
}

void CViewChildFrame::closeEvent(QCloseEvent* event) {
    VantrixAPI* facade = DialogIF::facade();
    if (beingDestroyed_ || !facade || !link_) {
        // Leaves the registry now rather than in the destructor: deletion on close is deferred,
        // and getInstanceCount would count the frame until then.
        unregister();
        QMdiSubWindow::closeEvent(event);
        return;
    }
    // The core decides whether the window closes; it agrees by calling closeFrame.
    facade->OnCancel(closeRequestLink());
    // A closeFrame made inside OnCancel is a close() within a close(), which Qt does not carry out
    // a second time. The flag it sets is the consent, and this outer event does the closing.
    // Without consent the event is ignored and the window stays.
    if (beingDestroyed_) {
        unregister();
        QMdiSubWindow::closeEvent(event);
    } else {
        event->ignore();
    }
}

void CViewChildFrame::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    QMdiArea* mdi = area();
    // Ctrl+Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift; both go to the previous
    // window.
    if (control && mdi && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        if (event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier))
            mdi->activatePreviousSubWindow();
        else
            mdi->activateNextSubWindow();
        return;
    }
    if (control && event->key() == Qt::Key_F4) {
        // Runs through closeEvent, so the core is asked here too.
        close();
        return;
    }
    QMdiSubWindow::keyPressEvent(event);
}

// A command takes one of three routes: the event controller, the object's dialog actions, or, for
// every number in neither list, the network. Without a facade or link it is reported as not
// handled.
bool CViewChildFrame::onCommand(unsigned command, bool fromAccelerator) {
    // The event controller's single step, debugger, speed, real time and factor, and its
    // open, reset, start or stop, start without animation and delete units.
    static constexpr unsigned controllerCommands[] = {1728,  1729,  1733,  1746,  1747,
                                                      34216, 34217, 34218, 34219, 34220};
    // The 3D commands, as actions of the object's dialog (34205 is its action 350).
    static constexpr unsigned threeDCommands[] = {3530, 34205, 34264};
    VantrixAPI* facade = DialogIF::facade();
    if (!facade || !link_)
        return false;
    if (std::find(std::begin(controllerCommands), std::end(controllerCommands), command) !=
        std::end(controllerCommands))
        return facade->OnObjectEventCtlCommand(link_, command, fromAccelerator);
    if (std::find(std::begin(threeDCommands), std::end(threeDCommands), command) !=
        std::end(threeDCommands)) {
        // The other two pass under their own number, 3530 as action 3530. The command counts as
        // handled whatever the action does.
        facade->InvokeAttribute(link_, command == 34205 ? 350 : static_cast<int>(command));
        return true;
    }
    return facade->OnObjectNetworkCommand(link_, command, fromAccelerator);
}

// A command without a rule is enabled and unchecked. 1728 has one: enabled while the object
// exists, never checked. 33206 is enabled on the same condition and checked while the controller
// runs in real time.
CViewChildFrame::CommandState CViewChildFrame::commandState(unsigned command) const {
    const CommandRule* rule = CommandRule::find(childRules, command);
    return rule ? stateBy(*rule) : CommandState{true, false};
}

CViewChildFrame::CommandState CViewChildFrame::stateBy(const CommandRule& rule) const {
    return {holds(rule.enabled), holds(rule.checked)};
}

bool CViewChildFrame::holds(const CommandRule::Condition& condition) const {
    VantrixAPI* facade = DialogIF::facade();
    // Guards every test that hands link_ to the core. Without a facade or link those tests are
    // false, the negated ones notFlag and notClass included. The two running tests concern no
    // single object and need only the facade.
    const bool known = facade && link_;
    switch (condition.test) {
    case CommandRule::always:
        return true;
    case CommandRule::never:
        return false;
    case CommandRule::flag:
        return known && facade->IsNetworkFlagSet(link_, condition.flag);
    case CommandRule::notFlag:
        return known && !facade->IsNetworkFlagSet(link_, condition.flag);
    case CommandRule::objectExists:
        return known && facade->GetNwObj(link_) != nullptr;
    case CommandRule::hasOrigin:
        return known && facade->GetOrigin(link_) != nullptr;
    case CommandRule::notClass:
        return known && !facade->IsClass(link_);
    case CommandRule::runningAnimated:
        return facade && facade->IsStartStopChecked();
    case CommandRule::runningFast:
        return facade && facade->IsFastForwardChecked();
    case CommandRule::realTime:
        return known && facade->IsEventCtlRealTime(link_);
    case CommandRule::selection:
        return known && facade->IsNetworkSelection(link_);
    case CommandRule::selectedObject:
        return known && facade->GetTheSelectedObjInNetwork(link_, false) != nullptr;
    case CommandRule::selectedFrame: {
        NwObj* selected = known ? facade->GetTheSelectedObjInNetwork(link_, false) : nullptr;
        // GetObjLink gives a link that has to be given back, so the answer is stored in isFrame
        // before forgetIt is called.
        ObjLink* selectedLink = selected ? facade->GetObjLink(selected) : nullptr;
        const bool isFrame = selectedLink && facade->IsNetwork(selectedLink);
        if (selectedLink)
            selectedLink->forgetIt();
        return isFrame;
    }
    case CommandRule::selectedIcon:
        return known && facade->IsIcon(link_);
    case CommandRule::selectedPanelCarrier:
        return known && facade->CanHaveDashboard(facade->GetTheSelectedObjInNetwork(link_, false));
    case CommandRule::selectedIconOrCurve:
        return known && facade->IsIconOrPolycurve(link_);
    case CommandRule::originOrSelected:
        return known && (facade->GetOrigin(link_) != nullptr ||
                         facade->GetTheSelectedObjInNetwork(link_, false) != nullptr);
    // A class passes only while something is selected in it; any other object passes without a
    // selection.
    case CommandRule::notClassOrSelected:
        return known && (!facade->IsClass(link_) ||
                         facade->GetTheSelectedObjInNetwork(link_, false) != nullptr);
    case CommandRule::selectionOrFlag:
        return known && (facade->IsNetworkSelection(link_) ||
                         facade->IsNetworkFlagSet(link_, condition.flag));
    case CommandRule::flagAndOrigin:
        return known && facade->IsNetworkFlagSet(link_, condition.flag) &&
               facade->GetOrigin(link_) != nullptr;
    }
    return false;
}

void CViewChildFrame::moveToScreenCoord(const QRect& screenRect) {
    QMdiArea* mdi = area();
    if (isMaximized() || !mdi)
        return;
    // The screen position is turned into the viewport's coordinates, in which a subwindow is
    // placed.
    QRect placed(mdi->viewport()->mapFromGlobal(screenRect.topLeft()), screenRect.size());
    const QRect client = mdi->viewport()->rect();
    // Right and bottom are corrected before left and top, so a frame too large for the area keeps
    // its top left corner in view. A frame 1000 wide at x 50 in an area 800 wide first moves to
    // -200, then to 0.
    if (placed.right() > client.right())
        placed.moveRight(client.right());
    if (placed.left() < 0)
        placed.moveLeft(0);
    if (placed.bottom() > client.bottom())
        placed.moveBottom(client.bottom());
    if (placed.top() < 0)
        placed.moveTop(0);
    setGeometry(placed);
}

void CViewChildFrame::setFrameTitle(const QString& title) {
    // The full title is kept, because each new caption is cut from it and not from the caption
    // shown before. The tool tip shows it uncut.
    title_ = title;
    setToolTip(title);
    setWindowTitle(GetFrameText());
}

QString CViewChildFrame::elidedCaption(const QString& text, int width,
                                       const QFontMetrics& metrics) {
    QString rest = text;
    QString shown = text;
    // Characters go from the front, one at a time, until the text fits or no dot is left, so the
    // part after the last dot stays whole even when it is too wide. In a very narrow tab
    // "Model.Line.Buffer" ends as "…Buffer", and a title without a dot is not cut at all.
    while (metrics.horizontalAdvance(shown) > width && rest.contains(u'.')) {
        rest.remove(0, 1);
        shown = QChar(0x2026) + rest;
    }
    return shown;
}

QString CViewChildFrame::GetFrameText() const {
    return tabCaption(*this, title_);
}

QString CViewChildFrame::tabCaption(const QMdiSubWindow& window, const QString& title) {
    QMdiArea* mdi = window.mdiArea();
    if (!mdi)
        return title;
    const QList<QMdiSubWindow*> tabs = mdi->subWindowList();
    // A window not yet in the list counts as one more tab: an area 900 wide with two others listed
    // leaves it 300 pixels.
    const int count = static_cast<int>(tabs.size()) + (tabs.contains(&window) ? 0 : 1);
    const int width = count ? mdi->width() / count : mdi->width();
    return elidedCaption(title, width, QFontMetrics(window.font()));
}

void CViewChildFrame::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    // An empty title_ means that setFrameTitle has given no text yet, so the window title is left
    // alone.
    if (!title_.isEmpty())
        setWindowTitle(GetFrameText());
}
