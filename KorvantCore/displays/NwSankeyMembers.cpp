// The Sankey diagram's members and its keyword block.
#include "KorvantCore/displays/NwSankey.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/ArrayElement.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/transport/RouteNetwork.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace NwSankeyMember {
// These ids are the case labels of accessOwnMember(); the English and German names of a member
// share one id.
enum Id : std::int32_t {
    active = 1,
    collectData,
    color,
    maximumWidth,
    objects,
    layer,
    segmentMergeDistance,
    update,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(active, "Active", english, dtBoolean).writable(),
    member(active, "Aktiv", german, dtBoolean).writable(),
    member(collectData, "CollectData", english, dtBoolean).writable(),
    member(collectData, "DatenSammeln", german, dtBoolean).writable(),
    member(color, "Color", english, dtInteger).writable(),
    member(color, "Farbe", german, dtInteger).writable(),
    member(maximumWidth, "MaximumWidth", english, dtLength).writable(),
    member(maximumWidth, "MaximaleBreite", german, dtLength).writable(),
    member(objects, "Objects", english, dtArray).writable(),
    member(objects, "Objekte", german, dtArray).writable(),
    member(layer, "Layer", both, dtInteger).writable(),
    member(segmentMergeDistance, "SegmentMergeDistance", both, dtLength).writable(),
    member(update, "update", english, dtVoid).method(),
    member(update, "zeichneNeu", german, dtVoid).method(),
    endOfRows(NwSankey::members),
};
// clang-format on

// The path an element of `Objects` gives: a text, a path or an object; false for another.
bool pathOfElement(const TransientObject& element, PathVar& path, bool objectAllowed) {
    switch (element.getKind()) {
    case TransientObject::kindPathVar:
        path = *element.getPathVar();
        return true;
    case TransientObject::kindObject:
        // Whole-array assignment forbids objects and single-element assignment allows them, so the
        // same object is accepted or refused depending on how the script assigns it.
        if (!objectAllowed)
            return false;
        [[fallthrough]];
    case TransientObject::kindString:
        path.assignValue(element);
        return true;
    default:
        return false;
    }
}

bool isNumber(const TransientObject& value) {
    return TransientObject::isNumberKind(value.getKind());
}

// An integer, or a real within the 32-bit range truncated; false for any other value.
bool asInt32(const TransientObject& value, std::int32_t& number) {
    if (!isNumber(value))
        return false;
    // The limits are exclusive and one beyond the 32-bit range because truncation follows:
    // 2147483647.9 still becomes 2147483647. Written as a negation, the test also refuses a NaN.
    // On failure `number` is left as it was, which the layer member relies on.
    const double real = value.numericValue();
    if (!(real > -2147483649.0 && real < 2147483648.0))
        return false;
    number = static_cast<std::int32_t>(real);
    return true;
}
} // namespace NwSankeyMember

// Being constinit, the table is set up before any dynamic initialiser runs, so registration code
// in other sources can use it whatever the order.
constinit MemberTable NwSankey::members("NwSankey", NwSankeyMember::rows);

std::unique_ptr<MemberList> NwSankey::memberTable() {
    // The base class builds its list first and the diagram's own members are combined with it.
    return members.collectVisibleMembers(NwIcon::memberTable());
}

int NwSankey::memberKind(const ZYQ_TableStringEntry* name) {
    // The base lookup is passed as a callable, so the table decides whether it runs at all. The
    // methods below follow the same pattern.
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

std::int32_t NwSankey::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwIcon::memberId(name); });
}

bool NwSankey::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

