// A record handler of the native workbook interface: made for one record by its id, it reads
// that record into the workbook model or writes the records of its kind from a write buffer.
// Every read is held to the record's length, so a record too short for its fields fails instead
// of reading the next record's bytes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <memory>
#include <string>

class ExcelByteStream;
class ExcelHandler;
class ExcelRecord;
class ExcelWriteBuffer;
struct ExcelRkValue;
struct ExcelXF;

class KORVANT_CORE_API ExcelRecordHandler {
public:
    using Creator = std::unique_ptr<ExcelRecordHandler> (*)(ExcelHandler&, std::uint16_t);
    // A row of the dispatch tables.
    struct Row {
        std::uint16_t id;
        bool absorb; // the reader goes on with the next record instead of returning
        std::uint16_t writeLength;
        Creator create;
    };
    // The rows of the workbook-global and the worksheet records; null for an id in neither.
    static const Row* findGlobal(std::uint16_t id);
    static const Row* findWorksheet(std::uint16_t id);
    static const Row* find(std::uint16_t id);

    ExcelRecordHandler(ExcelHandler& owner, std::uint16_t length)
        : owner_(owner), length_(length) {}
    virtual ~ExcelRecordHandler() = default;

    // False when the record is too short for what is read or a read fails.
    virtual bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model);
    virtual bool WriteRecord(ExcelByteStream& stream, ExcelWriteBuffer& model);

    std::uint16_t length() const { return length_; }
    std::uint16_t consumed() const { return consumed_; }

    // Results of the string codecs.
    enum StringResult {
        complete = 0,
        readError = 1,
        writeError = 2,
        startAgain = 3,
        continues = 4
    };
    int ReadUnicodeString(ExcelByteStream& stream, std::string& target, bool oneByteCount,
                          bool optionByteAlways);
    int WriteUnicodeString(ExcelByteStream& stream, const std::string& text, bool eightBit,
                           bool oneByteCount);
    int WriteStringRest(ExcelByteStream& stream);
    static ExcelRkValue DecodeRK(std::uint32_t rk);
    static void DecodeXF(const unsigned char* bytes, ExcelXF& xf);
    static void EncodeXF(const ExcelXF& xf, unsigned char* bytes);
    static bool PatchRecordLength(ExcelByteStream& stream, std::uint64_t position,
                                  std::uint16_t length);

protected:
    bool SkipRest(ExcelByteStream& stream);
    // Reads within the record.
    bool get(ExcelByteStream& stream, void* out, std::size_t count);
    bool get8(ExcelByteStream& stream, std::uint8_t& value);
    bool get16(ExcelByteStream& stream, std::uint16_t& value);
    bool get32(ExcelByteStream& stream, std::uint32_t& value);
    bool getDouble(ExcelByteStream& stream, double& value);
    std::uint32_t room() const { return static_cast<std::uint32_t>(length_ - consumed_); }
    // Writes counted into the record.
    bool put(ExcelByteStream& stream, const void* bytes, std::size_t count);
    bool put8(ExcelByteStream& stream, std::uint8_t value);
    bool put16(ExcelByteStream& stream, std::uint16_t value);
    bool put32(ExcelByteStream& stream, std::uint32_t value);
    bool putDouble(ExcelByteStream& stream, double value);
    // A record header of this handler's kind.
    static bool header(ExcelByteStream& stream, std::uint16_t id, std::uint32_t length);
    void startRecord(std::uint16_t length) {
        length_ = length;
        consumed_ = 0;
    }

    ExcelHandler& owner_;
    std::uint16_t length_;
    std::uint16_t consumed_ = 0;
};
