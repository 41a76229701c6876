#include "KorvantCore/objects/ui/ObjectDialogs.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/XQHRuntimeClass.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/ObjectNavigation.h"
#include "KorvantCore/objects/ui/AttributeListWindow.h"
#include "KorvantCore/objects/ui/ObjectLocator.h"
#include "KorvantCore/objects/ui/ObjectNameFields.h"
#include "KorvantCore/objects/ui/ObserverDialogs.h"
#include "KorvantCore/objects/ui/UserAttributesPage.h"
#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"
#include "KorvantUI/framework/ObjectCommands.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/tooldialogs/CInteractionDialog.h"
#include "KorvantUI/tooldialogs/CRenameDialog.h"
#include "KorvantUI/tooldialogs/CSelectForProcessDialog.h"
#include "KorvantUI/tooldialogs/CSortSuccessor_Dialog.h"
#include "platform/ui/KeyboardState.h"
#include "platform/ui/ScreenAreas.h"
#include "platform/ui/UiApplication.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

struct OpenWindow {
    ObjLink* link; // one user held
    QPointer<CVantrixDialog> dialog;
    const CVantrixDialog* window; // the dialog's address, also while it is destroyed
};

// Grown by 16 entries at a time.
std::vector<OpenWindow>& openWindows() {
    static std::vector<OpenWindow> windows;
    return windows;
}

// Actions under way: a dialog closed by one of them may still be in its own handler.
int invokeDepth = 0;

std::vector<ObjectDialogs::DialogClass>& dialogClasses() {
    static std::vector<ObjectDialogs::DialogClass> classes;
    return classes;
}

// Drops the entries whose object or dialog is gone, releasing their links. A dialog whose
// object is gone stays until the user cancels it; its main window owns it.
void dropClosed() {
    std::erase_if(openWindows(), [](OpenWindow& window) {
        bool gone = !window.link->getOLObject() || !window.dialog;
        if (gone)
            window.link->forgetIt();
        return gone;
    });
}

void forget(const CVantrixDialog* dialog) {
    std::erase_if(openWindows(), [dialog](OpenWindow& window) {
        bool listed = window.window == dialog;
        if (listed)
            window.link->forgetIt();
        return listed;
    });
}

OpenWindow* entryOf(const OLObject& object) {
    dropClosed();
    auto found =
        std::find_if(openWindows().begin(), openWindows().end(),
                     [&object](const OpenWindow& w) { return w.link->getOLObject() == &object; });
    return found == openWindows().end() ? nullptr : &*found;
}

struct OtherClass {
    const XQHRuntimeClass* objectClass;
    ObjectDialogs::OtherObjectHandler handler;
};

std::vector<OtherClass>& otherClasses() {
    static std::vector<OtherClass> classes;
    return classes;
}

ObjectDialogs::OtherObjectHandler otherHandlerOf(const OLObject& object) {
    for (const OtherClass& row : otherClasses())
        if (object.isKindOf(row.objectClass))
            return row.handler;
    return nullptr;
}

// The registration of the nearest class of the object.
const ObjectDialogs::DialogClass* classOf(const OLObject& object) {
    const ObjectDialogs::DialogClass* best = nullptr;
    for (const ObjectDialogs::DialogClass& row : dialogClasses())
        if (object.isKindOf(row.objectClass) &&
            (!best || row.objectClass->isKindOf(best->objectClass)))
            best = &row;
    return best;
}

// A stored place stands when its corner and a point just inside it are on a monitor; else the
// dialog comes back onto the screen, from a monitor that is gone or a screen that shrank.
NwObj::Pair onScreen(NwObj::Pair position) {
    const auto [x, y] = position;
    if (ScreenAreas::contains(x, y) && ScreenAreas::contains(x + 10, y + 10))
        return position;
    return {std::abs(x) % 700, std::abs(y) % 500};
}

