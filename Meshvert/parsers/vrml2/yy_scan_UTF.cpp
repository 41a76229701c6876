#include "Meshvert/parsers/vrml2/yy_scan_UTF.h"

#include "Meshvert/parsers/vrml2/VrmlParseContext.h"
#include "Meshvert/parsers/vrml2/VrmlTokens.h"

#include <cstdio>

namespace meshvert {

int filterInputChar(int character) {
    if (character < 0)
        return -1;
    if (character >= 1 && character <= 127)
        return character;
    return '?';
}

yy_scan_UTF::yy_scan_UTF(VrmlParseContext& context, const std::string& path, int size)
    : VrmlScan(context, size), file_(gzopen(path.c_str(), "rb")) {}

yy_scan_UTF::~yy_scan_UTF() {
    if (file_)
        gzclose(file_);
}

int yy_scan_UTF::readFiltered() {
    return file_ ? filterInputChar(gzgetc(file_)) : -1;
}

int yy_scan_UTF::readChar() {
    if (aborted_)
        return 0;
    if (readAheadCount_ > 0) {
        const int c = readAhead_[0];
        readAhead_[0] = readAhead_[1];
        --readAheadCount_;
        return c;
    }
    const int c = readFiltered();
    const int rule = context_.numberRule();
    if ((rule != kMFVec3f && rule != kMFVec2f) || (c != 'n' && c != 'N'))
        return c;
    // "nan" in a point or vector list reads as 0.
    const int a = readFiltered();
    const int b = a < 0 ? -1 : readFiltered();
    if ((a == 'a' || a == 'A') && (b == 'n' || b == 'N'))
        return '0';
    if (a >= 0)
        readAhead_[readAheadCount_++] = a;
    if (b >= 0)
        readAhead_[readAheadCount_++] = b;
    return c;
}

void yy_scan_UTF::seek(long offset, int origin) {
    if (!file_)
        return;
    if (origin == SEEK_CUR)
        offset -= readAheadCount_;
    readAheadCount_ = 0;
    gzseek(file_, offset, origin);
}

} // namespace meshvert
