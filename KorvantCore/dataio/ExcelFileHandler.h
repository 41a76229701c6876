// A workbook file: the compound file and its "WorkBook" stream, opened for reading, or for
// writing with a backup copy of the file it replaces (Lager.xls keeps its old contents in
// Lager.bak).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/dataio/ExcelHandler.h"

#include <filesystem>

class KORVANT_CORE_API ExcelFileHandler : public ExcelHandler {
public:
    explicit ExcelFileHandler(std::filesystem::path fileName);
    ~ExcelFileHandler() override;

    bool OpenForReading(bool showMessages) override;
    // Loads the model with a new workbook's defaults, or with the global records of the
    // workbook the file holds.
    bool OpenForWriting(ExcelWriteBuffer& model, bool showMessages) override;
    // Writes the workbook stream and then the compound file; on failure the file the workbook
    // replaces is back in its place.
    bool WriteWorkbook(ExcelWriteBuffer& model) override;
    // Without a written workbook, puts the file it would replace back.
    void Close() override;

    // The name without its last three characters, followed by "bak".
    static std::filesystem::path backupName(const std::filesystem::path& fileName);
    const std::filesystem::path& fileName() const { return fileName_; }

private:
    // The whole "WorkBook" stream of the compound file, its name compared without regard to
    // case; false with the message shown when asked.
    bool readWorkbookStream(const std::filesystem::path& path, bool showMessages);
    // Ends the writing; the backup, when it holds the user's only copy, takes its name back.
    void undoOpenForWriting();
    std::filesystem::path partialName() const;
    // The compound file with the written stream, under the file's name only when complete.
    bool writeCompoundFile();

    std::filesystem::path fileName_;
    bool writing_ = false;
    // The user's file lives only in its backup until the new workbook is in place.
    bool fileInBackup_ = false;
};
