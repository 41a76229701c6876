// The settings store in the registry's shape: the predefined root keys, sub-keys reached by
// backslash paths, names compared without regard to case, and values of type string, binary
// and DWORD. Each root key is one file (RegistryFile); every operation reads it afresh and every
// change writes it back, so processes see each other's settings as they do in the registry.
// Handles, access rights and results carry the system's numbers.
#pragma once

#include "platform/PlatformExport.h"
#include "platform/registry/RegistryValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KORVANT_PLATFORM_API RegistryStore {
public:
    using Handle = std::int64_t;

    static constexpr Handle classesRoot = 0x80000000;
    static constexpr Handle currentUser = 0x80000001;
    static constexpr Handle localMachine = 0x80000002;
    static constexpr Handle users = 0x80000003;
    static constexpr Handle performanceData = 0x80000004;
    static constexpr Handle currentConfig = 0x80000005;

    static constexpr std::uint32_t accessQueryValue = 0x1;
    static constexpr std::uint32_t accessSetValue = 0x2;
    static constexpr std::uint32_t accessCreateSubKey = 0x4;
    static constexpr std::uint32_t accessEnumerateSubKeys = 0x8;
    static constexpr std::uint32_t keyRead = 0x20019;
    static constexpr std::uint32_t keyWrite = 0x20006;
    static constexpr std::uint32_t keyAllAccess = 0xF003F;

    enum Result : std::int32_t {
        success = 0,
        fileNotFound = 2,        // no such key or value
        accessDenied = 5,        // the handle was opened without the right the operation needs
        invalidHandle = 6,       // neither a root key nor an open key
        badPathname = 161,       // a path with an empty name, or deeper than RegistryNode::maxDepth
        registryCorrupt = 1015,  // the root's file is malformed; lastFailure tells where
        registryIoFailed = 1016, // the root's file cannot be read or written
        keyDeleted = 1018,       // the open key has been deleted since
    };

    // "HKEY_CURRENT_USER" and the other root names; null for a handle that is no root key.
    static const char* rootName(Handle root);

    // Opens an existing key below an open key or a root key; an empty path opens the key
    // itself again. The new handle has the access rights given.
    static Result openKey(Handle parent, std::u16string_view path, std::uint32_t access,
                          Handle& key);
    // Opens the key, adding what is missing of its path; needs the right to create sub-keys.
    static Result createKey(Handle parent, std::u16string_view path, std::uint32_t access,
                            Handle& key);
    static Result closeKey(Handle key);
    // Removes the key with everything below it.
    static Result deleteKey(Handle parent, std::u16string_view path);

    // The empty name is the key's default value.
    static Result queryValue(Handle key, std::u16string_view name, RegistryValue& value);
    static Result setValue(Handle key, std::u16string_view name, const RegistryValue& value);
    static Result deleteValue(Handle key, std::u16string_view name);

    static Result subKeyNames(Handle key, std::vector<std::u16string>& names);
    static Result valueNames(Handle key, std::vector<std::u16string>& names);

    // What went wrong with the files last: the file and the fault.
    static std::string lastFailure();
};
