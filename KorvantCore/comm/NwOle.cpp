/*
 * Keeps a model object's COM class settings, its running flag and the temporary file of its saved
 * state in step with one another and with the objects derived from it. The setters of inheritable
 * values mark the value in own_ and then walk down the derivatives, which take over what they have
 * not marked themselves. A stop that must keep the state goes through saveStateAndDeactivate,
 * which leaves stateWaiting_ set and stateFile_ naming the file. The next start goes through
 * activateWithWaitingState, which gives up that file only after activate has succeeded.
 */
#include "KorvantCore/comm/NwOle.h"

#include "KorvantCore/blocks/TableColumns.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/MessageBox.h"
#include "platform/com/ComRuntime.h"
#include "platform/paths/TemporaryFiles.h"

#include <algorithm>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

XQHRuntimeClass NwOle::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "NwOle",
                                            sizeof(NwOle)};

// The block keyword here is the one writeTo opens its block with. Objects made this way have no
// template, so they own all their values unless the mode is modeCopy.
const ClassFactory::Registration NwOle::factory = {
    "OLEIf", "NwOle", [](int mode) -> NwObj* { return new NwOle(nullptr, mode); }};

namespace {

constexpr TableColumn typeInfoColumns[] = {
    {"Attribute/Method", "Attribut/Methode", ldtString, 15},
    {"ID", "ID", ldtString, 10},
    {"Comment", "Kommentar", ldtString, 30},
    {"Type Info", "Typ Info", ldtString, 15},
    {"Parameters", "Parameter", ldtString, 15},
};
constexpr TableColumn overviewColumns[] = {
    {"Name", "Name", ldtString, 30},
    {"Comment", "Kommentar", ldtString, 30},
    {"Server", "Server", ldtString, 60},
};

std::unique_ptr<Table> namedTable(const char* name, std::span<const TableColumn> columns) {
    std::unique_ptr<Table> table(Table::createEmpty());
    table->setName(name);
    setUpTableColumns(*table, columns);
    return table;
}

// Empty but for the column headers.
void emptyTable(Table& table, std::span<const TableColumn> columns) {
    table.deleteContents();
    setUpTableColumns(table, columns);
}

void setCellText(Table& table, std::int32_t column, std::int32_t row, const std::string& text) {
    List::CellText record;
    record.column = column;
    record.row = row;
    // The record only borrows the characters, so text has to live until setCellText returns.
    record.text = text.c_str();
    table.setCellText(record, false, true);
}

} // namespace

NwOle::NwOle(NwOle* templateObject, int mode) : NwIcon(templateObject, mode) {
    if (!templateObject) {
        // A modeCopy object without a template keeps own_ at 0 and gets no icon here.
        if (mode == modeCopy)
            return;
        selectIconByNameId(iconNameId);
        own_ = ownAll;
        return;
    }
    className_ = templateObject->className_;
    serverName_ = templateObject->serverName_;
    insideNetwork_ = templateObject->insideNetwork_;
    callback_.copyFrom(&templateObject->callback_);
    window_ = templateObject->window_;
    // A new class owns every value, a duplicate keeps the marks of its template, and any other
    // mode starts with no marks and so follows the origin. The running flag, the waiting flag and
    // the state file are not taken over, so two objects never share one temporary file.
    own_ = mode == modeNewClass    ? std::uint8_t{ownAll}
           : mode == modeDuplicate ? templateObject->own_
                                   : std::uint8_t{0};
}

NwOle::~NwOle() {
    deactivate();
    dropStateFile();
}

const XQHRuntimeClass* NwOle::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwOle::cloneObject(int mode) {
    return new NwOle(this, mode);
}

std::size_t NwOle::memUsage() const {
    // Inherited strings are left out of the sum, while the callback counts whether it is own or
    // not.
    return NwIcon::memUsage() + ((own_ & ownClassName) ? className_.size() : 0) +
           ((own_ & ownServerName) ? serverName_.size() : 0) + callback_.contentSize();
}

// Inheritance

NwOle* NwOle::originOle() const {
    NwObj* from = origin();
    return from && from->isKindOf(Class()) ? static_cast<NwOle*>(from) : nullptr;
}

// Copies the values whose bits are set in marks. Callers pass the complement of own_: with own_ =
// 5 (class name and callback), bits 2 and 8 remain set and only the server name and display place
// are copied. The higher bits of the complement are not tested.
void NwOle::takeSettingsFrom(const NwOle& from, std::uint8_t marks) {
    if (marks & ownClassName)
        className_ = from.className_;
    if (marks & ownServerName)
        serverName_ = from.serverName_;
    if (marks & ownCallback)
        callback_.copyFrom(&from.callback_);
    if (marks & ownDisplayFlag)
        insideNetwork_ = from.insideNetwork_;
}

