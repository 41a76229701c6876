/*
 * Hashes byte vectors with FIPS202_SHA3_256 and compares the digest, written as lower-case hex,
 * with known values. The function takes a pointer and a length and fills a caller-owned array of
 * sha3DigestSize bytes.
 */
#include "KorvantBase/Sha3Digest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string hexDigest(const std::vector<std::uint8_t>& input) {
    std::array<std::uint8_t, BaseDLL::sha3DigestSize> digest{};
    BaseDLL::FIPS202_SHA3_256(input.data(), input.size(), digest.data());
    std::string hex;
    for (std::uint8_t byte : digest) {
        // The high half of the byte comes first, so 0xA7 gives "a7", the order used in the
        // expected texts.
        hex += "0123456789abcdef"[byte >> 4];
        hex += "0123456789abcdef"[byte & 0xF];
    }
    return hex;
}

std::vector<std::uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

} // namespace

// The published vectors of FIPS 202 and NIST's examples, and inputs around the 136-byte rate
// checked against an independent Keccak implementation.
TEST(FIPS202_SHA3_256, MatchesReferenceDigests) {
    struct Case {
        std::vector<std::uint8_t> input;
        const char* digest;
    };
    // The lengths around 136 test the padding: 135 bytes leave one byte of the block for it, 136
    // fill the block so that the padding needs a second one, and 137 carry one data byte over. The
    // 200 bytes make one full block and 64 bytes more.
    for (const Case& c : {
             Case{{}, "a7ffc6f8bf1ed76651c14756a061d662f580ff4de43b49fa82d80a4b80f8434a"},
             Case{bytes("abc"), "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532"},
             Case{bytes(std::string(135, 'a')),
                  "8094bb53c44cfb1e67b7c30447f9a1c33696d2463ecc1d9c92538913392843c9"},
             Case{bytes(std::string(136, 'a')),
                  "3fc5559f14db8e453a0a3091edbd2bc25e11528d81c66fa570a4efdcc2695ee1"},
             Case{bytes(std::string(137, 'a')),
                  "f8d6846cedd2ccfadf15c5879ef95af724d799eed7391fb1c91f95344e738614"},
             Case{std::vector<std::uint8_t>(200, 0xA3),
                  "79f38adec5c20307a98ef76e8324afbfd46cfd81b22e3973c65fa1bd9de31787"},
         })
        EXPECT_EQ(hexDigest(c.input), c.digest) << c.input.size() << " bytes";
}

TEST(FIPS202_SHA3_256, EmptyInputMayBeNull) {
    std::array<std::uint8_t, BaseDLL::sha3DigestSize> fromNull{};
    std::array<std::uint8_t, BaseDLL::sha3DigestSize> fromEmpty{};
    // Gives the second call a valid address; with length 0 neither pointer may be read.
    std::uint8_t unused = 0;
    BaseDLL::FIPS202_SHA3_256(nullptr, 0, fromNull.data());
    BaseDLL::FIPS202_SHA3_256(&unused, 0, fromEmpty.data());
    EXPECT_EQ(fromNull, fromEmpty);
}
