#include "KorvantCore/blocks/Nw2Way.h"

#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/NameCompare.h"

#include <cstring>

namespace {

namespace Nw2WayMember {
enum Id : std::int32_t { trackPitch = 1, traffic = 2, destListA = 3, destListB = 4 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(trackPitch, "TrackPitch", english, dtLength).writable(),
    member(trackPitch, "Spurabstand", german, dtLength).writable(),
    member(traffic, "Traffic", english, dtString).writable(),
    member(traffic, "Verkehr", german, dtString).writable(),
    member(destListA, "DestListA", english, dtPath).writable(),
    member(destListA, "ZiellisteA", german, dtPath).writable(),
    member(destListB, "DestListB", english, dtPath).writable(),
    member(destListB, "ZiellisteB", german, dtPath).writable(),
    endOfRows(Nw2Way::members),
};
// clang-format on
} // namespace Nw2WayMember

constexpr std::uint8_t allOwnBits =
    Nw2Way::ownPitch | Nw2Way::ownTraffic | Nw2Way::ownListA | Nw2Way::ownListB;

} // namespace

XQHRuntimeClass Nw2Way::myXQHRuntimeClass = {&NwPolyNode::myXQHRuntimeClass, 0, 0, "Nw2Way",
                                             sizeof(Nw2Way)};
constinit MemberTable Nw2Way::members("Nw2Way", Nw2WayMember::rows);
const ClassFactory::Registration Nw2Way::factory = {
    "Nw2Way", "Nw2Way", [](int mode) -> NwObj* { return new Nw2Way(nullptr, mode); }};

Nw2Way::Nw2Way(Nw2Way* templateObject, int mode) : NwPolyNode(templateObject, mode) {
    if (templateObject) {
        pitch_ = templateObject->pitch_;
        leftHand_ = templateObject->leftHand_;
        own_ = mode == modeNewClass ? allOwnBits : mode > modeNewClass ? templateObject->own_ : 0;
        listA_.derive(templateObject->listA_, owns(ownListA));
        listB_.derive(templateObject->listB_, owns(ownListB));
        return;
    }
    own_ = mode == modeCopy ? 0 : allOwnBits;
    listA_.setOwn(owns(ownListA));
    listB_.setOwn(owns(ownListB));
    if (mode != modeCopy)
        setName(ClassKeywords::displayName(ClassKeywords::twoLaneTrackName).c_str(), 4);
}

const XQHRuntimeClass* Nw2Way::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Nw2Way::cloneObject(int mode) {
    return new Nw2Way(this, mode);
}

std::size_t Nw2Way::memUsage() const {
    return NwPolyNode::memUsage() + listA_.memUsage() + listB_.memUsage();
}

bool Nw2Way::setPitch(double pitch, std::uint32_t& message) {
    if (pitch < 0) {
        message = negativeValueMessage;
        return false;
    }
    own_ |= ownPitch;
    if (pitch != pitch_) {
        pitch_ = pitch;
        updateCurveGeometry();
        passSettingsOn();
    }
    return true;
}

bool Nw2Way::setTraffic(const char* name, std::uint32_t& message) {
    for (bool left : {false, true})
        if (name && compareNamesNoCase(name, trafficNames[left ? 1 : 0]) == 0) {
            own_ |= ownTraffic;
            if (left != leftHand_) {
                leftHand_ = left;
                updateCurveGeometry();
                passSettingsOn();
            }
            return true;
        }
    message = outOfRangeMessage;
    return false;
}

Nw2Way::Lane Nw2Way::laneBehind(const NwArc& arc, Lane lane) {
    const bool alike = arc.hasFlag(NwArc::flipPred) == arc.hasFlag(NwArc::flipSucc);
    return alike ? lane : (lane == laneA ? laneB : laneA);
}

void Nw2Way::propagateToDerivatives() {
    NwPolyNode::propagateToDerivatives();
    passSettingsOn();
}

