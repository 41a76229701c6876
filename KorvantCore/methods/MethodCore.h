// The part of a method that the method language runs: its source text, its compiled code, its
// declarations and its bookkeeping while it runs. Every `Method` embeds one core; objects derived
// from a class share the source, code and declarations of their origin's core until they get a
// source of their own, and a change of a shared source reaches every inheriting core at once.
//
// The compiler fills a core through code(), parameters(), locals() and setResultType(); it is
// reached through one registered compile entry, so that the core does not depend on it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "KorvantCore/util/SecretText.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ByteCode;
class CallFrame;
class LibraryInfo;
struct FindReplaceValues;
class Method;
class MethodEdit;
class MethodEditWindow;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
class ProfileHolder;
class TransientObject;
struct MemberAccess;
struct TypeSpec;

class KORVANT_CORE_API MethodCore {
public:
    // The core's keywords inside a `Method` block.
    static KeywordTable keywords;

    enum Flag : std::uint8_t {
        flagInEditor = 0x01,  // shown in a method editor
        flagOldSyntax = 0x02, // written with "is", "do" and "end;"
        flagWarning = 0x04,   // the last compile gave a warning
        flagIconMarks = 0x18, // the icon shows that the method ran while animation was on
        flagsCleared = 0x1F,  // cleared when a core is constructed
        flagUnchecked = 0x20, // cipher text read while the cipher was refused: its digest unchecked
    };

    // What a compile builds: the head and the body with the declarations recorded anew, the body
    // against the declarations of an earlier quick compile, or the head only.
    enum class CompileMode : std::uint8_t { body = 0, quick = 1, full = 255 };
    struct CompileOutcome {
        bool failed;
        bool warning;
    };
    // The compiler's entry: compiles the core's source, in either syntax, into its code and
    // declarations (emptied by the caller for a full compile) and records its first message.
    using CompileEntry = CompileOutcome (*)(MethodCore& core, CompileMode mode);

    // The parameter and local type records; shared by the cores that inherit them.
    struct Declarations {
        TypeSpecTable parameters;
        TypeSpecTable locals;
    };
    // An instance breakpoint: the cell behind the line's marker (-1 until marked) and the line.
    struct InstanceBreakpoint {
        std::int32_t cell;
        std::int32_t line;
    };
    // An editor bookmark range.
    struct TextMark {
        std::int32_t start;
        std::int32_t end;
    };

    static constexpr const char* oldSyntaxEmptySource = "is\ndo\nend;";

    // How a core relates to the core it is made from; the object construction modes.
    static constexpr int modeCopy = 2;    // its own copy of the source
    static constexpr int modeReading = 3; // about to be read: no source until the file gives it
    static constexpr int modeSameAsOrigin = 4;

    // An own empty source, uncompiled.
    explicit MethodCore(NwObj& owner, bool heldByAttribute = false);
    // A core made from the core at the same place of the template: derived cores share its
    // source and code, copies get their own (see the modes above; others derive).
    MethodCore(MethodCore* origin, NwObj& owner, bool heldByAttribute, int creationMode);
    MethodCore(const MethodCore&) = delete;
    MethodCore& operator=(const MethodCore&) = delete;
    ~MethodCore();

    // The compiler registers its entry when it starts; without one a compile fails and says so.
    static void setCompileEntry(CompileEntry entry);
    static CompileEntry compileEntry();
    // Told of every core whose head and body compiled without error, so that the objects that
    // call it can check what it does; none until one is registered at start-up.
    using CompiledHook = void (*)(MethodCore& core);
    static void setCompiledHook(CompiledHook hook);
    // The code object a reset hands to the core; a recompile swaps it with the core's code.
    static ByteCode* spareCode();

    NwObj& owner() const { return *owner_; }
    // The `Method` that embeds the core; null for a core held by an attribute.
    Method* method() const;
    bool heldByAttribute() const { return heldByAttribute_ != 0; }
    // A member request on the method: its `Method` answers it with the icon's members too, a
    // core held by an attribute with the method's own. False for a member it does not have.
    bool accessMember(MemberAccess& request);

    // Run by the user from its editor: a call of its own, each parameter given its default or
    // an empty value of its kind (a by-reference one a variable kept for such runs); with
    // `debug` the debugger halts it at its first statement. A first parameter without default
    // beeps and takes the run into the debugger all the same, where the user gives it a value.
    void runInteractively(bool debug);