bool NwSankey::accessMember(MemberAccess& request) {
    // The id the table finds leads to accessOwnMember(), which shares this request and writes its
    // result into it.
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

bool NwSankey::accessOwnMember(std::int32_t id, MemberAccess& request) {
    namespace M = NwSankeyMember;
    TransientObject& result = *request.result;
    // Every mode other than assignment is treated as a read; the assigned value is touched only in
    // the write branches.
    const bool write = request.mode == MemberAccess::assignment;
    const TransientObject* value = request.assigned;
    // Tells the reader of a setting whether it is held here (1) or taken from the origin (0). Only
    // the read branches call it.
    auto mark = [&](std::uint8_t flag) { request.ownership = (localFlags_ & flag) ? 1 : 0; };
    switch (id) {
    case M::active:
        if (!write) {
            result.setBoolean(active_);
        } else if (value->getKind() != TransientObject::kindBoolean) {
            result.setErrorId(incompatibleMessage);
        } else if (value->getBoolean() != active_) {
            // Reached only when the value differs, so assigning false to an inactive class passes
            // without an error while true is refused.
            if (isClass())
                result.setErrorIdString(notForClassesMessage, "Active");
            else
                setActive(!active_);
        }
        return true;
    case M::collectData:
        if (!write) {
            result.setBoolean(collectData_);
            mark(localCollectData);
        } else if (value->getKind() != TransientObject::kindBoolean) {
            result.setErrorId(incompatibleMessage);
        } else {
            // Set even when the value stays the same: assigning it makes the setting the diagram's
            // own, and later changes at the origin no longer reach it.
            localFlags_ |= localCollectData;
            if (value->getBoolean() != collectData_) {
                // Flips the state and adjusts the registrations, so it may run only on a real
                // change; derivatives then follow with their own registrations.
                toggleCollectData();
                propagateSettings();
            }
        }
        return true;
    case M::color:
        if (!write) {
            // Colours with the top bit set read as negative integers, and the cast back on writing
            // restores the same bits: -1 is stored as 0xFFFFFFFF.
            result.setInteger(static_cast<std::int32_t>(color_));
            mark(localColor);
        } else if (std::int32_t rgb = 0; !M::asInt32(*value, rgb)) {
            result.setErrorId(incompatibleMessage);
        } else {
            // Lines already drawn keep their colour until the diagram is drawn again, for instance
            // by `update`.
            color_ = static_cast<std::uint32_t>(rgb);
            localFlags_ |= localColor;
            propagateSettings();
        }
        return true;
    case M::maximumWidth:
        // On writing, the check for a finite number is made on the float that is stored, since a
        // real such as 1e39 is finite as a double but too large for a float.
        if (!write) {
            result.setLength(maximumWidth_);
            mark(localMaximumWidth);
        } else if (!M::isNumber(*value)) {
            result.setErrorId(incompatibleMessage);
        } else if (!std::isfinite(static_cast<float>(value->numericValue()))) {
            // No line is as wide as that.
            result.setErrorId(outOfRangeMessage);
        } else {
            maximumWidth_ = static_cast<float>(value->numericValue());
            localFlags_ |= localMaximumWidth;
            propagateSettings();
        }
        return true;
    case M::layer:
        // layer_ is handed to asInt32 directly, which writes it only on success, so a refused
        // value leaves the old layer. The layer has no local flag, hence no ownership mark and no
        // passing on to derivatives.
        if (!write)
            result.setInteger(layer_);
        else if (!M::asInt32(*value, layer_))
            result.setErrorId(incompatibleMessage);
        return true;
    case M::segmentMergeDistance: {
        if (!write) {
            // Stored in whole tenths of a metre: the default of 4 reads as 0.4.
            result.setLength(mergeDist_ * 0.1);
            mark(localMergeDistance);
            return true;
        }
        if (!M::isNumber(*value)) {
            result.setErrorId(incompatibleMessage);
            return true;
        }
        // Rounds to the nearest tenth: 0.26 becomes 3.1 and then 3, 0.24 becomes 2.9 and then 2. A
        // value just below zero such as -0.1 ends at 0 and is accepted.
        const double tenths = std::trunc(value->numericValue() * 10 + 0.5);
        // The upper limit of 30 means 3 metres, so 3.1 is refused. The negated form also refuses a
        // NaN, which must not reach the integer cast below.
        if (!(tenths >= 0 && tenths <= largestMergeDistance)) {
            result.setErrorId(outOfRangeMessage);
            return true;
        }
        mergeDist_ = static_cast<std::int32_t>(tenths);
        localFlags_ |= localMergeDistance;
        propagateSettings();
        return true;
    }
    case M::objects: {
        if (!write) {
            // An entry that resolves to nothing goes in as null, so an index in the array is the
            // same index in the list.
            std::vector<NwObj*> listed;
            for (const PathVar& path : objects())
                listed.push_back(path.resolveObject(location()));
            result.setObjectArray(listed.data(), static_cast<std::int32_t>(listed.size()));
            mark(localObjects);
            return true;
        }
        TransientObject element;
        // A single-element assignment still brings a whole array as its value; the new entry is
        // read from it at the same index.
        if (request.element >= 0) {
            // The index must exist both in the list and in the assigned array, so this way entries
            // can be replaced but not appended. The cast is sound because negative indexes took
            // the other branch.
            if (static_cast<std::size_t>(request.element) >= objects().size() ||
                request.element >= value->elementCount()) {
                result.setErrorId(indexOutOfRangeMessage);
                return true;
            }
            ArrayElement::read(*value, request.element, element);
            PathVar path;
            if (!M::pathOfElement(element, path, true)) {
                result.setErrorId(incompatibleMessage);
                return true;
            }
            // The index was checked against objects(), and a copy made by ownObjects() has the
            // same length, so it still fits. Writing to a shared vector instead would alter the
            // origin.
            ownObjects()[static_cast<std::size_t>(request.element)] = path;
        } else {
            if (value->getKind() != TransientObject::kindArray) {
                result.setErrorId(incompatibleMessage);
                return true;
            }
            // The new list is built apart, so a wrong element anywhere leaves the old one
            // untouched: with a number in third place, the first two paths are dropped as well.
            std::vector<PathVar> paths(static_cast<std::size_t>(value->elementCount()));
            for (std::int32_t i = 0; i < value->elementCount(); ++i) {
                ArrayElement::read(*value, i, element);
                if (!M::pathOfElement(element, paths[static_cast<std::size_t>(i)], false)) {
                    result.setErrorId(incompatibleMessage);
                    return true;
                }
            }
            ownObjects() = std::move(paths);
        }
        // This diagram's registrations are brought up to date first; propagateSettings() then
        // hands the list to derivatives that hold none of their own, and they register themselves.
        if (collectData_)
            registerObjects();
        propagateSettings();
        return true;
    }
    case M::update:
        // Switching off and on again takes in the walks counted so far. A hidden diagram stays
        // hidden.
        if (active_) {
            setActive(false);
            setActive(true);
        }
        result.setVoid();
        return true;
    default:
        // Tells the caller that the id is none of the diagram's own.
        return false;
    }
}

// Model file

bool NwSankey::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwSankey");
    // Has to run before the levels are written at the end, so that flows arriving through the
    // flush are in the file.
    RouteNetwork::shared().flushWalkCounters();
    if (!NwIcon::writeTo(writer))
        return false;
    // Settings are written only where they are held here. The keyword thus stands for the flag:
    // readFrom() sets the flag when it meets the keyword, and other values come from the origin
    // after loading.
    if (localFlags_ & localObjects) {
        writer.writeKeyword("objects");
        // Written even for an empty list, so that a list emptied on purpose does not turn back
        // into the origin's.
        writer.writeSpacedHex(static_cast<std::uint32_t>(objects().size()));
        for (const PathVar& path : objects())
            PathVar::writeTo(&path, writer);
    }
    if (localFlags_ & localMaximumWidth) {
        writer.writeKeyword("width");
        writer.writeSpacedFloat(maximumWidth_);
    }
    if (localFlags_ & localColor) {
        writer.writeKeyword("color");
        writer.writeColor(color_);
    }
    if (localFlags_ & localMergeDistance) {
        writer.writeKeyword("mergeDist");
        writer.writeSpacedHex(static_cast<std::uint32_t>(mergeDist_));
    }
    if (localFlags_ & localCollectData) {
        writer.writeKeyword("collects");
        writer.writeSpacedChar(collectData_ ? '1' : '0');
    }
    // Has no value behind it; its absence means hidden.
    if (active_)
        writer.writeKeyword("active");
    if (layer_ != 0) {
        writer.writeKeyword("layer");
        writer.writeSpacedInt(layer_);
    }
    for (const std::unique_ptr<SankeyLevel>& level : levels_)
        writeLevelData(writer, *level);
    writer.endBlock();
    return true;
}

