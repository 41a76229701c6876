#include "KorvantCore/objects/NwIcon.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/NwIconMembers.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>

XQHRuntimeClass NwIcon::myXQHRuntimeClass = {&NwObj::myXQHRuntimeClass, 0, 0, "NwIcon",
                                             sizeof(NwIcon)};
std::int32_t NwIcon::classNumber = 0;

namespace {

constexpr std::int32_t nextIconCommand = 34180;
constexpr std::int32_t previousIconCommand = 34179;

bool textsEqual(const char* first, const char* second) {
    return std::strcmp(first ? first : "", second ? second : "") == 0;
}

std::u16string_view wideView(const char16_t* text) {
    return text ? std::u16string_view(text) : std::u16string_view();
}

char16_t* duplicateWide(std::u16string_view text) {
    auto* copy = static_cast<char16_t*>(BaseDLL::FastMalloc((text.size() + 1) * sizeof(char16_t)));
    text.copy(copy, text.size());
    copy[text.size()] = 0;
    return copy;
}

std::string utf8Of(const char16_t* text) {
    const char* converted = BaseDLL::ConvertToUtf8(text);
    return converted ? converted : "";
}

// A number argument as an index: integers as they are, other numbers truncated.
std::int32_t integerOf(const TransientObject& value) {
    return value.getKind() == TransientObject::kindInteger
               ? value.getInteger()
               : static_cast<std::int32_t>(value.getNumber());
}

bool isNumber(const TransientObject& value) {
    return value.getKind() <= TransientObject::kindMagnitude;
}

} // namespace

namespace {

// The three display flags with their own-flags, in the order of their keywords.
constexpr std::pair<NwIcon::IconFlag, NwIcon::OwnFlag> displayFlags[] = {
    {NwIcon::statusWithIcons, NwIcon::ownStatusWithIcons},
    {NwIcon::rotateAroundRefPoint, NwIcon::ownRotateAroundRefPoint},
    {NwIcon::rotateUnits, NwIcon::ownRotateUnits},
};

} // namespace

NwIcon::NwIcon(NwIcon* templateObject, int mode)
    : NwObj(templateObject, mode),
      icons_(templateObject ? &templateObject->icons_ : nullptr, mode) {
    NwIcon* t = templateObject;
    if (!t) {
        iconFlags_ = statusWithIcons;
        if (mode != modeCopy) {
            ownFlags_ = ownAll;
            if (icons_.currentIsStateIcon())
                iconFlags_ |= iconIsStateIcon;
        }
        return;
    }
    iconFlags_ = t->iconFlags_;
    name_ = t->name_;
    label_ = t->label_;
    if (mode == modeNewClass)
        ownFlags_ = ownAll;
    else if (mode == modeCopy || mode == modeDuplicate)
        ownFlags_ = t->ownFlags_;
    // A derived object shares the texts; only own ones are duplicated.
    if (hasOwnName())
        name_ = BaseDLL::FastStrDup(name_);
    if (hasLabel() && label_)
        label_ = duplicateWide(label_);
    for (std::int32_t i = 0; i < t->userAttributes_.count(); ++i)
        userAttributes_.insert(std::make_unique<FreeAttr>(t->userAttributes_.at(i), mode, this),
                               -1);
}

NwIcon::~NwIcon() {
    // Derived objects share the texts that are not their own: they go first.
    destroyDerivatives();
    if (hasOwnName())
        BaseDLL::FastFree(name_);
    if (hasLabel())
        BaseDLL::FastFree(label_);
}

const XQHRuntimeClass* NwIcon::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t NwIcon::memUsage() const {
    std::size_t bytes = NwObj::memUsage();
    if (hasOwnName() && name_)
        bytes += std::strlen(name_) + 1;
    if (hasLabel() && label_)
        bytes += 2 * (wideView(label_).size() + 1);
    return bytes + icons_.memUsage() + userAttributes_.memUsage();
}

