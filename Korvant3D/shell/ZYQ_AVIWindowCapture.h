// What a recording of a 3D window into an AVI file is made with: the output file, when it
// stops, the rates at which frames are taken and played back, whether only the client area is
// captured, and the compressor with its options. The engine keeps one.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/shell/VideoCompressors.h"

#include <cstdint>
#include <string>
#include <vector>

class KORVANT_3D_API ZYQ_AVIWindowCapture {
public:
    static constexpr std::uint32_t videoStreamType = fourCharacterCode('v', 'i', 'd', 's');
    static constexpr std::uint32_t xvidHandler = fourCharacterCode('X', 'V', 'I', 'D');
    // Key frames and a data rate given.
    static constexpr std::uint32_t compressionFlags = 12;

    // The options of the compression a recording uses; an empty record when none is chosen.
    struct CompressOptions {
        std::uint32_t type = 0;
        std::uint32_t handler = 0;
        std::int32_t keyFrameEvery = 0;
        std::uint32_t flags = 0;
        std::vector<std::uint8_t> state;
        bool operator==(const CompressOptions&) const = default;
    };

    // The compressor XVID when it opens.
    ZYQ_AVIWindowCapture();
    virtual ~ZYQ_AVIWindowCapture() = default;

    // The engine's capture.
    static ZYQ_AVIWindowCapture& application();

    // The compressor of the handler, when it opens and tells its information, becomes the one
    // used; false, and the options stay, otherwise.
    bool setCompressor(std::uint32_t handler);
    // Once while the engine runs, before the settings are first shown or a recording first
    // starts: the output file becomes "default.avi" on the user's desktop ("default.avi" in the
    // working folder without a desktop).
    void ensureDefaultOutputFile();

    std::u16string outputFile = u"default.avi";
    double stopTime = 0;
    std::uint32_t playbackRate = 25;
    // Seconds between captured frames.
    double recordingInterval = 0.04;
    bool clientAreaOnly = true;
    CompressOptions compression;

private:
    bool defaultFileSet_ = false;
};
