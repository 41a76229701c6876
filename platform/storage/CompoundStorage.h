// A storage of a compound file: a folder of streams and further storages. A handle: the storage
// itself belongs to its file, which must outlive every handle and stream taken from it.
#pragma once

#include "platform/PlatformExport.h"
#include "platform/storage/StorageStatus.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CompoundStream;
struct CompoundNode;

class KORVANT_PLATFORM_API CompoundStorage {
public:
    struct Entry {
        std::string name;
        bool isStorage;
        std::uint64_t size; // bytes of a stream; 0 for a storage
    };

    CompoundStorage(CompoundNode* node, bool writable) : node_(node), writable_(writable) {}

    std::vector<Entry> entries() const;
    std::optional<CompoundStorage> openStorage(std::string_view name, StorageStatus& status) const;
    // Opens the storage, or creates it when it does not exist (writable files only).
    std::optional<CompoundStorage> createStorage(std::string_view name, StorageStatus& status);
    std::unique_ptr<CompoundStream> openStream(std::string_view name, StorageStatus& status) const;
    // A new, empty stream for writing; replaces a stream of that name (writable files only).
    std::unique_ptr<CompoundStream> createStream(std::string_view name, StorageStatus& status);
    bool remove(std::string_view name);

    // Names as compound files allow them: 1 to 31 characters, none of / \ : !
    static bool isValidName(std::string_view name);

private:
    CompoundNode* node_;
    bool writable_;
};
