// For the length of a scope the cipher library refuses every algorithm, as under a configuration
// that admits only FIPS-approved ones while no FIPS provider is installed: lock texts neither
// encipher nor decipher and digests are not computed.
#pragma once

#include <openssl/evp.h>

class CipherRefused {
public:
    CipherRefused() { EVP_set_default_properties(nullptr, "fips=yes"); }
    ~CipherRefused() { EVP_set_default_properties(nullptr, ""); }
    CipherRefused(const CipherRefused&) = delete;
    CipherRefused& operator=(const CipherRefused&) = delete;
};
