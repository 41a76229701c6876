// How a frame stands in a model file: its keywords, its own settings and the forms that older
// files kept them in.
#include "KorvantCore/frames/Network.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "KorvantCore/reports/UserMenu.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/PathVar.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

namespace NetworkKeyword {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    // Ids begin at 1 because readFrom takes an id of 0 from the table as "not a keyword of the
    // frame itself".
    nodes = 1,
    modifyFlag,
    flags,
    zoom,
    eventCtl,
    contextMenu,
    shiftCtrl,
    showStdMen,
    userMenu,
    mergeMode,
    bgColor,
    nwStatus,
    inFailure,
    inPause,
    inUnplannedTime,
    scaleFactor,
    graphics,
    stoppedByUser,
    stopCount,
    org3D,
    visibility,
    contentRectangle,
    switchBlock,
    hierarchyFunction,
};

// The texts are the exact spellings looked up in the file, capitals included, and some differ from
// their enumerator: switchBlock stands for "switch", graphics for "vectorgraphicObjects".
// writeSettings repeats the spellings as literals, so a change here has to be made there too. The
// null row ends the table.
constinit const KeywordRow rows[] = {
    {nodes, "nodes"},
    {modifyFlag, "modifyFlag"},
    {flags, "Flags"},
    {zoom, "zoom"},
    {eventCtl, "eventctl"},
    {contextMenu, "ContextMenu"},
    {shiftCtrl, "shiftCtrl"},
    {showStdMen, "showStdMen"},
    {userMenu, "UserMenu"},
    {mergeMode, "mergeMode"},
    {bgColor, "bgColor"},
    {nwStatus, "nwStatus"},
    {inFailure, "inFailure"},
    {inPause, "inPause"},
    {inUnplannedTime, "inUnplannedTime"},
    {scaleFactor, "scaleFactor"},
    {graphics, "vectorgraphicObjects"},
    {stoppedByUser, "stoppedByUser"},
    {stopCount, "stopCount"},
    {org3D, "Org3D"},
    {visibility, "visibility"},
    {contentRectangle, "contentRectangle"},
    {switchBlock, "switch"},
    {hierarchyFunction, "hierarchyFunction"},
    {0, nullptr},
};
} // namespace NetworkKeyword

// File versions (major × 1000000 + minor × 1000 + patch) before which the block was stored
// differently.
constexpr std::int64_t firstCurrentFlagsVersion = 16001000;
// Reads as 14.0.996; a scaleFactor from an earlier file is rounded to seven digits.
constexpr std::int64_t firstFullScaleVersion = 14000996;
// Reads as 12.2.0. It decides two things: whether an integer precedes the zoom value, and whether
// "switch" also carries modifyFlag.
constexpr std::int64_t firstZoomWithoutPrefixVersion = 12002000;
constexpr std::int64_t firstOwnGraphicsVersion = 11000000;

// The version of the file being read as major × 1000000 + minor × 1000 + patch.
std::int64_t versionOf(const ObjFileReader& reader) {
    return reader.fileVersion();
}

// Old files: the display bits of "switch" in their former order.
std::uint32_t switchToFlags(std::uint32_t value) {
    // Source bit of each of the 11 low flag bits.
    static constexpr int sourceBit[] = {0, 10, 9, 1, 2, 3, 4, 5, 7, 6, 11};
    // Example: value 0x402 has bits 1 and 10 set. Bit 10 is the source of flag bit 1 and bit 1 the
    // source of flag bit 3, so the result is 0x00A. Bit 8 is no source and is dropped.
    std::uint32_t flags = 0;
    for (int bit = 0; bit < 11; ++bit)
        flags |= ((value >> sourceBit[bit]) & 1u) << bit;
    return flags;
}

} // namespace

constinit KeywordTable Network::keywords("Network", NetworkKeyword::rows);

