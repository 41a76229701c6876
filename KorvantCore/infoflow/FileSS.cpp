/*
 * Keeps one text file per object behind a C stream that opens on demand, and shares its name and
 * encoding with derived objects. Reading and writing start with ensureOpen, which checks access,
 * picks the mode and takes the encoding found in the file; readLine, gotoLine and writeText then
 * work in that encoding until closeFile. Name and encoding each carry a flag telling whether they
 * are own, and a change runs down through passOnToDerivatives, which closes the files it affects.
 * One counter for all objects follows the open streams, so opening and closing belong in
 * ensureOpen and closeFile.
 */
#include "KorvantCore/infoflow/FileSS.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/ModelFolderAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/EncodedTextFile.h"
#include "KorvantCore/util/EnumTable.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

XQHRuntimeClass FileSS::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "FileSS",
                                             sizeof(FileSS)};

const ClassFactory::Registration FileSS::factory = {
    "fileInterface", "FileSS", [](int mode) -> NwObj* { return new FileSS(nullptr, mode); }};

namespace {

constexpr EnumTable::Row encodingRows[] = {
    {"ANSI", nullptr, FileSS::ansi + 1},
    {"UTF-8", nullptr, FileSS::utf8 + 1},
    {"Unicode", nullptr, FileSS::utf16 + 1},
};

// Raised by ensureOpen and lowered by closeFile, once for each stream. A stream closed any other
// way would leave it too high and bring the question about many files too early.
int openFiles = 0;

// Whether the running code may reach the computer, asked without reporting a refusal.
bool fileComputerAccessAllowed(const MemberAccess* request) {
    // A refusal lands in this scratch result and goes with it, so the caller's result stays
    // untouched while the answer is still open.
    TransientObject scratch;
    MemberAccess probe;
    probe.result = &scratch;
    probe.name = request ? request->name : nullptr;
    return !Interpreter::refuseComputerAccess(probe);
}

// A refusal met while no member was asked, as when the dialog gives a new name: the user is told.
void showAccessRefusal(const char* objectName) {
    TransientObject refusal;
    ZYQ_TableString name(objectName ? objectName : "");
    // Without a request there is no result to carry the error, so a probe named after the object
    // collects the text for the message box.
    MemberAccess probe;
    probe.result = &refusal;
    probe.name = name.getEntry();
    if (Interpreter::refuseComputerAccess(probe) && refusal.getErrorText())
        showMessageUtf8(refusal.getErrorText(), buttonsOk, iconError);
}

} // namespace

const EnumTable FileSS::encodings{encodingRows};

// A template gives its name and encoding but not its stream: file_ stays null, the new object
// opens the file for itself, and no two objects close the same stream.
FileSS::FileSS(FileSS* templateObject, int mode) : NwIcon(templateObject, mode) {
    if (!templateObject) {
        // The shell that readFrom fills: a flag comes on when its keyword is read, so afterLoad
        // can tell an inherited name from an own one.
        if (mode == modeCopy) {
            fileName_.clear();
            ownName_ = ownEncoding_ = false;
        } else {
            selectIconByNameId(iconNameId);
        }
        return;
    }
    codePage_ = templateObject->codePage_;
    fileName_ = templateObject->fileName_;
    if (mode == modeNewClass) {
        ownName_ = ownEncoding_ = true;
    } else if (mode == modeDuplicate) {
        ownName_ = templateObject->ownName_;
        ownEncoding_ = templateObject->ownEncoding_;
    } else {
        // Both values are just taken over, so a later change at the origin still arrives through
        // passOnToDerivatives.
        ownName_ = ownEncoding_ = false;
    }
}

FileSS::~FileSS() {
    // Going through closeFile also takes the file off the common count.
    closeFile();
}

const XQHRuntimeClass* FileSS::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* FileSS::cloneObject(int mode) {
    return new FileSS(this, mode);
}

std::size_t FileSS::memUsage() const {
    return NwIcon::memUsage() + (ownName_ ? fileName_.size() + 1 : 0);
}

int FileSS::openFileCount() {
    return openFiles;
}

FileSS* FileSS::originFile() const {
    // An origin of another class counts as none.
    NwObj* from = origin();
    return from && from->isKindOf(Class()) ? static_cast<FileSS*>(from) : nullptr;
}

