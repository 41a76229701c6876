// The members that the method language reaches on a text-file interface, and its keyword block.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/infoflow/FileSS.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/EnumTable.h"

#include <cstdio>

namespace {

namespace FileSSMember {
// The ids tie the rows below to the switch in accessFileMember, and the English, German and
// outdated names of one member share an id. The enclosing scope keeps isOpen, gotoLine and
// setFileName apart from the FileSS methods of the same names.
enum Id : std::int32_t {
    filename = 1,
    write = 2,
    writeLn = 3,
    readLn = 4,
    goTop = 5,
    goBottom = 6,
    gotoLine = 7,
    remove = 8,
    newLine = 9,
    formFeed = 10,
    open = 11,
    isOpen = 12,
    close = 13,
    eof = 14,
    unbuffered = 15,
    encoding = 16,
    setFileName = 17,
    getFileName = 18,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(filename, "Filename", english, dtString).writable(),
    member(filename, "Dateiname", german, dtString).writable(),
    member(encoding, "Encoding", english, dtString).writable().expert(),
    member(encoding, "Codierung", german, dtString).writable().expert(),
    member(write, "write", english, dtBoolean).method().args({dtRepeat, dtAny}, openArgumentCount).help("[Data:any, ...]"),
    member(write, "schreiben", german, dtBoolean).method().args({dtRepeat, dtAny}, openArgumentCount).help("[Daten:any, ...]"),
    member(write, "schreibe", outdated, dtBoolean).method().args({dtRepeat, dtAny}, openArgumentCount).help("schreiben"),
    member(writeLn, "writeLn", english, dtBoolean).method().args({dtRepeat, dtAny}, openArgumentCount).help("[Data:any, ...]"),
    member(writeLn, "schreibeZeile", german, dtBoolean).method().args({dtRepeat, dtAny}, openArgumentCount).help("[Daten:any, ...]"),
    member(readLn, "readLn", english, dtString).method(),
    member(readLn, "leseZeile", german, dtString).method(),
    member(goTop, "goTop", english, dtBoolean).method().expert(),
    member(goTop, "zumAnfang", german, dtBoolean).method().expert(),
    member(goBottom, "goBottom", english, dtBoolean).method().expert(),
    member(goBottom, "zumEnde", german, dtBoolean).method().expert(),
    member(gotoLine, "gotoLine", english, dtBoolean).expert().args({dtInteger}, 1).help("Line:integer"),
    member(gotoLine, "gehezuZeile", german, dtBoolean).expert().args({dtInteger}, 1).help("Zeile:integer"),
    member(open, "open", english, dtBoolean).method().args({dtBoolean}, -1).help("[readOnly:boolean:=false]"),
    member(open, "öffnen", german, dtBoolean).method().args({dtBoolean}, -1).help("[nurLesen:boolean:=false]"),
    member(open, "oeffnen", outdated, dtBoolean).method().args({dtBoolean}, -1).help("öffnen"),
    member(close, "close", english, dtBoolean).method(),
    member(close, "schliessen", german, dtBoolean).method(),
    member(remove, "remove", english, dtBoolean).method(),
    member(remove, "löschen", german, dtBoolean).method(),
    member(remove, "loesche", outdated, dtBoolean).method().help("löschen"),
    member(remove, "loeschen", outdated, dtBoolean).method().help("löschen"),
    member(newLine, "newLine", english, dtBoolean).method(),
    member(newLine, "neueZeile", german, dtBoolean).method(),
    member(formFeed, "formFeed", english, dtBoolean).method().expert(),
    member(formFeed, "neueSeite", german, dtBoolean).method().expert(),
    member(eof, "eof", both, dtBoolean),
    member(isOpen, "IsOpen", english, dtBoolean),
    member(isOpen, "IstGeöffnet", german, dtBoolean),
    member(unbuffered, "unbuffered", english, dtVoid).method().expert(),
    member(unbuffered, "ungepuffert", german, dtVoid).method().expert(),
    member(setFileName, "setFileName", outdated, dtBoolean).method().args({dtString}, 1).help("Filename"),
    member(setFileName, "setzeDateiName", outdated, dtBoolean).method().args({dtString}, 1).help("Dateiname"),
    member(getFileName, "getFileName", outdated, dtString).method().help("Filename"),
    member(getFileName, "holeDateiName", outdated, dtString).method().help("Dateiname"),
    endOfRows(FileSS::members),
};
// clang-format on
} // namespace FileSSMember

namespace FileSSKeyword {
// Counting starts at 1 because readOwnKeyword takes 0 as a keyword that is not in this table.
enum Id : std::int32_t {
    filename = 1,
    codePage,
};

constinit const KeywordRow rows[] = {
    {filename, "filename"},
    {codePage, "codePage"},
    {0, nullptr},
};
} // namespace FileSSKeyword

// Longest text of one written value.
constexpr std::size_t writtenValueSize = 2048;

} // namespace

