// What every call of a compiled core lays out alike, computed once when the core compiles: the
// count of parameters and how many of them need an argument, the slots of result, parameters and
// locals, and the records those slots start from. A core has a shape only when its calls are
// plain: every parameter a by-value integer or real, every local of a kind whose
// initial value owns nothing, a result of such a kind or none. A call of such a core from code
// copies the records into the frame and converts the arguments into the parameters' records,
// with no decision per declaration.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpecTable.h"

#include <cstdint>
#include <memory>

struct TypeSpec;

class KORVANT_CORE_API CallShape {
public:
    // The shape of the declarations (the result's kind none for no result); null when a call of
    // them is not plain.
    static std::unique_ptr<CallShape> of(const TypeSpecTable& parameters,
                                         const TypeSpecTable& locals, const TypeSpec* result);
    CallShape(const CallShape& other);
    CallShape& operator=(const CallShape&) = delete;
    ~CallShape();

    // Whether the declarations are still those the shape was made from: plain, and laid out as
    // of would lay them out. A compile of the head alone records the declarations anew and
    // keeps the code, and with it the shape: counts alike do not make kinds or defaults alike.
    // Declarations found fitting are remembered with the stamp (fitStamp): asked again while
    // the stamp is current, as a call instruction asks at every call, they fit at once.
    // Inline, as fitStamp, for the library's calls alone.
    bool fits(const TypeSpecTable& parameters, const TypeSpecTable& locals,
              const TypeSpec* result) const {
        return (fittedStamp_ == fitStamp_ && fittedParameters_ == &parameters &&
                fittedLocals_ == &locals && fittedResult_ == result) ||
               fitsWhole(parameters, locals, result);
    }
    std::uint32_t parameterCount() const { return parameterCount_; }
    // The parameters before the first with a default.
    std::uint32_t requiredCount() const { return requiredCount_; }
    // Whether a call with `count` arguments binds them all and leaves no parameter without a
    // value: one bit to test for the counts a call instruction fixes.
    bool accepts(std::uint32_t count) const {
        if (count < acceptedCountBits)
            return (acceptedCounts_ >> count) & 1;
        return count >= requiredCount_ && count <= parameterCount_;
    }
    std::uint32_t localCount() const { return localCount_; }
    std::uint32_t slotCount() const { return slotCount_; }
    bool hasResult() const { return hasResult_; }
    // What a frame's value stack holds for the slots once laid out for the shape: the counts and
    // whether the result has a record, in one word. Shapes of one layout lay frames out alike.
    std::uint64_t layout() const { return layout_; }
    // The slots' first values: a fresh result, each parameter's default (or a fresh value of its
    // kind), each local's declared initial value. None owns anything: they are copied bytewise.
    const TransientObject* slots() const { return slots_.get(); }

    // Counts the changes that may make a core's shape stop fitting its calls: each change of a
    // declaration table's count, of a code's shape, or of the code or declarations a core runs
    // on advances it. A call site whose callee's shape fitted under the current stamp takes that
    // shape again without the check.
    static std::uint64_t fitStamp() { return fitStamp_; }
    static void advanceFitStamp() { ++fitStamp_; }

private:
    CallShape(std::uint32_t parameterCount, std::uint32_t localCount);
    // fits without the remembered declarations; remembers them when they fit.
    bool fitsWhole(const TypeSpecTable& parameters, const TypeSpecTable& locals,
                   const TypeSpec* result) const;

    // The two counts side by side in CallFrame's order (paramCount_, localCount_): a plain entry
    // copies them as one. Keep both classes' pairs adjacent and in this order.
    std::uint32_t parameterCount_;
    std::uint32_t localCount_;
    std::uint32_t requiredCount_ = 0;
    // Bit n set where accepts(n) holds, for the counts below acceptedCountBits.
    static constexpr std::uint32_t acceptedCountBits = 64;
    std::uint64_t acceptedCounts_ = 0;
    // The result, the parameters and the locals, kept so that an entry reads it in one load.
    std::uint32_t slotCount_;
    bool hasResult_ = false;
    std::uint64_t layout_ = 0;
    std::unique_ptr<TransientObject[]> slots_;
    // The declarations that fitted last, and the stamp they fitted under (0: none).
    mutable std::uint64_t fittedStamp_ = 0;
    mutable const TypeSpecTable* fittedParameters_ = nullptr;
    mutable const TypeSpecTable* fittedLocals_ = nullptr;
    mutable const TypeSpec* fittedResult_ = nullptr;

    // Hidden within the library, which alone asks: every call from code reads it.
    [[gnu::visibility("hidden")]] static std::uint64_t fitStamp_;
};
