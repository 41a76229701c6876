#include "KorvantCore/startup/Sha1.h"

#include <openssl/err.h>
#include <openssl/evp.h>

struct Sha1::Context {
    EVP_MD_CTX* digest = EVP_MD_CTX_new();
    bool started = false; // since the last value
    bool failed = false;  // the library refused since the last value, which is lost

    ~Context() { EVP_MD_CTX_free(digest); }

    // At the first data of each value, so that a refusal costs that value only.
    void start() {
        if (started)
            return;
        started = true;
        failed = !digest || !EVP_DigestInit_ex(digest, EVP_sha1(), nullptr);
    }
};

Sha1::Sha1() : context_(std::make_unique<Context>()) {}

Sha1::~Sha1() = default;

void Sha1::update(const void* bytes, std::size_t length) {
    context_->start();
    if (!context_->failed && !EVP_DigestUpdate(context_->digest, bytes, length))
        context_->failed = true;
}

std::optional<Sha1::Value> Sha1::final() {
    context_->start();
    Value value;
    unsigned int length = 0;
    bool done = !context_->failed && EVP_DigestFinal_ex(context_->digest, value.data(), &length) &&
                length == value.size();
    context_->started = false;
    if (!done) {
        ERR_clear_error(); // answered here, not left for the next caller to find
        return std::nullopt;
    }
    return value;
}
