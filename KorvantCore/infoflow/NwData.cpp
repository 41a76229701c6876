#include "KorvantCore/infoflow/NwData.h"

#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstdio>
#include <string>

namespace NwDataMember {
enum Id : std::int32_t {
    value = NwData::valueMemberId,
    initValue = 3,
    dataType = 4,
    showDataType = 13,
    showUnit = 14,
    decimalPlaces = 15,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(value, "Value", english, dtAny).observable().writable().in(categorySimulation),
    member(value, "Wert", german, dtAny).observable().writable().in(categorySimulation),
    member(dataType, "DataType", english, dtString).writable().expert().in(categorySimulation),
    member(dataType, "Datentyp", german, dtString).writable().expert().in(categorySimulation),
    member(initValue, "InitValue", english, dtAny).writable().in(categorySimulation),
    member(initValue, "Anfangswert", german, dtAny).writable().in(categorySimulation),
    member(showDataType, "ShowDataType", english, dtBoolean).writable().expert(),
    member(showDataType, "TypAnzeige", german, dtBoolean).writable().expert(),
    member(showUnit, "ShowUnit", english, dtBoolean).writable().expert(),
    member(showUnit, "EinheitenAnzeige", german, dtBoolean).writable().expert(),
    member(decimalPlaces, "DecimalPlaces", english, dtInteger).writable().expert(),
    member(decimalPlaces, "Dezimalstellen", german, dtInteger).writable().expert(),
    member(value, "Val", outdated, dtAny).observable().writable().in(categorySimulation).help("Value"),
    member(initValue, "InitVal", outdated, dtAny).writable().in(categorySimulation).help("InitValue"),
    endOfRows(NwData::members),
};
// clang-format on

// Members of the object model that a variable does not offer.
constinit const char* const hiddenNames[] = {
    "InitCtrl",       "InitSt",       "RelabelCtrl",      "UmetikettierenSt",
    "AvailableCtrl",  "VerfügbarSt",  "NotAvailableCtrl", "NichtVerfügbarSt",
    "ConnectCtrl",    "VerbindenSt",  "FailCtrl",         "StörenSt",
    "PauseCtrl",      "PausierenSt",  "CloseCtrl",        "SchliessenSt",
    "deleteMovables", "vernichteBEs", "initStat",         "statistics",
    "statistik",      "getHTMLCode",  "holeHTMLCode",     nullptr};
} // namespace NwDataMember

namespace NwDataKeyword {
enum Id : std::int32_t { value = 1, typeVisible, unitVisible, hasInitVal, initVal, decimals };

constinit const KeywordRow rows[] = {
    {value, "val"},
    {typeVisible, "typeVisible"},
    {unitVisible, "unitVisible"},
    {hasInitVal, "hasInitVal"},
    {initVal, "initVal"},
    {decimals, "decimals"},
    {0, nullptr},
};
} // namespace NwDataKeyword

constinit MemberTable NwData::members("NwData", NwDataMember::rows, NwDataMember::hiddenNames);
constinit KeywordTable NwData::keywords("NwData", NwDataKeyword::rows);
std::int32_t NwData::classNumber = 0;

XQHRuntimeClass NwData::myXQHRuntimeClass = {&NwObj::myXQHRuntimeClass, 0, 0, "NwData",
                                             sizeof(NwData)};

const ClassFactory::Registration NwData::factory = {
    "NwData", "NwData", [](int mode) -> NwObj* { return new NwData(nullptr, mode); }};

NwData::NwData(NwData* templateObject, int mode)
    : NwObj(templateObject, mode),
      value_(templateObject ? FreeAttr(templateObject->value_, mode, this) : FreeAttr()),
      init_(templateObject ? FreeAttr(templateObject->init_, modeCopy, this) : FreeAttr()) {
    if (!templateObject) {
        if (mode != modeCopy) {
            value_.rename("Variable");
            own_ = ownAll;
        }
        return;
    }
    if (mode == modeNewClass || mode == modeCopy)
        own_ = ownAll;
    else if (mode == modeDuplicate)
        own_ = templateObject->own_;
    hasInitValue_ = templateObject->hasInitValue_;
    decimalPlaces_ = templateObject->decimalPlaces_;
    showDataType_ = templateObject->showDataType_;
    showUnit_ = templateObject->showUnit_;
}

const XQHRuntimeClass* NwData::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwData::cloneObject(int mode) {
    return new NwData(this, mode);
}

std::size_t NwData::memUsage() const {
    return NwObj::memUsage() + value_.memUsage();
}

const char* NwData::getName() const {
    return value_.nameText();
}

