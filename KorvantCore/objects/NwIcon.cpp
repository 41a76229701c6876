/*
 * Keeps an object's name, label, icons, display flags and user-defined attributes, and passes
 * changes of them on to the objects derived from it. A name or label that is not own is the
 * origin's pointer, not a copy; the bits in ownFlags_ tell the two cases apart and so decide who
 * frees the text. A setter for such a text stores the new pointer, marks it own, lets the derived
 * objects follow and only then frees the old one. Attributes are matched between origin and
 * derived object by their index, so insertions and deletions run down the whole tree at the same
 * position. After loading, whatever was not read as own is filled in from the origin.
 */
#include "KorvantCore/objects/NwIcon.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/displays/DisplayPanel.h"
#include "KorvantCore/displays/PredefinedIcons.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/CDragDropData.h"
#include "KorvantCore/graphics/ImgEditor.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/NwIconMembers.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/CompileEntry.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

XQHRuntimeClass NwIcon::myXQHRuntimeClass = {&NwObj::myXQHRuntimeClass, 0, 0, "NwIcon",
                                             sizeof(NwIcon)};
// Forms the upper part of the member ids given to notifyObservers, with the member's number in the
// low 16 bits: for a class number of 3, member 1 has the id (3 << 16) + 1 = 196609.
std::int32_t NwIcon::classNumber = 0;
// Grows by one with each non-null name that releaseName frees. As long as the count stands still,
// no name pointer has been left dangling by that method.
std::uint64_t NwIcon::nameReleases_ = 0;

namespace {

constexpr std::int32_t nextIconCommand = 34180;
constexpr std::int32_t previousIconCommand = 34179;

// Null and the empty text count as equal, so setting null on an object whose name is "" is no
// change.
bool textsEqual(const char* first, const char* second) {
    return std::strcmp(first ? first : "", second ? second : "") == 0;
}

std::u16string_view wideView(const char16_t* text) {
    return text ? std::u16string_view(text) : std::u16string_view();
}

// Returns a terminated copy that the caller must release with FastFree. The size is in bytes: "ab"
// needs (2 + 1) * 2 = 6. The terminator is written separately because copying from a view does not
// add one.
char16_t* duplicateWide(std::u16string_view text) {
    auto* copy = static_cast<char16_t*>(BaseDLL::FastMalloc((text.size() + 1) * sizeof(char16_t)));
    text.copy(copy, text.size());
    copy[text.size()] = 0;
    return copy;
}

} // namespace

// With modeCopy only the icon flags are reset and ownFlags_ stays as it is; in the other modes the
// object starts as the owner of everything.
void NwIcon::startOwnValues(int mode) {
    iconFlags_ = statusWithIcons;
    if (mode == modeCopy)
        return;
    ownFlags_ = ownAll;
    if (icons_.currentIsStateIcon())
        iconFlags_ |= iconIsStateIcon;
}

// Expects name_ and label_ to point still at another object's texts, which is why the old pointers
// are overwritten without being freed. Without the copies, two objects marked as owners would free
// the same text.
void NwIcon::duplicateOwnTexts() {
    // The object's own flag, not the virtual question: this runs while it is made.
    if (ownFlags_ & ownName)
        name_ = BaseDLL::FastStrDup(name_);
    if (hasLabel() && label_)
        label_ = duplicateWide(label_);
}

void NwIcon::copyUserAttributes(const NwIcon& templateObject, int mode) {
    const bool ofUnit = templateObject.attributeStreamUnitNumber() >= 0;
    for (std::int32_t i = 0; i < templateObject.userAttributes_.count(); ++i)
        userAttributes_.insert(
            std::make_unique<FreeAttr>(templateObject.userAttributes_.at(i), mode, this, ofUnit),
            -1);
}

// Inherited texts are left alone: they belong to the origin, which goes on using them.
void NwIcon::releaseOwnTexts() {
    // As above: this runs while the object goes.
    if (ownFlags_ & ownName)
        releaseName(name_);
    if (hasLabel())
        BaseDLL::FastFree(label_);
}

const XQHRuntimeClass* NwIcon::getClass() const {
    return &myXQHRuntimeClass;
}

