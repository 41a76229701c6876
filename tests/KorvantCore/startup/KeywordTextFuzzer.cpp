// Fuzz target of the keyword-text reader. An input that begins with 1F 8B is a whole compressed
// stream; any other input is a text, compressed here first. The reader then walks the text,
// choosing its operation by each keyword's bytes, so that every read operation meets every kind
// of input. Clang's -fsanitize=fuzzer links this file with its own main; the replay program
// (tests/support/FuzzReplay.cpp) runs saved and mutated inputs through it.
#include "KorvantBase/Object.h"
#include "KorvantCore/startup/CellTable.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/startup/StreamBytes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

class Thing : public Object {};

void readValue(ObjFileReader& reader, std::string_view keyword) {
    // Registered by address under numbers taken from the input, so it must outlive this call: the
    // table of saved objects is released only after the whole walk.
    static Thing thing;
    // The caller has ruled out an empty keyword, which back() needs. The cast keeps bytes above 7F
    // from giving a negative remainder. Both 'a' (97) and 'A' (65) leave 1 and choose skipValue().
    const auto selector = static_cast<unsigned char>(keyword.back()) % 32;
    const int size = static_cast<int>(keyword.size());
    int a, b, quad[4];
    double x, y, z;
    float fx, fy, fz;
    char letter;
    ObjFileReader::FloatPointInt point;
    ObjFileReader::PackedRecord record;
    switch (selector) {
    case 0:
        reader.consumeKeyword();
        break;
    case 1:
        reader.skipValue();
        break;
    case 2:
        reader.skipBlock();
        break;
    case 3:
        reader.atLineEnd();
        break;
    case 4:
        reader.readInt();
        break;
    case 5:
        reader.readInt64();
        break;
    case 6:
        reader.readIntOpenBlock();
        break;
    case 7:
        reader.readDigit();
        break;
    case 8:
        reader.readHex();
        break;
    case 9:
        reader.readHex64();
        break;
    case 10:
        reader.readDouble();
        break;
    case 11:
        reader.readFloatValue();
        break;
    case 12:
        reader.readDoubleWithSuffix(letter);
        break;
    case 13:
        reader.readBool();
        break;
    case 14:
        reader.readString();
        break;
    case 15:
        reader.readRawString();
        break;
    case 16:
        reader.readOptionalString();
        break;
    case 17:
        reader.readAclString();
        break;
    case 18:
        reader.readWideString();
        break;
    case 19:
        reader.readIntPair(a, b);
        break;
    case 20:
        reader.readDoublePair(x, y);
        break;
    case 21:
        reader.readPoint3(x, y, z);
        break;
    case 22:
        reader.readFloatPoint3(fx, fy, fz);
        break;
    case 23:
        reader.readFloatPointInt(point);
        break;
    case 24:
        reader.readIntQuad(quad);
        break;
    case 25:
        reader.readColor();
        break;
    case 26:
        reader.readPackedBlock(record);
        break;
    case 27: {
        // Widths run from 0 to 36 and rows from 1 to 3, and a row of three bytes a pixel is
        // rounded up to a multiple of 4. Size 5 gives width 5 and 3 rows: 15 bytes become 16, so
        // 48, plus 1. The extra byte keeps the buffer from being empty at width 0.
        const int width = size % 37, rows = 1 + size % 3;
        Bytes pixels(static_cast<std::size_t>(rows) * ((width * 3 + 3) & ~3) + 1);
        reader.readPixelRows(pixels.data(), width, rows);
        break;
    }
    case 28: {
        CellTable table;
        table.readFrom(reader);
        break;
    }
    case 29: {
        // The number is whatever the input holds, so registration also meets zero, negative and
        // very large ones.
        const int number = reader.readInt();
        ObjFileReader::registerSavedObject(&thing, number);
        ObjFileReader::lookupSavedObject(number, true);
        break;
    }
    case 30:
        reader.nextWordStart();
        break;
    // Reached by remainder 31 alone, for instance '_' (95). At most 63 of the 64 raw bytes are
    // asked for, and a count of 0 occurs too.
    default: {
        std::uint8_t raw[64];
        reader.readRaw(raw, static_cast<std::size_t>(size) % sizeof raw);
        reader.skipBytes(static_cast<std::size_t>(size) % 7);
        reader.skipLine();
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes stream = fuzzStream(data, size);
    ObjFileReader reader("Tolvane");
    // start() runs only on a stream that opened; otherwise control goes straight to the clean-up
    // below.
    if (reader.stream().startInflate(std::make_unique<MemorySource>(std::move(stream))) ==
            CompressedStream::opened &&
        reader.start() == 0) {
        reader.versionText();
        // A keyword that stays pending would choose the same operation again, so the bound ends a
        // walk that makes no progress.
        for (int steps = 0; steps < 1000000; ++steps) {
            std::string_view keyword = reader.peekKeyword();
            if (keyword.empty())
                break;
            readValue(reader, keyword);
        }
    }
    reader.close();
    // The table is static and outlives the reader; numbers left in it would make the result of one
    // input depend on those run before.
    ObjFileReader::savedObjects().release();
    return 0;
}
