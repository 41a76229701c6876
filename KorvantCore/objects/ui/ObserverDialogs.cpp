/*
 * Opens, finds and fills the observers windows and carries out what the user does in them. The
 * windows are held in one list of guarded pointers, and the window of an object is found by
 * resolving the link each window holds. An action reads the entered attribute, method and row from
 * the window, changes the object's observers and then refills the list. Row numbers serve as
 * observer indexes, so the list has to show the observers in the object's order.
 */
#include "KorvantCore/objects/ui/ObserverDialogs.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/ObservingMethod.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/tooldialogs/CObservingMethodsDialog.h"

#include <QPointer>
#include <QString>
#include <QTreeWidget>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Observers = CObservingMethodsDialog;

// "Cannot delete the observer because it is inherited."
constexpr std::uint32_t inheritedMessage = 9464;
// "Would you like to delete the observer of the attribute '%'?"
constexpr std::uint32_t deleteQuestion = 9465;
// "The attribute is not watchable."
constexpr std::uint32_t notWatchableMessage = 9466;
// "Would you like to also delete the observer method attribut '%' when deleting the observer of
// the attribute '%'?"
constexpr std::uint32_t deleteMethodAttributeQuestion = 9764;
// A method path with this start names a method attribute of the object itself: "self.onChange"
// stands for the attribute "onChange".
constexpr std::string_view selfPrefix = "self.";

// Windows delete themselves through Qt, which nulls their guarded pointers; these are dropped at
// each access, so callers meet live windows only.
std::vector<QPointer<Observers>>& windows() {
    static std::vector<QPointer<Observers>> open;
    std::erase_if(open, [](const QPointer<Observers>& window) { return window.isNull(); });
    return open;
}

std::string utf8(const std::u16string& text) {
    return QString::fromStdU16String(text).toStdString();
}

void notWatchable() {
    showMessageId(notWatchableMessage, buttonsOk, iconError);
}

// The method path the window passes on, its method given the observer's parameters; null for
// a text without one.
PathVar* enteredPath(NwObj& object, const Observers& window) {
    return object.createDefaultObserverMethod(utf8(window.inqSelectedAttribute()).c_str(),
                                              utf8(window.inqSelectedMethod()).c_str());
}

// An equal observer elsewhere makes the selected one superfluous; the same observed value
// takes the new path; another value is a new observer in place of the selected one.
void change(NwObj& object, const Observers& window) {
    const int row = window.inqSelectedRow();
    if (row < 0 || row >= object.observerMethodCount())
        return;
    ObservingMethod* selected = object.observerMethodAt(row);
    PathVar* path = enteredPath(object, window);
    // A shared observer is inherited and is not changed here. The path was made above and is not
    // passed on, so it is destroyed on this way out, as it is below when the selected observer is
    // merely removed.
    if (selected->isShared() || !path) {
        PathVar::destroy(path);
        return;
    }
    const std::string attribute = utf8(window.inqSelectedAttribute());
    for (std::int32_t i = 0; i < object.observerMethodCount(); ++i) {
        const ObservingMethod* other = object.observerMethodAt(i);
        // With observers (x, self.a) and (x, self.b), changing the second to self.a would give two
        // equal ones; the second is removed instead.
        if (other != selected && other->attributeText() == attribute && other->hasEqualPath(path)) {
            PathVar::destroy(path);
            object.removeObserverMethod(selected);
            return;
        }
    }
    if (selected->attributeText() == attribute) {
        selected->replacePath(path);
        // The path is replaced inside the observer, so the object has to be told of it separately.
        object.observerMethodChanged(selected);
    } else if (object.addObserverMethodFor(path, attribute.c_str())) {
        // Removed only after the new observer was accepted; when the attribute cannot be watched,
        // the selected observer stays as it was.
        object.removeObserverMethod(selected);
    } else {
        notWatchable();
    }
}

// The object's own method attribute of the observer goes with it, unless it is inherited or its
// method runs.
void deleteOwnMethodAttribute(NwObj& object, const std::string& name) {
    if (!object.isKindOf(NwIcon::Class()))
        return;
    auto& icon = static_cast<NwIcon&>(object);
    const ZYQ_TableString key(name.c_str());
    const FreeAttr* record = icon.findAttribute(key.getEntry());
    // Deleting a method that is still running would take it away beneath its own execution, hence
    // the check of the active count.
    if (!record || !record->hasOwnName() || !record->method() ||
        record->method()->activeCount() > 0)
        return;
    icon.deleteAttribute(record);
    ObjectDialogs::refillUserAttributes(object);
}