bool NwData::hasOwnName() const {
    return value_.hasOwnName();
}

bool NwData::setName(const char* name, int mode) {
    const std::string newName = name ? name : "";
    if (mode == 4) {
        value_.rename(newName.c_str());
        return true;
    }
    if (newName == getName() && hasOwnName())
        return true;
    if (NwObj* location = this->location()) {
        // The frame keeps names unique; a refused name leaves the variable as it was.
        ZYQ_TableString interned(newName.c_str());
        NwObj* holder = location->findChild(interned.getEntry());
        if (holder && holder != this)
            return false;
    }
    const std::string oldName = getName();
    notifyRenamed(oldName.c_str(), newName.c_str(), mode);
    value_.rename(newName.c_str());
    if (NwObj* location = this->location())
        location->childRenamed();
    notifyObservers((NwObj::classNumber << 16) + 1);
    propagateToDerivatives();
    return true;
}

bool NwData::assignValue(const TransientObject& value) {
    if (!value_.setValue(value))
        return false;
    notifyValueObservers();
    passValueToDerivatives(true);
    return true;
}

void NwData::valueEdited() {
    notifyValueObservers();
    passValueToDerivatives(true);
}

bool NwData::setDataType(const char* name) {
    const std::uint32_t before = value_.type();
    if (!name || !value_.setTypeByName(name, this))
        return false;
    if (value_.type() != before || !typeHasInitValue(value_.type()))
        hasInitValue_ = false;
    own_ |= ownInitValue;
    passSettingsToDerivatives();
    passValueToDerivatives(true);
    return true;
}

bool NwData::typeHasInitValue(std::uint32_t type) {
    return !FreeAttr::isListType(type) && type != FreeAttr::typeRandTime &&
           type != FreeAttr::typeMethod;
}

bool NwData::setInitValue(const TransientObject& value, std::uint32_t& error) {
    if (value.getKind() == TransientObject::kindVoid && value_.type() != FreeAttr::typeObject) {
        hasInitValue_ = false;
        own_ |= ownInitValue;
        return true;
    }
    if (!typeHasInitValue(value_.type())) {
        error = noInitValueMessage;
        return false;
    }
    if (!init_.setType(value_.type(), this) || !init_.setValue(value)) {
        error = incompatibleMessage;
        return false;
    }
    hasInitValue_ = true;
    own_ |= ownInitValue;
    return true;
}

bool NwData::setDecimalPlaces(std::int32_t places) {
    if (places < -1 || places > mostDecimalPlaces)
        return false;
    decimalPlaces_ = places;
    own_ |= ownDecimalPlaces;
    return true;
}

void NwData::setShowDataType(bool show) {
    showDataType_ = show;
    own_ |= ownShowDataType;
}

void NwData::setShowUnit(bool show) {
    showUnit_ = show;
    own_ |= ownShowUnit;
}

std::string NwData::displayText() const {
    std::string text = getName();
    if (showDataType_)
        text.append(":").append(FreeAttr::typeName(value_.type()));
    if (FreeAttr::isListType(value_.type()))
        return text;
    text.push_back('=');
    if (value_.type() == FreeAttr::typeReal && decimalPlaces_ >= 0) {
        char number[64];
        std::snprintf(number, sizeof number, "%.*f", decimalPlaces_, value_.realValue());
        return text.append(number);
    }
    return text.append(value_.asString());
}

void NwData::printOn2(char* buffer, std::size_t size) const {
    if (size == 0)
        return;
    std::snprintf(buffer, size, "%s", displayText().c_str());
}

bool NwData::takeInitValue() {
    if (!hasInitValue_)
        return false;
    TransientObject start;
    init_.getValue(start, this);
    return value_.setValue(start);
}

void NwData::simReset(EventCtl& controller) {
    NwObj::simReset(controller);
    if (takeInitValue())
        passValueToDerivatives(true);
}

void NwData::simInit(EventCtl& controller) {
    NwObj::simInit(controller);
    if (!takeInitValue())
        return;
    notifyValueObservers();
    passValueToDerivatives(true);
}

bool NwData::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            const bool write = request.mode == MemberAccess::assignment;
            TransientObject& result = *request.result;
            if (id == NwDataMember::value) {
                if (!write) {
                    value_.getValue(result, this);
                    request.ownership = value_.isValueOwn() ? 1 : 0;
                } else if (!assignValue(*request.assigned)) {
                    result.setErrorId(incompatibleMessage);
                }
            } else if (id != NwDataMember::dataType) {
                return accessSetting(id, request);
            } else if (!write) {
                result.setString(FreeAttr::typeName(value_.type()));
                request.ownership = value_.hasOwnType() ? 1 : 0;
            } else if (!setDataType(request.assigned->getString())) {
                result.setErrorId(incompatibleMessage);
            }
            return true;
        },
        [&] { return NwObj::accessMember(request); });
}