void NwSankey::writeLevelData(ObjFileWriter& writer, const SankeyLevel& level) const {
    // Height 0 goes without a keyword, and readFrom() assumes 0 for a block with none. The keyword
    // must stand before the block, since the level is created as soon as the block is opened on
    // reading.
    if (level.level() != 0) {
        writer.writeKeyword("level");
        writer.writeSpacedInt(level.level());
    }
    writer.beginBlock("data");
    char hex[16];
    // The returned view points into the one shared buffer and is good only until the next call.
    // Eight hex digits at most fit easily.
    auto hexText = [&](std::uint32_t value) {
        const auto end = std::to_chars(hex, hex + sizeof hex, value, 16).ptr;
        return std::string_view(hex, static_cast<std::size_t>(end - hex));
    };
    for (std::int32_t c = 0; c < SankeyLevel::directionClasses; ++c) {
        const std::vector<SankeySegment>& bands = level.bucket(c);
        if (bands.empty())
            continue;
        // The bucket's number in hex is the keyword itself, which readLevelData() parses back with
        // base 16. Empty buckets are left out.
        writer.writeKeyword(hexText(static_cast<std::uint32_t>(c)));
        writer.writeSpacedHex(static_cast<std::uint32_t>(bands.size()));
        for (const SankeySegment& s : bands) {
            // The numbers carry no names, so their order must match the reading side. The
            // segment's key is not written, as it can be computed from the others.
            writer.writeSpacedInt(s.x);
            writer.writeSpacedInt(s.y);
            writer.writeSpacedInt(s.dx);
            writer.writeSpacedInt(s.dy);
            writer.writeSpacedHex(s.count);
        }
    }
    if (!level.sloped().empty()) {
        // Not a hex digit, so it cannot be taken for the number of a bucket.
        writer.writeKeyword("^");
        writer.writeSpacedHex(static_cast<std::uint32_t>(level.sloped().size()));
        for (const SankeySlopedSegment& s : level.sloped()) {
            writer.writeSpacedInt(s.x1);
            writer.writeSpacedInt(s.y1);
            writer.writeSpacedInt(s.x2);
            writer.writeSpacedInt(s.y2);
            writer.writeSpacedFloat(s.z1);
            writer.writeSpacedFloat(s.z2);
            writer.writeSpacedHex(s.count);
        }
    }
    writer.endBlock();
}