void place(CVantrixDialog& dialog, const NwObj& object) {
    std::optional<NwObj::Pair> position = object.inheritedDialogPosition();
    if (dialog.isMaximized())
        return;
    if (position) {
        if (std::optional<NwObj::Pair> size = object.inheritedDialogSize())
            dialog.resize(size->first, size->second);
        const NwObj::Pair shown = onScreen(*position);
        dialog.move(shown.first, shown.second);
        return;
    }
    const QWidget* over = dialog.parentWidget();
    QRect area = over ? over->geometry()
                      : (QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect());
    if (!area.isEmpty())
        dialog.move(area.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
}

// The page of user-defined attributes of a property-sheet dialog, or null.
CCustomAttr* userAttributesPage(CVantrixDialog& dialog) {
    auto* sheet = dynamic_cast<CVtxd_PropertySheetDlg*>(&dialog);
    return sheet ? sheet->GetCustomAttrPage() : nullptr;
}

void edit3DProperties(const NwObj& object) {
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    if (GraphObject* counterpart = engine ? GraphObjectRecord::find(&object) : nullptr)
        engine->edit3DProperties(counterpart);
}

// The commands every object dialog offers: where to go from the object, its attribute list and
// its 3D side. Alt opens a dialog without the open control.
bool runSharedCommand(NwObj& object, int code) {
    switch (code) {
    case ObjectCommands::openLocationAction:
        ObjectNavigation::openLocation(object, KeyboardState::altHeld());
        return true;
    case ObjectCommands::open3DLocationAction:
        ObjectLocator::showIn3D(object);
        return true;
    case ObjectCommands::locateAction:
        ObjectLocator::locate(object);
        return true;
    case ObjectCommands::openOriginAction:
        ObjectNavigation::openOrigin(object, KeyboardState::altHeld());
        return true;
    case ObjectCommands::goToOriginAction:
        object.closeDialog();
        ObjectNavigation::openOrigin(object, false);
        return true;
    case ObjectCommands::openClassAction:
        ObjectNavigation::openClass(object);
        return true;
    case ObjectCommands::goToClassAction:
        if (ObjectNavigation::classOf(object)) {
            object.closeDialog();
            if (!object.hasOpenDialog())
                ObjectNavigation::openClass(object);
        }
        return true;
    case ObjectCommands::openIn3DAction:
        if (NwObj::ensure3DViewer())
            object.openWithout2D();
        return true;
    case ObjectCommands::attributeListAction:
        object.showAttributeDialog();
        return true;
    case ObjectCommands::edit3DPropertiesCommand:
        edit3DProperties(object);
        return true;
    case ObjectDialogs::actionProcesses:
        // Over the object's dialog, or over the main window when none is open.
        CSelectForProcessDialog(ObjectDialogs::dialogOf(object), &object).DoModal();
        return true;
    default:
        return false;
    }
}

} // namespace

void ObjectDialogs::registerClass(const DialogClass& dialogClass) {
    unregisterClass(dialogClass.objectClass);
    dialogClasses().push_back(dialogClass);
}

void ObjectDialogs::unregisterClass(const XQHRuntimeClass* objectClass) {
    std::erase_if(dialogClasses(),
                  [objectClass](const DialogClass& row) { return row.objectClass == objectClass; });
}

bool ObjectDialogs::openDialog(NwObj& object, bool show) {
    if (!UiApplication::ensure())
        return false;
    OpenWindow* open = entryOf(object);
    if (!open) {
        const DialogClass* dialogClass = classOf(object);
        CVantrixDialog* dialog = dialogClass ? dialogClass->create(object) : nullptr;
        if (!dialog)
            return false;
        if (VantrixAPI::checkTooManyPropertyDialogs() || !dialog->CreateDlg()) {
            // Nothing of a refused dialog stays: no window, no entry.
            delete dialog;
            return false;
        }
        std::vector<OpenWindow>& windows = openWindows();
        if (windows.size() == windows.capacity())
            windows.reserve(windows.size() + 16);
        windows.push_back({object.getObjLink(), dialog, dialog});
        open = &windows.back();
        // A dialog deleted by others leaves the list at once, with its link.
        QObject::connect(dialog, &QObject::destroyed, [dialog] { forget(dialog); });
        place(*dialog, object);
        invoke(object, actionFill);
    }
    CVantrixDialog* dialog = open->dialog;
    if (!dialog)
        return false;
    if (show && !dialog->isMaximized())
        dialog->showNormal();
    dialog->raise();
    dialog->activateWindow();
    return true;
}

void ObjectDialogs::closeDialog(NwObj& object) {
    close(object);
}

void ObjectDialogs::close(NwObj& object) {
    OpenWindow* open = entryOf(object);
    if (!open)
        return;
    CVantrixDialog* dialog = open->dialog;
    NwObj::Pair position{dialog->x(), dialog->y()};
    NwObj::Pair size{dialog->width(), dialog->height()};
    const NwObj* origin = object.origin();
    // Equal to the origin's, the place stays unset, so the object keeps following its class.
    object.setDialogPosition(origin && origin->inheritedDialogPosition() == position
                                 ? std::nullopt
                                 : std::optional(position));
    object.setDialogSize(origin && origin->inheritedDialogSize() == size ? std::nullopt
                                                                         : std::optional(size));
    ObjLink* link = open->link;
    std::erase_if(openWindows(), [open](const OpenWindow& w) { return &w == open; });
    link->forgetIt();
    if (invokeDepth == 0) {
        delete dialog;
        return;
    }
    dialog->hide();
    dialog->deleteLater();
}

void ObjectDialogs::registerOtherClass(const XQHRuntimeClass* objectClass,
                                       OtherObjectHandler handler) {
    std::erase_if(otherClasses(),
                  [objectClass](const OtherClass& row) { return row.objectClass == objectClass; });
    otherClasses().push_back({objectClass, handler});
}

bool ObjectDialogs::hasDialog(const NwObj& object) const {
    return entryOf(object) != nullptr;
}

