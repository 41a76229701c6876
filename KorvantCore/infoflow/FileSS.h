// A text-file interface: an icon object through which methods write values to a text file and
// read it line by line, in the system's 8-bit code page, UTF-8 or UTF-16. The file opens on
// demand and appends; where the model may not touch the computer it opens for reading only.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class EnumTable;
struct MemberAccess;

class KORVANT_CORE_API FileSS : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;
    static const ClassFactory::Registration factory;

    static constexpr std::uint32_t cannotOpenMessage = 8369;
    static constexpr std::uint32_t manyFilesQuestion = 8929;
    static constexpr std::uint32_t notAssignableMessage = 8049;
    // Above this many open files the user is asked before one more opens.
    static constexpr int openFilesBeforeQuestion = 10;
    // The predefined icon of a new object.
    static constexpr std::int32_t iconNameId = 455;

    static constexpr std::uint16_t ansi = 0;
    static constexpr std::uint16_t utf8 = 65001;
    static constexpr std::uint16_t utf16 = 1200;

    FileSS(FileSS* templateObject, int mode);
    // Closes an open file.
    ~FileSS() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    const std::string& fileName() const { return fileName_; }
    std::uint16_t codePage() const { return codePage_; }
    bool ownsFileName() const { return ownName_; }
    bool ownsEncoding() const { return ownEncoding_; }
    bool isOpen() const { return file_ != nullptr; }
    // The encodings offered ("ANSI", "UTF-8", "Unicode"), each valued as its code page plus one
    // so that no row is valued 0.
    static const EnumTable encodings;
    // Files open through all text-file interfaces.
    static int openFileCount();

    // An own name equal to `name` changes nothing; otherwise the name becomes own, an open
    // file closes and the new one opens at once (failures shown), and derived objects follow.
    void setFileName(const std::string& name);
    // Own from now on; applies to the next opening.
    void setCodePage(std::uint16_t codePage);
    // The origin's name again: the own one goes, and an open file closes and the origin's file
    // opens at once. Without an origin the name stays own.
    void inheritFileName();
    // The origin's encoding again, for the next opening; without an origin it stays own.
    void inheritCodePage();
    // Closes the file and deletes it; false when no file was deleted (a folder of that name
    // stays).
    bool deleteFile();

    // Opens the file unless it is open: read-only when asked or when the computer may not be
    // reached, else for appending. An existing file's mark gives the encoding, a new file gets
    // the mark of the encoding. A failure goes into the request's result, its reason or false
    // when the user declined, or else into a message box.
    bool ensureOpen(MemberAccess* request, bool readOnly = false);
    // False when no file is open or closing fails.
    bool closeFile();
    // The next line without its line end, in UTF-8; empty at the end of the file. Valid until
    // the next read.
    const std::string& readLine();
    // Moves to the start of line `line` (the very start for 1 or less); false when the file
    // ends before.
    bool gotoLine(std::int32_t line);
    // True without a file, or when no byte follows.
    bool atEnd();

    // "fileInterface {", the icon's keys, the own name and the own code page, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // Phase 0: without origin everything is own; an own name that is missing becomes empty.
    void afterLoad(int phase) override;
    // Derived objects without an own name or encoding take this one's, closing their file.
    void propagateToDerivatives() override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    // The members of this table are plain attributes and methods; others are the icon's.
    int memberKind(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

private:
    FileSS* originFile() const;
    void passOnToDerivatives();
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword);
    bool accessFileMember(std::int32_t id, MemberAccess& request);
    // Writes each argument as text, with a line end after them when asked; closes a file that
    // this call opened. The result tells whether all was written, or why the file did not open.
    void writeArguments(MemberAccess& request, bool lineEnd);
    // Writes the UTF-8 text converted to the encoding; false on a short write.
    bool writeText(const char* utf8);
    // Closes a file the access opened; false when closing fails.
    bool finishAccess(bool wasOpen, bool written);
    void prepareReading();
    // One character: a UTF-16 unit, or a byte; -1 at the end.
    int readUnit();

    std::string fileName_ = "Vantrix.txt";
    std::FILE* file_ = nullptr;
    std::uint16_t codePage_ = ansi;
    bool ownName_ = true;
    bool ownEncoding_ = true;
    bool wrote_ = false;
    // Kept from line to line, so that reading allocates only for a longer line.
    std::string line_;
    std::u16string wideLine_;
};