NwIcon* NwIcon::originIcon() const {
    NwObj* origin = this->origin();
    return origin && origin->isKindOf(Class()) ? static_cast<NwIcon*>(origin) : nullptr;
}

// Names and labels

void NwIcon::setOwnName(char* name) {
    char* previous = hasOwnName() ? name_ : nullptr;
    name_ = name;
    ownFlags_ |= ownName;
    // Derived objects may still show the previous text: it goes once they follow the new one.
    propagateToDerivatives();
    BaseDLL::FastFree(previous);
}

bool NwIcon::setName(const char* name, int mode) {
    if (mode == 4) {
        setOwnName(BaseDLL::FastStrDup(name));
        return true;
    }
    if (textsEqual(name, name_)) {
        if (!hasOwnName())
            setOwnName(BaseDLL::FastStrDup(name));
        return true;
    }
    if (NwObj* location = this->location()) {
        ZYQ_TableString newName(name ? name : "");
        // The container keeps names unique; a refused name leaves the object as it was.
        NwObj* holder = location->findChild(newName.getEntry());
        if (holder && holder != this)
            return false;
    }
    std::string oldName = name_ ? name_ : "";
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
    char* previous = name_;
    name_ = origin->name_;
    ownFlags_ &= static_cast<std::uint8_t>(~ownName);
    locationNameChanged();
    notifyObservers((NwObj::classNumber << 16) + 1);
    propagateToDerivatives();
    BaseDLL::FastFree(previous);
}

void NwIcon::becomeIndependent() {
    NwObj::becomeIndependent();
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

void NwIcon::setOwnLabel(char16_t* label) {
    char16_t* previous = hasLabel() ? label_ : nullptr;
    label_ = label;
    ownFlags_ |= ownLabel;
    propagateToDerivatives();
    BaseDLL::FastFree(previous);
}

void NwIcon::setLabel(const char16_t* text, int) {
    std::u16string_view newText = wideView(text);
    if (hasLabel() && newText == wideView(label_))
        return;
    setOwnLabel(newText.empty() ? nullptr : duplicateWide(newText));
}

bool NwIcon::setOrRevertLabel(const char16_t* text, bool own) {
    if (own) {
        setLabel(text, 1);
        return true;
    }
    NwIcon* origin = originIcon();
    if (hasLabel() && origin) {
        char16_t* previous = label_;
        label_ = origin->label_;
        ownFlags_ &= static_cast<std::uint8_t>(~ownLabel);
        propagateToDerivatives();
        BaseDLL::FastFree(previous);
    }
    return true;
}

// Icons

bool NwIcon::setIcon(std::int32_t index) {
    if (index < 0 && index >= -IconTable::stateIconCount) {
        if (!showsStatusWithIcons())
            return false;
        std::int32_t found = icons_.indexOfStateIcon(index);
        // The states of work and below fall back to "operational".
        if (found < 0 && index <= -9)
            found = icons_.indexOfStateIcon(-1);
        index = found;
    }
    if (index == icons_.current()) {
        icons_.setCurrentLocal(true);
        return false;
    }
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
        icon->icons_.setCurrent(icons_.current());
        icon->currentIconChanged();
    }
}

void NwIcon::addIcon(const IconTable::Icon& icon) {
    std::int32_t position = icons_.appendCopy(icon);
    passIconToDerived(position);
}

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
        return outOfRangeMessage;
    NwIcon* origin = originIcon();
    if (index != icons_.count() - 1 && origin && origin->icons_.count() > index)
        return iconFromOriginMessage;
    if (isIconInUse(index))
        return iconInUseMessage;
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

bool NwIcon::handleMenuCommand(std::int32_t command) {
    if (command != nextIconCommand && command != previousIconCommand)
        return false;
    NwObj* location = this->location();
    if (!location || location->isKindOf(NwObjFolder::Class()))
        return false;
    std::int32_t count = icons_.count();
    std::int32_t step = command == nextIconCommand ? 1 : count - 1;
    icons_.setCurrent((icons_.current() + step) % count);
    icons_.setCurrentLocal(true);
    currentIconChanged();
    return true;
}

