// An AVI file read back as the tests check it: the RIFF form, the header fields the players
// read, the frame chunks of the "movi" list in order and the index. Every chunk is walked by
// its size, so a size written wrong shows as a structure that does not parse.
#pragma once

#include "tests/support/FileText.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct AviFileReader {
    struct IndexEntry {
        std::string code;
        std::uint32_t flags;
        std::uint32_t offset;
        std::uint32_t size;
    };

    explicit AviFileReader(const std::filesystem::path& path) : bytes(fileText(path)) {
        parsed = bytes.size() >= 12 && code(0) == "RIFF" && code(8) == "AVI " &&
                 u32(4) + 8 == bytes.size() && walk(12, bytes.size());
    }

    std::uint32_t u32(std::size_t at) const {
        if (at + 4 > bytes.size())
            return 0;
        return static_cast<std::uint8_t>(bytes[at]) |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
    }
    std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(u32(at) & 0xFFFF); }
    std::string code(std::size_t at) const {
        return at + 4 <= bytes.size() ? bytes.substr(at, 4) : std::string();
    }
    // A frame's pixel in the picture's own orientation (row 0 at the top) as blue, green, red.
    std::uint32_t pixel(std::size_t frame, int x, int y) const {
        const std::size_t bytesPerPixel = u16(bitmapHeader + 14) / 8;
        const std::size_t width = u32(bitmapHeader + 4);
        const std::size_t height = u32(bitmapHeader + 8);
        const std::size_t pitch = (width * bytesPerPixel + 3) / 4 * 4;
        const std::size_t at = frames.at(frame) +
                               pitch * (height - 1 - static_cast<std::size_t>(y)) +
                               bytesPerPixel * static_cast<std::size_t>(x);
        return static_cast<std::uint8_t>(bytes[at]) |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 2])) << 16;
    }

    std::string bytes;
    bool parsed = false;
    // Where the fields of the main header, the stream header and the bitmap header begin.
    std::size_t mainHeader = 0;
    std::size_t streamHeader = 0;
    std::size_t bitmapHeader = 0;
    // Where the "movi" list's type code stands, which the index counts from.
    std::size_t movi = 0;
    // Where each frame's bits begin, and their sizes.
    std::vector<std::size_t> frames;
    std::vector<std::uint32_t> frameSizes;
    std::vector<IndexEntry> index;

private:
    bool walk(std::size_t at, std::size_t end) {
        while (at < end) {
            if (at + 8 > end)
                return false;
            const std::string id = code(at);
            const std::size_t size = u32(at + 4);
            const std::size_t data = at + 8;
            if (data + size > end)
                return false;
            if (id == "LIST") {
                if (code(data) == "movi")
                    movi = data;
                if (!walk(data + 4, data + size))
                    return false;
            } else if (id == "avih") {
                mainHeader = data;
            } else if (id == "strh") {
                streamHeader = data;
            } else if (id == "strf") {
                bitmapHeader = data;
            } else if (id == "00db") {
                frames.push_back(data);
                frameSizes.push_back(static_cast<std::uint32_t>(size));
            } else if (id == "idx1") {
                for (std::size_t entry = data; entry + 16 <= data + size; entry += 16)
                    index.push_back({code(entry), u32(entry + 4), u32(entry + 8), u32(entry + 12)});
            }
            at = data + size + (size & 1);
        }
        return at == end;
    }
};