// Counts a text only where it is own, so that one shared by an origin and its derived objects is
// not counted for each of them. A label takes two bytes a character and a terminator: "abc" adds 2
// * (3 + 1) = 8.
std::size_t NwIcon::memUsage() const {
    std::size_t bytes = NwObj::memUsage();
    if (hasOwnName() && name_)
        bytes += std::strlen(name_) + 1;
    if (hasLabel() && label_)
        bytes += 2 * (wideView(label_).size() + 1);
    return bytes + icons_.memUsage() + userAttributes_.memUsage();
}

// Null both without an origin and with one that is no icon object; callers treat the two alike, as
// having nothing to inherit from.
NwIcon* NwIcon::originIcon() const {
    NwObj* origin = this->origin();
    return origin && origin->isKindOf(Class()) ? static_cast<NwIcon*>(origin) : nullptr;
}

// Names and labels

void NwIcon::setOwnName(char* name) {
    // Stays null for an inherited name, because that text is the origin's to free. The new text
    // passes into this object's ownership.
    char* previous = hasOwnName() ? name_ : nullptr;
    name_ = name;
    ownFlags_ |= ownName;
    // Derived objects may still show the previous text: it goes once they follow the new one.
    propagateToDerivatives();
    releaseName(previous);
}

void NwIcon::releaseName(char* name) {
    if (!name)
        return;
    ++nameReleases_;
    BaseDLL::FastFree(name);
}

bool NwIcon::setName(const char* name, int mode) {
    if (mode == 4) {
        setOwnName(BaseDLL::FastStrDup(name));
        // Set without checks or notices, the name still finds the object in its location.
        locationNameChanged();
        return true;
    }
    // The same text is accepted without checks or notices, but it still turns an inherited name
    // into an own one, so that a later rename of the origin no longer reaches this object.
    if (textsEqual(name, name_)) {
        if (!hasOwnName())
            setOwnName(BaseDLL::FastStrDup(name));
        return true;
    }
    if (NwObj* location = this->location()) {
        if (!acceptsAsName(name, mode))
            return false;
        ZYQ_TableString newName(name ? name : "");
        // The container keeps names unique; a refused name leaves the object as it was.
        NwObj* holder = location->findChild(newName.getEntry());
        // Finding this object itself under the new name is no conflict.
        if (holder && holder != this)
            return false;
    }
    std::string oldName = name_ ? name_ : "";
    // Runs while name_ still holds the old name. The observers further down are told only after
    // the new one is in place.
    notifyRenamed(oldName.c_str(), name ? name : "", mode);
    setOwnName(BaseDLL::FastStrDup(name));
    locationNameChanged();
    notifyObservers((NwObj::classNumber << 16) + 1);
    return true;
}

void NwIcon::inheritNameFromOrigin() {
    NwIcon* origin = originIcon();
    if (!origin || !hasOwnName())
        return;
    // Freed only at the end: until propagateToDerivatives has run, derived objects that inherit
    // the name still point to this text.
    char* previous = name_;
    name_ = origin->name_;
    ownFlags_ &= static_cast<std::uint8_t>(~ownName);
    locationNameChanged();
    notifyObservers((NwObj::classNumber << 16) + 1);
    propagateToDerivatives();
    releaseName(previous);
}

void NwIcon::takeTypedName(const std::string& typed, bool own) {
    if (!own) {
        inheritNameFromOrigin();
        return;
    }
    // No identifier is explained by the rename itself; a taken name here.
    if (!setName(typed.c_str(), 1) && checkIdentifierName(typed.c_str()) == 0)
        showMessageId(nameNotFreeMessage, buttonsOk, iconError);
}

void NwIcon::rename() {
    ObjectDialogWindows* windows = ObjectDialogWindows::installed();
    if (!windows || !name_)
        return;
    const bool nameLocked = isKindOf(EventCtl::Class());
    ObjectDialogWindows::RenameTexts texts{name_, label_ ? label_ : u"", hasOwnName(), hasLabel(),
                                           nameLocked};
    if (!windows->askRename(*this, texts))
        return;
    if (!nameLocked)
        takeTypedName(texts.name, texts.ownName);
    // Applied even if the typed name was refused, since the two inputs are independent of each
    // other.
    setOrRevertLabel(texts.label.c_str(), texts.ownLabel);
}

