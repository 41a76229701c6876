// Whether a method's declaration fits a signature that a control or strategy requires, and the
// skeleton that replaces a source that does not fit.
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstring>
#include <string>

namespace {

constexpr std::uint8_t lastNumericKind = 7;
constexpr std::uint8_t anyKind = 29;

// Null is tested before the comparison, because strncmp needs a real string.
bool isEmptySource(const char* source) {
    return !source || !*source ||
           std::strncmp(source, MethodCore::oldSyntaxEmptySource,
                        std::strlen(MethodCore::oldSyntaxEmptySource)) == 0;
}

} // namespace

// An empty source takes the skeleton without a question and a fitting one stays untouched; one
// that does not fit is overwritten only after the user says yes.
void MethodCore::formatSignature(const char* skeleton, std::int32_t count,
                                 const std::uint8_t* kinds, std::uint8_t resultKind,
                                 std::int32_t extra) {
    if (isEmptySource(source_)) {
        setSource(skeleton);
        return;
    }
    if (isEncrypted())
        return;
    auto parameterFits = [&](std::int32_t index) {
        const std::uint8_t declared = parameterKind(index);
        const std::uint8_t expected = kinds[index];
        // Kinds 0 to 7 stand in for each other: a declared 3 fits an expected 7, while a declared
        // 8 fits nothing but 8.
        if (declared == expected || (declared <= lastNumericKind && expected <= lastNumericKind))
            return true;
        if (declared != anyKind)
            return false;
        // An "any" parameter fits a method that does something with it.
        ensureCompiled();
        return code() && code()->cellCount() > 2;
    };
    bool fits = resultKind == anyResultKind || this->resultKind() == resultKind;
    const std::int32_t declared = parameterCount();
    // With a count of 2 and an extra of 1, two or three parameters fit, one or four do not.
    fits = fits && declared >= count && declared <= count + extra;
    // The optional parameters are checked as well, so the kinds array needs count + extra entries.
    // The loop ends at the first misfit.
    for (std::int32_t index = declared - 1; fits && index >= 0; --index)
        fits = parameterFits(index);
    if (fits)
        return;
    const std::string path = owner().getPath().value_or("");
    if (ResMessage::loadUtf8With1(overwriteSourceQuestion, MsgArg::fromString(path.c_str()))
            .askYesNoUtf8())
        setSource(skeleton);
}
