/*
 * Holds the source of a method with its code, declarations and breakpoints, and shares them along
 * the derivation tree: a core with ownsSource_ set frees them, heirs without it hold the same
 * pointers. A new source goes through replaceSource, which compiles, passes the pointers down with
 * propagate, moves live call frames and then empties the spare code. Code that a frame may still
 * run is retired, not deleted. Bodies are compiled late, by ensureCompiled at the owner.
 * Encryption swaps the stored text for the whole family at once, and readFrom and writeTo keep all
 * this in the model file.
 */
#include "KorvantCore/methods/MethodCore.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodMemberAccess.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallShape.h"
#include "KorvantCore/script/CompileMessages.h"
#include "KorvantCore/script/CompilerState.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/Opcode.h"
#include "KorvantCore/script/ProfileHolder.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpec.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/Sha1.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/LockText.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

namespace MethodCoreKeyword {
// 1 to n in row order.
enum Id : std::int32_t {
    // Counting starts at 1 because readFrom takes 0 from the table as "not a keyword of the core"
    // and stops there.
    prog2 = 1,
    program,
    breakpoints,
    localBPs,
    textmarks,
    key,
    digest,
    syntaxError,
    displayStyle,
    styleMask,
    tabSize,
    shiftWidth,
    identOffset,
};

// Both "prog2" and "program" bring a source; the second marks it as old syntax. The keywords from
// "displaystyle" on are read past with their number and are not written again.
constinit const KeywordRow rows[] = {
    {prog2, "prog2"},
    {program, "program"},
    {breakpoints, "breakpoints"},
    {localBPs, "localBPs"},
    {textmarks, "textmarks"},
    {key, "key"},
    {digest, "digest"},
    {syntaxError, "SyntaxError"},
    {displayStyle, "displaystyle"},
    {styleMask, "stylemask"},
    {tabSize, "tabsize"},
    {shiftWidth, "shiftwidth"},
    {identOffset, "identoffset"},
    {0, nullptr},
};
} // namespace MethodCoreKeyword

constinit KeywordTable MethodCore::keywords("MethodCore", MethodCoreKeyword::rows);

namespace {

// Put in from outside, so the core also works without a compiler: a quick compile then finds no
// declarations, and a full one fails with a message.
MethodCore::CompileEntry installedEntry = nullptr;
MethodCore::CompiledHook installedCompiledHook = nullptr;

// Made once and kept while the library is loaded; each recompile swaps it with a core's code.
ByteCode*& spareSlot() {
    // Callers get the slot, not just the object: resetCode swaps the pointer in it, and others put
    // a new object there.
    static ByteCode* spare = new ByteCode;
    return spare;
}

// Whether a frame runs the core or one that inherits its code: only then can a frame stand in
// the code a recompile replaces.
bool runsInFrames(const MethodCore& core) {
    if (core.activeCount() > 0)
        return true;
    // A derived core with its own source ends the descent, since it and its heirs run other code.
    for (const MethodCore* derived : core.derivedCores())
        if (!derived->ownsSource() && runsInFrames(*derived))
            return true;
    return false;
}

// The last code that compiled of the core whose frames parked on a syntax error.
struct LastGoodCode {
    ByteCode* code = nullptr;
    const MethodCore* core = nullptr;

    // May be called on an empty slot: deleting null does nothing.
    void drop() {
        delete code;
        code = nullptr;
        core = nullptr;
    }
};

LastGoodCode& lastGoodCode() {
    // There is one slot for the whole process, so keeping the code of a second core drops that of
    // the first.
    static LastGoodCode held;
    return held;
}

// Null counts as the empty text. The copy belongs to the caller and goes back through FastFree,
// not delete[].
char* copyOf(const char* text) {
    return BaseDLL::FastStrDup1(text ? text : "");
}

// Null has to stay null here: a core without wrappedKey_ is a plain one, whereas an empty key
// would make it count as encrypted.
char* copyOrNull(const char* text) {
    return text ? BaseDLL::FastStrDup1(text) : nullptr;
}

void freeResultType(TypeSpec* record) {
    if (!record)
        return;
    // The record's memory belongs to the fast heap, so it is ended by destroy and returned with
    // FastFree instead of delete.
    record->destroy();
    BaseDLL::FastFree(record);
}

// The lock text of the text under the keys, as a heap copy; null when the cipher library
// refuses.
char* lockTextOf(const DesKeyPair& keys, std::string_view text) {
    std::optional<LockText::Record> record = encryptLockPassword(keys, text);
    return record ? BaseDLL::FastStrDup1(LockText::toPrintable(*record).c_str()) : nullptr;
}

// The console line when the cipher library refuses to encipher what the core needs.
void reportNoCipher(const char* pathName, const char* consequence) {
    // consequence continues the sentence right after the path and therefore begins with the
    // closing quote.
    std::string text = "The method '";
    text += pathName;
    text += consequence;
    consoleWriteLine(text.c_str(), consoleMessage);
}

// The text of a lock text under the keys; none when it does not decipher.
std::optional<SecretText> unlock(const DesKeyPair& keys, const char* lockText) {
    std::optional<LockText::Record> record = LockText::fromPrintable(lockText ? lockText : "");
    return record ? decryptLockText(keys, *record) : std::nullopt;
}

// The digest of an encrypted core's stored text as a text: its bytes up to the first zero.
std::string_view digestText(const Sha1::Value& digest) {
    // The result views the digest's own bytes, so the digest must outlive it.
    std::string_view bytes(reinterpret_cast<const char*>(digest.data()), digest.size());
    return bytes.substr(0, bytes.find('\0'));
}

// None when the library refuses.
std::optional<Sha1::Value> digestOf(const char* text) {
    Sha1 sha;
    // The terminating zero is part of the digest. Saving and loading both come through here;
    // changing the length would make existing encrypted methods fail their check.
    sha.update(text, std::strlen(text) + 1);
    return sha.final();
}

// A compile that cannot run: its reason recorded as the compile's first error, on line 1.
MethodCore::CompileOutcome refuse(const char* reason) {
    CompilerState& state = CompilerState::instance();
    state.firstErrorLine = 0;
    state.line = 1;
    reportErrorText(reason);
    // Failed, without a warning; compile treats it like a failure of the compiler itself.
    return {true, false};
}

} // namespace

void MethodCore::setCompileEntry(CompileEntry entry) {
    installedEntry = entry;
}

// The hook runs after a full or body compile that succeeded, not after a quick one.
void MethodCore::setCompiledHook(CompiledHook hook) {
    installedCompiledHook = hook;
}

MethodCore::CompileEntry MethodCore::compileEntry() {
    return installedEntry;
}

