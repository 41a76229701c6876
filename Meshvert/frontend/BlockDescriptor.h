// What a configuration file may hold: the registered blocks, each with its tokens (a name and
// the type its value must have) and the callbacks that take the block's values.
#pragma once

#include "Meshvert/frontend/FieldValue.h"
#include "Meshvert/frontend/Text.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

namespace meshvert {

// The handle of the block being opened; objectName is empty for a system block.
using BlockPreCallback = void* (*)(void* userData, const Text* objectName);
using BlockPostCallback = void (*)(void* userData, void* handle);
// The value lives for the call only: a callback that keeps it takes a reference or copies.
using TokenValueCallback = int (*)(void* userData, void* handle, const Text* tokenName,
                                   FieldValue* value);

struct TokenDescriptor {
    Text name;
    FieldType type = FieldType::NoType;
    // -1: any length.
    std::int32_t vecLen = -1;
    std::int32_t vecSubLen = -1;
};

// "Token name: ... Type:... Veclen:... Vecsublen:..."
std::ostream& operator<<(std::ostream& out, const TokenDescriptor& token);

// Names in byte-wise order, case-sensitive; a name added again goes in front of the one there,
// so a lookup finds the newest.
template <class Descriptor> class NameTable {
public:
    Descriptor& add(const Descriptor& descriptor) {
        const std::string key = descriptor.name.c_str();
        return entries_.emplace_hint(entries_.lower_bound(key), key, descriptor)->second;
    }
    Descriptor* find(const Text& name) {
        const auto found = entries_.lower_bound(name.c_str());
        return found != entries_.end() && found->first == name.c_str() ? &found->second : nullptr;
    }
    const Descriptor* find(const Text& name) const {
        return const_cast<NameTable*>(this)->find(name);
    }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::multimap<std::string, Descriptor> entries_;
};

enum class BlockType : std::int32_t { System = 0, Object = 1 };

struct BlockDescriptor {
    BlockType type = BlockType::System;
    // For an object block, the type name that opens it.
    Text name;
    BlockPreCallback preCB = nullptr;
    BlockPostCallback postCB = nullptr;
    TokenValueCallback tokValCB = nullptr;
    void* userData = nullptr;
    NameTable<TokenDescriptor> tokens;

    TokenDescriptor* findToken(const Text& tokenName) { return tokens.find(tokenName); }
    const TokenDescriptor* findToken(const Text& tokenName) const { return tokens.find(tokenName); }
};

// One line each: kind, name, the callbacks and user data, then a line per token.
std::ostream& operator<<(std::ostream& out, const BlockDescriptor& block);

} // namespace meshvert