// Works one level at a time with the marks of each derived object. A value that a derived object
// owns stays as it is, and the recursion then hands that value, not the one from above, to the
// objects below it.
void NwOle::passOnToDerivatives() {
    forEachDerivativeOf<NwOle>([this](NwOle& derived) {
        derived.takeSettingsFrom(*this, static_cast<std::uint8_t>(~derived.own_));
        derived.passOnToDerivatives();
    });
}

void NwOle::propagateToDerivatives() {
    NwIcon::propagateToDerivatives();
    passOnToDerivatives();
}

void NwOle::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    NwIcon::copyMemberValuesFrom(source, list, fromSource);
    // The callback of the nearest object up the origins that owns one.
    for (NwObj* from = source; from && from->isKindOf(Class()); from = from->origin()) {
        const auto& ole = static_cast<const NwOle&>(*from);
        if (ole.own_ & ownCallback) {
            callback_.copyFrom(&ole.callback_);
            break;
        }
    }
    active_ = false;
    stateWaiting_ = false;
}

void NwOle::relocate() {
    NwIcon::relocate();
    callback_.relocate();
}

// Settings

void NwOle::setClassName(const std::string& name) {
    own_ |= ownClassName;
    changeClassName(name);
    passOnToDerivatives();
}

// An unchanged name returns early, so setting the same class again does not stop a running object.
// For a new name the state is thrown away instead of saved, because it belongs to the old class.
void NwOle::changeClassName(const std::string& name) {
    if (name == className_)
        return;
    className_ = name;
    deactivate();
    stateWaiting_ = false;
    dropStateFile();
}

void NwOle::setServerName(const std::string& name) {
    own_ |= ownServerName;
    serverName_ = name;
    passOnToDerivatives();
}

void NwOle::setCallback(const TransientObject& value) {
    own_ |= ownCallback;
    callback_.assignValue(value);
    passOnToDerivatives();
}

void NwOle::setDisplayedInNetwork(bool inside) {
    own_ |= ownDisplayFlag;
    const bool changed = inside != insideNetwork_;
    insideNetwork_ = inside;
    // A running control moves to its new place by being made anew there.
    if (changed && active_) {
        saveStateAndDeactivate();
        activateWithWaitingState();
    }
    passOnToDerivatives();
}

void NwOle::setWindowPosition(std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height) {
    // Position (-5, 20) with size 0 by 300 becomes (1, 20) with size 1 by 300.
    window_ = {std::max(x, 1), std::max(y, 1), std::max(width, 1), std::max(height, 1)};
}

void NwOle::applyDialog(const DialogValues& values) {
    NwOle* from = originOle();
    // Without an origin every value is own.
    auto own = [from](bool marked) { return marked || !from; };
    // from is only dereferenced when own() is false, which implies an origin. The class name goes
    // through changeClassName and not setClassName, because own_ is rebuilt below and the
    // derivatives are served once, at the end.
    changeClassName(own(values.classNameOwn) ? values.className : from->className_);
    if (own(values.callbackOwn))
        callback_.assignText(values.callback.c_str());
    else
        callback_.copyFrom(&from->callback_);
    const bool inside = own(values.insideNetworkOwn) ? values.insideNetwork : from->insideNetwork_;
    const bool moved = inside != insideNetwork_;
    insideNetwork_ = inside;
    // The dialog has no server name, so that mark is carried over while the other three are
    // rebuilt. With own_ = 15, an origin and only classNameOwn set, the result is 2 | 1 = 3.
    own_ = static_cast<std::uint8_t>((own_ & ownServerName) |
                                     (own(values.classNameOwn) ? ownClassName : 0) |
                                     (own(values.callbackOwn) ? ownCallback : 0) |
                                     (own(values.insideNetworkOwn) ? ownDisplayFlag : 0));
    if (!values.active) {
        saveStateAndDeactivate();
    } else if (!active_) {
        // This branch also serves a changed class: changeClassName has by then cleared active_, so
        // the new class is started without the old state.
        activateWithWaitingState();
    } else if (moved) {
        // A running control moves to its new place by being made anew there.
        saveStateAndDeactivate();
        activateWithWaitingState();
    }
    propagateToDerivatives();
}

// The COM side

bool NwOle::activate(const fs::path*) {
    if (active_)
        return true;
    NwObj* place = location();
    // Outside a network the start fails without a message; the message is kept for a class name
    // that cannot be resolved.
    if (!place || !place->isKindOf(Network::Class()))
        return false;
    // No class registry answers here: the name never names a class.
    if (!ComRuntime::namesClass(className_)) {
        showMessageUtf8(notStartedText, buttonsOk, iconError);
        return false;
    }
    active_ = true;
    return true;
}

