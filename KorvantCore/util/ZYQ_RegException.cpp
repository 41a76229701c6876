#include "KorvantCore/util/ZYQ_RegException.h"

ZYQ_RegException::ZYQ_RegException(const char16_t* path, std::uint32_t code)
    : path_(path), code_(code) {
    path_.terminate();
}

ZYQ_RegException::ZYQ_RegException(const ZYQ_RegException& other)
    : ZYQ_RegException(other.getPath(), other.code_) {}
