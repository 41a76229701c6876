#include "KorvantCore/objects/ui/ObserverDialogs.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/ObservingMethod.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/tooldialogs/CObservingMethodsDialog.h"

#include <QPointer>
#include <QString>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Observers = CObservingMethodsDialog;

// "Cannot delete the observer because it is inherited."
constexpr std::uint32_t inheritedMessage = 9464;
// "Would you like to delete the observer of the attribute '%'?"
constexpr std::uint32_t deleteQuestion = 9465;
// "The attribute is not watchable."
constexpr std::uint32_t notWatchableMessage = 9466;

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

// The method path the window passes on; null for a text without one.
PathVar* enteredPath(const Observers& window) {
    return PathVar::createTyped(utf8(window.inqSelectedMethod()));
}

// An equal observer elsewhere makes the selected one superfluous; the same observed value
// takes the new path; another value is a new observer in place of the selected one.
void change(NwObj& object, const Observers& window) {
    const int row = window.inqSelectedRow();
    if (row < 0 || row >= object.observerMethodCount())
        return;
    ObservingMethod* selected = object.observerMethodAt(row);
    PathVar* path = enteredPath(window);
    if (selected->isShared() || !path) {
        PathVar::destroy(path);
        return;
    }
    const std::string attribute = utf8(window.inqSelectedAttribute());
    for (std::int32_t i = 0; i < object.observerMethodCount(); ++i) {
        const ObservingMethod* other = object.observerMethodAt(i);
        if (other != selected && other->attributeText() == attribute && other->hasEqualPath(path)) {
            PathVar::destroy(path);
            object.removeObserverMethod(selected);
            return;
        }
    }
    if (selected->attributeText() == attribute) {
        selected->replacePath(path);
        object.observerMethodChanged(selected);
    } else if (object.addObserverMethodFor(path, attribute.c_str())) {
        object.removeObserverMethod(selected);
    } else {
        notWatchable();
    }
}

void remove(NwObj& object, const Observers& window) {
    const int row = window.inqSelectedRow();
    if (row < 0 || row >= object.observerMethodCount())
        return;
    if (object.observerMethodAt(row)->isShared()) {
        showMessageId(inheritedMessage, buttonsOk, iconError);
        return;
    }
    const std::string attribute = object.observerMethodAt(row)->attributeText();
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
        if (PathVar* path = enteredPath(*window);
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
        window->deleteLater();
        return true;
    default:
        return false;
    }
    fill(object, *window);
    return true;
}