// Display flags

bool NwIcon::setDisplayFlag(IconFlag flag, OwnFlag own, bool value, bool byUser) {
    NwIcon* origin = originIcon();
    bool isOwn = !origin || byUser;
    if (isOwn)
        ownFlags_ |= own;
    else {
        ownFlags_ &= static_cast<std::uint8_t>(~own);
        value = (origin->iconFlags_ & flag) != 0;
    }
    if (((iconFlags_ & flag) != 0) == value)
        return value;
    if (flag == statusWithIcons && !value)
        setIcon(-1); // switched off, the object shows its "operational" icon
    if (value)
        iconFlags_ |= flag;
    else
        iconFlags_ &= static_cast<std::uint8_t>(~flag);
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

bool NwIcon::mayRotateUnits() const {
    return false;
}

// Inheritance

void NwIcon::propagateToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived->isKindOf(Class()))
            continue;
        auto* icon = static_cast<NwIcon*>(derived);
        if (!icon->hasOwnName() && icon->name_ != name_) {
            icon->name_ = name_;
            icon->locationNameChanged();
            icon->notifyObservers((NwObj::classNumber << 16) + 1);
        }
        if (!icon->hasLabel())
            icon->label_ = label_;
        for (auto [flag, own] : displayFlags)
            if (!(icon->ownFlags_ & own))
                icon->iconFlags_ =
                    static_cast<std::uint8_t>((icon->iconFlags_ & ~flag) | (iconFlags_ & flag));
        icon->icons_.inheritFrom(icons_);
        std::int32_t shared = std::min(userAttributes_.count(), icon->userAttributes_.count());
        for (std::int32_t index = 0; index < shared; ++index) {
            userAttributes_.at(index).propagateTo(icon->userAttributes_.at(index), icon);
            icon->notifyAttributeObservers(icon->userAttributes_.at(index));
        }
        icon->notifyObservers((classNumber << 16) + currentIconNumberMember);
        icon->notifyObservers((classNumber << 16) + currentIconMember);
    }
    // The network object's part, which goes on down through each derived object.
    NwObj::propagateToDerivatives();
}

// Members

std::unique_ptr<MemberList> NwIcon::memberTable() {
    std::unique_ptr<MemberList> list = members.collectVisibleMembers();
    if (!mayRotateUnits())
        list->removeById(members, NwIconMember::rotateUnits);
    // Connectors have no display panel.
    if (getClass() == NwArc::Class())
        list->removeById(members, NwIconMember::displayPanel);
    std::unique_ptr<MemberList> base = NwObj::memberTable();
    list->mergeAndFree(base);
    return list;
}

int NwIcon::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] {
        // Every attribute type the core holds can be watched.
        return findAttribute(name) ? int{memberObservable} : NwObj::memberKind(name);
    });
}

std::int32_t NwIcon::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwObj::memberId(name); });
}

bool NwIcon::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwObj::canAddUserAttribute(name); });
}

std::int32_t NwIcon::iconIndexOf(const TransientObject& value) const {
    if (const char* name = value.getString()) {
        ZYQ_TableString interned(name);
        return icons_.indexOfName(interned.getEntry());
    }
    return isNumber(value) ? integerOf(value) : -1;
}

bool NwIcon::accessMember(MemberAccess& request) {
    // User-defined attributes come before the class's members.
    if (std::int32_t index = userAttributes_.lastIndexOf(request.name); index >= 0) {
        accessUserAttribute(index, request);
        return true;
    }
    return members.accessMember(
        request, [&](std::int32_t id) { return accessIconMember(id, request); },
        [&] { return NwObj::accessMember(request); });
}

