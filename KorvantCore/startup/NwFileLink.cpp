/*
 * Ties a model object to a file on disk, keeps its name in step with the origins, finds an icon
 * for its type and opens it through the desktop. Setter and dialog change the name through
 * takeName, which disposes of an owned temporary file, and passNameToDerivatives then carries it
 * down to inheriting links. After a load the name is instead fetched upwards from the origins. A
 * double click leads to openFile, which keeps the end flag of the started process. One set, shared
 * by all links, lists the owners of temporary files.
 */
#include "KorvantCore/startup/NwFileLink.h"

#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TrimmedText.h"
#include "platform/environment/Environment.h"
#include "platform/ui/FileTypeIcons.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unordered_set>

namespace fs = std::filesystem;

XQHRuntimeClass NwFileLink::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "NwFileLink",
                                                 sizeof(NwFileLink)};

const ClassFactory::Registration NwFileLink::factory = {
    "NwFileLink", "NwFileLink", [](int mode) -> NwObj* { return new NwFileLink(nullptr, mode); }};

namespace {

// The file links that own a temporary file, so that the files go when the program ends.
std::unordered_set<NwFileLink*>& temporaryOwners() {
    static std::unordered_set<NwFileLink*> owners;
    return owners;
}

std::string lowerExtensionOf(const std::string& name) {
    std::string extension = fs::path(name).extension().string();
    // Taking the character as unsigned keeps bytes above 127, as in UTF-8 names, from reaching
    // tolower as negative values, which it does not accept.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Files that the computer-access setting lets open: plain texts and printed documents.
bool opensDespiteProhibition(const std::string& name) {
    const std::string extension = lowerExtensionOf(name);
    return extension == ".txt" || extension == ".xps";
}

// Restored bytes of these kinds would run as a program on opening.
bool startsAProgram(const std::string& path) {
    constexpr std::array<std::string_view, 3> launchers = {".desktop", ".sh", ".appimage"};
    const std::string extension = lowerExtensionOf(path);
    if (std::find(launchers.begin(), launchers.end(), extension) != launchers.end())
        return true;
    struct stat status {};
    // One execute bit of the three is enough: 0644 & 0111 gives 0, while 0744 & 0111 gives 0100.
    return ::stat(path.c_str(), &status) == 0 && (status.st_mode & 0111) != 0;
}

// The program the desktop opens files with; a test points it elsewhere.
std::string desktopOpener() {
    return Environment::value("KORVANT_DESKTOP_OPENER").value_or("xdg-open");
}

} // namespace

NwFileLink::NwFileLink(NwFileLink* templateObject, int mode) : NwIcon(templateObject, mode) {
    if (!templateObject) {
        ownName_ = mode != modeCopy;
        return;
    }
    fileName_ = templateObject->fileName_;
    ownName_ = mode == modeNewClass    ? true
               : mode == modeDuplicate ? templateObject->ownName_
                                       : false;
}

NwFileLink::~NwFileLink() {
    dropTemporaryFile();
}

const XQHRuntimeClass* NwFileLink::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwFileLink::cloneObject(int mode) {
    return new NwFileLink(this, mode);
}

std::size_t NwFileLink::memUsage() const {
    return NwIcon::memUsage() + (ownName_ ? fileName_.size() : 0);
}

NwFileLink* NwFileLink::originLink() const {
    NwObj* from = origin();
    return from && from->isKindOf(Class()) ? static_cast<NwFileLink*>(from) : nullptr;
}

void NwFileLink::dropTemporaryFile() {
    if (!temporary_)
        return;
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which matters because the
    // destructor comes through here.
    fs::remove(fileName_, ignored);
    temporary_ = false;
    temporaryOwners().erase(this);
}

// Only an object with temporary_ set may be entered: dropTemporaryFile returns early without the
// flag and would leave the entry, so the loop in deleteTemporaryFilesAtExit would never end.
void NwFileLink::registerTemporaryFile() {
    temporaryOwners().insert(this);
}

void NwFileLink::takeName(std::string name, bool own) {
    // This must come before the assignment, because dropTemporaryFile deletes whatever fileName_
    // names at that moment. An equal name keeps the temporary file.
    if (temporary_ && name != fileName_)
        dropTemporaryFile();
    fileName_ = std::move(name);
    ownName_ = own;
}

void NwFileLink::setFileName(std::string name) {
    // The temporary file goes even when the very same name is written again.
    dropTemporaryFile();
    takeName(std::move(name), true);
    passNameToDerivatives();
}

void NwFileLink::setEmbed(bool embed) {
    embed_ = embed;
    passNameToDerivatives();
}

void NwFileLink::applyDialog(const std::string& typed, bool own, bool embed) {
    NwFileLink* from = originLink();
    if (!from || own) {
        std::string name = trimmedText(typed, lineBlanks);
        // The length test keeps a lone quote from counting as both ends. A typed "a.txt" with its
        // quotes has 7 characters, and the 5 from position 1 remain.
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        takeName(std::move(name), true);
    } else {
        takeName(from->fileName_, false);
    }
    embed_ = embed;
    passNameToDerivatives();
}

bool NwFileLink::showFileTypeIcon() {
    const std::size_t dot = fileName_.rfind('.');
    // A slash behind the last dot means the dot belongs to a folder: /data.d/readme has no
    // extension, while /data/a.tar.gz gives gz.
    if (dot == std::string::npos || fileName_.find('/', dot) != std::string::npos)
        return false;
    const std::string extension = fileName_.substr(dot + 1);
    const ZYQ_TableString type(extension.c_str());
    if (const std::int32_t index = icons().indexOfName(type.getEntry()); index >= 0) {
        return setIcon(index);
    }
    if (!icons().hasCurrent())
        return false;
    const IconTable::Icon& shown = icons().currentIcon();
    // No frame colour reaches the object here: the icon is drawn over white.
    const std::optional<ImageFile::Picture> drawn =
        FileTypeIcons::picture(fileName_, shown.width, shown.height, 0xFFFFFF);
    auto bitmap = IconBitmap::create(shown.width, shown.height);
    if (!drawn || !bitmap->fromHandle(*drawn)) {
        return false;
    }
    IconTable::Icon icon;
    icon.name.assign(extension.c_str());
    icon.width = shown.width;
    icon.height = shown.height;
    icon.transparent = false;
    icon.refX = shown.width / 2;
    icon.refY = shown.height / 2;
    icon.bitmap = std::move(bitmap);
    // The icon goes to the nearest class so that it is not added to each object separately. The
    // lookup afterwards goes through this object's own icons() again, since the index must be
    // valid here.
    NwObj* holder = this;
    while (holder && !holder->isClass()) {
        holder = holder->origin();
    }
    auto* owner = holder && holder->isKindOf(NwIcon::Class()) ? static_cast<NwIcon*>(holder) : this;
    owner->addIcon(icon);
    const std::int32_t added = icons().indexOfName(type.getEntry());
    return added >= 0 && setIcon(added);
}

// Recursion stops at a link that owns its name, and everything below it stays untouched. If B
// inherits from A, C under B has its own name and D inherits from C, a change in A reaches B but
// neither C nor D.
void NwFileLink::passNameToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived || !derived->isKindOf(Class()))
            continue;
        auto* link = static_cast<NwFileLink*>(derived);
        if (link->ownName_)
            continue;
        link->takeName(fileName_, false);
        link->passNameToDerivatives();
    }
}