void NwIcon::becomeIndependent() {
    NwObj::becomeIndependent();
    // The ownership questions must come before ownFlags_ is set to ownAll. Asked afterwards, they
    // would report everything as own, no copy would be made, and this object would later free
    // texts that belong to its former origin.
    if (!hasOwnName() && name_)
        name_ = BaseDLL::FastStrDup(name_);
    if (!hasLabel() && label_)
        label_ = duplicateWide(label_);
    icons_.makeEntriesOwn();
    ownFlags_ = ownAll;
}

void NwIcon::locationNameChanged() {
    if (NwObj* location = this->location())
        location->childRenamed();
}

// Takes ownership of the text. Null is a valid own label: it means empty and still hides the
// origin's.
void NwIcon::setOwnLabel(char16_t* label) {
    char16_t* previous = hasLabel() ? label_ : nullptr;
    label_ = label;
    ownFlags_ |= ownLabel;
    propagateToDerivatives();
    BaseDLL::FastFree(previous);
}

// There are three cases. An own label with the same text is left alone; an inherited one with the
// same text becomes own without a redraw; a different text becomes own and is refreshed in 3D. If
// the origin's label is "A", setting "A" here changes nothing visible but cuts the link to the
// origin.
void NwIcon::setLabel(const char16_t* text, int) {
    std::u16string_view newText = wideView(text);
    if (hasLabel() && newText == wideView(label_))
        return;
    // Compared before setOwnLabel, which may free the text that label_ points to.
    const bool changed = newText != wideView(label_);
    setOwnLabel(newText.empty() ? nullptr : duplicateWide(newText));
    if (changed)
        labelChangedIn3D();
}

void NwIcon::labelChangedIn3D() {
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    if (!engine)
        return;
    // While a simulation runs the views draw anyway.
    const bool fullRedraw = !EventCtl::active();
    if (GraphObject* graphObject = GraphObjectRecord::find(this)) {
        if (labelInAutoGraphic())
            engine->invalidateBasicAutoGraphic(graphObject, fullRedraw);
        engine->invalidateLabel(graphObject, fullRedraw);
    }
    // Only objects that show this label are followed. One with an own label ends its branch,
    // because what is derived from it gets its label from there.
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (derived->isKindOf(Class()) && !static_cast<NwIcon*>(derived)->hasLabel())
            static_cast<NwIcon*>(derived)->labelChangedIn3D();
    }
}

bool NwIcon::setOrRevertLabel(const char16_t* text, bool own) {
    if (own) {
        setLabel(text, 1);
        return true;
    }
    NwIcon* origin = originIcon();
    if (hasLabel() && origin) {
        char16_t* previous = label_;
        // Must be worked out before the old text is freed, as the comparison reads it. Without an
        // origin there is nothing to go back to, and the own label stays.
        const bool changed = wideView(previous) != wideView(origin->label_);
        label_ = origin->label_;
        ownFlags_ &= static_cast<std::uint8_t>(~ownLabel);
        propagateToDerivatives();
        BaseDLL::FastFree(previous);
        if (changed)
            labelChangedIn3D();
    }
    return true;
}

// Icons

bool NwIcon::setIcon(std::int32_t index) {
    // Negative indices down to -stateIconCount stand for states, not for positions in the list.
    // They are translated into a position first, and refused if the object does not show its
    // status with icons.
    if (index < 0 && index >= -IconTable::stateIconCount) {
        if (!showsStatusWithIcons())
            return false;
        // A state without an icon gives a negative result. For -9 and below the icon of state -1
        // is tried instead; for -2 to -8 there is no second try, and the range check further down
        // ends the call.
        std::int32_t found = icons_.indexOfStateIcon(index);
        // The states of work and below fall back to "operational".
        if (found < 0 && index <= -9)
            found = icons_.indexOfStateIcon(-1);
        index = found;
    }
    // Choosing the icon already shown still makes the choice the object's own, so
    // currentIconChanged of its origin passes it over from now on. The result is false because the
    // picture stays the same.
    if (index == icons_.current()) {
        icons_.setCurrentLocal(true);
        return false;
    }
    // The casts let one comparison reject both ends of the range: -1 becomes 4294967295, which is
    // above any possible count.
    if (static_cast<std::uint32_t>(index) >= static_cast<std::uint32_t>(icons_.count()))
        return false;
    icons_.setCurrent(index);
    icons_.setCurrentLocal(true);
    currentIconChanged();
    return true;
}

