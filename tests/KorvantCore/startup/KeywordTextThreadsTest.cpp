/*
 * Writes one large text through ObjFileWriter and reads it back through ObjFileReader, as a plain
 * file, as a stream of a compound file, and as such a stream with digest and encryption. BigText
 * prepares three things side by side: the expected bytes, the calls that write them and the calls
 * that read and check them. It pads the text so that a value or keyword lies across each chunk
 * border. The unprotected modes also compare the inflated file with the expected bytes; in all
 * three modes the text is then read twice, first value by value and then byte by byte.
 */
#include "KorvantCore/startup/AES_Password.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/FileDataSource.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/StreamPasswordProvider.h"
#include "tests/KorvantCore/startup/StreamBytes.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"
#include "tests/support/ScopedSetting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

constexpr std::size_t chunk = ObjFileWriter::chunkSize;
const std::string header = "Tolvane\nVersion: " + ObjFileWriter::versionText() + "\n";

// A text built value by value beside what the writer is told to write, with one value across
// every chunk border, the ring wrap-arounds of writer and reader included.
class BigText {
public:
    explicit BigText(int borders) {
        expected = header;
        // The order matters: addAcross() works out its padding from the size that expected has
        // reached, so the small values of a round must already be in it.
        for (int k = 1; k <= borders; ++k) {
            addSmallValues(k);
            addAcross(k, k * chunk);
        }
        addString("last", "the end");
        expected += "\n"; // written when the writer closes
    }

    std::string expected;
    std::vector<std::function<void(ObjFileWriter&)>> writes;
    std::vector<std::function<void(ObjFileReader&)>> reads;
    std::vector<int> acrossWrap; // borders where the ring of the writer or reader wraps

private:
    static std::string escaped(const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        return out;
    }

    void add(const std::string& keyword, const std::string& bytes,
             std::function<void(ObjFileWriter&)> write, std::function<void(ObjFileReader&)> read) {
        // The size of expected is the position in the text, so the bytes given here must match
        // exactly what the write call produces, the leading blank included. A difference would
        // shift the values away from the later borders.
        expected += "\n" + keyword + bytes;
        writes.push_back([keyword, write](ObjFileWriter& w) {
            w.writeKeyword(keyword);
            write(w);
        });
        reads.push_back([keyword, read](ObjFileReader& r) {
            // A fatal failure leaves only this lambda; the reads that follow are still run by the
            // test.
            ASSERT_EQ(r.peekKeyword(), keyword);
            read(r);
        });
    }

    void addString(const std::string& keyword, const std::string& value) {
        add(
            keyword, " \"" + escaped(value) + "\"",
            [value](ObjFileWriter& w) { w.writeString(value.c_str()); },
            [value](ObjFileReader& r) { EXPECT_EQ(r.readRawString(), value); });
    }

    void addDouble(const std::string& keyword, double value) {
        char text[40];
        // 17 significant digits identify a double uniquely, so the value read back can be compared
        // for exact equality.
        std::snprintf(text, sizeof text, " %.17g", value);
        add(
            keyword, text, [value](ObjFileWriter& w) { w.writeSpacedDouble(value); },
            [value](ObjFileReader& r) { EXPECT_EQ(r.readDouble(), value); });
    }

    void addInt(const std::string& keyword, int value) {
        add(
            keyword, " " + std::to_string(value),
            [value](ObjFileWriter& w) { w.writeSpacedInt(value); },
            [value](ObjFileReader& r) { EXPECT_EQ(r.readInt(), value); });
    }

    void addWide(const std::string& keyword, int length) {
        std::u16string value;
        std::string bytes = " \x93";
        for (int i = 0; i < length; ++i) {
            // Every tenth character is a euro sign, written as the four bytes FF, backslash, 2, 4;
            // the others take one byte. With length 30 that makes 27 + 3 * 4 = 39 bytes between
            // the opening 93 and the closing 94.
            char16_t c = i % 10 == 9 ? u'\u20AC' : static_cast<char16_t>('a' + i % 26);
            value += c;
            bytes +=
                c == u'\u20AC' ? std::string("\xFF\\24") : std::string(1, static_cast<char>(c));
        }
        bytes += "\x94";
        add(
            keyword, bytes, [value](ObjFileWriter& w) { w.writeWideString(value.c_str()); },
            [value](ObjFileReader& r) { EXPECT_EQ(std::u16string(r.readWideString()), value); });
    }