bool NwIcon::accessIconMember(std::int32_t id, MemberAccess& request) {
    bool write = request.mode == MemberAccess::assignment;
    TransientObject& result = *request.result;
    switch (id) {
    case NwIconMember::label:
        if (write) {
            const char* text = request.assigned->getString();
            setLabel(BaseDLL::ConvertToUnicode(text ? text : ""), 1);
        } else {
            result.setString(utf8Of(label_).c_str());
            request.ownership = hasLabel() ? 1 : 0;
        }
        return true;
    case currentIconMember:
    case NwIconMember::getCurrIcon:
        if (write) {
            setIconByName(request.assigned->getString());
        } else {
            result.setString(icons_.currentIcon().name.getText());
            request.ownership = icons_.currentLocal() ? 1 : 0;
        }
        return true;
    case currentIconNumberMember:
    case NwIconMember::getCurrIconNo:
        if (write) {
            // Below the work states nothing is selected.
            std::int32_t index = integerOf(*request.assigned);
            if (index >= -9)
                setIcon(index);
        } else {
            result.setInteger(icons_.current());
            request.ownership = icons_.currentLocal() ? 1 : 0;
        }
        return true;
    case NwIconMember::setCurrIcon: {
        const TransientObject& icon = *request.arguments[0];
        if (const char* name = icon.getString())
            setIconByName(name);
        else
            setIcon(integerOf(icon));
        result.setVoid();
        return true;
    }
    case NwIconMember::existsIcon: {
        std::int32_t index = iconIndexOf(*request.arguments[0]);
        result.setBoolean(index >= 0 && index < icons_.count());
        return true;
    }
    case NwIconMember::createIcon: {
        IconTable::Icon icon;
        if (request.argumentCount >= 1) {
            const char* name = request.arguments[0]->getString();
            icon.name.assign(name ? name : "");
            if (icons_.indexOfName(icon.name.getEntry()) >= 0) {
                result.setError(duplicateIconNameMessage,
                                ResMessage::loadUtf8(duplicateIconNameMessage).formatUtf8());
                return true;
            }
        } else {
            icon.name.assign(("icon" + std::to_string(icons_.count())).c_str());
        }
        if (request.argumentCount >= 2)
            icon.width = integerOf(*request.arguments[1]);
        if (request.argumentCount >= 3)
            icon.height = integerOf(*request.arguments[2]);
        if (icon.width < 0 || icon.height < 0) {
            result.setError(notPositiveMessage,
                            ResMessage::loadUtf8(notPositiveMessage).formatUtf8());
            return true;
        }
        std::int32_t number = icons_.count();
        addIcon(icon);
        result.setInteger(number);
        return true;
    }
    case NwIconMember::deleteIcon: {
        std::int32_t index = iconIndexOf(*request.arguments[0]);
        if (std::uint32_t message = deleteIcon(index < 0 ? icons_.count() : index)) {
            result.setError(message, ResMessage::loadUtf8(message).formatUtf8());
            return true;
        }
        result.setVoid();
        return true;
    }
    case NwIconMember::zoomX:
    case NwIconMember::zoomY: {
        const auto& m = icons_.matrix();
        double zoom = id == NwIconMember::zoomX
                          ? std::hypot(static_cast<double>(m[0]), static_cast<double>(m[2]))
                          : std::hypot(static_cast<double>(m[1]), static_cast<double>(m[3]));
        if (write)
            return false; // placement changes belong to the icon geometry
        result.setNumber(TransientObject::kindReal, zoom);
        return true;
    }
    case NwIconMember::objectAngle: {
        if (write)
            return false;
        const auto& m = icons_.matrix();
        double angle = std::atan2(static_cast<double>(m[2]), static_cast<double>(m[0])) * 180.0 /
                       std::numbers::pi;
        result.setNumber(TransientObject::kindReal, angle < 0 ? angle + 360.0 : angle);
        return true;
    }
    case NwIconMember::objectMirrored: {
        if (write)
            return false;
        const auto& m = icons_.matrix();
        result.setBoolean(m[0] * m[3] - m[2] * m[1] < 0);
        return true;
    }
    case NwIconMember::statusWithIcons:
        if (write)
            setStatusWithIcons(request.assigned->getInteger() != 0, true);
        else
            result.setBoolean(showsStatusWithIcons());
        request.ownership = (ownFlags_ & ownStatusWithIcons) ? 1 : 0;
        return true;
    case NwIconMember::rotateAroundRefPoint:
        if (write)
            setRotateAroundRefPoint(request.assigned->getInteger() != 0, true);
        else
            result.setBoolean((iconFlags_ & rotateAroundRefPoint) != 0);
        request.ownership = (ownFlags_ & ownRotateAroundRefPoint) ? 1 : 0;
        return true;
    case NwIconMember::rotateUnits:
        if (write) {
            if (!mayRotateUnits()) {
                result.setError(8785, ResMessage::loadUtf8(8785).formatUtf8());
                return true;
            }
            setRotateUnits(request.assigned->getInteger() != 0, true);
        } else {
            result.setBoolean((iconFlags_ & rotateUnits) != 0);
        }
        return true;
    case NwIconMember::createAttr:
    case NwIconMember::setAttrType:
    case NwIconMember::deleteAttr:
    case NwIconMember::numAttr:
    case NwIconMember::getAttrName:
    case NwIconMember::getAttrType:
    case NwIconMember::getAttrValue:
    case NwIconMember::setAttrValue:
    case NwIconMember::getAttrNo:
        return accessAttributeListMember(id, request);
    default:
        // Images, geometry writes, animation structures and the display panel are not
        // performed here: the request stays unhandled.
        return false;
    }
}

