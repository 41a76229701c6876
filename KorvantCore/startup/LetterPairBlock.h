// The bytes of a file kept in a keyword block of the model file as letter pairs: each byte two
// letters 'A' + nibble, the high nibble first, lines of a fixed number of bytes, the block
// closed by "}". Letters hold no braces, so a damaged block still ends at its "}".
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string_view>

class NwObj;
class ObjFileReader;
class ObjFileWriter;

class LetterPairBlock {
public:
    enum class Outcome {
        complete,
        damaged,     // a character that is no letter of a pair, or the text ended
        writeFailed, // the file did not take every byte; errno tells why
    };

    // The block of that keyword with the bytes of the open file from its position on.
    static void write(ObjFileWriter& writer, std::string_view keyword, std::FILE* file,
                      std::size_t bytesPerLine);
    // The letter pairs up to the closing "}" (the keyword took the opening brace) into the
    // open file; a block that was not complete is skipped to its end.
    static Outcome read(ObjFileReader& reader, std::FILE* file);
    // The block read into a new temporary file named by the prefix and the extension (with its
    // dot); empty when it could not be restored, which is reported for the object after the
    // reading.
    static std::filesystem::path readIntoTemporaryFile(ObjFileReader& reader, NwObj& owner,
                                                       std::string_view prefix,
                                                       std::string_view extension);
    // Past the closing "}".
    static void skip(ObjFileReader& reader);
};
