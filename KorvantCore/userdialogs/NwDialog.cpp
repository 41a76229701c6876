#include "KorvantCore/userdialogs/NwDialog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/broker/ControlMethod.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/userdialogs/DialogItemRecord.h"
#include "KorvantCore/userdialogs/DialogItemTypes.h"
#include "KorvantCore/userdialogs/DlgItemRadio.h"
#include "KorvantCore/userdialogs/DlgItemTab.h"
#include "KorvantCore/userdialogs/NwDialogEditorWindows.h"
#include "KorvantCore/userdialogs/UserDialogLayout.h"
#include "KorvantCore/userdialogs/UserDialogView.h"
#include "KorvantCore/userdialogs/UserDialogWindows.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <functional>
#include <iostream>

XQHRuntimeClass NwDialog::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "NwDialog",
                                               sizeof(NwDialog)};
std::int32_t NwDialog::classNumber = 0;

const ClassFactory::Registration NwDialog::factory = {
    "NwEnhancedDialog", "NwDialog", [](int mode) -> NwObj* { return new NwDialog(nullptr, mode); }};
const ClassFactory::Registration NwDialog::plainFactory = {
    "NwDialog", "NwDialog", [](int mode) -> NwObj* { return new NwDialog(nullptr, mode); }};

namespace {

constexpr std::uint32_t valueBits =
    NwDialog::showStandardButtonsFlag | NwDialog::openModalFlag | NwDialog::lockedFlag;
constexpr std::int32_t smallestWidth = 270;
constexpr std::int32_t smallestHeight = 70;

bool sameName(const std::string& a, std::string_view b) {
    return compareNamesNoCase(a.c_str(), std::string(b).c_str()) == 0;
}

// Every item of the list and, depth first, of the containers in it.
void forEachItem(DialogItem::Children& list, const std::function<void(DialogItem&)>& visit) {
    for (const auto& item : list) {
        visit(*item);
        if (item->children())
            forEachItem(*item->children(), visit);
    }
}

DialogItem* findItem(DialogItem::Children& list,
                     const std::function<bool(const DialogItem&)>& test) {
    for (const auto& item : list) {
        if (test(*item))
            return item.get();
        if (item->children())
            if (DialogItem* found = findItem(*item->children(), test))
                return found;
    }
    return nullptr;
}

// Menus first; then by row and, in a row, by column; equal places keep their order.
bool precedes(const DialogItem& a, const DialogItem& b) {
    const bool aMenu = a.type() == DialogItem::typeMenu;
    const bool bMenu = b.type() == DialogItem::typeMenu;
    if (aMenu != bMenu)
        return aMenu;
    return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
}

bool holdsNameAndPath(const DialogItem::Children& list, const DialogItem& item) {
    return std::any_of(list.begin(), list.end(), [&](const auto& other) {
        return sameName(other->name(), item.name()) && sameName(other->path(), item.path());
    });
}

bool insertSorted(DialogItem::Children& list, std::unique_ptr<DialogItem>& item) {
    if (holdsNameAndPath(list, *item))
        return false;
    auto at = list.end();
    if (item->type() != DialogItem::typeTabPage)
        at = std::find_if(list.begin(), list.end(),
                          [&](const auto& other) { return precedes(*item, *other); });
    list.insert(at, std::move(item));
    return true;
}

// By the order in which the container's caption names its pages; unnamed ones at the end.
bool insertOrdered(DialogItem& container, std::unique_ptr<DialogItem>& item) {
    DialogItem::Children& list = *container.children();
    if (holdsNameAndPath(list, *item))
        return false;
    std::size_t point = 0;
    for (const std::u16string& entry : container.entries()) {
        const std::string name = DialogItemTypes::utf8(entry);
        if (sameName(name, item->name())) {
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(point), std::move(item));
            return true;
        }
        for (std::size_t i = 0; i < list.size(); ++i)
            if (sameName(list[i]->name(), name))
                point = i + 1;
    }
    list.push_back(std::move(item));
    return true;
}

} // namespace