    // Source and code
    // The UTF-8 source; null only while a core made for reading has none yet.
    const char* source() const { return source_; }
    // Takes a copy of the text as the core's own source and compiles it; a null text is the
    // empty text, or "is\ndo\nend;" in the old syntax. Nothing happens to an encrypted core.
    void setSource(const char* text);
    // Takes the other core's source as setSource does; an encrypted one stays encrypted under
    // its password. False for an encrypted core, which keeps its own, and for a source whose
    // digest was never checked.
    bool takeSourceOf(const MethodCore& from);
    // Gives the method the skeleton of a required signature: `count` to `count + extra`
    // parameters of `kinds` and the result `resultKind` (anyResultKind: any). An empty source
    // takes it at once; one that fits is kept, and any other is overwritten only when the user
    // agrees (8378). An encrypted method is left alone.
    static constexpr std::uint8_t anyResultKind = 35;
    static constexpr std::uint32_t overwriteSourceQuestion = 8378;
    void formatSignature(const char* skeleton, std::int32_t count, const std::uint8_t* kinds,
                         std::uint8_t resultKind, std::int32_t extra);
    // Replaces every match of the dialog's text in the own source, each taken from the end of
    // the one before, by the replacement as written, and compiles the method again (also when
    // nothing matched or the pattern is invalid, which is reported); an open editor takes the
    // new text. Raises `compileFailed` when the method no longer compiles. The number of
    // replacements; 0 without a change for an encrypted or inheriting core.
    int replaceInMethod(const FindReplaceValues& values, bool& compileFailed);
    bool ownsSource() const { return ownsSource_ != 0; }
    bool hasSyntaxError() const { return hasSyntaxError_ != 0; }
    std::uint8_t flags() const { return flags_; }
    bool isOldSyntax() const { return (flags_ & flagOldSyntax) != 0; }
    // The syntax the next compile reads the source in.
    void setOldSyntax(bool old) {
        flags_ = static_cast<std::uint8_t>(old ? flags_ | flagOldSyntax : flags_ & ~flagOldSyntax);
    }
    bool hadWarning() const { return (flags_ & flagWarning) != 0; }
    bool isEncrypted() const { return wrappedKey_ != nullptr; }
    const char* wrappedKey() const { return wrappedKey_; }

    // Null only while a core made for reading has no source yet.
    ByteCode* code() const { return code_; }
    bool isCompiled() const;
    Declarations* declarations() const { return declarations_; }
    TypeSpecTable& parameters() const { return declarations_->parameters; }
    TypeSpecTable& locals() const { return declarations_->locals; }
    // The declared result, null for a method without one (void).
    const TypeSpec* resultType() const { return resultType_; }
    // The compiler hands over a record of its own making (or null); the old one is freed.
    void setResultType(TypeSpec* record);
    std::int32_t parameterCount() const;
    // The value kind of a parameter from 0 to parameterCount() - 1.
    std::uint8_t parameterKind(std::int32_t index) const;
    // The value kind of the result; void (18) without one.
    std::uint8_t resultKind() const;
    // A fresh value of the declared result type, owned by the caller; the shared void value
    // without one.
    TransientObject* newResultValue() const;

    // Compiles in the given mode through the compile entry and records the outcome: the error
    // state (not for a quick compile) and the warning flag. True on failure.
    bool compileFull();
    bool compileBody();
    bool quickCompile();
    // On the source owner: compiles a core that only has its declarations (after loading or
    // copying) unless its source has an error. Inheriting cores take the new code; a core whose
    // shared code was replaced while it runs calls it to go on with compiled code.
    void ensureCompiled();
    // For a core that owns its source, is uncompiled and has no syntax error: a full compile,
    // handed to the inheriting cores.
    void compileIfUncompiled();

    // What a full compile makes, with the source it was made from.
    struct Compiled {
        char* source;
        ByteCode* code;
        Declarations* declarations;
        TypeSpec* resultType;
        std::uint8_t hasSyntaxError;
    };
    // For a core that owns its source and hands nothing down (the scratch core of texts run by
    // the system): the compiled state is handed over, and a copy of the text is compiled into
    // new code and declarations.
    Compiled compileNested(const char* text);
    // Frees what compileNested made (code that activations still run on is kept until the last
    // of them ends) and takes the saved state back.
    void restoreNested(const Compiled& saved);

    // The text shown instead of an encrypted source.
    static constexpr std::uint32_t encryptedSourceMessage = 8890;
    // What encryption protects, said where a method's password is asked for.
    static constexpr const char* protectionNote =
        "Encryption keeps the method's text from those who read the model file, not from those "
        "who have this program: the password is stored with the method, enciphered under the "
        "installation's method key, which every program that opens the model holds.";