// Persistence

bool NwIcon::writeTo(ObjFileWriter& writer) {
    if (!NwObj::writeTo(writer))
        return false;
    icons_.writeTo(writer);
    if (hasOwnName() && name_) {
        writer.writeKeyword("Name");
        writer.writeString(name_);
    }
    if (hasLabel()) {
        writer.writeKeyword("Label");
        writer.writeWideString(label_ ? label_ : u"");
    }
    if (ownFlags_ & ownStatusWithIcons) {
        writer.writeKeyword("StatusWithIcons");
        writer.writeBool(iconFlags_ & statusWithIcons);
    }
    if (ownFlags_ & ownRotateAroundRefPoint) {
        writer.writeKeyword("RefPointIsRotationCenter");
        writer.writeBool(iconFlags_ & rotateAroundRefPoint);
    }
    if (ownFlags_ & ownRotateUnits) {
        writer.writeKeyword("RotateMU");
        writer.writeBool(iconFlags_ & rotateUnits);
    }
    if (iconFlags_ & iconIsStateIcon)
        writer.writeKeyword("useStd_Icon");
    userAttributes_.writeTo(writer);
    return true;
}

int NwIcon::readFrom(ObjFileReader& reader) {
    for (bool first = true;; first = false) {
        const char* keyword = reader.peekKeyword();
        if (!*keyword)
            return 0;
        std::int32_t id = keywords.find(keyword);
        if (id == 0 && userAttributes_.readFrom(reader, this))
            continue;
        if (id == 0 || id == NwIconKeyword::dashboard) {
            // The display panel reads its own block; without one here it is skipped.
            return first ? NwObj::readFrom(reader) : 0;
        }
        reader.consumeKeyword();
        switch (id) {
        case NwIconKeyword::name:
            setOwnName(BaseDLL::FastStrDup(reader.readString()));
            break;
        case NwIconKeyword::label: {
            const char16_t* text = reader.readWideString();
            setOwnLabel(text && *text ? duplicateWide(text) : nullptr);
            break;
        }
        case NwIconKeyword::statusWithIcons:
        case NwIconKeyword::rotationCentre:
        case NwIconKeyword::rotateUnits: {
            auto [flag, own] = displayFlags[id - NwIconKeyword::statusWithIcons];
            ownFlags_ |= own;
            if (reader.readBool())
                iconFlags_ |= flag;
            else
                iconFlags_ &= static_cast<std::uint8_t>(~flag);
            break;
        }
        case NwIconKeyword::icons:
            icons_.readFrom(reader);
            break;
        case NwIconKeyword::stateIcon:
            iconFlags_ |= iconIsStateIcon;
            break;
        }
    }
}

