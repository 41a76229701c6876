#include "KorvantBase/TextConversion.h"

#include "KorvantBase/ConversionBuffers.h"

#include <gtest/gtest.h>

#include <string>

using BaseDLL::ConvertToUnicode;

TEST(ConvertToUnicode, DecodesOneToFourByteSequences) {
    struct Case {
        const char* utf8;
        std::u16string expected;
    };
    for (const Case& c : {
             Case{"", u""},
             Case{"Station", u"Station"},
             Case{"Gr\xC3\xB6\xC3\x9F"
                  "e",
                  u"Größe"},
             Case{"\xE6\x9D\xB1\xE4\xBA\xAC", u"東京"},
             Case{"\xEF\xBC\xA1\xEF\xBF\xBD", u"\uFF21\uFFFD"},
             Case{"a\xF0\x9F\x98\x80z", u"a\U0001F600z"},
         })
        EXPECT_EQ(std::u16string(ConvertToUnicode(c.utf8)), c.expected) << c.utf8;
    EXPECT_EQ(ConvertToUnicode(nullptr), nullptr);
}

TEST(ConvertToUnicode, TruncatedSequencesStopAtTheTerminator) {
    // A lead byte at the very end must not pull the terminator in as a continuation.
    for (const char* text : {"ab\xC3", "ab\xE6\x9D", "ab\xF0\x9F\x98"}) {
        std::u16string converted = ConvertToUnicode(text);
        EXPECT_EQ(converted.substr(0, 2), u"ab");
        EXPECT_LE(converted.size(), 3u);
    }
    EXPECT_EQ(std::u16string(ConvertToUnicode("\x80x")), u"x");
}

TEST(ConvertToUnicode, EightBuffersRotate) {
    const char16_t* first = ConvertToUnicode("first");
    const char16_t* second = ConvertToUnicode("second");
    for (int i = 0; i < 6; ++i)
        ConvertToUnicode("filler");
    const char16_t* ninth = ConvertToUnicode("ninth");
    EXPECT_EQ(first, ninth);
    EXPECT_EQ(std::u16string(first), u"ninth");
    EXPECT_EQ(std::u16string(second), u"second");
}

TEST(ConvertToUnicode, BufferShrinksBackAfterALongText) {
    std::string longText(1000, 'x');
    ConvertToUnicode(longText.c_str());
    for (int i = 0; i < 7; ++i)
        ConvertToUnicode("short");
    // Back at the buffer that held the long text.
    const char16_t* shortResult = ConvertToUnicode("0123456789");
    EXPECT_EQ(std::u16string(shortResult), u"0123456789");
    bool found = false;
    for (int i = 0; i < ConversionBuffers::count; ++i) {
        const ConversionBuffers::Buffer& buffer = ConversionBuffers::at(i);
        if (reinterpret_cast<const char16_t*>(buffer.data) == shortResult) {
            EXPECT_EQ(buffer.capacity, 512u);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}
