// The portioner's members and its keyword block.
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/fluids/FluidLevel.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/fluids/NwPortioner.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace NwPortionerMember {
// The order carries meaning: accessOwnMember refuses an assignment to any id from currentAmount
// (4) upwards, so a writable member needs an id below it. The header's inFlowMember (6) and
// materialMember (8) equal currentInFlowrate and currentMaterial, so an id inserted before these
// has to be matched there.
enum Id : std::int32_t {
    muPath = 1,
    predecessorNumber,
    amountPerMU,
    currentAmount,
    currentFillLevel,
    currentInFlowrate,
    currentFillingTime,
    currentMaterial,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(muPath, "MUPath", english, dtObject).writable(),
    member(muPath, "BEPfad", german, dtObject).writable(),
    member(predecessorNumber, "PredecessorNumber", english, dtInteger).writable(),
    member(predecessorNumber, "Vorgängernummer", german, dtInteger).writable(),
    member(amountPerMU, "AmountPerMU", english, dtReal).writable(),
    member(amountPerMU, "MengeProBE", german, dtReal).writable(),
    member(currentAmount, "CurrentAmount", english, dtReal),
    member(currentAmount, "MomentaneMenge", german, dtReal),
    member(currentFillLevel, "CurrentFillLevel", english, dtReal),
    member(currentFillLevel, "MomentanerFüllstand", german, dtReal),
    member(currentInFlowrate, "CurrentInFlowrate", english, dtReal),
    member(currentInFlowrate, "MomentaneZuflussrate", german, dtReal),
    member(currentFillingTime, "CurrentFillingTime", english, dtReal),
    member(currentFillingTime, "MomentaneFüllzeit", german, dtReal),
    member(currentMaterial, "CurrentMaterial", english, dtString),
    member(currentMaterial, "MomentanesMaterial", german, dtString),
    member(currentAmount, "CurAmount", outdated, dtReal),
    endOfRows(NwPortioner::members),
};
// clang-format on
} // namespace NwPortionerMember

// The rows end with a reference back to this table, and both are constinit: they are ready before
// dynamic initialisation runs in any source file.
constinit MemberTable NwPortioner::members("NwPortioner", NwPortionerMember::rows);

std::unique_ptr<MemberList> NwPortioner::memberTable() {
    return members.collectVisibleMembers(Node::memberTable());
}

int NwPortioner::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return Node::memberKind(name); });
}

std::int32_t NwPortioner::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return Node::memberId(name); });
}

bool NwPortioner::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return Node::canAddUserAttribute(name); });
}

// An id found in the table goes to accessOwnMember; the second lambda is the way on to the members
// of Node.
bool NwPortioner::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return Node::accessMember(request); });
}

// False means that the access was not carried out. A refused amount still answers true, because
// the request was dealt with and its result carries the message.
bool NwPortioner::accessOwnMember(std::int32_t id, MemberAccess& request) {
    namespace M = NwPortionerMember;
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    auto number = [&](double value) { result.setNumber(TransientObject::kindReal, value); };
    // Ownership is 1 for a value set on this object and 0 for one that follows the origin. It is
    // filled in when one of the three settings is read; the run values have no origin to follow.
    auto own = [&](std::uint32_t flag) { request.ownership = (flags_ & flag) ? 1 : 0; };
    if (write && id >= M::currentAmount)
        return false;
    switch (id) {
    case M::muPath:
        if (!write) {
            result.setObjectFromPath(muPath_, getFrameOrFolder());
            own(ownMUPath);
            return true;
        }
        // The path is changed first and marked as own next, so that the derivatives reached by
        // propagateToDerivatives see the finished setting.
        muPath_->assignValue(*request.assigned);
        flags_ |= ownMUPath;
        propagateToDerivatives();
        return true;
    case M::predecessorNumber: {
        if (!write) {
            result.setInteger(predNo_);
            own(ownPredNo);
            return true;
        }
        const TransientObject& value = *request.assigned;
        // A real is cut towards zero, so 2.9 gives 2 and -1.5 gives -1. The range test keeps the
        // cast defined: a magnitude of 2147483647 or more, a NaN, or a value of another kind
        // leaves 0.
        std::int32_t read = 0;
        if (value.getKind() == TransientObject::kindInteger)
            read = value.getInteger();
        else if (value.getKind() == TransientObject::kindReal &&
                 std::fabs(value.getNumber()) < std::numeric_limits<std::int32_t>::max())
            read = static_cast<std::int32_t>(value.getNumber());
        setPredecessorNumber(read);
        return true;
    }
    case M::amountPerMU: {
        if (!write) {
            number(amount_);
            own(ownAmount);
            return true;
        }
        const TransientObject& value = *request.assigned;
        // A value that is neither integer nor real is read as 0, which setAmountPerMU answers with
        // its message for a portion that is not positive.
        const double read = value.getKind() == TransientObject::kindInteger ? value.getInteger()
                            : value.getKind() == TransientObject::kindReal  ? value.getNumber()
                                                                            : 0;
        if (const std::uint32_t message = setAmountPerMU(read))
            result.setErrorId(message);
        return true;
    }
    case M::currentAmount:
        number(currentAmount());
        return true;
    case M::currentFillLevel:
        number(fillFraction());
        return true;
    case M::currentInFlowrate:
        number(curInFlowRate_);
        return true;
    case M::currentFillingTime:
        number(fillingTime_);
        return true;
    case M::currentMaterial:
        result.setString(curMaterial_.getText());
        return true;
    default:
        return false;
    }
}

// Model file