    void addPacked(const std::string& keyword) {
        add(
            keyword, " " + std::string(64, '0'), [](ObjFileWriter& w) { w.writePackedBlock({}); },
            [](ObjFileReader& r) {
                ObjFileWriter::PackedRecord record;
                // Filled with something other than zero, so that a read which leaves the record
                // untouched fails the comparison.
                record.fill(0xEE);
                EXPECT_TRUE(r.readPackedBlock(record));
                EXPECT_EQ(record, ObjFileWriter::PackedRecord{});
            });
    }

    // Strings with every byte but 0, quotes and backslashes among them, and numbers.
    void addSmallValues(int k) {
        for (int i = 0; i < 40; ++i) {
            std::string value;
            // Lengths reach from 0 to 299: for i = 8, k = 3 gives 299 and k = 4 gives 300 % 300 =
            // 0, an empty string.
            for (int j = 0; j < (i * 37 + k) % 300; ++j)
                value += static_cast<char>(1 + (i * 131 + j * 7 + k) % 255);
            addString("s", value);
            addInt("i", i * 1000003 - k);
            addDouble("d", (i + 1) / 7.0 - k);
        }
    }

    // A filling string up to just before the border, then a value that the border cuts.
    void addAcross(int k, std::size_t border) {
        // Multiples of 12 would always give kind 0 by the remainder of 6. They alternate instead:
        // 12 and 36 take the double, 24 the string, so wraps at these borders meet both.
        const int kind = k % 12 == 0 ? (k / 12) % 2 : k % 6;
        const std::size_t before = 1 + k % 5; // bytes of the value in front of the border
        std::size_t lead = 0;                 // bytes of the item in front of its value
        std::string keyword = "x";
        switch (kind) {
        case 4:
            // Here the border is to cut the keyword itself, so only the line feed lies in front of
            // the counted bytes. For k = 4, before is 5 and the border falls behind "keywo".
            keyword = "keyword_that_lies_across_the_border_" + std::to_string(k);
            lead = 1;
            break;
        default:
            lead = 3; // line feed, keyword, blank
        }
        std::size_t fillEnd = border - before - lead;
        // Keeps the unsigned subtraction below from wrapping and leaves at least one filling byte.
        ASSERT_GT(fillEnd, expected.size() + 5);
        // The 5 bytes are line feed, keyword, blank and two quotes. With 1000 bytes so far and
        // fillEnd at 1500, 495 filling bytes bring the text to exactly 1500.
        addString("f", std::string(fillEnd - expected.size() - 5, 'f'));
        switch (kind) {
        case 0:
            addString(keyword, "a string across the border with \"quotes\" and \\ \xE9\n");
            break;
        case 1:
            addDouble(keyword, 1234.5678901234567 * k);
            break;
        case 2:
            addWide(keyword, 30);
            break;
        case 3:
            addPacked(keyword);
            break;
        case 4:
            addInt(keyword, -k);
            break;
        default:
            // Ten digits for the values of k used here, so with at most 5 of them in front of the
            // border the number is really cut.
            addInt(keyword, 2147483647 - k);
        }
        if (border % (ObjFileWriter::ringChunks * chunk) == 0 ||
            border % (ObjFileReader::ringChunks * chunk) == 0)
            acrossWrap.push_back(k);
    }
};

class FixedPassword : public StreamPasswordProvider {
public:
    explicit FixedPassword(AES_Password key) : key_(key) {}
    std::optional<AES_Password> getIdent(bool& mayUseRemembered,
                                         const std::filesystem::path*) override {
        mayUseRemembered = false;
        return key_;
    }
    // Fails the test if the key is ever turned down.
    void showIncorrectPassword() override { ADD_FAILURE() << "the key fits"; }

private:
    AES_Password key_;
};