    // Encryption. An encrypted core keeps as its source the lock text of the plain text under
    // two keys derived from a password, and as its wrapped key the lock text of the password
    // under the method key pair; the plain text exists only while the core compiles and in what
    // plainSource answers. It still compiles and runs.
    // Enciphers the source owner's text with the password for it and every core inheriting it,
    // whose breakpoints go. False when the core is encrypted already or the password gives no
    // keys (the empty password); also, with a console line and the core unchanged, when the
    // cipher library refuses.
    bool encrypt(const char* password);
    // The source owner's plain text comes back; false when the core is not encrypted, its
    // digest was never checked or the password does not fit.
    bool decrypt(const char* password);
    // The plain text that decrypt would give back, while the core stays encrypted; none where
    // decrypt would be false.
    std::optional<SecretText> plainSourceFor(const char* password);
    // The core and, recursively, every derived core inheriting its source take both texts (a
    // null key: plain); the old ones are the caller's. A key clears the instance breakpoints.
    // The new texts count as checked.
    void setCipherState(char* source, char* wrappedKey);
    // The plain text of an encrypted core; none for a plain core, stored data that does not
    // decipher or a cipher text whose digest was never checked.
    std::optional<SecretText> plainSource() const;
    // -1 when either core is not encrypted, 0 when their plain texts are equal, else 1.
    int compareEncrypted(const MethodCore& other) const;

    // Inheritance
    // The core itself when it owns its source, else the core of the nearest origin that does;
    // null when none does (a core read without source before its origin is complete).
    MethodCore* sourceOwner();
    // The core at the same place of the owner's direct origin: its `Method`'s core, or for a
    // core held by an attribute the method attribute at the same index.
    MethodCore* origin() const;
    // The cores at the same place of the objects derived directly from the owner.
    std::vector<MethodCore*> derivedCores() const;
    // Hands source, declarations, code and error state to every inheriting derived core,
    // recursively.
    void propagate();
    // Hands error state, declarations and code alone.
    void propagateCode();
    // The target takes what it inherits from this core, with the code.
    void copySharedTo(MethodCore& target);
    // An inheriting core gets its own copy of the source and compiles it.
    void makeOwnSource();
    // After reading: a core whose block held no source inherits it from its origin; one without
    // origin gets an own empty source.
    void completeAfterLoad();

    // Activations: the call frames built for the core and not yet ended. A core that goes away
    // ends its queued calls first.
    std::int32_t activeCount() const { return activeCount_; }
    void raiseActiveCount() { ++activeCount_; }
    // The last activation to end frees the codes its frames kept running on.
    void lowerActiveCount() {
        if (lowersLastKeepingCodes())
            freeRetiredCodes();
    }
    // lowerActiveCount for a caller that frees the codes itself when this answers true: a plain
    // return that frees nothing calls nothing.
    bool lowersLastKeepingCodes() { return --activeCount_ <= 0 && !retiredCodes_.empty(); }
    void freeRetiredCodes();

    // A code that frames of this core still run: freed with the core's other former codes once
    // its last activation has ended.
    void keepRetiredCode(ByteCode* code) { retiredCodes_.push_back(code); }
    // The code of the core's own, current or kept, whose cells end at `end`; null for none.
    // (`end` a cell of ByteCode, whose header this one does without).
    const ByteCode* codeEndingAt(const std::uint64_t* end) const;

    // The core goes while frames still run its code: its code stays with the keeper, which frees
    // it once its own activations have ended.
    void handRunningCodeTo(MethodCore& keeper);
    // A frame of another core, which inherited this core's code, runs an instruction in it: the
    // keeper (the core of the outermost frame running in it, which may be this one) keeps that
    // code until its own activations have ended, and this core goes on with a copy. Nothing changes
    // for a code the core does not own.
    void handCodeInUseTo(MethodCore& keeper);

    // Delayed calls of this method whose call stamp is not above the cancel stamp are stale: the
    // event step drops them. Cancelling takes the controller's current call counter.
    std::uint64_t cancelStamp() const { return callCancelMark_; }
    void cancelPendingCalls(std::uint64_t callCounter) { callCancelMark_ = callCounter; }