// constinit has both tables built before any dynamic initializer runs, so they can be used during
// start-up whatever the order of the source files.
constinit MemberTable FileSS::members("FileSS", FileSSMember::rows);
constinit KeywordTable FileSS::keywords("FileSS", FileSSKeyword::rows);

std::unique_ptr<MemberList> FileSS::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

int FileSS::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

bool FileSS::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

// The table turns the requested name into an id for accessFileMember; a name it does not hold goes
// on to the icon's members.
bool FileSS::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessFileMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

// A closed file is opened and closed again for this one call, so a loop of writes does so each
// time unless the model calls open first.
void FileSS::writeArguments(MemberAccess& request, bool lineEnd) {
    // Noted before ensureOpen, after whose success isOpen is true in any case.
    const bool wasOpen = isOpen();
    // ensureOpen has already put the reason into the result, so nothing is set here.
    if (!ensureOpen(&request))
        return;
    bool written = true;
    char text[writtenValueSize];
    // The first short write ends the loop and also leaves out the line end. Without arguments
    // written stays true, so writeLn then writes just a line end.
    for (std::int32_t i = 0; written && i < request.argumentCount; ++i) {
        const TransientObject& value = *request.arguments[i];
        // A string goes out at its full length straight from the value. Any other kind, and a
        // string without text, is printed into the buffer first, whose size limits what is
        // written.
        const char* string =
            value.getKind() == TransientObject::kindString ? value.getString() : nullptr;
        if (!string) {
            value.printOn(text, sizeof text);
            string = text;
        }
        written = writeText(string);
    }
    // One line end follows all the arguments: writeLn("a", "b") writes ab and then a single CR LF.
    if (written && lineEnd)
        written = writeText("\r\n");
    // When this call opened the file, the result depends on the close as well, since buffered text
    // may reach the disk only then.
    request.result->setBoolean(finishAccess(wasOpen, written));
}

