// Numbers in configuration files always use a full stop: a guard that switches the C runtime's
// numeric category to "C" for a scope, stream formatting with the classic numeric rules, and
// readers of decimal fractions and integers that never look at the locale.
#pragma once

#include <cstdint>
#include <ios>
#include <ostream>

namespace meshvert {

class NumericLocaleGuard {
public:
    // Null means "C". Throws std::runtime_error when the current category's name does not fit
    // the 64 bytes kept for it.
    explicit NumericLocaleGuard(const char* name = nullptr);
    NumericLocaleGuard(const NumericLocaleGuard&) = delete;
    NumericLocaleGuard& operator=(const NumericLocaleGuard&) = delete;
    ~NumericLocaleGuard();

private:
    char saved_[64] = {};
};

// The global locale with the classic numeric category.
void imbueClassicNumeric(std::ios_base& stream);
// imbueClassicNumeric, then the flags, width, precision and fill of a printf conversion such
// as "%08.3f".
void applyPrintfFormat(std::ostream& stream, const char* format, bool integral);

// A decimal fraction with an optional exponent; text without digits gives 0 with end at s.
double readDecimal(const char* s, char** end);
// An unsigned integer in base 2 to 36, or 0 for C's prefixes; overflow gives the largest
// value. Throws std::invalid_argument for a null text or a bad base.
std::uint64_t readUnsigned(const char* s, char** end, int base);

} // namespace meshvert
