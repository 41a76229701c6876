/*
 * Moves a list's cells into and out of Excel workbook files. For writing, SheetWriter turns the
 * cells into records in an ExcelWriteBuffer, which ExcelFileHandler then puts in the file; the
 * file must be opened before the buffer is filled. For reading, SheetReader takes records one at a
 * time, first the workbook's globals and then one sheet, and fills a separate table that replaces
 * the list's contents only after the whole read has succeeded. Dates are converted between seconds
 * from the base year and Excel's day serials, and failures are reported through one helper.
 */
#include "KorvantCore/lists/ListExcelExchange.h"

#include "KorvantBase/PhysDate.h"
#include "KorvantCore/dataio/ExcelFileHandler.h"
#include "KorvantCore/dataio/ExcelWriteBuffer.h"
#include "KorvantCore/lists/ErrorString.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/storage/CompoundFile.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Each of these numbers both loads the message text and becomes the error number in a script
// result.
constexpr std::uint32_t cannotReadMessage = 8291;
constexpr std::uint32_t cannotWriteMessage = 8292;
constexpr std::uint32_t cannotOpenMessage = 8369;
// A BIFF8 worksheet's size.
constexpr std::int32_t excelColumns = 256;
constexpr std::int32_t excelRows = 65536;
constexpr double secondsPerDay = 86400.0;

// With a result, a quiet call sets false and any other sets an error. Without a result the message
// is shown on screen, whatever quiet says. The return value is false in each case, so callers can
// return the call itself.
bool fail(TransientObject* result, bool quiet, std::uint32_t number, ResMessage message) {
    if (result) {
        if (quiet)
            result->setBoolean(false);
        else
            result->setError(number, message.formatUtf8());
    } else {
        message.showError();
    }
    return false;
}

// Days from 1 January 1900 (serial 1) to the start of the base year, plus one for the serial's
// origin and one for the leap day 1900 never had.
double dayOffset(int baseYear) {
    // For a base year of 1970, d is 70 and the sum is 25550 + 17 - 0 + 0 + 2 = 25569, Excel's
    // serial for 1 January 1970.
    const int d = baseYear - 1900;
    return 365.0 * d + (d >> 2) - d / 100 + d / 400 + 2;
}

// Writes the list's range into the buffer's sheet.
class SheetWriter {
public:
    // The list must have a format, which is used here without a check. Index lines are written if
    // the format has them, so the sheet's first column is list column 0 or 1 accordingly. The last
    // row is never before the first, so an empty list still gives one row.
    SheetWriter(List& list, ExcelWriteBuffer& buffer) : list_(list), buffer_(buffer) {
        ListFormat& format = *list.format();
        firstColumn_ = format.hasRowIndex() ? 0 : 1;
        firstRow_ = format.hasColumnIndex() ? 0 : 1;
        lastColumn_ = list.columnCount();
        lastRow_ = std::max(list.lastUsedRow(), firstRow_);
    }

    // Must hold before write is called, since sheet positions are narrowed to 16 bits there. List
    // columns 1 to 256 just fit, as do rows 1 to 65536.
    bool fits() const {
        return lastColumn_ - firstColumn_ < excelColumns && lastRow_ - firstRow_ < excelRows;
    }

