// The method object: a model object that holds a method of the method language. Its executable
// core is embedded in it; resolving a control or a call names the object and runs the core.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"

#include <cstdint>
#include <memory>
#include <optional>

class KORVANT_CORE_API Method : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static constexpr const char* classKeyword = "Method";
    // The method's members, answered through its core; icon members that a method does not
    // offer are hidden.
    static MemberTable members;
    static constexpr std::uint32_t stillRunningMessage = 8728;

    Method(Method* templateObject, int mode);
    // The methods the system keeps outside every model: "execute", which owns the cores of texts
    // run by methods, and "<DELETED>", which keeps the running frames of a deleted method. They
    // are neither renamed nor deleted.
    enum class Internal : std::uint8_t { none, anonymous, deleted };
    explicit Method(Internal kind);
    // Derived methods share what the core owns: they go first.
    ~Method() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    // Then "Program:" and the source, its tabs expanded, in the comment font.
    void printDocumentation(DocumentationPrinter& printer) override;
    // With what the core holds: its own source, code and declarations, or nothing it shares.
    std::size_t memUsage() const override;
    // A method read without a source of its own takes its origin's.
    void afterLoad(int phase) override;
    // "Method {", the core's keywords, the icon object's part, "}".
    bool writeTo(ObjFileWriter& writer) override;
    // The core's keywords, then the icon object's up to the block's closing brace.
    int readFrom(ObjFileReader& reader) override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    // A method that runs, or one derived from it that does, is not deleted: with `showMessage`
    // the user is told which.
    bool checkNotDeleted(bool showMessage) override;
    bool setName(const char* name, int mode) override;
    Internal internalKind() const { return internal_; }

    // A reset starts the call stamps anew: cancellations of the last run no longer apply.
    void simReset(EventCtl& controller) override;
    // A delayed call of the method (type 12) is queued with the interpreter.
    void onEvent(EventRecord& record, EventCtl& controller) override;

    // The editor window's place, unset until the user moves it.
    std::optional<Pair> dialogPosition() const override { return dialogPosition_; }
    std::optional<Pair> dialogSize() const override { return dialogSize_; }
    void setDialogPosition(std::optional<Pair> position) override { dialogPosition_ = position; }
    void setDialogSize(std::optional<Pair> size) override { dialogSize_ = size; }

    // The method's editor, brought to the top when it is open; false when none can open.
    bool openDialog();

    MethodCore& core() { return core_; }
    const MethodCore& core() const { return core_; }

private:
    MethodCore core_;
    std::optional<Pair> dialogPosition_;
    std::optional<Pair> dialogSize_;
    Internal internal_ = Internal::none;
};
