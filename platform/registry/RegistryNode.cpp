#include "platform/registry/RegistryNode.h"

#include <algorithm>

namespace {

// Upper case of the ASCII and Latin-1 letters, enough for the names settings use.
char16_t folded(char16_t unit) {
    if ((unit >= u'a' && unit <= u'z') || (unit >= 0xE0 && unit <= 0xFE && unit != 0xF7))
        return unit - 0x20;
    return unit;
}

bool foldedLess(std::u16string_view a, std::u16string_view b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char16_t x, char16_t y) { return folded(x) < folded(y); });
}

template <typename Entries, typename NameOf>
auto findNamed(Entries& entries, std::u16string_view name, NameOf nameOf) {
    return std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
        return RegistryNode::sameName(nameOf(entry), name);
    });
}

const std::u16string& nodeName(const std::unique_ptr<RegistryNode>& node) {
    return node->name();
}

const std::u16string& valueName(const RegistryNode::NamedValue& value) {
    return value.first;
}

} // namespace

bool RegistryNode::sameName(std::u16string_view a, std::u16string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return folded(x) == folded(y); });
}

RegistryNode* RegistryNode::subKey(std::u16string_view name) const {
    auto found = findNamed(subKeys_, name, nodeName);
    return found == subKeys_.end() ? nullptr : found->get();
}

RegistryNode& RegistryNode::addSubKey(std::u16string_view name) {
    if (RegistryNode* existing = subKey(name))
        return *existing;
    auto place = std::upper_bound(
        subKeys_.begin(), subKeys_.end(), name,
        [](std::u16string_view key, const auto& node) { return foldedLess(key, node->name()); });
    return **subKeys_.insert(place, std::make_unique<RegistryNode>(std::u16string(name)));
}

bool RegistryNode::removeSubKey(std::u16string_view name) {
    auto found = findNamed(subKeys_, name, nodeName);
    if (found == subKeys_.end())
        return false;
    subKeys_.erase(found);
    return true;
}

const RegistryValue* RegistryNode::value(std::u16string_view name) const {
    auto found = findNamed(values_, name, valueName);
    return found == values_.end() ? nullptr : &found->second;
}

void RegistryNode::setValue(std::u16string_view name, RegistryValue value) {
    auto found = findNamed(values_, name, valueName);
    if (found == values_.end())
        values_.emplace_back(std::u16string(name), std::move(value));
    else
        found->second = std::move(value);
}

bool RegistryNode::removeValue(std::u16string_view name) {
    auto found = findNamed(values_, name, valueName);
    if (found == values_.end())
        return false;
    values_.erase(found);
    return true;
}