    // Into a buffer that holds the workbook's globals: the export's font and formats come after
    // the workbook's own, which its kept sheets' cells point at.
    void write() {
        font_ = buffer_.DefaultFontDescription();
        const std::uint16_t font = buffer_.FindOrAddFont(font_);
        // Used for the cells pushed straight into the buffer's lists; those added through
        // AddNumberCell and AddStringCell pass the look and font instead.
        xf_ = buffer_.FindOrAddXF(&look_, font, 255, 0);
        const std::uint16_t columnXf = buffer_.FindOrAddXF(&look_, font, 255, 1);
        ListFormat& format = *list_.format();
        for (std::int32_t column = firstColumn_; column <= lastColumn_; ++column) {
            auto x = static_cast<std::uint16_t>(column - firstColumn_);
            // The file counts widths in 256ths of a character: a width of 12 becomes 3072. The
            // limit of 255 keeps the product, at most 65280, within 16 bits.
            auto width = static_cast<std::uint16_t>(
                std::clamp<int>(format.getColumnWidth(column), 0, 255) * 256);
            buffer_.columns.push_back({x, x, width, columnXf, 0, 0});
            const std::uint8_t type = format.getColumnDataType(column);
            for (std::int32_t row = firstRow_; row <= lastRow_; ++row)
                writeCell(column, row, type);
        }
        // The ends are one past the last row and column: list rows 1 to 10 and columns 1 to 3 give
        // 0, 10, 0, 3. The row end needs the wider type, since a full sheet's 65536 does not fit
        // in 16 bits.
        buffer_.dimensions = {0, static_cast<std::uint32_t>(lastRow_ - firstRow_ + 1), 0,
                              static_cast<std::uint16_t>(lastColumn_ - firstColumn_ + 1)};
    }

private:
    // The value's own kind chooses the record. The column's type decides only the date format, so
    // a date in a column of another type is written as a serial without one.
    void writeCell(std::int32_t column, std::int32_t row, std::uint8_t type) {
        TransientObject value;
        list_.getCell(column, row, value);
        const auto x = static_cast<std::uint16_t>(column - firstColumn_);
        const auto y = static_cast<std::uint16_t>(row - firstRow_);
        const char* dateFormat = type == ldtDate       ? "dd/mm/yyyy"
                                 : type == ldtDateTime ? "dd/mm/yyyy\\ hh:mm:ss.000"
                                                       : nullptr;
        switch (value.getKind()) {
        case TransientObject::kindInteger:
            // An RK record holds 30 bits of an integer; a larger one goes as a double.
            if (value.getInteger() < ExcelWriteBuffer::IntegerCell::rkMin ||
                value.getInteger() > ExcelWriteBuffer::IntegerCell::rkMax)
                buffer_.AddNumberCell(value.getInteger(), y, x, &look_, &font_, nullptr);
            else
                buffer_.integerCells.push_back({y, x, xf_, value.getInteger()});
            break;
        // These kinds, times included, go out as their plain number; only dates and date-times are
        // turned into serials.
        case TransientObject::kindReal:
        case TransientObject::kindLength:
        case TransientObject::kindWeight:
        case TransientObject::kindSpeed:
        case TransientObject::kindTime:
            buffer_.AddNumberCell(value.getNumber(), y, x, &look_, &font_, dateFormat);
            break;
        case TransientObject::kindDate:
        case TransientObject::kindDateTime:
            buffer_.AddNumberCell(
                ListExcelExchange::serialOfSeconds(value.getNumber(), PhysDate::getBaseYear()), y,
                x, &look_, &font_, dateFormat);
            break;
        case TransientObject::kindBoolean:
            buffer_.booleanCells.push_back(
                {y, x, xf_, value.getBoolean() ? std::uint8_t{1} : std::uint8_t{0}});
            break;
        // A null string is written as an empty text.
        case TransientObject::kindString:
            buffer_.AddStringCell(value.getString() ? value.getString() : "", y, x, &look_, &font_);
            break;
        // An empty cell still gets a record, which carries the cell format.
        case TransientObject::kindVoid:
            buffer_.emptyCells.push_back({y, x, xf_});
            break;
        default:
            // Objects, paths, lists and the rest have no cell of their own in a workbook.
            break;
        }
    }

    List& list_;
    ExcelWriteBuffer& buffer_;
    ExcelCellFormat look_;
    ExcelFontDescription font_;
    std::int32_t firstColumn_, firstRow_, lastColumn_, lastRow_;
    // Set by write before the first cell is written.
    std::uint16_t xf_ = 0;
};