CVantrixDialog* ObjectDialogs::dialogOf(const TolvaneObject& object) {
    OpenWindow* open = entryOf(object);
    return open ? open->dialog.data() : nullptr;
}

std::size_t ObjectDialogs::openDialogCount() {
    dropClosed();
    return openWindows().size();
}

void ObjectDialogs::invoke(TolvaneObject& object, int code) {
    if (!object.isKindOf(NwObj::Class())) {
        if (OtherObjectHandler handler = otherHandlerOf(object))
            handler(object, code);
        return;
    }
    auto& nwObj = static_cast<NwObj&>(object);
    if (code == actionObservers) {
        if (nwObj.mayEdit())
            ObserverDialogs::open(nwObj);
        return;
    }
    if (code == actionEditControls) {
        nwObj.editControls();
        return;
    }
    if (ObserverDialogs::onAction(nwObj, code))
        return;
    struct Depth {
        Depth() { ++invokeDepth; }
        ~Depth() { --invokeDepth; }
    } depth;
    CVantrixDialog* dialog = dialogOf(object);
    const DialogClass* dialogClass = classOf(object);
    if (dialogClass && (dialog || dialogClass->withoutDialog))
        dialogClass->onDialogEvent(nwObj, code, dialog);
    // Within the depth: a dialog closed on the way goes once its own handler has returned.
    if (runSharedCommand(nwObj, code))
        return;
    // The class's handling may have closed it.
    dialog = dialogOf(object);
    if (!dialog)
        return;
    auto* icon = object.isKindOf(NwIcon::Class()) ? static_cast<NwIcon*>(&nwObj) : nullptr;
    CCustomAttr* attributes = icon ? userAttributesPage(*dialog) : nullptr;
    if (code == actionFill) {
        dialog->setWindowTitle(QString::fromStdString(nwObj.getPath().value_or("")));
        if (icon)
            ObjectNameFields::fill(*icon, *dialog);
        if (attributes)
            UserAttributesPage::fill(*icon, *attributes);
    } else if (code == CCustomAttr::actionDelete) {
        if (attributes)
            UserAttributesPage::deleteSelected(*icon, *attributes);
    } else if (code == CCustomAttr::actionOpenValue ||
               code == CCustomAttr::actionOpenSelectedValue) {
        if (attributes)
            UserAttributesPage::openSelected(*icon, *attributes);
    } else if (code == dialogApply) {
        if (icon)
            ObjectNameFields::apply(*icon, *dialog);
    } else if (code == actionClose) {
        close(nwObj);
    }
}

void ObjectDialogs::refillUserAttributes(NwObj& object) {
    CVantrixDialog* dialog = dialogOf(object);
    if (!dialog || !object.isKindOf(NwIcon::Class()))
        return;
    if (CCustomAttr* attributes = userAttributesPage(*dialog))
        UserAttributesPage::fill(static_cast<NwIcon&>(object), *attributes);
}

bool ObjectDialogs::openAttributeList(NwObj& object) {
    return AttributeListWindow::open(object) != nullptr;
}

bool ObjectDialogs::openObservers(NwObj& object) {
    return UiApplication::ensure() && ObserverDialogs::open(object) != nullptr;
}

bool ObjectDialogs::openUserAttributes(NwObj& object) {
    if (!object.isKindOf(NwIcon::Class()) || !UiApplication::ensure() || !openDialog(object, true))
        return false;
    auto* sheet = dynamic_cast<CVtxd_PropertySheetDlg*>(dialogOf(object));
    CCustomAttr* page = sheet ? sheet->GetCustomAttrPage() : nullptr;
    if (!page)
        return false;
    sheet->SetActivePage(page);
    return true;
}

void ObjectDialogs::editControls(IntActList& controls, int dialogType) {
    if (!UiApplication::ensure())
        return;
    TolvaneObject* owner = controls.owner();
    CInteractionDialog dialog(dialogOf(*owner), owner, &controls, dialogType);
    dialog.DoModal();
}

bool ObjectDialogs::askRename(NwObj& object, RenameTexts& texts) {
    CRenameDialog dialog(dialogOf(object), texts.name.c_str());
    dialog.label = texts.label;
    dialog.nameChanged = texts.ownName;
    dialog.labelChanged = texts.ownLabel;
    dialog.nameLocked = texts.nameLocked;
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    texts.name = dialog.GetName();
    texts.label = dialog.label;
    texts.ownName = dialog.nameChanged;
    texts.ownLabel = dialog.labelChanged;
    return true;
}

bool ObjectDialogs::askSuccessorOrder(const std::vector<std::u16string>& names,
                                      std::vector<std::int32_t>& order) {
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    CSortSuccessor_Dialog dialog(names, shell ? shell->mainWindow() : nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    order = dialog.order();
    return true;
}

void ObjectDialogs::dialogEvent(NwObj& object, int code) {
    if (hasDialog(object))
        invoke(object, code);
}

void ObjectDialogs::install() {
    static ObjectDialogs windows;
    ObjectDialogWindows::install(&windows);
}