bool NwIcon::setIconByName(const char* name) {
    if (!name)
        return false;
    ZYQ_TableString interned(name);
    return setIcon(icons_.indexOfName(interned.getEntry()));
}

bool NwIcon::selectIconByNameId(std::int32_t nameId) {
    const TolvaneImage* predefined = PredefinedIcons::find(nameId);
    if (!predefined)
        return false;
    std::int32_t index = icons_.indexOfName(predefined->name.getEntry());
    if (index < 0) {
        addIcon(*predefined);
        index = icons_.count() - 1;
    }
    // The result is ignored on purpose of the return value here: setIcon also returns false for an
    // icon that is already current, which is a success for this method.
    setIcon(index);
    return true;
}

void NwIcon::inheritCurrentIcon(bool inherit) {
    NwIcon* origin = originIcon();
    invalidateIcon();
    if (inherit && origin) {
        icons_.setCurrentLocal(false);
        icons_.takeCurrentFrom(origin->icons_);
    } else {
        // Also reached when inheriting was asked for but there is no origin: the current icon then
        // simply stays as an own choice.
        icons_.setCurrentLocal(true);
    }
    currentIconChanged();
    invalidateIcon();
}

// Has to follow a change of the current icon, since the iconIsStateIcon bit is only derived from
// it. It then calls itself for derived objects that have not chosen an icon of their own; one that
// has chosen ends its branch.
void NwIcon::currentIconChanged() {
    if (icons_.currentIsStateIcon())
        iconFlags_ |= iconIsStateIcon;
    else
        iconFlags_ &= static_cast<std::uint8_t>(~iconIsStateIcon);
    notifyObservers((classNumber << 16) + currentIconNumberMember);
    notifyObservers((classNumber << 16) + currentIconMember);
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived->isKindOf(Class()))
            continue;
        auto* icon = static_cast<NwIcon*>(derived);
        if (icon->icons_.currentLocal())
            continue;
        icon->icons_.takeCurrentFrom(icons_);
        icon->currentIconChanged();
    }
}

void NwIcon::addIcon(const IconTable::Icon& icon) {
    std::int32_t position = icons_.appendCopy(icon);
    passIconToDerived(position);
}

void NwIcon::leaveIconEditor() {
    ImgEditor::global().objectDeleted(*this);
}

bool NwIcon::storeIcon(std::int32_t index, const IconTable::Icon& icon) {
    if (index < 0 || index >= icons_.count())
        return false;
    invalidateIcon();
    *icons_.edit(index) = icon;
    propagateToDerivatives();
    invalidateIcon();
    return true;
}

// For an icon added at position 3, an own list of 3 icons gets it at the same position. An own
// list of only 2 is passed over, together with the objects derived from that one. Lists that are
// not own just take over the origin's again.
void NwIcon::passIconToDerived(std::int32_t position) {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived->isKindOf(Class()))
            continue;
        auto* icon = static_cast<NwIcon*>(derived);
        if (icon->icons_.ownsEntries()) {
            // An own list takes the icon only where it stands in line with its origin's.
            if (icon->icons_.count() < position)
                continue;
            icon->icons_.appendCopy(icons_.at(position));
        } else {
            icon->icons_.inheritFrom(icons_);
        }
        icon->passIconToDerived(position);
    }
}

std::uint32_t NwIcon::deleteIcon(std::int32_t index) {
    if (index < 0 || index >= icons_.count())
        return CommonMessages::outOfRange;
    NwIcon* origin = originIcon();
    // An icon at a position that the origin's list also reaches may go only if it is the last one
    // here. With 3 icons in the origin and 5 here, index 1 is refused, while 3 and 4 pass on to
    // the next check.
    if (index != icons_.count() - 1 && origin && origin->icons_.count() > index)
        return iconFromOriginMessage;
    if (isIconInUse(index))
        return iconInUseMessage;
    // Must come before the removal, which would otherwise work on entries shared with the origin.
    icons_.makeEntriesOwn();
    removeIconHereAndDerived(index);
    return 0;
}

