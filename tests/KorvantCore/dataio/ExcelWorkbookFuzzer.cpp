// The workbook reader as a fuzz target: the input is a whole workbook file, or else the
// "WorkBook" stream of one, read through the globals and every record of the first sheet as an
// import reads them.
#include "KorvantCore/dataio/ExcelFileHandler.h"
#include "KorvantCore/dataio/ExcelRecord.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStorage.h"
#include "platform/storage/CompoundStream.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                              ("excel-fuzz-" + std::to_string(getpid()) + ".xls");
    // The reader's error boxes go to the console, as in an unattended run.
    CommandLineOptions::setNoMessageBox(true);
    std::filesystem::remove(path);
    static constexpr unsigned char compoundMagic[8] = {0xD0, 0xCF, 0x11, 0xE0,
                                                       0xA1, 0xB1, 0x1A, 0xE1};
    if (size >= 8 && std::memcmp(data, compoundMagic, 8) == 0) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    } else {
        StorageStatus status;
        auto file = CompoundFile::open(path, CompoundFile::Mode::create, status);
        if (!file)
            return 0;
        auto stream = file->root().createStream("WorkBook", status);
        if (!stream || !stream->write(data, size))
            return 0;
        stream.reset();
        if (!file->commit())
            return 0;
    }
    ExcelFileHandler handler(path);
    if (handler.OpenForReading(false)) {
        ExcelRecord model;
        handler.Reset();
        bool globals = true;
        while (handler.ReadNextRecord(model) && model.recordId != ExcelId::endOfStream) {
            if (model.recordId != ExcelId::eof)
                continue;
            if (!globals || !handler.SeekToSheet(0, model))
                break;
            globals = false;
        }
        handler.Close();
    }
    std::filesystem::remove(path);
    return 0;
}
