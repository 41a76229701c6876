/*
 * Names a registry key by its full path and keeps its store handle until destruction, when the
 * handle is closed. Opening or creating a sub-key asks the store with the parent's handle, then
 * builds a new key whose name extends the parent's. The read methods fetch a value through the
 * store, insist on a string and hand it over as UTF-8 or wide text, with an error code as the
 * result. A failed opening is kept in the object as noKey, while a failed creation is thrown.
 */
#include "KorvantCore/util/RegistryKey.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/util/ZYQ_RegException.h"
#include "KorvantCore/util/ZYQ_String.h"
#include "platform/registry/RegistryStore.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Query value, set value, create sub-key, enumerate sub-keys, notify, write access control.
constexpr std::uint32_t createAccess = 0x4001F;

// Lets a null name or path reach the store as an empty view; readDefaultValue depends on this when
// it passes a null name.
std::u16string_view orEmpty(const char16_t* text) {
    return text ? std::u16string_view(text) : std::u16string_view();
}

// The value as a string, or the error: the store's, or errorWrongType for another type.
int queryString(RegistryKey::Handle key, const char16_t* name, std::u16string& text) {
    RegistryValue value;
    RegistryStore::Result result = RegistryStore::queryValue(key, orEmpty(name), value);
    if (result != RegistryStore::success)
        return result;
    if (!std::holds_alternative<std::u16string>(value))
        return RegistryKey::errorWrongType;
    text = std::get<std::u16string>(std::move(value));
    return 0;
}

} // namespace

RegistryKey::RegistryKey(Handle root) : handle_(root) {
    const char* rootName = RegistryStore::rootName(root);
    std::string_view name = rootName ? rootName : "HKEY_DYN_DATA";
    for (char c : name)
        name_.append(static_cast<char16_t>(c));
    name_.terminate();
}

RegistryKey::RegistryKey(Handle handle, const RegistryKey& parent, const char16_t* path)
    : handle_(handle), name_(parent.getName()) {
    name_.append(u'\\');
    name_.append(path);
    name_.terminate();
}

RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : handle_(other.handle_), name_(std::move(other.name_)) {
    // The source gives up its handle, since its destructor still runs and would otherwise close
    // the key that now belongs to this object.
    other.handle_ = noKey;
}

RegistryKey::~RegistryKey() {
    if (handle_ != noKey)
        RegistryStore::closeKey(handle_);
}

RegistryKey RegistryKey::openSubKey(const RegistryKey& parent, const char16_t* path) {
    Handle key = noKey;
    if (RegistryStore::openKey(parent.handle_, orEmpty(path), RegistryStore::keyRead, key) !=
        RegistryStore::success)
        key = noKey;
    // A key that failed to open still carries the full path, so a caller can name it in a report.
    return RegistryKey(key, parent, path);
}

RegistryKey RegistryKey::openChild(const char16_t* path) const {
    return openSubKey(*this, path);
}

RegistryKey RegistryKey::createSubKey(const RegistryKey& parent, const char16_t* path) {
    Handle key = noKey;
    RegistryStore::Result result =
        RegistryStore::createKey(parent.handle_, orEmpty(path), createAccess, key);
    if (result != RegistryStore::success) {
        // For the parent HKEY_CURRENT_USER and the path "Software" the exception names
        // HKEY_CURRENT_USER\Software.
        WideBuffer tried(parent.getName());
        if (path && *path) {
            tried.append(u'\\');
            tried.append(path);
        }
        throw ZYQ_RegException(tried.terminate(), static_cast<std::uint32_t>(result));
    }
    return RegistryKey(key, parent, path);
}

int RegistryKey::readString(const char16_t* name, ZYQ_String& text) const {
    std::u16string value;
    int result = handle_ == noKey ? errorInvalidKey : queryString(handle_, name, value);
    if (result != 0)
        text = ZYQ_String::theEmptyString();
    else
        wideToUtf8String(text, value.c_str());
    return result;
}

int RegistryKey::readStringAlloc(const char16_t* name, char*& text, std::size_t& size) const {
    // Cleared first, so that a failure leaves the caller nothing to free.
    text = nullptr;
    size = 0;
    std::u16string value;
    int result = queryString(handle_, name, value);
    if (result != 0)
        return result;
    const char* utf8 = BaseDLL::ConvertToUtf8(value.c_str());
    size = std::strlen(utf8) + 1;
    text = static_cast<char*>(std::malloc(size));
    std::memcpy(text, utf8, size);
    return 0;
}

int RegistryKey::readStringInto(const char16_t* name, char* buffer, std::uint32_t& size) const {
    RegistryValue value;
    RegistryStore::Result found = RegistryStore::queryValue(handle_, orEmpty(name), value);
    const auto* text = std::get_if<std::u16string>(&value);
    // Space is measured in UTF-16 bytes: "abc" needs (3 + 1) * 2 = 8, so a buffer of 7 is refused
    // although the UTF-8 form takes only 4.
    std::size_t utf16Size = text ? (text->size() + 1) * sizeof(char16_t) : 0;
    if (found != RegistryStore::success || !text || utf16Size > size) {
        if (size > 0)
            buffer[0] = 0;
        size = 0;
        // A value that exists has reported its type.
        return found == RegistryStore::success ? errorWrongType : found;
    }
    const char* utf8 = BaseDLL::ConvertToUtf8(text->c_str());
    // Two euro signs have a utf16Size of 6 and 6 bytes of UTF-8: the limit of 5 leaves room for
    // the zero, and the loop below steps back to 3, which keeps one whole sign.
    std::size_t length = std::min(std::strlen(utf8), utf16Size - 1);
    // The cut falls between characters.
    while (length > 0 && (utf8[length] & 0xC0) == 0x80)
        --length;
    std::memcpy(buffer, utf8, length);
    buffer[length] = 0;
    size = static_cast<std::uint32_t>(utf16Size);
    return 0;
}

int RegistryKey::readDefaultValue(WideBuffer& text) const {
    std::u16string value;
    int result = handle_ == noKey ? errorInvalidKey : queryString(handle_, nullptr, value);
    text.assign(result == 0 ? value.c_str() : u"");
    text.terminate();
    return result;
}
