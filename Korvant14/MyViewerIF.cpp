/*
 * Carries the core's requests to the main window's parts: the model tree, output window, ribbon,
 * message bar and status bar. Nearly everything goes through the attached frame, and without one a
 * call does nothing or returns null, false or an empty value. Windows and tree items cross the
 * interface as opaque handles, which are the Qt pointers themselves under another type. Output
 * text is the one request passed on from other threads; the remaining calls touch widgets directly
 * and belong on the user interface thread.
 */
#include "Korvant14/MyViewerIF.h"

#include "Korvant14/CFavoritesView.h"
#include "Korvant14/CMainFrame.h"
#include "Korvant14/CModelTreeCtrl.h"
#include "Korvant14/CModelView.h"
#include "Korvant14/COutputEdit.h"
#include "Korvant14/COutputWnd.h"
#include "Korvant14/CRibbonBar.h"
#include "Korvant14/CToolboxView.h"
#include "Korvant14/CVisualManagerPL.h"
#include "Korvant14/ChildWindowRegistry.h"
#include "Korvant14/MainStatusBar.h"
#include "Korvant14/MessageBar.h"
#include "Korvant14/RecentFileList.h"
#include "Korvant14/RibbonLayoutTable.h"
#include "Korvant14/TreeImageList.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/startup/HiddenMessageWindow.h"
#include "KorvantCore/startup/MainWindowState.h"
#include "platform/ui/ImageFile.h"

#include <QApplication>
#include <QMdiArea>
#include <QMetaObject>
#include <QThread>

namespace {

QString fromUtf16(const char16_t* text) {
    return text ? QString::fromUtf16(text) : QString();
}

// Handles are plain casts, so one is valid only as long as its tree item exists.
QTreeWidgetItem* item(IFrameWindowViewers::TreeItem* handle) {
    return reinterpret_cast<QTreeWidgetItem*>(handle);
}

IFrameWindowViewers::TreeItem* handle(QTreeWidgetItem* item) {
    return reinterpret_cast<IFrameWindowViewers::TreeItem*>(item);
}

// The parameter converts any widget class to QWidget* before the cast. Reading a handle back must
// therefore cast to QWidget* first, not to a derived class.
IFrameWindowViewers::Window* window(QWidget* widget) {
    return reinterpret_cast<IFrameWindowViewers::Window*>(widget);
}

// The output window's line ends: CR LF and a lone CR as one line feed each.
QString withLineFeeds(const QString& text) {
    QString lines = text;
    // The pairs go first; otherwise "a\r\nb" would end up with two line feeds instead of one.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    return lines;
}

} // namespace

// The one instance is created at the first call and serves the whole process, whether or not a
// frame is attached.
MyViewerIF& MyViewerIF::instance() {
    static MyViewerIF services;
    return services;
}

IFrameWindowViewers* GetIFrameWindowViewers() {
    return &MyViewerIF::instance();
}

IFrameWindowViewers::Picture MyViewerIF::GetTreeImageIcon(int index) {
    if (!frame_)
        return {};
    return ImageFile::fromImage(TreeImageList::shared().image(index));
}

// Needs no frame, only a window; a null window has width 0.
int MyViewerIF::GetCaptionTextWidth(Window* window) {
    return window ? CVisualManagerPL::GetCaptionTextWidth(*reinterpret_cast<QWidget*>(window)) : 0;
}

void MyViewerIF::CloseAllMDIChildren() {
    if (frame_)
        frame_->mdiArea()->closeAllSubWindows();
}

IFrameWindowViewers::TreeItem* MyViewerIF::SetTreeRootText(const char16_t* text) {
    return frame_ ? handle(frame_->modelView()->tree()->setRootText(fromUtf16(text))) : nullptr;
}

IFrameWindowViewers::TreeItem* MyViewerIF::SetTreeRoot(const char16_t* text, NwObj* object,
                                                       bool noObject) {
    if (!frame_)
        return nullptr;
    return handle(frame_->modelView()->tree()->setRoot(fromUtf16(text), object, noObject));
}

IFrameWindowViewers::TreeItem* MyViewerIF::SyncTreeItem(const char* name, TreeItem* parent,
                                                        TreeItem* after, bool expanded, int image,
                                                        bool imageFromObject, NwObj* object) {
    // Without a parent nothing is synchronised and the result is null. A null `after` is handed on
    // to the tree as it is.
    if (!frame_ || !parent)
        return nullptr;
    return handle(frame_->modelView()->tree()->syncItem(QString::fromUtf8(name), item(parent),
                                                        item(after), expanded, image,
                                                        imageFromObject, object));
}