void NwIcon::removeIconHereAndDerived(std::int32_t index) {
    icons_.removeAt(index);
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived->isKindOf(Class()))
            continue;
        auto* icon = static_cast<NwIcon*>(derived);
        if (!icon->icons_.ownsEntries())
            icon->icons_.inheritFrom(icons_);
        icon->removeIconHereAndDerived(index);
    }
}

bool NwIcon::isIconInUse(std::int32_t index) {
    if (index == icons_.current())
        return true;
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (derived->isClass() || !derived->isKindOf(Class()))
            continue;
        if (static_cast<NwIcon*>(derived)->isIconInUse(index))
            return true;
    }
    return false;
}

bool NwIcon::onDrop(const CDragDropData& drop, Pair point, int mode, std::string* hint) {
    if (NwObj::onDrop(drop, point, mode, hint))
        return true;
    // Without a hint the drop is carried out. With one, nothing is changed: the caller only asks
    // for the text, and an empty text means that the drop would not be taken.
    if (!hint)
        return takeDrop(drop.objects());
    *hint = dropHint(drop.objects());
    return !hint->empty();
}

bool NwIcon::handleMenuCommand(std::int32_t command) {
    if (command != nextIconCommand && command != previousIconCommand)
        return false;
    NwObj* location = this->location();
    if (!location || location->isKindOf(NwObjFolder::Class()))
        return false;
    // An object still being read, or one without icons, has none to step to.
    const std::int32_t count = icons_.count();
    if (count == 0)
        return false;
    // Stepping back is done as count - 1 steps forward, which keeps the sum from going negative.
    // With 4 icons, going back from 0 gives (0 + 3) % 4 = 3, and from 2 gives (2 + 3) % 4 = 1.
    const std::int32_t step = command == nextIconCommand ? 1 : count - 1;
    icons_.setCurrent((icons_.current() + step) % count);
    icons_.setCurrentLocal(true);
    currentIconChanged();
    return true;
}

// Display flags

bool NwIcon::setDisplayFlag(IconFlag flag, OwnFlag own, bool value, bool byUser) {
    NwIcon* origin = originIcon();
    // An object without an origin owns its flags whatever the caller says. With an origin, byUser
    // set to false gives the flag back: the value passed in is dropped for the origin's. The
    // result is the value that is now in force.
    bool isOwn = !origin || byUser;
    if (isOwn)
        ownFlags_ |= own;
    else {
        ownFlags_ &= static_cast<std::uint8_t>(~own);
        value = (origin->iconFlags_ & flag) != 0;
    }
    // Ownership is already updated at this point, so a call that leaves the value as it was can
    // still make the flag own or inherited.
    if (((iconFlags_ & flag) != 0) == value)
        return value;
    // Has to run while the flag is still set, because setIcon refuses state icons once
    // showsStatusWithIcons is false.
    if (flag == statusWithIcons && !value)
        setIcon(-1); // switched off, the object shows its "operational" icon
    if (value)
        iconFlags_ |= flag;
    else
        iconFlags_ &= static_cast<std::uint8_t>(~flag);
    IconTable::noteChange();
    // The derived objects read the flag from their origin instead of using the value passed, so
    // iconFlags_ must be up to date before this loop.
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived->isKindOf(Class()))
            continue;
        auto* icon = static_cast<NwIcon*>(derived);
        if (!(icon->ownFlags_ & own))
            icon->setDisplayFlag(flag, own, value, false);
    }
    return value;
}

bool NwIcon::setStatusWithIcons(bool value, bool byUser) {
    return setDisplayFlag(statusWithIcons, ownStatusWithIcons, value, byUser);
}

bool NwIcon::setRotateAroundRefPoint(bool value, bool byUser) {
    return setDisplayFlag(rotateAroundRefPoint, ownRotateAroundRefPoint, value, byUser);
}

bool NwIcon::setRotateUnits(bool value, bool byUser) {
    return setDisplayFlag(rotateUnits, ownRotateUnits, value, byUser);
}

bool NwIcon::listsRotateUnits() const {
    if (isKindOf(Network::Class()))
        return true;
    const TolvaneObject* carrier =
        isKindOf(Node::Class()) ? static_cast<const Node*>(this)->getCarrier() : nullptr;
    return carrier && carrier->isKindOf(MatCarrier::Class());
}

