/*
 * Runs the life of a dialog from construction through OK, Apply or Cancel to its removal. The
 * constructor enters it in a shared list, which findOpenObjectDialog and ownerViewClosed search; a
 * link to the object or a watched scene path reports when the edited thing goes. OK and Cancel
 * both end in close, which leaves a modal dialog to its caller and schedules a modeless one for
 * deletion. The dialog must be bound before lookups by object or path can find it.
 */
#include "Korvant3D/dialogs/DlgBase.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

#include <algorithm>

namespace {

std::vector<DlgBase*>& openList() {
    static std::vector<DlgBase*> open;
    return open;
}

// Falls only in the destructor, so it also counts closed dialogs that still await deletion and can
// exceed the length of the open list.
int liveDialogs = 0;

QWidget* mainWindow() {
    VantrixAPI* facade = DialogIF::facade();
    IFrameWindowViewers* frame = facade ? facade->mainFrame() : nullptr;
    return frame ? frame->mainWindow() : nullptr;
}

} // namespace

DlgBase::DlgBaseObjectLink::DlgBaseObjectLink(GraphObject& object, DlgBase& dialog)
    : object_(&object), dialog_(dialog) {
    object.addDeletionObserver(this);
}

// After objectDeleted the pointer is null, so a deleted object is not asked to remove its
// observer.
DlgBase::DlgBaseObjectLink::~DlgBaseObjectLink() {
    if (object_)
        object_->removeDeletionObserver(this);
}

void DlgBase::DlgBaseObjectLink::objectDeleted() {
    // Cleared before the dialog is told, so that GetLinkedObject already returns null while it
    // closes.
    object_ = nullptr;
    dialog_.OnObjectDeleted();
}

DlgBase::DlgBase(int templateId, bool watchesPath, QWidget* parent)
    : CBaseDialog(parent), templateId_(templateId), watchesPath_(watchesPath) {
    openList().push_back(this);
    ++liveDialogs;
}

DlgBase::~DlgBase() {
    stopPathWatch();
    leaveOpenList();
    objectLink_.reset();
    // A modal dialog's window goes with it.
    if (modal_)
        requestViewRedraw();
    --liveDialogs;
}

KvPath DlgBase::objectPath(GraphObject& object) {
    KvPath path;
    if (KvObject* node = object.sceneNode())
        path.append(JtRef<JtNode>(node));
    return path;
}

const std::vector<DlgBase*>& DlgBase::openDialogs() {
    return openList();
}

int DlgBase::instanceCount() {
    return liveDialogs;
}

void DlgBase::ownerViewClosed(const OptView* view) {
    // Closing removes entries from the open list, so the matches are collected first. QPointer
    // turns null if closing one dialog destroys another. A null view matches nothing; otherwise it
    // would match the dialogs without an owner view.
    std::vector<QPointer<DlgBase>> owned;
    for (auto dialog = openList().rbegin(); dialog != openList().rend(); ++dialog)
        if (view && (*dialog)->ownerView_ == view)
            owned.emplace_back(*dialog);
    for (const QPointer<DlgBase>& dialog : owned)
        if (dialog)
            dialog->OnObjectDeleted();
}

void DlgBase::refreshDialogTitles() {
    for (DlgBase* dialog : openList())
        if (dialog->ShowsObjectInTitle())
            dialog->SetTitle();
}

// The old link goes first, so passing null leaves the dialog unbound. The scene path is not
// touched, and while one is set it takes precedence over the object in GetSceneNode and SetTitle.
bool DlgBase::SetGraphObject(GraphObject* object) {
    objectLink_.reset();
    if (!object)
        return false;
    objectLink_ = std::make_unique<DlgBaseObjectLink>(*object, *this);
    return true;
}

void DlgBase::SetScenePath(const KvPath& path) {
    SetGraphObject(nullptr);
    scenePath_ = path;
}

GraphObject* DlgBase::GetLinkedObject() const {
    return objectLink_ ? objectLink_->object() : nullptr;
}

GraphObject* DlgBase::GetGraphObject() const {
    return GetLinkedObject();
}