void MyViewerIF::DeleteRemainingTreeItems(TreeItem* parent, TreeItem* after) {
    if (frame_ && parent)
        frame_->modelView()->tree()->deleteRemaining(item(parent), item(after));
}

void MyViewerIF::EnsureTreeItemVisible(NwObj* object) {
    if (frame_)
        frame_->modelView()->tree()->ensureVisible(object);
}

void MyViewerIF::SelectTreeItem(NwObj* object) {
    if (frame_)
        frame_->modelView()->tree()->selectObject(object);
}

IFrameWindowViewers::Window* MyViewerIF::EditSelectedTreeItemLabel() {
    return frame_ ? window(frame_->modelView()->tree()->editSelectedLabel()) : nullptr;
}

void MyViewerIF::ForEachTreeItem(const std::function<void(ObjLink* link, bool expanded)>& visit) {
    if (frame_)
        frame_->modelView()->tree()->forEachItem(visit);
}

// False also while the view exists but it, or a window around it, is hidden.
bool MyViewerIF::IsModelTreeVisible() {
    return frame_ && frame_->modelView()->isVisible();
}

void MyViewerIF::RefreshModelTree() {
    if (frame_)
        frame_->modelView()->tree()->refresh();
}

void MyViewerIF::WriteToOutputA(const char* text, bool lineEnd) {
    // Null writes nothing, not even the line end. Other text takes the wide version's path,
    // including its thread check.
    if (text)
        WriteToOutput(BaseDLL::ConvertToUnicode(text), lineEnd);
}

void MyViewerIF::WriteToOutput(const char16_t* text, bool lineEnd) {
    if (!text)
        return;
    // Widgets may be touched only on their own thread, so text from elsewhere is posted as UTF-8
    // together with its line end flag. This check comes before the frame is looked at.
    if (QThread::currentThread() != COutputWnd::userInterfaceThread()) {
        // Dropped while the core has no mailbox.
        HiddenMessageWindow::post(HiddenMessageWindow::outputText, BaseDLL::ConvertToUtf8(text),
                                  lineEnd);
        return;
    }
    if (!frame_)
        return;
    QString lines = withLineFeeds(QString::fromUtf16(text));
    if (lineEnd)
        lines += u'\n';
    frame_->outputWnd()->append(lines);
}

void MyViewerIF::ShowOutputWindow(bool show) {
    if (frame_)
        frame_->showOutputWindow(show);
}

void MyViewerIF::ClearOutputWindow() {
    // Unlike writing, clearing from another thread is not posted but ignored.
    if (frame_ && QThread::currentThread() == COutputWnd::userInterfaceThread())
        frame_->outputWnd()->clear();
}

IFrameWindowViewers::Window* MyViewerIF::GetOutputEdit() {
    return frame_ ? window(frame_->outputWnd()->edit()) : nullptr;
}

std::optional<std::u16string> MyViewerIF::GetOutputText() {
    // No value means that there is no output window; an empty window gives an empty string.
    if (!frame_)
        return std::nullopt;
    return frame_->outputWnd()->edit()->toPlainText().toStdU16String();
}

IFrameWindowViewers::Window* MyViewerIF::GetToolboxHwnd() {
    return frame_ ? window(frame_->toolboxView()) : nullptr;
}

bool MyViewerIF::IsToolboxVisible() {
    return frame_ && frame_->toolboxView()->isVisible();
}

void MyViewerIF::ClearFavorites() {
    if (frame_)
        frame_->favoritesView()->clearFavorites();
}

void MyViewerIF::FillFavorites(const std::vector<std::string>& names) {
    if (frame_)
        frame_->favoritesView()->fillFavorites(names);
}

CRibbonBar* MyViewerIF::ribbon() const {
    return frame_ ? frame_->ribbonBar() : nullptr;
}

// Finds the ribbon's registry or creates it on first need, so every call that comes through here
// may bring it into being. Null only without a ribbon.
ChildWindowRegistry* MyViewerIF::childWindows() const {
    CRibbonBar* bar = ribbon();
    if (!bar)
        return nullptr;
    // The registry lives with the ribbon, found by its name.
    if (QObject* registry = bar->findChild<QObject*>(ChildWindowRegistry::objectNameText,
                                                     Qt::FindDirectChildrenOnly))
        return static_cast<ChildWindowRegistry*>(registry);
    return new ChildWindowRegistry(*bar, RibbonLayoutTable::entries());
}