void remove(NwObj& object, const Observers& window) {
    const int row = window.inqSelectedRow();
    if (row < 0 || row >= object.observerMethodCount())
        return;
    if (object.observerMethodAt(row)->isShared()) {
        showMessageId(inheritedMessage, buttonsOk, iconError);
        return;
    }
    const ObservingMethod& observer = *object.observerMethodAt(row);
    // Copied because the observer itself is gone by the time the names are used after the removal.
    const std::string attribute = observer.attributeText();
    const PathVar* path = observer.methodPath();
    const std::string method = path ? path->getPath().value_or("") : std::string();
    if (method.starts_with(selfPrefix)) {
        const std::string methodAttribute = method.substr(selfPrefix.size());
        // Three answers: yes deletes the observer and its method attribute, no deletes the
        // observer alone, cancel leaves both. This question is put even when deletions need no
        // confirmation, as it also decides about the attribute.
        const int answer = ResMessage::loadUtf8With2(deleteMethodAttributeQuestion,
                                                     MsgArg::fromString(methodAttribute.c_str()),
                                                     MsgArg::fromString(attribute.c_str()))
                               .showBoxUtf8(buttonsYesNoCancel, iconQuestion);
        if (answer == answerCancel)
            return;
        // The observer goes first, so that it no longer refers to the method attribute when that
        // is deleted.
        object.removeObserverMethodAt(row);
        if (answer == answerYes)
            deleteOwnMethodAttribute(object, methodAttribute);
        return;
    }
    if (DeleteConfirmation::askForInstances() &&
        !ResMessage::loadUtf8With1(deleteQuestion, MsgArg::fromString(attribute.c_str()))
             .askYesNoUtf8())
        return;
    object.removeObserverMethodAt(row);
}

} // namespace

CObservingMethodsDialog* ObserverDialogs::open(NwObj& object, const std::u16string& observed) {
    Observers* window = find(object);
    if (!window) {
        auto made = std::make_unique<Observers>(&object);
        // On failure the unique_ptr still owns the window and destroys it; after release the list
        // merely watches it, and deleteLater ends its life.
        if (made->CreateDlg() != 1)
            return nullptr;
        window = made.release();
        windows().emplace_back(window);
        fill(object, *window);
    }
    window->show();
    window->raise();
    window->activateWindow();
    if (!observed.empty())
        window->selectObserverWithName(observed);
    return window;
}

// Compares the object behind each window's link with the given one by address.
CObservingMethodsDialog* ObserverDialogs::find(const NwObj& object) {
    VantrixAPI* facade = VantrixAPI::Vantrix();
    for (const QPointer<Observers>& window : windows())
        if (facade->GetNwObj(window->getObjLink()) == &object)
            return window.data();
    return nullptr;
}

void ObserverDialogs::close(const NwObj& object) {
    if (Observers* window = find(object))
        window->deleteLater();
}

void ObserverDialogs::fill(const NwObj& object, CObservingMethodsDialog& dialog) {
    QTreeWidget& list = dialog.list();
    list.clear();
    // Keeps the order of the observers, since change and remove take the selected row as an index
    // into them. An observer without a method path gets an empty second column.
    for (std::int32_t i = 0; i < object.observerMethodCount(); ++i) {
        const ObservingMethod* method = object.observerMethodAt(i);
        const PathVar* path = method->methodPath();
        new QTreeWidgetItem(
            &list, {QString::fromStdString(method->attributeText()),
                    QString::fromStdString(path ? path->getPath().value_or("") : std::string()),
                    method->isShared() ? QString() : QStringLiteral("*")});
    }
}

bool ObserverDialogs::onAction(NwObj& object, int code) {
    Observers* window = find(object);
    if (!window)
        return false;
    switch (code) {
    case Observers::actionNew:
        // Without a usable method path nothing is added and no message appears; the message is for
        // a path whose attribute is refused.
        if (PathVar* path = enteredPath(object, *window);
            path &&
            !object.addObserverMethodFor(path, utf8(window->inqSelectedAttribute()).c_str()))
            notWatchable();
        break;
    case Observers::actionChange:
        change(object, *window);
        break;
    case Observers::actionDelete:
        remove(object, *window);
        break;
    case Observers::actionClose:
        // The window lives on until control is back in the event loop, so a handler of its own
        // that led here can still finish. Returning at once skips the refill of a window that is
        // closing.
        window->deleteLater();
        return true;
    default:
        return false;
    }
    // Refilled after refused and cancelled actions too, which brings the list back in line with
    // the object.
    fill(object, *window);
    return true;
}
