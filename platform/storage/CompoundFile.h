// A compound file: a tree of storages and streams in one file. Opened for reading, the tree is
// read from the file as it is asked for. Opened for writing, changes stay in memory until commit
// writes the whole tree to the file (through a temporary file that replaces it), so a failed
// save never leaves a half-written file behind.
#pragma once

#include "platform/PlatformExport.h"
#include "platform/storage/StorageStatus.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>

class CompoundStorage;
struct CompoundNode;

class KORVANT_PLATFORM_API CompoundFile {
public:
    enum class Mode {
        read,
        readWrite, // an existing compound file
        create,    // a new file; fails when any file of that name exists
    };
    using ClassId = std::array<std::uint8_t, 16>; // as stored in the file

    static std::unique_ptr<CompoundFile> open(const std::filesystem::path& path, Mode mode,
                                              StorageStatus& status);
    static bool isCompoundFile(const std::filesystem::path& path);
    ~CompoundFile();

    CompoundStorage root();
    const ClassId& classId() const { return classId_; }
    void setClassId(const ClassId& id) { classId_ = id; }
    bool writable() const { return mode_ != Mode::read; }
    // Writes the tree to the file. False when the file cannot be written completely; the old
    // file then stays as it was.
    bool commit();

private:
    CompoundFile(std::filesystem::path path, Mode mode, std::unique_ptr<CompoundNode> root);

    std::filesystem::path path_;
    Mode mode_;
    std::unique_ptr<CompoundNode> root_;
    ClassId classId_{};
};
