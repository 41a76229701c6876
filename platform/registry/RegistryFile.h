// The file that holds one root key of the settings store. The files lie in the folder
// "registry" of the user's settings folder (UserFolders::config). Only the owner may read them.
#pragma once

#include "platform/PlatformExport.h"

#include <filesystem>
#include <string>
#include <string_view>

class RegistryNode;

class KORVANT_PLATFORM_API RegistryFile {
public:
    enum class Status { ok, corrupt, failed };

    // While a lock lives, no other process changes the store; a change holds it from reading
    // the file to writing it back.
    class Lock {
    public:
        Lock();
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        // False with the reason when the lock could not be taken.
        bool held(std::string& error) const;

    private:
        int descriptor_ = -1;
        std::string error_;
    };

    // The file of a root key such as "HKEY_CURRENT_USER".
    explicit RegistryFile(std::string_view rootName);

    const std::filesystem::path& path() const { return path_; }

    // Reads the root key; a file that does not exist holds an empty one. On failure `error`
    // names the file and the fault.
    Status load(RegistryNode& root, std::string& error) const;
    // Replaces the file as a whole, so that a reader sees either the old or the new one.
    Status save(const RegistryNode& root, std::string& error) const;

    static std::filesystem::path folder();

private:
    std::filesystem::path path_;
};
