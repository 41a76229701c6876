/*
 * Keeps a dialog's settings, callbacks and elements, shares them with the dialogs derived from it,
 * and drives the window that shows them. Settings the flags do not mark as own, and elements with
 * an origin, are refreshed from above when changes are passed down the derivation tree. Showing
 * the dialog creates the one window held in window_; control events come back as named actions
 * that read values into the elements, queue callbacks or close the window. Controls are addressed
 * by firstControlId plus the element's position, so the window must be closed before elements
 * shift.
 */
#include "KorvantCore/userdialogs/UserDialog.h"

#include "KorvantCore/broker/ControlMethod.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/userdialogs/ElementDialogWindows.h"
#include "KorvantCore/util/Console.h"

#include <algorithm>
#include <cctype>
#include <iostream>

XQHRuntimeClass UserDialog::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "UserDialog",
                                                 sizeof(UserDialog)};
std::int32_t UserDialog::classNumber = 0;

// Objects made here have no template, so they take the constructor's first branch.
const ClassFactory::Registration UserDialog::factory = {
    "UserDialog", "UserDialog", [](int mode) -> NwObj* { return new UserDialog(nullptr, mode); }};

namespace {

bool sameElementName(std::string_view a, std::string_view b) {
    // The four-iterator form yields false for names of different length. The casts are needed
    // because tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The vector keeps room for a quarter more plus four.
void reserveForOneMoreElement(UserDialog::Elements& elements) {
    // A full vector of 8 elements asks for room for 8 + 2 + 4 = 14, an empty one for 4.
    if (elements.size() == elements.capacity())
        elements.reserve(elements.size() + elements.size() / 4 + 4);
}

} // namespace

UserDialog::UserDialog(UserDialog* templateObject, int mode) : NwIcon(templateObject, mode) {
    if (!templateObject) {
        if (mode != modeCopy) {
            flags_ = ownAll;
            selectIconByNameId(iconNameId);
        }
        return;
    }
    // A duplicate owns just what its template owned. In the two derive modes no flags are set
    // here, and any other mode makes every setting its own.
    if (mode == modeDuplicate)
        flags_ = templateObject->flags_ & ownAll;
    else if (mode != modeDerive && mode != modeDeriveClass)
        flags_ = ownAll;
    // All values are copied whatever the flags say, so a derived dialog starts with its template's
    // current values, inherited or not.
    takeSettingsFrom(*templateObject, ownAll);
    elements_.reserve(templateObject->elements_.size());
    for (const auto& element : templateObject->elements_)
        elements_.push_back(std::make_unique<DialogElement>(*element, *this, mode));
}

UserDialog::~UserDialog() {
    // Goes first, while the elements the window shows still exist.
    closeWindow();
    // Dialogs still derived from this one keep their elements as their own.
    for (UserDialog* derived : derivedDialogs())
        for (const auto& element : derived->elements_)
            if (element->origin() &&
                std::any_of(elements_.begin(), elements_.end(),
                            [&](const auto& mine) { return mine.get() == element->origin(); }))
                element->detach();
}

const XQHRuntimeClass* UserDialog::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* UserDialog::cloneObject(int mode) {
    return new UserDialog(this, mode);
}

std::size_t UserDialog::memUsage() const {
    // Counts reserved slots too, so spare capacity adds to the size. Callback contents below count
    // only where this dialog owns them.
    std::size_t size = NwIcon::memUsage() + 8 * elements_.capacity();
    const Own owners[] = {ownOpenCallback, ownApplyCallback, ownCancelCallback};
    for (int which = onOpen; which <= onCancel; ++which)
        if (owns(owners[which]))
            size += callbacks_[which].contentSize();
    for (const auto& element : elements_)
        size += element->memUsage();
    return size;
}

// Settings and inheritance

UserDialog* UserDialog::originDialog() const {
    // Null when there is no origin or when it is of another class; the class check is what makes
    // the cast valid.
    NwObj* from = origin();
    return from && from->isKindOf(Class()) ? static_cast<UserDialog*>(from) : nullptr;
}

std::vector<UserDialog*> UserDialog::derivedDialogs() const {
    std::vector<UserDialog*> found;
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwObj* derived = derivativeAt(i); derived && derived->isKindOf(Class()))
            found.push_back(static_cast<UserDialog*>(derived));
    return found;
}

