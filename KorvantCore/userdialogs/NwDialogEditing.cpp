// The definition dialog's side of the dialog object: its pages' settings, and the actions of
// its item tree that make, change, delete and move items.
#include "KorvantCore/methods/ControlTemplates.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/userdialogs/DialogItemRecord.h"
#include "KorvantCore/userdialogs/DialogItemTypes.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "KorvantCore/userdialogs/NwDialogEditorWindows.h"
#include "KorvantCore/userdialogs/UserDialogView.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr std::uint32_t inheritedItemMessage = 8192;
constexpr std::uint32_t takenNameMessage = 8322;
constexpr std::uint32_t deleteGroupMessage = 8383;
constexpr std::uint32_t deleteTabPageMessage = 8250;
constexpr std::uint32_t deleteMenuMessage = 8384;
constexpr std::uint32_t deleteTabMessage = 8186;
constexpr const char* callbackIconName = "Dialog";
constexpr std::int32_t callbackTemplateKind = 16;

void tellInherited(const std::string& names) {
    showMessageUtf8(
        ResMessage::loadUtf8With1(inheritedItemMessage, MsgArg::fromString(names.c_str()))
            .formatUtf8(),
        buttonsOk, iconError);
}

void tellNameTaken() {
    showMessageId(takenNameMessage, buttonsOk, iconError);
}

std::uint32_t deleteQuestion(std::uint8_t type) {
    switch (type) {
    case DialogItem::typeGroup:
        return deleteGroupMessage;
    case DialogItem::typeTabPage:
        return deleteTabPageMessage;
    case DialogItem::typeMenu:
        return deleteMenuMessage;
    default:
        return deleteTabMessage;
    }
}

} // namespace

// The pages' settings

NwDialog::DefinitionSettings NwDialog::definitionSettings() const {
    // An unset callback path is handed out as empty text, which applyDefinitionSettings reads back
    // as a request to clear the path.
    DefinitionSettings settings;
    settings.own = flags_ & ownAll;
    settings.showStandardButtons = has(showStandardButtonsFlag);
    settings.openModal = has(openModalFlag);
    settings.x = dialogX_;
    settings.y = dialogY_;
    settings.callback = callback_.getPath().value_or("");
    settings.openArgument = openArgument_;
    settings.applyArgument = applyArgument_;
    settings.closeArgument = closeArgument_;
    return settings;
}

void NwDialog::applyDefinitionSettings(const DefinitionSettings& settings) {
    // Only what a class defines itself is its own; a dialog without origin owns everything.
    const std::uint32_t own = originDialog() ? settings.own & ownAll : ownAll;
    const auto bit = [&](Flag value, bool on) { flags_ = on ? flags_ | value : flags_ & ~value; };
    // Swaps the ownership marks and leaves the value bits above them alone: flags 0x623 with own
    // 0x100 become 0x600, then 0x700. The branches below write the values whose mark is set.
    flags_ = (flags_ & ~ownAll) | own;
    if (own & ownShowStandardButtons)
        bit(showStandardButtonsFlag, settings.showStandardButtons);
    if (own & ownOpenModal)
        bit(openModalFlag, settings.openModal);
    // The position is stored in 16 bits, so it is clamped before the cast: 40000 becomes 32767 and
    // -7 becomes -1. A bare cast would wrap 40000 to a negative number.
    if (own & ownX)
        dialogX_ = static_cast<std::int16_t>(std::clamp(settings.x, -1, 32767));
    if (own & ownY)
        dialogY_ = static_cast<std::int16_t>(std::clamp(settings.y, -1, 32767));
    if (own & ownCallbackMethod) {
        if (settings.callback.empty())
            callback_.clear();
        else if (settings.callback != callback_.getPath().value_or(""))
            callback_.assignText(settings.callback.c_str());
    }
    if (own & ownOpenArgument)
        openArgument_ = settings.openArgument;
    if (own & ownApplyArgument)
        applyArgument_ = settings.applyArgument;
    if (own & ownCloseArgument)
        closeArgument_ = settings.closeArgument;
    // The settings that are not own come from the origin: with own 0x003 the marks passed are
    // 0x1FC. This has to happen before the window and the callback are handled, as both use the
    // resulting values.
    if (NwDialog* from = originDialog())
        takeSettingsFrom(*from, ~own & ownAll);
    if (window_) {
        window_->showStandardButtons(has(showStandardButtonsFlag));
        placeWindow(dialogX_, dialogY_);
    }
    // The callback method shows as a dialog's and starts as a dialog callback.
    NwObj* frame = getFrameOrFolder();
    // The path is resolved from the frame, or from the dialog's location when it has none. If it
    // leads to nothing or to another kind of object, the icon and the template are skipped.
    if (NwObj* named = callback_.resolveObject(frame ? frame : location());
        named && named->isKindOf(Method::Class())) {
        static_cast<Method*>(named)->setIconByName(callbackIconName);
        const std::uint8_t kinds[] = {TransientObject::kindString};
        ControlTemplates::applyControlTemplate(*this, callback_, callbackTemplateKind, 1, kinds, 0);
    }
    passOnToDerivatives();
}

