// The members that the method language reaches on a COM client, and its keyword block.
#include "KorvantCore/comm/NwOle.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/LetterPairBlock.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "platform/paths/TemporaryFiles.h"

#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

namespace NwOleMember {
// Links the rows below to the cases of accessOleMember. Rows with the same id are names of one
// member in different languages, so a new name needs only a row, while a new id also needs a case
// there.
enum Id : std::int32_t {
    className = 1,
    serverName = 2,
    active = 3,
    callback = 4,
    save = 5,
    load = 6,
    invoke = 7,
    putParam = 8,
    getParam = 9,
    overview = 10,
    typeInfo = 11,
    setWindowPosition = 12,
    displayInFrame = 14,
    registerControl = 15,
    unregisterControl = 16,
    interface = 17,
};

using namespace MemberRows;
// Another file of the folder has a german() of its own.
constexpr MemberLanguage german = memberGerman;

// clang-format off
constinit const MemberRow rows[] = {
    member(className, "ClassName", english, dtString).writable(),
    member(className, "Klassenname", german, dtString).writable(),
    member(serverName, "OLEServer", unlisted, dtString).writable(),
    member(active, "Active", english, dtBoolean).writable(),
    member(active, "Aktiv", german, dtBoolean).writable(),
    member(callback, "Callback", both, dtMethod).writable(),
    member(displayInFrame, "DisplayInFrame", english, dtBoolean).writable(),
    member(displayInFrame, "AnzeigeImNetzwerk", german, dtBoolean).writable(),
    member(invoke, "invoke", english, dtBoolean).method().args({dtRepeat, dtAny}, openArgumentCount).help("Member:any [, Argument:any, ...]"),
    member(invoke, "ausführen", german, dtBoolean).method().args({dtRepeat, dtAny}, openArgumentCount).help("Member:any [, Argument:any, ...]"),
    member(invoke, "ausfuehren", outdated, dtBoolean).method().args({dtRepeat, dtAny}, openArgumentCount).help("invoke"),
    member(putParam, "putParam", english, dtBoolean).method().args({dtRepeat, dtAny}, openArgumentCount).help("Member:any, Value:any"),
    member(putParam, "setzeParameter", german, dtBoolean).method().args({dtRepeat, dtAny}, openArgumentCount).help("Member:any, Value:any"),
    member(getParam, "getParam", english, dtAny).method().args({dtRepeat, dtAny}, openArgumentCount).help("Member:any [, Argument:any, ...]"),
    member(getParam, "holeParameter", german, dtAny).method().args({dtRepeat, dtAny}, openArgumentCount).help("Member:any [, Argument:any, ...]"),
    member(save, "save", english, dtBoolean).args({dtString}, 1).help("Filename:string"),
    member(save, "sichern", german, dtBoolean).args({dtString}, 1).help("Filename:string"),
    member(load, "load", english, dtBoolean).args({dtString}, 1).help("Filename:string"),
    member(load, "laden", german, dtBoolean).args({dtString}, 1).help("Filename:string"),
    member(typeInfo, "TypeInfo", english, dtList),
    member(typeInfo, "TypInfo", german, dtList),
    member(overview, "Overview", english, dtList),
    member(overview, "Übersicht", german, dtList),
    member(overview, "Uebersicht", outdated, dtList).help("Overview"),
    member(setWindowPosition, "setWindowPosition", english, dtBoolean).args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("X:integer, Y:integer, Width:integer, Height:integer"),
    member(setWindowPosition, "setzeFensterPosition", german, dtBoolean).args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("X:integer, Y:integer, Width:integer, Height:integer"),
    member(registerControl, "registerControl", english, dtBoolean).args({dtString}, 1).help("Name:string"),
    member(registerControl, "controlAnmelden", german, dtBoolean).args({dtString}, 1).help("Name:string"),
    member(unregisterControl, "unregisterControl", english, dtBoolean).args({dtString}, 1).help("Name:string"),
    member(unregisterControl, "controlAbmelden", german, dtBoolean).args({dtString}, 1).help("Name:string"),
    member(interface, "Interface", both, dtAny),
    endOfRows(NwOle::members),
};
// clang-format on

constinit const char* const hiddenNames[] = {"setAniPoint",      "setzeAniPunkt",
                                             "delAniPoint",      "löscheAniPunkt",
                                             "delAniPoints",     "löscheAniPunkte",
                                             "linkAniPoint",     "verbindeAniPunkt",
                                             "unlinkAniPoint",   "löseAniPunkt",
                                             "erzeugeAttr",      "createAttr",
                                             "vernichteAttr",    "deleteAttr",
                                             "anzahlAttr",       "numAttr",
                                             "holeAttrName",     "getAttrName",
                                             "holeAttrTyp",      "getAttrType",
                                             "setzeAttrTyp",     "setAttrType",
                                             "holeAttrWert",     "getAttrValue",
                                             "setzeAttrWert",    "setAttrValue",
                                             "holeAttrNr",       "getAttrNo",
                                             "VerbindenSt",      "ConnectCtrl",
                                             "StörenSt",         "FailCtrl",
                                             "PausierenSt",      "PauseCtrl",
                                             "AvailableCtrl",    "VerfügbarSt",
                                             "NotAvailableCtrl", "NichtVerfügbarSt",
                                             "deleteMovables",   "vernichteBEs",
                                             "initStat",         "statistics",
                                             "statistik",        "getHTMLCode",
                                             "holeHTMLCode",     nullptr};
} // namespace NwOleMember

