#include "KorvantCore/infoflow/NwData.h"

#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <string>

namespace NwDataMember {
enum Id : std::int32_t { value = NwData::valueMemberId, dataType = 4 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(value, "Value", english, dtAny).observable().writable().in(categorySimulation),
    member(value, "Wert", german, dtAny).observable().writable().in(categorySimulation),
    member(dataType, "DataType", english, dtString).writable().expert().in(categorySimulation),
    member(dataType, "Datentyp", german, dtString).writable().expert().in(categorySimulation),
    member(value, "Val", outdated, dtAny).observable().writable().in(categorySimulation).help("Value"),
    endOfRows(NwData::members),
};
// clang-format on
} // namespace NwDataMember

namespace NwDataKeyword {
enum Id : std::int32_t { value = 1 };

constinit const KeywordRow rows[] = {
    {value, "val"},
    {0, nullptr},
};
} // namespace NwDataKeyword

constinit MemberTable NwData::members("NwData", NwDataMember::rows);
constinit KeywordTable NwData::keywords("NwData", NwDataKeyword::rows);
std::int32_t NwData::classNumber = 0;

XQHRuntimeClass NwData::myXQHRuntimeClass = {&NwObj::myXQHRuntimeClass, 0, 0, "NwData",
                                             sizeof(NwData)};

const ClassFactory::Registration NwData::factory = {
    "NwData", "NwData", [](int mode) -> NwObj* { return new NwData(nullptr, mode); }};

NwData::NwData(NwData* templateObject, int mode)
    : NwObj(templateObject, mode),
      value_(templateObject ? FreeAttr(templateObject->value_, mode, this) : FreeAttr()) {
    if (!templateObject && mode != modeCopy)
        value_.rename("Variable");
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
    if (!name || !value_.setTypeByName(name, this))
        return false;
    passValueToDerivatives(true);
    return true;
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
    writer.endBlock();
    return true;
}

int NwData::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (keywords.find(keyword) != NwDataKeyword::value) {
            NwObj::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        value_.readFrom(reader, this);
    }
    return 1;
}

void NwData::relocate() {
    NwObj::relocate();
    value_.relocate();
}

void NwData::afterLoad(int phase) {
    auto* origin = dynamic_cast<NwData*>(this->origin());
    value_.afterLoad(phase, origin ? 1 : -1, 0, -1, true);
    // What the file did not hold as own is the origin's.
    if (phase == 0 && origin)
        origin->value_.propagateTo(value_, this);
    NwObj::afterLoad(phase);
}

void NwData::propagateToDerivatives() {
    passValueToDerivatives(false);
    // Each derived object passes it on.
    NwObj::propagateToDerivatives();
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
