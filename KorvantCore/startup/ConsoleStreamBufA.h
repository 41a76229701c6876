// The buffer behind std::cout and std::cerr while the core is attached: text goes to the
// console writer as debug output, in pieces of at most 1024 characters, as the program wrote
// it (nothing split at line ends, no line end added).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <streambuf>

class KORVANT_CORE_API ConsoleStreamBufA : public std::streambuf {
public:
    static constexpr int capacity = 1024;

    ConsoleStreamBufA();

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    void flush();

    char buffer_[capacity];
};