IFrameWindowViewers::RibbonBar* MyViewerIF::GetRibbonBar() {
    // Cast straight from CRibbonBar*, unlike the window handles, so it must be cast back to
    // exactly that type.
    return reinterpret_cast<RibbonBar*>(ribbon());
}

bool MyViewerIF::RegisterChildWindow(Window* child, int kind, const void* resources,
                                     const MenuCommand* menus, int menuCount) {
    ChildWindowRegistry* registry = childWindows();
    // A null list or a count of 0 or less becomes an empty span, so the registry never sees a null
    // pointer with a length.
    const std::span<const MenuCommand> given =
        menus && menuCount > 0 ? std::span<const MenuCommand>(menus, std::size_t(menuCount))
                               : std::span<const MenuCommand>();
    // The registering library's texts come as its text lookup.
    return registry &&
           registry->RegisterChildWindow(
               reinterpret_cast<QWidget*>(child), kind,
               reinterpret_cast<CommandStrings::ResourceModule>(const_cast<void*>(resources)),
               given);
}

// The registry answers with a number, of which anything but 0 counts as success.
bool MyViewerIF::RegisterChildCallback(Window* child, CategoryCallback callback, void* data) {
    ChildWindowRegistry* registry = childWindows();
    return registry &&
           registry->RegisterChildCallback(reinterpret_cast<QWidget*>(child), callback, data) != 0;
}

bool MyViewerIF::NotifyRibbonCategoryChanged() {
    ChildWindowRegistry* registry = childWindows();
    return registry && registry->OnRibbonCategoryChanged();
}

bool MyViewerIF::SetActiveMDIChild(Window*) {
    // The registry follows the MDI area's activations itself.
    return childWindows() != nullptr;
}

bool MyViewerIF::ShowUserDefinedRibbonTab(const UserRibbonDefinition* definition,
                                          unsigned firstCommand, Network* frame) {
    CRibbonBar* bar = ribbon();
    if (!bar)
        return false;
    // Without a frame the tab is shown with a null link.
    bar->ShowUserDefinedRibbonTab(definition, firstCommand,
                                  frame ? VantrixAPI::Vantrix()->GetObjLink(frame) : nullptr);
    return true;
}

bool MyViewerIF::RemoveUserDefinedRibbonTab() {
    CRibbonBar* bar = ribbon();
    if (!bar)
        return false;
    bar->RemoveUserDefinedRibbonTab();
    return true;
}

bool MyViewerIF::UpdateUserDefinedRibbonTab() {
    CRibbonBar* bar = ribbon();
    if (!bar)
        return false;
    bar->UpdateUserDefinedRibbonTab();
    return true;
}

// On false `position` keeps the caller's value.
bool MyViewerIF::GetSpeedSliderPos(unsigned& position) {
    if (!ribbon())
        return false;
    position = ribbon()->GetSpeedSliderPos();
    return true;
}

bool MyViewerIF::SetSpeedSliderPos(unsigned position) {
    if (!ribbon())
        return false;
    ribbon()->SetSpeedSliderPos(position);
    return true;
}

IFrameWindowViewers::Picture MyViewerIF::GetRibbonCommandIcon(unsigned command, bool large) {
    // Without a ribbon the icon is null, which gives an empty picture just as a command without an
    // icon does.
    const QIcon icon = ribbon() ? ribbon()->GetCommandIcon(command, large) : QIcon();
    const int side = large ? 32 : 16;
    return icon.isNull() ? Picture() : ImageFile::fromImage(icon.pixmap(side).toImage());
}

std::u16string MyViewerIF::GetRibbonCommandText(unsigned command) {
    return ribbon() ? ribbon()->GetCommandText(command).toStdU16String() : std::u16string();
}

std::u16string MyViewerIF::GetRibbonCommandToolTip(unsigned command) {
    return ribbon() ? ribbon()->GetCommandToolTip(command).toStdU16String() : std::u16string();
}

std::u16string MyViewerIF::GetRibbonCommandDescription(unsigned command) {
    return ribbon() ? ribbon()->GetCommandDescription(command).toStdU16String() : std::u16string();
}