// Reads the chosen sheet's cells into a table, typing its columns by the values read.
class SheetReader {
public:
    SheetReader(List& list, Table& table, ExcelFileHandler& handler, const std::string& sheet,
                const ListExcelExchange::SheetChoice& ask)
        : table_(table), handler_(handler), sheet_(sheet), ask_(ask) {
        // The index lines of the list being filled decide where the sheet begins: if it shows a
        // row index, the sheet's first column goes to column 0, otherwise to column 1. The table
        // takes over both index flags so that it has the same layout.
        ListFormat& format = *list.format();
        targetColumn_ = format.hasRowIndex() ? 0 : 1;
        targetRow_ = format.hasColumnIndex() ? 0 : 1;
        table.format()->setFlags(static_cast<std::uint8_t>(
            (table.format()->flags() & ~(ListFormat::rowIndexFlag | ListFormat::columnIndexFlag)) |
            (format.flags() & (ListFormat::rowIndexFlag | ListFormat::columnIndexFlag))));
        // The type a column of the fresh table has before any value is read; retype compares
        // against it.
        defaultType_ = table.format()->getColumnDataType(1);
    }

    // The failure's text, empty on success.
    std::string read() {
        handler_.Reset();
        // The workbook's globals come first and are closed by an end record. Until then, records
        // only build up the model, such as the sheet names and shared strings. At that end record
        // the sheet is chosen and sought, and the next end record finishes the read.
        bool globals = true;
        for (;;) {
            if (!handler_.ReadNextRecord(model_))
                return handler_.lastError();
            switch (model_.recordId) {
            case ExcelId::endOfStream:
                // A stream that stops inside the sheet counts as a complete read; one that stops
                // in the globals has no sheet to offer.
                return globals ? "no worksheet" : "";
            case ExcelId::eof:
                if (!globals)
                    return "";
                globals = false;
                if (std::string failure = chooseSheet(); !failure.empty())
                    return failure;
                break;
            default:
                if (!globals)
                    if (std::string failure = take(); !failure.empty())
                        return failure;
                break;
            }
        }
    }

private:
    // A workbook with a single sheet gives that sheet whatever name was asked for. Among several,
    // a given name is looked up without regard to ASCII case; without a name the caller's function
    // is asked, and without that too the first sheet is taken.
    std::string chooseSheet() {
        if (model_.sheets.empty())
            return "no worksheet";
        std::size_t index = 0;
        if (model_.sheets.size() > 1 && !sheet_.empty()) {
            while (index < model_.sheets.size() &&
                   !ExcelRecord::sameNameNoAsciiCase(model_.sheets[index].name, sheet_))
                ++index;
            if (index == model_.sheets.size())
                return "no worksheet " + sheet_;
        } else if (model_.sheets.size() > 1 && ask_) {
            std::vector<std::string> names;
            for (const auto& entry : model_.sheets)
                names.push_back(entry.name);
            // No choice and an index past the end both end the read with a failure.
            const std::optional<std::size_t> chosen = ask_(names);
            if (!chosen || *chosen >= names.size())
                return "no worksheet chosen";
            index = *chosen;
        }
        return handler_.SeekToSheet(index, model_) ? "" : "File read error";
    }

