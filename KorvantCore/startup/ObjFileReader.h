// Reads keyword text. The caller constructs the reader with the expected magic, opens its
// source through stream() (CompressedStream::openForReading or FileDataSource::open), starts
// it, lets each class read its keywords and values, and closes it. A reader thread inflates
// (and decrypts and digests) the source into a ring of 32 KB chunks ahead of the parsing.
//
// Each chunk is followed by a zero byte, so scans stop at chunk ends without bounds tests;
// operations that parse a value of known size first make that many bytes contiguous. At the end
// of the data, or after a format error, keywords read empty, numbers 0 and strings none; the
// stream's status and formatError() tell the caller why the text ended.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/ZYQ_String.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class CompressedStream;
class MatToken;
class NwObj;
class Object;
class SavedObjectTable;

class KORVANT_CORE_API ObjFileReader {
public:
    static constexpr std::size_t chunkSize = 32768;
    static constexpr int ringChunks = 12;
    static constexpr std::size_t maxKeywordLength = 190;
    static constexpr std::size_t maxNumberLength = 31;
    // Texts up to this packed version hold narrow strings in the code page, later ones UTF-8.
    static constexpr int lastCodePageVersion = 0x0EFFFE;

    enum class FormatError {
        none,
        keywordTooLong,   // more than 190 bytes
        numberTooLong,    // a number token of more than 31 bytes
        numberOutOfRange, // an integer that its type cannot hold
        zeroByte,         // a byte 0 inside the text
        tooManyPoints,    // an animation structure of more than 256 points
        countOutOfRange,  // a count that is negative, beyond its limit or its line's values
        notANumber,       // a number's place holds a byte that begins none
    };

    using FloatPointInt = ObjFileWriter::FloatPointInt;
    using PackedRecord = ObjFileWriter::PackedRecord;

    // A background reader (the class-library scan) runs only while no writer or foreground
    // reader is open; a foreground reader waits for it.
    explicit ObjFileReader(std::string_view magic, bool background = false);
    ~ObjFileReader();
    ObjFileReader(const ObjFileReader&) = delete;
    ObjFileReader& operator=(const ObjFileReader&) = delete;

    // After close() a stream that holds no source: the reader does not start again.
    CompressedStream& stream();
    // Starts the reader thread and reads the header line: 0, or 2 when it is not valid.
    int start();
    // Stops the thread (without reading the rest) and releases the source.
    void close();

    int majorVersion() const { return major_; }
    int minorVersion() const { return minor_; }
    int patchLevel() const { return patch_; }
    int buildNumber() const { return build_; }
    // major × 65536 + minor × 256 + patch
    int packedVersion() const { return packedVersion_; }
    // A component whose own version numbers stand in the header tells the reader which core
    // format its values follow.
    void setPackedVersion(int packed) { packedVersion_ = packed; }
    // major × 1000000 + minor × 1000 + patch, the form in which the model's conversions name
    // versions.
    std::int64_t fileVersion() const {
        return (std::int64_t{major_} * 1000 + minor_) * 1000 + patch_;
    }
    // major × 1000000 + minor × 1000 + build: the form in which the blocked-by lists tell older
    // files from those that list every waiting object.
    std::int64_t fileFormat() const {
        return (std::int64_t{major_} * 1000 + minor_) * 1000 + build_;
    }
    const std::array<int, 4>& commonVersion() const { return commonVersion_; }
    // "%d.%d" of the product version (major − 4) and the minor version; of the refused
    // encryption format version while no header was read.
    std::string versionText();
    // The major and minor version of an encryption format version: its high and low 16 bits.
    static std::pair<int, int> formatVersion(std::uint32_t version);
    // "%d.%d" of the product version (major − 4) and the minor version.
    static std::string productVersionText(int major, int minor);
    // The stream's status (CompressedStream); after close, the last one.
    int status() const;
    // The stream carried a digest and it matched the signing value given at opening.
    bool trusted() const;
    FormatError formatError() const { return formatError_; }
    // A reading class found the text damaged: reading stops as at any format error.
    void refuseFormat(FormatError error) { stopParsing(error); }
    static const char* formatErrorText(FormatError error);