struct Mode {
    const char* name;
    const char* stream; // empty: a plain file
    bool protect;       // digest and encryption
};

void PrintTo(const Mode& mode, std::ostream* out) {
    *out << mode.name;
}

class KeywordTextThreadsTest : public TempFolderTest, public testing::WithParamInterface<Mode> {};

TEST_P(KeywordTextThreadsTest, ALargeTextComesBackByteForByte) {
    const Mode mode = GetParam();
    BigText big(40);
    ASSERT_GT(big.expected.size(), 16 * chunk);
    // The multiples of 12 and 16 up to 40. If a ring size changes, this list and the choice of
    // kind in addAcross() have to follow.
    ASSERT_EQ(big.acrossWrap, (std::vector<int>{12, 16, 24, 32, 36}));

    const SigningValue::Value signing = {7, 7, 7, 7, 7, 7, 7, 7, 1, 2, 3, 4, 5, 6, 7, 8};
    AES_Password::Key keyBytes;
    keyBytes.fill(0x3C);
    const AES_Password key = AES_Password::fromKey(keyBytes);
    FixedPassword password(key);
    // Declared after password and therefore destroyed before it.
    ScopedSetting provider(CompressedStream::setPasswordProvider, &password, nullptr);
    auto path = file("big.tolv");
    {
        ObjFileWriter writer("Tolvane");
        ASSERT_TRUE(writer.open(path, mode.stream, mode.protect ? &signing : nullptr,
                                mode.protect ? &key : nullptr));
        for (auto& write : big.writes)
            write(writer);
        ASSERT_TRUE(writer.close());
    }
    if (!mode.protect) {
        // The payload starts behind the 10 bytes of the gzip header; the check on the size keeps
        // the subtraction from wrapping.
        Bytes bytes = *mode.stream ? readCompoundStream(path, mode.stream) : readFileBytes(path);
        ASSERT_GT(bytes.size(), 10u);
        std::string text = inflatePayload(bytes.data() + 10, bytes.size() - 10);
        EXPECT_EQ(text.size(), big.expected.size());
        // Stops at the end of the shorter text, so a text cut short would pass here; the size
        // check above catches that.
        auto diff =
            std::mismatch(text.begin(), text.end(), big.expected.begin(), big.expected.end());
        EXPECT_TRUE(diff.first == text.end())
            << "first difference at " << diff.first - text.begin() << ": "
            << text.substr(diff.first - text.begin() - 20, 60) << " instead of "
            << big.expected.substr(diff.first - text.begin() - 20, 60);
    }

    // The assertions return from this lambda only, so a failed opening does not by itself end the
    // test.
    auto open = [&](ObjFileReader& reader) {
        int status = *mode.stream ? reader.stream().openForReading(path, mode.stream, &signing)
                                  : FileDataSource::open(reader.stream(), path);
        ASSERT_EQ(status, CompressedStream::opened);
        ASSERT_EQ(reader.start(), 0);
    };
    {
        ObjFileReader reader("Tolvane");
        open(reader);
        for (auto& read : big.reads)
            read(reader);
        EXPECT_STREQ(reader.peekKeyword(), "");
        EXPECT_EQ(reader.status(), CompressedStream::ended);
        EXPECT_EQ(reader.formatError(), ObjFileReader::FormatError::none);
        // Must follow the mode: true with digest and encryption, false without.
        EXPECT_EQ(reader.trusted(), mode.protect);
    }
    {
        ObjFileReader reader("Tolvane");
        open(reader);
        std::string rest;
        // readChar() gives 0 at the end of the text. The loop can rely on that because BigText
        // writes no zero bytes.
        while (char c = reader.readChar())
            rest += c;
        // start() consumed the header and the line feed that begins the first line.
        EXPECT_TRUE(rest == big.expected.substr(header.size() + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, KeywordTextThreadsTest,
                         testing::Values(Mode{"PlainFile", "", false},
                                         Mode{"CompoundStream", "CoreData", false},
                                         Mode{"DigestedAndEncrypted", "CoreData", true}),
                         ParamName<&Mode::name>());

} // namespace