NwDialog::NwDialog(NwDialog* templateObject, int mode) : NwIcon(templateObject, mode) {
    if (!templateObject) {
        if (mode != modeCopy) {
            flags_ = ownAll | showStandardButtonsFlag;
            selectIconByNameId(iconNameId);
        }
        return;
    }
    const bool derive = mode == modeDerive || mode == modeDeriveClass;
    if (mode == modeDuplicate)
        flags_ = templateObject->flags_ & ownAll;
    else if (!derive)
        flags_ = ownAll;
    flags_ |= templateObject->flags_ & valueBits;
    takeSettingsFrom(*templateObject, ownAll);
    for (const auto& item : templateObject->items_)
        items_.push_back(item->copyInto(*this, mode));
}

NwDialog::~NwDialog() {
    if (NwDialogEditorWindows* editor = NwDialogEditorWindows::installed())
        editor->endItemDialog(*this);
    closeWindow();
    // Dialogs still derived from this one keep their items as their own.
    for (const auto& item : items_)
        detachDerivedItems(*item);
}

void NwDialog::detachDerivedItems(const DialogItem& gone) {
    if (gone.children())
        for (const auto& child : *gone.children())
            detachDerivedItems(*child);
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (derived && derived->isKindOf(Class()))
            forEachItem(static_cast<NwDialog*>(derived)->items_, [&](DialogItem& item) {
                if (item.origin() == &gone)
                    item.setOrigin(nullptr);
            });
    }
}

const XQHRuntimeClass* NwDialog::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwDialog::cloneObject(int mode) {
    return new NwDialog(this, mode);
}

std::size_t NwDialog::memUsage() const {
    std::size_t size = NwIcon::memUsage() + callback_.contentSize() + openArgument_.size() +
                       applyArgument_.size() + closeArgument_.size() + 8 * items_.capacity();
    forEachItem(const_cast<DialogItem::Children&>(items_), [&](const DialogItem& item) {
        size += sizeof(DialogItem) + item.caption().size() * 2;
        if (!item.inherited())
            size += item.name().size() + item.path().size() + item.argument().size();
        if (item.children())
            size += 8 * item.children()->capacity();
    });
    return size;
}

// Settings and inheritance

NwDialog* NwDialog::originDialog() const {
    NwObj* from = origin();
    return from && from->isKindOf(Class()) ? static_cast<NwDialog*>(from) : nullptr;
}

bool NwDialog::holdsItem(const DialogItem& item) const {
    return findItem(const_cast<DialogItem::Children&>(items_),
                    [&](const DialogItem& candidate) { return &candidate == &item; }) != nullptr;
}

void NwDialog::takeSettingsFrom(const NwDialog& from, std::uint32_t marks) {
    if (marks & ownX)
        dialogX_ = from.dialogX_;
    if (marks & ownY)
        dialogY_ = from.dialogY_;
    if (marks & ownOpenArgument)
        openArgument_ = from.openArgument_;
    if (marks & ownApplyArgument)
        applyArgument_ = from.applyArgument_;
    if (marks & ownCloseArgument)
        closeArgument_ = from.closeArgument_;
    if (marks & ownCallbackMethod)
        callback_ = from.callback_;
    const std::pair<Flag, Flag> bits[] = {{ownShowStandardButtons, showStandardButtonsFlag},
                                          {ownOpenModal, openModalFlag},
                                          {ownLocked, lockedFlag}};
    for (auto [own, value] : bits)
        if (marks & own)
            flags_ = (flags_ & ~value) | (from.flags_ & value);
}

void NwDialog::followOriginItems(const DialogItem::Children& from, DialogItem::Children& into) {
    for (const auto& item : into)
        if (item->inherited())
            item->updateFromOrigin();
    for (const auto& originItem : from) {
        DialogItem* derived = findItem(items_, [&](const DialogItem& candidate) {
            return candidate.origin() == originItem.get();
        });
        if (!derived) {
            std::unique_ptr<DialogItem> copy = originItem->copyInto(*this, modeDerive);
            placeItem(copy);
            continue;
        }
        if (originItem->children() && derived->children())
            followOriginItems(*originItem->children(), *derived->children());
    }
}

void NwDialog::passOnToDerivatives() {
    forEachDerivativeOf<NwDialog>([this](NwDialog& dialog) {
        dialog.takeSettingsFrom(*this, ~dialog.flags_ & ownAll);
        dialog.followOriginItems(items_, dialog.items_);
        dialog.refreshEditorTree();
        dialog.passOnToDerivatives();
    });
}

