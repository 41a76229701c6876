#include "KorvantCore/startup/Sha1.h"

#include <openssl/evp.h>
#include <stdexcept>

struct Sha1::Context {
    EVP_MD_CTX* digest = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(digest); }
};

Sha1::Sha1() : context_(std::make_unique<Context>()) {
    if (!context_->digest || !EVP_DigestInit_ex(context_->digest, EVP_sha1(), nullptr))
        throw std::runtime_error("SHA-1 is not available");
}

Sha1::~Sha1() = default;

void Sha1::update(const void* bytes, std::size_t length) {
    if (!EVP_DigestUpdate(context_->digest, bytes, length))
        throw std::runtime_error("SHA-1 failed");
}

Sha1::Value Sha1::final() {
    Value value;
    unsigned int length = 0;
    if (!EVP_DigestFinal_ex(context_->digest, value.data(), &length) || length != value.size() ||
        !EVP_DigestInit_ex(context_->digest, EVP_sha1(), nullptr))
        throw std::runtime_error("SHA-1 failed");
    return value;
}