namespace NwOleKeyword {
// 1 to n in row order.
enum Id : std::int32_t {
    // Numbering starts at 1 because readOwnKeyword takes 0 from the keyword search to mean that
    // the keyword is not one of this class.
    className = 1,
    serverName,
    callback,
    active,
    persistData,
    insideNetwork,
    windowPosition,
};

// These names must stay equal to the ones writeTo and writeState put into the file, or a saved
// value is no longer recognised on loading. The row with the null name ends the table.
constinit const KeywordRow rows[] = {
    {className, "oleClassName"},   {serverName, "oleServerName"},
    {callback, "callback"},        {active, "active"},
    {persistData, "persistData"},  {insideNetwork, "insideNetwork"},
    {windowPosition, "windowPos"}, {0, nullptr},
};
} // namespace NwOleKeyword

// The rows refer back to this table through endOfRows, and constinit has both set up at compile
// time, so neither depends on the order in which source files are initialised. The list of hidden
// names ends with a null pointer.
constinit MemberTable NwOle::members("NwOle", NwOleMember::rows, NwOleMember::hiddenNames);
constinit KeywordTable NwOle::keywords("OLEIf", NwOleKeyword::rows);

std::unique_ptr<MemberList> NwOle::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

int NwOle::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

bool NwOle::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

// The first lambda serves the ids of this class, the second passes the request on to the icon's
// members.
bool NwOle::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOleMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

