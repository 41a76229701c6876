// Installed compressors for tests, as a table: whether each opens, takes the test picture,
// tells its information or fails inside.
#pragma once

#include "Korvant3D/shell/VideoCompressors.h"

#include <stdexcept>
#include <string>
#include <vector>

// Stands in for the installed compressors while it lives: the constructor makes it the installed
// set and the destructor puts the earlier one back. Several fakes must therefore be destroyed in
// reverse order. Callers list entries by index through info() and open one by its handler, and the
// flags of that entry decide how the opened compressor answers.
class FakeVideoCompressors final : public VideoCompressors {
public:
    struct Entry {
        std::uint32_t handler;
        std::u16string description;
        bool opens = true;
        bool accepts = true;
        bool tells = true;
        bool fails = false;
    };

    explicit FakeVideoCompressors(std::vector<Entry> entries)
        : entries_(std::move(entries)), before_(VideoCompressors::installed()) {
        // The earlier set was read in the initialiser list; after this call it could no longer be
        // asked for.
        VideoCompressors::install(this);
    }
    ~FakeVideoCompressors() override { VideoCompressors::install(before_); }
    FakeVideoCompressors(const FakeVideoCompressors&) = delete;
    FakeVideoCompressors& operator=(const FakeVideoCompressors&) = delete;

    bool info(std::uint32_t type, int index, Info& info) override {
        if (type != videoCompressorType || index < 0 ||
            static_cast<std::size_t>(index) >= entries_.size())
            return false;
        const Entry& entry = entries_[static_cast<std::size_t>(index)];
        info.handler = entry.handler;
        info.description = entry.description;
        // Derived so that each description has its own driver name: u"A" gives u"driverA".
        info.driver = u"driver" + entry.description;
        return true;
    }

    // The first entry with the handler decides, even if a later one repeats it. A failing entry
    // throws whatever its opens flag says, and an unknown handler gives null.
    std::unique_ptr<Compressor> open(std::uint32_t, std::uint32_t handler) override {
        for (const Entry& entry : entries_)
            if (entry.handler == handler) {
                if (entry.fails)
                    throw std::runtime_error("codec failed");
                return entry.opens ? std::make_unique<Opened>(entry) : nullptr;
            }
        return nullptr;
    }

private:
    class Opened final : public Compressor {
    public:
        explicit Opened(const Entry& entry) : entry_(entry) {}
        bool acceptsFrame(int width, int height, int bits) override {
            return entry_.accepts && width == 256 && height == 256 && bits == 32;
        }
        bool getInfo(Info& info) override {
            info.handler = entry_.handler;
            info.description = entry_.description;
            // The fields are filled even when the answer is false.
            return entry_.tells;
        }
        std::vector<std::uint8_t> state() override { return {7, 7}; }

    private:
        // A copy, so an opened compressor does not depend on the table's lifetime.
        Entry entry_;
    };

    std::vector<Entry> entries_;
    VideoCompressors* before_;
};