// The three outputs are overwritten in any case: without a ribbon they come back empty along with
// false.
bool MyViewerIF::GetRibbonCommandStrings(unsigned command, std::u16string& text,
                                         std::u16string& toolTip, std::u16string& description) {
    QString label, tip, about;
    const bool found = ribbon() && ribbon()->GetCommandStrings(command, label, tip, about);
    text = label.toStdU16String();
    toolTip = tip.toStdU16String();
    description = about.toStdU16String();
    return found;
}

void MyViewerIF::ShowMessageBar(const char16_t* text, const char16_t* buttonText,
                                const char16_t* buttonToolTip) {
    if (frame_)
        frame_->messageBar()->showMessage(fromUtf16(text), fromUtf16(buttonText),
                                          fromUtf16(buttonToolTip));
}

void MyViewerIF::HideMessageBar() {
    if (frame_)
        frame_->messageBar()->reset();
}

// Points at the list itself, not a copy, so it shows later changes and must not be kept beyond the
// list's life.
const std::vector<std::u16string>* MyViewerIF::GetRecentFileList() {
    return recentFiles_ ? &recentFiles_->files() : nullptr;
}

void MyViewerIF::SetStatusText(const char16_t* text) {
    if (frame_)
        frame_->mainStatusBar()->setText(fromUtf16(text));
}

void MyViewerIF::SetStatusTimeText(const char16_t* text) {
    if (frame_)
        frame_->mainStatusBar()->setTimeText(fromUtf16(text));
}

bool MyViewerIF::IsProgressShown() {
    // The status bar is the one record: a frame attached anew starts without progress.
    return frame_ && frame_->mainStatusBar()->progressVisible();
}

void MyViewerIF::ShowProgress(int total, bool showText) {
    if (!frame_)
        return;
    frame_->mainStatusBar()->showProgress(total, showText);
}

void MyViewerIF::SetProgress(int position, bool) {
    if (frame_)
        frame_->mainStatusBar()->setProgress(position);
}

void MyViewerIF::SetSimulationProgress(int position) {
    if (!frame_)
        return;
    // The first position of a run brings up the bar with a total of 256, so 128 stands at half. A
    // progress already shown keeps its own total.
    if (!IsProgressShown())
        ShowProgress(256, false);
    SetProgress(position, true);
}

QWidget* MyViewerIF::mainWindow() {
    return frame_;
}

void MyViewerIF::RequestClose() {
    // After the method that asks has returned.
    if (frame_)
        QMetaObject::invokeMethod(
            frame_, [frame = frame_] { frame->close(); }, Qt::QueuedConnection);
}

// With `hide` false the window returns and `withIcon` plays no part. True means that the request
// was carried out, with the icon if one was asked for.
bool MyViewerIF::HideMainWindow(bool hide, bool withIcon) {
    if (!frame_)
        return false;
    if (!hide) {
        showMainWindowAgain();
        return true;
    }
    frame_->hide();
    if (!withIcon)
        return true;
    // The window is already hidden here; false says only that there is no tray to hold the icon.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    // Assigning also removes an icon left from an earlier hide, so at most one is held.
    hiddenIcon_ = std::make_unique<QSystemTrayIcon>(frame_->windowIcon());
    hiddenIcon_->setToolTip(QString::fromUtf8(CMainFrame::caption));
    QObject::connect(hiddenIcon_.get(), &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         // Other clicks on the icon do nothing. The core is told only on this
                         // path, where the user brings the window back; a return through
                         // HideMainWindow comes from its caller.
                         if (reason == QSystemTrayIcon::DoubleClick) {
                             showMainWindowAgain();
                             MainWindowState::shownAgain();
                         }
                     });
    hiddenIcon_->show();
    return true;
}

// Needs an attached frame. It runs inside the icon's own signal on a double click, so the icon is
// given up first and deleted later by the event loop.
void MyViewerIF::showMainWindowAgain() {
    // The icon goes once its own signal has returned.
    if (hiddenIcon_)
        hiddenIcon_.release()->deleteLater();
    frame_->show();
    // Showing alone may leave the window behind others, so it is also raised and given the focus.
    frame_->raise();
    frame_->activateWindow();
}

// Closes the document windows first, then the visible top-level windows besides the main one,
// which stays open. Each gets an ordinary close request, which a window can refuse.
void MyViewerIF::CloseAllWindows() {
    if (!frame_)
        return;
    frame_->mdiArea()->closeAllSubWindows();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != frame_ && window->isVisible())
            window->close();
}