// Copies just the settings selected by marks and leaves flags_ alone, so a value taken this way
// does not become an own one.
void UserDialog::takeSettingsFrom(const UserDialog& from, std::uint32_t marks) {
    if (marks & ownX)
        dialogX_ = from.dialogX_;
    if (marks & ownY)
        dialogY_ = from.dialogY_;
    if (marks & ownWidth)
        dialogWidth_ = from.dialogWidth_;
    if (marks & ownHeight)
        dialogHeight_ = from.dialogHeight_;
    const Own owners[] = {ownOpenCallback, ownApplyCallback, ownCancelCallback};
    for (int which = onOpen; which <= onCancel; ++which)
        if (marks & owners[which])
            callbacks_[which] = from.callbacks_[which];
    if (marks & ownShowStandardButtons)
        showStandardButtons_ = from.showStandardButtons_;
    if (marks & ownBehavior)
        behavior_ = from.behavior_;
}

// Matches by name, ignoring case. Elements without a name are left as they are; those whose name
// has no counterpart here are detached.
void UserDialog::bindByName(UserDialog& derived) {
    for (const auto& element : derived.elements_) {
        const std::string name = element->name();
        if (name.empty())
            continue;
        if (DialogElement* same = findElement(name))
            element->updateFrom(*same);
        else
            element->detach();
    }
}

void UserDialog::synchronise() {
    for (UserDialog* derived : derivedDialogs()) {
        for (const auto& mine : elements_) {
            auto it = std::find_if(derived->elements_.begin(), derived->elements_.end(),
                                   [&](const auto& theirs) {
                                       // The match is by origin, not by position or name, so the
                                       // order of elements in a derived dialog may differ.
                                       return theirs->inherited() && theirs->origin() == mine.get();
                                   });
            if (it != derived->elements_.end()) {
                (*it)->updateFromOrigin();
                continue;
            }
            reserveForOneMoreElement(derived->elements_);
            // Missing elements go to the end, which leaves the positions of the existing ones
            // unchanged.
            derived->elements_.push_back(
                std::make_unique<DialogElement>(*mine, *derived, modeDerive));
        }
        // Recursing only after the derived list is complete lets new elements reach the next level
        // as copies of the derived dialog's own elements.
        derived->synchronise();
    }
}

void UserDialog::passOn() {
    for (UserDialog* derived : derivedDialogs()) {
        // The inverted flags select what the derived dialog inherits: one that owns only ownX
        // receives everything except dialogX_.
        derived->takeSettingsFrom(*this, ~derived->flags_ & ownAll);
        bindByName(*derived);
        derived->synchronise();
        derived->passOn();
    }
    // Elements added here since the last pass reach the derived dialogs, and through its recursion
    // all levels below.
    synchronise();
}

void UserDialog::propagateToDerivatives() {
    if (derivativeCount() == 0)
        return;
    NwIcon::propagateToDerivatives();
    passOn();
}

void UserDialog::becomeIndependent() {
    NwIcon::becomeIndependent();
    // With all marks set, the mask in passOn comes out as zero, so no setting is overwritten from
    // above any more.
    flags_ |= ownAll;
    for (const auto& element : elements_)
        element->detach();
}

// Elements

DialogElement* UserDialog::findElement(std::string_view name) {
    // With duplicate names the first element wins.
    auto it = std::find_if(elements_.begin(), elements_.end(), [&](const auto& element) {
        return sameElementName(element->name(), name);
    });
    return it == elements_.end() ? nullptr : it->get();
}

DialogElement& UserDialog::appendElement() {
    reserveForOneMoreElement(elements_);
    elements_.push_back(std::make_unique<DialogElement>(*this));
    // The reference survives later growth of the vector, because each element is allocated
    // separately. It ends when the element is erased.
    return *elements_.back();
}

void UserDialog::removeElementsDerivedFrom(const DialogElement& gone) {
    for (UserDialog* derived : derivedDialogs()) {
        for (auto it = derived->elements_.begin(); it != derived->elements_.end();) {
            if ((*it)->origin() != &gone) {
                ++it;
                continue;
            }
            // Moved out before the erase so that the element outlives the recursion, which looks
            // for elements having it as origin.
            const std::unique_ptr<DialogElement> removed = std::move(*it);
            it = derived->elements_.erase(it);
            derived->removeElementsDerivedFrom(*removed);
        }
        shrinkWhenHalfUsed(derived->elements_);
    }
}

bool UserDialog::eraseElement(std::size_t index) {
    // Inherited elements cannot be erased here; they go when the element they derive from is
    // erased.
    if (index >= elements_.size() || elements_[index]->inherited())
        return false;
    // The controls' ids follow the elements' positions.
    closeWindow();
    const std::unique_ptr<DialogElement> removed = std::move(elements_[index]);
    elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(index));
    shrinkWhenHalfUsed(elements_);
    removeElementsDerivedFrom(*removed);
    return true;
}