    // Breakpoints and marks as kept in the model file.
    const std::vector<std::int32_t>* classBreakpoints() const { return classBreakpoints_; }
    const std::vector<InstanceBreakpoint>& instanceBreakpoints() const {
        return instanceBreakpoints_;
    }
    const std::vector<TextMark>& textMarks() const { return textMarks_; }
    // The class breakpoints go from the source owner and from every core inheriting its source;
    // their markers in the code stop only for instance breakpoints again.
    void clearClassBreakpoints();
    void clearInstanceBreakpoints();
    void clearAllBreakpoints();
    // Sets a breakpoint at the statement line at or before `line`, which then names it: a class
    // breakpoint in the source owner's list, shared by the cores inheriting the source, or an
    // instance breakpoint of this core alone. Its marker in the code makes the method halt
    // there. False when the line leads to no statement or the breakpoint was set already.
    bool addBreakpoint(std::int32_t& line, bool instance);
    // After a compile: the markers of the breakpoints are put into the new code.
    void markClassBreakpoints();
    void markInstanceBreakpoints();

    // Removes the breakpoint at the statement line at or before `line`; false when none is set
    // there. The editors showing the core take the change.
    bool deleteBreakpoint(std::int32_t& line, bool instance);
    // The statement line at or before `line` when a breakpoint of the kind is set there, else -1.
    std::int32_t findBreakpoint(std::int32_t line, bool instance);

    // The editors of the source owner and of every core inheriting its source show its
    // breakpoints again.
    void notifyBreakpointEditors();

    // The method editor. The core's open editor, or null.
    MethodEdit* findEditor() const;
    // Brings the open editor to the top, or opens a new one; false when none can open.
    bool openEditor();
    // Closes the editor, with `onlyWhenUnchanged` only when it holds no unapplied changes.
    void closeEditor(bool onlyWhenUnchanged);
    // The editor leaves the table and lets go of its window.
    void forgetEditor();
    // The origin's editor opens; an editor of this core that follows the origin's source shows
    // the origin in its own window instead.
    void openOriginEditor(MethodCore& target);
    // A method editor's view was made to show the core: a new editor on its window, in the
    // table, bound and loaded.
    MethodEdit& onEditorCreate(MethodEditWindow& window);
    // The editor's flags, text, breakpoints and title from the core.
    void loadIntoEditor(MethodEdit& editor);
    // An editor command that changes the core: -3 the editor opened, -2 apply, -4 close without
    // applying, 351 apply and close, 110 open the origin, 112 open the class (for a method
    // object the first class along its origins, else its last origin; for an attribute's
    // method the one its text comes from), 113 the same after closing this editor, 1966 delete
    // every breakpoint of the model (after asking).
    static constexpr int commandOpened = -3;
    static constexpr int commandApply = -2;
    static constexpr int commandClose = -4;
    static constexpr int commandApplyAndClose = 351;
    static constexpr int commandOpenOrigin = 110;
    static constexpr int commandOpenClass = 112;
    static constexpr int commandGoToClass = 113;
    static constexpr int commandDeleteAllBreakpoints = 1966;
    static constexpr std::uint32_t deleteAllBreakpointsQuestion = 9267;
    void handleEditorCommand(int command, MethodEdit* editor);
    // The core of a text run at once or of the deleted-method placeholder: never edited.
    bool isInternal() const;

    // The profiler's records of the core, made on first use; null until then.
    ProfileHolder& profile();
    ProfileHolder* profileHolder() const { return profileHolder_; }
    // Gives the profile up; records of other methods naming the core as caller keep it alive.
    void resetProfile();

    // What restricts the computer access of code running in the core: the class library its
    // class comes from when that library prohibits it.
    struct AccessRestriction {
        enum class Kind : std::uint8_t { none, library };
        Kind kind = Kind::none;
        const LibraryInfo* library = nullptr;
    };
    // The owner's topmost origin decides: the first folder above it carrying a library record
    // restricts when the library prohibits access; without one, nothing does.
    AccessRestriction computerAccessRestriction() const;

    // Text for messages and titles: the owner's path, for a core held by an attribute followed
    // by "." and the attribute's name. Valid until the next call.
    const char* getPathName() const;
    // Appends "(kind,kind)" for the parameters and " -> kind" for the result.
    void signatureText(std::string& text) const;
    // The statement line at or before `line`, and in `cell` the index of its line marker; -1
    // when the core does not compile.
    std::int32_t lineToCell(std::int32_t line, std::int64_t& cell);
    std::size_t memUsage() const;

