#include "KorvantCore/dataio/ExcelFileHandler.h"

#include "KorvantCore/dataio/ExcelWriteBuffer.h"
#include "KorvantCore/util/MessageBox.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStorage.h"
#include "platform/storage/CompoundStream.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* streamName = "WorkBook";
constexpr const char* cannotOpenText = "The file cannot be opened";
constexpr const char* cannotOpenStreamText = "The Excel stream cannot be opened";
constexpr const char* cannotCreateText = "The file cannot be created";
constexpr const char* cannotCreateStreamText = "The Excel stream cannot be created";
constexpr const char16_t* noBackupQuestion =
    u"Unable to create back up copy. Do you want to continue?";

} // namespace

ExcelFileHandler::ExcelFileHandler(fs::path fileName) : fileName_(std::move(fileName)) {
    strings_.continues = false;
}

ExcelFileHandler::~ExcelFileHandler() = default;

fs::path ExcelFileHandler::backupName(const fs::path& fileName) {
    std::string name = fileName.string();
    name.resize(name.size() >= 3 ? name.size() - 3 : name.size());
    return fs::path(name + "bak");
}

bool ExcelFileHandler::readWorkbookStream(const fs::path& path, bool showMessages) {
    StorageStatus status;
    std::unique_ptr<CompoundFile> file = CompoundFile::open(path, CompoundFile::Mode::read, status);
    if (!file) {
        report(cannotOpenText, showMessages);
        return false;
    }
    CompoundStorage root = file->root();
    // Storage names are compared without regard to case, so a "Workbook" stream is found too.
    std::unique_ptr<CompoundStream> stream;
    for (const CompoundStorage::Entry& entry : root.entries())
        if (!entry.isStorage && ExcelRecord::sameNameNoAsciiCase(entry.name, streamName)) {
            stream = root.openStream(entry.name, status);
            break;
        }
    if (!stream) {
        report(cannotOpenStreamText, showMessages);
        return false;
    }
    std::vector<unsigned char> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(stream->size()));
    } catch (const std::exception&) {
        report(cannotOpenStreamText, showMessages);
        return false;
    }
    if (stream->read(bytes.data(), bytes.size()) != bytes.size() || stream->failed()) {
        report(cannotOpenStreamText, showMessages);
        return false;
    }
    input_ = std::make_unique<ExcelByteStream>(std::move(bytes));
    return true;
}

bool ExcelFileHandler::OpenForReading(bool showMessages) {
    Close();
    return readWorkbookStream(fileName_, showMessages);
}

bool ExcelFileHandler::OpenForWriting(ExcelWriteBuffer& model, bool showMessages) {
    Close();
    const fs::path backup = backupName(fileName_);
    std::error_code error;
    bool renamed = false;
    if (CompoundFile::isCompoundFile(fileName_)) {
        fs::remove(backup, error);
        fs::rename(fileName_, backup, error);
        if (error) {
            report(cannotOpenText, showMessages);
            return false;
        }
        renamed = true;
        if (!readWorkbookStream(backup, showMessages)) {
            undoOpenForWriting(renamed);
            return false;
        }
    } else if (fs::exists(fileName_, error) || error) {
        error.clear();
        fs::copy_file(fileName_, backup, fs::copy_options::overwrite_existing, error);
        if (error && showMessage(noBackupQuestion, buttonsYesNo, iconQuestion) != answerYes) {
            report("Unable to create back up copy.", false);
            return false;
        }
        fs::remove(fileName_, error);
    }
    // The compound file is made on disk when the workbook has been written.
    error.clear();
    if (fs::exists(fileName_, error) || error ||
        (fileName_.has_parent_path() && !fs::is_directory(fileName_.parent_path(), error))) {
        report(cannotCreateText, showMessages);
        undoOpenForWriting(renamed);
        return false;
    }
    output_ = std::make_unique<ExcelByteStream>();
    writing_ = true;
    if (input_ && input_->size() != 0) {
        if (!ImportGlobalsForUpdate(model)) {
            report(cannotOpenStreamText, showMessages);
            undoOpenForWriting(renamed);
            return false;
        }
        return true;
    }
    // An empty workbook stream counts as a new workbook.
    input_.reset();
    model.SetNewWorkbookDefaults();
    return true;
}

void ExcelFileHandler::undoOpenForWriting(bool renamedToBackup) {
    ExcelHandler::Close();
    writing_ = false;
    if (renamedToBackup) {
        std::error_code ignored;
        fs::rename(backupName(fileName_), fileName_, ignored);
    }
}

bool ExcelFileHandler::WriteWorkbook(ExcelWriteBuffer& model) {
    if (!writing_ || !ExcelHandler::WriteWorkbook(model))
        return false;
    StorageStatus status;
    std::unique_ptr<CompoundFile> file =
        CompoundFile::open(fileName_, CompoundFile::Mode::create, status);
    if (!file) {
        report(cannotCreateText, true);
        return false;
    }
    std::unique_ptr<CompoundStream> stream = file->root().createStream(streamName, status);
    if (!stream || !stream->write(output_->bytes().data(), output_->bytes().size())) {
        report(cannotCreateStreamText, true);
        return false;
    }
    stream.reset();
    if (!file->commit()) {
        report(cannotCreateText, true);
        return false;
    }
    return true;
}

void ExcelFileHandler::Close() {
    ExcelHandler::Close();
    writing_ = false;
}