// The base part goes first, then the children, then the frame's own settings. A failing base or
// child ends the writing at once with the blocks still open, so after false the output is
// incomplete.
bool Network::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("Network");
    if (!Node::writeTo(writer))
        return false;
    if (!children_.empty()) {
        writer.beginNumberedBlock("nodes", childCount());
        for (NwObj* child : children_)
            if (!child->writeTo(writer))
                return false;
        writer.endBlock();
    }
    writeSettings(writer);
    writer.endBlock();
    return true;
}

// Two rules decide what is written. A setting with an own bit is written whenever the bit is set,
// even if its value equals the default; the others are written only when they differ from their
// usual value, such as zoom 1 or nwStatus 0. A new setting needs its counterpart in readKeyword.
void Network::writeSettings(ObjFileWriter& writer) {
    // An owned menu that is null still writes its empty block, which keeps "owned but empty" apart
    // from "not owned" in the file.
    if (owns(ownUserMenu)) {
        writer.beginBlock("UserMenu");
        if (userMenu_)
            userMenu_->writeTo(writer);
        writer.endBlock();
    }
    if (owns(ownContextMenu)) {
        writer.beginBlock("ContextMenu");
        if (contextMenu_)
            contextMenu_->writeTo(writer, nullptr);
        writer.endBlock();
    }
    if (owns(ownShiftCtrl)) {
        writer.writeKeyword("shiftCtrl");
        PathVar::writeTo(shiftCtrl_, writer);
    }
    // Only states that are true reach the file. Reading doesn't reset a state whose keyword is
    // absent.
    const std::pair<const char*, bool> states[] = {
        {"inFailure", inFailure_}, {"inPause", inPause_}, {"inUnplannedTime", inUnplannedTime_}};
    for (auto [keyword, set] : states) {
        if (set) {
            writer.writeKeyword(keyword);
            writer.writeBool(true);
        }
    }
    if (owns(ownMergeMode)) {
        writer.writeKeyword("mergeMode");
        writer.writeSpacedInt(mergeMode_ ? 1 : 0);
    }
    if (owns(ownBgColor)) {
        writer.writeKeyword("bgColor");
        writer.writeSpacedInt64(bgColor_);
    }
    if (nwStatus_ != 0) {
        writer.writeKeyword("nwStatus");
        writer.writeSpacedInt(nwStatus_);
    }
    if (owns(ownScaleFactor)) {
        writer.writeKeyword("scaleFactor");
        writer.writeSpacedDouble(scaleFactor_);
    }
    if (owns(ownGraphics)) {
        writer.writeKeyword("vectorgraphicObjects");
        if (graphics_)
            graphics_->writeTo(writer);
    }
    // Written in the present bit layout, whatever form the flags were read from; the "switch" form
    // is never written here.
    if (owns(ownNetworkFlags)) {
        writer.writeKeyword("Flags");
        writer.writeSpacedHex(networkFlags_);
    }
    if (zoom_ != 1.0f) {
        writer.writeKeyword("zoom");
        writer.writeSpacedFloat(zoom_);
    }
    if (!modifyFlag_) {
        writer.writeKeyword("modifyFlag");
        writer.writeBool(false);
    }
    // readKeyword takes this reference back as a hex value into readController_ and leaves
    // eventController_ untouched.
    if (controllerLiesHere()) {
        writer.writeKeyword("eventctl");
        writer.writeObjectRef(eventController_);
    }
    if (isStopped()) {
        if (stoppedByUser_) {
            writer.writeKeyword("stoppedByUser");
            writer.writeBool(true);
        }
        writer.writeKeyword("stopCount");
        writer.writeSpacedInt64(stopCount_);
    }
    // One own bit covers both the axes origin and the rectangle, so they are written together even
    // if only one of them was read.
    if (owns(ownContentRectangle)) {
        writer.writeKeyword("Org3D");
        writer.writeIntPair(axesOrigin_.first, axesOrigin_.second);
        writer.writeKeyword("contentRectangle");
        writer.writeIntQuad(contentRectangle_.x, contentRectangle_.y, contentRectangle_.width,
                            contentRectangle_.height);
    }
    if (owns(ownVisibility)) {
        writer.writeKeyword("visibility");
        writer.writeSpacedInt(visibility_);
    }
}

