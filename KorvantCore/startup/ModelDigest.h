// The digest of a model stream: HMAC-SHA-512 keyed with the user's signing value, over the
// plain payload of the stream. A failed call leaves no digest value. Its calls are virtual so
// that tests can make a digest fail (see CompressedStream::setDigestMaker).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

class KORVANT_CORE_API ModelDigest {
public:
    static constexpr std::size_t size = 64;
    using Value = std::array<std::uint8_t, size>;

    ModelDigest();
    virtual ~ModelDigest();
    ModelDigest(const ModelDigest&) = delete;
    ModelDigest& operator=(const ModelDigest&) = delete;

    // Starts a digest keyed with the signing value; false when that is not possible.
    virtual bool create(std::span<const std::uint8_t> signingValue);
    virtual bool add(const void* bytes, std::size_t length);
    // The value, once; none after any failure.
    virtual std::optional<Value> finish();

private:
    struct Context;
    std::unique_ptr<Context> context_;
    bool failed_ = false;
};
