/*
 * Keeps a toolbar's title, label and row of buttons, and tells the toolbox about changes to them.
 * The buttons are counted links to classes, with a null link for a separator, so a button outlives
 * its class and then yields no object. An object passed in is first traced to the class it stands
 * for, then its button is found by comparing the linked objects. Changes that shift buttons first
 * make ToolboxChoice forget the toolbar, because command ids follow the button positions, and then
 * refresh the toolbox.
 */
#include "KorvantCore/startup/NwToolbar.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/Toolbox.h"
#include "KorvantCore/startup/ToolboxChoice.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

XQHRuntimeClass NwToolbar::myXQHRuntimeClass = {&NwObj::myXQHRuntimeClass, 0, 0, "NwToolbar",
                                                sizeof(NwToolbar)};

const ClassFactory::Registration NwToolbar::factory = {
    "NwToolbar", "NwToolbar", [](int mode) -> NwObj* { return new NwToolbar(nullptr, mode); }};

namespace {

// Null comes back both for a separator and for a link whose object is gone; isSeparator tells the
// two apart.
NwObj* objectOf(const ObjLink* link) {
    OLObject* object = link ? link->getOLObject() : nullptr;
    return object ? static_cast<NwObj*>(object) : nullptr;
}

// The class a button stands for: the object if it is a class, else the first class up its
// origins.
NwObj* buttonClassOf(NwObj* object) {
    // The loop ends at null when neither the object nor an origin is a class, which callers must
    // expect.
    while (object && !object->isClass())
        object = object->origin();
    return object;
}

} // namespace

// Without a template the default title stays, except in modeCopy, where the title is emptied
// because it comes from the file. With a template the links are shared, not duplicated, so each
// one needs a reference of its own that the destructor gives back.
NwToolbar::NwToolbar(NwToolbar* templateObject, int mode) : NwObj(templateObject, mode) {
    setClass(true);
    if (!templateObject) {
        if (mode == modeCopy)
            title_.clear();
        return;
    }
    title_ = templateObject->title_;
    label_ = templateObject->label_;
    shown_ = templateObject->shown_;
    buttons_.reserve(templateObject->buttons_.size());
    for (ObjLink* link : templateObject->buttons_) {
        if (link)
            link->newReference();
        buttons_.push_back(link);
    }
}

// The toolbox's two records of this toolbar go first, while the buttons are still intact; then the
// references are released.
NwToolbar::~NwToolbar() {
    ToolboxChoice::forget(*this);
    Toolbox::forget(*this);
    for (ObjLink* link : buttons_)
        if (link)
            link->forgetIt();
}

const XQHRuntimeClass* NwToolbar::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwToolbar::cloneObject(int mode) {
    return new NwToolbar(this, mode);
}

// Mode 4 skips the name checks, the notification and the refresh, but the folder still learns of
// the change. A change of case alone, such as Tools to TOOLS, skips the checks too, as the toolbar
// already holds that name. An unchanged title succeeds without telling anyone.
bool NwToolbar::setName(const char* name, int mode) {
    const char* text = name ? name : "";
    if (title_ == text)
        return true;
    if (NwObj* folder = location(); folder && mode != 4 && strcasecmp(title_.c_str(), text) != 0) {
        if (!acceptsAsName(text, mode))
            return false;
        ZYQ_TableString newName(text);
        NwObj* holder = folder->findChild(newName.getEntry());
        if (holder && holder != this)
            return false;
    }
    // Copied before the title is overwritten, since the notification needs both names.
    const std::string oldName = title_;
    title_ = text;
    if (NwObj* folder = location())
        folder->childRenamed();
    if (mode != 4) {
        notifyRenamed(oldName.c_str(), text, mode);
        Toolbox::refresh();
    }
    return true;
}

void NwToolbar::rename() {
    ObjectDialogWindows* windows = ObjectDialogWindows::installed();
    if (!windows)
        return;
    ObjectDialogWindows::RenameTexts texts{title_, BaseDLL::toUnicodeString(label_.c_str()), true,
                                           true, false};
    if (!windows->askRename(*this, texts))
        return;
    setName(texts.name.c_str(), 1);
    setLabel(BaseDLL::toUtf8String(texts.label));
    // setLabel does not refresh by itself, and setName returns early when the title is unchanged,
    // so a new label would otherwise not appear.
    Toolbox::refresh();
}

void NwToolbar::executeCommand(ObjCommand& command) {
    if (command.kind != ObjCommand::renameSelected) {
        NwObj::executeCommand(command);
        return;
    }
    rename();
    command.answer = 1;
}

