/*
 * Stores and fetches typed values under the current user's product key, with one sub-key per
 * section. The public methods convert between Qt types and the store's variant and go through
 * write() and read(), while removal opens its key itself. No handle outlives a call: each
 * operation opens its key, handles one value and closes the key again.
 */
#include "Korvant14/ProgramProfile.h"

#include "platform/registry/RegistryStore.h"

#include <string>
#include <variant>
#include <vector>

namespace {

std::u16string keyPath(const QString& section) {
    return std::u16string(ProgramProfile::productKey) + u"\\" + section.toStdU16String();
}

bool write(const QString& section, const QString& name, const RegistryValue& value) {
    RegistryStore::Handle key = 0;
    if (RegistryStore::createKey(RegistryStore::currentUser, keyPath(section),
                                 RegistryStore::keyAllAccess, key) != RegistryStore::success)
        return false;
    // The result is kept in a variable so that the key is closed whether or not the value was set.
    const bool written =
        RegistryStore::setValue(key, name.toStdU16String(), value) == RegistryStore::success;
    RegistryStore::closeKey(key);
    return written;
}

// A missing key and a missing value both give nullopt. The type of the value is not checked here;
// the callers do that with get_if.
std::optional<RegistryValue> read(const QString& section, const QString& name) {
    RegistryStore::Handle key = 0;
    if (RegistryStore::openKey(RegistryStore::currentUser, keyPath(section), RegistryStore::keyRead,
                               key) != RegistryStore::success)
        return std::nullopt;
    RegistryValue value;
    const bool found =
        RegistryStore::queryValue(key, name.toStdU16String(), value) == RegistryStore::success;
    RegistryStore::closeKey(key);
    return found ? std::optional<RegistryValue>(std::move(value)) : std::nullopt;
}

} // namespace

bool ProgramProfile::writeBinary(const QString& section, const QString& name,
                                 const QByteArray& bytes) {
    return write(section, name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::optional<QByteArray> ProgramProfile::readBinary(const QString& section, const QString& name) {
    std::optional<RegistryValue> value = read(section, name);
    // A value of another type under this name, such as a string, counts as absent. The pointer
    // looks into `value`, which must live until the bytes are copied below. A stored value of zero
    // bytes still gives a filled optional, holding an empty array.
    const auto* bytes = value ? std::get_if<std::vector<std::uint8_t>>(&*value) : nullptr;
    if (!bytes)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(bytes->data()),
                      static_cast<qsizetype>(bytes->size()));
}

bool ProgramProfile::writeString(const QString& section, const QString& name, const QString& text) {
    return write(section, name, text.toStdU16String());
}

std::optional<QString> ProgramProfile::readString(const QString& section, const QString& name) {
    std::optional<RegistryValue> value = read(section, name);
    const auto* text = value ? std::get_if<std::u16string>(&*value) : nullptr;
    if (!text)
        return std::nullopt;
    return QString::fromStdU16String(*text);
}

bool ProgramProfile::removeValue(const QString& section, const QString& name) {
    RegistryStore::Handle key = 0;
    if (RegistryStore::openKey(RegistryStore::currentUser, keyPath(section),
                               RegistryStore::keyAllAccess, key) != RegistryStore::success)
        return false;
    // Only the named value is deleted; the section's key stays, even when this was its last value.
    const bool removed =
        RegistryStore::deleteValue(key, name.toStdU16String()) == RegistryStore::success;
    RegistryStore::closeKey(key);
    return removed;
}