void NwSankey::readLevelData(ObjFileReader& reader, std::int32_t height) {
    // Adds a level without looking for one of the same height, which fits files where each height
    // is written once.
    auto& level = *levels_.emplace_back(std::make_unique<SankeyLevel>(height));
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::string_view key = keyword;
        if (key == "^") {
            reader.consumeKeyword();
            const std::uint32_t count = reader.readHex();
            // Stopping at the line end keeps a count that is too large from running on past the
            // data.
            for (std::uint32_t i = 0; i < count && !reader.atLineEnd(); ++i) {
                SankeySlopedSegment s;
                s.x1 = reader.readInt();
                s.y1 = reader.readInt();
                s.x2 = reader.readInt();
                s.y2 = reader.readInt();
                s.z1 = reader.readFloatValue();
                s.z2 = reader.readFloatValue();
                s.count = reader.readHex();
                level.sloped().push_back(s);
            }
            continue;
        }
        std::uint32_t bucket = 0;
        // The whole keyword must be a hex number below the number of direction classes: "1f"
        // parses as 31, while "1x" stops early and is refused. It is parsed before
        // consumeKeyword() because `key` is only a view of the reader's text.
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), bucket, 16);
        if (error != std::errc() || end != key.data() + key.size() ||
            bucket >= static_cast<std::uint32_t>(SankeyLevel::directionClasses)) {
            // An unknown keyword is passed over, so the rest of the block can still be read.
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        const auto directionClass = static_cast<std::int32_t>(bucket);
        const std::uint32_t count = reader.readHex();
        std::vector<SankeySegment>& bands = level.bucket(directionClass);
        for (std::uint32_t i = 0; i < count && !reader.atLineEnd(); ++i) {
            SankeySegment s;
            s.x = reader.readInt();
            s.y = reader.readInt();
            s.dx = reader.readInt();
            s.dy = reader.readInt();
            s.count = reader.readHex();
            // Computed anew from the values just read, so it always agrees with the bucket and the
            // coordinates.
            s.key = SankeyLevel::lineKey(directionClass, s.x, s.y, s.dx, s.dy);
            bands.push_back(s);
        }
    }
}