JtNode* DlgBase::GetLinkedSceneNode() const {
    if (scenePath_.length() > 0)
        return scenePath_.node(0);
    GraphObject* object = GetLinkedObject();
    return object ? object->sceneNode() : nullptr;
}

// Differs from GetLinkedSceneNode in asking GetGraphObject, which a derived class can override
// separately.
JtNode* DlgBase::GetSceneNode() const {
    if (scenePath_.length() > 0)
        return scenePath_.node(0);
    GraphObject* object = GetGraphObject();
    return object ? object->sceneNode() : nullptr;
}

bool DlgBase::shows(const KvPath& path) const {
    if (path.length() == 0)
        return !GetGraphObject() && scenePath_.length() == 0;
    // A path of one node is matched by object, provided the dialog has no scene path of its own;
    // other paths are compared whole.
    if (path.length() == 1 && scenePath_.length() == 0) {
        GraphObject* object = GetGraphObject();
        return object && path.graphObject() == object;
    }
    return scenePath_.compare(path);
}

void DlgBase::CheckScenePath() {
    // The closing flag lets the queued close be posted only once, although this runs before every
    // event, including the one that delivers that close.
    if (closing_ || isLinkedObjectPath(scenePath_))
        return;
    stopPathWatch();
    scenePath_.clear();
    closing_ = true;
    // As a close posted to the window: the dialog goes once the current event is done.
    QMetaObject::invokeMethod(
        this, [this] { OnCancel(); }, Qt::QueuedConnection);
}

void DlgBase::OnObjectDeleted() {
    OnCancel();
}

void DlgBase::OnApplyButton() {
    ApplyValues();
    requestViewRedraw();
}

void DlgBase::EmbedPropertySheet(int placeholderId, QTabWidget& sheet) {
    sheet.setParent(this);
    sheet.setFocusPolicy(Qt::TabFocus);
    sheet.setFont(font());
    if (QWidget* placeholder = control(placeholderId)) {
        sheet.setGeometry(placeholder->geometry());
        placeholder->hide();
    }
    sheet.show();
    // Three pages are visited as 2, 1, 0; an empty sheet skips the loop.
    for (int index = sheet.count(); index-- > 0;)
        sheet.setCurrentIndex(index);
}

void DlgBase::buildWindow() {
    if (const DialogTemplate* layout = DialogTemplates::find(templateId_))
        DialogTemplates::build(*layout, *this);
    OnInitDialog();
}

int DlgBase::Create() {
    return CBaseDialog::Create(templateId_);
}

int DlgBase::DoModal() {
    // Set before the run because close decides by it whether the dialog deletes itself.
    modal_ = true;
    if (!parentWidget())
        if (QWidget* owner = mainWindow())
            setParent(owner, windowFlags() | Qt::Dialog);
    // Building twice would connect the buttons twice, and one click on OK would then run OnOK
    // twice.
    if (!built_)
        buildWindow();
    return CBaseDialog::DoModal();
}

void DlgBase::OnOK() {
    // A closed modeless dialog lives on until its deferred deletion; a late OK must not write the
    // values again.
    if (windowGone_)
        return;
    // The values are written before closing because close clears the scene path.
    ApplyValues();
    requestViewRedraw();
    close(QDialog::Accepted);
}

void DlgBase::OnCancel() {
    if (windowGone_)
        return;
    close(QDialog::Rejected);
}

void DlgBase::close(int result) {
    // Set before done, so that events sent while the window hides do not make CheckScenePath post
    // another close.
    closing_ = true;
    scenePath_.clear();
    QDialog::done(result);
    leaveOpenList();
    // A modal window goes at the end of its run; the dialog stays for its caller.
    if (modal_) {
        OnDestroyDialog();
        return;
    }
    OnDestroyDialog();
    windowGone_ = true;
    requestViewRedraw();
    // Deferred, because close is often reached from a button's click or an event of this very
    // dialog, which still has to return through it.
    deleteLater();
}

void DlgBase::OnDestroyDialog() {
    if (timerId_) {
        closing_ = true;
        scenePath_.clear();
        stopPathWatch();
    }
    leaveOpenList();
}