void UserDialog::shrinkWhenHalfUsed(Elements& elements) {
    // With a capacity of 14, 7 elements trigger the request and 8 do not.
    if (elements.size() * 2 <= elements.capacity())
        elements.shrink_to_fit();
}

// Callbacks and actions

void UserDialog::runCallback(const PathVar& path, const std::string* argument) {
    if (path.isVoid() || Palete::modelState() == Palete::modelUnloading)
        return;
    MethodCore* method = ControlMethod::resolve(path, callbackMethodText, *this);
    if (!method)
        return;
    method->ensureCompiled();
    Interpreter::Arguments arguments;
    // A method without parameters is still called, just without the argument.
    if (argument && method->parameterCount() >= 1) {
        TransientObject* text = TransientObject::allocate();
        text->setString(argument->c_str());
        arguments.push_back(text);
    }
    // Behind what is queued already: the calls run in the order the user made them.
    Interpreter::queueCallWithArgsLast(*method, this, this, std::move(arguments));
}

bool UserDialog::mapAt(std::int32_t x, std::int32_t y) {
    if (!window_) {
        ElementDialogWindows* windows = ElementDialogWindows::installed();
        if (!windows)
            return false;
        // Both coordinates must be non-negative to count: 100 and -1 give the stored position, not
        // a mix.
        const bool given = x >= 0 && y >= 0;
        window_ = windows->open(*this, given ? x : dialogX_, given ? y : dialogY_);
        if (!window_)
            return false;
    }
    // Also reached when the window was already open, so the open callback is queued again without
    // a second window.
    runCallback(callbacks_[onOpen], nullptr);
    return true;
}

void UserDialog::closeWindow() {
    // What the controls report while they go reaches no window.
    const std::unique_ptr<ElementDialogView> closing = std::move(window_);
}

// Needs an open window; elements other than inputs and drop-down lists have nothing read.
void UserDialog::takeValue(std::size_t index) {
    if (!window_ || index >= elements_.size())
        return;
    DialogElement& element = *elements_[index];
    const auto id = static_cast<std::uint16_t>(firstControlId + index);
    if (element.kind() == DialogElement::input)
        element.setValueText(window_->inputText(id));
    else if (element.kind() == DialogElement::dropDownList)
        element.setValueIndex(window_->selection(id) + 1);
}

void UserDialog::apply() {
    // Values are stored before the callback is queued, so its method finds the new ones in the
    // elements.
    for (std::size_t i = 0; i < elements_.size(); ++i)
        takeValue(i);
    runCallback(callbacks_[onApply], nullptr);
}

void UserDialog::cancel() {
    runCallback(callbacks_[onCancel], nullptr);
}

void UserDialog::elementCallback(std::int32_t controlId) {
    // Checked before the subtraction, since a smaller id would turn into a huge unsigned index.
    if (controlId < firstControlId || controlId > lastControlId)
        return;
    const auto index = static_cast<std::size_t>(controlId - firstControlId);
    if (index >= elements_.size())
        return;
    const DialogElement& element = *elements_[index];
    const std::string name = element.name();
    runCallback(element.callback(), &name);
}

// The index is a control id for the first three names but a position counted from 1 for erase; the
// others ignore it.
void UserDialog::action(std::string_view name, std::int32_t index) {
    if (sameElementName(name, "usr_action") || sameElementName(name, "usr_poptext") ||
        sameElementName(name, "usr_input")) {
        elementCallback(index);
    } else if (sameElementName(name, "usr_ok")) {
        // Must come before closeWindow, because takeValue reads nothing once the window is gone.
        apply();
        closeWindow();
    } else if (sameElementName(name, "usr_apply")) {
        apply();
    } else if (sameElementName(name, "usr_cancel")) {
        cancel();
        closeWindow();
    } else if (sameElementName(name, "show")) {
        // Closing first forces mapAt to build a new window from the current elements.
        closeWindow();
        mapAt();
    } else if (sameElementName(name, "erase")) {
        if (index >= 1)
            eraseElement(static_cast<std::size_t>(index - 1));
    } else {
        std::cerr << "Unknown Action!" << std::endl;
    }
}

bool UserDialog::open() {
    if (behavior_ == opensDefinition)
        return NwIcon::open();
    return mapAt();
}

bool UserDialog::handleMenuCommand(std::int32_t command) {
    if (command != menuOpen)
        return NwIcon::handleMenuCommand(command);
    // Shows the dialog whatever behavior_ says, unlike open, and reports the command as handled
    // even if no window could be opened.
    closeWindow();
    mapAt();
    return true;
}