int NwSankey::readFrom(ObjFileReader& reader) {
    // Carries the height from a "level" keyword to the data block behind it.
    std::int32_t nextLevel = 0;
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::string_view key = keyword;
        if (key == "objects") {
            reader.consumeKeyword();
            // Sets the local flag even when the count is 0. It also detaches a shared vector, so
            // that the clearing below does not empty the origin's list.
            std::vector<PathVar>& listed = ownObjects();
            listed.clear();
            const std::uint32_t count = reader.readHex();
            for (std::uint32_t i = 0; i < count && !reader.atLineEnd(); ++i) {
                PathVar* path = PathVar::readNew(reader);
                // A path that cannot be read leaves an empty entry, so the ones behind it keep
                // their index.
                listed.push_back(path ? *path : PathVar());
                PathVar::destroy(path);
            }
        } else if (key == "width") {
            reader.consumeKeyword();
            // A damaged width leaves the width of a new diagram.
            if (const float width = reader.readFloatValue(); std::isfinite(width))
                maximumWidth_ = width;
            localFlags_ |= localMaximumWidth;
        } else if (key == "color") {
            reader.consumeKeyword();
            color_ = reader.readColor();
            localFlags_ |= localColor;
        } else if (key == "mergeDist") {
            // The limit is applied while the number is unsigned: ffffffff becomes 30, whereas
            // converting it first would give -1 and slip under the limit.
            reader.consumeKeyword();
            // A damaged distance merges within the largest one allowed at most.
            mergeDist_ = static_cast<std::int32_t>(
                std::min<std::uint32_t>(reader.readHex(), largestMergeDistance));
            localFlags_ |= localMergeDistance;
        } else if (key == "collects") {
            reader.consumeKeyword();
            // Only the lowest bit counts, so 0 means off and 1 on, as writeTo() writes them.
            collectData_ = (reader.readDigit() & 1) != 0;
            localFlags_ |= localCollectData;
        } else if (key == "active") {
            reader.consumeKeyword();
            // Nothing is drawn yet: afterLoad() enters the diagram among the shown ones and
            // redisplayAfterLoad() draws it.
            active_ = true;
        } else if (key == "layer") {
            reader.consumeKeyword();
            layer_ = reader.readInt();
        } else if (key == "level") {
            reader.consumeKeyword();
            nextLevel = reader.readInt();
        } else if (key == "data") {
            reader.consumeKeyword();
            readLevelData(reader, nextLevel);
            // Without this, a block for height 0, which has no "level" keyword, would take the
            // height of the block before it.
            nextLevel = 0;
        } else {
            // The base class writes its keywords into the same block, so whatever is not known
            // here is left to it.
            NwIcon::readFrom(reader);
        }
    }
    return 0;
}