// The item tree

DialogItem::Children& NwDialog::listOf(const DialogItem& item) {
    DialogItem* parent = parentOf(item);
    return parent && parent->children() ? *parent->children() : items_;
}

// Destroys the item, so the caller's reference is dead afterwards. The window closes even when the
// item is not found in its list.
void NwDialog::deleteItem(DialogItem& item) {
    closeWindow();
    DialogItem::Children& list = listOf(item);
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&](const auto& held) { return held.get() == &item; });
    if (at == list.end())
        return;
    // Must precede the erase: it needs the item and its children, which the erase destroys because
    // the list owns them.
    forgetItem(item);
    list.erase(at);
}

void NwDialog::refreshEditorTree() {
    if (NwDialogEditorWindows* windows = NwDialogEditorWindows::installed())
        windows->refreshTree(*this);
}

void NwDialog::editorChanged(bool rebuild) {
    passOnToDerivatives();
    refreshEditorTree();
    if (rebuild)
        rebuildWindow();
}

bool NwDialog::takeItemName(DialogItem& item, const std::string& name) {
    // Keeping the name is accepted before the other checks, since isNameFree would find the item
    // itself.
    if (name == item.name())
        return true;
    // A period separates the parts of a path, so a name such as "a.b" would read as item b inside
    // a. Empty, dotted and taken names share one message.
    if (name.empty() || name.find('.') != std::string::npos || !isNameFree(name, item.path())) {
        tellNameTaken();
        return false;
    }
    item.setName(name);
    // The children's paths contain this item's name: after g1 becomes g2, a child with path "g1"
    // must have "g2", or its path would name no container.
    item.passPathToChildren();
    return true;
}

DialogItem* NwDialog::insertNewItem(std::uint8_t type, DialogItem* selected) {
    NwDialogEditorWindows* windows = NwDialogEditorWindows::installed();
    if (!windows || !DialogItemTypes::of(type) || (selected && !holdsItem(*selected)))
        return nullptr;
    if (windows->raiseItemDialog())
        return nullptr;
    // The selected item is tried first, then its direct container, no further up. With a button
    // selected on a page, a new button goes onto the page; if neither accepts the type, the null
    // container means the top level.
    DialogItem* container = nullptr;
    if (selected && selected->accepts(type))
        container = selected;
    else if (DialogItem* around = selected ? parentOf(*selected) : nullptr;
             around && around->accepts(type))
        container = around;
    if (type == DialogItem::typeTabPage && !container)
        return nullptr;
    // The item is not in any list yet, so a return before placeItem succeeds destroys it and
    // leaves the dialog's items unchanged.
    std::unique_ptr<DialogItem> item = DialogItem::make(
        *this, DialogItemRecord{.type = type, .path = container ? container->fullPath() : ""});
    if (!windows->runItemDialog(*item) || item->name().empty())
        return nullptr;
    // Taken beforehand because a successful placeItem moves the item out of the unique_ptr.
    DialogItem* made = item.get();
    if (!placeItem(item))
        return nullptr;
    editorChanged(true);
    return made;
}

