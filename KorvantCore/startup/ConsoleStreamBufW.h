// The wide twin of ConsoleStreamBufA, behind std::wcout and std::wcerr.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <streambuf>

class KORVANT_CORE_API ConsoleStreamBufW : public std::wstreambuf {
public:
    static constexpr int capacity = 1024;

    ConsoleStreamBufW();

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    void flush();

    wchar_t buffer_[capacity];
};