    // Handles one record of the sheet. An empty return means carry on, also for records that are
    // ignored; any other text ends the whole read.
    std::string take() {
        TransientObject value;
        switch (model_.recordId) {
        // The used area's corner becomes the table's first cell, so a sheet whose data starts at
        // row 4, column 2 is not read with empty lines before it. This must come before the cells,
        // whose positions are counted from it.
        case ExcelId::dimensions:
            firstRow_ = model_.dimensions.firstRow;
            firstColumn_ = model_.dimensions.firstColumn;
            return "";
        case ExcelId::number:
            return numberCell(model_.column, model_.kind, false, 0, model_.number);
        case ExcelId::rk:
            return numberCell(model_.column, model_.rkKind, model_.rk.isInteger, model_.rk.integer,
                              model_.rk.real);
        // One record holds a run of neighbouring cells in one row, and the i-th item belongs to
        // the first column plus i.
        case ExcelId::mulRk:
            for (std::size_t i = 0; i < model_.mulRkItems.size(); ++i) {
                const ExcelMulRkItem& item = model_.mulRkItems[i];
                std::string failure =
                    numberCell(static_cast<std::uint32_t>(model_.firstColumn + i), item.kind,
                               item.value.isInteger, item.value.integer, item.value.real);
                if (!failure.empty())
                    return failure;
            }
            return "";
        case ExcelId::formula:
            switch (model_.kind) {
            // A formula's text result follows in a string record that has no position of its own,
            // so the cell's place is kept until then.
            case excelText:
                pendingColumn_ = model_.column;
                pendingRow_ = model_.row;
                return "";
            case excelBoolean:
                value.setBoolean(model_.formulaValue != 0);
                return store(model_.column, model_.row, ldtBoolean, value);
            // A formula's error code is stored as an integer, whereas a plain error cell, in the
            // boolErr case, is left empty.
            case excelError:
                value.setInteger(model_.formulaValue);
                return store(model_.column, model_.row, ldtInteger, value);
            default:
                return numberCell(model_.column, model_.kind, false, 0, model_.number);
            }
        case ExcelId::string:
            value.setString(model_.text.c_str());
            return store(pendingColumn_, pendingRow_, ldtString, value);
        case ExcelId::label:
            // Stored by the record that completes its text.
            if (model_.textPending)
                return "";
            value.setString(model_.text.c_str());
            return store(model_.column, model_.row, ldtString, value);
        case ExcelId::labelSst:
            // An index past the shared strings gives an error cell. Type 0 makes store leave the
            // column's type alone.
            if (model_.sharedString >= model_.sharedStrings.size()) {
                value.setOwnedObject(TransientObject::kindErrorCell,
                                     new ErrorString("", ErrorString::value), true);
                return store(model_.column, model_.row, 0, value);
            }
            value.setString(model_.sharedStrings[model_.sharedString].c_str());
            return store(model_.column, model_.row, ldtString, value);
        case ExcelId::boolErr:
            if (model_.errorFlag)
                return "";
            value.setBoolean(model_.boolValue != 0);
            return store(model_.column, model_.row, ldtBoolean, value);
        default:
            return "";
        }
    }

    // The kind decides what the number means, and any kind without a case of its own becomes a
    // real. The row comes from the current record.
    std::string numberCell(std::uint32_t column, std::uint8_t kind, bool isInteger,
                           std::int32_t integer, double real) {
        TransientObject value;
        std::uint8_t type = ldtReal;
        const double number = isInteger ? integer : real;
        switch (kind) {
        case excelInteger:
            // Converting a double outside the 32-bit range to an integer is undefined, so this
            // ends the read instead. The negated comparison catches NaN as well. Fractions are
            // dropped: 3.7 becomes 3.
            if (!isInteger && !(std::fabs(real) < 2147483648.0))
                return "number out of range";
            value.setInteger(isInteger ? integer : static_cast<std::int32_t>(real));
            type = ldtInteger;
            break;
        case excelTime:
            value.setTime(number);
            type = ldtTime;
            break;
        case excelDate:
            value.setDate(ListExcelExchange::secondsOfSerial(number, PhysDate::getBaseYear()));
            type = ldtDate;
            break;
        case excelDateTime:
            value.setDateTime(ListExcelExchange::secondsOfSerial(number, PhysDate::getBaseYear()));
            type = ldtDateTime;
            break;
        default:
            value.setNumber(TransientObject::kindReal, number);
            break;
        }
        return store(column, model_.row, type, value);
    }