// Each keyword is first offered to the frame's table, then, while the frame has no graphics, to
// the graphics reader, and last to Node. The result is 0 in every case.
int Network::readFrom(ObjFileReader& reader) {
    readFromOldFile_ = versionOf(reader) < firstOwnGraphicsVersion;
    // Lives for the whole block, not for one keyword, so that a later contentRectangle can fall
    // back on an earlier one. Before the first it stands for four zeros.
    int lastRectangle[4] = {0, 0, 0, 0};
    while (const char* keyword = reader.nextBlockKeyword()) {
        std::int32_t id = keywords.find(keyword);
        if (id != 0) {
            // Consumed only once the keyword is known to be the frame's; otherwise it stays in
            // place for the readers below, which need to see it themselves.
            reader.consumeKeyword();
            readKeyword(reader, id, lastRectangle);
            continue;
        }
        // Files that keep graphic elements directly in the frame block.
        if (!graphics_)
            if (auto graphics = NwGraphicBaseContainer::readGraphicObjects(reader)) {
                setGraphics(std::move(graphics));
                continue;
            }
        Node::readFrom(reader);
    }
    return 0;
}

// Expects the keyword to be consumed already, and each case reads the value behind it. Cases that
// set an own bit make writeSettings write the setting out again.
void Network::readKeyword(ObjFileReader& reader, std::int32_t id, int (&lastRectangle)[4]) {
    switch (id) {
    case NetworkKeyword::nodes:
        readChildren(reader);
        break;
    case NetworkKeyword::modifyFlag:
        modifyFlag_ = reader.readBool();
        break;
    case NetworkKeyword::inFailure:
        inFailure_ = reader.readBool();
        break;
    case NetworkKeyword::inPause:
        inPause_ = reader.readBool();
        break;
    case NetworkKeyword::inUnplannedTime:
        inUnplannedTime_ = reader.readBool();
        break;
    case NetworkKeyword::stoppedByUser:
        stoppedByUser_ = reader.readBool();
        break;
    case NetworkKeyword::flags:
        readFlags(reader);
        break;
    case NetworkKeyword::switchBlock:
        readSwitch(reader);
        break;
    case NetworkKeyword::zoom:
        // Older files put an integer before the zoom value. It is read and dropped, or it would be
        // taken for the zoom itself.
        if (versionOf(reader) < firstZoomWithoutPrefixVersion)
            reader.readInt();
        zoom_ = reader.readFloatValue();
        reader.skipToNextLine();
        break;
    case NetworkKeyword::eventCtl:
        readController_ = reader.readHex();
        break;
    case NetworkKeyword::userMenu:
        setUserMenu(UserMenu::readUserMenuBlock(reader));
        break;
    case NetworkKeyword::contextMenu:
        setContextMenu(BaseMenu::readMenuBlock(reader));
        break;
    case NetworkKeyword::shiftCtrl:
        // A repeated keyword replaces the earlier value, which has to be destroyed first. The own
        // bit tells whether there is one, so it must be tested before it is set below.
        if (owns(ownShiftCtrl))
            PathVar::destroy(shiftCtrl_);
        shiftCtrl_ = PathVar::readNew(reader);
        ownFlags_ |= ownShiftCtrl;
        break;
    case NetworkKeyword::mergeMode:
        // Only the lowest bit counts: 3 reads as true, 2 as false.
        mergeMode_ = (reader.readInt() & 1) != 0;
        ownFlags_ |= ownMergeMode;
        break;
    case NetworkKeyword::bgColor:
        // Read as 64 bits because an unsigned 32-bit colour such as 4294967295 doesn't fit a
        // signed 32-bit integer.
        bgColor_ = static_cast<std::uint32_t>(reader.readInt64());
        ownFlags_ |= ownBgColor;
        break;
    case NetworkKeyword::nwStatus:
        nwStatus_ = static_cast<std::uint8_t>(reader.readInt());
        break;
    case NetworkKeyword::stopCount:
        stopCount_ = static_cast<std::uint32_t>(reader.readInt64());
        break;
    case NetworkKeyword::visibility:
        visibility_ = static_cast<std::uint8_t>(reader.readInt());
        ownFlags_ |= ownVisibility;
        break;
    case NetworkKeyword::scaleFactor: {
        double factor = reader.readDouble();
        // No section or 3D position can be scaled by it: the factor stays unset.
        if (!std::isfinite(factor)) {
            consoleWriteLine(
                ("Network: scaleFactor " + std::to_string(factor) + " is out of range and skipped.")
                    .c_str(),
                consoleMessage);
            break;
        }
        if (versionOf(reader) < firstFullScaleVersion) {
            // Older files kept seven significant digits; what lies beyond is noise.
            char text[40];
            // Example: 0.10000000149011612 becomes the text "0.1" and then the double nearest to
            // 0.1. The text is written and read under the same locale, so a decimal comma does no
            // harm.
            std::snprintf(text, sizeof text, "%.7g", factor);
            factor = std::strtod(text, nullptr);
        }
        scaleFactor_ = factor;
        ownFlags_ |= ownScaleFactor;
        break;
    }
    case NetworkKeyword::graphics:
        setGraphics(NwGraphicBaseContainer::readGraphicObjects(reader));
        break;
    case NetworkKeyword::org3D: {
        int x = 0;
        int y = 0;
        // If the pair can't be read, the former origin stays, but the own bit is set all the same.
        if (reader.readIntPair(x, y))
            axesOrigin_ = {x, y};
        ownFlags_ |= ownContentRectangle;
        break;
    }
    case NetworkKeyword::contentRectangle:
        // Without its parenthesis the line stands for the values last read in this block.
        reader.readIntQuad(lastRectangle);
        // Each value is narrowed to 16 bits, so 40000 becomes -25536. lastRectangle itself keeps
        // the full numbers.
        contentRectangle_ = {static_cast<std::int16_t>(lastRectangle[0]),
                             static_cast<std::int16_t>(lastRectangle[1]),
                             static_cast<std::int16_t>(lastRectangle[2]),
                             static_cast<std::int16_t>(lastRectangle[3])};
        ownFlags_ |= ownContentRectangle;
        break;
    case NetworkKeyword::showStdMen:
        // The value is read only to get past it; nothing is stored, and writeSettings has no such
        // keyword.
        reader.readBool();
        break;
    case NetworkKeyword::hierarchyFunction:
        reader.readHex();
        break;
    }
}