void NwIcon::afterLoad(int phase) {
    NwIcon* origin = originIcon();
    std::int32_t originCount = origin ? origin->userAttributes_.count() : -1;
    for (std::int32_t i = userAttributes_.count() - 1; i >= 0; --i)
        userAttributes_.at(i).afterLoad(phase, originCount, i);
    if (phase == 1)
        checkAttributeNamesAfterLoad();
    icons_.afterLoad(phase, origin ? &origin->icons_ : nullptr);
    if (phase == 0)
        takeOriginValuesAfterLoad(origin);
    NwObj::afterLoad(phase);
}

void NwIcon::takeOriginValuesAfterLoad(NwIcon* origin) {
    if (!origin) {
        ownFlags_ = ownAll;
        return;
    }
    // What the file did not hold as own is the origin's.
    if (!hasOwnName())
        name_ = origin->name_;
    if (!hasLabel())
        label_ = origin->label_;
    for (auto [flag, own] : displayFlags)
        if (!(ownFlags_ & own))
            iconFlags_ =
                static_cast<std::uint8_t>((iconFlags_ & ~flag) | (origin->iconFlags_ & flag));
    icons_.inheritFrom(origin->icons_);
    // Attributes read without own parts show the origin's.
    std::int32_t shared = std::min(userAttributes_.count(), origin->userAttributes_.count());
    for (std::int32_t i = 0; i < shared; ++i)
        origin->userAttributes_.at(i).propagateTo(userAttributes_.at(i), this);
}

// User-defined attributes

std::unique_ptr<FreeAttr> NwIcon::newAttribute(const char* name, std::uint32_t type) {
    auto record = std::make_unique<FreeAttr>();
    if (name)
        record->rename(name);
    if (type != FreeAttr::typeNone && !record->setType(type, this))
        return nullptr;
    return record;
}

void NwIcon::insertAttribute(std::unique_ptr<FreeAttr> record, std::int32_t index) {
    if (index < 0 || index > userAttributes_.count())
        index = userAttributes_.count();
    const FreeAttr& inserted = *record;
    userAttributes_.insert(std::move(record), index);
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
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (derived->isKindOf(Class()))
            static_cast<NwIcon*>(derived)->deleteAttributeAt(index);
    }
    std::unique_ptr<FreeAttr> gone = userAttributes_.remove(index);
    notifyAttributeObservers(*gone);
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
        userAttributes_.at(index).propagateTo(icon->userAttributes_.at(index), icon);
        icon->notifyAttributeObservers(icon->userAttributes_.at(index));
        icon->passAttributeToDerived(index);
    }
}

FreeAttr* NwIcon::findAttribute(const ZYQ_TableStringEntry* name) const {
    std::int32_t index = userAttributes_.lastIndexOf(name);
    return index >= 0 ? &userAttributes_.at(index) : nullptr;
}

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

bool NwIcon::isAttributeDeletable(std::int32_t sortedIndex) const {
    if (sortedIndex < 0 || sortedIndex >= userAttributes_.count())
        return false;
    return sortedAttributes()[static_cast<std::size_t>(sortedIndex)]->hasOwnName();
}

void NwIcon::notifyAttributeObservers(const FreeAttr& record) {
    if (observers_)
        observers_->notify(record.name().getEntry());
}

void NwIcon::accessUserAttribute(std::int32_t index, MemberAccess& request) {
    FreeAttr& record = userAttributes_.at(index);
    const FreeAttr* inherited = nullptr;
    if (NwIcon* origin = originIcon())
        inherited = origin->findAttribute(record.name().getEntry());
    if (record.accessMember(*this, request, inherited))
        notifyAttributeObservers(record);
    // An increment stays with this object.
    if (request.mode == MemberAccess::assignment)
        passAttributeToDerived(index);
}