bool NwData::accessSetting(std::int32_t id, MemberAccess& request) {
    const bool write = request.mode == MemberAccess::assignment;
    TransientObject& result = *request.result;
    const TransientObject* value = request.assigned;
    auto mark = [&](std::uint8_t bit) { request.ownership = (own_ & bit) ? 1 : 0; };
    switch (id) {
    case NwDataMember::initValue:
        if (write) {
            std::uint32_t error = 0;
            if (!setInitValue(*value, error))
                result.setErrorId(error);
            passSettingsToDerivatives();
        } else if (hasInitValue_) {
            init_.getValue(result, this);
            mark(ownInitValue);
        } else {
            result.setVoid();
            mark(ownInitValue);
        }
        return true;
    case NwDataMember::showDataType:
    case NwDataMember::showUnit: {
        const bool type = id == NwDataMember::showDataType;
        if (write) {
            if (type)
                setShowDataType(value->getBoolean());
            else
                setShowUnit(value->getBoolean());
            passSettingsToDerivatives();
        } else {
            result.setBoolean(type ? showDataType_ : showUnit_);
            mark(type ? ownShowDataType : ownShowUnit);
        }
        return true;
    }
    case NwDataMember::decimalPlaces:
        if (!write) {
            result.setInteger(decimalPlaces_);
            mark(ownDecimalPlaces);
        } else if (value->getKind() != TransientObject::kindInteger ||
                   !setDecimalPlaces(value->getInteger())) {
            result.setErrorIdArgs2(outOfRangeMessage, MsgArg::fromInt(decimalPlaces_),
                                   MsgArg::fromString("[-1,16]"));
        } else {
            passSettingsToDerivatives();
        }
        return true;
    default:
        return false;
    }
}

std::unique_ptr<MemberList> NwData::memberTable() {
    return members.collectVisibleMembers(NwObj::memberTable());
}

int NwData::memberKind(const ZYQ_TableStringEntry* name) {
    const int kind = members.memberKindOr(name, [&] { return NwObj::memberKind(name); });
    const bool changesUnwritten =
        value_.type() == FreeAttr::typeRandTime || value_.type() == FreeAttr::typeMethod;
    return kind == memberObservable && changesUnwritten && members.find(name) ? int{memberValue}
                                                                              : kind;
}

std::int32_t NwData::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwObj::memberId(name); });
}

bool NwData::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwObj::canAddUserAttribute(name); });
}

bool NwData::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwData");
    if (!NwObj::writeTo(writer))
        return false;
    writer.writeKeyword("val");
    value_.writeTo(writer);
    if (own_ & ownShowDataType) {
        writer.writeKeyword("typeVisible");
        writer.writeBool(showDataType_);
    }
    if (own_ & ownShowUnit) {
        writer.writeKeyword("unitVisible");
        writer.writeBool(showUnit_);
    }
    if (own_ & ownInitValue) {
        writer.writeKeyword("hasInitVal");
        writer.writeBool(hasInitValue_);
        if (hasInitValue_)
            writeInitValue(writer);
    }
    if (own_ & ownDecimalPlaces) {
        writer.writeKeyword("decimals");
        writer.writeSpacedInt(decimalPlaces_);
    }
    writer.endBlock();
    return true;
}

TransientObject::Kind NwData::realKindOf(std::uint32_t type) {
    switch (type) {
    case FreeAttr::typeTime:
        return TransientObject::kindTime;
    case FreeAttr::typeLength:
        return TransientObject::kindLength;
    case FreeAttr::typeWeight:
        return TransientObject::kindWeight;
    case FreeAttr::typeSpeed:
        return TransientObject::kindSpeed;
    case FreeAttr::typeAcceleration:
        return TransientObject::kindAcceleration;
    case FreeAttr::typeDate:
        return TransientObject::kindDate;
    case FreeAttr::typeDateTime:
        return TransientObject::kindDateTime;
    default:
        return TransientObject::kindReal;
    }
}

void NwData::readInitValue(const TransientObject& start, std::uint32_t& error, bool had) {
    // A value the type refuses leaves the variable without init value.
    hasInitValue_ = setInitValue(start, error) && had;
}

