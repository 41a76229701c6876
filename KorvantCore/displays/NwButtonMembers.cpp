// The members that the method language reaches on a button, and its keyword block.
#include "KorvantCore/displays/DisplayStyle.h"
#include "KorvantCore/displays/NwButton.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace NwButtonMember {
enum Id : std::int32_t { useIcon = 1, objectWidth, objectHeight, control, pixelWidth, pixelHeight };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(useIcon, "UseIcon", english, dtBoolean).writable(),
    member(useIcon, "SymbolVerwenden", german, dtBoolean).writable(),
    member(objectWidth, "ObjectWidth", english, dtLength).writable(),
    member(objectWidth, "ObjektBreite", german, dtLength).writable(),
    member(objectHeight, "ObjectHeight", english, dtLength).writable(),
    member(objectHeight, "ObjektHöhe", german, dtLength).writable(),
    member(control, "Control", english, dtMethod).writable(),
    member(control, "Steuerung", german, dtMethod).writable(),
    member(pixelWidth, "Width", outdated, dtInteger).writable(),
    member(pixelWidth, "Breite", outdated, dtInteger).writable(),
    member(pixelHeight, "Height", outdated, dtInteger).writable(),
    member(pixelHeight, "Höhe", outdated, dtInteger).writable(),
    endOfRows(NwButton::members),
};
// clang-format on
} // namespace NwButtonMember

namespace NwButtonKeyword {
enum Id : std::int32_t {
    useIcon = 1,
    width,
    height,
    control,
    pixelWidth,
    pixelHeight,
};

constinit const KeywordRow rows[] = {
    {useIcon, "useIcon"},
    {width, "m_width"},
    {height, "m_height"},
    {control, "buttonControl"},
    {pixelWidth, "buttonWidth"},
    {pixelHeight, "buttonHeight"},
    {0, nullptr},
};
} // namespace NwButtonKeyword

constinit MemberTable NwButton::members("NwButton", NwButtonMember::rows, nullptr);
constinit KeywordTable NwButton::keywords("NwButton", NwButtonKeyword::rows);

std::unique_ptr<MemberList> NwButton::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

int NwButton::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

std::int32_t NwButton::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwIcon::memberId(name); });
}

bool NwButton::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

bool NwButton::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessButtonMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

bool NwButton::accessButtonMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const TransientObject* value = request.assigned;
    if (request.mode != MemberAccess::assignment) {
        auto mark = [&](std::uint8_t bit) { request.ownership = (own_ & bit) ? 1 : 0; };
        const double scale = metresPerPixel();
        switch (id) {
        case NwButtonMember::useIcon:
            result.setBoolean(useIcon_);
            mark(ownUseIcon);
            break;
        case NwButtonMember::objectWidth:
            result.setLength(width_);
            mark(ownWidth);
            break;
        case NwButtonMember::objectHeight:
            result.setLength(height_);
            mark(ownHeight);
            break;
        case NwButtonMember::control:
            result.setObjectFromPath(&control_, getFrameOrFolder());
            mark(ownControl);
            break;
        case NwButtonMember::pixelWidth:
        case NwButtonMember::pixelHeight:
            result.setInteger(static_cast<std::int32_t>(
                (id == NwButtonMember::pixelWidth ? width_ : height_) / scale + 0.5));
            // Both outdated names answer whether the width is own.
            mark(ownWidth);
            break;
        default:
            return false;
        }
        return true;
    }
    switch (id) {
    case NwButtonMember::useIcon:
        repaintNow();
        setUseIcon(DisplayStyle::switchedOn(*value));
        repaintNow();
        break;
    case NwButtonMember::objectWidth:
        setSize(value->numericValue(), height_, ownWidth);
        break;
    case NwButtonMember::objectHeight:
        setSize(width_, value->numericValue(), ownHeight);
        break;
    case NwButtonMember::control:
        setControl(*value);
        break;
    case NwButtonMember::pixelWidth:
    case NwButtonMember::pixelHeight: {
        const double metres = value->numericValue() * metresPerPixel();
        if (id == NwButtonMember::pixelWidth)
            setSize(metres, height_, ownWidth | ownHeight);
        else
            setSize(width_, metres, ownWidth | ownHeight);
        break;
    }
    default:
        return false;
    }
    propagateToDerivatives();
    return true;
}

void NwButton::writeOwnKeywords(ObjFileWriter& writer) const {
    if (own_ & ownUseIcon) {
        writer.writeKeyword("useIcon");
        writer.writeBool(useIcon_);
    }
    if (own_ & ownWidth)
        writer.writeKeyedDouble("m_width", width_);
    if (own_ & ownHeight)
        writer.writeKeyedDouble("m_height", height_);
    if (own_ & ownControl) {
        writer.writeKeyword("buttonControl");
        PathVar::writeTo(&control_, writer);
    }
}

bool NwButton::writeTo(ObjFileWriter& writer) {
    const bool exact = getClass() == Class();
    if (exact)
        writer.beginBlock("NwButton");
    if (!NwIcon::writeTo(writer))
        return false;
    writeOwnKeywords(writer);
    if (exact)
        writer.endBlock();
    return true;
}

int NwButton::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword())
        if (!readOwnKeyword(reader, keyword))
            NwIcon::readFrom(reader);
    return 0;
}

bool NwButton::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    const std::int32_t id = keywords.find(keyword);
    if (id == 0)
        return false;
    reader.consumeKeyword();
    switch (id) {
    case NwButtonKeyword::useIcon:
        useIcon_ = reader.readBool();
        own_ |= ownUseIcon;
        break;
    case NwButtonKeyword::width:
        width_ = reader.readDouble();
        own_ |= ownWidth;
        break;
    case NwButtonKeyword::height:
        height_ = reader.readDouble();
        own_ |= ownHeight;
        break;
    case NwButtonKeyword::control:
        control_.readFrom(reader);
        own_ |= ownControl;
        break;
    // Older files give pixels; negated, they wait for the frame's scale after loading.
    case NwButtonKeyword::pixelWidth:
        width_ = -reader.readDouble();
        own_ |= ownWidth;
        break;
    case NwButtonKeyword::pixelHeight:
        height_ = -reader.readDouble();
        own_ |= ownHeight;
        break;
    }
    return true;
}
