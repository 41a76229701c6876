#include "KorvantCore/util/SecretText.h"

#include <cstring>
#include <openssl/crypto.h>

SecretText::SecretText(std::size_t size) : bytes_(size + 1, '\0') {}

SecretText::SecretText(std::string_view text) : bytes_(text.size() + 1, '\0') {
    text.copy(bytes_.data(), text.size());
}

SecretText& SecretText::operator=(SecretText&& other) noexcept {
    if (this != &other) {
        wipe();
        bytes_ = std::move(other.bytes_);
        other.bytes_.clear();
    }
    return *this;
}

SecretText::~SecretText() {
    wipe();
}

void SecretText::wipe(char* text) {
    if (text)
        OPENSSL_cleanse(text, std::strlen(text));
}

void SecretText::wipe() {
    // A plain memset of a buffer about to be freed may be optimised away.
    OPENSSL_cleanse(bytes_.data(), bytes_.size());
}
