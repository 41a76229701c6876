#include "KorvantBase/Sha3Digest.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <stdexcept>
#include <string>

namespace BaseDLL {

void FIPS202_SHA3_256(const std::uint8_t* input, std::size_t length, std::uint8_t* digest) {
    // Only a lack of memory or a broken OpenSSL installation makes the digest fail.
    if (EVP_Digest(input, length, digest, nullptr, EVP_sha3_256(), nullptr) != 1) {
        char reason[256];
        ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
        throw std::runtime_error(std::string("SHA3-256 digest failed: ") + reason);
    }
}

} // namespace BaseDLL
