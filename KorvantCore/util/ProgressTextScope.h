// The progress window of a long operation for as long as the scope lasts: the core text of the
// number is shown (a window opens when none is), and a window the scope opened closes at the
// end of the scope or at close(), whichever comes first. One open before (the counting window
// of several files) takes the text and stays.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class KORVANT_CORE_API ProgressTextScope {
public:
    explicit ProgressTextScope(std::uint32_t textNumber);
    explicit ProgressTextScope(const std::u16string& text);
    ~ProgressTextScope();
    ProgressTextScope(const ProgressTextScope&) = delete;
    ProgressTextScope& operator=(const ProgressTextScope&) = delete;

    void close();

private:
    bool open_ = true;
};
