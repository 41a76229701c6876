// A text file in a code page (EncodedTextFile.h), for writing or reading. The core's UTF-8 text
// is converted to the file's code page on the way out and written with CR LF line ends; on the
// way in the file's text is converted to UTF-8 or UTF-16. Operations on a closed writer fail
// without touching the file.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/SmallBuffer.h"
#include "KorvantCore/util/WideBuffer.h"

#include <cstdint>
#include <cstdio>

class KORVANT_CORE_API TextFileWriter {
public:
    static constexpr int maxModeLength = 15;

    // The mode as openEncodedTextFile takes it ("w", "wc", "a", "r"); a longer mode than 15
    // characters makes open fail.
    TextFileWriter(const char16_t* path, const char16_t* mode, int codePage);
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;
    ~TextFileWriter();

    // False when a file is open already or the file cannot be opened (the C library's error
    // number is then stored).
    bool open();
    // False when nothing is open, or closing fails (the writer is closed all the same).
    bool close();
    // False when nothing is open or flushing fails (the error is stored).
    bool flush();

    // CR, LF and CR LF become CR LF, in the requested code page.
    bool writeUtf8(const char* text);
    // With the code page 1200 the text is written as it is unless `normalise` asks for the
    // line-end rule; otherwise it goes through writeUtf8.
    bool writeWide(const char16_t* text, bool normalise);
    // The rest of the file as UTF-8. With `keepCrLf` the line ends become CR LF, else LF.
    bool readAll(SmallBuffer& text, bool keepCrLf);
    // The next line with its line end; an empty line means that the file is at its end.
    bool readLine(WideBuffer& line);

    bool isOpen() const { return file_ != nullptr; }
    const char16_t* getPath() const { return path_.getData(); }
    // The C library's error number, or the stream's error indicator after a failed write.
    int getLastError() const { return lastError_; }
    // 2 UTF-16, 3 UTF-8, 0 the 8-bit code page.
    int getEncodingKind() const { return encodingKind_; }
    std::uint16_t getRequestedCodePage() const { return requestedCodePage_; }
    // Found from the mark when reading or appending to an existing file; 0 when closed.
    std::uint16_t getActualCodePage() const { return actualCodePage_; }

private:
    template <typename Unit> bool writeWithLineEnds(const Unit* text, std::size_t length);
    bool writeBytes(const void* data, std::size_t size);

    WideBuffer path_;
    char16_t mode_[maxModeLength + 1] = {};
    bool modeTooLong_ = false;
    std::FILE* file_ = nullptr;
    int encodingKind_ = 0;
    int lastError_ = 0;
    std::uint16_t requestedCodePage_;
    std::uint16_t actualCodePage_ = 0;
};
