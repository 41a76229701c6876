// An AVI file of one uncompressed video stream: the RIFF header lists, the frames as key-frame
// chunks of the "movi" list and the index, written frame by frame. The frame count and the
// sizes the headers hold are filled in when the file is closed; a file that was not closed
// still opens as RIFF but names no frames.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <vector>

class KORVANT_3D_API AviFileWriter {
public:
    // The frames as device-independent bitmaps: rows bottom-up, blue first, each row padded to
    // whole 32-bit words.
    struct Format {
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::uint16_t bitsPerPixel = 24;
        // Frames per second of the playback.
        std::uint32_t rate = 25;

        std::uint32_t imageSize() const;
    };
    // A RIFF file names its sizes in 32 bits; frames that would take it past this stay out.
    static constexpr std::uint64_t largestFile = 0xFFFF0000u;
    // What became of a frame.
    enum class Written {
        frame,
        // Not of the format's image size, or the writer is closed: the file is unchanged.
        refused,
        // The frame and the index would take the file past its size limit: the file is
        // unchanged and can still be closed whole.
        fileFull,
        // The system failed the write (the disk full, say).
        failed
    };

    // Frames stop fitting when the file with its index would pass the limit.
    explicit AviFileWriter(std::uint64_t sizeLimit = largestFile);
    ~AviFileWriter();
    AviFileWriter(const AviFileWriter&) = delete;
    AviFileWriter& operator=(const AviFileWriter&) = delete;

    // Creates the file (one there is replaced) with the headers; false when it cannot be
    // written or the format is none (sizes not positive, depth not 24 or 32).
    bool open(const std::filesystem::path& path, const Format& format);
    bool isOpen() const { return file_ != nullptr; }
    // One key frame of exactly the format's image size.
    Written writeFrame(std::span<const std::uint8_t> bits);
    int frameCount() const { return static_cast<int>(index_.size()); }
    // The index and the sizes written; false when that failed. Nothing for a closed writer.
    bool close();

private:
    struct IndexEntry {
        std::uint32_t offset;
        std::uint32_t size;
    };
    bool writeHeaders();
    bool patch(long position, std::uint32_t value);

    const std::uint64_t sizeLimit_;
    std::FILE* file_ = nullptr;
    Format format_;
    // Where the "movi" list's type code stands: the index counts its offsets from there.
    long moviStart_ = 0;
    std::uint64_t written_ = 0;
    std::vector<IndexEntry> index_;
};