    // A value at its list cell; the column's type follows it.
    std::string store(std::uint32_t excelColumn, std::uint32_t excelRow, std::uint8_t type,
                      const TransientObject& value) {
        // The two lower bounds are tested first because the subtractions are unsigned and would
        // wrap round to huge values.
        if (excelColumn < firstColumn_ || excelRow < firstRow_ ||
            excelColumn - firstColumn_ >= static_cast<std::uint32_t>(excelColumns) ||
            excelRow - firstRow_ >= static_cast<std::uint32_t>(excelRows))
            return "cell outside the sheet's dimensions";
        // With a target column of 1 and a sheet area starting at column 2, Excel column 5 goes to
        // list column 4.
        const auto column = static_cast<std::int32_t>(targetColumn_ + excelColumn - firstColumn_);
        const auto row = static_cast<std::int32_t>(targetRow_ + excelRow - firstRow_);
        // The column's type is settled before the value is set, so that the converting setter
        // meets the new type. Error cells go in unconverted.
        if (type != 0)
            retype(column, row, type);
        if (value.getKind() == TransientObject::kindErrorCell)
            table_.setCell(column, row, value, false);
        else
            table_.setCellConverted(column, row, value);
        return "";
    }

    void retype(std::int32_t column, std::int32_t row, std::uint8_t incoming) {
        // Slot 0 types the column-index row.
        const auto slot = static_cast<std::size_t>(row == 0 ? 0 : column + 1);
        if (slot >= types_.size())
            types_.resize(slot + 1, 0);
        std::uint8_t& recorded = types_[slot];
        // The recorded type moves with the values: 1 gives integer, a following 2.5 makes it real,
        // and a text makes it string, which no later value changes. An integer or real column that
        // meets a boolean becomes string too. Pairs without a rule keep the recorded type.
        std::uint8_t next = recorded;
        if (recorded == 0)
            next = incoming;
        else if (incoming == ldtString)
            next = ldtString;
        else if ((recorded == ldtInteger || recorded == ldtReal) && incoming == ldtBoolean)
            next = ldtString;
        else if (incoming == ldtReal &&
                 (recorded == ldtBoolean || recorded == ldtInteger || recorded == ldtTime ||
                  recorded == ldtDate || recorded == ldtDateTime))
            next = ldtReal;
        else if ((recorded == ldtDate || recorded == ldtDateTime) && incoming == ldtTime)
            next = ldtTime;
        else if (recorded == ldtDate && incoming == ldtDateTime)
            next = ldtDateTime;
        const bool first = recorded == 0;
        recorded = next;
        // The column-index row has its type recorded but never changes a column's type, so
        // headings above numbers do not turn the column into text.
        if (row == 0)
            return;
        // The first value is compared with the default type and later ones with the column's
        // present type, so the table is changed only when the type really differs.
        if ((first && next != defaultType_) ||
            (!first && next != table_.format()->getColumnDataType(column)))
            table_.setColumnDataType(column, next);
    }

    Table& table_;
    ExcelFileHandler& handler_;
    std::string sheet_;
    const ListExcelExchange::SheetChoice& ask_;
    ExcelRecord model_;
    // Type by slot, with 0 for no value yet: slot 0 is the column-index row and slot n + 1 is list
    // column n.
    std::vector<std::uint8_t> types_;
    std::uint8_t defaultType_ = 0;
    std::int32_t targetColumn_ = 1, targetRow_ = 1;
    std::uint32_t firstColumn_ = 0, firstRow_ = 0;
    // Place of the last formula with a text result, used by the string record after it.
    std::uint32_t pendingColumn_ = 0, pendingRow_ = 0;
};

} // namespace

// Day 0 is the start of the base year: with 1970, 43200 seconds give 0.5 + 25569 = 25569.5, noon
// on 1 January.
double ListExcelExchange::serialOfSeconds(double seconds, int baseYear) {
    return seconds / secondsPerDay + dayOffset(baseYear);
}

// The inverse of serialOfSeconds: with 1970, serial 25570.25 gives 1.25 days, or 108000 seconds.
double ListExcelExchange::secondsOfSerial(double serial, int baseYear) {
    return (serial - dayOffset(baseYear)) * secondsPerDay;
}

