// The console log file: the texts of the console, each line ended by CR LF, in UTF-8 with a
// byte-order mark, flushed at each write. A write that fails closes the file and is reported
// once on the console (the output window, or the process's error stream when no window shows);
// the next write opens the file again for appending. So a full disk or a lost folder costs the
// lines written meanwhile, never the rest of the run.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/TextFileWriter.h"

#include <ctime>
#include <memory>
#include <string>

class KORVANT_CORE_API ConsoleLog {
public:
    explicit ConsoleLog(std::u16string path);

    // Creates the file afresh and writes the start line; false when it cannot be opened.
    bool start(const std::tm& localTime);
    // True when the text (and a line end when asked) reached the file.
    bool write(const char* text, bool lineEnd);
    bool write(const char16_t* text, bool lineEnd);
    bool flush();

    const std::u16string& getPath() const { return path_; }
    // The C library's error number of the last failure.
    int getLastError() const { return lastError_; }

    // "2025-3-5 9:7:3: Application started!" and CR LF for 5 March 2025, 09:07:03.
    static std::string startLine(const std::tm& localTime);

private:
    template <typename Write> bool writeWith(Write write, bool lineEnd);
    void reportFailure() const;

    std::u16string path_;
    std::unique_ptr<TextFileWriter> writer_;
    bool failing_ = false;
    int lastError_ = 0;
};
