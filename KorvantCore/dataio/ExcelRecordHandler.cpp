/*
 * Turns the body of each record into fields of the model and back, one handler class per record
 * kind, picked by id from two tables. The get and put functions of the base class move the bytes,
 * little-endian, and count them in consumed_, which bounds reading and gives the true length of
 * shared-string records. A read handler ends by skipping what it didn't use, so the stream stands
 * at the next header. Texts too long for a record are carried over to CONTINUE records through the
 * string state that the owner keeps, because that state must outlast one record.
 */
#include "KorvantCore/dataio/ExcelRecordHandler.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/dataio/ExcelByteStream.h"
#include "KorvantCore/dataio/ExcelHandler.h"
#include "KorvantCore/dataio/ExcelWriteBuffer.h"

#include <algorithm>
#include <bit>
#include <span>

namespace {

// The largest body a BIFF8 record may have. The shared-string writer puts it in the header first
// and corrects it once the record is finished.
constexpr std::uint16_t sstRecordLength = 8224;
// Names written with a one-byte count.
constexpr std::size_t longestShortName = 255;

std::u16string utf16Of(const std::string& utf8) {
    return BaseDLL::toUnicodeString(utf8.c_str());
}

// The text in the 8-bit code page, one byte a character.
std::string ansiOf(const std::string& utf8) {
    // A null result is taken as empty text, since a std::string can't be built from null.
    const char* ansi = BaseDLL::ConvertUtf8ToAnsi(utf8.c_str());
    return ansi ? ansi : "";
}

std::u16string cutName(std::u16string name) {
    // The count before the name is a single byte. Without the cut a name of 256 characters would
    // be given the count 0 while all its characters followed.
    if (name.size() > longestShortName)
        name.resize(longestShortName);
    return name;
}

// The cut comes after the conversion because the count is of bytes in the code page, and a
// character can take more bytes than that in UTF-8.
std::string ansiName(const std::string& utf8) {
    std::string name = ansiOf(utf8);
    if (name.size() > longestShortName)
        name.resize(longestShortName);
    return name;
}

// Handlers of records that are read and dropped, or written from the model.

class ExcelDummyHandler : public ExcelRecordHandler {
public:
    using ExcelRecordHandler::ExcelRecordHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord&) override { return SkipRest(stream); }
};

class ExcelBOFHandler : public ExcelRecordHandler {
public:
    using ExcelRecordHandler::ExcelRecordHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        auto& bof = model.bof;
        return get16(stream, bof.version) && get16(stream, bof.type) && get16(stream, bof.build) &&
               get16(stream, bof.year) && get32(stream, bof.history) &&
               get32(stream, bof.lowestVersion) && SkipRest(stream);
    }
    bool WriteRecord(ExcelByteStream& stream, ExcelWriteBuffer& model) override {
        // The body is always 16 bytes, four 16-bit and two 32-bit fields, and length_ must say so.
        // Type and history come from the model; the type is what tells the globals from a
        // worksheet.
        return header(stream, ExcelId::bof, length_) && put16(stream, 0x0600) &&
               put16(stream, model.bof.type) && put16(stream, 0x0E1C) && put16(stream, 1996) &&
               put32(stream, model.bof.history) && put32(stream, 6);
    }
};

class ExcelEOFHandler : public ExcelRecordHandler {
public:
    using ExcelRecordHandler::ExcelRecordHandler;
    bool WriteRecord(ExcelByteStream& stream, ExcelWriteBuffer&) override {
        return header(stream, ExcelId::eof, 0);
    }
};

class ExcelWindow1Handler : public ExcelRecordHandler {
public:
    using ExcelRecordHandler::ExcelRecordHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord&) override { return SkipRest(stream); }
    bool WriteRecord(ExcelByteStream& stream, ExcelWriteBuffer&) override {
        // Nine 16-bit fields make a body of 18 bytes; sizeof keeps the header in step with the
        // list.
        static constexpr std::uint16_t fields[] = {240, 105, 12780, 5775, 0x0038, 2, 0, 1, 600};
        if (!header(stream, ExcelId::window1, sizeof fields))
            return false;
        for (std::uint16_t field : fields)
            if (!put16(stream, field))
                return false;
        return true;
    }
};

class ExcelFontHandler : public ExcelRecordHandler {
public:
    using ExcelRecordHandler::ExcelRecordHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        ExcelFont font;
        // ExcelFont starts out with the name "Arial", which must not pass for a name read from the
        // file.
        font.name.clear();
        bool read = get16(stream, font.height) && get16(stream, font.options) &&
                    get16(stream, font.colour) && get16(stream, font.weight) &&
                    get16(stream, font.escapement) && get8(stream, font.underline) &&
                    get8(stream, font.family) && get8(stream, font.charset) &&
                    get8(stream, font.reserved);
        if (!read)
            return false;
        int result = ReadUnicodeString(stream, font.name, true, false);
        model.fonts.push_back(std::move(font));
        return result != readError && SkipRest(stream);
    }
    bool WriteRecord(ExcelByteStream& stream, ExcelWriteBuffer& model) override {
        for (const ExcelFont& font : model.fonts) {
            std::u16string name = cutName(utf16Of(font.name));
            // The fixed fields take 14 bytes, the count and the option byte 2 more, and each
            // character 2: "Arial" gives 16 + 10 = 26. The longest name, 255 characters, gives
            // 526.
            startRecord(static_cast<std::uint16_t>(16 + 2 * name.size()));
            bool written = header(stream, ExcelId::font, length_) && put16(stream, font.height) &&
                           put16(stream, font.options) && put16(stream, font.colour) &&
                           put16(stream, font.weight) && put16(stream, font.escapement) &&
                           put8(stream, font.underline) && put8(stream, font.family) &&
                           put8(stream, font.charset) && put8(stream, font.reserved) &&
                           put8(stream, static_cast<std::uint8_t>(name.size())) &&
                           put8(stream, 0x01);
            for (char16_t unit : name)
                written = written && put16(stream, unit);
            if (!written)
                return false;
        }
        return true;
    }
};

