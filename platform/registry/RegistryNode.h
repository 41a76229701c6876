// One key of the settings store in memory: its values and its sub-keys. Names compare without
// regard to case, as the registry's do, and keep the case they were first given.
#pragma once

#include "platform/PlatformExport.h"
#include "platform/registry/RegistryValue.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class KORVANT_PLATFORM_API RegistryNode {
public:
    using NamedValue = std::pair<std::u16string, RegistryValue>;

    // As in the registry, a key lies at most this many levels below its root. Keys hold their
    // sub-keys and are written and freed level by level, so the limit also bounds the depth of
    // those calls.
    static constexpr std::size_t maxDepth = 512;

    explicit RegistryNode(std::u16string name) : name_(std::move(name)) {}

    const std::u16string& name() const { return name_; }

    // Sub-keys in the order of their names, as the registry lists them.
    const std::vector<std::unique_ptr<RegistryNode>>& subKeys() const { return subKeys_; }
    RegistryNode* subKey(std::u16string_view name) const;
    // The sub-key of that name, added when missing.
    RegistryNode& addSubKey(std::u16string_view name);
    // Removes the sub-key with everything below it; false when there is none.
    bool removeSubKey(std::u16string_view name);

    // Values in the order they were first set.
    const std::vector<NamedValue>& values() const { return values_; }
    const RegistryValue* value(std::u16string_view name) const;
    void setValue(std::u16string_view name, RegistryValue value);
    bool removeValue(std::u16string_view name);

    static bool sameName(std::u16string_view a, std::u16string_view b);

private:
    std::u16string name_;
    std::vector<std::unique_ptr<RegistryNode>> subKeys_;
    std::vector<NamedValue> values_;
};
