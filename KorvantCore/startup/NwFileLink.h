// A model object that stands for a file on disk: it opens the file with the desktop's application
// and can keep the file's bytes inside the model file. The name is the object's own or its
// origin's. Bytes read back from a model file go into a temporary file of the object's own,
// which it deletes when it is destroyed, when it gets another name, and when the program ends.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "platform/process/ProcessLauncher.h"

#include <cstdint>
#include <memory>
#include <string>

class TransientObject;

class KORVANT_CORE_API NwFileLink : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;
    static const ClassFactory::Registration factory;

    static constexpr std::uint32_t cannotOpenMessage = 8369;
    static constexpr std::uint32_t accessProhibitedText = 9811;
    static constexpr std::uint32_t embedQuestion = 8257;
    static constexpr std::uint32_t fileInUseQuestion = 8258;
    static constexpr std::uint32_t embeddedDataLostMessage = 8259;
    // Bytes restored from a model file are never started as a program.
    static constexpr std::uint32_t embeddedProgramMessage = 9963;
    // The prefix of the temporary files that hold restored bytes.
    static constexpr const char* temporaryPrefix = "QVR_";
    // Bytes per line of the embedded data, two letters each.
    static constexpr std::size_t bytesPerLine = 128;

    // Fresh: no name, counted as its own. Read: nothing own until the file gives it. From a
    // template: the template's name, own when copied, as the template's when duplicated, else
    // inherited; never embedding, never owning the template's temporary file.
    NwFileLink(NwFileLink* templateObject, int mode);
    // Deletes the temporary file it owns.
    ~NwFileLink() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    const std::string& fileName() const { return fileName_; }
    bool ownsFileName() const { return ownName_; }
    bool embeds() const { return embed_; }
    bool ownsTemporaryFile() const { return temporary_; }
    // As a write of "Filename": the temporary file goes first, then the name is the object's
    // own and passes to the derived objects that have none of their own.
    void setFileName(std::string name);
    void setEmbed(bool embed);
    // What the dialog applies: with `own` (or without origin) the typed name, trimmed and freed
    // of one pair of enclosing double quotes; else the origin's name, inherited. A name other
    // than the temporary file's deletes that file first.
    void applyDialog(const std::string& typed, bool own, bool embed);
    // The icon named like the file's extension (without the dot), when the object has one;
    // else the desktop's icon of the file's type, added under that name, its reference point in
    // the middle, to the first class up the origins (or the object), and selected.
    bool showFileTypeIcon();

    // Opens the file with the desktop's application; true when it is open or was already open.
    // A refusal of the computer-access setting is shown and answers true, as the file counts as
    // handled. Restored bytes that make a program are not started.
    bool openFile();
    // The default action opens the file, else the object.
    void executeCommand(ObjCommand& command) override;

    // "NwFileLink {", the icon's keys, the own name, the embedded bytes, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // Phase 1: an object left without a name owns an empty one.
    void afterLoad(int phase) override;
    // The name passes to derived objects without a name of their own.
    void propagateToDerivatives() override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // Deletes every temporary file that file links still own; called as the program ends.
    static void deleteTemporaryFilesAtExit();

private:
    NwFileLink* originLink() const;
    void passNameToDerivatives();
    void takeName(std::string name, bool own);
    void dropTemporaryFile();
    void registerTemporaryFile();
    bool accessFileLinkMember(std::int32_t id, MemberAccess& request);
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword);
    void writeEmbeddedData(ObjFileWriter& writer);
    void readEmbeddedData(ObjFileReader& reader);
    bool isOpenedProcessRunning() const;

    std::string fileName_;
    ProcessLauncher::EndFlag opened_;
    bool ownName_ = true;
    bool embed_ = false;
    bool temporary_ = false;
};