ByteCode* MethodCore::spareCode() {
    return spareSlot();
}

// Construction and destruction

MethodCore::MethodCore(NwObj& owner, bool heldByAttribute)
    : heldByAttribute_(heldByAttribute ? 1 : 0), owner_(&owner) {
    source_ = copyOf("");
    // initCode has to come before the compile, which gives up at once while code_ is null.
    initCode();
    quickCompile();
}

MethodCore::MethodCore(MethodCore* origin, NwObj& owner, bool heldByAttribute, int creationMode)
    : heldByAttribute_(heldByAttribute ? 1 : 0), owner_(&owner) {
    if (!origin) {
        // No code is made here: completeAfterLoad takes a null code_ as the sign that the file
        // brought no source.
        if (creationMode == modeReading) {
            ownsSource_ = 0; // the reader supplies the source, or the origin after loading
            return;
        }
        source_ = copyOf("");
        initCode();
        quickCompile();
        return;
    }
    hasSyntaxError_ = origin->hasSyntaxError_;
    // These flags describe the source and go with it. flagInEditor concerns the origin's own
    // editor and must not be copied, or the destructor would call forgetEditor for a core that has
    // none.
    flags_ = origin->flags_ & (flagOldSyntax | flagWarning | flagUnchecked);
    // Three cases: modeSameAsOrigin repeats the origin's choice, modeCopy owns its source, and
    // other modes share. The two tests that follow can still turn sharing into owning.
    if (creationMode == modeSameAsOrigin)
        ownsSource_ = origin->ownsSource_;
    else
        ownsSource_ = creationMode == modeCopy ? 1 : 0;
    // A method object made from a primitive one does not share its source but starts with a copy.
    if (!heldByAttribute && origin->owner_->hasFlag(NwObj::flagPrimitive))
        ownsSource_ = 1;
    // A copy beside its template is not among the template's derived objects: a source the
    // template owns would not be handed down to it and would go with the template.
    if (!ownsSource_ && origin->ownsSource_ && origin->owner_ != owner.origin())
        ownsSource_ = 1;
    if (!ownsSource_) {
        origin->copySharedTo(*this);
        return;
    }
    // The text and key are copied but the code is not: the quick compile reads the head for the
    // declarations, and the body waits for ensureCompiled.
    source_ = copyOf(origin->source_);
    wrappedKey_ = copyOrNull(origin->wrappedKey_);
    initCode();
    quickCompile();
}

// Calls come first, while the code they run still exists; owned objects and retired codes go after
// them. Retired codes belong to this core even when it shares its source, so they are deleted in
// either case.
MethodCore::~MethodCore() {
    if (flags_ & flagInEditor)
        forgetEditor();
    resetProfile();
    if (activeCount_ > 0)
        Interpreter::discardCallsOf(*this);
    // Tested again because discarding may have ended the calls; those still active are detached
    // before the code goes.
    if (activeCount_ > 0)
        Interpreter::detachDeletedCore(*this);
    if (ownsSource_)
        freeOwned();
    for (ByteCode* code : retiredCodes_)
        delete code;
    if (lastGoodCode().core == this)
        lastGoodCode().drop();
}

// To be called only while ownsSource_ is set, or the origin would lose what it owns. The flag
// itself is left to the caller. The pointers become null, so a second call frees nothing twice.
void MethodCore::freeOwned() {
    BaseDLL::FastFree(source_);
    BaseDLL::FastFree(wrappedKey_);
    delete code_;
    delete declarations_;
    freeResultType(resultType_);
    delete classBreakpoints_;
    source_ = nullptr;
    wrappedKey_ = nullptr;
    code_ = nullptr;
    declarations_ = nullptr;
    resultType_ = nullptr;
    classBreakpoints_ = nullptr;
    CallShape::advanceFitStamp();
}

// Overwrites the pointers without freeing them: the caller must have freed, saved or left to their
// owner whatever they held.
void MethodCore::initCode() {
    code_ = new ByteCode;
    declarations_ = new Declarations;
    resultType_ = nullptr;
    CallShape::advanceFitStamp();
}

// Follows a recompile, when resetCode has put the former code into the spare slot, and comes
// before dropSpareCode, which would empty the cells that frames still stand in.
void MethodCore::moveFramesOntoNewCode() {
    ByteCode*& former = spareSlot();
    LastGoodCode& lastGood = lastGoodCode();
    // A text run at once recompiles a core that nothing runs: the live frames are not gone
    // through for it.
    Interpreter::CodeFollowed followed;
    if (runsInFrames(*this))
        followed = Interpreter::relocateFrames(*former, *code_,
                                               lastGood.core == this ? lastGood.code : nullptr);
    // Parked frames need the last good code again at the next recompile, where it is passed to
    // relocateFrames. The spare slot is about to be emptied, so a copy is kept.
    if (followed.parked && !former->isShared()) {
        auto* copy = new ByteCode;
        copy->copyFrom(*former);
        lastGood.drop();
        lastGood.code = copy;
        lastGood.core = this;
    } else if (!hasSyntaxError_ && lastGood.core == this) {
        // The core compiles again, so nothing will ask for its last good code any more.
        lastGood.drop();
    }
    // Some frame stays in the former code. The core named by the result takes ownership of it, and
    // the slot gets a fresh object, so that later swaps leave the retired one alone.
    if (followed.keepsFormer) {
        followed.keepsFormer->keepRetiredCode(former);
        former = new ByteCode;
    }
}

// While the core is active, a frame may still point into the spare's cells, so the object is
// retired and replaced. Otherwise it is emptied and used again by the next resetCode.
void MethodCore::dropSpareCode() {
    ByteCode*& spare = spareSlot();
    if (activeCount_ > 0 && !spare->isShared()) {
        retiredCodes_.push_back(spare);
        spare = new ByteCode;
        return;
    }
    spare->clear();
}

// Deletes without asking: the caller must know that no frame stands in any of these codes.
void MethodCore::freeRetiredCodes() {
    for (ByteCode* code : retiredCodes_)
        delete code;
    retiredCodes_.clear();
}

// Identifies a code by the address where its cells end, trying the current code first and then the
// retired ones; null when none matches.
const ByteCode* MethodCore::codeEndingAt(const std::uint64_t* end) const {
    // The declaration spells the cell type out as a 64-bit integer; this stops the build should
    // the two come to differ.
    static_assert(std::is_same_v<ByteCode::Cell, std::uint64_t>);
    if (code_ && code_->cellsEnd() == end)
        return code_;
    for (const ByteCode* code : retiredCodes_)
        if (code->cellsEnd() == end)
            return code;
    return nullptr;
}