class ExcelFormatHandler : public ExcelRecordHandler {
public:
    using ExcelRecordHandler::ExcelRecordHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        ExcelNumberFormat format;
        if (!get16(stream, format.index))
            return false;
        int result = ReadUnicodeString(stream, format.text, false, false);
        format.tag = 23;
        // The kind is settled here, at reading, and NumberKindOfXF later just looks it up.
        format.kind = ExcelRecord::NumberKindOfFormatText(format.text);
        // After a format with index 170 the next custom one gets 171. Built-in indexes below 164
        // don't move the counter, and 0xFFFF is left out because adding 1 would wrap to 0.
        if (format.index >= model.nextCustomFormat && format.index < 0xFFFF)
            model.nextCustomFormat = static_cast<std::uint16_t>(format.index + 1);
        model.numberFormats.push_back(std::move(format));
        return result != readError && SkipRest(stream);
    }
    bool WriteRecord(ExcelByteStream& stream, ExcelWriteBuffer& model) override {
        for (const ExcelNumberFormat& format : model.numberFormats) {
            std::string text = ansiOf(format.text);
            // The index, the count and the option byte take 5 bytes, and the record length is a
            // 16-bit field, so the text is held to what is left of 65535.
            text.resize(std::min<std::size_t>(text.size(), 0xFFFF - 5));
            startRecord(static_cast<std::uint16_t>(5 + text.size()));
            if (!header(stream, ExcelId::format, length_) || !put16(stream, format.index) ||
                !put16(stream, static_cast<std::uint16_t>(text.size())) || !put8(stream, 0) ||
                !put(stream, text.data(), text.size()))
                return false;
        }
        return true;
    }
};

class ExcelXFHandler : public ExcelRecordHandler {
public:
    using ExcelRecordHandler::ExcelRecordHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        unsigned char bytes[20];
        if (!get(stream, bytes, sizeof bytes))
            return false;
        ExcelXF xf;
        DecodeXF(bytes, xf);
        model.xfs.push_back(xf);
        return SkipRest(stream);
    }
    bool WriteRecord(ExcelByteStream& stream, ExcelWriteBuffer& model) override {
        for (const ExcelXF& xf : model.xfs) {
            unsigned char bytes[20];
            EncodeXF(xf, bytes);
            startRecord(20);
            if (!header(stream, ExcelId::xf, 20) || !put(stream, bytes, sizeof bytes))
                return false;
        }
        return true;
    }
};

class ExcelPaletteHandler : public ExcelRecordHandler {
public:
    using ExcelRecordHandler::ExcelRecordHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        std::uint16_t count = 0;
        if (!get16(stream, count))
            return false;
        // The colours of the record replace the default palette completely, even when there are
        // fewer than 56.
        model.palette.clear();
        for (std::uint16_t i = 0; i < count; ++i) {
            std::uint32_t colour = 0;
            // The count is not checked in advance: one larger than the record can hold makes get32
            // fail, and the read ends there.
            if (!get32(stream, colour))
                return false;
            // The fourth byte isn't part of the colour and would spoil the comparison in
            // AddPaletteColour.
            model.palette.push_back(colour & 0xFFFFFF);
        }
        return SkipRest(stream);
    }
    bool WriteRecord(ExcelByteStream& stream, ExcelWriteBuffer& model) override {
        // A full palette of 56 colours gives 2 + 224 = 226 bytes.
        startRecord(static_cast<std::uint16_t>(2 + 4 * model.palette.size()));
        if (!header(stream, ExcelId::palette, length_) ||
            !put16(stream, static_cast<std::uint16_t>(model.palette.size())))
            return false;
        for (std::uint32_t colour : model.palette)
            if (!put32(stream, colour & 0xFFFFFF))
                return false;
        return true;
    }
};

class ExcelBoundSheetHandler : public ExcelRecordHandler {
public:
    using ExcelRecordHandler::ExcelRecordHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        ExcelSheet sheet;
        if (!get32(stream, sheet.bofPosition) || !get16(stream, sheet.visibility))
            return false;
        int result = ReadUnicodeString(stream, sheet.name, true, false);
        model.sheets.push_back(std::move(sheet));
        return result != readError && SkipRest(stream);
    }
    bool WriteRecord(ExcelByteStream& stream, ExcelWriteBuffer& model) override {
        for (ExcelSheet& sheet : model.sheets) {
            std::string name = ansiName(sheet.name);
            // Position 4 bytes, visibility 2, count 1 and option 1 make 8, followed by one byte
            // per character.
            startRecord(static_cast<std::uint16_t>(8 + name.size()));
            if (!header(stream, ExcelId::boundSheet, length_))
                return false;
            // Taken after the header and before the first field, so it points exactly at the four
            // bytes of the BOF position. A line further down it would point at the visibility.
            sheet.offsetField = static_cast<std::uint32_t>(stream.position());
            if (!put32(stream, sheet.bofPosition) || !put16(stream, sheet.visibility) ||
                !put8(stream, static_cast<std::uint8_t>(name.size())) || !put8(stream, 0) ||
                !put(stream, name.data(), name.size()))
                return false;
        }
        return true;
    }
};

class ExcelSubBooHandler : public ExcelRecordHandler {
public:
    using ExcelRecordHandler::ExcelRecordHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        std::uint16_t count = 0;
        if (!get16(stream, count))
            return false;
        // A record of 4 bytes is the form that WriteRecord below produces for the workbook's own
        // sheets, and it holds no names.
        if (length_ == 4 || count == 0)
            return SkipRest(stream);
        if (ReadUnicodeString(stream, model.externalWorkbook, false, false) != complete)
            return false;
        // The names fill the rest of the record, so its end and not the count stops the loop. A
        // name that ran on into another record would be reported as a read failure.
        while (room() > 0) {
            std::string name;
            if (ReadUnicodeString(stream, name, false, false) != complete)
                return false;
            model.externalSheets.push_back(std::move(name));
        }
        return true;
    }
    bool WriteRecord(ExcelByteStream& stream, ExcelWriteBuffer& model) override {
        // Just the number of sheets and a fixed word, with no names: the 4-byte form that
        // ReadRecord skips.
        return header(stream, ExcelId::supBook, 4) &&
               put16(stream, static_cast<std::uint16_t>(model.sheets.size())) &&
               put16(stream, 0x0401);
    }
};