void FileSS::setFileName(const std::string& name) {
    // An inherited name equal to the given one does not stop here: it still has to become own, or
    // the next change at the origin would replace it.
    if (ownName_ && name == fileName_)
        return;
    fileName_ = name;
    ownName_ = true;
    if (isOpen()) {
        closeFile();
        ensureOpen(nullptr);
    }
    passOnToDerivatives();
}

void FileSS::setCodePage(std::uint16_t codePage) {
    codePage_ = codePage;
    ownEncoding_ = true;
    passOnToDerivatives();
}

void FileSS::inheritFileName() {
    const FileSS* from = originFile();
    if (!from) {
        ownName_ = true;
        return;
    }
    // Worked out before the flag and the name are overwritten. Giving up an own name counts as a
    // change even when both names are equal.
    const bool changed = ownName_ || fileName_ != from->fileName_;
    ownName_ = false;
    fileName_ = from->fileName_;
    if (changed && isOpen()) {
        closeFile();
        ensureOpen(nullptr);
    }
    passOnToDerivatives();
}

void FileSS::inheritCodePage() {
    const FileSS* from = originFile();
    ownEncoding_ = from == nullptr;
    if (from)
        codePage_ = from->codePage_;
    passOnToDerivatives();
}

bool FileSS::deleteFile() {
    // The stream goes first, since some systems refuse to delete a file that is still open.
    closeFile();
    std::error_code error;
    // The link itself is looked at, not its target: remove deletes a link without touching what it
    // points to. A real folder has to be kept out, because remove would delete an empty one.
    const bool folder =
        std::filesystem::is_directory(std::filesystem::symlink_status(fileName_, error));
    return !folder && std::filesystem::remove(fileName_, error);
}

bool FileSS::ensureOpen(MemberAccess* request, bool readOnly) {
    if (isOpen())
        return true;
    // With 10 files open the next one still opens unasked; with 11 open the user is asked before a
    // twelfth.
    if (openFiles > openFilesBeforeQuestion &&
        !ResMessage::loadUtf8With2(manyFilesQuestion, MsgArg::fromInt(openFilesBeforeQuestion),
                                   MsgArg::fromString(fileName_.c_str()))
             .askYesNoUtf8()) {
        if (request)
            request->result->setBoolean(false);
        return false;
    }
    const bool mayReachComputer = fileComputerAccessAllowed(request);
    const std::u16string path = BaseDLL::toUnicodeString(fileName_.c_str());
    // Without access to the computer a model still reads the files of its own folder, but no
    // other file of the machine.
    if (!mayReachComputer && !ModelFolderAccess::isInModelFolder(std::filesystem::path(path))) {
        if (request)
            Interpreter::refuseComputerAccess(*request);
        else
            showAccessRefusal(getName());
        return false;
    }
    // A file of the model folder reached without computer access opens for reading even if the
    // caller meant to append; writing text to it then comes out short and reports false.
    const bool reading = readOnly || !mayReachComputer;
    int found = 0;
    errno = 0;
    file_ = openEncodedTextFile(path.c_str(), reading ? u"r" : u"a+", codePage_, &found);
    if (!file_) {
        // Loading the message may change errno, so the value left by the opening is kept and put
        // back before the error text is added.
        const int cause = errno;
        ResMessage message = ResMessage::loadUtf8(cannotOpenMessage);
        errno = cause;
        message.addLastErrorText(path.c_str());
        if (request)
            request->result->setErrorMessage(message);
        else
            message.showErrorUtf8();
        return false;
    }
    // An existing file's mark speaks for itself; a new file was given the encoding's mark.
    codePage_ = static_cast<std::uint16_t>(found);
    // Appending streams start at the very start; reading begins behind the mark.
    if (!reading)
        std::fseek(file_, encodingKindOf(codePage_), SEEK_SET);
    wrote_ = false;
    ++openFiles;
    return true;
}

bool FileSS::closeFile() {
    if (!file_)
        return false;
    // fclose writes out what is still buffered, so a full disk may show up here first. The stream
    // is gone either way and must not be used again.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    --openFiles;
    return closed;
}

// The result is an int so that -1 lies outside the real units: the bytes 41 00 give 0x0041, and FF
// FF gives 65535.
int FileSS::readUnit() {
    if (codePage_ != utf16)
        return std::fgetc(file_);
    unsigned char bytes[2];
    // A single odd byte at the end of a UTF-16 file counts as the end.
    if (std::fread(bytes, 1, 2, file_) != 2)
        return -1;
    return bytes[0] | (bytes[1] << 8);
}