// Moves ownership to the keeper. code_ becomes null, so that freeOwned does not delete what the
// keeper now holds. A core that shares its source hands over its retired codes alone, since the
// current code is its origin's.
void MethodCore::handRunningCodeTo(MethodCore& keeper) {
    if (ownsSource_ && code_) {
        keeper.retiredCodes_.push_back(code_);
        code_ = nullptr;
        CallShape::advanceFitStamp();
    }
    keeper.retiredCodes_.insert(keeper.retiredCodes_.end(), retiredCodes_.begin(),
                                retiredCodes_.end());
    retiredCodes_.clear();
}

// The keeper gets the original and this core goes on with the copy, not the other way round,
// because running frames point into the original cells.
void MethodCore::handCodeInUseTo(MethodCore& keeper) {
    if (!ownsSource_ || !code_ || code_->isShared())
        return;
    auto* copy = new ByteCode;
    copy->copyFrom(*code_);
    keeper.keepRetiredCode(std::exchange(code_, copy));
    CallShape::advanceFitStamp();
}

// Swaps the code instead of deleting it, so that the former cells survive in the spare slot until
// moveFramesOntoNewCode has seen them. This counts on the spare being empty, which dropSpareCode
// sees to after each change of source.
void MethodCore::resetCode() {
    std::swap(code_, spareSlot());
    CallShape::advanceFitStamp();
    declarations_->parameters.clear();
    declarations_->locals.clear();
    setResultType(nullptr);
}

// Declarations

Method* MethodCore::method() const {
    // The cast holds because a core that is not held by an attribute is embedded in a Method.
    return heldByAttribute_ ? nullptr : static_cast<Method*>(owner_);
}

bool MethodCore::accessMember(MemberAccess& request) {
    if (Method* holder = method())
        return holder->accessMember(request);
    // A method attribute has no object that could answer, so the class's member table is used
    // directly, with no base to fall back on.
    return Method::members.accessMember(
        request,
        [&](std::int32_t id) {
            MethodMemberAccess::perform(*this, id, request);
            return true;
        },
        [] { return false; });
}

bool MethodCore::isCompiled() const {
    // Compares addresses, not contents: code without a compile refers to one set of cells shared
    // by the process.
    return code_ && code_->cells() != ByteCode::sharedCode(ByteCode::Shared::uncompiled);
}

void MethodCore::setResultType(TypeSpec* record) {
    // Without this test the record would be freed and then stored again.
    if (record == resultType_)
        return;
    freeResultType(resultType_);
    resultType_ = record;
    // A new record may take the freed one's address.
    CallShape::advanceFitStamp();
}

std::int32_t MethodCore::parameterCount() const {
    return declarations_ ? static_cast<std::int32_t>(declarations_->parameters.count()) : 0;
}

// The index must lie in 0 to parameterCount() - 1, and the declarations must exist; neither is
// checked here.
std::uint8_t MethodCore::parameterKind(std::int32_t index) const {
    return declarations_->parameters[static_cast<std::uint32_t>(index)].kind;
}

std::uint8_t MethodCore::resultKind() const {
    return resultType_ ? resultType_->kind : std::uint8_t{TransientObject::kindVoid};
}

TransientObject* MethodCore::newResultValue() const {
    // Without a result type the caller gets the address of the one static void value, not a new
    // object.
    return resultType_ ? TransientObject::newForType(resultType_->asDeclaration())
                       : &MethodLanguageStatics::voidValue;
}

// Compiling

bool MethodCore::compile(CompileMode mode) {
    // A core still being read has no code yet and counts as failed: true means failure in all the
    // compile functions.
    if (!code_)
        return true;
    // A body compile keeps the declarations that the quick compile left; a full one gathers them
    // anew and must not add to the old.
    if (mode == CompileMode::full) {
        declarations_->parameters.clear();
        declarations_->locals.clear();
        setResultType(nullptr);
    }
    CompileOutcome outcome{true, false};
    if (mode == CompileMode::quick) {
        // The head alone records nothing but declarations: without a compiler there are none,
        // and a full compile will say why.
        if (installedEntry)
            outcome = runCompileEntry(mode);
        // Returns before the flags and breakpoints are touched: the head alone says nothing about
        // errors in the body.
        return outcome.failed;
    }
    outcome = installedEntry ? runCompileEntry(mode)
                             : refuse("No method-language compiler is installed.");
    // Cells emitted before the error must not be run.
    if (outcome.failed)
        code_->clear();
    flags_ =
        static_cast<std::uint8_t>(outcome.warning ? flags_ | flagWarning : flags_ & ~flagWarning);
    // Set before the breakpoints are marked, as lineToCell refuses a core with a syntax error.
    hasSyntaxError_ = outcome.failed ? 1 : 0;
    if (!outcome.failed) {
        // Breakpoints are opcodes in the cells, so new code has to be marked again. In either
        // order a line with both kinds ends as EndStatementHalt.
        markClassBreakpoints();
        markInstanceBreakpoints();
        if (installedCompiledHook)
            installedCompiledHook(*this);
    }
    return outcome.failed;
}

MethodCore::CompileOutcome MethodCore::runCompileEntry(CompileMode mode) {
    if (!wrappedKey_)
        return installedEntry(*this, mode);
    std::optional<SecretText> plain = plainSource();
    if (!plain)
        return refuse("The encrypted source cannot be deciphered.");
    // The compiler reads the plain text as the source of a plain core; the stored texts come
    // back however it ends.
    struct Restore {
        // restore is declared after plain and so destroyed before it; source_ does not outlast the
        // plain text it was lent.
        MethodCore& core;
        char* source;
        char* wrappedKey;
        ~Restore() {
            core.source_ = source;
            core.wrappedKey_ = wrappedKey;
        }
    } restore{*this, std::exchange(source_, plain->data()), std::exchange(wrappedKey_, nullptr)};
    return installedEntry(*this, mode);
}

// Compiles another text in this core and returns the former state, moved and not copied. The
// caller must pass it to restoreNested, or its objects leak; nested uses have to be undone in
// reverse order. Whether the text compiled is seen from hasSyntaxError_.
MethodCore::Compiled MethodCore::compileNested(const char* text) {
    Compiled saved{source_, code_, declarations_, resultType_, hasSyntaxError_};
    source_ = copyOf(text);
    initCode();
    hasSyntaxError_ = 0;
    compileFull();
    return saved;
}

