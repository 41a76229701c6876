#include "KorvantCore/methods/RegistryBuiltins.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/script/Interpreter.h"
#include "platform/registry/RegistryStore.h"

#include <string>
#include <string_view>
#include <strings.h>

namespace {
namespace registry {

using T = TransientObject;
using Store = RegistryStore;

constexpr Store::Handle readableRoots[] = {Store::classesRoot, Store::currentUser,
                                           Store::localMachine};

// The root the key names at its start, with the path below it; a key naming none lies whole
// under HKEY_LOCAL_MACHINE. One separator after the root's name is skipped.
Store::Handle rootOf(std::string_view& key) {
    for (Store::Handle root : readableRoots) {
        std::string_view name = Store::rootName(root);
        if (key.size() >= name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) {
            key.remove_prefix(std::min(key.size(), name.size() + 1));
            return root;
        }
    }
    return Store::localMachine;
}

void setValue(T& result, const RegistryValue& value) {
    if (const std::u16string* text = std::get_if<std::u16string>(&value)) {
        result.setString(BaseDLL::toUtf8String(*text).c_str());
    } else if (const std::uint32_t* number = std::get_if<std::uint32_t>(&value)) {
        result.setInteger(static_cast<std::int32_t>(*number));
    } else {
        static constexpr char digits[] = "0123456789abcdef";
        const auto& bytes = std::get<std::vector<std::uint8_t>>(value);
        std::string hex;
        hex.reserve(bytes.size() * 2);
        for (std::uint8_t byte : bytes) {
            hex += digits[byte >> 4];
            hex += digits[byte & 0xF];
        }
        result.setString(hex.c_str());
    }
}

// A missing key or value leaves the result void.
void callGetRegistry(T& result, BuiltinArguments a) {
    if (Interpreter::refuseComputerAccessForBuiltin(result))
        return;
    result.setVoid();
    std::string_view key = a[0].getString();
    Store::Handle root = rootOf(key);
    Store::Handle opened = 0;
    if (Store::openKey(root, BaseDLL::toUnicodeString(std::string(key).c_str()), Store::keyRead,
                       opened) != Store::success)
        return;
    RegistryValue value;
    if (Store::queryValue(opened, BaseDLL::toUnicodeString(a[1].getString()), value) ==
        Store::success)
        setValue(result, value);
    Store::closeKey(opened);
}

using namespace BuiltinRows;

// clang-format off
constinit const BuiltinRow<2> twoArgumentRows[] = {
    builtin(callGetRegistry, "getRegistry", both, kAny, {kString, kString}, foldReadsState).describe("A value of the settings store: a text, an integer or binary data as hexadecimal digits; void when missing."),
};
// clang-format on

} // namespace registry
} // namespace

constinit const std::span<const BuiltinRow<2>> RegistryBuiltins::rows2{registry::twoArgumentRows};