// Serves reading and assignment in one case per member: an assignment is carried out first, and
// for most members the result is then filled from the stored value. Returning true means that the
// member was dealt with, not that the action succeeded; success or failure is in the result.
bool NwOle::accessOleMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool assign = request.mode == MemberAccess::assignment;
    const TransientObject* value = request.assigned;
    // Reports 1 for an own value and 0 for an inherited one. With own_ = 5 the server name (bit 2)
    // gives 0 and the callback (bit 4) gives 1. The setters set the bit before this runs, so an
    // assignment reports 1.
    auto mark = [&](std::uint8_t bit) { request.ownership = (own_ & bit) ? 1 : 0; };
    auto text = [](const TransientObject* given) {
        const char* read = given ? given->getString() : nullptr;
        // A null pointer must not reach the std::string constructor, so a missing text becomes an
        // empty one.
        return std::string(read ? read : "");
    };
    // A null argument array gives an empty span whatever the count says, which call() then turns
    // down.
    const std::span<TransientObject* const> arguments(
        request.arguments, request.arguments ? static_cast<std::size_t>(request.argumentCount) : 0);
    switch (id) {
    case NwOleMember::className:
        if (assign)
            setClassName(text(value));
        result.setString(className_.c_str());
        mark(ownClassName);
        return true;
    case NwOleMember::serverName:
        if (assign)
            setServerName(text(value));
        result.setString(serverName_.c_str());
        mark(ownServerName);
        return true;
    case NwOleMember::active:
        if (assign) {
            // Stopping needs no permission, but starting does, as it would run a COM object on
            // this computer. After a refusal the object is left as it was.
            if (!value->getBoolean())
                saveStateAndDeactivate();
            else if (Interpreter::refuseComputerAccess(request))
                return true;
            else
                activateWithWaitingState();
        }
        // Reads the flag back instead of repeating the assigned value, so assigning true gives
        // false when the start failed.
        result.setBoolean(active_);
        return true;
    case NwOleMember::callback:
        if (assign) {
            setCallback(*value);
        } else if (NwObj* method = callback_.resolveObject(location())) {
            // The callback is kept as a path and resolved from the object's present location at
            // each read. A path that leads to no object gives void.
            result.setObject(method);
        } else {
            result.setVoid();
        }
        mark(ownCallback);
        return true;
    case NwOleMember::displayInFrame:
        if (assign)
            setDisplayedInNetwork(value->getBoolean());
        result.setBoolean(insideNetwork_);
        mark(ownDisplayFlag);
        return true;
    case NwOleMember::save:
        result.setBoolean(saveState(text(arguments[0])));
        return true;
    case NwOleMember::load: {
        if (Interpreter::refuseComputerAccess(request))
            return true;
        const fs::path state = text(arguments[0]);
        // Calls activate directly and not activateWithWaitingState, so a waiting state and its
        // file are neither used nor deleted by a load.
        result.setBoolean(activate(&state));
        return true;
    }
    case NwOleMember::invoke:
    case NwOleMember::putParam:
        // call() leaves the result alone when the member or the number of arguments is unsuitable,
        // so false has to be in place beforehand. When no COM object answers, call() replaces it
        // with an error value, which lets a method tell the two cases apart. Its return value adds
        // nothing to that and is ignored.
        result.setBoolean(false);
        call(arguments, result,
             id == NwOleMember::invoke ? InvokeKind::method : InvokeKind::propertyPut);
        return true;
    case NwOleMember::getParam:
        // As with invoke, this is the answer for a call that is turned down before it reaches the
        // COM object.
        result.setVoid();
        call(arguments, result, InvokeKind::propertyGet);
        return true;
    case NwOleMember::typeInfo:
        // The list remains the property of this object; the method only gets a reference to it,
        // which is why deactivate empties the table and does not delete it.
        result.setList(&typeInfoTable());
        return true;
    case NwOleMember::overview:
        result.setList(&overview());
        return true;
    case NwOleMember::setWindowPosition: {
        // The four indexes rely on the member row, which declares exactly four integer arguments.
        // Values below 1 are not refused but raised by setWindowPosition, so the answer is true
        // for them too.
        auto argument = [&](std::size_t index) {
            return static_cast<std::int32_t>(arguments[index]->getInteger());
        };
        setWindowPosition(argument(0), argument(1), argument(2), argument(3));
        result.setBoolean(true);
        return true;
    }
    case NwOleMember::registerControl:
    case NwOleMember::unregisterControl:
        // A control's library is native code.
        if (Interpreter::refuseComputerAccess(request))
            return true;
        // Both members share this call; the comparison of the id yields the unregister flag.
        result.setBoolean(
            registerControl(text(arguments[0]), id == NwOleMember::unregisterControl));
        return true;
    case NwOleMember::interface:
        // No dispatch interface while no COM object runs.
        result.setVoid();
        return true;
    default:
        return false;
    }
}

// The keyword block

bool NwOle::writeTo(ObjFileWriter& writer) {
    // The icon's part comes first inside the block. If it fails, the method returns at once and
    // the block is not closed.
    writer.beginBlock("OLEIf");
    if (!NwIcon::writeTo(writer))
        return false;
    // Only own values are written. Writing an inherited one would mark it as own on loading, and
    // it would stop following the origin.
    if (own_ & ownClassName) {
        writer.writeKeyword("oleClassName");
        writer.writeString(className_.c_str());
    }
    if (own_ & ownServerName) {
        writer.writeKeyword("oleServerName");
        writer.writeString(serverName_.c_str());
    }
    if (own_ & ownCallback) {
        writer.writeKeyword("callback");
        PathVar::writeTo(&callback_, writer);
    }
    if (own_ & ownDisplayFlag) {
        writer.writeKeyword("insideNetwork");
        writer.writeBool(insideNetwork_);
    }
    // The window position has no ownership mark and is therefore written every time.
    writer.writeKeyword("windowPos");
    for (std::int32_t edge : {window_.x, window_.y, window_.width, window_.height})
        writer.writeSpacedInt(edge);
    // A state that is still waiting is written like that of a running object, so saving a model
    // whose control could not be started does not lose it.
    if (active_ || stateWaiting_) {
        writer.writeKeyword("active");
        writer.writeBool(true);
        writeState(writer);
    }
    writer.endBlock();
    return true;
}