    // The core's keywords inside a `Method` block. Reading stops at the first keyword that is
    // not the core's and leaves it pending; false, with the reason on the console, when an
    // encrypted source fails its digest check (a SHA-1 digest of the stored text, written
    // enciphered under the method key after the wrapped key): the core then has an empty source.
    // Also false when the digest cannot be checked because the cipher library refuses: the core
    // then keeps the cipher text and wrapped key as read, uncompiled.
    bool readFrom(ObjFileReader& reader);
    // An encrypted core whose digest cannot be enciphered (the cipher library refuses) says so
    // on the console and makes the writer refuse its file.
    void writeTo(ObjFileWriter& writer) const;

    // Every method core reachable from the object: those of its method attributes (from the
    // last), its own when it is a `Method`, and in a frame or folder those of the objects inside,
    // from the last to the first.
    static void forEachMethodCore(NwObj& object, const std::function<void(MethodCore&)>& function);
    // Every method core of the loaded model; none without one.
    static void forEachModelMethodCore(const std::function<void(MethodCore&)>& function);

private:
    // The statement line a breakpoint at `line` belongs to: lineToCell's, but a line without
    // code of its own takes the statement before it; -1 when the core does not compile.
    std::int32_t breakpointLine(std::int32_t line, std::int64_t& cell);
    // The editor's text becomes the core's own source in the syntax and is compiled; false
    // without a change (the same text, syntax and compiled code) and for an encrypted core.
    bool takeEditorText(const char* text, bool oldSyntax);
    // A core that owns its source takes its origin's again, with code and class breakpoints;
    // false without an origin or when it inherits already.
    bool inheritOriginSource();
    // The editor's text is applied: see handleEditorCommand.
    void applyEditor(MethodEdit& editor);
    // The class editor of 112 and 113; the leaving editor closes first, after asking whether
    // to apply its changes, unless the user cancels.
    void openClassEditor(Method& instance, MethodEdit* leaving);

    // The index of the owner's method attribute that holds the core; -1 for the core of a
    // `Method`.
    std::int32_t attributeIndex() const;
    // A new code object on the shared uncompiled code, new empty declarations, no result type.
    void initCode();
    // Parks the code in the spare slot and takes the spare; empties the declarations.
    void resetCode();
    // The core owns the new texts (a null key: plain), drops its class breakpoints when
    // encrypted, compiles and hands the code down.
    void replaceSource(char* source, char* wrappedKey);
    // After a recompile, before the spare slot is cleared: the frames that stood in the old code
    // move onto the new one. When they park on a syntax error, a copy of the old code is held
    // (for one core at a time) until the core compiles again, so that they can go back to
    // where they stood.
    void moveFramesOntoNewCode();
    // After a recompile: the old code parked in the spare slot is cleared, unless activations
    // still run on it; it is then kept until the last of them ends.
    void dropSpareCode();
    // Frees what an owning core owns (source, key, code, declarations, result type, class
    // breakpoints).
    void freeOwned();
    // The class breakpoint list is gone: this core and the cores inheriting from it drop it.
    void forgetSharedClassBreakpoints();
    // The inheriting cores take the source owner's class breakpoint list.
    void shareClassBreakpoints(std::vector<std::int32_t>* lines);
    // Rewrites the statement marker at the cell into the opcode, when it is one of `from`.
    void setMarker(std::int64_t cell, std::uint8_t opcode,
                   std::initializer_list<std::uint8_t> from);
    bool compile(CompileMode mode);
    // The compile entry on the plain text; an encrypted core holds it only for the entry's call.
    CompileOutcome runCompileEntry(CompileMode mode);
    // "prog2" or "program" read: the text becomes the core's own source, uncompiled.
    void takeReadSource(const char* text, bool oldSyntax);

    // A call site takes its callee's shape again while neither changes (CallShape::fitStamp):
    // every change of either advances that stamp.
    ByteCode* code_ = nullptr;
    Declarations* declarations_ = nullptr;
    TypeSpec* resultType_ = nullptr;
    std::int32_t activeCount_ = 0;
    std::uint8_t ownsSource_ = 1;
    std::uint8_t hasSyntaxError_ = 0;
    std::uint8_t heldByAttribute_ = 0;
    std::uint8_t flags_ = 0;
    NwObj* owner_;
    char* source_ = nullptr;
    std::vector<InstanceBreakpoint> instanceBreakpoints_;
    std::vector<std::int32_t>* classBreakpoints_ = nullptr;
    std::vector<TextMark> textMarks_;
    char* wrappedKey_ = nullptr;
    std::uint64_t callCancelMark_ = 0;
    std::vector<ByteCode*> retiredCodes_;
    ProfileHolder* profileHolder_ = nullptr;
};
