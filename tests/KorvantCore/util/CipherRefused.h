// For the length of a scope the cipher library refuses every algorithm on this thread, as under a
// configuration that admits only FIPS-approved ones while no FIPS provider is installed: lock
// texts neither encipher nor decipher and digests are not computed. The thread works in a library
// context of its own that holds only the provider offering nothing; the library's own context and
// its settings are left as they were.
#pragma once

#include <openssl/crypto.h>
#include <openssl/provider.h>

class CipherRefused {
public:
    CipherRefused()
        : context_(OSSL_LIB_CTX_new()), nothing_(OSSL_PROVIDER_load(context_, "null")),
          previous_(OSSL_LIB_CTX_set0_default(context_)) {}
    ~CipherRefused() {
        OSSL_LIB_CTX_set0_default(previous_);
        if (nothing_)
            OSSL_PROVIDER_unload(nothing_);
        OSSL_LIB_CTX_free(context_);
    }
    CipherRefused(const CipherRefused&) = delete;
    CipherRefused& operator=(const CipherRefused&) = delete;

    // False when the "null" provider did not load: the library then falls back on its default
    // provider and refuses nothing.
    bool active() const { return nothing_ != nullptr; }

private:
    OSSL_LIB_CTX* context_;
    // Loaded, it keeps the library from falling back on its default provider.
    OSSL_PROVIDER* nothing_;
    OSSL_LIB_CTX* previous_;
};