// Writes the waiting file if there is one, and otherwise a fresh state of the running object. With
// neither, nothing follows the "active" entry and the object loads without a state.
void NwOle::writeState(ObjFileWriter& writer) {
    // A running object's state goes through a file of its own, deleted after writing.
    fs::path saved;
    if (stateFile_.empty() && active_) {
        saved = TemporaryFiles::createUnique(stateFilePrefix, stateFileExtension);
        // createUnique has already made the file, so a failed save must remove it again. Clearing
        // the path makes the check below see that there is nothing to write.
        if (!saved.empty() && !saveState(saved)) {
            std::error_code ignored;
            fs::remove(saved, ignored);
            saved.clear();
        }
    }
    // This is a reference to one of the two paths, not a copy, so neither may be changed before
    // the file has been opened.
    const fs::path& state = stateFile_.empty() ? saved : stateFile_;
    if (state.empty())
        return;
    // Binary mode keeps the bytes unaltered. At 40 bytes a line and two letters a byte, a state of
    // 100 bytes takes lines of 80, 80 and 40 letters. The file variable ends with this statement,
    // before the file is removed below.
    if (TemporaryFiles::File file{std::fopen(state.c_str(), "rb")})
        LetterPairBlock::write(writer, "persistData", file.get(), stateBytesPerLine);
    // Only the file made in this call goes; a waiting state file is still needed after the model
    // has been saved.
    if (!saved.empty()) {
        std::error_code ignored;
        fs::remove(saved, ignored);
    }
}

// A keyword that readOwnKeyword does not know is still unread when the icon's reader gets its
// turn, so that reader can recognise it itself.
int NwOle::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword())
        if (!readOwnKeyword(reader, keyword))
            NwIcon::readFrom(reader);
    return 0;
}

bool NwOle::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    const std::int32_t id = keywords.find(keyword);
    if (id == 0)
        return false;
    // Consumed only after the id is known, because an unknown keyword has to stay in the reader
    // for the base class.
    reader.consumeKeyword();
    auto text = [&reader] {
        const char* read = reader.readString();
        return std::string(read ? read : "");
    };
    switch (id) {
    case NwOleKeyword::className:
        // Set directly and not through setClassName, which would delete a state file already read
        // and pass the name on while loading is still under way.
        className_ = text();
        own_ |= ownClassName;
        break;
    case NwOleKeyword::serverName:
        serverName_ = text();
        own_ |= ownServerName;
        break;
    case NwOleKeyword::callback:
        callback_.readFrom(reader);
        own_ |= ownCallback;
        break;
    case NwOleKeyword::active:
        // The file's "active" becomes a waiting start and not a running object. afterLoad starts
        // it in phase 1 if it has a window of its own.
        stateWaiting_ = reader.readBool();
        break;
    case NwOleKeyword::persistData:
        readState(reader);
        break;
    case NwOleKeyword::insideNetwork:
        insideNetwork_ = reader.readBool();
        own_ |= ownDisplayFlag;
        break;
    case NwOleKeyword::windowPosition:
        // The order of the four reads has to match the order in which writeTo puts them out.
        window_.x = reader.readInt();
        window_.y = reader.readInt();
        window_.width = reader.readInt();
        window_.height = reader.readInt();
        break;
    }
    return true;
}

// Turns the letters of the block back into a temporary file that this object then owns. The old
// file is dropped only when the new one exists, so an unreadable block leaves an earlier state in
// place. The waiting flag is not touched here; it comes from the "active" keyword.
void NwOle::readState(ObjFileReader& reader) {
    fs::path restored =
        LetterPairBlock::readIntoTemporaryFile(reader, *this, stateFilePrefix, stateFileExtension);
    if (restored.empty())
        return;
    dropStateFile();
    stateFile_ = std::move(restored);
}