// True means that the id was handled, even if the result holds an error or false; an id without a
// case gives false.
bool FileSS::accessFileMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool assign = request.mode == MemberAccess::assignment;
    switch (id) {
    case FileSSMember::filename:
    case FileSSMember::getFileName:
        if (assign) {
            const char* name = request.assigned->getString();
            setFileName(name ? name : "");
        } else {
            result.setString(fileName_.c_str());
            // 1 marks the name as the object's own, 0 as taken from the origin.
            request.ownership = ownName_ ? 1 : 0;
        }
        return true;
    case FileSSMember::setFileName: {
        const char* name = request.arguments[0]->getString();
        setFileName(name ? name : "");
        // True even when the new file could not be opened, as setFileName reports that in a
        // message box of its own.
        result.setBoolean(true);
        return true;
    }
    case FileSSMember::encoding:
        if (!assign) {
            request.ownership = ownEncoding_ ? 1 : 0;
            // The rows are valued one above the code pages, so UTF-8 is looked up as 65002 and
            // ANSI as 1. An assigned name takes the same way back, and a value of 0 there leaves
            // the encoding as it is.
            return encodings.accessAttribute(codePage_ + 1, request);
        }
        if (request.argumentCount > 0)
            result.setErrorId(notAssignableMessage);
        else if (const std::int32_t value = encodings.assignFromName(request))
            setCodePage(static_cast<std::uint16_t>(value - 1));
        return true;
    case FileSSMember::write:
    case FileSSMember::writeLn:
        writeArguments(request, id == FileSSMember::writeLn);
        return true;
    case FileSSMember::newLine:
    case FileSSMember::formFeed: {
        // The same pattern as in writeArguments: a file opened for this one write is closed again
        // by finishAccess, whose close counts towards the result.
        const bool wasOpen = isOpen();
        if (ensureOpen(&request))
            result.setBoolean(
                finishAccess(wasOpen, writeText(id == FileSSMember::newLine ? "\r\n" : "\f")));
        return true;
    }
    case FileSSMember::readLn:
        // Unlike a write, reading leaves the file open. The position has to last until the next
        // readLn, or each call would give the first line again.
        if (ensureOpen(&request))
            result.setString(readLine().c_str());
        return true;
    case FileSSMember::goTop:
    case FileSSMember::goBottom:
        // The file stays open here too, as the position would be lost with the stream. In append
        // mode the position matters for reading alone, because writes go to the end wherever the
        // stream stands.
        if (ensureOpen(&request))
            result.setBoolean(
                std::fseek(file_, 0, id == FileSSMember::goTop ? SEEK_SET : SEEK_END) == 0);
        return true;
    case FileSSMember::gotoLine:
        if (ensureOpen(&request))
            result.setBoolean(gotoLine(request.arguments[0]->getInteger()));
        return true;
    case FileSSMember::open: {
        const bool readOnly = request.argumentCount > 0 && request.arguments[0]->getBoolean();
        // Opening for appending is refused at once without computer access, while a read-only
        // request goes on to ensureOpen, which still admits files of the model folder. A file that
        // is open already counts as success and keeps the mode it was opened in.
        if ((readOnly || !Interpreter::refuseComputerAccess(request)) &&
            ensureOpen(&request, readOnly))
            result.setBoolean(true);
        return true;
    }
    case FileSSMember::close:
        result.setBoolean(closeFile());
        return true;
    case FileSSMember::remove:
        // Deleting needs computer access even for a file in the model folder, which could be read
        // without it.
        if (!Interpreter::refuseComputerAccess(request))
            result.setBoolean(deleteFile());
        return true;
    case FileSSMember::eof:
        // The file is not opened for this question: a closed one answers true, so a loop that
        // reads until eof has to open it first.
        result.setBoolean(atEnd());
        return true;
    case FileSSMember::isOpen:
        result.setBoolean(isOpen());
        return true;
    case FileSSMember::unbuffered:
        if (file_)
            std::setvbuf(file_, nullptr, _IONBF, 0);
        result.setVoid();
        return true;
    default:
        return false;
    }
}

// Own values alone are written after the icon's keys; a keyword that is absent tells the reader
// that the value is inherited.
bool FileSS::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("fileInterface");
    if (!NwIcon::writeTo(writer))
        return false;
    if (ownName_) {
        writer.writeKeyword("filename");
        const std::u16string wide = BaseDLL::toUnicodeString(fileName_.c_str());
        writer.writeWideString(wide.c_str());
    }
    if (ownEncoding_) {
        writer.writeKeyword("codePage");
        // The plain code page is stored, without the plus one of the encoding rows: 1200 for
        // UTF-16.
        writer.writeSpacedInt(codePage_);
    }
    writer.endBlock();
    return true;
}

// Reading can switch the ownership flags on but not off, so it counts on the shell from the
// constructor, where both start off.
int FileSS::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (!readOwnKeyword(reader, keyword))
            NwIcon::readFrom(reader);
    }
    return 0;
}

bool FileSS::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    // Looked up before it is consumed: a keyword of the icon must still stand in the reader when
    // NwIcon::readFrom takes over.
    const std::int32_t id = keywords.find(keyword);
    if (id == 0)
        return false;
    reader.consumeKeyword();
    switch (id) {
    case FileSSKeyword::filename: {
        const char16_t* wide = reader.readWideString();
        // The name is stored as UTF-16 and kept as UTF-8; a string that cannot be read leaves an
        // empty name, which still counts as own.
        fileName_ = wide ? BaseDLL::toUtf8String(wide) : std::string();
        ownName_ = true;
        break;
    }
    case FileSSKeyword::codePage: {
        // A code page this interface does not offer reads as the system's 8-bit one.
        const int codePage = reader.readInt();
        // 65001 and 1200 pass as they are; any other number, 1252 for example, becomes 0.
        codePage_ =
            codePage == utf8 || codePage == utf16 ? static_cast<std::uint16_t>(codePage) : ansi;
        ownEncoding_ = true;
        break;
    }
    }
    return true;
}
