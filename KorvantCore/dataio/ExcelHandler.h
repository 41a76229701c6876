// The reader and writer of BIFF8 workbooks: record framing, the dispatch of each record to its
// handler, and the writing of a whole workbook from a write buffer, keeping the other
// worksheets and most global records of an existing workbook. ExcelFileHandler supplies the
// file; here the workbook stream is bytes in memory.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/dataio/ExcelByteStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ExcelRecord;
class ExcelWriteBuffer;

// A string that runs on from one record into the next CONTINUE record.
struct ExcelStringState {
    // Reading.
    bool continues = false;
    std::uint32_t remaining = 0; // characters
    bool highByte = false, richText = false, extended = false;
    std::uint32_t richBytes = 0, extendedBytes = 0;
    std::string text;
    // Writing: the bytes of the pending string not yet written.
    bool pending = false;
    bool eightBit = false;
    std::vector<unsigned char> pendingBytes;

    void clear() { *this = ExcelStringState(); }
};

class KORVANT_CORE_API ExcelHandler {
public:
    ExcelHandler() = default;
    virtual ~ExcelHandler();
    ExcelHandler(const ExcelHandler&) = delete;
    ExcelHandler& operator=(const ExcelHandler&) = delete;

    virtual void Reset();
    virtual bool OpenForReading(bool showMessages) = 0;
    virtual bool OpenForWriting(ExcelWriteBuffer& model, bool showMessages) = 0;
    virtual bool WriteWorkbook(ExcelWriteBuffer& model);

    // Reads up to and with the next record the caller must see; its id and fields are then in
    // the model (the id 0x0FFF at the end of the stream). False on a read error or a record that
    // runs past the stream or is too short for its fields.
    bool ReadNextRecord(ExcelRecord& model);
    bool SeekToSheet(std::size_t index, const ExcelRecord& model);
    virtual void Close();

    std::int32_t sheetCounter() const { return sheetCounter_; }
    ExcelStringState& strings() { return strings_; }
    // The text of the last failure, empty when none.
    const std::string& lastError() const { return lastError_; }

protected:
    // Fills the model from an existing workbook's globals and keeps the rest of them, with a
    // placeholder for each run of regenerated records, in the scratch stream.
    bool ImportGlobalsForUpdate(ExcelWriteBuffer& model);
    // The kept globals with the regenerated records in their placeholders' places, and those
    // the old workbook lacked among them.
    bool writeUpdatedGlobals(ExcelByteStream& scratch, ExcelWriteBuffer& model);
    bool writeGlobal(std::uint16_t id, ExcelWriteBuffer& model);
    bool CopySheet(std::size_t index, ExcelWriteBuffer& model);
    bool WriteNewSheet(ExcelWriteBuffer& model);
    // A record of the id begins: a CONTINUE record carries on the current one, any other
    // becomes the current record, in which no string runs on. The model takes the current id.
    void enterRecord(std::uint16_t id, ExcelRecord& model);
    // Keeps the text as the last failure and shows it when asked (or always).
    void report(const char* text, bool show);

    std::int32_t sheetCounter_ = -1;
    std::uint32_t currentRecordId_ = 0;
    std::unique_ptr<ExcelByteStream> input_, output_, scratch_;
    ExcelStringState strings_;
    std::string lastError_;
};