void MethodCore::restoreNested(const Compiled& saved) {
    BaseDLL::FastFree(source_);
    // An activation of the nested text may still be running, so its code is then retired rather
    // than deleted.
    if (activeCount_ > 0)
        retiredCodes_.push_back(code_);
    else
        delete code_;
    delete declarations_;
    freeResultType(resultType_);
    source_ = saved.source;
    code_ = saved.code;
    declarations_ = saved.declarations;
    resultType_ = saved.resultType;
    hasSyntaxError_ = saved.hasSyntaxError;
    CallShape::advanceFitStamp();
}

bool MethodCore::compileFull() {
    return compile(CompileMode::full);
}

bool MethodCore::compileBody() {
    return compile(CompileMode::body);
}

// Reads the head alone, which is enough to answer for parameters and result before the method is
// first run.
bool MethodCore::quickCompile() {
    return compile(CompileMode::quick);
}

// Compiles at the owner, so that a family shares one code instead of each heir making its own. A
// source known to have a syntax error is not tried again until it changes.
void MethodCore::ensureCompiled() {
    MethodCore* owner = sourceOwner();
    if (!owner || owner->isCompiled() || owner->hasSyntaxError_)
        return;
    owner->compileBody();
    owner->propagateCode();
}

// Unlike ensureCompiled, this leaves a sharing core alone and compiles the head anew as well, so
// all shared fields are passed down, not just the code.
void MethodCore::compileIfUncompiled() {
    if (!ownsSource_ || isCompiled() || hasSyntaxError_)
        return;
    compileFull();
    propagate();
}

// Changing the source

void MethodCore::setSource(const char* text) {
    // An encrypted method ignores a new text without a message; it has to be decrypted first.
    if (wrappedKey_)
        return;
    // Null asks for the empty method in the syntax the core uses.
    if (!text)
        text = isOldSyntax() ? oldSyntaxEmptySource : "";
    replaceSource(copyOf(text), nullptr);
}

bool MethodCore::takeSourceOf(const MethodCore& from) {
    if (wrappedKey_ || (from.flags_ & flagUnchecked))
        return false;
    if (!from.wrappedKey_) {
        setSource(from.source_);
        return true;
    }
    // Under one password the cipher text is the same each time: both texts are taken as they
    // stand, never deciphered here.
    replaceSource(copyOf(from.source_), copyOf(from.wrappedKey_));
    return true;
}

// Takes ownership of both strings. Callers pass fresh copies, made before the old text is freed
// here, so even the core's own source may serve as the new text.
void MethodCore::replaceSource(char* source, char* wrappedKey) {
    if (ownsSource_) {
        BaseDLL::FastFree(source_);
        source_ = source;
        resetCode();
    } else {
        // The shared objects stay with the origin.
        ownsSource_ = 1;
        source_ = source;
        classBreakpoints_ = nullptr;
        initCode();
    }
    if (wrappedKey) {
        setCipherState(source, wrappedKey);
        // setCipherState has dropped the instance breakpoints; with the class ones gone too, an
        // encrypted core has none.
        clearClassBreakpoints();
    }
    compileFull();
    // Call frames reach their code through the core, so the running activations go on with the
    // new code once the inheriting cores have it.
    propagate();
    moveFramesOntoNewCode();
    dropSpareCode();
}

// True means that the source was replaced, not that it compiled. An unchanged text is skipped when
// the syntax is the same and the code is compiled; a core that shares its source takes even an
// equal text and thereby gets one of its own.
bool MethodCore::takeEditorText(const char* text, bool oldSyntax) {
    if (wrappedKey_)
        return false;
    if (ownsSource_ && isOldSyntax() == oldSyntax && isCompiled() && source_ &&
        std::strcmp(text, source_) == 0)
        return false;
    // The syntax flag goes first because replaceSource compiles at once.
    setOldSyntax(oldSyntax);
    replaceSource(copyOf(text), nullptr);
    return true;
}

// False without an origin or when the source is inherited already. The origin need not own its
// source: the pointers it holds are those of the nearest owner.
bool MethodCore::inheritOriginSource() {
    MethodCore* from = origin();
    if (!from || !ownsSource_)
        return false;
    // Frames that run the own code go on with it until they end.
    ByteCode* own = std::exchange(code_, nullptr);
    freeOwned();
    ownsSource_ = 0;
    from->copySharedTo(*this);
    propagate();
    if (activeCount_ > 0)
        retiredCodes_.push_back(own);
    else
        delete own;
    return true;
}

void MethodCore::makeOwnSource() {
    if (ownsSource_)
        return;
    // source_ and wrappedKey_ still point at the owner's texts here; they are copied and replaced,
    // not freed.
    source_ = copyOf(source_);
    wrappedKey_ = copyOrNull(wrappedKey_);
    classBreakpoints_ = nullptr;
    ownsSource_ = 1;
    initCode();
    compileFull();
    dropSpareCode();
    // Heirs that shared through this core must now follow its own copy instead of the former
    // owner's objects.
    propagate();
}

void MethodCore::completeAfterLoad() {
    if (code_)
        return;
    // Asks the nearest owner rather than the direct origin, which may itself still wait for its
    // completion and have null pointers to give.
    if (MethodCore* from = origin() ? origin()->sourceOwner() : nullptr) {
        flags_ =
            static_cast<std::uint8_t>((flags_ & ~flagOldSyntax) | (from->flags_ & flagOldSyntax));
        from->copySharedTo(*this);
        return;
    }
    // No core up the line has a source, so this one becomes the owner of an empty method.
    ownsSource_ = 1;
    source_ = copyOf(isOldSyntax() ? oldSyntaxEmptySource : "");
    initCode();
    quickCompile();
}

// Encryption

bool MethodCore::encrypt(const char* password) {
    // Works on the owner, so calling it on a heir encrypts the source for the whole family.
    MethodCore* owner = sourceOwner();
    if (wrappedKey_ || !owner || !owner->source_)
        return false;
    std::optional<DesKeyPair> keys = DesKeyPair::fromPassword(password);
    if (!keys)
        return false;
    char* plain = owner->source_;
    // Two layers: the source is enciphered under the password's keys, and the password under
    // methodKeyPair. plainSource undoes them in reverse.
    char* cipher = lockTextOf(*keys, plain);
    char* wrappedKey = cipher ? lockTextOf(methodKeyPair(), password) : nullptr;
    // Both texts must exist before anything changes; on failure the core is left as it was.
    // FastFree is also reached with a null cipher.
    if (!wrappedKey) {
        BaseDLL::FastFree(cipher);
        reportNoCipher(getPathName(), "' is not encrypted: the cipher is not available.");
        return false;
    }
    owner->setCipherState(cipher, wrappedKey);
    // Comes after setCipherState, when neither the owner nor an heir points at the plain text any
    // more.
    SecretText::wipe(plain);
    BaseDLL::FastFree(plain);
    owner->clearClassBreakpoints();
    return true;
}

