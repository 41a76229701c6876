// Writes keyword text: a header line, then keyword lines and nested blocks in which each class
// writes its own fields. Formatting runs on the caller's thread straight into a ring of 32 KB
// chunks; a writer thread compresses every filled chunk and writes it through the stream
// layers in parallel. Write operations hand a full chunk over themselves, except those marked
// unchecked: a caller chaining those calls check() after them (each appends at most 127 bytes,
// which the overflow area behind the ring takes).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/api/ProductVersion.h"
#include "KorvantCore/startup/SigningValue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct AES_Password;
class Object;

class KORVANT_CORE_API ObjFileWriter {
public:
    static constexpr std::size_t chunkSize = 32768;
    static constexpr int ringChunks = 16;
    static constexpr std::size_t overflowSize = 128;
    static constexpr int formatMajorVersion = ProductVersion::major + 4;
    // "18.0.2.1258": the header's version, the program's with the format's major version.
    static std::string versionText();

    struct FloatPointInt {
        float x;
        float y;
        int n;
    };
    using PackedRecord = std::array<std::uint8_t, 56>;

    // "Tolvane", "Zqv", "Tolvane-Image" or a magic of another component.
    explicit ObjFileWriter(std::string_view magic);
    ~ObjFileWriter();
    ObjFileWriter(const ObjFileWriter&) = delete;
    ObjFileWriter& operator=(const ObjFileWriter&) = delete;

    // The four numbers written after " Common: "; none while the first is 0.
    void setCommonVersion(const std::array<int, 4>& version) { commonVersion_ = version; }
    // The header's version for a text of another component; versionText() until set.
    void setVersionText(std::string_view version) { version_ = version; }
    // Into the stream `streamName` of a compound file ("storage\stream" for one in a
    // sub-storage), or into a plain file when the name is empty. A signing value adds a digest,
    // a key record that is not empty encrypts; both for compound-file streams only.
    bool open(const std::filesystem::path& path, std::string_view streamName,
              const SigningValue::Value* signingValue = nullptr, const AES_Password* key = nullptr);
    // Ends the text and waits until everything is written. False when the writer was never
    // opened or any part of the stream (the last chunk, the CRC-32, the digest, the file) could
    // not be written, also when the writer thread ended by an exception (status ioFailed), and
    // after refuse.
    bool close();
    // For a part that cannot be written as it must be: close then answers false, so the caller
    // does not take the file.
    void refuse() { refused_ = true; }
    // The stream's status after close (CompressedStream).
    int status() const { return status_; }

    // 0 for none; otherwise the object's number, given from 1 on in order of first request.
    // Once the bar is shown, every new number moves it.
    int objectNumber(const Object* object);
    // The progress window's bar follows the objects numbered, of which that many are expected.
    void showProgressFor(std::uint64_t objects);
    void resetObjectNumbers() { objectNumbers_.clear(); }

    void writeKeyword(std::string_view keyword);
    void beginBlock(std::string_view keyword);
    void beginNumberedBlock(std::string_view keyword, int number);
    void endBlock();
    void writeInt(int value); // unchecked, no blank
    void writeSpacedInt(int value);
    void writeSpacedInt64(std::int64_t value);
    void writeSpacedHex(std::uint32_t value);
    void writeSpacedChar(char byte);
    void writeDoubleValue(double value); // unchecked, no blank
    void writeFloatValue(float value);   // unchecked, no blank
    void writeSpacedDouble(double value);
    // The keyword on its line, then the value after a blank.
    void writeKeyedDouble(std::string_view keyword, double value);
    void writeSpacedFloat(float value);
    void writeBool(bool value);
    void writeObjectRef(const Object* object);
    // Null writes " 0".
    void writeString(const char* text);
    void writeWideString(const char16_t* text);
    void writeIntPair(int a, int b);
    void writeDoublePair(double a, double b);
    void writePoint3(double x, double y, double z);
    void writeFloatPointInt(const FloatPointInt& point);
    void writeIntQuad(int a, int b, int c, int d);
    // Red in the lowest byte, then green and blue.
    void writeColor(std::uint32_t color);
    void writePackedBlock(const PackedRecord& record);
    // A 24-bit bitmap whose rows are padded to 4 bytes; the padding is not written.
    void writePixelRows(const std::uint8_t* pixels, int width, int rows);
    void writeRaw(const void* bytes, std::size_t length);

    void check() {
        if (cursor_ >= chunkEnd_)
            flushChunk();
    }

private:
    struct Worker;

    void put(char byte) { *cursor_++ = byte; }
    void put(std::string_view bytes);
    void putInt(std::int64_t value);
    void putHex(std::uint64_t value);
    void putReal(double value, int precision);
    void flushChunk();

    char* ring_;
    char* cursor_;
    char* chunkEnd_;
    std::unique_ptr<char[]> storage_;
    std::unique_ptr<Worker> worker_;
    std::string magic_;
    std::string version_ = versionText();
    std::array<int, 4> commonVersion_{};
    std::unordered_map<const Object*, int> objectNumbers_;
    int status_ = 0;
    bool closed_ = false;
    bool refused_ = false;
    // The bar's steps of the numbered objects: their count shifted right by this; -1 no bar.
    int progressShift_ = -1;
};
