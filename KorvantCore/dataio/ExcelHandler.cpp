#include "KorvantCore/dataio/ExcelHandler.h"

#include "KorvantCore/dataio/ExcelRecordHandler.h"
#include "KorvantCore/dataio/ExcelWriteBuffer.h"
#include "KorvantCore/util/MessageBox.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

constexpr std::uint16_t globalsWriteSequence[] = {
    ExcelId::bof,     ExcelId::window1,    ExcelId::font,    ExcelId::format, ExcelId::xf,
    ExcelId::palette, ExcelId::boundSheet, ExcelId::supBook, ExcelId::sst,    ExcelId::eof};

constexpr std::uint16_t worksheetWriteSequence[] = {
    ExcelId::bof, ExcelId::defColWidth, ExcelId::dimensions, ExcelId::colInfo, ExcelId::labelSst,
    ExcelId::rk,  ExcelId::number,      ExcelId::boolErr,    ExcelId::blank,   ExcelId::eof};

// Global records of an existing workbook that the model takes over and writes anew.
constexpr std::uint16_t takenOver[] = {ExcelId::window1,    ExcelId::sst,    ExcelId::font,
                                       ExcelId::format,     ExcelId::xf,     ExcelId::palette,
                                       ExcelId::boundSheet, ExcelId::supBook};

// Global records of an existing workbook that the rewritten one leaves out.
constexpr std::uint16_t dropped[] = {0x00FF, 0x008C, 0x0160, 0x0293, 0x00DA, 0x01B7, 0x000E, 0x0022,
                                     0x008D, 0x0040, 0x01BC, 0x01AF, 0x0013, 0x0012, 0x0019, 0x009C,
                                     0x013D, 0x0161, 0x0042, 0x005C, 0x00E2, 0x00C1, 0x00E1};

constexpr const char* readErrorText = "File read error";

template <std::size_t N> bool among(const std::uint16_t (&ids)[N], std::uint16_t id) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// A record header; false when no complete header is there.
bool readHeader(ExcelByteStream& stream, std::uint16_t& id, std::uint16_t& length) {
    return stream.readU16(id) && stream.readU16(length);
}

// Copies one record whose header has been read.
bool copyRecord(ExcelByteStream& from, ExcelByteStream& to, std::uint16_t id,
                std::uint16_t length) {
    if (length > from.size() - from.position())
        return false;
    const unsigned char* data = from.bytes().data() + from.position();
    return to.writeU16(id) && to.writeU16(length) && to.write(data, length) &&
           from.seek(from.position() + length);
}

} // namespace

ExcelHandler::~ExcelHandler() = default;

void ExcelHandler::Reset() {
    sheetCounter_ = -1;
    strings_.clear();
}

void ExcelHandler::report(const char* text, bool show) {
    lastError_ = text;
    if (show)
        showMessageUtf8(text, buttonsOk, iconError);
}

void ExcelHandler::enterRecord(std::uint16_t id, ExcelRecord& model) {
    if (id == ExcelId::continued) {
        model.continued = true;
    } else {
        model.continued = false;
        currentRecordId_ = id;
        // A string runs on only into a CONTINUE record.
        strings_.continues = false;
    }
    model.recordId = static_cast<std::uint16_t>(currentRecordId_);
}

bool ExcelHandler::ReadNextRecord(ExcelRecord& model) {
    if (!input_)
        return false;
    ExcelByteStream& stream = *input_;
    for (;;) {
        std::uint16_t id = 0, length = 0;
        if (stream.atEnd()) {
            model.recordId = ExcelId::endOfStream;
            return true;
        }
        if (!stream.readU16(id)) {
            report(readErrorText, true);
            return false;
        }
        if (id == 0) {
            model.recordId = ExcelId::endOfStream;
            return true;
        }
        if (!stream.readU16(length) || length > stream.size() - stream.position()) {
            report(readErrorText, true);
            return false;
        }
        const std::uint64_t dataStart = stream.position();
        enterRecord(id, model);
        const ExcelRecordHandler::Row* row =
            ExcelRecordHandler::find(static_cast<std::uint16_t>(currentRecordId_));
        if (!row) {
            stream.seek(dataStart + length);
            return true;
        }
        bool read = row->create(*this, length)->ReadRecord(stream, model);
        stream.seek(dataStart + length);
        if (!read) {
            report(readErrorText, true);
            return false;
        }
        if (model.recordId == ExcelId::bof && !model.continued &&
            model.bof.type == ExcelId::bofWorksheet)
            ++sheetCounter_;
        if (!row->absorb)
            return true;
    }
}

bool ExcelHandler::SeekToSheet(std::size_t index, const ExcelRecord& model) {
    if (!input_ || index >= model.sheets.size())
        return false;
    return input_->seek(model.sheets[index].bofPosition);
}

