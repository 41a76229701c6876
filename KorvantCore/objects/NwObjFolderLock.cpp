// Folder locks and the library members of folders: the lock state of a place in the tree, the
// password question, locking and unlocking from methods and from the facade, and the questions
// asked when a library folder changes its path.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/ClassLibraryCatalog.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/util/LockText.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PasswordPrompt.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/SecretText.h"
#include "platform/ui/KeyboardState.h"

#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t folderLockedMessage = 9659;
constexpr std::uint32_t libraryLockedMessage = 9660;
constexpr std::uint32_t movedToUnlockedMessage = 9661;
constexpr std::uint32_t encryptLibraryMethodsMessage = 9664;
constexpr std::uint32_t rootIsNoLibraryMessage = 8285;
constexpr std::uint32_t libraryPathChangeMessage = 8937;
constexpr std::uint32_t libraryPathChangedMessage = 8938;
constexpr std::uint32_t subLibraryMessage = 9286;
constexpr const char* publicFolderName = "Public";

// The typed password is overwritten before its memory goes back.
struct WipedOnExit {
    std::string& text;
    ~WipedOnExit() { SecretText::wipe(text.data()); }
};

std::string pathOf(const NwObj& object) {
    return object.getPath().value_or("");
}

std::string displayNameOf(const LibraryInfo& info) {
    return std::string(info.displayName(Preferences::GetUILanguage()));
}

bool startsWithDigit(const char* text) {
    return *text >= '0' && *text <= '9';
}

} // namespace

NwObjFolder* NwObjFolder::lockOwner(NwObj* start) {
    for (NwObj* above = start; above; above = above->location())
        if (above->isKindOf(Class()) && static_cast<NwObjFolder*>(above)->lockText_)
            return static_cast<NwObjFolder*>(above);
    return nullptr;
}

NwObjFolder* NwObjFolder::lockingFolder(NwObj* start) {
    NwObjFolder* owner = lockOwner(start);
    if (!owner || owner->lockText_->empty() || owner->hasFolderFlag(folderUnlocked))
        return nullptr;
    return owner;
}

bool NwObjFolder::isLockPassword(std::string_view password) const {
    if (!lockText_)
        return false;
    std::optional<std::string> enciphered = encryptToLockText(password);
    return enciphered && *enciphered == *lockText_;
}

int NwObjFolder::askUnlockPassword() {
    return askUnlockPassword(KeyboardState::shiftHeld());
}

int NwObjFolder::askUnlockPassword(bool shiftHeld) {
    if (libraryInfo_)
        ResMessage::loadUtf8With1(libraryLockedMessage,
                                  MsgArg::fromString(displayNameOf(*libraryInfo_).c_str()))
            .showErrorUtf8();
    else
        ResMessage::loadUtf8With1(folderLockedMessage, MsgArg::fromString(pathOf(*this).c_str()))
            .showErrorUtf8();
    if (!shiftHeld)
        return 1;
    // Without boxes the prompt answers nothing at once: the folder stays locked.
    while (std::optional<std::string> typed = PasswordPrompt::ask(nullptr, false)) {
        WipedOnExit wiped{*typed};
        if (isLockPassword(*typed)) {
            setFolderFlag(folderUnlocked, true);
            return 0;
        }
        ResMessage::loadUtf8(PasswordPrompt::incorrectPasswordMessage).showErrorUtf8();
    }
    return 1;
}

void NwObjFolder::encryptMethods(const char* password) {
    visitWith([this, password](NwObj* object) {
        if (!object->isKindOf(Method::Class()))
            return true;
        for (NwObj* above = object->location(); above && above != this; above = above->location())
            if (above->hasFlag(flagPrimitive))
                return true;
        MethodCore& core = static_cast<Method*>(object)->core();
        if (core.ownsSource() && !core.isEncrypted())
            core.encrypt(password);
        return true;
    });
}