// Adds the foot path to what listsRotateUnits accepts. The class is compared exactly, so a class
// derived from NwFootPath does not count.
bool NwIcon::mayRotateUnits() const {
    return listsRotateUnits() || getClass() == NwFootPath::Class();
}

bool NwIcon::mayRotateAroundRefPoint() const {
    return !isKindOf(MatToken::Class()) && !isKindOf(NwArc::Class());
}

// Inheritance

void NwIcon::propagateToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived->isKindOf(Class()))
            continue;
        auto* icon = static_cast<NwIcon*>(derived);
        // Compares pointers, not characters. Even if the new text reads the same, the derived
        // object has to move to the new buffer, because setOwnName frees the old one right after
        // this.
        if (!icon->hasOwnName() && icon->name_ != name_) {
            icon->name_ = name_;
            icon->locationNameChanged();
            icon->notifyObservers((NwObj::classNumber << 16) + 1);
        }
        if (!icon->hasLabel())
            icon->label_ = label_;
        // Clears the inherited bit and then takes it from this object, leaving the other bits
        // alone: with flag 4, own bits 5 and origin bits 2, the result is (5 & ~4) | (2 & 4) = 1.
        for (auto [flag, own] : displayFlags)
            if (!(icon->ownFlags_ & own))
                icon->iconFlags_ =
                    static_cast<std::uint8_t>((icon->iconFlags_ & ~flag) | (iconFlags_ & flag));
        // The change that taking the icons over counts covers the flags too.
        icon->icons_.inheritFrom(icons_);
        // A derived object may have further attributes behind the inherited ones; those have no
        // counterpart here and are left out.
        std::int32_t shared = std::min(userAttributes_.count(), icon->userAttributes_.count());
        for (std::int32_t index = 0; index < shared; ++index) {
            FreeAttr& theirs = icon->userAttributes_.at(index);
            // Copied before propagateTo, which may rename the attribute. The comparison with the
            // old name later decides between a changed value and a rename.
            ZYQ_TableString oldName = theirs.name();
            userAttributes_.at(index).propagateTo(theirs, icon);
            icon->notifyAttributeObservers(theirs, oldName);
        }
        icon->notifyObservers((classNumber << 16) + currentIconNumberMember);
        icon->notifyObservers((classNumber << 16) + currentIconMember);
        propagateDisplayPanel(*icon);
    }
    // The network object's part, which goes on down through each derived object.
    NwObj::propagateToDerivatives();
}

// Persistence

void NwIcon::afterLoad(int phase) {
    NwIcon* origin = originIcon();
    // With no origin the count is -1, which keeps that case apart from an origin without
    // attributes, where it is 0.
    std::int32_t originCount = origin ? origin->userAttributes_.count() : -1;
    for (std::int32_t i = userAttributes_.count() - 1; i >= 0; --i)
        userAttributes_.at(i).afterLoad(phase, originCount, i, attributeStreamUnitNumber());
    if (phase == 1)
        checkAttributeNamesAfterLoad();
    if (icons_.afterLoad(phase, origin ? &origin->icons_ : nullptr, ModelState::loadVersion(),
                         isClass()) > 0)
        reportInvalidAnimationPoint();
    if (phase == 0)
        takeOriginValuesAfterLoad(origin);
    // Once every object is read, an active panel's values can be bound.
    if (phase == 1 && panel_ && panel_->isActive())
        panel_->connectElements();
    NwObj::afterLoad(phase);
}

void NwIcon::reportInvalidAnimationPoint() const {
    // Once for an object, however many of its structures went.
    static const NwIcon* lastReported = nullptr;
    // Only the object reported last is remembered, so repeated calls in a row for one object give
    // one line. The pointer is compared and never followed, so it may outlive the object.
    if (lastReported == this)
        return;
    lastReported = this;
    const std::string line =
        "Invalid animation point was deleted in the class " + getPath().value_or(std::string());
    consoleWriteLine(line.c_str(), consoleInfo);
}

