// Raised by RegistryKey::createSubKey: the path of the key that could not be created and the
// system's error code. Thrown by value, caught by reference.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/WideBuffer.h"

#include <cstdint>

class KORVANT_CORE_API ZYQ_RegException {
public:
    ZYQ_RegException(const char16_t* path, std::uint32_t code);
    ZYQ_RegException(const ZYQ_RegException& other);
    ZYQ_RegException& operator=(const ZYQ_RegException&) = delete;

    const char16_t* getPath() const { return path_.getData(); }
    std::uint32_t getCode() const { return code_; }

private:
    WideBuffer path_;
    std::uint32_t code_;
};