void NwDialog::propagateToDerivatives() {
    NwIcon::propagateToDerivatives();
    passOnToDerivatives();
}

void NwDialog::inheritFrom(NwObj* newOrigin, bool takeValues) {
    auto* from =
        newOrigin && newOrigin->isKindOf(Class()) ? static_cast<NwDialog*>(newOrigin) : nullptr;
    forEachItem(items_, [&](DialogItem& item) {
        if (!item.inherited())
            return;
        item.setOrigin(from ? findItem(from->items_,
                                       [&](const DialogItem& candidate) {
                                           return candidate.type() == item.type() &&
                                                  sameName(candidate.name(), item.name()) &&
                                                  sameName(candidate.path(), item.path());
                                       })
                            : nullptr);
    });
    NwIcon::inheritFrom(newOrigin, takeValues);
    if (from && takeValues) {
        takeSettingsFrom(*from, ~flags_ & ownAll);
        followOriginItems(from->items_, items_);
    }
}

void NwDialog::becomeIndependent() {
    NwIcon::becomeIndependent();
    flags_ |= ownAll;
    forEachItem(items_, [](DialogItem& item) { item.setOrigin(nullptr); });
}

void NwDialog::removeItemsDerivedFrom(const DialogItem& gone) {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived || !derived->isKindOf(Class()))
            continue;
        auto* dialog = static_cast<NwDialog*>(derived);
        std::function<void(DialogItem::Children&)> sweep = [&](DialogItem::Children& list) {
            for (auto it = list.begin(); it != list.end();) {
                if ((*it)->origin() == &gone) {
                    dialog->forgetItem(**it);
                    it = list.erase(it);
                    continue;
                }
                if ((*it)->children())
                    sweep(*(*it)->children());
                ++it;
            }
        };
        sweep(dialog->items_);
    }
}

void NwDialog::forgetItem(DialogItem& item) {
    if (item.children())
        for (const auto& child : *item.children())
            forgetItem(*child);
    removeItemsDerivedFrom(item);
}

void NwDialog::clearItems() {
    closeWindow();
    for (const auto& item : items_)
        forgetItem(*item);
    items_.clear();
    refreshEditorTree();
    propagateToDerivatives();
}

void NwDialog::setFlag(Flag value, bool on) {
    const std::pair<Flag, Flag> owners[] = {{showStandardButtonsFlag, ownShowStandardButtons},
                                            {openModalFlag, ownOpenModal},
                                            {lockedFlag, ownLocked}};
    for (auto [bit, own] : owners)
        if (bit == value)
            flags_ |= own;
    flags_ = on ? flags_ | value : flags_ & ~value;
    if (value == showStandardButtonsFlag && window_)
        window_->showStandardButtons(on);
    passOnToDerivatives();
}

void NwDialog::setDialogX(std::int64_t x) {
    dialogX_ = static_cast<std::int16_t>(std::clamp<std::int64_t>(x, -32768, 32767));
    flags_ |= ownX;
    passOnToDerivatives();
}

void NwDialog::setDialogY(std::int64_t y) {
    dialogY_ = static_cast<std::int16_t>(std::clamp<std::int64_t>(y, -32768, 32767));
    flags_ |= ownY;
    passOnToDerivatives();
}

void NwDialog::setArgument(Flag own, std::string text) {
    std::string& argument = own == ownOpenArgument    ? openArgument_
                            : own == ownApplyArgument ? applyArgument_
                                                      : closeArgument_;
    argument = std::move(text);
    flags_ |= own;
    passOnToDerivatives();
}

void NwDialog::setCallback(const TransientObject& value) {
    callback_.assignValue(value);
    flags_ |= ownCallbackMethod;
    passOnToDerivatives();
}

// The item tree

DialogItem* NwDialog::findByPath(std::string_view fullPath) {
    DialogItem::Children* level = &items_;
    DialogItem* found = nullptr;
    while (level) {
        const std::size_t dot = fullPath.find('.');
        const std::string_view first = fullPath.substr(0, dot);
        auto it = std::find_if(level->begin(), level->end(),
                               [&](const auto& item) { return sameName(item->name(), first); });
        if (it == level->end())
            return nullptr;
        found = it->get();
        if (dot == std::string_view::npos)
            return found;
        fullPath.remove_prefix(dot + 1);
        level = found->children();
    }
    return nullptr;
}

