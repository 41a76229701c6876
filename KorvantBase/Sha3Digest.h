// The SHA3-256 digest of FIPS 202.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"

#include <cstddef>
#include <cstdint>

namespace BaseDLL {

constexpr std::size_t sha3DigestSize = 32;

// Writes the 32-byte digest of `length` bytes of `input` to `digest`; the input may be empty.
KORVANT_BASE_API void FIPS202_SHA3_256(const std::uint8_t* input, std::size_t length,
                                       std::uint8_t* digest);

} // namespace BaseDLL