    // A moving unit held by an element, when its class keyword is pending: an empty object of
    // the class reads its block. Null, nothing consumed, for any other keyword.
    MatToken* readUnit();
    // The unit whose place a saved entry announces: a block of any other keyword stands where
    // the unit should and is skipped with the console note, so that the entry reads on behind
    // it. Null then, and at the end of the text or its block, where nothing is consumed.
    MatToken* readAnnouncedUnit();
    // The block being read closes, or the text ends, where the next keyword should stand; the
    // keyword is left pending.
    bool atBlockEnd() {
        const std::string_view keyword = peekKeyword();
        return keyword.empty() || keyword == "}";
    }

    // Keyword discipline
    const char* peekKeyword();
    void consumeKeyword();
    void skipValue();
    // Skips the value of the pending keyword that the reading class does not know, noting
    // "Keyword <keyword> skipped." on the console unless the keyword is "dummy" in any case.
    void skipKeyword();
    // Notes "Read error. Last Keyword was <keyword>" on the console: a block whose values
    // could not all be taken, so that its loss is seen.
    static void reportReadError(std::string_view keyword);
    // The next keyword of the block being read, left pending; null once the block has ended,
    // at its closing brace (consumed) or at the end of the text.
    const char* nextBlockKeyword();
    // The text ended where a keyword was asked for: after nextBlockKeyword answered null, the
    // block broke off instead of closing.
    bool textEnded() const { return pending_ && !keyword_[0]; }
    // A block that may be missing, read by `read` whether it stands next or not; false when it
    // stood there and the text ended inside it, where a whole block consumes its closing brace.
    template <typename Read> bool readOptionalBlock(std::string_view keyword, Read read) {
        const bool present = std::string_view(peekKeyword()) == keyword;
        read();
        return !present || !textEnded();
    }
    // The keywords of a block up to and with its closing brace, each offered to the handler
    // while pending: it consumes what it knows and answers false for the rest, which is skipped
    // with the console note. Ends at the end of the text too.
    template <typename Handler> void readBlockKeywords(Handler handle) {
        while (const char* keyword = nextBlockKeyword())
            if (!handle(std::string_view(keyword)))
                skipKeyword();
    }
    // The entry of a keyword table (entries with a `keyword` field) that names the pending key:
    // the key is consumed and the entry handed to `read`, which reads its value. False, with
    // nothing consumed, when no entry names it.
    template <typename Entries, typename Read>
    bool readTableKey(std::string_view key, const Entries& entries, Read read) {
        for (const auto& entry : entries)
            if (key == entry.keyword) {
                consumeKeyword();
                read(entry);
                return true;
            }
        return false;
    }
    // The rest of the block up to and with its closing brace, each keyword skipped with the
    // console note.
    void skipBlockKeywords();
    // The same without the notes, for a block whose rest cannot be used.
    void skipRestOfBlock();
    void skipBlock();
    bool atLineEnd();
    // A count and at most that many values read by `read`, as many as the line holds: nothing
    // is sized from the count alone.
    template <typename Read> void readCounted(Read read) {
        const int count = readInt();
        for (int i = 0; i < count && !atLineEnd(); ++i)
            read();
    }

    // Values
    int readInt();
    std::int64_t readInt64();
    int readIntOpenBlock();
    int readDigit();
    char readChar();
    std::uint32_t readHex();
    std::uint64_t readHex64();
    double readDouble();
    float readFloatValue();
    double readDoubleWithSuffix(char& letter);
    bool readBool();
    // Strings stay valid until the next string is read; null for none.
    const char* readString();
    const char* readRawString();
    const char* readOptionalString();
    ZYQ_String readAclString();
    const char16_t* readWideString();
    bool readIntPair(int& a, int& b);
    bool readDoublePair(double& a, double& b);
    bool readPoint3(double& x, double& y, double& z);
    bool readFloatPoint3(float& x, float& y, float& z);
    bool readFloatPointInt(FloatPointInt& point);
    bool readIntQuad(int (&values)[4]);
    std::uint32_t readColor();
    bool readPackedBlock(PackedRecord& record);
    void readPixelRows(std::uint8_t* pixels, int width, int rows);
    // The bytes of a raw field; false when the text ends first.
    bool readRaw(std::uint8_t* bytes, std::size_t length);
    void skipLine();
    void skipToNextLine();
    void skipBlanks();
    void skipBytes(std::size_t count);
    char nextWordStart();

    // The next byte without consuming it; 0 at the end of the data.
    char peekByte() {
        char byte = *cursor_;
        return byte ? byte : atZero();
    }