// An empty line and the end of the file look alike to the caller; atEnd tells them apart.
const std::string& FileSS::readLine() {
    line_.clear();
    wideLine_.clear();
    if (!file_)
        return line_;
    prepareReading();
    for (int unit = readUnit(); unit != -1 && unit != '\n'; unit = readUnit()) {
        // Dropped wherever it stands, so lines ending in CR LF and in LF alone read the same.
        if (unit == '\r')
            continue;
        if (codePage_ == utf16)
            wideLine_.push_back(static_cast<char16_t>(unit));
        else
            line_.push_back(static_cast<char>(unit));
    }
    // Converted once for the whole line, because one character may take two UTF-16 units or, in
    // some 8-bit code pages, two bytes.
    if (codePage_ == utf16)
        line_ = BaseDLL::toUtf8String(wideLine_);
    else if (codePage_ == ansi)
        line_ = BaseDLL::ConvertAnsiToUtf8(line_.c_str());
    return line_;
}

bool FileSS::gotoLine(std::int32_t line) {
    if (!file_)
        return false;
    if (line <= 1)
        return std::fseek(file_, 0, SEEK_SET) == 0;
    if (std::fseek(file_, encodingKindOf(codePage_), SEEK_SET) != 0)
        return false;
    for (std::int32_t passed = 0; passed < line - 1;) {
        const int unit = readUnit();
        if (unit == -1)
            return false;
        if (unit == '\n')
            ++passed;
    }
    return true;
}

void FileSS::prepareReading() {
    // A stream that was written to reads only after a positioning.
    if (wrote_)
        std::fseek(file_, 0, SEEK_CUR);
    wrote_ = false;
}

bool FileSS::atEnd() {
    if (!file_)
        return true;
    if (std::feof(file_))
        return true;
    prepareReading();
    // A stream that stands at the last byte has not seen the end yet; look one byte ahead.
    const int next = std::fgetc(file_);
    if (next == EOF)
        return true;
    // Put back so that the next read still gets this byte.
    std::ungetc(next, file_);
    return false;
}

// Needs an open file; the callers see to that through ensureOpen.
bool FileSS::writeText(const char* utf8) {
    // Set before writing, so that even a failed write makes the next read position the stream.
    wrote_ = true;
    if (codePage_ == utf16) {
        const std::u16string wide = BaseDLL::toUnicodeString(utf8);
        // The units go out as they lie in memory, low byte first on a little-endian machine, which
        // is the order readUnit expects.
        return std::fwrite(wide.data(), 2, wide.size(), file_) == wide.size();
    }
    const char* bytes = codePage_ == ansi ? BaseDLL::ConvertUtf8ToAnsi(utf8) : utf8;
    const std::size_t length = std::strlen(bytes);
    return std::fwrite(bytes, 1, length, file_) == length;
}

bool FileSS::finishAccess(bool wasOpen, bool written) {
    if (wasOpen)
        return written;
    // The close stands first so that it runs after a failed write too; the other way round the
    // file would stay open.
    return closeFile() && written;
}

void FileSS::passOnToDerivatives() {
    forEachDerivativeOf<FileSS>([this](FileSS& file) {
        // Comparing the values keeps a derivative's file open when nothing changes for it.
        const bool takeName = !file.ownName_ && file.fileName_ != fileName_;
        const bool takeEncoding = !file.ownEncoding_ && file.codePage_ != codePage_;
        // The derivative is not opened again here; its next access opens the file under the new
        // values.
        if (takeName || takeEncoding)
            file.closeFile();
        if (takeName)
            file.fileName_ = fileName_;
        if (takeEncoding)
            file.codePage_ = codePage_;
        // Called even for a derivative that took nothing, so each level hands on the values it
        // holds.
        file.passOnToDerivatives();
    });
}

void FileSS::propagateToDerivatives() {
    NwIcon::propagateToDerivatives();
    passOnToDerivatives();
}

void FileSS::afterLoad(int phase) {
    NwIcon::afterLoad(phase);
    if (phase != 0)
        return;
    if (!originFile())
        ownName_ = ownEncoding_ = true;
    else if (!ownName_)
        for (FileSS* from = originFile(); from; from = from->originFile())
            if (from->ownName_) {
                // The nearest origin with an own name decides, since the direct one may itself
                // still wait for its name.
                fileName_ = from->fileName_;
                break;
            }
}
