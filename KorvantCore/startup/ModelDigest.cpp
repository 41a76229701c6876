/*
 * Computes a keyed digest through OpenSSL's EVP_MAC: create sets the key, add feeds the bytes and
 * finish answers the value. A failure sticks in failed_ until the next create, so a caller may
 * make many add calls and check only finish.
 */
#include "KorvantCore/startup/ModelDigest.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

struct ModelDigest::Context {
    EVP_MAC_CTX* mac = nullptr;
    ~Context() { EVP_MAC_CTX_free(mac); }
};

ModelDigest::ModelDigest() = default;
ModelDigest::~ModelDigest() = default;

bool ModelDigest::create(std::span<const std::uint8_t> signingValue) {
    context_.reset();
    // Set up front, so that each early return leaves the object failed.
    failed_ = true;
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    if (!mac)
        return false;
    auto context = std::make_unique<Context>();
    context->mac = EVP_MAC_CTX_new(mac);
    // The new context holds its own reference to the algorithm, so this one can go.
    EVP_MAC_free(mac);
    if (!context->mac)
        return false;
    char digestName[] = "SHA512";
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                           OSSL_PARAM_construct_end()};
    if (!EVP_MAC_init(context->mac, signingValue.data(), signingValue.size(), params))
        return false;
    context_ = std::move(context);
    failed_ = false;
    return true;
}

bool ModelDigest::add(const void* bytes, std::size_t length) {
    if (failed_ || !context_)
        return false;
    if (length > 0 &&
        !EVP_MAC_update(context_->mac, static_cast<const unsigned char*>(bytes), length))
        failed_ = true;
    return !failed_;
}

std::optional<ModelDigest::Value> ModelDigest::finish() {
    if (failed_ || !context_)
        return std::nullopt;
    Value value{};
    std::size_t length = 0;
    failed_ = !EVP_MAC_final(context_->mac, value.data(), &length, value.size()) || length != size;
    // Dropping the context makes a second finish answer nothing until create runs again.
    context_.reset();
    if (failed_)
        return std::nullopt;
    return value;
}