bool NwPortioner::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwPortioner");
    if (!Node::writeTo(writer))
        return false;
    // A setting goes into the file just when it is held locally; an inherited one is left out, and
    // its own flag is not set on reading.
    if (flags_ & ownMUPath) {
        writer.writeKeyword("MU");
        PathVar::writeTo(muPath_, writer);
    }
    if (flags_ & ownAmount)
        writer.writeKeyedDouble("amount", amount_);
    if (flags_ & ownPredNo) {
        writer.writeKeyword("predNO");
        writer.writeSpacedInt(predNo_);
    }
    // Follows `amount`, because reading that keyword sets portion_.needed and would overwrite what
    // the portion had read before it.
    portion_.writeTo(writer, amount_);
    writer.writeKeyword("influxAllowed");
    writer.writeBool((flags_ & influxAllowed) != 0);
    if (curInFlowRate_ != 0)
        writer.writeKeyedDouble("curInFlowrate", curInFlowRate_);
    // Must come after `predNO`, which sets both numbers when read. With a setting of 2 and a
    // portion still drawing from 1, the file holds `predNO` 2 and then `curPredNo` 1; in reverse
    // order the portion would go on with 2.
    if (curPredNo_ != predNo_) {
        writer.writeKeyword("curPredNo");
        writer.writeSpacedInt(curPredNo_);
    }
    if (fillingTime_ != 0)
        writer.writeKeyedDouble("fillingTime", fillingTime_);
    for (auto [keyword, name] :
         {std::pair{"mustPrepareFor", &mustPrepareFor_}, std::pair{"curMaterial", &curMaterial_}}) {
        if (!*name->getText())
            continue;
        writer.writeKeyword(keyword);
        writer.writeString(name->getText());
    }
    writer.endBlock();
    return true;
}

// Each keyword is looked at first and consumed once a branch has recognised it. After the block, a
// missing rate or filling time is derived from the other: 10 litres in a filling time of 5 give a
// rate of 2, and 10 litres at a rate of 4 give a filling time of 2.5.
int NwPortioner::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::string_view key = keyword;
        // Answers true so that it can stand behind the comparison: `&&` runs it on a match alone,
        // and an unknown keyword is still unread when Node::readFrom gets its turn.
        auto take = [&] {
            reader.consumeKeyword();
            return true;
        };
        if (portion_.readKeyword(key, reader))
            continue;
        if (key == "MU" && take()) {
            PathVar::readInto(reader, muPath_);
            flags_ |= ownMUPath;
        } else if (key == "amount" && take()) {
            amount_ = reader.readDouble();
            // A portion of nothing cannot be filled: a damaged file keeps the fresh one.
            if (!(amount_ > 0) || !std::isfinite(amount_))
                amount_ = 1;
            // The portion in the making takes the same size, so that the two agree unless the file
            // says otherwise later.
            portion_.needed = amount_;
            flags_ |= ownAmount;
        } else if (key == "predNO" && take()) {
            // Both numbers are set, as the writer leaves out `curPredNo` when they are equal.
            predNo_ = curPredNo_ = reader.readInt();
            flags_ |= ownPredNo;
        } else if (key == "influxAllowed" && take()) {
            flags_ = reader.readBool() ? flags_ | influxAllowed : flags_ & ~influxAllowed;
        } else if (key == "curInFlowrate" && take()) {
            curInFlowRate_ = FluidLevel::readSetting(reader, 0);
        } else if (key == "curPredNo" && take()) {
            curPredNo_ = reader.readInt();
        } else if (key == "fillingTime" && take()) {
            fillingTime_ = FluidLevel::readSetting(reader, 0);
        } else if (const bool current = key == "curMaterial";
                   (current || key == "mustPrepareFor") && take()) {
            const char* text = reader.readString();
            (current ? curMaterial_ : mustPrepareFor_) = ZYQ_TableString(text ? text : "");
        } else {
            Node::readFrom(reader);
        }
    }
    // A filling time is written only while fluid runs in: a damaged rate of a filling portion is
    // the one its filling time gives, else the fluid would run in without filling it, and a
    // damaged filling time the one its rate gives.
    if (curInFlowRate_ == 0 && fillingTime_ > 0)
        curInFlowRate_ = portion_.needed / fillingTime_;
    else if (curInFlowRate_ > 0 && fillingTime_ == 0)
        fillingTimeFromInflow();
    return 0;
}

// muPath_ is used without a null test, here and in accessOwnMember, so the object must have its
// path from construction on.
void NwPortioner::relocate() {
    portion_.relocate();
    muPath_->relocate();
    Node::relocate();
}

void NwPortioner::afterLoad(int phase) {
    Node::afterLoad(phase);
    // A portion's end is pending only while fluid runs in: with its rate and filling time both
    // damaged, the rate is the one that fills the can by that end, read once the frame has
    // given the portioner its controller.
    const EventCtl* controller = getEventCtl();
    // The rate is derived in phase 0 alone, and just for a portion whose pending event is its end;
    // a wait of type 6 says nothing about the rate.
    const EventRecord* end = portion_.nextEvent;
    if (phase != 0 || curInFlowRate_ != 0 || !controller || !end || end->type != portionEventType)
        return;
    // The event's time counts from the controller's time base, lastT does not. An end at 30 with a
    // base of 100 and lastT 120 leaves 10; a portion of 8 litres holding 3 then gets a rate of
    // 0.5, and fillingTimeFromInflow gives 16.
    const double left = end->time + controller->timeBase() - portion_.lastT;
    const double rate = (portion_.needed - portion_.amount) / left;
    // The division above may have been by zero. The negated comparisons also turn away a NaN, so
    // such a rate is not stored.
    if (!(left > 0) || !(rate >= NwFluidObj::tolerance) || !std::isfinite(rate))
        return;
    curInFlowRate_ = rate;
    fillingTimeFromInflow();
}