void NwObjFolder::lockFolder(MemberAccess& request) {
    TransientObject& result = *request.result;
    const std::int32_t count = request.argumentCount;
    const TransientObject& lock = *request.arguments[0];
    if (NwObjFolder* owner = lockOwner(this);
        owner && !owner->lockText_->empty() &&
        !owner->isLockPassword(request.arguments[1]->getString())) {
        result.setErrorId(PasswordPrompt::incorrectPasswordMessage);
        return;
    }
    if (lock.getKind() == TransientObject::kindVoid) {
        lockText_.reset();
    } else if (lock.getKind() != TransientObject::kindBoolean) {
        result.setArgEitherTypeError(request.name, 1, dtVoid, dtBoolean);
        return;
    } else if (!lock.getBoolean()) {
        lockText_ = std::string();
    } else {
        if (count < 3) {
            result.setParamCountError(request.name ? request.name->getText() : "", count, 3);
            return;
        }
        const char* password = request.arguments[2]->getString();
        const bool encrypt = count > 3 && request.arguments[3]->getBoolean();
        if (encrypt && !*password) {
            result.setArgOutOfRangeError(3);
            return;
        }
        std::optional<std::string> enciphered = encryptToLockText(password);
        if (!enciphered) {
            result.setError("The folder is not locked: the cipher is not available.");
            return;
        }
        if (encrypt)
            encryptMethods(password);
        lockText_ = std::move(*enciphered);
    }
    setFolderFlag(folderUnlocked, false);
    refreshOpenDialog();
    result.setVoid();
}

bool NwObjFolder::lockLibrary(bool lock, const char* password) {
    const bool locked = lockText_ && !lockText_->empty();
    if (locked == lock)
        return true;
    const std::string_view typed = password ? password : "";
    if (!lock) {
        if (!isLockPassword(typed)) {
            ResMessage::loadUtf8(PasswordPrompt::incorrectPasswordMessage).showErrorUtf8();
            return false;
        }
        lockText_.reset();
    } else {
        std::optional<std::string> enciphered = encryptToLockText(typed);
        if (!enciphered) {
            showMessageText("The library is not locked: the cipher is not available.", 0);
            return false;
        }
        lockText_ = std::move(*enciphered);
    }
    setFolderFlag(folderUnlocked, false);
    if (lock && !typed.empty() &&
        ResMessage::loadUtf8(encryptLibraryMethodsMessage)
                .showBoxUtf8(buttonsYesNo, iconQuestion) == answerYes)
        encryptMethods(password);
    refreshOpenDialog();
    return true;
}

NwObjFolder* NwObjFolder::unlockedFolderFor(NwObjFolder& folder) {
    NwObjFolder* locked = lockOwner(&folder);
    if (!locked || locked->lockText_->empty())
        return &folder;
    NwObjFolder* firstUnlocked = nullptr;
    for (std::int32_t i = locked->childCount(); i-- > 0;) {
        NwObj* child = locked->childAt(i);
        if (!child->isKindOf(Class()))
            continue;
        auto* candidate = static_cast<NwObjFolder*>(child);
        if (!candidate->lockText_ || !candidate->lockText_->empty())
            continue;
        if (compareNamesNoCase(candidate->getName(), "public") == 0)
            return candidate;
        firstUnlocked = candidate; // walking backwards, the last seen is the first in order
    }
    if (firstUnlocked)
        return firstUnlocked;
    auto* made = new NwObjFolder(publicFolderName, false);
    made->lockText_ = std::string();
    locked->adopt(made, true);
    ResMessage::loadUtf8With2(movedToUnlockedMessage, MsgArg::fromString(pathOf(*locked).c_str()),
                              MsgArg::fromString(pathOf(*made).c_str()))
        .showBoxUtf8(buttonsOk, iconWarning);
    return made;
}