void DlgBase::SetTitle() {
    if (ShowsObjectInTitle() && scenePath_.length() > 0) {
        composeTitle(QString::fromStdString(getPathText(scenePath_)));
        return;
    }
    GraphObject* object = ShowsObjectInTitle() ? GetGraphObject() : nullptr;
    if (object) {
        composeTitle(QString::fromUtf8(object->getPath()));
        return;
    }
    if (!baseTitle_.isEmpty())
        setWindowTitle(baseTitle_);
}

void DlgBase::composeTitle(const QString& path) {
    // Path "/A/B" with base title "Settings" gives "/A/B - Settings".
    setWindowTitle(baseTitle_.isEmpty() ? path : path + QStringLiteral(" - ") + baseTitle_);
}

void DlgBase::PlaceBesideOwner() {
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QRect ownerRect;
    QRect work;
    if (owner && owner->isVisible() && !owner->isMinimized()) {
        ownerRect = owner->frameGeometry();
        QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
        work = screen ? screen->availableGeometry() : ownerRect;
    } else {
        // Without a visible owner, the work area of the main window's screen serves as the owner's
        // rectangle.
        QWidget* main = mainWindow();
        QScreen* screen =
            main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
        work = screen ? screen->availableGeometry() : QRect();
        ownerRect = work;
    }
    const QSize size = frameGeometry().size();
    // Left plus width is used because QRect::right() is one pixel less. An owner from x = 100, 800
    // wide, on a 1920 wide area puts a 300 wide dialog at min(900, 1920) - 300 = 600.
    int x =
        std::min(ownerRect.left() + ownerRect.width(), work.left() + work.width()) - size.width();
    // The left limit is applied last, so a dialog wider than the work area keeps its left edge in
    // view; the top is treated alike.
    x = std::max(x, work.left());
    int y = ownerRect.top() + ownerRect.height() / 2 - size.height() / 2;
    y = std::min(y, work.top() + work.height() - size.height());
    y = std::max(y, work.top());
    // This dialog is in the count already: the first steps by 0, the second by 32, the fourth by
    // 96 and the fifth by 0 again.
    y += ((liveDialogs - 1) % cascadeSteps) * cascadeStep;
    move(x, y);
}

void DlgBase::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    built_ = true;
    // The template's caption, unless the opener gave one.
    if (baseTitle_.isEmpty())
        baseTitle_ = windowTitle();
    if (auto* ok = qobject_cast<QPushButton*>(control(okButtonId))) {
        ok->setDefault(true);
        QObject::connect(ok, &QAbstractButton::clicked, this, [this] { OnOK(); });
    }
    if (auto* cancel = button(cancelButtonId))
        QObject::connect(cancel, &QAbstractButton::clicked, this, [this] { OnCancel(); });
    if (auto* apply = button(applyButtonId))
        QObject::connect(apply, &QAbstractButton::clicked, this, [this] { OnApplyButton(); });
    if (centres_) {
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area =
            owner ? owner->frameGeometry() : (screen ? screen->availableGeometry() : QRect());
        // A 200 by 100 dialog has its centre at (99, 49), so an area centred on (500, 400) puts
        // its corner at (401, 351).
        move(area.center() - rect().center());
    }
    SetTitle();
    if (watchesPath_ && !timerId_)
        timerId_ = startTimer(pathWatchInterval);
}

bool DlgBase::event(QEvent* event) {
    // Tested before the event is handled, so that its handler does not work on a path that has
    // become invalid. The timer's ticks arrive here too, which keeps the test going while the
    // dialog is idle.
    if (watchesPath_)
        CheckScenePath();
    return CBaseDialog::event(event);
}

void DlgBase::stopPathWatch() {
    if (!timerId_)
        return;
    killTimer(timerId_);
    timerId_ = 0;
}

void DlgBase::leaveOpenList() {
    std::vector<DlgBase*>& open = openList();
    auto found = std::find(open.begin(), open.end(), this);
    // close, OnDestroyDialog and the destructor all come here, so finding the dialog already gone
    // is normal.
    if (found == open.end())
        return;
    // The last entry fills the gap.
    *found = open.back();
    open.pop_back();
}

void DlgBase::requestViewRedraw() const {
    if (redrawsViews_)
        OptViewList::requestRedraw();
}