class ExcelSSTHandler : public ExcelRecordHandler {
public:
    using ExcelRecordHandler::ExcelRecordHandler;
    // Runs once for the SST record and once for each CONTINUE record after it, adding to the same
    // list. A string cut by the end of a record is finished by the next call.
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        // The two totals stand at the head of the SST record alone; in a CONTINUE record these
        // bytes already belong to strings. They are read to get past them, and the number of
        // strings follows from the data.
        if (!model.continued) {
            std::uint32_t total = 0, unique = 0;
            if (!get32(stream, total) || !get32(stream, unique))
                return false;
        }
        // The second condition covers a CONTINUE record without a body while a string is
        // unfinished: if characters are still owed, the read of the option byte fails and so does
        // the record.
        while (room() > 0 || owner_.strings().continues) {
            std::string text;
            int result = ReadUnicodeString(stream, text, false, true);
            if (result == readError)
                return false;
            // The part read so far is in the owner's string state, not in the local text, so
            // leaving the loop loses nothing.
            if (result == continues)
                break;
            model.sharedStrings.push_back(std::move(text));
        }
        return SkipRest(stream);
    }
    bool WriteRecord(ExcelByteStream& stream, ExcelWriteBuffer& model) override {
        // A workbook without strings gets no SST record at all.
        if (model.sharedStrings.empty())
            return true;
        // The length follows the two bytes of the id. The place is noted before the header is
        // written, so that the length can be put right when it's known how much fitted.
        std::uint64_t lengthField = stream.position() + 2;
        startRecord(sstRecordLength);
        if (!header(stream, ExcelId::sst, sstRecordLength) ||
            !put32(stream, model.stringCellCount) ||
            !put32(stream, static_cast<std::uint32_t>(model.sharedStrings.size())))
            return false;
        // Closes the current record with its true length and opens a CONTINUE record. The length
        // must be patched before startRecord, which begins a new count in consumed_.
        auto nextRecord = [&]() {
            if (!PatchRecordLength(stream, lengthField, consumed_))
                return false;
            lengthField = stream.position() + 2;
            startRecord(sstRecordLength);
            return header(stream, ExcelId::continued, sstRecordLength);
        };
        // A string of 5000 characters at the start of the table needs 10000 bytes. The first
        // record has 8224 - 8 - 3 = 8213 left and takes 8212, so its length becomes 8223; the
        // CONTINUE record holds an option byte and the other 1788.
        for (std::size_t i = 0; i < model.sharedStrings.size();) {
            int result = WriteUnicodeString(stream, model.sharedStrings[i], false, false);
            if (result == writeError ||
                ((result == startAgain || result == continues) && !nextRecord()))
                return false;
            // After startAgain nothing of this string was written, so it is tried again in the new
            // record. After continues its beginning is out and its rest is pending, and the next
            // call writes that rest first.
            if (result != startAgain)
                ++i;
        }
        ExcelStringState& strings = owner_.strings();
        // The rest of a string is otherwise written by the call for the string after it. The last
        // one has none after it, so its rest is written here, over as many CONTINUE records as it
        // takes.
        while (strings.pending) {
            std::uint8_t option = strings.eightBit ? 0x00 : 0x01;
            // Each continued part starts with an option byte of its own, which tells the reader
            // the width of the characters. A full record takes the way of continues and gets a new
            // one.
            int result =
                room() > 0 && put8(stream, option) ? WriteStringRest(stream) : int(continues);
            if (result == writeError || (result == continues && !nextRecord()))
                return false;
        }
        return PatchRecordLength(stream, lengthField, consumed_);
    }
};

class ExcelDimensionHandler : public ExcelRecordHandler {
public:
    using ExcelRecordHandler::ExcelRecordHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        auto& d = model.dimensions;
        return get32(stream, d.firstRow) && get32(stream, d.endRow) &&
               get16(stream, d.firstColumn) && get16(stream, d.endColumn) && SkipRest(stream);
    }
    bool WriteRecord(ExcelByteStream& stream, ExcelWriteBuffer& model) override {
        auto& d = model.dimensions;
        return header(stream, ExcelId::dimensions, 14) && put32(stream, d.firstRow) &&
               put32(stream, d.endRow) && put16(stream, d.firstColumn) &&
               put16(stream, d.endColumn) && put16(stream, 0);
    }
};

class ExcelDefColWidthHandler : public ExcelRecordHandler {
public:
    using ExcelRecordHandler::ExcelRecordHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        return get16(stream, model.defaultColumnWidth) && SkipRest(stream);
    }
    bool WriteRecord(ExcelByteStream& stream, ExcelWriteBuffer& model) override {
        return header(stream, ExcelId::defColWidth, 2) && put16(stream, model.defaultColumnWidth);
    }
};

class ExcelColInfoHandler : public ExcelRecordHandler {
public:
    using ExcelRecordHandler::ExcelRecordHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        auto& c = model.colInfo;
        // A record of 11 bytes has a reserved field of one byte, which is read and dropped; get16
        // would fail on it for want of room.
        std::uint8_t shortReserved = 0;
        return get16(stream, c.firstColumn) && get16(stream, c.lastColumn) &&
               get16(stream, c.width) && get16(stream, c.xf) && get16(stream, c.options) &&
               (length_ == 11 ? get8(stream, shortReserved) : get16(stream, c.reserved)) &&
               SkipRest(stream);
    }
    bool WriteRecord(ExcelByteStream& stream, ExcelWriteBuffer& model) override {
        for (const auto& c : model.columns) {
            startRecord(12);
            if (!header(stream, ExcelId::colInfo, 12) || !put16(stream, c.firstColumn) ||
                !put16(stream, c.lastColumn) || !put16(stream, c.width) || !put16(stream, c.xf) ||
                !put16(stream, c.options) || !put16(stream, c.reserved))
                return false;
        }
        return true;
    }
};

// ROW records are read but not written: the WriteRecord of the base class, which writes nothing
// and succeeds, stands.
class ExcelRowHandler : public ExcelRecordHandler {
public:
    using ExcelRecordHandler::ExcelRecordHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        auto& r = model.rowRecord;
        return get16(stream, r.row) && get16(stream, r.firstColumn) && get16(stream, r.endColumn) &&
               get16(stream, r.height) && get16(stream, r.reserved1) &&
               get16(stream, r.reserved2) && get16(stream, r.options) && get16(stream, r.xf) &&
               SkipRest(stream);
    }
};

