#pragma once

#include "Meshvert/parsers/vrml2/yy_scan.h"

#include <string>

namespace meshvert {

// A lexer over an input of its own that can be moved within: a file or a text in memory. Parse
// errors go to standard output, and the last one is kept.
class VrmlScan : public yy_scan {
public:
    // The longest token both scanners of the reader take.
    static constexpr int kTokenBufferSize = 16384;

    using yy_scan::yy_scan;

    int readChar() override = 0;
    // Moves the read position as fseek does (origin SEEK_SET, SEEK_CUR or SEEK_END).
    virtual void seek(long offset, int origin) = 0;

    void reportError(std::string_view message) override;
    void abort(std::string_view message) override;
    const std::string& lastError() const { return lastError_; }

private:
    std::string lastError_;
};

} // namespace meshvert
