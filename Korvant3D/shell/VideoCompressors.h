// The installed video compressors a recording can use, as the codec manager lists and opens
// them. The platform's manager is installed at start-up; without one (this build has none for
// Linux) no compressor is listed and none opens.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A four-character code, first character in the low byte.
constexpr std::uint32_t fourCharacterCode(char a, char b, char c, char d) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(a)) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d)) << 24;
}

class KORVANT_3D_API VideoCompressors {
public:
    static constexpr std::uint32_t videoCompressorType = fourCharacterCode('v', 'i', 'd', 'c');

    struct Info {
        std::uint32_t type = videoCompressorType;
        std::uint32_t handler = 0;
        std::u16string description;
        std::u16string driver;
    };

    // One compressor opened to be asked; closed when it goes.
    class Compressor {
    public:
        virtual ~Compressor() = default;
        // Whether it compresses an uncompressed picture of the size and depth.
        virtual bool acceptsFrame(int width, int height, int bitsPerPixel) = 0;
        // Its own information; false when it gives none.
        virtual bool getInfo(Info& info) = 0;
        // The state block it keeps for a recording.
        virtual std::vector<std::uint8_t> state() = 0;
    };

    virtual ~VideoCompressors() = default;
    // The compressor of the position among those of the type; false past the last.
    virtual bool info(std::uint32_t type, int index, Info& info) = 0;
    // Null when it does not open.
    virtual std::unique_ptr<Compressor> open(std::uint32_t type, std::uint32_t handler) = 0;

    // Null when none is installed.
    static VideoCompressors* installed();
    static void install(VideoCompressors* manager);
};
