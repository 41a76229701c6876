#pragma once

#include "Meshvert/parsers/vrml2/VrmlScan.h"

#include <string>
#include <zlib.h>

namespace meshvert {

// What reaches the lexer of an input byte: bytes 1 to 127 as they are, -1 at the end; NUL and
// bytes above 127 (UTF-8 text in comments, strings and names) as '?', so that they end neither
// the input nor a comment, string or name.
int filterInputChar(int character);

// The lexer over a file read through zlib's gzip reader: compressed and plain files alike.
class yy_scan_UTF : public VrmlScan {
public:
    yy_scan_UTF(VrmlParseContext& context, const std::string& path, int size = kTokenBufferSize);
    ~yy_scan_UTF() override;

    bool isOpen() const { return file_ != nullptr; }
    int readChar() override;
    void seek(long offset, int origin) override;

private:
    int readFiltered();

    gzFile file_ = nullptr;
    // Characters read ahead while looking for "nan" in a point list, not yet handed on.
    int readAhead_[2] = {0, 0};
    int readAheadCount_ = 0;
};

} // namespace meshvert