DialogItem* NwDialog::findByAddress(std::string_view address) {
    const std::size_t dot = address.rfind('.');
    const std::string_view pathPart =
        dot == std::string_view::npos ? std::string_view() : address.substr(0, dot);
    const std::string_view name = dot == std::string_view::npos ? address : address.substr(dot + 1);
    if (DialogItem* exact = findItem(items_, [&](const DialogItem& item) {
            return sameName(item.name(), name) && sameName(item.path(), pathPart);
        }))
        return exact;
    if (pathPart.empty())
        return findItem(items_,
                        [&](const DialogItem& item) { return sameName(item.name(), name); });
    if (pathPart.find('.') != std::string_view::npos)
        return nullptr;
    DialogItem* container =
        findItem(items_, [&](const DialogItem& item) { return sameName(item.name(), pathPart); });
    if (!container || !container->children())
        return nullptr;
    for (const auto& child : *container->children())
        if (sameName(child->name(), name))
            return child.get();
    return nullptr;
}

DialogItem* NwDialog::findByControlId(std::uint16_t id) {
    if (id < firstControlId)
        return nullptr;
    return findItem(items_, [&](const DialogItem& item) { return item.controlId() == id; });
}

DialogItem* NwDialog::parentOf(const DialogItem& item) {
    return item.path().empty() ? nullptr : findByPath(item.path());
}

bool NwDialog::isNameFree(std::string_view name, std::string_view path) {
    if (name.empty())
        return false;
    if (findItem(items_, [&](const DialogItem& item) {
            return sameName(item.name(), name) && sameName(item.path(), path);
        }))
        return false;
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (derived && derived->isKindOf(Class()) &&
            !static_cast<NwDialog*>(derived)->isNameFree(name, path))
            return false;
    }
    return true;
}

bool NwDialog::placeItem(std::unique_ptr<DialogItem>& item) {
    if (item->path().empty())
        return insertSorted(items_, item);
    DialogItem* parent = findByPath(item->path());
    if (!parent || !parent->accepts(item->type()))
        return false;
    if (parent->type() == DialogItem::typeTab || parent->type() == DialogItem::typeMenu)
        return insertOrdered(*parent, item);
    return insertSorted(*parent->children(), item);
}

void NwDialog::moveItem(DialogItem& item, const std::string& newPath) {
    const std::string name = item.name();
    const std::string oldPath = item.path();
    DialogItem* parent = parentOf(item);
    DialogItem::Children& from = parent ? *parent->children() : items_;
    const auto at = std::find_if(from.begin(), from.end(),
                                 [&](const auto& candidate) { return candidate.get() == &item; });
    if (at == from.end())
        return;
    std::unique_ptr<DialogItem> moving = std::move(*at);
    from.erase(at);
    destroyControls(*moving, window_.get());
    moving->setPath(newPath);
    moving->passPathToChildren();
    DialogItem* moved = moving.get();
    if (!placeItem(moving)) {
        forgetItem(*moving);
        moved = nullptr;
    }
    if (moved && window_)
        createControls(*moved);
    refreshEditorTree();
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived || !derived->isKindOf(Class()))
            continue;
        auto* dialog = static_cast<NwDialog*>(derived);
        if (DialogItem* same = findItem(dialog->items_, [&](const DialogItem& candidate) {
                return sameName(candidate.name(), name) && sameName(candidate.path(), oldPath);
            }))
            dialog->moveItem(*same, newPath);
    }
}

DialogItem* NwDialog::createItem(const DialogItemRecord& record) {
    std::unique_ptr<DialogItem> item = DialogItem::make(*this, record);
    if (!item)
        return nullptr;
    DialogItem* made = item.get();
    if (!placeItem(item))
        return nullptr;
    passOnToDerivatives();
    refreshEditorTree();
    rebuildWindow();
    return made;
}

// The window

std::u16string NwDialog::title() const {
    if (label() && *label())
        return label();
    return BaseDLL::toUnicodeString(getName());
}