// The row, column and XF index that open every cell record.
class ExcelCellHandler : public ExcelRecordHandler {
public:
    using ExcelRecordHandler::ExcelRecordHandler;

protected:
    bool readCell(ExcelByteStream& stream, ExcelRecord& model) {
        return get16(stream, model.row) && get16(stream, model.column) && get16(stream, model.xf);
    }
    bool writeCell(ExcelByteStream& stream, std::uint16_t id, std::uint16_t row,
                   std::uint16_t column, std::uint16_t xf) {
        // Starts the count afresh for each cell. The length is the fixed body size of the kind: 6
        // for BLANK, 8 for BOOLERR, 10 for RK and LABELSST, 14 for NUMBER.
        startRecord(length_);
        return header(stream, id, length_) && put16(stream, row) && put16(stream, column) &&
               put16(stream, xf);
    }
    // One record of the id per cell, its fields after the row, column and XF index put by
    // `putFields`; false at the first that fails.
    template <class Cells, class PutFields>
    bool writeCells(ExcelByteStream& stream, std::uint16_t id, const Cells& cells,
                    PutFields putFields) {
        for (const auto& cell : cells)
            if (!writeCell(stream, id, cell.row, cell.column, cell.xf) || !putFields(cell))
                return false;
        return true;
    }
    // MULBLANK and MULRK: the row, the first column, one item per column read by `readItem`
    // while more than the last column's two bytes are left, and the last column.
    template <class ReadItem>
    bool readColumnRun(ExcelByteStream& stream, ExcelRecord& model, ReadItem readItem) {
        if (!get16(stream, model.row) || !get16(stream, model.firstColumn))
            return false;
        // The record doesn't say how many items it has. A MULRK of three columns is 4 + 3 * 6 + 2
        // = 24 bytes long: after the first two fields the room is 20, then 14, 8 and 2, where the
        // loop stops.
        while (room() > 2)
            if (!readItem())
                return false;
        return get16(stream, model.lastColumn) && SkipRest(stream);
    }
    static std::uint8_t rkKindOf(const ExcelRecord& model, std::uint16_t xf,
                                 const ExcelRkValue& value) {
        // The format decides where it says something, so an integer in a date format is a date. A
        // general format leaves it to how the value was stored.
        std::uint8_t kind = model.NumberKindOfXF(xf);
        return kind ? kind : std::uint8_t(value.isInteger ? excelInteger : excelReal);
    }
};

class ExcelBlankHandler : public ExcelCellHandler {
public:
    using ExcelCellHandler::ExcelCellHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        return readCell(stream, model) && SkipRest(stream);
    }
    bool WriteRecord(ExcelByteStream& stream, ExcelWriteBuffer& model) override {
        return writeCells(stream, ExcelId::blank, model.emptyCells,
                          [](const auto&) { return true; });
    }
};

class ExcelMulBlankHandler : public ExcelCellHandler {
public:
    using ExcelCellHandler::ExcelCellHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        // The model lives on from record to record, so the items of the previous run must go
        // first.
        model.mulBlankXfs.clear();
        return readColumnRun(stream, model, [&] {
            std::uint16_t xf = 0;
            if (!get16(stream, xf))
                return false;
            model.mulBlankXfs.push_back(xf);
            return true;
        });
    }
};

class ExcelNumberHandler : public ExcelCellHandler {
public:
    using ExcelCellHandler::ExcelCellHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        if (!readCell(stream, model) || !getDouble(stream, model.number))
            return false;
        std::uint8_t kind = model.NumberKindOfXF(model.xf);
        // A NUMBER in a general format counts as real even if its value is whole; unlike RK, the
        // record holds nothing but a double.
        model.kind = kind ? kind : std::uint8_t(excelReal);
        return SkipRest(stream);
    }
    bool WriteRecord(ExcelByteStream& stream, ExcelWriteBuffer& model) override {
        return writeCells(stream, ExcelId::number, model.numberCells,
                          [&](const auto& cell) { return putDouble(stream, cell.value); });
    }
};

class ExcelRHandler : public ExcelCellHandler {
public:
    using ExcelCellHandler::ExcelCellHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        std::uint32_t rk = 0;
        if (!readCell(stream, model) || !get32(stream, rk))
            return false;
        model.rk = DecodeRK(rk);
        model.rkKind = rkKindOf(model, model.xf, model.rk);
        return SkipRest(stream);
    }
    bool WriteRecord(ExcelByteStream& stream, ExcelWriteBuffer& model) override {
        // A value out of range would wrap: a failed write rather than a wrong number.
        const auto outOfRange = [](const auto& cell) {
            return cell.value < ExcelWriteBuffer::IntegerCell::rkMin ||
                   cell.value > ExcelWriteBuffer::IntegerCell::rkMax;
        };
        // The whole list is checked before the first record goes out, so a refusal leaves no cells
        // half written.
        if (std::any_of(model.integerCells.begin(), model.integerCells.end(), outOfRange))
            return false;
        return writeCells(stream, ExcelId::rk, model.integerCells, [&](const auto& cell) {
            // The value takes the upper 30 bits, and bit 1 marks it as an integer: 5 becomes 22,
            // and -1 becomes 0xFFFFFFFE. DecodeRK shifts back with the sign.
            return put32(stream, (static_cast<std::uint32_t>(cell.value) << 2) | 2);
        });
    }
};

class ExcelMulRHandler : public ExcelCellHandler {
public:
    using ExcelCellHandler::ExcelCellHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        model.mulRkItems.clear();
        return readColumnRun(stream, model, [&] {
            ExcelMulRkItem item;
            std::uint32_t rk = 0;
            if (!get16(stream, item.xf) || !get32(stream, rk))
                return false;
            item.value = DecodeRK(rk);
            item.kind = rkKindOf(model, item.xf, item.value);
            model.mulRkItems.push_back(item);
            return true;
        });
    }
};

class ExcelLabelSSTHandler : public ExcelCellHandler {
public:
    using ExcelCellHandler::ExcelCellHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        return readCell(stream, model) && get32(stream, model.sharedString) && SkipRest(stream);
    }
    bool WriteRecord(ExcelByteStream& stream, ExcelWriteBuffer& model) override {
        return writeCells(stream, ExcelId::labelSst, model.stringCells,
                          [&](const auto& cell) { return put32(stream, cell.sharedString); });
    }
};

class ExcelBoolErrHandler : public ExcelCellHandler {
public:
    using ExcelCellHandler::ExcelCellHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        return readCell(stream, model) && get8(stream, model.boolValue) &&
               get8(stream, model.errorFlag) && SkipRest(stream);
    }
    bool WriteRecord(ExcelByteStream& stream, ExcelWriteBuffer& model) override {
        return writeCells(stream, ExcelId::boolErr, model.booleanCells, [&](const auto& cell) {
            // The second byte is the error flag, and 0 says that the first one is a boolean.
            return put8(stream, cell.value) && put8(stream, 0);
        });
    }
};

// LABEL and STRING: a text that a CONTINUE record may carry on.
class ExcelTextHandler : public ExcelCellHandler {
public:
    using ExcelCellHandler::ExcelCellHandler;

protected:
    bool readText(ExcelByteStream& stream, ExcelRecord& model) {
        std::string text;
        int result = ReadUnicodeString(stream, text, false, false);
        // While the text runs on, model.text still holds an older text, and textPending is what
        // tells the caller not to use it. The call for the last CONTINUE record clears the flag
        // and sets the text.
        model.textPending = result == continues;
        if (result == complete)
            model.text = std::move(text);
        return result != readError && SkipRest(stream);
    }
};

