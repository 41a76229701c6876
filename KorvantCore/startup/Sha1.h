// SHA-1 (FIPS 180-4), which the method language offers and method objects check their stored
// data with. The state belongs to the caller.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

class KORVANT_CORE_API Sha1 {
public:
    using Value = std::array<std::uint8_t, 20>;

    Sha1();
    ~Sha1();
    Sha1(const Sha1&) = delete;
    Sha1& operator=(const Sha1&) = delete;

    void update(const void* bytes, std::size_t length);
    // The digest of everything added, none when the library refused at any step (a
    // configuration without SHA-1); the state starts anew.
    std::optional<Value> final();

private:
    struct Context;
    std::unique_ptr<Context> context_;
};