void NwIcon::takeOriginValuesAfterLoad(NwIcon* origin) {
    if (!origin) {
        ownFlags_ = ownAll;
        return;
    }
    // What the file did not hold as own is the origin's. The frame may have indexed its
    // children by name while this one was still unnamed.
    if (!hasOwnName() && name_ != origin->name_) {
        name_ = origin->name_;
        locationNameChanged();
    }
    if (!hasLabel())
        label_ = origin->label_;
    for (auto [flag, own] : displayFlags)
        if (!(ownFlags_ & own))
            iconFlags_ =
                static_cast<std::uint8_t>((iconFlags_ & ~flag) | (origin->iconFlags_ & flag));
    // The change that taking the icons over counts covers the flags too.
    icons_.inheritFrom(origin->icons_);
    // Attributes read without own parts show the origin's.
    std::int32_t shared = std::min(userAttributes_.count(), origin->userAttributes_.count());
    for (std::int32_t i = 0; i < shared; ++i)
        origin->userAttributes_.at(i).propagateTo(userAttributes_.at(i), this);
    origin->propagateDisplayPanel(*this);
}

// User-defined attributes

std::unique_ptr<FreeAttr> NwIcon::newAttribute(const char* name, std::uint32_t type) {
    auto record = std::make_unique<FreeAttr>();
    if (name)
        record->rename(name);
    // typeNone leaves the record without a type and cannot fail. If another type is refused, the
    // record is destroyed on return and the caller gets null.
    if (type != FreeAttr::typeNone && !record->setType(type, this))
        return nullptr;
    return record;
}

void NwIcon::insertAttribute(std::unique_ptr<FreeAttr> record, std::int32_t index) {
    if (index < 0 || index > userAttributes_.count())
        index = userAttributes_.count();
    // The move hands over the pointer only; the record stays where it is on the heap, so the
    // reference remains usable for the copies made below.
    const FreeAttr& inserted = *record;
    userAttributes_.insert(std::move(record), index);
    // The index is passed on after it has been brought into range, so that positions keep
    // matching. Appending to 2 attributes gives index 2; a derived object with 2 inherited and 2
    // further ones takes the new one at 2 as well, in front of its own.
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (derived->isKindOf(Class()))
            static_cast<NwIcon*>(derived)->insertAttribute(
                std::make_unique<FreeAttr>(inserted, modeDerive, derived), index);
    }
}

void NwIcon::deleteAttributeAt(std::int32_t index) {
    if (index < 0 || index >= userAttributes_.count())
        return;
    // Derived objects drop their counterparts first, while this record still exists and before its
    // index is given to another attribute.
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (derived->isKindOf(Class()))
            static_cast<NwIcon*>(derived)->deleteAttributeAt(index);
    }
    // Held until the end of the method, so that the observer list still gets a valid record to
    // look for.
    std::unique_ptr<FreeAttr> gone = userAttributes_.remove(index);
    // Its observers are gone with it: a new attribute of the name does not reach them.
    if (observers_)
        observers_->notifyUserAttribute(ObserverList::subjectGone, gone.get());
}

bool NwIcon::deleteAttribute(const FreeAttr* record) {
    std::int32_t index = userAttributes_.indexOf(record);
    if (index < 0)
        return false;
    deleteAttributeAt(index);
    return true;
}

void NwIcon::passAttributeToDerived(std::int32_t index) {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived->isKindOf(Class()))
            continue;
        auto* icon = static_cast<NwIcon*>(derived);
        if (index >= icon->userAttributes_.count())
            continue;
        FreeAttr& theirs = icon->userAttributes_.at(index);
        ZYQ_TableString oldName = theirs.name();
        userAttributes_.at(index).propagateTo(theirs, icon);
        icon->notifyAttributeObservers(theirs, oldName);
        icon->passAttributeToDerived(index);
    }
}

// If several attributes bear the name, the last one in the list is found.
FreeAttr* NwIcon::findAttribute(const ZYQ_TableStringEntry* name) const {
    std::int32_t index = userAttributes_.lastIndexOf(name);
    return index >= 0 ? &userAttributes_.at(index) : nullptr;
}

