/*
 * Writes an image's reference point and structures as a block of bytes and reads such a block
 * back. put encodes and hands the block to the clipboard; take fetches it and decodes it. encode
 * and decode must agree on the order of the words and on the padding after a path, because the
 * block holds no lengths or tags beside the point counts. A decoded link is still a path and an
 * index, which the caller has to resolve.
 */
#include "KorvantCore/graphics/AniStructClipboard.h"

#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/TolvaneImage.h"
#include "KorvantCore/objects/NwIcon.h"
#include "platform/ui/ImageClipboard.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace {

void putWord(std::vector<std::uint8_t>& block, std::int32_t value) {
    // The low 16 bits are kept, so -1 is written as FF FF and comes back as -1, while 70000 would
    // come back as 4464.
    const auto word = static_cast<std::uint16_t>(value);
    block.push_back(static_cast<std::uint8_t>(word & 0xFF));
    block.push_back(static_cast<std::uint8_t>(word >> 8));
}

// The linked object's path without the frame's path and the point after it.
std::string relativePath(const NwObj& linked, const NwObj& frame) {
    const std::string path = linked.getPath().value_or("");
    const std::string prefix = frame.getPath().value_or("") + ".";
    // A frame at "A.B" and a linked object at "A.B.C" give "C". An object outside the frame keeps
    // its full path.
    return path.starts_with(prefix) ? path.substr(prefix.size()) : path;
}

// Reads forward through a block it does not own, so the bytes must outlive it. A failed read
// returns nothing and leaves the position where it was.
class WordReader {
public:
    explicit WordReader(std::span<const std::uint8_t> block) : block_(block) {}
    std::optional<std::int16_t> word() {
        if (at_ + 2 > block_.size())
            return std::nullopt;
        const auto value = static_cast<std::uint16_t>(block_[at_] | block_[at_ + 1] << 8);
        at_ += 2;
        return static_cast<std::int16_t>(value);
    }
    // A text up to its zero byte, the reader then at the next word.
    std::optional<std::string> text() {
        const auto begin = block_.begin() + static_cast<std::ptrdiff_t>(at_);
        const auto end = std::find(begin, block_.end(), std::uint8_t{0});
        if (end == block_.end())
            return std::nullopt;
        std::string read(begin, end);
        at_ += read.size() + 1;
        // An odd position moves on by one to skip the padding byte. This counts from the start of
        // the block, as encode does with the block's size.
        at_ += at_ % 2;
        return read;
    }

private:
    std::span<const std::uint8_t> block_;
    std::size_t at_ = 0;
};

} // namespace

std::vector<std::uint8_t> AniStructClipboard::encode(const TolvaneImage& image,
                                                     const NwIcon& object) {
    std::vector<std::uint8_t> block;
    putWord(block, image.refX);
    putWord(block, image.refY);
    const bool frame = object.isKindOf(Network::Class());
    for (const AniObject& structure : image.structures) {
        // A structure without points is left out: its count of 0 would end the block early and
        // lose the structures after it.
        if (structure.points().empty())
            continue;
        putWord(block, static_cast<std::int32_t>(structure.points().size()));
        for (const AniObject::Point& point : structure.points()) {
            putWord(block, point.x);
            putWord(block, point.y);
        }
        if (frame && structure.link()) {
            const std::string path = relativePath(*structure.link(), object);
            block.insert(block.end(), path.begin(), path.end());
            block.push_back(0);
            // The block was even before the path, so "ab" and its zero make 3 bytes and need one
            // more, while "abc" and its zero make 4 and need none.
            if (block.size() % 2)
                block.push_back(0);
            putWord(block, structure.linkIndex());
        } else {
            putWord(block, 0);
        }
    }
    putWord(block, 0);
    return block;
}

std::optional<AniStructClipboard::Content>
AniStructClipboard::decode(std::span<const std::uint8_t> block) {
    WordReader reader(block);
    const std::optional<std::int16_t> refX = reader.word();
    const std::optional<std::int16_t> refY = reader.word();
    if (!refX || !refY)
        return std::nullopt;
    Content content{{*refX, *refY}, {}};
    for (;;) {
        const std::optional<std::int16_t> count = reader.word();
        if (!count)
            return std::nullopt;
        // A negative count ends the block as 0 does.
        if (*count <= 0)
            return content;
        Structure structure;
        for (std::int16_t i = 0; i < *count; ++i) {
            const std::optional<std::int16_t> x = reader.word();
            const std::optional<std::int16_t> y = reader.word();
            if (!x || !y)
                return std::nullopt;
            // Points beyond the limit are still read, so that the reader stands at the link word
            // afterwards.
            if (structure.points.size() < AniObject::maxPoints)
                structure.points.push_back({*x, *y});
        }
        // A path never begins with a zero byte: a zero word says there is no link.
        WordReader probe = reader;
        // The probe is a copy, so looking ahead leaves the reader at the path's first byte. If the
        // word turns out to be zero, taking over the probe's position skips it.
        const std::optional<std::int16_t> none = probe.word();
        if (!none)
            return std::nullopt;
        if (*none == 0) {
            reader = probe;
        } else {
            const std::optional<std::string> path = reader.text();
            const std::optional<std::int16_t> index = reader.word();
            if (!path || !index)
                return std::nullopt;
            structure.linkPath = *path;
            structure.linkIndex = *index;
        }
        content.structures.push_back(std::move(structure));
    }
}

bool AniStructClipboard::put(const TolvaneImage& image, const NwIcon& object) {
    return ImageClipboard::addData(formatName, encode(image, object));
}

std::optional<AniStructClipboard::Content> AniStructClipboard::take() {
    const std::optional<std::vector<std::uint8_t>> block = ImageClipboard::data(formatName);
    return block ? decode(*block) : std::nullopt;
}