    // Saved-object numbers of the file being read (process-wide): each object that reads its
    // number registers itself; references are looked up after reading. Numbers run from 1 to
    // maxObjectNumber; registering one outside that range fails (the text is damaged).
    static constexpr int maxObjectNumber = (1 << 24) - 1;
    static bool registerSavedObject(Object* object, int number);
    // None for 0; an unknown number raises the missing-object flag and calls the missing-object
    // hook unless `quiet` is set.
    static Object* lookupSavedObject(int number, bool quiet = false);
    // The same for records that are no objects: they are never answered as objects. Each
    // carries its kind, and a lookup answers only a record of the kind asked for, so that a
    // damaged number naming a record of another kind is never taken for one.
    enum class SavedRecordKind : std::uint8_t {
        other = 0,
        event = 1,
        failure = 2,
        frame = 3,
        dialogItem = 4,
    };
    static bool registerSavedRecord(void* record, int number,
                                    SavedRecordKind kind = SavedRecordKind::other);
    static void* lookupSavedRecord(std::uint64_t number,
                                   SavedRecordKind kind = SavedRecordKind::other);
    // A record dropped while it is read is no longer found under its number.
    static void forgetSavedRecord(int number, const void* record);
    // The same for a record that does not keep the number it was read with.
    static void forgetSavedRecord(const void* record);
    // So is an object that reading deletes again: a later reference to its number finds none.
    static void forgetSavedObject(const Object* object);
    // The object was forgotten so: a link taken from its number before names an object gone.
    static bool forgotSavedObject(const void* object);
    // Raised when an object number read names no object, and by a path value read with the
    // number 0; whoever reads a value that may raise it clears it first.
    static bool missingObject();
    static void setMissingObject(bool raised);
    // While objects are copied, each copy is registered under the address of the object it was
    // made from, so that links between copied objects can be redirected to the copies. A copy
    // registered again for one original keeps the first.
    static void registerCopy(const Object* original, Object* copy);
    // The copy made of the object, or null.
    static Object* copyOf(const Object* original);
    // Emptied before each copy.
    static void clearCopies();
    // The live table, for a snapshot that outlives the reader and for emptying it after a load.
    static SavedObjectTable& savedObjects();
    static void (*missingObjectHook)(int number);

private:
    struct Worker;

    void advance() { ++cursor_; }
    bool readHeader();
    bool readHeaderNumber(int& value, char& terminator);
    void nextChunk(bool keepTail);
    char atZero();
    void ensure(std::size_t count);
    bool have(std::size_t count);
    void stopParsing(FormatError error);
    void skipOneBlank();
    std::string_view numberToken(bool (*belongs)(unsigned char), bool sign);
    template <class T> T readInteger(int base);
    // A real of the bytes that `belongs` admits; a token that begins no number stops the text.
    template <class T> T readReal(bool (*belongs)(unsigned char));
    // The opening parenthesis of a composite value; false when the value has none.
    bool openParenthesis();
    // The parenthesis and the first two coordinates of a point.
    template <class T> bool readPlanePoint(T& x, T& y);
    template <class T> bool readPoint(T& x, T& y, T& z);
    const char* readQuoted(bool convert);
    void skipQuoted();
    void skipToBraceOrLineEnd(bool lineEndStops);

    char* ring_;
    char* cursor_;
    char* chunkEnd_;
    std::unique_ptr<char[]> storage_;
    std::unique_ptr<Worker> worker_;
    std::unique_ptr<CompressedStream> closedStream_;
    std::uint64_t chunkNumber_ = 0; // of the chunk being parsed
    bool endOfData_ = false;
    FormatError formatError_ = FormatError::none;
    char endOfText_[1] = {0}; // where the cursor rests once parsing has stopped
    bool pending_ = false;
    char keyword_[maxKeywordLength + 1] = {};
    std::string magic_;
    bool background_;
    // The progress bar's steps of the source: its bytes shifted right by this.
    int progressShift_ = 0;
    bool closed_ = false;
    int finalStatus_ = 0;
    bool finalTrusted_ = false;
    std::uint32_t refusedVersion_ = 0;
    std::string text_;
    std::u16string wideText_;
    int major_ = 0;
    int minor_ = 0;
    int patch_ = 0;
    int build_ = 0;
    int packedVersion_ = 0;
    std::array<int, 4> commonVersion_{};
};