class ExcelLabelHandler : public ExcelTextHandler {
public:
    using ExcelTextHandler::ExcelTextHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        // A CONTINUE record has no row, column and XF index at its start. The ones read from the
        // LABEL itself stay in the model.
        return (model.continued || readCell(stream, model)) && readText(stream, model);
    }
};

class ExcelStringHandler : public ExcelTextHandler {
public:
    using ExcelTextHandler::ExcelTextHandler;
    // Unlike LABEL, the record has no cell fields, in its first part either, so both parts are
    // read alike and the model keeps the cell of the formula before it.
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        return readText(stream, model);
    }
};

class ExcelFormulaHandler : public ExcelCellHandler {
public:
    using ExcelCellHandler::ExcelCellHandler;
    bool ReadRecord(ExcelByteStream& stream, ExcelRecord& model) override {
        unsigned char result[8];
        if (!readCell(stream, model) || !get(stream, result, sizeof result) ||
            !get16(stream, model.formulaOptions))
            return false;
        // Two bytes of 0xFF at the top mark a result that isn't a number. As a double they would
        // be a NaN, so no ordinary number is mistaken for one.
        if (result[6] == 0xFF && result[7] == 0xFF) {
            switch (result[0]) {
            case 0:
            case 3:
                // For 0 the text isn't here; it comes in a STRING record, whose handler puts it in
                // model.text. For 3 the text is empty and no such record is to be waited for, so
                // an older text must be cleared now.
                model.kind = excelText;
                if (result[0] == 3)
                    model.text.clear();
                break;
            case 1:
                model.kind = excelBoolean;
                model.formulaValue = result[2] != 0;
                break;
            case 2:
                model.kind = excelError;
                model.formulaValue = result[2];
                break;
            default:
                model.kind = excelGeneral;
                break;
            }
        } else {
            std::uint64_t bits = 0;
            // The lowest byte comes first in the file, so the value is built from the last byte
            // down: 00 00 00 00 00 00 F0 3F gives 0x3FF0000000000000, which is 1.0.
            for (int i = 7; i >= 0; --i)
                bits = (bits << 8) | result[i];
            model.number = std::bit_cast<double>(bits);
            // General stays general here, without the step to real that NUMBER takes. The field
            // number is set in this branch alone, so a caller must look at the kind before using
            // it.
            model.kind = model.NumberKindOfXF(model.xf);
        }
        // The formula's expression itself is not decoded but skipped.
        return SkipRest(stream);
    }
};

// Gives every handler class a plain function of the same type, which is what lets the tables be
// constant.
template <typename Handler>
std::unique_ptr<ExcelRecordHandler> make(ExcelHandler& owner, std::uint16_t length) {
    return std::make_unique<Handler>(owner, length);
}

using Row = ExcelRecordHandler::Row;

// BOF and EOF stand here alone although worksheets have them as well, so a lookup for a sheet has
// to go through find. For BOF the length must match the 16 bytes it writes, since it puts length_
// in its header.
constexpr Row globalRows[] = {
    {ExcelId::bof, false, 16, make<ExcelBOFHandler>},
    {ExcelId::eof, false, 0, make<ExcelEOFHandler>},
    {ExcelId::sst, true, 8224, make<ExcelSSTHandler>},
    {ExcelId::xf, true, 20, make<ExcelXFHandler>},
    {ExcelId::font, true, 26, make<ExcelFontHandler>},
    {ExcelId::palette, true, 226, make<ExcelPaletteHandler>},
    {ExcelId::format, true, 8224, make<ExcelFormatHandler>},
    {ExcelId::boundSheet, true, 8224, make<ExcelBoundSheetHandler>},
    {ExcelId::supBook, true, 8224, make<ExcelSubBooHandler>},
    {ExcelId::window1, true, 18, make<ExcelWindow1Handler>},
};

// For the cell kinds that are written, the length goes into each header through writeCell and must
// be exact: the 6 bytes of row, column and XF index and 8 for a double make the 14 of NUMBER.
constexpr Row worksheetRows[] = {
    {ExcelId::mulRk, false, 0, make<ExcelMulRHandler>},
    {ExcelId::colInfo, false, 12, make<ExcelColInfoHandler>},
    {ExcelId::row, false, 0, make<ExcelRowHandler>},
    {ExcelId::formula, false, 0, make<ExcelFormulaHandler>},
    {ExcelId::string, false, 0, make<ExcelStringHandler>},
    {ExcelId::blank, false, 6, make<ExcelBlankHandler>},
    {ExcelId::mulBlank, false, 0, make<ExcelMulBlankHandler>},
    {ExcelId::label, false, 8224, make<ExcelLabelHandler>},
    {ExcelId::labelSst, false, 10, make<ExcelLabelSSTHandler>},
    {ExcelId::dimensions, false, 14, make<ExcelDimensionHandler>},
    {ExcelId::number, false, 14, make<ExcelNumberHandler>},
    {ExcelId::boolErr, false, 8, make<ExcelBoolErrHandler>},
    {ExcelId::rk, false, 10, make<ExcelRHandler>},
    {ExcelId::defColWidth, false, 2, make<ExcelDefColWidthHandler>},
    // Sheet settings that an import does not use, and DBCELL.
    {0x020B, true, 16, make<ExcelDummyHandler>},
    {0x000F, true, 2, make<ExcelDummyHandler>},
    {0x0011, true, 2, make<ExcelDummyHandler>},
    {0x0010, true, 8, make<ExcelDummyHandler>},
    {0x005F, true, 2, make<ExcelDummyHandler>},
    {0x002A, true, 2, make<ExcelDummyHandler>},
    {0x002B, true, 2, make<ExcelDummyHandler>},
    {0x0082, true, 2, make<ExcelDummyHandler>},
    {0x0080, true, 8, make<ExcelDummyHandler>},
    {0x0225, true, 4, make<ExcelDummyHandler>},
    {0x0081, true, 2, make<ExcelDummyHandler>},
    {0x0014, true, 0, make<ExcelDummyHandler>},
    {0x0015, true, 0, make<ExcelDummyHandler>},
    {0x0083, true, 2, make<ExcelDummyHandler>},
    {0x0084, true, 2, make<ExcelDummyHandler>},
    {0x00A1, true, 34, make<ExcelDummyHandler>},
    {0x023E, true, 18, make<ExcelDummyHandler>},
    {0x00D7, true, 0, make<ExcelDummyHandler>},
};