bool NwDialog::openForUse(std::int32_t x, std::int32_t y) {
    flags_ &= ~editModeFlag;
    if (!window_) {
        UserDialogWindows* windows = UserDialogWindows::installed();
        if (!windows)
            return false;
        window_ = windows->create(*this, has(showStandardButtonsFlag), has(openModalFlag));
        if (!window_)
            return false;
        layout_ = std::make_unique<UserDialogLayout>(UserDialogLayout::of(*window_));
        window_->setTitle(title());
        nextControlId_ = firstControlId;
        for (const auto& item : items_) {
            if (item->type() == DialogItem::typeTab)
                static_cast<DlgItemTab&>(*item).startOnFirstPage();
            if (!createControls(*item)) {
                closeWindow();
                return false;
            }
        }
        forEachItem(items_, [&](DialogItem& item) {
            // A group shown without a checked button checks its first.
            if (item.type() == DialogItem::typeRadio)
                item.setCheck(static_cast<DlgItemRadio&>(item).checked());
            if (item.type() == DialogItem::typeTab)
                showCurrentPage(item);
        });
    }
    placeWindow(x < 0 && y < 0 ? dialogX_ : x, x < 0 && y < 0 ? dialogY_ : y);
    callBack(openArgument_);
    window_->showAndFocus();
    return true;
}

void NwDialog::placeWindow(std::int32_t x, std::int32_t y) {
    x = std::min(x, layout_->maxX);
    y = std::min(y, layout_->maxY);
    UserDialogView::Rect all{0, 0, 0, 0};
    forEachItem(items_, [&](DialogItem& item) {
        if (!item.controlId() || item.type() == DialogItem::typeTabPage)
            return;
        const UserDialogView::Rect rect = window_->controlRect(item.controlId());
        all.right = std::max(all.right, rect.right);
        all.bottom = std::max(all.bottom, rect.bottom);
    });
    UserDialogView::Size size{static_cast<std::int32_t>(all.right + layout_->marginX + 2.5),
                              static_cast<std::int32_t>(all.bottom + layout_->marginY + 0.5)};
    if (has(showStandardButtonsFlag)) {
        const UserDialogView::Size button = layout_->standardButton;
        const std::int32_t buttonWidth =
            button.width > 0 ? button.width : static_cast<std::int32_t>(layout_->unitX * 50 + 0.5);
        size.width =
            std::max(size.width, static_cast<std::int32_t>(3 * (layout_->unitX * 4 + 0.5) +
                                                           3 * buttonWidth + 2 * layout_->marginX));
        size.height += static_cast<std::int32_t>(button.height - layout_->marginX + 3);
    }
    size.width = std::max(size.width, smallestWidth);
    size.height = std::max(size.height, smallestHeight);
    window_->place(x, y, size, x < 0 || y < 0);
}

bool NwDialog::createControls(DialogItem& item) {
    if (item.type() != DialogItem::typeTabPage && !item.controlId()) {
        const UserDialogView::Rect rect = layout_->itemRect(item, *window_);
        if (!window_->createControl(item, nextControlId_, rect))
            return false;
        item.setControlId(nextControlId_++);
        if (DialogItemTypes::of(item.type())->disabledWhenInsensitive && !item.sensitive())
            window_->setEnabled(item.controlId(), false);
        item.showValue(*window_);
    }
    if (item.children())
        for (const auto& child : *item.children())
            if (!createControls(*child))
                return false;
    return true;
}

void NwDialog::destroyControls(DialogItem& item, UserDialogView* view) {
    if (item.children())
        for (const auto& child : *item.children())
            destroyControls(*child, view);
    if (item.controlId() && view)
        view->destroyControl(item.controlId());
    item.setControlId(0);
}

void NwDialog::rebuildControl(DialogItem& item) {
    if (!window_)
        return;
    destroyControls(item, window_.get());
    createControls(item);
}

void NwDialog::rebuildWindow() {
    if (!window_)
        return;
    closeWindow();
    openForUse(dialogX_, dialogY_);
}

void NwDialog::closeWindow() {
    // What the controls report while they go (a focus that moves on) reaches no window.
    const std::unique_ptr<UserDialogView> closing = std::move(window_);
    for (const auto& item : items_)
        destroyControls(*item, closing.get());
    nextControlId_ = 0;
}