bool NwObjFolder::confirmLibraryPathChange(NwObjFolder* target) {
    std::vector<NwObjFolder*> libraries;
    visitFolders([&libraries](NwObjFolder* folder) {
        if (folder->libraryInfo_)
            libraries.push_back(folder);
        return true;
    });
    if (libraries.empty())
        return true;
    switch (ResMessage::loadUtf8(libraryPathChangeMessage)
                .showBoxUtf8(buttonsYesNoCancel, iconQuestion)) {
    case answerYes:
        for (NwObjFolder* library : libraries)
            library->libraryInfo_.reset();
        refreshOpenDialog();
        return true;
    case answerNo:
        if (target && LibraryInfo::enclosing(*target)) {
            ResMessage::loadUtf8(subLibraryMessage).showErrorUtf8();
            return false;
        }
        return true;
    default:
        return false;
    }
}

void NwObjFolder::askLibraryPathChanged(const std::string& oldPath, const std::string& newPath) {
    const bool different =
        ResMessage::loadUtf8With1(libraryPathChangedMessage,
                                  MsgArg::fromString(displayNameOf(*libraryInfo_).c_str()))
            .askYesNoUtf8();
    if (different)
        libraryInfo_->setAlternativePaths({});
    else
        libraryInfo_->addAlternativePath(newPath, oldPath);
}

void NwObjFolder::changeLibraryInfo(MemberAccess& request) {
    TransientObject& result = *request.result;
    const std::int32_t count = request.argumentCount;
    if (this == rootFolder() || !location()) {
        result.setErrorId(rootIsNoLibraryMessage);
        return;
    }
    const char* name = request.arguments[0]->getString();
    if (!*name) {
        libraryInfo_.reset();
        refreshOpenDialog();
        result.setVoid();
        return;
    }
    const char* version = request.arguments[1]->getString();
    if (!startsWithDigit(version) || std::strlen(version) > LibraryInfo::maxVersionLength) {
        result.setArgOutOfRangeError(2);
        return;
    }
    if (!libraryInfo_)
        libraryInfo_ = std::make_unique<LibraryInfo>();
    libraryInfo_->setName(name);
    libraryInfo_->setVersion(version);
    if (count >= 3) {
        const char* description = request.arguments[2]->getString();
        libraryInfo_->setDescription(*description ? std::optional<std::string>(description)
                                                  : std::nullopt);
    }
    if (count >= 4)
        libraryInfo_->setRequires3D(request.arguments[3]->getBoolean());
    setFolderFlag(folderRoot, true);
    refreshOpenDialog();
    // Access to the computer can be prohibited from a method, never allowed again.
    if (count >= 5 && !request.arguments[4]->getBoolean()) {
        result.setArgOutOfRangeError(5);
        return;
    }
    if (count >= 5)
        libraryInfo_->setProhibitsAccess(true);
    result.setVoid();
}

void NwObjFolder::answerLibraryInfo(MemberAccess& request) {
    TransientObject& result = *request.result;
    const std::int32_t count = request.argumentCount;
    if (!libraryInfo_) {
        result.setBoolean(false);
        return;
    }
    const LibraryInfo& info = *libraryInfo_;
    // Looking the file up waits for a running library scan: only when it is asked for.
    const std::string file =
        count >= 4
            ? BaseDLL::toUtf8String(ClassLibraryCatalog::instance().fileOfLibraryFolder(*this))
            : std::string();
    const char* texts[] = {info.name().c_str(), info.version().c_str(),
                           info.description() ? info.description()->c_str() : "", file.c_str()};
    const bool flags[] = {info.requires3D(), info.prohibitsAccess()};
    for (std::int32_t i = 0; i < count; ++i) {
        TransientObject& out = *request.arguments[i];
        // One that is no variable stops the method with 8189.
        if (i < 4)
            out.writeStringResult(texts[i]);
        else
            out.writeBooleanResult(flags[i - 4]);
        if (!out.isVariable())
            return;
    }
    result.setBoolean(true);
}
