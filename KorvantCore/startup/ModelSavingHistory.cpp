#include "KorvantCore/startup/ModelSavingHistory.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/CrashHandler.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/environment/UserAccount.h"
#include "platform/paths/FileReplacement.h"
#include "platform/ui/ModSavingCommentDlg.h"

#include <array>
#include <cerrno>
#include <ctime>
#include <memory>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

struct Column {
    std::uint32_t caption;
    std::int16_t width;
};

constexpr std::array<Column, 5> columns = {{
    {9157, 13}, // time of the save
    {9227, 20}, // the full path of the file written
    {9231, 15}, // the program version
    {9228, 10}, // the user
    {8974, 30}, // the comment
}};
constexpr std::uint32_t commentCaption = columns[4].caption;

enum class Answer : std::uint8_t { no = 0, yes = 1, unknown = 2 };

Answer keptAnswer = Answer::unknown;
std::unique_ptr<Table> historyTable;
std::string pendingComment;

std::string loadedText(std::uint32_t number) {
    return ResMessage::loadUtf8(number).formatUtf8();
}

// The C run-time's date and time texts: month/day/two-digit year, a blank,
// hours:minutes:seconds.
std::string timeText() {
    std::time_t now = std::time(nullptr);
    std::array<char, 32> text{};
    std::size_t length = 0;
    if (const std::tm* local = std::localtime(&now))
        length = std::strftime(text.data(), text.size(), "%m/%d/%y %H:%M:%S", local);
    return {text.data(), length};
}

// Cut by characters, as the system counts them, never inside one: a name cut inside a letter
// would be no text at all.
std::string userText() {
    const std::string name = UserAccount::loginName().value_or(std::string());
    std::u16string wide = BaseDLL::toUnicodeString(name.c_str());
    if (wide.size() <= ModelSavingHistory::longestUserName)
        return name;
    std::size_t cut = ModelSavingHistory::longestUserName;
    if ((wide[cut - 1] & 0xFC00) == 0xD800)
        --cut;
    wide.resize(cut);
    return BaseDLL::toUtf8String(wide);
}

std::string commentText() {
    if (!CrashHandler::emergencyCopyWritten())
        return std::exchange(pendingComment, std::string());
    const std::string& exceptions = ModelState::exceptionsText();
    return std::string(ModelSavingHistory::exceptionPrefix) +
           exceptions.substr(0, exceptions.find('\n'));
}

void setText(Table& table, std::int32_t column, std::int32_t row, const std::string& text) {
    TransientObject value;
    value.setString(text.c_str());
    table.setCell(column, row, value, false);
}

void showCannotOpen(const fs::path& path, int error) {
    std::string reason = std::generic_category().message(error);
    ResMessage::loadUtf8With2(ModelSavingHistory::cannotOpenMessage,
                              MsgArg::fromString(path.string().c_str()),
                              MsgArg::fromString(reason.c_str()))
        .showErrorUtf8();
}

void showNotAHistory(const fs::path& path) {
    ResMessage::loadUtf8With1(ModelSavingHistory::notAModelMessage,
                              MsgArg::fromString(path.string().c_str()))
        .showErrorUtf8();
}

// The open status of the stream; a missing file or stream is no failure, only no history.
bool historyOpens(int status, const fs::path& path) {
    switch (status) {
    case CompressedStream::opened:
        return true;
    case CompressedStream::notAStorage:
    case CompressedStream::entryMissing:
    case CompressedStream::fileMissing:
    case CompressedStream::pathInvalid:
        return false;
    case CompressedStream::notKeywordText:
        showNotAHistory(path);
        return false;
    case CompressedStream::accessDenied:
        showCannotOpen(path, EACCES);
        return false;
    default:
        showCannotOpen(path, EIO);
        return false;
    }
}

} // namespace

bool ModelSavingHistory::hasModelSavingHistory() {
    if (keptAnswer != Answer::unknown)
        return keptAnswer == Answer::yes;
    bool found = false;
    if (ModelState::hasPath()) {
        ObjFileReader reader("Tolvane");
        found = reader.stream().openForReading(ModelState::path(), streamName, nullptr) ==
                    CompressedStream::opened &&
                reader.start() == 0;
        reader.close();
    }
    keptAnswer = found ? Answer::yes : Answer::no;
    return found;
}