// The order ignores case, and names that compare equal keep their order in the list. The pointers
// still belong to userAttributes_ and become invalid when their attribute is removed.
std::vector<FreeAttr*> NwIcon::sortedAttributes() const {
    std::vector<FreeAttr*> sorted;
    for (std::int32_t i = 0; i < userAttributes_.count(); ++i)
        sorted.push_back(&userAttributes_.at(i));
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const FreeAttr* first, const FreeAttr* second) {
                         return compareNamesNoCase(first->nameText(), second->nameText()) < 0;
                     });
    return sorted;
}

// The index counts in the sorted order, not in userAttributes_: with "b" and "a" stored in this
// sequence, 0 means "a". An attribute whose name is inherited cannot be deleted here.
bool NwIcon::isAttributeDeletable(std::int32_t sortedIndex) const {
    if (sortedIndex < 0 || sortedIndex >= userAttributes_.count())
        return false;
    return sortedAttributes()[static_cast<std::size_t>(sortedIndex)]->hasOwnName();
}

void NwIcon::notifyAttributeObservers(FreeAttr& record) {
    // The list goes with its last observer: a write that finds none finds nobody too.
    if (record.mayBeObserved() && (!observers_ || !observers_->notifyForObject(record)))
        record.setMayBeObserved(false);
}

// An unchanged name means that at most the value is new, and the observers are notified. After a
// rename the observer list is given the old name instead, since its entries were made under that
// one.
void NwIcon::notifyAttributeObservers(FreeAttr& record, const ZYQ_TableString& oldName) {
    if (record.name() == oldName)
        notifyAttributeObservers(record);
    else if (observers_ && record.mayBeObserved())
        observers_->rename(oldName.getEntry(), record);
}

void NwIcon::simReset(EventCtl& controller) {
    NwObj::simReset(controller);
    for (std::int32_t i = 0; i < userAttributes_.count(); ++i)
        userAttributes_.at(i).resetRun(controller, attributeStreamUnitNumber());
}

void NwIcon::seedEachAttributeStream() {
    for (std::int32_t i = 0; i < userAttributes_.count(); ++i)
        userAttributes_.at(i).seedStream(getEventCtl(), attributeStreamUnitNumber());
}

void NwIcon::resetStatistics(EventCtl& controller) {
    NwObj::resetStatistics(controller);
    for (std::int32_t i = 0; i < userAttributes_.count(); ++i)
        userAttributes_.at(i).recreateStatistics(this);
}

TolvaneObject* NwIcon::addObserver(std::uint64_t& entry, Object* observer,
                                   ZYQ_TableStringEntry* attribute) {
    TolvaneObject* subject = NwObj::addObserver(entry, observer, attribute);
    // An id of 0 means that the name is no built-in member, so it may be a user-defined attribute.
    // Without the flag, notifyAttributeObservers would skip the record and the new observer would
    // hear nothing.
    if (subject && memberId(attribute) == 0)
        if (FreeAttr* record = findAttribute(attribute))
            record->setMayBeObserved(true);
    return subject;
}

void NwIcon::stealObjLinksFrom(OLObject* other) {
    NwObj::stealObjLinksFrom(other);
    // Entries taken over may watch any attribute: the next write of each finds out.
    if (observers_)
        for (std::int32_t i = 0; i < userAttributes_.count(); ++i)
            userAttributes_.at(i).setMayBeObserved(true);
}

void NwIcon::checkAttributeNamesAfterLoad() {
    // Fetched at the first name that has to be reported and reused for the others, so that an
    // object without such names does not build its path.
    std::string path;
    for (std::int32_t i = 0; i < userAttributes_.count(); ++i) {
        const FreeAttr& record = userAttributes_.at(i);
        const ZYQ_TableStringEntry* name = record.name().getEntry();
        // Only the class's built-in members count, not the attributes themselves.
        if (!record.hasOwnName() ||
            (members.memberKind(name) == memberNone && NwObj::memberKind(name) == memberNone))
            continue;
        if (path.empty())
            path = getPath().value_or("");
        consoleWrite((path + ": User-defined attribute name '" + record.nameText() +
                      "' is no longer allowed!\n")
                         .c_str(),
                     consolePrint);
    }
}

void NwIcon::relocate() {
    NwObj::relocate();
    icons_.resolveLinks();
    for (std::int32_t i = userAttributes_.count() - 1; i >= 0; --i)
        userAttributes_.at(i).relocate();
}
