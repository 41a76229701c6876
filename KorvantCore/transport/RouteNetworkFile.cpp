// The walking network's "Barred_Areas" block in the model file: the owner, the levels with
// their outlines, the stairs.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/transport/RouteNetwork.h"
#include "KorvantCore/util/Console.h"

#include <string_view>

namespace {

constexpr const char* corruptText = "The barred areas are corrupt.\n";

// The order is the outline count, then per outline its vertex count and the x, y and flag of every
// vertex; one triangle gives 1, 3 and nine values. readContours takes them in the same order, so
// both must change together.
void writeContours(const ContourVector& contours, ObjFileWriter& writer) {
    writer.writeSpacedInt(static_cast<int>(contours.size()));
    for (const Contour& contour : contours) {
        writer.writeSpacedInt(static_cast<int>(contour.vertices.size()));
        for (std::size_t i = 0; i < contour.vertices.size(); ++i) {
            writer.writeSpacedDouble(contour.vertices[i][0]);
            writer.writeSpacedDouble(contour.vertices[i][1]);
            // A vertex without a flag gets 0, so that each one still fills three places of the
            // line.
            writer.writeSpacedInt(i < contour.flags.size() ? contour.flags[i] : 0);
        }
    }
}

// False when the line holds fewer vertices than its counts say.
bool readContours(ObjFileReader& reader, ContourVector& contours) {
    const int count = reader.readInt();
    // A count larger than the line holds ends with the line, so a damaged number cannot make the
    // loop run on.
    for (int c = 0; c < count && !reader.atLineEnd(); ++c) {
        Contour& contour = contours.emplace_back();
        const int vertices = reader.readInt();
        for (int i = 0; i < vertices && !reader.atLineEnd(); ++i) {
            const double x = reader.readDouble();
            const double y = reader.readDouble();
            contour.vertices.push_back({x, y});
            contour.flags.push_back(static_cast<std::uint8_t>(reader.readInt() != 0));
        }
        // The sign is tested first, since a negative count cast to std::size_t would become a huge
        // number.
        if (vertices < 0 || contour.vertices.size() != static_cast<std::size_t>(vertices))
            return false;
    }
    return count >= 0 && contours.size() == static_cast<std::size_t>(count);
}

} // namespace

void RouteNetwork::writeBarredAreas(ObjFileWriter& writer) const {
    const EventCtl* controller = owner();
    if (!valid_ || !controller)
        return;
    writer.writeKeyword("Barred_Areas");
    writer.writeObjectRef(controller);
    writer.writeSpacedHex(static_cast<std::uint32_t>(levels_.size()));
    // The capacity goes along because readBarredAreas accepts a level count only up to it.
    writer.writeSpacedHex(static_cast<std::uint32_t>(levels_.capacity()));
    for (const std::unique_ptr<WalkLevel>& level : levels_) {
        writer.writeKeyword("BA");
        writer.writeSpacedInt(level->level());
        writeContours(level->contours(), writer);
    }
    if (stairs_.empty())
        return;
    writer.writeKeyword("Stairs");
    writer.writeSpacedHex(static_cast<std::uint32_t>(stairs_.size()));
    for (const FCoordinate3DPair& run : stairs_) {
        writer.writeKeyword("");
        writer.writeSpacedFloat(run.first.x);
        writer.writeSpacedFloat(run.first.y);
        // A negative level goes out as its 32-bit pattern, with all bits set for -1, and the cast
        // in readBarredAreas brings the sign back.
        writer.writeSpacedHex(static_cast<std::uint32_t>(run.first.level));
        writer.writeSpacedFloat(run.second.x);
        writer.writeSpacedFloat(run.second.y);
        writer.writeSpacedHex(static_cast<std::uint32_t>(run.second.level));
    }
}

bool RouteNetwork::readBarredAreas(ObjFileReader& reader) {
    if (std::string_view(reader.peekKeyword()) != "Barred_Areas")
        return false;
    reader.consumeKeyword();
    const std::uint32_t number = reader.readHex();
    const auto count = static_cast<std::int64_t>(reader.readHex());
    const auto capacity = static_cast<std::int64_t>(reader.readHex());
    // A number above the highest object number is not looked up at all; the null stays null
    // through the cast and makes the block unsound.
    auto* controller = dynamic_cast<EventCtl*>(
        number <= static_cast<std::uint32_t>(ObjFileReader::maxObjectNumber)
            ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
            : nullptr);
    // A table larger than its capacity or than the levels there can be would be sized from a
    // damaged number: the block is read past and the network gathered anew.
    bool sound = controller && count >= 1 && count <= capacity &&
                 count <= static_cast<std::int64_t>(maxLevels);
    // The present network goes even when the block turns out damaged, and the size test at the end
    // counts on levels_ starting empty.
    invalidate();
    while (std::string_view(reader.peekKeyword()) == "BA") {
        reader.consumeKeyword();
        auto level = std::make_unique<WalkLevel>(reader.readInt());
        // readContours stands first in the condition, so that the line is read and the reader
        // stays in step even when an earlier line was damaged.
        sound = readContours(reader, level->contours()) && sound;
        // Lines beyond the count are read and dropped: with a count of 2 a third BA line is not
        // kept.
        if (sound && levels_.size() < static_cast<std::size_t>(count))
            levels_.push_back(std::move(level));
    }
    std::vector<FCoordinate3DPair> stairs;
    if (std::string_view(reader.peekKeyword()) == "Stairs") {
        reader.consumeKeyword();
        const std::uint32_t runs = reader.readHex();
        for (std::uint32_t i = 0; i < runs && !reader.textEnded(); ++i) {
            // One line per run.
            if (!reader.atLineEnd())
                break;
            reader.skipToNextLine();
            FCoordinate3DPair& run = stairs.emplace_back();
            run.first.x = reader.readFloatValue();
            run.first.y = reader.readFloatValue();
            run.first.level = static_cast<std::int32_t>(reader.readHex());
            run.second.x = reader.readFloatValue();
            run.second.y = reader.readFloatValue();
            run.second.level = static_cast<std::int32_t>(reader.readHex());
        }
    }
    // The stairs were read into a list of their own, so a damaged block does not touch stairs_
    // here.
    if (!sound || levels_.size() != static_cast<std::size_t>(count)) {
        consoleWrite(corruptText, consolePrint);
        levels_.clear();
        return false;
    }
    stairs_ = std::move(stairs);
    if (owner_)
        owner_->forgetIt();
    owner_ = controller->getObjLink();
    valid_ = true;
    return true;
}