void NwData::writeInitValue(ObjFileWriter& writer) {
    TransientObject start;
    init_.getValue(start, this);
    switch (init_.type()) {
    case FreeAttr::typeBoolean:
        writer.writeKeyword("initVal");
        writer.writeBool(start.getBoolean());
        break;
    case FreeAttr::typeInteger:
        writer.writeKeyword("initVal");
        writer.writeSpacedInt(start.getInteger());
        break;
    case FreeAttr::typeString:
        writer.writeKeyword("initVal");
        writer.writeString(init_.textValue().c_str());
        break;
    case FreeAttr::typeObject:
        writer.writeKeyword("initVal");
        PathVar::writeTo(init_.objectPath(), writer);
        break;
    default:
        writer.writeKeyword("initVal");
        writer.writeSpacedDouble(init_.realValue());
        break;
    }
}

int NwData::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = keywords.find(keyword);
        if (id == 0) {
            NwObj::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        readSetting(reader, id);
    }
    return 1;
}

bool NwData::readSetting(ObjFileReader& reader, std::int32_t id) {
    switch (id) {
    case NwDataKeyword::value:
        value_.readFrom(reader, this);
        return true;
    case NwDataKeyword::typeVisible:
        setShowDataType(reader.readBool());
        return true;
    case NwDataKeyword::unitVisible:
        setShowUnit(reader.readBool());
        return true;
    case NwDataKeyword::hasInitVal:
        hasInitValue_ = reader.readBool();
        own_ |= ownInitValue;
        return true;
    case NwDataKeyword::decimals:
        // A saved number outside the range reads as automatic.
        if (!setDecimalPlaces(reader.readInt()))
            setDecimalPlaces(-1);
        return true;
    case NwDataKeyword::initVal: {
        // Read by the type the value block gave.
        const bool had = hasInitValue_;
        std::uint32_t error = 0;
        TransientObject start;
        switch (value_.type()) {
        case FreeAttr::typeBoolean:
            start.setBoolean(reader.readBool());
            break;
        case FreeAttr::typeInteger:
            start.setInteger(reader.readInt());
            break;
        case FreeAttr::typeString: {
            const char* text = reader.readString();
            start.setString(text ? text : "");
            break;
        }
        case FreeAttr::typeObject: {
            PathVar path;
            path.readFrom(reader);
            start.setPathVar(&path, false);
            readInitValue(start, error, had);
            return true;
        }
        default:
            start.setNumber(realKindOf(value_.type()), reader.readDouble());
            break;
        }
        readInitValue(start, error, had);
        return true;
    }
    default:
        return false;
    }
}

void NwData::relocate() {
    NwObj::relocate();
    value_.relocate();
}

void NwData::afterLoad(int phase) {
    auto* origin = dynamic_cast<NwData*>(this->origin());
    if (phase == 0 && !origin)
        own_ = ownAll;
    value_.afterLoad(phase, origin ? 1 : -1, 0, -1, true);
    // What the file did not hold as own is the origin's.
    if (phase == 0 && origin)
        origin->value_.propagateTo(value_, this);
    NwObj::afterLoad(phase);
}

void NwData::propagateToDerivatives() {
    passSettingsToDerivatives();
    passValueToDerivatives(false);
    // Each derived object passes it on.
    NwObj::propagateToDerivatives();
}

void NwData::passSettingsToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        auto* derived = dynamic_cast<NwData*>(derivativeAt(i));
        if (!derived)
            continue;
        const auto inherited = static_cast<std::uint8_t>(~derived->own_);
        if (inherited & ownShowDataType)
            derived->showDataType_ = showDataType_;
        if (inherited & ownShowUnit)
            derived->showUnit_ = showUnit_;
        if (inherited & ownDecimalPlaces)
            derived->decimalPlaces_ = decimalPlaces_;
        if (inherited & ownInitValue) {
            TransientObject start;
            if (hasInitValue_)
                init_.getValue(start, this);
            derived->hasInitValue_ = hasInitValue_ &&
                                     derived->init_.setType(derived->value_.type(), derived) &&
                                     derived->init_.setValue(start);
        }
        derived->passSettingsToDerivatives();
    }
}

void NwData::passValueToDerivatives(bool deep) {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        auto* derived = dynamic_cast<NwData*>(derivativeAt(i));
        if (!derived)
            continue;
        TransientObject before;
        derived->value_.getValue(before, derived);
        if (value_.propagateTo(derived->value_, derived))
            if (NwObj* location = derived->location())
                location->childRenamed();
        TransientObject after;
        derived->value_.getValue(after, derived);
        if (before.getKind() != after.getKind() || !before.equals(after))
            derived->notifyValueObservers();
        if (deep)
            derived->passValueToDerivatives(true);
    }
}