// The index is not checked here; it must lie between 0 and buttonCount() - 1.
NwObj* NwToolbar::buttonClass(std::int32_t index) const {
    return objectOf(buttons_[index]);
}

std::int32_t NwToolbar::indexOf(const NwObj& buttonClass) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (objectOf(buttons_[i]) == &buttonClass)
            return static_cast<std::int32_t>(i);
    return -1;
}

// Looks only at the direct neighbours in the folder. With the folder A, B, C and the buttons A, C,
// adding B finds A at index 0 and returns 1, giving A, B, C. If the one before has no button, the
// new one goes in front of the one after; if neither has one, it goes to the end.
std::size_t NwToolbar::libraryOrderPosition(const NwObj& buttonClass) const {
    NwObj* holder = buttonClass.location();
    if (!holder || !holder->isKindOf(NwObjFolder::Class()))
        return buttons_.size();
    auto& folder = static_cast<NwObjFolder&>(*holder);
    std::int32_t at = 0;
    while (at < folder.childCount() && folder.childAt(at) != &buttonClass)
        ++at;
    if (at > 0)
        if (std::int32_t before = indexOf(*folder.childAt(at - 1)); before >= 0)
            return static_cast<std::size_t>(before) + 1;
    if (at + 1 < folder.childCount())
        if (std::int32_t after = indexOf(*folder.childAt(at + 1)); after >= 0)
            return static_cast<std::size_t>(after);
    return buttons_.size();
}

bool NwToolbar::addObject(NwObj* object, std::int32_t position) {
    NwObj* buttonClass = object ? buttonClassOf(object) : nullptr;
    if (object && (!buttonClass || buttonClass->isKindOf(NwObjFolder::Class()) ||
                   buttonClass->isKindOf(Class())))
        return false;
    // The end is the default, which also covers 0, positions beyond the count and a separator
    // added with -1. With three buttons, position 1 becomes index 0 and position 4 appends.
    std::size_t at = buttons_.size();
    if (position == -1 && buttonClass)
        at = libraryOrderPosition(*buttonClass);
    else if (position >= 1 && static_cast<std::size_t>(position) <= buttons_.size())
        at = static_cast<std::size_t>(position) - 1;
    buttons_.insert(buttons_.begin() + static_cast<std::ptrdiff_t>(at),
                    buttonClass ? buttonClass->getObjLink() : nullptr);
    // The command ids after the new button move on by one.
    ToolboxChoice::forget(*this);
    Toolbox::refresh();
    return true;
}

// The object is traced to its class as in addObject, so an instance removes the button of its
// class. The answer counts from 1: the third button gives 3. Null gives 0, so separators have to
// go through removeButton.
std::int32_t NwToolbar::delObject(NwObj* object) {
    NwObj* buttonClass = object ? buttonClassOf(object) : nullptr;
    const std::int32_t index = buttonClass ? indexOf(*buttonClass) : -1;
    if (index < 0)
        return 0;
    removeButton(index);
    return index + 1;
}

bool NwToolbar::removeButton(std::int32_t index) {
    if (index < 0 || index >= buttonCount())
        return false;
    // Erasing the entry drops only the pointer, so the reference has to be released first.
    if (ObjLink* link = buttons_[static_cast<std::size_t>(index)])
        link->forgetIt();
    buttons_.erase(buttons_.begin() + index);
    // The command ids after the button move back by one.
    ToolboxChoice::forget(*this);
    Toolbox::refresh();
    return true;
}

bool NwToolbar::moveButton(std::int32_t from, std::int32_t to) {
    if (from < 0 || from >= buttonCount() || to < 0 || to >= buttonCount())
        return false;
    // The rotation only reorders pointers, so no reference count changes. For A B C D, moving 0 to
    // 2 gives B C A D, and moving 3 to 1 gives A D B C. Equal indices leave the order as it is.
    const auto first = buttons_.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    // The command ids follow the buttons' new order.
    ToolboxChoice::forget(*this);
    Toolbox::refresh();
    return true;
}

void NwToolbar::dropLostButtons() {
    // The reference is released inside the predicate, which runs once per element, so each lost
    // link is given back exactly once.
    std::erase_if(buttons_, [](ObjLink* link) {
        if (!link || link->getOLObject())
            return false;
        link->forgetIt();
        return true;
    });
}

// Null is refused like an object of another kind; a toolbar still has to pass the base class's own
// check.
bool NwToolbar::checkCanInsert(NwObj* object, bool checkDerived, TransientObject& error) {
    if (!object || !object->isKindOf(Class())) {
        error.setErrorId(replaceRefusedMessage);
        return false;
    }
    return NwObj::checkCanInsert(object, checkDerived, error);
}