// The password is not compared with the stored one: its keys have to decipher the source itself,
// and a wrong one ends in none.
std::optional<SecretText> MethodCore::plainSourceFor(const char* password) {
    MethodCore* owner = sourceOwner();
    if (!wrappedKey_ || !owner || (owner->flags_ & flagUnchecked))
        return std::nullopt;
    std::optional<DesKeyPair> keys = DesKeyPair::fromPassword(password);
    return keys ? unlock(*keys, owner->source_) : std::nullopt;
}

bool MethodCore::decrypt(const char* password) {
    std::optional<SecretText> plain = plainSourceFor(password);
    if (!plain)
        return false;
    MethodCore* owner = sourceOwner();
    char* cipher = owner->source_;
    char* wrappedKey = owner->wrappedKey_;
    // The family gets the new pointers before the old texts are freed. No compile is needed, as
    // the text behind the code is the same.
    owner->setCipherState(copyOf(plain->c_str()), nullptr);
    BaseDLL::FastFree(cipher);
    BaseDLL::FastFree(wrappedKey);
    return true;
}

// Frees nothing: the former texts are the caller's to release. The descent ends at cores with
// their own source. Instance breakpoints belong to each core, so they are dropped at each one when
// a key is set.
void MethodCore::setCipherState(char* source, char* wrappedKey) {
    source_ = source;
    wrappedKey_ = wrappedKey;
    flags_ = static_cast<std::uint8_t>(flags_ & ~flagUnchecked);
    if (wrappedKey)
        clearInstanceBreakpoints();
    for (MethodCore* derived : derivedCores())
        if (!derived->ownsSource_)
            derived->setCipherState(source, wrappedKey);
}

std::optional<SecretText> MethodCore::plainSource() const {
    // A swapped or changed cipher text would decipher well under the right password.
    if (!wrappedKey_ || (flags_ & flagUnchecked))
        return std::nullopt;
    std::optional<DesKeyPair> keys;
    // The wrapped key yields the password, and the password the keys of the source; a failure at
    // either step gives none.
    if (std::optional<SecretText> password = unlock(methodKeyPair(), wrappedKey_))
        keys = DesKeyPair::fromPassword(password->c_str());
    return keys ? unlock(*keys, source_) : std::nullopt;
}

// -1 when one of the two is not encrypted, 0 when the plain texts are equal, and 1 when they
// differ or one cannot be deciphered.
int MethodCore::compareEncrypted(const MethodCore& other) const {
    if (!wrappedKey_ || !other.wrappedKey_)
        return -1;
    std::optional<SecretText> mine = plainSource();
    std::optional<SecretText> theirs = other.plainSource();
    return mine && theirs && mine->view() == theirs->view() ? 0 : 1;
}

// Inheritance

MethodCore* MethodCore::sourceOwner() {
    // Looks at this core first, then up the line of origins. Null is possible while a model is
    // loading and no source has been read yet.
    for (MethodCore* core = this; core; core = core->origin())
        if (core->ownsSource_)
            return core;
    return nullptr;
}

namespace {

// The core of the object's method attribute at the index; null when there is none.
MethodCore* attributeCoreAt(NwObj* object, std::int32_t index) {
    if (!object || index < 0 || !object->isKindOf(NwIcon::Class()))
        return nullptr;
    const FreeAttrList& attributes = static_cast<NwIcon*>(object)->userAttributes();
    return index < attributes.count() ? attributes.at(index).method() : nullptr;
}

// The core at the same place of another object: its own when it is a `Method`, else the method
// attribute at the index.
MethodCore* coreAtSamePlace(NwObj* object, bool heldByAttribute, std::int32_t index) {
    // Attributes are matched by index alone, so an object and its origin must list them in the
    // same order.
    if (heldByAttribute)
        return attributeCoreAt(object, index);
    return object && object->isKindOf(Method::Class()) ? &static_cast<Method*>(object)->core()
                                                       : nullptr;
}

} // namespace

// Searched for at each call, so it stays right after attributes are added or removed; -1 stands
// for the core of a Method or one that is not in the list.
std::int32_t MethodCore::attributeIndex() const {
    if (!heldByAttribute_ || !owner_->isKindOf(NwIcon::Class()))
        return -1;
    const FreeAttrList& attributes = static_cast<NwIcon*>(owner_)->userAttributes();
    for (std::int32_t i = attributes.count(); i-- > 0;)
        if (attributes.at(i).method() == this)
            return i;
    return -1;
}

MethodCore* MethodCore::origin() const {
    return coreAtSamePlace(owner_->origin(), heldByAttribute_ != 0, attributeIndex());
}

// Gives the direct heirs only, those with their own source included; callers skip the latter and
// recurse for deeper levels.
std::vector<MethodCore*> MethodCore::derivedCores() const {
    std::vector<MethodCore*> cores;
    std::int32_t index = attributeIndex();
    for (std::int32_t i = 0; i < owner_->derivativeCount(); ++i)
        if (MethodCore* core =
                coreAtSamePlace(owner_->derivativeAt(i), heldByAttribute_ != 0, index))
            cores.push_back(core);
    return cores;
}

// Hands over pointers, not copies. The target must not own its source any more, or its own objects
// would be lost. Instance breakpoints and text marks stay with each core.
void MethodCore::copySharedTo(MethodCore& target) {
    target.source_ = source_;
    target.wrappedKey_ = wrappedKey_;
    target.hasSyntaxError_ = hasSyntaxError_;
    constexpr std::uint8_t shared = flagOldSyntax | flagWarning | flagUnchecked;
    target.flags_ = static_cast<std::uint8_t>((target.flags_ & ~shared) | (flags_ & shared));
    target.declarations_ = declarations_;
    target.resultType_ = resultType_;
    target.classBreakpoints_ = classBreakpoints_;
    CallShape::advanceFitStamp();
    if (target.code_ == code_)
        return;
    target.code_ = code_;
    // A running target goes on in this code without a new call, so the body cannot wait for the
    // next ensureCompiled.
    if (target.activeCount_ > 0)
        target.ensureCompiled();
}

// Passes the shared fields down depth first. An heir with its own source is skipped along with
// everything below it.
void MethodCore::propagate() {
    std::vector<MethodCore*> cores = derivedCores();
    for (auto core = cores.rbegin(); core != cores.rend(); ++core) {
        if ((*core)->ownsSource_)
            continue;
        copySharedTo(**core);
        (*core)->propagate();
    }
}