void NwFileLink::propagateToDerivatives() {
    NwIcon::propagateToDerivatives();
    passNameToDerivatives();
}

void NwFileLink::afterLoad(int phase) {
    NwIcon::afterLoad(phase);
    if (phase == 0 && !ownName_) {
        // The nearest origin that owns a name gives it; its own phase may not have run yet.
        for (NwFileLink* from = originLink(); from; from = from->originLink())
            if (from->ownName_) {
                fileName_ = from->fileName_;
                break;
            }
    }
    // Waiting for phase 1 leaves phase 0 time to fetch an inherited name; a link that found one
    // stays inheriting and follows later changes.
    if (phase == 1 && fileName_.empty())
        ownName_ = true;
}

bool NwFileLink::isOpenedProcessRunning() const {
    // The flag turns true when the process has ended; before the first successful start there is
    // none, which counts as not running.
    return opened_ && !opened_->load();
}

bool NwFileLink::openFile() {
    if (isOpenedProcessRunning())
        return true;
    if (fileName_.empty())
        return false;
    if (!opensDespiteProhibition(fileName_) && Interpreter::isComputerAccessProhibited()) {
        ResMessage::loadUtf8With2(cannotOpenMessage, MsgArg::fromString(fileName_.c_str()),
                                  MsgArg::fromString(loadResourceStringUtf8(accessProhibitedText)))
            .showErrorUtf8();
        // Answering true keeps executeCommand from falling back to open() after the refusal.
        return true;
    }
    const std::string path = Environment::expand(fileName_);
    if (temporary_ && startsAProgram(path)) {
        ResMessage::loadUtf8With1(embeddedProgramMessage, MsgArg::fromString(path.c_str()))
            .showErrorUtf8();
        return false;
    }
    ProcessLauncher::EndFlag started = ProcessLauncher::startWatched({desktopOpener(), path});
    if (!started)
        return false;
    // Stored only after a successful start, so a failed one leaves the earlier flag in place.
    opened_ = std::move(started);
    return true;
}

void NwFileLink::executeCommand(ObjCommand& command) {
    if (command.kind != ObjCommand::doubleClick) {
        NwIcon::executeCommand(command);
        return;
    }
    if (!openFile())
        open();
}

void NwFileLink::deleteTemporaryFilesAtExit() {
    // Each drop takes its object out of the set.
    while (!temporaryOwners().empty())
        (*temporaryOwners().begin())->dropTemporaryFile();
}
