// A short expression of the method language kept in place of a value (an attribute, a list
// cell, a setting). It is compiled as a body that assigns the expression to "result" and is
// evaluated synchronously whenever its value is needed, in the context of the object that holds
// it: "?" and "@" are given by the holder, statements with side effects are refused, and a
// formula asked for its value while it is being evaluated answers its last result instead of
// recursing.
//
// The compiled code lives in a core of the process-wide method "execute", which the formula
// owns: frames run method cores, and a formula runs as one of kind formula.
#pragma once

#include "KorvantBase/Object.h"
#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstdint>
#include <string>
#include <vector>

class List;
class MethodCore;
class NwObj;
class ObjFileReader;
class TolvaneObject;

class KORVANT_CORE_API Formula : public Object {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    static constexpr std::uint32_t syntaxErrorMessage = 8858;
    static constexpr const char* resultPrefix = "result:=";

    // Empty: no text, uncompiled, a result value of the kind (35: no declared type).
    explicit Formula(std::uint8_t resultKind = TransientObject::kindNone);
    // With a copy of the text (an empty text gives none).
    Formula(const char* text, std::uint8_t resultKind);
    // The other's text and declared kind, compiled anew; the result value of its current kind.
    Formula(const Formula& other);
    Formula& operator=(const Formula&) = delete;
    ~Formula() override;
    Formula* copy() const override;
    std::size_t memUsage() const override;
    // A plain formula with the same text and declared kind.
    virtual Formula* clone() const;

    // The source text, "" when there is none.
    const char* text() const { return text_ ? text_ : ""; }
    bool hasText() const { return text_ != nullptr; }
    // Replaces the text; a null or empty text leaves the formula empty and uncompiled.
    void setText(const char* text);
    // The text as the keyword text holds it: a quoted string, or the null string for none.
    void readText(ObjFileReader& reader);

    // The declared kind of the result: 35 when none is declared.
    std::uint8_t resultKind() const { return resultKind_; }
    // A new declared kind converts the result value and asks for a new compile.
    void setResultKind(std::uint8_t kind);

    // Compiles the text now (default syntax, "result:=" before it). A text that does not
    // compile leaves the formula uncompiled; its first message is lastCompileErrorText().
    // Formulas compile by themselves before an evaluation that finds them changed.
    virtual void compile();
    bool isCompiled() const;

    // The value of the last evaluation; a formula being evaluated further up answers it.
    TransientObject& resultValue() { return result_; }
    bool evaluating() const { return evaluating_; }
    void setEvaluating(bool running) { evaluating_ = running; }
    // Tells whether the formula was destroyed while the watch lived, which a method that its
    // evaluation calls can do by overwriting the cell or dropping the list holding it. Watches
    // nest; a destruction reaches every one of them.
    class DeletionWatch {
    public:
        explicit DeletionWatch(Formula& formula)
            : formula_(formula), outer_(formula.deletionFlag_) {
            formula.deletionFlag_ = &gone_;
        }
        DeletionWatch(const DeletionWatch&) = delete;
        DeletionWatch& operator=(const DeletionWatch&) = delete;
        ~DeletionWatch();
        bool gone() const { return gone_; }

    private:
        Formula& formula_;
        bool* outer_;
        bool gone_ = false;
    };
    // Whether the core is the one this formula runs in.
    bool runsIn(const MethodCore& core) const { return &core == core_; }

    // Evaluates the formula in a frame of kind formula on a level of its own, with "current"
    // the location, "?" and "@" as given, and answers its result value; null when it stopped
    // on an error (its text is lastEvaluationError()) or gave no value.
    static TransientObject* evaluate(Formula& formula, NwObj* location, TolvaneObject* callerObject,
                                     TolvaneObject* atObject);
    // With the location of the list's owner, the owner as "?" and the list as "@".
    static TransientObject* evaluateForList(Formula& formula, List& list);
    // After a successful evaluation: the target takes the result without owning strings and
    // lists, which stay the formula's; kinds a formula cannot hand on make it void.
    static void fetchResult(Formula& formula, TransientObject& target);
    // After a failed one: the target becomes an error value with the error's text.
    static void setEvaluationError(TransientObject& target);
    static const std::string& lastEvaluationError();

protected:
    // The core the formula compiles into, made on first use.
    MethodCore& core();
    // The code goes; the text is compiled anew before the next evaluation.
    void invalidate();
    // Runs the compiled core in a formula frame (compiled first when changed) with the arguments
    // (taken over) bound to its parameters; the caller guards against re-entry.
    TransientObject* run(NwObj* location, TolvaneObject* callerObject, TolvaneObject* atObject,
                         std::vector<TransientObject*> arguments = {});
    // The same in the list's context (see evaluateForList).
    TransientObject* runForList(List& list);

private:
    TransientObject result_;
    bool evaluating_ = false;
    bool changed_ = false;
    std::uint8_t resultKind_;
    char* text_ = nullptr;
    MethodCore* core_ = nullptr;
    bool* deletionFlag_ = nullptr;
};
