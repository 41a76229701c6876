/*
 * Answers a method's questions about files, folders and class libraries, copies files, and lets
 * the user pick paths in dialogs. Each function reads its arguments from a and leaves its answer
 * or error in result; the tables near the end tie the functions to the names methods call, and the
 * class's spans publish those tables. Where an access check refuses, the function returns at once
 * with result as the check left it. File system calls use the error-code forms, so a failure
 * becomes an answer instead of an exception.
 */
#include "KorvantCore/methods/FileSystemBuiltins.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/PhysDate.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/methods/BuiltinArgument.h"
#include "KorvantCore/methods/LocalClock.h"
#include "KorvantCore/objects/ClassLibraryCatalog.h"
#include "KorvantCore/objects/LibraryHeaderStream.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/ModelFolderAccess.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/FileTypeDialog.h"
#include "KorvantCore/util/MsgArg.h"
#include "platform/paths/FileReplacement.h"
#include "platform/paths/FolderListing.h"
#include "platform/paths/PathContainment.h"
#include "platform/paths/SpecialFolders.h"
#include "platform/ui/FolderDialogWindow.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {
namespace files {

namespace fs = std::filesystem;
using T = TransientObject;

constexpr std::uint32_t functionErrorMessage = 8450;
constexpr std::uint32_t allFilesFilter = 8724;
// The longest path a copy accepts, in characters of its absolute form.
constexpr std::size_t longestCopiedPath = 278;

void callExistsFile(T& result, BuiltinArguments a) {
    fs::path path = a[0].getString();
    if (ModelFolderAccess::refuseForBuiltin(result, path))
        return;
    std::error_code error;
    result.setBoolean(fs::exists(path, error));
}

void callModificationDateTime(T& result, BuiltinArguments a) {
    const char* text = a[0].getString();
    fs::path path = text;
    if (ModelFolderAccess::refuseForBuiltin(result, path))
        return;
    // Opening the file first yields a reason for the error text, in the form "path: reason"; a
    // time that cannot be read after that answers date 0 instead of an error.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::string why = std::string(text) + ": " + std::strerror(errno);
        result.setError(why.c_str());
        return;
    }
    std::error_code error;
    fs::file_time_type written = fs::last_write_time(path, error);
    if (error) {
        result.setDateTime(0);
        return;
    }
    result.setDateTime(LocalClock::dateTimeOf(std::chrono::file_clock::to_sys(written)));
}

void callFilesOfFolder(T& result, BuiltinArguments a) {
    const char* pattern = a[0].getString();
    fs::path folder = fs::path(pattern).parent_path();
    if (ModelFolderAccess::refuseForBuiltin(result, folder.empty() ? fs::path(".") : folder))
        return;
    std::error_code error;
    std::vector<std::string> names = FolderListing::matching(pattern, error);
    if (error) {
        result.setErrorIdArgs2(functionErrorMessage,
                               MsgArg::fromString(Interpreter::currentFunctionName()),
                               MsgArg::fromString(error.message().c_str()));
        return;
    }
    auto* list = new List_1D(nullptr, List::copyMode, ldtList);
    list->setDataType(ldtString);
    T value;
    for (std::size_t row = 0; row < names.size(); ++row) {
        value.setString(names[row].c_str());
        list->setCell(1, static_cast<std::int32_t>(row) + 1, value, false);
    }
    result.setOwnedObject(T::kindList, list, true);
}

void callSetCurrentDirectory(T& result, BuiltinArguments a) {
    std::error_code error;
    // The current folder belongs to the whole process, so this changes how relative paths are read
    // elsewhere too, such as those callCopyFile makes absolute.
    fs::current_path(a[0].getString(), error);
    result.setBoolean(!error);
}

void callGetCurrentDirectory(T& result, BuiltinArguments) {
    std::error_code error;
    fs::path folder = fs::current_path(error);
    result.setString(error ? "" : folder.c_str());
}

void callSpecialFolder(T& result, BuiltinArguments a) {
    result.setString(SpecialFolders::path(BuiltinArgument::integer(a[0])).c_str());
}

void callLibraryVersion(T& result, BuiltinArguments a) {
    fs::path path = a[0].getString();
    if (ModelFolderAccess::refuseForBuiltin(result, path))
        return;
    result.setString(LibraryHeaderStream::libraryVersionFromFile(path).c_str());
}

// Path and version of every file of the catalogued libraries known by the name, the libraries
// found last first.
void callLibraryFiles(T& result, BuiltinArguments a) {
    const char* name = a[0].getString();
    std::vector<std::string> items;
    const ClassLibraryCatalog& catalog = ClassLibraryCatalog::instance();
    for (std::size_t i = catalog.size(); i-- > 0;) {
        const ClassLibraryEntry& entry = catalog.entry(i);
        if (!entry.hasName(name ? name : ""))
            continue;
        // Files without a path are skipped together with their version, so the elements stay in
        // pairs: two files give path, version, path, version.
        for (const LibraryFileVersion& version : entry.versions)
            if (!version.filePath.empty()) {
                items.push_back(fs::path(version.filePath).string());
                items.push_back(version.version);
            }
    }
    result.setArray(T::kindString, static_cast<std::int32_t>(items.size()), 0, true);
    auto** texts = static_cast<char**>(result.elementBlock());
    // The array gets its own copies, as the texts in items end with this function.
    for (std::size_t i = 0; i < items.size(); ++i)
        texts[i] = BaseDLL::FastStrDup1(items[i].c_str());
}