bool ExcelHandler::ImportGlobalsForUpdate(ExcelWriteBuffer& model) {
    ExcelByteStream& input = *input_;
    if (input.size() == 0)
        return true;
    input.seek(0);
    std::uint32_t previousTakenOver = 0;
    for (;;) {
        std::uint16_t id = 0, length = 0;
        if (!readHeader(input, id, length) || id == 0 || length > input.size() - input.position())
            return false;
        const std::uint64_t dataStart = input.position();
        if (among(dropped, id)) {
            input.seek(dataStart + length);
        } else {
            enterRecord(id, model);
            const auto current = static_cast<std::uint16_t>(currentRecordId_);
            const ExcelRecordHandler::Row* row = ExcelRecordHandler::findGlobal(current);
            std::unique_ptr<ExcelRecordHandler> handler;
            if (row && among(takenOver, current))
                handler = row->create(*this, length);
            else
                currentRecordId_ = id;
            if (currentRecordId_ == ExcelId::bof && !scratch_)
                scratch_ = std::make_unique<ExcelByteStream>();
            if (handler) {
                bool read = handler->ReadRecord(input, model);
                input.seek(dataStart + length);
                if (!read)
                    return false;
                if (currentRecordId_ != previousTakenOver) {
                    previousTakenOver = currentRecordId_;
                    if (!scratch_ || !scratch_->writeU16(current) || !scratch_->writeU16(0))
                        return false;
                }
            } else if (!scratch_ || !copyRecord(input, *scratch_, id, length)) {
                return false;
            }
        }
        if (id == ExcelId::eof)
            return true;
    }
}

bool ExcelHandler::WriteWorkbook(ExcelWriteBuffer& model) {
    if (!output_)
        return false;
    ExcelByteStream& output = *output_;
    if (scratch_) {
        if (!writeUpdatedGlobals(*scratch_, model))
            return false;
    } else {
        for (std::uint16_t id : globalsWriteSequence) {
            const ExcelRecordHandler::Row* row = ExcelRecordHandler::findGlobal(id);
            if (id == ExcelId::bof) {
                model.bof.type = ExcelId::bofGlobals;
                model.bof.history = 0xC1;
            }
            if (!row->create(*this, row->writeLength)->WriteRecord(output, model))
                return false;
        }
    }
    for (std::size_t index = 0; index < model.sheets.size(); ++index) {
        const ExcelSheet& sheet = model.sheets[index];
        const std::uint64_t start = output.position();
        // A sheet without its BOUNDSHEET record could never be found again.
        if (sheet.offsetField == 0 || start > 0xFFFFFFFFu || !output.seek(sheet.offsetField) ||
            !output.writeU32(static_cast<std::uint32_t>(start)) || !output.seek(start))
            return false;
        const bool written =
            sheet.bofPosition != 0 ? CopySheet(index, model) : WriteNewSheet(model);
        if (!written)
            return false;
    }
    return true;
}

bool ExcelHandler::writeGlobal(std::uint16_t id, ExcelWriteBuffer& model) {
    const ExcelRecordHandler::Row* row = ExcelRecordHandler::findGlobal(id);
    model.recordId = id;
    return row && row->create(*this, row->writeLength)->WriteRecord(*output_, model);
}

bool ExcelHandler::writeUpdatedGlobals(ExcelByteStream& scratch, ExcelWriteBuffer& model) {
    constexpr std::size_t globalsCount = std::size(globalsWriteSequence);
    const auto sequenceIndex = [](std::uint16_t id) {
        return static_cast<std::size_t>(
            std::find(std::begin(globalsWriteSequence), std::end(globalsWriteSequence), id) -
            std::begin(globalsWriteSequence));
    };
    // The records regenerated in the places the old workbook had them.
    std::array<bool, globalsCount> placed{};
    scratch.seek(0);
    for (std::uint16_t id = 0, length = 0; readHeader(scratch, id, length) && id != ExcelId::eof;) {
        if (const std::size_t index = sequenceIndex(id); index < globalsCount)
            placed[index] = true;
        if (!scratch.seek(scratch.position() + length))
            return false;
    }
    // One the old workbook lacked (a workbook of numbers only has no SST) goes before the
    // next one of the sequence that it had, at the latest before EOF.
    std::size_t next = 1;
    const auto writeMissingBefore = [&](std::size_t index) {
        for (; next < index; ++next)
            if (!placed[next] && !writeGlobal(globalsWriteSequence[next], model))
                return false;
        next = std::max(next, index + 1);
        return true;
    };
    scratch.seek(0);
    for (;;) {
        std::uint16_t id = 0, length = 0;
        if (!readHeader(scratch, id, length))
            return false;
        const std::size_t index = sequenceIndex(id);
        if (id != ExcelId::bof && index < globalsCount && !writeMissingBefore(index))
            return false;
        if (id != ExcelId::bof && id != ExcelId::eof && index < globalsCount) {
            if (!writeGlobal(id, model))
                return false;
        } else if (!copyRecord(scratch, *output_, id, length)) {
            return false;
        }
        if (id == ExcelId::eof)
            return true;
    }
}

bool ExcelHandler::CopySheet(std::size_t index, ExcelWriteBuffer& model) {
    if (!input_ || !output_ || !SeekToSheet(index, model))
        return false;
    int depth = 0;
    do {
        std::uint16_t id = 0, length = 0;
        if (!readHeader(*input_, id, length) || !copyRecord(*input_, *output_, id, length))
            return false;
        if (id == ExcelId::bof)
            ++depth;
        else if (id == ExcelId::eof)
            --depth;
    } while (depth > 0);
    return true;
}

bool ExcelHandler::WriteNewSheet(ExcelWriteBuffer& model) {
    if (!output_)
        return false;
    for (std::uint16_t id : worksheetWriteSequence) {
        const ExcelRecordHandler::Row* row = ExcelRecordHandler::find(id);
        if (id == ExcelId::bof) {
            model.bof.type = ExcelId::bofWorksheet;
            model.bof.history = 0xC9;
        }
        if (!row->create(*this, row->writeLength)->WriteRecord(*output_, model))
            return false;
    }
    return true;
}

void ExcelHandler::Close() {
    input_.reset();
    output_.reset();
    scratch_.reset();
}