FreeAttr* NwIcon::attributeByNumber(const TransientObject& number, TransientObject& result) const {
    std::int32_t index = integerOf(number) - 1;
    if (index < 0 || index >= userAttributes_.count()) {
        result.setError(noAttributeNumberMessage,
                        ResMessage::loadUtf8(noAttributeNumberMessage).formatUtf8());
        return nullptr;
    }
    return &userAttributes_.at(index);
}

bool NwIcon::accessAttributeListMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    TransientObject* const* arguments = request.arguments;
    auto setMessage = [&](std::uint32_t message) {
        result.setError(message, ResMessage::loadUtf8(message).formatUtf8());
    };
    switch (id) {
    case NwIconMember::createAttr: {
        const char* name = arguments[0]->getString();
        ZYQ_TableString interned(name ? name : "");
        if (!name || !*name || !canAddUserAttribute(interned.getEntry())) {
            setMessage(nameNotFreeMessage);
            return true;
        }
        std::uint32_t type = FreeAttr::typeFromName(arguments[1]->getString());
        if (type == FreeAttr::typeNone) {
            setMessage(illegalDataTypeMessage);
            return true;
        }
        std::unique_ptr<FreeAttr> record = newAttribute(name, type);
        if (!record) {
            setMessage(FreeAttr::notSupportedMessage);
            return true;
        }
        insertAttribute(std::move(record), -1);
        result.setBoolean(true);
        return true;
    }
    case NwIconMember::deleteAttr: {
        const char* name = arguments[0]->getString();
        ZYQ_TableString interned(name ? name : "");
        std::int32_t index = userAttributes_.lastIndexOf(interned.getEntry());
        if (index < 0) {
            setMessage(attributeNotFoundMessage);
            return true;
        }
        if (!userAttributes_.at(index).hasOwnName()) {
            setMessage(attributeFromOriginMessage);
            return true;
        }
        deleteAttributeAt(index);
        result.setBoolean(true);
        return true;
    }
    case NwIconMember::numAttr:
        result.setInteger(userAttributes_.count());
        return true;
    case NwIconMember::getAttrNo: {
        const char* name = arguments[0]->getString();
        std::int32_t number = 0;
        for (std::int32_t i = userAttributes_.count(); i > 0 && name; --i)
            if (compareNamesNoCase(userAttributes_.at(i - 1).nameText(), name) == 0) {
                number = i;
                break;
            }
        result.setInteger(number);
        return true;
    }
    default:
        break;
    }
    FreeAttr* record = attributeByNumber(*arguments[0], result);
    if (!record)
        return true;
    std::int32_t index = userAttributes_.indexOf(record);
    switch (id) {
    case NwIconMember::getAttrName:
        result.setString(record->nameText());
        return true;
    case NwIconMember::getAttrType:
        result.setString(FreeAttr::typeName(record->type()));
        return true;
    case NwIconMember::getAttrValue:
        record->getValue(result, this);
        return true;
    case NwIconMember::setAttrType: {
        if (!record->hasOwnName()) {
            result.setBoolean(false);
            return true;
        }
        std::uint32_t type = FreeAttr::typeFromName(arguments[1]->getString());
        if (type == FreeAttr::typeNone) {
            setMessage(illegalDataTypeMessage);
            return true;
        }
        if (!record->setType(type, this)) {
            setMessage(FreeAttr::notSupportedMessage);
            return true;
        }
        passAttributeToDerived(index);
        result.setBoolean(true);
        return true;
    }
    case NwIconMember::setAttrValue: {
        bool taken = record->setValue(*arguments[1]);
        if (taken)
            passAttributeToDerived(index);
        notifyAttributeObservers(*record);
        result.setBoolean(taken);
        return true;
    }
    default:
        return false;
    }
}

void NwIcon::checkAttributeNamesAfterLoad() {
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
    for (std::int32_t i = userAttributes_.count() - 1; i >= 0; --i)
        userAttributes_.at(i).relocate();
}
