// A key of the registry (the settings store of platform/registry), opened or created by path
// below a root key or another key, with its full path kept for error reports. Reads string
// values as UTF-8; callers write values with the store's own operations.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/WideBuffer.h"

#include <cstddef>
#include <cstdint>

class ZYQ_String;

class KORVANT_CORE_API RegistryKey {
public:
    using Handle = std::int64_t;
    // The handle of a key that could not be opened.
    static constexpr Handle noKey = -1;

    static constexpr int errorInvalidKey = 1010;
    static constexpr int errorWrongType = 1804;

    // A root key: "HKEY_CURRENT_USER" and the other root names, "HKEY_DYN_DATA" for a handle
    // that is no root key.
    explicit RegistryKey(Handle root);
    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey();

    // Opens a sub-key for reading; a key that cannot be opened has the handle noKey.
    static RegistryKey openSubKey(const RegistryKey& parent, const char16_t* path);
    RegistryKey openChild(const char16_t* path) const;
    // Creates or opens a sub-key for reading and writing; raises ZYQ_RegException with the
    // path it tried (the parent's alone when no sub-key is given) and the system's error.
    static RegistryKey createSubKey(const RegistryKey& parent, const char16_t* path);

    // 0 and the text; else the shared empty string and errorInvalidKey for a key of noKey,
    // errorWrongType for a value that is no string, or the store's error.
    int readString(const char16_t* name, ZYQ_String& text) const;
    // A copy on the C heap that the caller frees with free(), and its length + 1.
    int readStringAlloc(const char16_t* name, char*& text, std::size_t& size) const;
    // Into a buffer of `size` bytes; the value's UTF-16 form (terminator included) must fit
    // in them. On success `size` becomes that form's size and the buffer holds as much of
    // the UTF-8 text as fits in it, ending at a whole character. On failure "" and size 0.
    int readStringInto(const char16_t* name, char* buffer, std::uint32_t& size) const;
    // The key's unnamed value; "" on any failure.
    int readDefaultValue(WideBuffer& text) const;

    Handle getHandle() const { return handle_; }
    bool isOpen() const { return handle_ != noKey; }
    const char16_t* getName() const { return name_.getData(); }

private:
    RegistryKey(Handle handle, const RegistryKey& parent, const char16_t* path);

    Handle handle_;
    WideBuffer name_;
};