// A file copied over another replaces it only once the copy is complete, so that a copy that
// fails leaves the old one. A file copied onto itself is no copy.
bool copyReplacing(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // Compares the files themselves and not their names, so a second spelling of the path or a
    // link to the same file is noticed. A target that does not exist yet is no match, and the copy
    // goes on.
    if (fs::equivalent(from, to, error))
        return false;
    FileReplacement file(to);
    // Overwriting lets a temporary left from an earlier copy be reused; commit is reached only
    // without an error.
    fs::copy_file(from, file.temporary(), fs::copy_options::overwrite_existing, error);
    return !error && file.commit();
}

// A symbolic link copied as the link, replacing what has the target's name only once it is made.
bool copyLinkReplacing(const fs::path& from, const fs::path& to) {
    fs::path temporary = to;
    temporary += FileReplacement::temporarySuffix;
    std::error_code error;
    // A symbolic link cannot be made over an existing name, so a leftover temporary has to go
    // first.
    fs::remove(temporary, error);
    fs::copy_symlink(from, temporary, error);
    if (!error)
        fs::rename(temporary, to, error);
    if (error) {
        // A code of its own, because the clean-up would otherwise overwrite the failure that the
        // return value reports.
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
    return !error;
}

// The folder's files and folders into the target folder, made when missing, each file replacing
// its namesake only once its copy is complete; the first that fails ends the copy. Links inside
// are copied as links, never followed: one to a folder above would copy the folder into itself.
bool copyFolderReplacing(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // The source is passed along so that a new folder takes over its attributes. This makes one
    // level only, so the parent must exist already; callCopyFile and the recursion see to that.
    if (!fs::is_directory(to, error) && !fs::create_directory(to, from, error))
        return false;
    // An iterator that fails becomes the end and stops the loop, so the code is tested once more
    // after it to tell a failure from a finished folder.
    for (fs::directory_iterator entry(from, error), end; !error && entry != end;
         entry.increment(error)) {
        const fs::path target = to / entry->path().filename();
        std::error_code kind;
        bool copied = false;
        // The link test comes first because is_directory follows links and would report a link to
        // a folder as a folder.
        if (entry->is_symlink(kind))
            copied = copyLinkReplacing(entry->path(), target);
        else if (entry->is_directory(kind))
            copied = copyFolderReplacing(entry->path(), target);
        else
            copied = entry->is_regular_file(kind) && copyReplacing(entry->path(), target);
        // An entry that is no link, folder or regular file, such as a pipe, counts as failed too;
        // what was copied before it stays.
        if (!copied)
            return false;
    }
    return !error;
}

// A file, or a folder with all it holds, copied over what is there; missing target folders are
// made. A target that is a folder receives the copy under the source's name. A folder is never
// copied into itself, which would copy the copy again and again.
void callCopyFile(T& result, BuiltinArguments a) {
    if (Interpreter::refuseComputerAccessForBuiltin(result))
        return;
    std::error_code error;
    // Absolute paths give the length limit and the containment test full paths to work on. If the
    // first cannot be made, the second stays empty and the answer is false.
    fs::path from = fs::absolute(a[0].getString(), error);
    fs::path to = error ? fs::path() : fs::absolute(a[1].getString(), error);
    // Kept apart from error, so that a missing source does not pass for a path that could not be
    // made absolute.
    std::error_code unknown;
    const bool fromFolder = fs::is_directory(from, unknown);
    if (error || from.native().size() > longestCopiedPath ||
        to.native().size() > longestCopiedPath ||
        (fromFolder && PathContainment::liesWithin(to, from))) {
        result.setBoolean(false);
        return;
    }
    // Only the parents are made here. A failure is not answered at once but shows in the copy that
    // follows, and folders already made remain when that copy fails.
    if (!fs::exists(to, error) && to.has_parent_path())
        fs::create_directories(to.parent_path(), error);
    if (fs::is_regular_file(from, error)) {
        const bool intoFolder = fs::is_directory(to, error);
        result.setBoolean(copyReplacing(from, intoFolder ? to / from.filename() : to));
    } else {
        // A source that is neither a regular file nor a folder, a missing one included, answers
        // false.
        result.setBoolean(fromFolder && copyFolderReplacing(from, to));
    }
}

// Whether every argument is a text; 8044 for the first that is not.
bool allTexts(T& result, BuiltinArguments a) {
    for (std::int32_t i = 0; i < a.count; ++i)
        if (a[i].getKind() != T::kindString) {
            result.setArgTypeError(Interpreter::currentFunctionName(), i + 1, "string");
            return false;
        }
    return true;
}

// A first argument ending in "||" is the dialog's filter list; any other shows all files.
void selectFile(T& result, BuiltinArguments a, FileTypeDialog::Mode mode) {
    if (!allTexts(result, a))
        return;
    std::string_view filter = a.count > 0 ? a[0].getString() : "";
    std::unique_ptr<FileTypeDialog> dialog =
        filter.ends_with("||") ? std::make_unique<FileTypeDialog>(mode, std::string(filter))
                               : std::make_unique<FileTypeDialog>(mode, allFilesFilter);
    // Only the row for saving admits a second argument, so a dialog for opening gets no proposal.
    if (a.count > 1)
        dialog->setProposal(a[1].getString());
    result.setString(dialog->doModal() ? dialog->path().c_str() : "");
}

void callSelectFileForOpen(T& result, BuiltinArguments a) {
    selectFile(result, a, FileTypeDialog::Mode::open);
}

void callSelectFileForSave(T& result, BuiltinArguments a) {
    selectFile(result, a, FileTypeDialog::Mode::save);
}

// Without boxes there is nobody to choose, as with the file dialogs.
void callBrowseForFolder(T& result, BuiltinArguments a) {
    if (!allTexts(result, a))
        return;
    std::optional<std::string> folder;
    // With boxes off the folder stays unset and answers the same empty text as a cancelled dialog.
    if (!CommandLineOptions::noMessageBox())
        folder = FolderDialogWindow::choose(a[0].getString(), a.count > 1 ? a[1].getString() : "");
    result.setString(folder.value_or("").c_str());
}

using namespace BuiltinRows;

// clang-format off
constinit const BuiltinRow<0> noArgumentRows[] = {
    builtin(callGetCurrentDirectory, "getCurrentDirectory", english, kString, foldReadsState).describe("The process's current folder."),
    builtin(callGetCurrentDirectory, "holeAktuellesVerzeichnis", german, kString, foldReadsState),
};
// A function has two rows where its English and German names differ, and one row marked both where
// a single name serves. The rows that change the current folder leave out foldReadsState, which
// the rows that only read carry.
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callExistsFile, "existsFile", both, kBoolean, {kString}, foldReadsState).describe("Whether a file or folder exists."),
    builtin(callModificationDateTime, "getFileModificationDateTime", both, kDateTime, {kString}, foldReadsState).describe("The local date and time a file was last written."),
    builtin(callFilesOfFolder, "getFilesOfFolder", both, kList, {kString}, foldReadsState).describe("The names of a folder's entries that match a pattern with * and ?."),
    builtin(callSetCurrentDirectory, "setCurrentDirectory", english, kBoolean, {kString}).describe("Makes a folder the process's current folder."),
    builtin(callSetCurrentDirectory, "setzeAktuellesVerzeichnis", german, kBoolean, {kString}),
    builtin(callSpecialFolder, "SHGetFolderPath", both, kString, {kInteger}, foldReadsState).describe("The path of the system's special folder of a number."),
    builtin(callLibraryVersion, "getLibraryVersionFromFile", both, kString, {kString}, foldReadsState).describe("The version of the class library a file holds."),
    builtin(callLibraryFiles, "getLibraryFiles", both, kArray, {kString}, foldReadsState).describe("The files and versions of the class libraries found under a library path, two elements a file."),
};
constinit const BuiltinRow<2> twoArgumentRows[] = {
    builtin(callCopyFile, "copyFile", both, kBoolean, {kString, kString}).describe("Copies a file or a folder; whether the copy succeeded."),
};
// Arguments of any kind are let in here so that allTexts can check them and report the position of
// a wrong one. The list ends at endOfKinds and serves all three rows below, which take two
// arguments at most.
constexpr std::uint8_t textKinds[] = {kAny, kAny, endOfKinds};
constinit const BuiltinVarRow varArgumentRows[] = {
    builtinVar(callSelectFileForOpen, "selectFileForOpen", both, kString, 0, 1, textKinds).describe("Asks the user for a file to open, with a filter list ending in \"||\"; empty when cancelled."),
    builtinVar(callBrowseForFolder, "browseForFolder", both, kString, 1, 2, textKinds).describe("Asks the user for a folder under a title, starting in a folder; empty when cancelled."),
    builtinVar(callSelectFileForSave, "selectFileForSave", both, kString, 0, 2, textKinds).describe("Asks the user for a file to save to, with a filter list and a proposed name; empty when cancelled."),
};
// clang-format on

} // namespace files
} // namespace

// These spans and the tables they view are constant-initialised, so static initialisers elsewhere
// can read them in any order.
constinit const std::span<const BuiltinRow<0>> FileSystemBuiltins::rows0{files::noArgumentRows};
constinit const std::span<const BuiltinRow<1>> FileSystemBuiltins::rows1{files::oneArgumentRows};
constinit const std::span<const BuiltinRow<2>> FileSystemBuiltins::rows2{files::twoArgumentRows};
constinit const std::span<const BuiltinVarRow> FileSystemBuiltins::rowsVar{files::varArgumentRows};
