#pragma once

#include "Meshvert/parsers/vrml2/VrmlScan.h"

#include <string>

namespace meshvert {

// The lexer over a NUL-terminated text in memory that stays the caller's.
class yy_scan_buffer : public VrmlScan {
public:
    yy_scan_buffer(VrmlParseContext& context, const char* text, int size = kTokenBufferSize);

    int readChar() override;
    void seek(long offset, int origin) override;

private:
    const char* text_;
    long length_;
    long position_ = 0;
};

} // namespace meshvert