void Network::readFlags(ObjFileReader& reader) {
    std::uint32_t stored = reader.readHex();
    if (versionOf(reader) >= firstCurrentFlagsVersion) {
        networkFlags_ = stored;
    } else {
        // Older files kept bit 10 in bit 11.
        std::uint32_t low = (stored & 0x3FFu) | (((stored >> 11) & 1u) << 10);
        // Example: stored 0xC01 gives 0x401, as bit 0 stays, bit 11 moves to bit 10 and the stored
        // bit 10 is dropped. Bits above the low 11 keep what the object already had.
        networkFlags_ = (networkFlags_ & ~0x7FFu) | low;
    }
    ownFlags_ |= ownNetworkFlags;
}

void Network::readSwitch(ObjFileReader& reader) {
    auto value = static_cast<std::uint32_t>(reader.readInt64());
    // The mask 0x7FF covers exactly the 11 bits that switchToFlags fills; higher flags stay as
    // they are.
    networkFlags_ = (networkFlags_ & ~0x7FFu) | switchToFlags(value);
    if (versionOf(reader) < firstZoomWithoutPrefixVersion) {
        // In these files flag bit 2, which comes from bit 9 of the stored value, holds modifyFlag.
        // It must be copied before the next line sets the bit unconditionally.
        modifyFlag_ = (networkFlags_ & 4u) != 0;
        networkFlags_ |= 4u;
    }
    // With the own bit set, the converted flags are written under "Flags" when the frame is next
    // saved.
    ownFlags_ |= ownNetworkFlags;
}