bool NwOle::activateWithWaitingState() {
    const bool waiting = stateWaiting_ && !stateFile_.empty();
    // On failure both the flag and the file stay, so a later attempt can still use the state.
    if (!activate(waiting ? &stateFile_ : nullptr))
        return false;
    stateWaiting_ = false;
    dropStateFile();
    return true;
}

void NwOle::deactivate() {
    if (!active_)
        return;
    active_ = false;
    // Methods and table windows may hold the table: it stays, empty.
    if (typeInfo_)
        emptyTable(*typeInfo_, typeInfoColumns);
}

bool NwOle::saveState(const fs::path&) {
    // Only a running object has a state to save.
    return active_ && ComRuntime::namesClass(className_);
}

void NwOle::saveStateAndDeactivate() {
    if (!active_)
        return;
    const fs::path file = TemporaryFiles::createUnique(stateFilePrefix, stateFileExtension);
    // The state has to be saved before deactivate, since saveState refuses an object that is not
    // running. The older file is dropped only once the new one is written, so a failed save
    // removes just the new file and leaves an earlier state alone.
    if (!file.empty() && saveState(file)) {
        dropStateFile();
        stateFile_ = file;
        stateWaiting_ = true;
    } else if (!file.empty()) {
        std::error_code ignored;
        fs::remove(file, ignored);
    }
    deactivate();
}

void NwOle::dropStateFile() {
    if (stateFile_.empty())
        return;
    std::error_code ignored;
    fs::remove(stateFile_, ignored);
    stateFile_.clear();
}

bool NwOle::call(std::span<TransientObject* const> arguments, TransientObject& result, InvokeKind) {
    // The early returns leave result untouched, so callers must put a default into it first.
    if (arguments.empty() || !arguments[0])
        return false;
    const std::uint8_t memberKind = arguments[0]->getKind();
    if (memberKind != TransientObject::kindInteger && memberKind != TransientObject::kindString)
        return false;
    // The member itself does not count: 14 entries pass with 13 arguments, 15 are refused. The
    // subtraction cannot wrap, as an empty span has already returned.
    if (arguments.size() - 1 > mostCallArguments)
        return false;
    // No COM object runs here to look the name up in or to call.
    result.setError(ComRuntime::unavailableText);
    return false;
}

Table& NwOle::typeInfoTable() {
    if (!typeInfo_) {
        // Made on first request and owned by this object, so the reference stays valid across
        // activations until the object is destroyed.
        typeInfo_ = namedTable("Type Info", typeInfoColumns);
        typeInfo_->setOwner(this);
    }
    return *typeInfo_;
}

Table& NwOle::overview() {
    static std::unique_ptr<Table> table = namedTable("ActiveX Classes", overviewColumns);
    // Every call refills the same table, so a reference from an earlier call shows the new
    // contents too.
    emptyTable(*table, overviewColumns);
    std::vector<ComRuntime::RegisteredControl> controls = ComRuntime::registeredControls();
    std::ranges::sort(controls, {}, &ComRuntime::RegisteredControl::progId);
    std::int32_t row = 0;
    for (const ComRuntime::RegisteredControl& control : controls) {
        ++row;
        setCellText(*table, 1, row, control.progId);
        setCellText(*table, 2, row, control.name);
        setCellText(*table, 3, row, control.server);
    }
    return *table;
}

bool NwOle::registerControl(const std::string& library, bool unregister) {
    return ComRuntime::callRegistrationEntry(library, unregister ? ComRuntime::unregisterEntry
                                                                 : ComRuntime::registerEntry);
}

bool NwOle::handleMenuCommand(std::int32_t command) {
    switch (command) {
    case typeInfoCommand:
        ListEditor::open(typeInfoTable());
        return true;
    case activateCommand:
        // The command counts as handled even when the start fails, so the result is not passed on.
        activateWithWaitingState();
        return true;
    case deactivateCommand:
        saveStateAndDeactivate();
        return true;
    default:
        return NwIcon::handleMenuCommand(command);
    }
}

void NwOle::afterLoad(int phase) {
    NwIcon::afterLoad(phase);
    if (phase == 0) {
        // The marks set while reading tell which values came from the file; the unmarked ones are
        // fetched from the origin now. Phase 1 needs this done first, because it tests
        // insideNetwork_, which may be inherited.
        if (NwOle* from = originOle())
            takeSettingsFrom(*from, static_cast<std::uint8_t>(~own_));
        else
            own_ |= ownClassName | ownServerName | ownDisplayFlag;
        return;
    }
    // A control saved running in a window of its own starts again at once; one inside the
    // network starts when its network window draws it.
    if (phase == 1 && stateWaiting_ && !insideNetwork_)
        activateWithWaitingState();
}