void Nw2Way::passSettingsOn() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<Nw2Way*>(derivativeAt(i))) {
            bool changed = false;
            if (!derived->owns(ownPitch) && derived->pitch_ != pitch_) {
                derived->pitch_ = pitch_;
                changed = true;
            }
            if (!derived->owns(ownTraffic) && derived->leftHand_ != leftHand_) {
                derived->leftHand_ = leftHand_;
                changed = true;
            }
            if (changed)
                derived->updateCurveGeometry();
            derived->listA_.follow(listA_);
            derived->listB_.follow(listB_);
            derived->passSettingsOn();
        }
}

std::unique_ptr<MemberList> Nw2Way::memberTable() {
    return members.collectVisibleMembers(NwPolyNode::memberTable());
}

bool Nw2Way::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwPolyNode::canAddUserAttribute(name); });
}

bool Nw2Way::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            TransientObject& result = *request.result;
            const bool write = request.mode == MemberAccess::assignment;
            std::uint32_t message = 0;
            switch (id) {
            case Nw2WayMember::trackPitch:
                if (!write) {
                    result.setNumber(TransientObject::kindLength, pitch_);
                    request.ownership = owns(ownPitch) ? 1 : 0;
                } else if (!setPitch(request.assigned->numericValue(), message)) {
                    result.setErrorId(message);
                }
                return true;
            case Nw2WayMember::traffic:
                if (!write) {
                    result.setString(trafficNames[leftHand_ ? 1 : 0]);
                    request.ownership = owns(ownTraffic) ? 1 : 0;
                } else if (!setTraffic(request.assigned->getString(), message)) {
                    result.setErrorId(message);
                }
                return true;
            case Nw2WayMember::destListA:
            case Nw2WayMember::destListB: {
                DestinationList& list = id == Nw2WayMember::destListA ? listA_ : listB_;
                const OwnBit bit = id == Nw2WayMember::destListA ? ownListA : ownListB;
                if (!write) {
                    result.setObjectFromPath(list.path(), location());
                    request.ownership = list.isOwn() ? 1 : 0;
                    return true;
                }
                own_ |= bit;
                if (list.assign(*request.assigned))
                    passSettingsOn();
                return true;
            }
            default:
                return false;
            }
        },
        [&] { return NwPolyNode::accessMember(request); });
}

bool Nw2Way::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("Nw2Way");
    writePolyKeys(writer);
    if (!Node::writeTo(writer))
        return false;
    if (owns(ownPitch)) {
        writer.writeKeyword("pitch");
        writer.writeSpacedDouble(pitch_);
    }
    if (owns(ownTraffic)) {
        writer.writeKeyword("LHTraffic");
        writer.writeBool(leftHand_);
    }
    listA_.writeTo("destListA", writer);
    listB_.writeTo("destListB", writer);
    writer.endBlock();
    return true;
}

int Nw2Way::readFrom(ObjFileReader& reader) {
    return BlockFrame::readBlock(*this, reader, [&](const char* keyword) {
        if (compareNamesNoCase(keyword, "pitch") == 0) {
            reader.consumeKeyword();
            pitch_ = reader.readDouble();
            own_ |= ownPitch;
        } else if (compareNamesNoCase(keyword, "LHTraffic") == 0) {
            reader.consumeKeyword();
            leftHand_ = reader.readBool();
            own_ |= ownTraffic;
        } else if (compareNamesNoCase(keyword, "destListA") == 0) {
            listA_.readFrom(reader);
            own_ |= ownListA;
        } else if (compareNamesNoCase(keyword, "destListB") == 0) {
            listB_.readFrom(reader);
            own_ |= ownListB;
        } else {
            return readPolyKey(reader, keyword);
        }
        return true;
    });
}

void Nw2Way::afterLoad(int phase) {
    if (phase == 0 && !origin()) {
        own_ = allOwnBits;
        listA_.ownAfterLoad();
        listB_.ownAfterLoad();
    }
    NwPolyNode::afterLoad(phase);
}

void Nw2Way::resetLinks() {
    frame_.setEventCtl(nullptr);
    Node::resetLinks();
}

void Nw2Way::setDialogPosition(std::optional<Pair> position) {
    frame_.setDialogPosition(position);
}