const Row* findIn(std::span<const Row> rows, std::uint16_t id) {
    for (const Row& row : rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

} // namespace

const Row* ExcelRecordHandler::findGlobal(std::uint16_t id) {
    return findIn(globalRows, id);
}

const Row* ExcelRecordHandler::findWorksheet(std::uint16_t id) {
    return findIn(worksheetRows, id);
}

// No id is in both tables, so the order doesn't change the result. Null means there is no handler;
// CONTINUE is such an id, since its body belongs to the record before it.
const Row* ExcelRecordHandler::find(std::uint16_t id) {
    const Row* row = findGlobal(id);
    return row ? row : findWorksheet(id);
}

bool ExcelRecordHandler::ReadRecord(ExcelByteStream& stream, ExcelRecord&) {
    return SkipRest(stream);
}

// Success without output, so a kind that has no writer doesn't stop the writing of a workbook.
bool ExcelRecordHandler::WriteRecord(ExcelByteStream&, ExcelWriteBuffer&) {
    return true;
}

// Sets consumed_ to the full length, so a second call does nothing. Handlers can call it after
// reading everything as well as after reading nothing.
bool ExcelRecordHandler::SkipRest(ExcelByteStream& stream) {
    if (consumed_ >= length_)
        return true;
    if (!stream.seek(stream.position() + room()))
        return false;
    consumed_ = length_;
    return true;
}

// The one place where bytes of a body are read, apart from skipping. A field that would reach past
// the end of the record is refused before the stream is touched, so a short record can't take
// bytes from the next one.
bool ExcelRecordHandler::get(ExcelByteStream& stream, void* out, std::size_t count) {
    if (count > room() || !stream.read(out, count))
        return false;
    consumed_ = static_cast<std::uint16_t>(consumed_ + count);
    return true;
}

bool ExcelRecordHandler::get8(ExcelByteStream& stream, std::uint8_t& value) {
    return get(stream, &value, 1);
}

bool ExcelRecordHandler::get16(ExcelByteStream& stream, std::uint16_t& value) {
    unsigned char bytes[2];
    if (!get(stream, bytes, 2))
        return false;
    value = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    return true;
}

// The low half comes first. If the second half fails, the value is untouched but the first two
// bytes are already consumed, so a failed read can't simply be repeated.
bool ExcelRecordHandler::get32(ExcelByteStream& stream, std::uint32_t& value) {
    std::uint16_t low = 0, high = 0;
    if (!get16(stream, low) || !get16(stream, high))
        return false;
    value = low | static_cast<std::uint32_t>(high) << 16;
    return true;
}

bool ExcelRecordHandler::getDouble(ExcelByteStream& stream, double& value) {
    std::uint32_t low = 0, high = 0;
    if (!get32(stream, low) || !get32(stream, high))
        return false;
    value = std::bit_cast<double>(low | static_cast<std::uint64_t>(high) << 32);
    return true;
}

// Unlike get, this doesn't check the room. The string writers must do so themselves before they
// call it, and the others must announce the right length in the header.
bool ExcelRecordHandler::put(ExcelByteStream& stream, const void* bytes, std::size_t count) {
    if (!stream.write(bytes, count))
        return false;
    consumed_ = static_cast<std::uint16_t>(consumed_ + count);
    return true;
}

bool ExcelRecordHandler::put8(ExcelByteStream& stream, std::uint8_t value) {
    return put(stream, &value, 1);
}

bool ExcelRecordHandler::put16(ExcelByteStream& stream, std::uint16_t value) {
    unsigned char bytes[2] = {static_cast<unsigned char>(value & 0xFF),
                              static_cast<unsigned char>(value >> 8)};
    return put(stream, bytes, 2);
}

bool ExcelRecordHandler::put32(ExcelByteStream& stream, std::uint32_t value) {
    return put16(stream, static_cast<std::uint16_t>(value & 0xFFFF)) &&
           put16(stream, static_cast<std::uint16_t>(value >> 16));
}

bool ExcelRecordHandler::putDouble(ExcelByteStream& stream, double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    return put32(stream, static_cast<std::uint32_t>(bits)) &&
           put32(stream, static_cast<std::uint32_t>(bits >> 32));
}

// Writes straight to the stream and not through put, so the four header bytes don't count in
// consumed_, which stands for the body alone.
bool ExcelRecordHandler::header(ExcelByteStream& stream, std::uint16_t id, std::uint32_t length) {
    return stream.writeU16(id) && stream.writeU16(static_cast<std::uint16_t>(length));
}

// The position is that of the length field, two bytes after the start of the record. The stream is
// put back where it was, so writing goes on at the end.
bool ExcelRecordHandler::PatchRecordLength(ExcelByteStream& stream, std::uint64_t position,
                                           std::uint16_t length) {
    std::uint64_t here = stream.position();
    return stream.seek(position) && stream.writeU16(length) && stream.seek(here);
}

// Returns complete with the text in the target, continues when the record ended first, or
// readError. After continues the target is untouched, and the caller must call again at the start
// of the next CONTINUE record with the same owner.
int ExcelRecordHandler::ReadUnicodeString(ExcelByteStream& stream, std::string& target,
                                          bool oneByteCount, bool optionByteAlways) {
    ExcelStringState& s = owner_.strings();
    if (!s.continues) {
        s.text.clear();
        s.richBytes = s.extendedBytes = 0;
        std::uint8_t shortCount = 0;
        std::uint16_t count = 0;
        if (oneByteCount ? !get8(stream, shortCount) : !get16(stream, count))
            return readError;
        // Counts characters, not bytes; how many bytes they take depends on the option byte of
        // each part.
        s.remaining = oneByteCount ? shortCount : count;
        std::uint8_t option = 0;
        // An empty text ends after its count, except in the shared-string table, where the option
        // byte is always there. If it is absent, option stays 0 and no formatting data is
        // expected.
        if ((optionByteAlways || s.remaining != 0) && !get8(stream, option))
            return readError;
        s.highByte = option & 0x01;
        s.richText = option & 0x08;
        s.extended = option & 0x04;
        std::uint16_t runs = 0;
        if (s.richText && !get16(stream, runs))
            return readError;
        // Each formatting run takes 4 bytes. They are counted here and skipped after the
        // characters.
        s.richBytes = 4u * runs;
        if (s.extended && !get32(stream, s.extendedBytes))
            return readError;
    } else if (s.remaining != 0) {
        // A continued part may use another character width than the first: one byte a character
        // before the break and two after it, for instance. The other flags were settled at the
        // start. If just formatting data is left, there is no option byte.
        std::uint8_t option = 0;
        if (!get8(stream, option))
            return readError;
        s.highByte = option & 0x01;
    }
    if (s.remaining != 0) {
        // Whole characters only: with 10 wide characters to go and 13 bytes left, 6 are read now
        // and 4 in the next record. No room for even one is not an error; the text then starts in
        // the next record.
        std::uint32_t characters = std::min(s.highByte ? room() / 2 : room(), s.remaining);
        std::vector<unsigned char> bytes(s.highByte ? 2 * characters : characters);
        if (!get(stream, bytes.data(), bytes.size()))
            return readError;
        if (s.highByte) {
            // The units are built from byte pairs, low byte first, so the result doesn't depend on
            // the byte order of the machine.
            std::u16string units(characters, u'\0');
            for (std::uint32_t i = 0; i < characters; ++i)
                units[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
            s.text += BaseDLL::toUtf8String(units);
        } else {
            std::string ansi(bytes.begin(), bytes.end());
            const char* utf8 = BaseDLL::ConvertAnsiToUtf8(ansi.c_str());
            s.text += utf8 ? utf8 : "";
        }
        s.remaining -= characters;
        // Characters still owed mean the record is used up, so the formatting data can't begin in
        // it either.
        if (s.remaining != 0) {
            s.continues = true;
            return continues;
        }
    }
    std::uint32_t skipRich = std::min(room(), s.richBytes);
    s.richBytes -= skipRich;
    // consumed_ doesn't yet include the formatting runs, so they are taken off the room by hand.
    // With 10 bytes left, 8 of runs and 6 of extended data, 8 and 2 are skipped now and 4 stay for
    // the next record.
    std::uint32_t skipExtended = std::min(room() - skipRich, s.extendedBytes);
    s.extendedBytes -= skipExtended;
    if (!stream.seek(stream.position() + skipRich + skipExtended))
        return readError;
    consumed_ = static_cast<std::uint16_t>(consumed_ + skipRich + skipExtended);
    if (s.richBytes != 0 || s.extendedBytes != 0) {
        s.continues = true;
        return continues;
    }
    s.continues = false;
    target = std::move(s.text);
    // A string that was moved from has no defined content, so it is emptied for the next text.
    s.text.clear();
    return complete;
}

// Returns complete when all is written, continues when the rest of this text is pending,
// startAgain when nothing of it was written and the caller must open a new record and repeat the
// call, or writeError.
int ExcelRecordHandler::WriteUnicodeString(ExcelByteStream& stream, const std::string& text,
                                           bool eightBit, bool oneByteCount) {
    ExcelStringState& s = owner_.strings();
    // The rest of the previous text must go out first, since its bytes come before this text in
    // the file. In a fresh CONTINUE record it starts with its own option byte.
    if (s.pending) {
        if (!s.pendingBytes.empty() && (room() == 0 || !put8(stream, s.eightBit ? 0x00 : 0x01)))
            return room() == 0 ? startAgain : writeError;
        int rest = WriteStringRest(stream);
        // The rest filled this record too and is still pending. This text hasn't begun, so the
        // caller is asked to come again with it.
        if (rest == continues)
            return startAgain;
        if (rest != complete)
            return writeError;
    }
    // Set after the rest of the previous text is out, because that rest still needed its own
    // width.
    s.eightBit = eightBit;
    std::uint32_t characters = 0;
    s.pendingBytes.clear();
    if (eightBit) {
        std::string ansi = ansiOf(text);
        s.pendingBytes.assign(ansi.begin(), ansi.end());
        characters = static_cast<std::uint32_t>(ansi.size());
    } else {
        std::u16string units = utf16Of(text);
        for (char16_t unit : units) {
            s.pendingBytes.push_back(static_cast<unsigned char>(unit & 0xFF));
            s.pendingBytes.push_back(static_cast<unsigned char>(unit >> 8));
        }
        characters = static_cast<std::uint32_t>(units.size());
    }
    const std::uint32_t limit = oneByteCount ? 0xFF : 0xFFFF;
    // Cuts the text to what the count can hold, 255 or 65535 characters, and the bytes with it, so
    // that count and data agree.
    if (characters > limit) {
        characters = limit;
        s.pendingBytes.resize(eightBit ? limit : 2 * limit);
    }
    // The count and the option byte may not be parted by the end of a record. The bytes prepared
    // above can be left behind: pending is false, so the repeated call builds them again.
    if (room() < (oneByteCount ? 2u : 3u))
        return startAgain;
    bool written = oneByteCount ? put8(stream, static_cast<std::uint8_t>(characters))
                                : put16(stream, static_cast<std::uint16_t>(characters));
    if (!written || !put8(stream, eightBit ? 0x00 : 0x01))
        return writeError;
    return WriteStringRest(stream);
}

// Writes as much of the pending bytes as the record holds, without a count or option byte, which
// the caller must have put before it.
int ExcelRecordHandler::WriteStringRest(ExcelByteStream& stream) {
    ExcelStringState& s = owner_.strings();
    std::size_t fits = s.pendingBytes.size();
    if (fits > room()) {
        // A wide character must not be split over two records, so an odd last byte is left free:
        // 8213 bytes of room take 8212. The record then ends one byte short, and its length is
        // patched to match.
        fits = s.eightBit ? room() : room() & ~1u;
        if (!put(stream, s.pendingBytes.data(), fits))
            return writeError;
        // What is left are exactly the bytes still to be written, so the next call can start at
        // the front again.
        s.pendingBytes.erase(s.pendingBytes.begin(),
                             s.pendingBytes.begin() + static_cast<std::ptrdiff_t>(fits));
        s.pending = true;
        return continues;
    }
    if (!put(stream, s.pendingBytes.data(), fits))
        return writeError;
    s.pendingBytes.clear();
    s.pending = false;
    return complete;
}

// Bit 0 says the value is to be divided by 100, bit 1 that it is an integer; the other 30 bits are
// the value. real stays 0 for an integer and integer stays 0 for a real.
ExcelRkValue ExcelRecordHandler::DecodeRK(std::uint32_t rk) {
    ExcelRkValue value;
    const bool hundredths = rk & 0x01;
    if (rk & 0x02) {
        // The shift is done on a signed number and so keeps the sign: 0xFFFFFFFE gives -1.
        std::int32_t integer = static_cast<std::int32_t>(rk) >> 2;
        if (!hundredths) {
            value.isInteger = true;
            value.integer = integer;
        } else if (integer % 100 == 0) {
            // A quotient without remainder stays an integer: 1200 in hundredths is the integer 12,
            // while 1234 is the real 12.34. rkKindOf tells the two apart by this flag.
            value.isInteger = true;
            value.integer = integer / 100;
        } else {
            value.real = integer / 100.0;
        }
        return value;
    }
    // The 30 bits are the top of a double whose other 34 bits are zero. 0x3FF00000 is 1.0, and
    // 0x3FF00001, with the hundredths bit, is 0.01.
    value.real = std::bit_cast<double>(static_cast<std::uint64_t>(rk & ~3u) << 32);
    if (hundredths)
        value.real /= 100.0;
    return value;
}

// Reads 20 bytes, which the caller must supply. EncodeXF puts the fields back in the same places,
// so a change to one needs the same change in the other.
void ExcelRecordHandler::DecodeXF(const unsigned char* b, ExcelXF& xf) {
    auto u16 = [&](int at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); };
    auto u32 = [&](int at) { return static_cast<std::uint32_t>(u16(at) | u16(at + 2) << 16); };
    xf.font = u16(0);
    xf.format = u16(2);
    std::uint16_t protection = u16(4);
    xf.locked = protection & 0x01;
    xf.hidden = (protection >> 1) & 0x01;
    xf.style = (protection >> 2) & 0x01;
    xf.parent = static_cast<std::uint16_t>(protection >> 4);
    // Byte 6 holds three fields: bits 0 to 2 horizontal, bit 3 wrap, bits 4 to 6 vertical. 0x21 is
    // horizontal 1, no wrap, vertical 2.
    xf.horizontal = b[6] & 0x07;
    xf.wrap = (b[6] >> 3) & 0x01;
    xf.vertical = (b[6] >> 4) & 0x07;
    xf.rotation = b[7];
    xf.indent = b[8] & 0x0F;
    xf.shrinkToFit = (b[8] >> 4) & 0x01;
    xf.merged = (b[8] >> 5) & 0x01;
    // A style XF has the meaning of these bits reversed. Inverting them here lets the rest of the
    // code treat a set flag alike for both kinds.
    std::uint8_t used = xf.style ? static_cast<std::uint8_t>(~b[9]) : b[9];
    xf.formatUsed = used & 0x04;
    xf.fontUsed = used & 0x08;
    xf.alignmentUsed = used & 0x10;
    xf.borderUsed = used & 0x20;
    xf.patternUsed = used & 0x40;
    xf.protectionUsed = used & 0x80;
    // Four line styles of 4 bits, two colours of 7 bits and the two diagonal flags fill the 32
    // bits. 0x04080011 gives left and right lines of style 1, both in colour 8.
    std::uint32_t borders = u32(10);
    xf.leftBorder = borders & 0x0F;
    xf.rightBorder = (borders >> 4) & 0x0F;
    xf.topBorder = (borders >> 8) & 0x0F;
    xf.bottomBorder = (borders >> 12) & 0x0F;
    xf.leftColour = (borders >> 16) & 0x7F;
    xf.rightColour = (borders >> 23) & 0x7F;
    xf.diagonalDown = (borders >> 30) & 0x01;
    xf.diagonalUp = (borders >> 31) & 0x01;
    // Here the three colours of 7 bits come first, then the diagonal line in bits 21 to 24 and the
    // fill pattern in bits 26 to 31. Bit 25 belongs to no field.
    std::uint32_t more = u32(14);
    xf.topColour = more & 0x7F;
    xf.bottomColour = (more >> 7) & 0x7F;
    xf.diagonalColour = (more >> 14) & 0x7F;
    xf.diagonalLine = (more >> 21) & 0x0F;
    xf.fillPattern = static_cast<std::uint8_t>((more >> 26) & 0x3F);
    // Two colours of 7 bits, wide enough for indexes past the palette: 64 and 65 together are
    // 0x20C0.
    std::uint16_t pattern = u16(18);
    xf.patternColour = pattern & 0x7F;
    xf.patternBackground = (pattern >> 7) & 0x7F;
}

// Fills all 20 bytes. Each field is masked to its width, so a value that is too large loses its
// upper bits and can't spill into its neighbour.
void ExcelRecordHandler::EncodeXF(const ExcelXF& xf, unsigned char* b) {
    auto set16 = [&](int at, std::uint32_t value) {
        b[at] = static_cast<unsigned char>(value & 0xFF);
        b[at + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
    };
    auto set32 = [&](int at, std::uint32_t value) {
        set16(at, value & 0xFFFF);
        set16(at + 2, value >> 16);
    };
    set16(0, xf.font);
    set16(2, xf.format);
    set16(4, (xf.locked & 1u) | (xf.hidden & 1u) << 1 | (xf.style & 1u) << 2 |
                 static_cast<std::uint32_t>(xf.parent & 0x0FFF) << 4);
    b[6] = static_cast<unsigned char>((xf.horizontal & 7) | (xf.wrap & 1) << 3 |
                                      (xf.vertical & 7) << 4);
    b[7] = xf.rotation;
    b[8] = static_cast<unsigned char>((xf.indent & 0x0F) | (xf.shrinkToFit & 1) << 4 |
                                      (xf.merged & 1) << 5);
    std::uint8_t used = static_cast<std::uint8_t>(xf.formatUsed << 2 | xf.fontUsed << 3 |
                                                  xf.alignmentUsed << 4 | xf.borderUsed << 5 |
                                                  xf.patternUsed << 6 | xf.protectionUsed << 7);
    // For a style XF the flags are inverted again, and the mask keeps the two lowest bits clear.
    // With just fontUsed set, 0x08 becomes 0xF4, the value that most style entries of a new
    // workbook have.
    b[9] = xf.style ? static_cast<unsigned char>(~used & 0xFC) : used;
    set32(10, (xf.leftBorder & 0x0Fu) | (xf.rightBorder & 0x0Fu) << 4 |
                  (xf.topBorder & 0x0Fu) << 8 | (xf.bottomBorder & 0x0Fu) << 12 |
                  (xf.leftColour & 0x7Fu) << 16 | (xf.rightColour & 0x7Fu) << 23 |
                  static_cast<std::uint32_t>(xf.diagonalDown) << 30 |
                  static_cast<std::uint32_t>(xf.diagonalUp) << 31);
    // Without patternUsed the pattern is written as 0. FindOrAddXF relies on this: ExcelCellFormat
    // starts out with fillPattern 1, which must not show in a cell for which no fill was asked.
    std::uint32_t pattern = xf.patternUsed ? xf.fillPattern & 0x3Fu : 0u;
    set32(14, (xf.topColour & 0x7Fu) | (xf.bottomColour & 0x7Fu) << 7 |
                  (xf.diagonalColour & 0x7Fu) << 14 | (xf.diagonalLine & 0x0Fu) << 21 |
                  pattern << 26);
    set16(18, (xf.patternColour & 0x7Fu) | (xf.patternBackground & 0x7Fu) << 7);
}