void NwDialog::showCurrentPage(DialogItem& tab) {
    if (!window_ || !tab.controlId())
        return;
    const std::int32_t shown = window_->selection(tab.controlId());
    if (shown < 0)
        return;
    for (std::size_t page = 0; page < tab.children()->size(); ++page)
        forEachItem(*(*tab.children())[page]->children(), [&](DialogItem& item) {
            if (!item.controlId())
                createControls(item);
            if (item.controlId())
                window_->setShown(item.controlId(), static_cast<std::int32_t>(page) == shown);
        });
}

void NwDialog::refreshValues() {
    if (window_)
        forEachItem(items_, [&](DialogItem& item) {
            if (item.controlId())
                item.showValue(*window_);
        });
}

void NwDialog::apply() {
    if (window_)
        forEachItem(items_, [&](DialogItem& item) {
            if (item.controlId())
                item.storeControlValue(*window_);
        });
    callBack(applyArgument_);
}

void NwDialog::close(bool ok) {
    callBack(closeArgument_);
    if (ok)
        apply();
    closeWindow();
}

void NwDialog::action(std::string_view name, std::uint16_t controlId) {
    if (name == "usr_ok") {
        close(true);
    } else if (name == "usr_apply") {
        apply();
    } else if (name == "usr_cancel") {
        close(false);
    } else if (name == "usr_action" || name == "usr_poptext" || name == "usr_input" ||
               name == "usr_notify_click" || name == "usr_notify_double_click") {
        controlAction(name, controlId);
    } else if (name == "usr_new_tab_page") {
        if (DialogItem* tab = findByControlId(controlId))
            showCurrentPage(*tab);
    } else if (name == "get_dialog_window") {
        storeWindowPosition();
    } else {
        std::cerr << "Dialog: Unknown Action!\n";
    }
}

void NwDialog::controlAction(std::string_view name, std::uint16_t id) {
    DialogItem* item = findByControlId(id);
    if (!item || !window_)
        return;
    if (item->argument().empty() ||
        (item->type() == DialogItem::typeListBox && name == "usr_poptext"))
        return;
    if (!item->actionChangesValue(*window_))
        return;
    if (item->type() == DialogItem::typeListCtrl && name == "usr_notify_click")
        callBack(item->argument() + "_Select");
    else
        callBack(item->argument());
}

void NwDialog::storeWindowPosition() {
    if (!window_ || (dialogX_ == -1 && dialogY_ == -1))
        return;
    const UserDialogView::Rect frame = window_->frame();
    if (frame.left >= 0 && frame.left <= layout_->maxX && frame.left != dialogX_) {
        dialogX_ = static_cast<std::int16_t>(frame.left);
        flags_ |= ownX;
    }
    if (frame.top >= 0 && frame.top <= layout_->maxY && frame.top != dialogY_) {
        dialogY_ = static_cast<std::int16_t>(frame.top);
        flags_ |= ownY;
    }
}

void NwDialog::callBack(const std::string& argument) {
    if (callback_.isVoid())
        return;
    MethodCore* method = ControlMethod::resolve(callback_, callbackMethodText, *this);
    if (!method)
        return;
    method->ensureCompiled();
    Interpreter::Arguments arguments;
    if (!argument.empty() && method->parameterCount() >= 1) {
        TransientObject* text = TransientObject::allocate();
        text->setString(argument.c_str());
        arguments.push_back(text);
    }
    // Once the running method ends, behind what is queued already: the calls run in the
    // order the dialog makes them.
    Interpreter::queueCallWithArgsLast(*method, this, this, std::move(arguments));
}

// The object

bool NwDialog::open() {
    if (has(lockedFlag))
        return openForUse();
    return NwIcon::open();
}

bool NwDialog::handleMenuCommand(std::int32_t command) {
    if (command == menuOpen) {
        closeWindow();
        openForUse();
        return true;
    }
    return NwIcon::handleMenuCommand(command);
}

void NwDialog::getControlsState(std::uint64_t (&state)[2]) {
    NwIcon::getControlsState(state);
    const bool lost = callback_.kind() == PathVar::kindLink && !callback_.linkedObject();
    if (!callback_.isVoid() && !lost)
        state[0] |= callbackControlInUse;
}