bool ListExcelExchange::writeExcelFile(List& list, const std::filesystem::path& path,
                                       const std::string& sheet, TransientObject* result,
                                       bool quiet) {
    ExcelWriteBuffer buffer;
    SheetWriter writer(list, buffer);
    // An empty sheet name or a list too large for a sheet is refused before the file is opened.
    if (sheet.empty() || !writer.fits())
        return fail(result, quiet, cannotWriteMessage, ResMessage::loadUtf8(cannotWriteMessage));
    ExcelFileHandler handler(path);
    if (!handler.OpenForWriting(buffer, true))
        return fail(result, quiet, cannotWriteMessage, ResMessage::loadUtf8(cannotWriteMessage));
    // Both this and the cells must follow OpenForWriting, because the buffer then holds the
    // workbook's own sheets, fonts and formats and the new ones are added after them.
    buffer.AddSheetName(sheet);
    writer.write();
    // The outcome is kept so that the file is closed before a failure is reported.
    bool written = handler.WriteWorkbook(buffer);
    handler.Close();
    if (!written)
        return fail(result, quiet, cannotWriteMessage, ResMessage::loadUtf8(cannotWriteMessage));
    if (result)
        result->setBoolean(true);
    return true;
}

bool ListExcelExchange::readExcelFile(List& list, const std::filesystem::path& path,
                                      const std::string& sheet, TransientObject* result, bool quiet,
                                      const SheetChoice& ask) {
    const std::string name = path.string();
    // Workbooks in the binary .xls format are compound files. An .xlsx file is a zip archive and
    // ends here with the message that it cannot be opened.
    if (path.empty() || !CompoundFile::isCompoundFile(path))
        return fail(result, quiet, cannotOpenMessage,
                    ResMessage::loadUtf8With2(cannotOpenMessage, MsgArg::fromString(name.c_str()),
                                              MsgArg::fromString("no compound file")));
    ExcelFileHandler handler(path);
    if (!handler.OpenForReading(true))
        return fail(result, quiet, cannotReadMessage, ResMessage::loadUtf8(cannotReadMessage));
    // The sheet is read into a table of its own, so a read that fails halfway leaves the list
    // unchanged.
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    std::string failure = SheetReader(list, *table, handler, sheet, ask).read();
    handler.Close();
    if (!failure.empty())
        return fail(result, quiet, cannotReadMessage, ResMessage::loadUtf8(cannotReadMessage));
    // The list takes over the finished table, and one notification then covers all its cells.
    list.assignFrom(*table, true);
    list.notifyChanged(-1, -1, List::cellWriteKinds);
    if (result)
        result->setBoolean(true);
    return true;
}

// Looks at the extension alone, not at the file, and ignores ASCII case: Book.XLSX counts.
bool ListExcelExchange::namesOpenXmlWorkbook(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return extension == ".xlsx" || extension == ".xlsm" || extension == ".xlsb";
}

// Report.xlsx becomes Report.xls, while a name with an extension outside those three comes back
// unchanged.
std::filesystem::path ListExcelExchange::nameOfWrittenFormat(std::filesystem::path path) {
    if (namesOpenXmlWorkbook(path))
        path.replace_extension(".xls");
    return path;
}

// Any failure gives an empty vector, with no message. The file test takes an error code so that a
// path it cannot examine does not throw.
std::vector<std::string> ListExcelExchange::sheetNames(const std::filesystem::path& path) {
    std::vector<std::string> names;
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error) ||
        !CompoundFile::isCompoundFile(path))
        return names;
    ExcelFileHandler handler(path);
    if (!handler.OpenForReading(false))
        return names;
    // The sheets are listed in the workbook's globals, which its first end record closes.
    ExcelRecord model;
    // The body is empty because each read adds to the model; stopping at the first end record
    // avoids reading any sheet's cells.
    while (handler.ReadNextRecord(model) && model.recordId != ExcelId::eof &&
           model.recordId != ExcelId::endOfStream) {
    }
    for (const auto& entry : model.sheets)
        names.push_back(entry.name);
    handler.Close();
    return names;
}
