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

ExcelFileHandler::~ExcelFileHandler() {
    Close();
}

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
    // A file named like its own backup ("data.bak") has none: it stays until the new workbook
    // replaces it.
    const bool ownBackup = backup == fileName_;
    std::error_code error;
    if (CompoundFile::isCompoundFile(fileName_)) {
        if (!ownBackup) {
            fs::remove(backup, error);
            fs::rename(fileName_, backup, error);
            if (error) {
                report(cannotOpenText, showMessages);
                return false;
            }
            fileInBackup_ = true;
        }
        if (!readWorkbookStream(ownBackup ? fileName_ : backup, showMessages)) {
            undoOpenForWriting();
            return false;
        }
    } else if (!ownBackup && (fs::exists(fileName_, error) || error)) {
        error.clear();
        fs::copy_file(fileName_, backup, fs::copy_options::overwrite_existing, error);
        if (error && showMessage(noBackupQuestion, buttonsYesNo, iconQuestion) != answerYes) {
            report("Unable to create back up copy.", false);
            return false;
        }
        fileInBackup_ = !error;
        fs::remove(fileName_, error);
    }
    // The compound file is made on disk when the workbook has been written.
    error.clear();
    if ((!ownBackup && (fs::exists(fileName_, error) || error)) ||
        (fileName_.has_parent_path() && !fs::is_directory(fileName_.parent_path(), error))) {
        report(cannotCreateText, showMessages);
        undoOpenForWriting();
        return false;
    }
    output_ = std::make_unique<ExcelByteStream>();
    writing_ = true;
    if (input_ && input_->size() != 0) {
        if (!ImportGlobalsForUpdate(model)) {
            report(cannotOpenStreamText, showMessages);
            undoOpenForWriting();
            return false;
        }
        return true;
    }
    // An empty workbook stream counts as a new workbook.
    input_.reset();
    model.SetNewWorkbookDefaults();
    return true;
}

void ExcelFileHandler::undoOpenForWriting() {
    ExcelHandler::Close();
    writing_ = false;
    if (fileInBackup_) {
        std::error_code ignored;
        fs::rename(backupName(fileName_), fileName_, ignored);
        fileInBackup_ = false;
    }
}

fs::path ExcelFileHandler::partialName() const {
    fs::path name = fileName_;
    name += ".partial";
    return name;
}

bool ExcelFileHandler::writeCompoundFile() {
    // Written beside the target and moved onto it when complete, so that a failure leaves no
    // partial workbook under the user's name.
    const fs::path partial = partialName();
    StorageStatus status;
    std::unique_ptr<CompoundFile> file =
        CompoundFile::open(partial, CompoundFile::Mode::create, status);
    if (!file) {
        report(cannotCreateText, true);
        return false;
    }
    std::unique_ptr<CompoundStream> stream = file->root().createStream(streamName, status);
    bool written = stream && stream->write(output_->bytes().data(), output_->bytes().size());
    stream.reset();
    if (!written) {
        report(cannotCreateStreamText, true);
    } else if (!file->commit()) {
        written = false;
        report(cannotCreateText, true);
    }
    file.reset();
    std::error_code error;
    if (written) {
        fs::rename(partial, fileName_, error);
        if (!error)
            return true;
        report(cannotCreateText, true);
    }
    fs::remove(partial, error);
    return false;
}

bool ExcelFileHandler::WriteWorkbook(ExcelWriteBuffer& model) {
    if (!writing_)
        return false;
    if (!ExcelHandler::WriteWorkbook(model) || !writeCompoundFile()) {
        undoOpenForWriting();
        return false;
    }
    fileInBackup_ = false;
    return true;
}

void ExcelFileHandler::Close() {
    // A workbook opened for writing and never written gives the user's file back.
    undoOpenForWriting();
}