// The smaller form of propagate for ensureCompiled: source, key and breakpoints have not changed,
// so just the results of the compile go down.
void MethodCore::propagateCode() {
    std::vector<MethodCore*> cores = derivedCores();
    for (auto core = cores.rbegin(); core != cores.rend(); ++core) {
        MethodCore& target = **core;
        if (target.ownsSource_)
            continue;
        target.hasSyntaxError_ = hasSyntaxError_;
        target.declarations_ = declarations_;
        target.resultType_ = resultType_;
        CallShape::advanceFitStamp();
        if (target.code_ != code_) {
            target.code_ = code_;
            if (target.activeCount_ > 0)
                target.ensureCompiled();
        }
        target.propagateCode();
    }
}

// Texts

MethodCore::AccessRestriction MethodCore::computerAccessRestriction() const {
    // The topmost origin decides: a method derived into a model is still judged by the library
    // that holds its first ancestor.
    const NwObj* topmost = owner_;
    while (topmost->origin())
        topmost = topmost->origin();
    const LibraryInfo* library = LibraryInfo::enclosing(*topmost);
    if (!library || !library->prohibitsAccess())
        return {};
    return {AccessRestriction::Kind::library, library};
}

const char* MethodCore::getPathName() const {
    // One buffer for the process: the text is valid until the next call.
    static std::string pathName;
    pathName = owner_->getPath().value_or("");
    // A method attribute adds its name: owner path ".M.S" and attribute "a" give ".M.S.a".
    if (std::int32_t index = attributeIndex(); index >= 0) {
        pathName += '.';
        pathName += static_cast<NwIcon*>(owner_)->userAttributes().at(index).nameText();
    }
    return pathName.c_str();
}

// Appends to the text, in the form "(T1,T2) -> T3"; a method without parameters and result adds
// nothing.
void MethodCore::signatureText(std::string& text) const {
    if (std::int32_t count = parameterCount(); count > 0) {
        text += '(';
        for (std::int32_t i = 0; i < count; ++i) {
            if (i > 0)
                text += ',';
            text += declarations_->parameters[static_cast<std::uint32_t>(i)].typeText();
        }
        text += ')';
    }
    if (resultType_) {
        text += " -> ";
        text += resultType_->typeText();
    }
}

std::int32_t MethodCore::lineToCell(std::int32_t line, std::int64_t& cell) {
    ensureCompiled();
    if (!isCompiled() || hasSyntaxError_ || code_->lineCount() == 0)
        return -1;
    const ByteCode& code = *code_;
    // Lines outside the text count as the first or the last one.
    line = std::clamp(line, 1, code.lineCount());
    std::int64_t marker = code.lineStarts()[line - 1];
    // The kind is tested too, because a cell of another kind may have the same low byte as a
    // marker.
    auto isLineMarker = [&code](std::int64_t index) {
        auto opcode = static_cast<Opcode>(code.cells()[index] & 0xFF);
        return code.cellKinds()[index] == ByteCode::cellPlain &&
               (opcode == Opcode::EndStatement || opcode == Opcode::EndStatementHalt ||
                opcode == Opcode::EndStatementAtBreakpoint);
    };
    marker = std::min(marker, static_cast<std::int64_t>(code.cellCount()) - 1);
    // May end at cell 0 without finding a marker; setMarker then leaves that cell as it is.
    while (marker > 0 && !isLineMarker(marker))
        --marker;
    cell = marker;
    return code.lineOfCell(marker + 1);
}

void MethodCore::clearClassBreakpoints() {
    // The list belongs to the owner, so clearing it from an heir clears it for the whole family.
    MethodCore* owner = ownsSource_ ? this : sourceOwner();
    if (!owner || !owner->classBreakpoints_)
        return;
    delete owner->classBreakpoints_;
    // Markers of class breakpoints stop only where an instance breakpoint is set.
    if (ByteCode* code = owner->code_; code && !code->isShared()) {
        const std::uint8_t* kinds = code->cellKinds();
        ByteCode::Cell* cells = code->cells();
        for (std::size_t i = 0; i < code->cellCount(); ++i)
            if (kinds[i] == ByteCode::cellPlain &&
                static_cast<Opcode>(cells[i] & 0xFF) == Opcode::EndStatementHalt)
                cells[i] = (cells[i] & ~ByteCode::Cell{0xFF}) |
                           static_cast<ByteCode::Cell>(Opcode::EndStatementAtBreakpoint);
    }
    // Sharing cores still point at the list just deleted; this sets their pointers to null.
    owner->forgetSharedClassBreakpoints();
}

void MethodCore::forgetSharedClassBreakpoints() {
    classBreakpoints_ = nullptr;
    for (MethodCore* derived : derivedCores())
        if (!derived->ownsSource_)
            derived->forgetSharedClassBreakpoints();
}

void MethodCore::clearInstanceBreakpoints() {
    // Swapping with an empty vector also gives the memory back, which clear would keep.
    std::vector<InstanceBreakpoint>().swap(instanceBreakpoints_);
}

void MethodCore::clearAllBreakpoints() {
    clearClassBreakpoints();
    clearInstanceBreakpoints();
}

std::int32_t MethodCore::breakpointLine(std::int32_t line, std::int64_t& cell) {
    std::int32_t statementLine = lineToCell(line, cell);
    if (statementLine < 0)
        return -1;
    // A line without code of its own (a comment, a blank line) starts where the next line does:
    // its breakpoint belongs to the statement before it.
    const ByteCode& code = *code_;
    const std::int64_t end = static_cast<std::int64_t>(code.cellCount()) - 1;
    // at counts from 0, so startOf(line) is the start of the line after; past the last line the
    // final cell serves as its start.
    auto startOf = [&code, end](std::int32_t at) {
        return at < code.lineCount() ? code.lineStarts()[at] : end;
    };
    line = std::clamp(line, 1, code.lineCount());
    while (line > 1 && startOf(line - 1) >= startOf(line))
        --line;
    // A second look-up is needed only when the walk went before the statement found; it overwrites
    // cell as well.
    return line < statementLine ? lineToCell(line, cell) : statementLine;
}

