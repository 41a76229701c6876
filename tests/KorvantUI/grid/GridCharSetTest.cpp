// The characters an in-place editor takes for each character set.
#include "KorvantUI/grid/GridCharSet.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(GridCharSet, EachSetTakesItsCharactersAndReadsACommaAsThePoint) {
    const struct {
        std::uint8_t charSet;
        wchar_t typed;
        const wchar_t* text;
        std::size_t caret;
        std::optional<wchar_t> inserted;
    } cases[] = {
        {0, L'x', L"", 0, L'x'},
        {0, L',', L"", 0, L','},
        {1, L'x', L"", 0, std::nullopt},
        {1, L',', L"1", 1, L'.'},
        {1, L'e', L"1", 1, L'e'},
        {1, L'\b', L"1", 1, L'\b'},
        {2, L',', L"1", 1, std::nullopt},
        {2, L'-', L"", 0, L'-'},
        {2, L'.', L"1", 1, std::nullopt},
        {3, L'-', L"", 0, std::nullopt},
        {3, L'7', L"", 0, L'7'},
        {4, L':', L"1", 1, L':'},
        {4, L',', L"1", 1, L'.'},
        {4, L'e', L"1", 1, std::nullopt},
        {6, L'-', L"", 0, std::nullopt},
        {6, L'-', L"1E", 2, L'-'},
        {6, L'-', L"1E-", 3, std::nullopt},
        {6, L'-', L"1E5", 3, std::nullopt},
        {6, L'-', L"1e2E", 4, std::nullopt},
        {6, L'+', L"", 0, L'+'},
        {9, L'x', L"", 0, std::nullopt},
        {9, L'E', L"1", 1, L'E'}, // as set 5
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridCharSet::Accepted(c.charSet, c.typed, c.text, c.caret), c.inserted)
            << int(c.charSet) << " '" << char(c.typed) << "' after " << c.caret;
}

} // namespace