bool NwDialog::changeItem(DialogItem& item) {
    NwDialogEditorWindows* windows = NwDialogEditorWindows::installed();
    if (!windows || !holdsItem(item) || windows->raiseItemDialog())
        return false;
    if (!windows->runItemDialog(item))
        return false;
    // Only the item's change passes on to the derived dialogs' items.
    editorChanged(item.type() != DialogItem::typeTabPage && item.type() != DialogItem::typeMenu);
    return true;
}

void NwDialog::eraseItem(DialogItem& item) {
    if (!holdsItem(item))
        return;
    if (item.inherited()) {
        tellInherited(item.name());
        return;
    }
    const bool wasOpen = window_ != nullptr;
    closeWindow();
    if (item.children() && !item.children()->empty()) {
        const int answer =
            showMessageId(deleteQuestion(item.type()), buttonsYesNoCancel, iconQuestion);
        if (answer == answerCancel) {
            if (wasOpen)
                openForUse(dialogX_, dialogY_);
            return;
        }
        if (answer == answerNo) {
            bool allMoved = true;
            const bool tab = item.type() == DialogItem::typeTab;
            // Collected first, because moveItem takes entries out of the children that this loop
            // walks. For a tab the items on its pages are collected, not the pages, since a tab
            // page has no place at the top level.
            std::vector<DialogItem*> leaving;
            for (const auto& child : *item.children())
                if (tab)
                    for (const auto& onPage : *child->children())
                        leaving.push_back(onPage.get());
                else
                    leaving.push_back(child.get());
            for (DialogItem* child : leaving) {
                // moveItem leaves the name check to its caller. If the top level already has an
                // "ok", a child "ok" stays where it is and the others still move.
                if (isNameFree(child->name(), "")) {
                    moveItem(*child, "");
                } else {
                    tellNameTaken();
                    allMoved = false;
                }
            }
            // A child left behind keeps its container, which would otherwise take that child with
            // it.
            if (allMoved && !tab)
                deleteItem(item);
        } else {
            deleteItem(item);
        }
    } else {
        deleteItem(item);
    }
    // No rebuild is asked for, since the window is closed here; it opens again below if it was
    // open. The item may be gone by now and must not be used.
    editorChanged(false);
    if (wasOpen)
        openForUse(dialogX_, dialogY_);
}

void NwDialog::moveInTree(DialogItem& item, bool up) {
    if (!holdsItem(item) ||
        (item.type() != DialogItem::typeTabPage && item.type() != DialogItem::typeMenu))
        return;
    DialogItem::Children& list = listOf(item);
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&](const auto& held) { return held.get() == &item; });
    if (up ? at == list.begin() : at + 1 == list.end())
        return;
    const auto other = up ? at - 1 : at + 1;
    if ((*other)->type() != item.type())
        return;
    // Two inherited items keep their order; a swap is allowed as soon as one of the pair is own.
    if (item.inherited() && (*other)->inherited()) {
        tellInherited(item.name() + " + " + (*other)->name());
        return;
    }
    std::iter_swap(at, other);
    editorChanged(true);
}

void NwDialog::dropOnTree(DialogItem& item, DialogItem* target) {
    if (!holdsItem(item) || (target && !holdsItem(*target)))
        return;
    if (item.inherited()) {
        tellInherited(item.name());
        return;
    }
    // Climbs from the target to the nearest container that takes the type: a button dropped on
    // another button of a page lands on that page. Null stands for the top level.
    DialogItem* container = target;
    while (container && !container->accepts(item.type()))
        container = parentOf(*container);
    if (!container && item.type() == DialogItem::typeTabPage)
        return;
    // An item never moves into itself or into what it holds.
    for (DialogItem* around = container; around; around = parentOf(*around))
        if (around == &item)
            return;
    const std::string newPath = container ? container->fullPath() : "";
    if (newPath == item.path())
        return;
    if (!isNameFree(item.name(), newPath)) {
        tellNameTaken();
        return;
    }
    moveItem(item, newPath);
}