// line comes back as the line of the statement found. False means that there is no such statement
// or that it already has a breakpoint of this kind.
bool MethodCore::addBreakpoint(std::int32_t& line, bool instance) {
    std::int64_t cell = 0;
    std::int32_t statementLine = breakpointLine(line, cell);
    if (statementLine < 0)
        return false;
    line = statementLine;
    constexpr auto plain = static_cast<std::uint8_t>(Opcode::EndStatement);
    if (instance) {
        // The statement's first cell, one after its marker.
        auto place = static_cast<std::int32_t>(cell + 1);
        for (InstanceBreakpoint& breakpoint : instanceBreakpoints_)
            if (breakpoint.line == line) {
                // The breakpoint exists, but its cell may stem from former code or still be unset
                // after reading.
                breakpoint.cell = place;
                return false;
            }
        instanceBreakpoints_.push_back({place, line});
        // Just a plain marker is changed: on a line with a class breakpoint, EndStatementHalt must
        // stay.
        setMarker(cell, static_cast<std::uint8_t>(Opcode::EndStatementAtBreakpoint), {plain});
        return true;
    }
    MethodCore* owner = ownsSource_ ? this : sourceOwner();
    if (!owner)
        return false;
    // The heirs share one vector by pointer, so lines added later need no further passing down.
    if (!owner->classBreakpoints_)
        owner->shareClassBreakpoints(new std::vector<std::int32_t>);
    std::vector<std::int32_t>& lines = *owner->classBreakpoints_;
    if (std::find(lines.begin(), lines.end(), line) != lines.end())
        return false;
    lines.push_back(line);
    setMarker(cell, static_cast<std::uint8_t>(Opcode::EndStatementHalt),
              {plain, static_cast<std::uint8_t>(Opcode::EndStatementAtBreakpoint)});
    return true;
}

void MethodCore::markClassBreakpoints() {
    if (!classBreakpoints_ || !isCompiled())
        return;
    for (std::int32_t line : *classBreakpoints_) {
        std::int64_t cell = 0;
        // Cells are looked up afresh, as new code places them differently; a line without a
        // statement stays in the list unmarked.
        if (lineToCell(line, cell) >= 0)
            setMarker(cell, static_cast<std::uint8_t>(Opcode::EndStatementHalt),
                      {static_cast<std::uint8_t>(Opcode::EndStatement),
                       static_cast<std::uint8_t>(Opcode::EndStatementAtBreakpoint)});
    }
}

void MethodCore::markInstanceBreakpoints() {
    if (instanceBreakpoints_.empty() || !isCompiled())
        return;
    for (InstanceBreakpoint& breakpoint : instanceBreakpoints_) {
        std::int64_t cell = 0;
        if (lineToCell(breakpoint.line, cell) < 0)
            continue;
        // Replaces the -1 that readFrom stores, since the file holds lines and no cells.
        breakpoint.cell = static_cast<std::int32_t>(cell + 1);
        setMarker(cell, static_cast<std::uint8_t>(Opcode::EndStatementAtBreakpoint),
                  {static_cast<std::uint8_t>(Opcode::EndStatement)});
    }
}

// Spreads the pointer through the cores that share the source; deleting the list remains the
// owner's task.
void MethodCore::shareClassBreakpoints(std::vector<std::int32_t>* lines) {
    classBreakpoints_ = lines;
    for (MethodCore* derived : derivedCores())
        if (!derived->ownsSource_)
            derived->shareClassBreakpoints(lines);
}

// Swaps the opcode in the lowest byte and keeps the other bits: 0x1205 given opcode 0x07 becomes
// 0x1207. A cell whose opcode is not in from is left alone, which makes unsuitable places
// harmless. Shared cells serve other cores too and are not written.
void MethodCore::setMarker(std::int64_t cell, std::uint8_t opcode,
                           std::initializer_list<std::uint8_t> from) {
    ByteCode* code = code_;
    if (!code || code->isShared() || cell < 0 ||
        cell >= static_cast<std::int64_t>(code->cellCount()) ||
        code->cellKinds()[cell] != ByteCode::cellPlain)
        return;
    ByteCode::Cell& marker = code->cells()[cell];
    auto current = static_cast<std::uint8_t>(marker & 0xFF);
    if (std::find(from.begin(), from.end(), current) != from.end())
        marker = (marker & ~ByteCode::Cell{0xFF}) | ByteCode::Cell{opcode};
}

ProfileHolder& MethodCore::profile() {
    if (!profileHolder_)
        profileHolder_ = new ProfileHolder(*this);
    return *profileHolder_;
}

// The pointer is cleared before detach, so the core no longer knows the holder by then. The core
// does not delete it.
void MethodCore::resetProfile() {
    if (ProfileHolder* holder = std::exchange(profileHolder_, nullptr))
        holder->detach();
}

std::size_t MethodCore::memUsage() const {
    std::size_t usage = sizeof(MethodCore);
    // Shared objects count at their owner, so adding up a family counts them once.
    if (ownsSource_) {
        if (source_)
            usage += std::strlen(source_) + 1;
        if (code_)
            usage += code_->memUsage();
        if (declarations_)
            usage += declarations_->parameters.memUsage() + declarations_->locals.memUsage();
        if (resultType_)
            usage += resultType_->memUsage();
        if (classBreakpoints_)
            usage += classBreakpoints_->capacity() * 4 + 16;
    }
    if (!instanceBreakpoints_.empty())
        usage += instanceBreakpoints_.capacity() * 8 + 16;
    if (!textMarks_.empty())
        usage += textMarks_.capacity() * 8 + 16;
    return usage;
}

// Visits the attributes from last to first, then the object's own core, then the contained
// objects, so the cores of a folder come before those inside it.
void MethodCore::forEachMethodCore(NwObj& object,
                                   const std::function<void(MethodCore&)>& function) {
    if (object.isKindOf(NwIcon::Class())) {
        const FreeAttrList& attributes = static_cast<NwIcon&>(object).userAttributes();
        for (std::int32_t i = attributes.count(); i-- > 0;)
            if (MethodCore* core = attributes.at(i).method())
                function(*core);
    }
    if (object.isKindOf(Method::Class()))
        function(static_cast<Method&>(object).core());
    if (!object.isFrameOrFolder())
        return;
    // Gathered first because the visit runs from the last child to the first, against the order of
    // forEachContained.
    std::vector<NwObj*> children;
    object.forEachContained([&children](NwObj* child) {
        children.push_back(child);
        return true;
    });
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        forEachMethodCore(**child, function);
}

void MethodCore::forEachModelMethodCore(const std::function<void(MethodCore&)>& function) {
    if (NwObjFolder* root = NwObjFolder::rootFolder())
        forEachMethodCore(*root, function);
}

// The model file

namespace {

// A count read from the file, then that many integers, each behind a blank; a count beyond what
// follows stops where the blanks end.
template <typename Store> void readLines(ObjFileReader& reader, Store store) {
    std::int32_t count = reader.readInt();
    // Count 3 followed by " 10 20" stores 10 and 20 and stops.
    for (std::int32_t i = 0; i < count && reader.peekByte() == ' '; ++i)
        store(reader.readInt());
}

} // namespace

