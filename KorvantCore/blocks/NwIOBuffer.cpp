/*
 * Implements a block whose one setting of its own, the fill-level display, is inherited by derived
 * buffers until they set a value themselves. A flag beside the value records that ownership: it
 * decides whether the keyword is saved, is set again when the keyword is read, is reported to
 * scripts and stops a change from spreading further down. Member queries go to the member table
 * first, with Node as the fallback.
 */
#include "KorvantCore/blocks/NwIOBuffer.h"

#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_IOBuffer.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/UnitStatistics.h"

#include <cstring>

XQHRuntimeClass NwIOBuffer::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "NwIOBuffer",
                                                 sizeof(NwIOBuffer)};
const ClassFactory::Registration NwIOBuffer::factory = {
    "iobuffer", "NwIOBuffer", [](int mode) -> NwObj* { return new NwIOBuffer(nullptr, mode); }};
std::int32_t NwIOBuffer::classNumber = 0;

namespace NwIOBufferMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(NwIOBuffer::rowShowFillLevel, "ShowFillLevel", english, dtBoolean).writable(),
    member(NwIOBuffer::rowShowFillLevel, "ZeigeFüllstand", german, dtBoolean).writable(),
    endOfRows(NwIOBuffer::members),
};
// clang-format on
} // namespace NwIOBufferMember

constinit MemberTable NwIOBuffer::members("NwIOBuffer", NwIOBufferMember::rows);

// The value is taken from a template in every mode, but ownership is not: modeNewClass owns it,
// modeDuplicate keeps the template's state, and any other mode leaves the copy following its
// origin.
NwIOBuffer::NwIOBuffer(NwIOBuffer* templateObject, int mode) : FramedBlock(templateObject, mode) {
    if (templateObject) {
        showFillLevel_ = templateObject->showFillLevel_;
        showFillLevelOwn_ =
            mode == modeNewClass || (mode == modeDuplicate && templateObject->showFillLevelOwn_);
        return;
    }
    if (mode == modeCopy) {
        showFillLevelOwn_ = false;
        return;
    }
    SingleCarrier& station = BlockFrame::buildStation(
        *this, std::make_unique<PE_IOBuffer>(nullptr, mode), 4, ClassKeywords::ioBufferName);
    station.setResourceType(UnitStatistics::transport, true);
}

const XQHRuntimeClass* NwIOBuffer::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwIOBuffer::cloneObject(int mode) {
    return new NwIOBuffer(this, mode);
}

bool NwIOBuffer::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("iobuffer");
    if (!Node::writeTo(writer))
        return false;
    // Only an owned value is written, so a missing keyword means "inherited" when the file is read
    // back.
    if (showFillLevelOwn_) {
        writer.writeKeyword("ShowFillLevel");
        writer.writeBool(showFillLevel_);
    }
    writer.endBlock();
    return true;
}

int NwIOBuffer::readFrom(ObjFileReader& reader) {
    return BlockFrame::readBlock(*this, reader, [&](const char* keyword) {
        // Returning false without consuming anything leaves a foreign keyword to the block reader.
        if (std::strcmp(keyword, "ShowFillLevel") != 0)
            return false;
        reader.consumeKeyword();
        showFillLevel_ = reader.readBool();
        showFillLevelOwn_ = true;
        return true;
    });
}

void NwIOBuffer::afterLoad(int phase) {
    Node::afterLoad(phase);
    // Without an origin there is nothing to follow, so the value counts as owned even if the file
    // had no keyword for it.
    if (phase == 0 && !origin())
        showFillLevelOwn_ = true;
}

void NwIOBuffer::setShowFillLevel(bool on) {
    showFillLevelOwn_ = true;
    applyShowFillLevel(on);
}

// Recursion ends at a derived buffer that owns its value. With A the origin of B and B the origin
// of C, a change to A reaches neither B nor C if B owns the setting, even though C does not.
void NwIOBuffer::applyShowFillLevel(bool on) {
    showFillLevel_ = on;
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwObj* derived = derivativeAt(i); derived->isKindOf(Class()))
            if (auto* buffer = static_cast<NwIOBuffer*>(derived); !buffer->showFillLevelOwn_)
                buffer->applyShowFillLevel(on);
}

bool NwIOBuffer::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t) {
            // Assigning makes the setting owned, even when the value stays the same; reading
            // reports ownership as 1 or 0 next to the value.
            if (request.mode == MemberAccess::assignment) {
                setShowFillLevel(request.assigned->getBoolean());
                return true;
            }
            request.result->setBoolean(showFillLevel_);
            request.ownership = showFillLevelOwn_ ? 1 : 0;
            return true;
        },
        [&] { return Node::accessMember(request); });
}

int NwIOBuffer::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return Node::memberKind(name); });
}

std::int32_t NwIOBuffer::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return Node::memberId(name); });
}

std::unique_ptr<MemberList> NwIOBuffer::memberTable() {
    return members.collectVisibleMembers(Node::memberTable());
}

bool NwIOBuffer::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return Node::canAddUserAttribute(name); });
}
