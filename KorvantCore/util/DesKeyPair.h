// Two DES keys and the cipher of lock texts built on them: three passes of DES over the data,
// each in cipher-block-chaining mode from a zero initial vector (encipher with the first key,
// decipher with the second, encipher with the first), and the exact inverse.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

class KORVANT_CORE_API DesKeyPair {
public:
    using Key = std::array<std::uint8_t, 8>;
    static constexpr std::size_t blockSize = 8;

    // The two keys with odd parity set; none when either is a weak or semi-weak DES key.
    static std::optional<DesKeyPair> fromKeys(const Key& key1, const Key& key2);
    // The 16 bytes as two keys.
    static std::optional<DesKeyPair> fromBytes(const std::array<std::uint8_t, 16>& bytes);
    // The keys the DES string-to-two-keys procedure derives from the password's bytes; none
    // when it gives a weak key (the empty password does).
    static std::optional<DesKeyPair> fromPassword(const char* password);

    DesKeyPair(const DesKeyPair&) = default;
    DesKeyPair& operator=(const DesKeyPair&) = default;
    ~DesKeyPair();

    // In place; `length` is a multiple of the block size. False when the cipher library refuses
    // (a configuration without DES): the data is then partly processed and must be discarded.
    [[nodiscard]] bool encipher(std::uint8_t* data, std::size_t length) const;
    [[nodiscard]] bool decipher(std::uint8_t* data, std::size_t length) const;

private:
    DesKeyPair(const Key& key1, const Key& key2) : key1_(key1), key2_(key2) {}

    Key key1_;
    Key key2_;
};