// Also empties a core: null text gives an empty source, and freeOwned drops the key along with the
// old text. A second source keyword in a block thus replaces the first.
void MethodCore::takeReadSource(const char* text, bool oldSyntax) {
    if (ownsSource_)
        freeOwned();
    ownsSource_ = 1;
    source_ = copyOf(text);
    flags_ = static_cast<std::uint8_t>((flags_ & ~(flagOldSyntax | flagUnchecked)) |
                                       (oldSyntax ? flagOldSyntax : 0));
    // Not compiled yet, because the key that marks the text as enciphered follows later in the
    // file.
    initCode();
}

// Reads keywords until one is not the core's. The order matters: the source makes the core an
// owner, and the key needs the source before it, as the digest needs the key. Compiling waits
// until the check is done.
bool MethodCore::readFrom(ObjFileReader& reader) {
    using namespace MethodCoreKeyword;
    // Set by a key and cleared only by a matching digest, so an encrypted source with no digest at
    // all is refused as well.
    bool digestPending = false;
    std::optional<Sha1::Value> expectedDigest;
    for (;;) {
        std::int32_t id = keywords.find(reader.peekKeyword());
        // The keyword is left unconsumed for the caller, here the icon part of the block.
        if (id == 0)
            break;
        reader.consumeKeyword();
        switch (id) {
        case prog2:
        case program:
            takeReadSource(reader.readString(), id == program);
            break;
        case breakpoints: {
            auto* lines = new std::vector<std::int32_t>;
            readLines(reader, [lines](std::int32_t line) { lines->push_back(line); });
            // Class breakpoints belong to the core that owns the source.
            if (ownsSource_) {
                delete classBreakpoints_;
                classBreakpoints_ = lines;
            } else {
                delete lines;
            }
            break;
        }
        case localBPs:
            instanceBreakpoints_.clear();
            readLines(reader, [this](std::int32_t line) {
                // -1 until a compile lets markInstanceBreakpoints find the cell.
                instanceBreakpoints_.push_back({-1, line});
            });
            break;
        case textmarks: {
            textMarks_.clear();
            TextMark mark;
            while (reader.readIntPair(mark.start, mark.end))
                textMarks_.push_back(mark);
            break;
        }
        case key:
            if (ownsSource_) {
                BaseDLL::FastFree(wrappedKey_);
                wrappedKey_ = copyOf(reader.readString());
            }
            // The digest covers the stored text read before the key.
            expectedDigest = digestOf(source_ ? source_ : "");
            digestPending = true;
            break;
        case digest: {
            // The file keeps the digest enciphered under the method key.
            std::optional<SecretText> stored = unlock(methodKeyPair(), reader.readString());
            if (stored && expectedDigest && stored->view() == digestText(*expectedDigest))
                digestPending = false;
            break;
        }
        case syntaxError:
            // Keeps ensureCompiled from trying a source that is known to fail.
            hasSyntaxError_ = 1;
            break;
        default:
            reader.readInt(); // settings of an old editor
            break;
        }
    }
    // Asked before the failure below, so that a missing cipher is not reported as a corrupted
    // file.
    if (digestPending && !(expectedDigest && cipherAvailable())) {
        // The file may well be sound: the cipher text and key stay as read. Unchecked, they are
        // never deciphered nor saved, even once the cipher works: a save would digest them anew.
        flags_ = static_cast<std::uint8_t>(flags_ | flagUnchecked);
        std::string text = "The encrypted method '";
        text += getPathName();
        text += "' cannot be checked: the cipher is not available.";
        consoleWriteLine(text.c_str(), consoleMessage);
        return false;
    }
    if (digestPending) {
        std::string text = "The model file is corrupted: the encrypted method '";
        text += getPathName();
        text += "' fails its digest check and is not loaded.";
        consoleWriteLine(text.c_str(), consoleMessage);
        // Nothing of the refused cipher text stays in the core.
        takeReadSource(nullptr, isOldSyntax());
        return false;
    }
    // A core that read no source has no code yet; completeAfterLoad supplies it once the origins
    // are there.
    if (ownsSource_ && code_)
        quickCompile();
    return true;
}

// Source, key, digest and breakpoints must keep this order, as readFrom accepts class breakpoints
// only once a source has made the core an owner. A sharing core writes no source, and
// completeAfterLoad links it to its origin again.
void MethodCore::writeTo(ObjFileWriter& writer) const {
    if (ownsSource_ && source_) {
        writer.writeKeyword(isOldSyntax() ? "program" : "prog2");
        writer.writeString(source_);
        if (wrappedKey_) {
            // Taken from the text as stored, the cipher text, because that is what readFrom has at
            // hand when it checks.
            std::optional<Sha1::Value> sourceDigest = digestOf(source_);
            char* digest =
                sourceDigest ? lockTextOf(methodKeyPair(), digestText(*sourceDigest)) : nullptr;
            if (flags_ & flagUnchecked) {
                reportNoCipher(getPathName(),
                               "' cannot be saved: it was read without the cipher and is not "
                               "checked.");
                writer.refuse();
            } else if (!digest) {
                // Without its digest the method would not load again: the file is not taken.
                reportNoCipher(getPathName(), "' cannot be saved: the cipher is not available.");
                writer.refuse();
            }
            writer.writeKeyword("key");
            writer.writeString(wrappedKey_);
            writer.writeKeyword("digest");
            writer.writeString(digest);
            BaseDLL::FastFree(digest);
        }
        if (classBreakpoints_ && !classBreakpoints_->empty()) {
            writer.writeKeyword("breakpoints");
            // The count goes in front because readLines expects it.
            writer.writeSpacedInt(static_cast<int>(classBreakpoints_->size()));
            for (std::int32_t line : *classBreakpoints_)
                writer.writeSpacedInt(line);
        }
        if (hasSyntaxError_)
            writer.writeKeyword("SyntaxError");
    }
    // These belong to the single core, so a core that shares its source writes them too.
    if (!instanceBreakpoints_.empty()) {
        writer.writeKeyword("localBPs");
        writer.writeSpacedInt(static_cast<int>(instanceBreakpoints_.size()));
        for (const InstanceBreakpoint& breakpoint : instanceBreakpoints_)
            writer.writeSpacedInt(breakpoint.line);
    }
    // Written without a count: on reading, the list ends where no further pair follows.
    if (!textMarks_.empty()) {
        writer.writeKeyword("textmarks");
        for (const TextMark& mark : textMarks_)
            writer.writeIntPair(mark.start, mark.end);
    }
}