void ModelSavingHistory::readModelSavingHistory(const fs::path& path) {
    deleteTable();
    ObjFileReader reader("Tolvane");
    if (!historyOpens(reader.stream().openForReading(path, streamName, nullptr), path))
        return;
    if (reader.start() != 0) {
        showNotAHistory(path);
        return;
    }
    std::unique_ptr<Table> read(Table::createFromStream(reader));
    // The keywords behind the table's block are the table's too: read into it, they are written
    // back with it instead of being lost at the next save. Only a stream read to its end tells
    // whether it came through whole: a history cut off or changed on the disk reads like one
    // with fewer rows.
    while (read && *reader.peekKeyword())
        read->readFrom(reader);
    const bool damaged = !read || reader.formatError() != ObjFileReader::FormatError::none ||
                         reader.status() != CompressedStream::ended;
    reader.close();
    if (damaged) {
        showNotAHistory(path);
        return;
    }
    historyTable = std::move(read);
}

bool ModelSavingHistory::writeModelSavingHistory(const fs::path& path) {
    if (!historyTable)
        return false;
    ObjFileWriter writer("Tolvane");
    if (!writer.open(path, streamName))
        return false;
    historyTable->writeTo(writer);
    return writer.close();
}

void ModelSavingHistory::createSavingHistoryTable() {
    if (historyTable)
        return;
    // The captions stay loaded while the layout formats the table.
    std::array<std::string, columns.size()> captions;
    std::array<TableColumnSpec::Row, columns.size()> rows{};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        captions[i] = loadedText(columns[i].caption);
        rows[i] = {static_cast<std::int32_t>(i + 1),
                   ListDataType::ldtString,
                   columns[i].width,
                   captions[i].c_str(),
                   captions[i].c_str(),
                   {}};
    }
    historyTable = std::make_unique<Table>(nullptr, List::copyMode);
    TableColumnSpec(historyTable.get(), rows).apply();
    historyTable->setName(loadedText(titleText).c_str());
}

void ModelSavingHistory::appendSavingHistoryRecord(std::string_view modelName) {
    if (!historyTable)
        return;
    const std::int32_t row = historyTable->lastUsedRow() + 1;
    setText(*historyTable, 1, row, timeText());
    setText(*historyTable, 2, row, std::string(modelName));
    setText(*historyTable, 3, row, std::string(versionText));
    setText(*historyTable, 4, row, userText());
    setText(*historyTable, 5, row, commentText());
}

void ModelSavingHistory::recordModelSaving(const fs::path& written, const fs::path& recorded) {
    std::string comment = pendingComment;
    if (ModelState::hasPath())
        readModelSavingHistory(ModelState::path());
    createSavingHistoryTable();
    pendingComment = std::move(comment);
    appendSavingHistoryRecord(fs::absolute(recorded).lexically_normal().string());
    writeModelSavingHistory(written);
    deleteTable();
}

bool ModelSavingHistory::storeSavingHistoryTable() {
    if (!ModelState::hasPath() || !historyTable)
        return false;
    // A compound file takes no new stream in place: the history goes into a copy beside the
    // model, which replaces the model only when it is complete.
    FileReplacement file(ModelState::path());
    std::error_code error;
    fs::copy_file(file.target(), file.temporary(), fs::copy_options::overwrite_existing, error);
    return !error && writeModelSavingHistory(file.temporary()) && file.commit();
}

void ModelSavingHistory::recordSave(const fs::path& written, const fs::path& recorded) {
    const std::int32_t setting = PredestSettings::inEffect().savingHistory;
    if (setting == none)
        return;
    forgetAnswer();
    createSavingHistoryTable();
    pendingComment.clear();
    if (setting == withoutComment || CrashHandler::emergencyCopyWritten()) {
        recordModelSaving(written, recorded);
        return;
    }
    // Without message boxes nobody can answer: the save goes without a row, as if cancelled.
    if (CommandLineOptions::noMessageBox())
        return;
    std::optional<std::string> comment = ModSavingCommentDlg::ask(
        loadResourceStringUtf8(titleText), loadResourceStringUtf8(commentCaption));
    if (!comment)
        return;
    createSavingHistoryTable();
    setPendingComment(std::move(*comment));
    recordModelSaving(written, recorded);
}

void ModelSavingHistory::forgetAnswer() {
    keptAnswer = Answer::unknown;
}

void ModelSavingHistory::setPendingComment(std::string comment) {
    pendingComment = std::move(comment);
}

Table* ModelSavingHistory::table() {
    return historyTable.get();
}

void ModelSavingHistory::deleteTable() {
    historyTable.reset();
}
