// The record of a toolkit class: its 16-byte identifier (as stored JT data names it), its name,
// its base class, its instance size and how the factory creates one.
#pragma once

#include "platform/jt/JtExport.h"
#include "platform/jt/JtRefCounted.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class JtBase;

// Held in the GUID layout: a 32-bit and two 16-bit fields little-endian, then eight bytes.
struct JT_API JtTypeId {
    std::array<std::uint8_t, 16> bytes{};

    static constexpr JtTypeId fromGuid(std::uint32_t first, std::uint16_t second,
                                       std::uint16_t third, std::array<std::uint8_t, 8> rest) {
        JtTypeId id;
        for (int i = 0; i < 4; ++i)
            id.bytes[i] = static_cast<std::uint8_t>(first >> (8 * i));
        for (int i = 0; i < 2; ++i) {
            id.bytes[4 + i] = static_cast<std::uint8_t>(second >> (8 * i));
            id.bytes[6 + i] = static_cast<std::uint8_t>(third >> (8 * i));
        }
        for (int i = 0; i < 8; ++i)
            id.bytes[8 + i] = rest[i];
        return id;
    }
    friend bool operator==(const JtTypeId&, const JtTypeId&) = default;
};

class JT_API JtType {
public:
    using CreateFunction = JtRef<JtBase> (*)();

    JtType(const JtTypeId& id, std::string name, const JtType* base, std::size_t size,
           CreateFunction create);
    // The record of a library's class, named from the start and filled when the library
    // registers the class.
    explicit JtType(std::string name);
    JtType(const JtType&) = delete;
    JtType& operator=(const JtType&) = delete;

    const JtTypeId& id() const { return id_; }
    const std::string& name() const { return name_; }
    const JtType* base() const { return base_; }
    std::size_t size() const { return size_; }
    // Null for a class the factory cannot make (an abstract one, or one made only in code).
    JtRef<JtBase> create() const;

    // This type or one derived from it, along the base chain.
    bool isA(const JtType* other) const;

    void define(const JtTypeId& id, const JtType* base, std::size_t size, CreateFunction create);
    // What a library leaves of its class's record when it ends: the name and identifier. The
    // record then derives from nothing and creates nothing.
    void undefine();

private:
    JtTypeId id_;
    std::string name_;
    const JtType* base_;
    std::size_t size_;
    CreateFunction create_;
};
