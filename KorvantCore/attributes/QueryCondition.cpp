/*
 * Tests one attribute of an object against the row's value text. evaluate reads the attribute
 * through accessMember, then answers an existence test at once, hands a pattern to search, or
 * compares with a value that prepareComparison has converted to the attribute's kind. The
 * converted value and the compiled pattern are kept between calls, so one condition can be run
 * over many objects cheaply.
 */
#include "KorvantCore/attributes/QueryCondition.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantBase/TextPattern.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/PathVar.h"

#include <cstring>

namespace {

struct OperatorText {
    const char* text;
    int code;
    bool word; // compared ignoring letter case
};

// Codes 0 to 6 are passed on to TransientObject::compare; the two word operators are handled in
// evaluate itself.
constexpr OperatorText operatorTexts[] = {
    {"=", 0, false},
    {"/=", 1, false},
    {"<", 2, false},
    {"<=", 3, false},
    {">", 4, false},
    {">=", 5, false},
    {"==", 6, false},
    {"~=", 6, false},
    {"Exists", QueryCondition::exists, true},
    {"Expr", QueryCondition::expression, true},
};

// Setting bit 0x20 folds the case of ASCII letters. The final test demands that both texts end
// together, so "exp" does not match "Expr".
bool sameIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if ((*a | 0x20) != (*b | 0x20))
            return false;
    return *a == *b;
}

} // namespace

QueryCondition::QueryCondition(const char* attribute, int code, std::optional<std::string> value,
                               NwObj* context)
    : attribute_(attribute), code_(code), value_(std::move(value)), context_(context) {
    if (code_ == expression)
        pattern_ = std::make_unique<TextPattern>(
            BaseDLL::toUnicodeString(value_ ? value_->c_str() : ""), true);
}

QueryCondition::~QueryCondition() = default;

int QueryCondition::codeOf(const char* text) {
    for (const OperatorText& entry : operatorTexts)
        if (entry.word ? sameIgnoringCase(text, entry.text) : std::strcmp(text, entry.text) == 0)
            return entry.code;
    return -1;
}

bool QueryCondition::evaluate(NwObj& object) {
    TransientObject read;
    MemberAccess request;
    request.result = &read;
    request.name = attribute_.getEntry();
    // An attribute that cannot be read fails under each operator, so even "/=" does not hold for
    // an object lacking it.
    if (!object.accessMember(request) || read.getKind() == TransientObject::kindError)
        return false;
    if (code_ == exists)
        return true;
    if (code_ == expression)
        return search(read);
    // comparisonKind_ starts at -1, which no kind equals, so the first call prepares the value. An
    // object path is therefore not resolved again while the attribute keeps yielding objects.
    if (comparisonKind_ != read.getKind())
        prepareComparison(read);
    return read.compare(code_, comparison_);
}

void QueryCondition::prepareComparison(const TransientObject& attributeValue) {
    comparisonKind_ = attributeValue.getKind();
    // Void is the fallback for the early returns below: no value text, an empty object path, or a
    // relative path that names nothing.
    comparison_.setVoid();
    if (!value_)
        return;
    const char* text = value_->c_str();
    if (attributeValue.getKind() == TransientObject::kindObject) {
        if (*text == '\0')
            return;
        // A leading "*" sends the path to findObjectByPath; other paths are resolved from
        // context_.
        if (*text == '*') {
            comparison_.setObject(PathVar::findObjectByPath(text));
            return;
        }
        TransientObject path;
        path.setPathFromText(text);
        NwObj* named = path.getPathVar() ? path.getPathVar()->resolveObject(context_) : nullptr;
        if (named)
            comparison_.setObject(named);
        return;
    }
    if (attributeValue.getKind() == TransientObject::kindVoid) {
        // Only "=" with "void" holds: no operator accepts an integer against void.
        if (!sameIgnoringCase(text, "void"))
            comparison_.setFromText(text, TransientObject::kindInteger);
        return;
    }
    comparison_.setFromText(text, attributeValue.getKind());
}

// Matches against the printed form of the value, so numbers and objects can be searched as well.
// An invalid pattern matches nothing and writes its console line for each object tested.
bool QueryCondition::search(const TransientObject& attributeValue) {
    text_.clear();
    attributeValue.printOn(text_);
    if (pattern_->valid() && pattern_->contains(BaseDLL::toUnicodeString(text_.c_str())))
        return true;
    if (!pattern_->valid()) {
        std::string line = "Expr \"" + (value_ ? *value_ : std::string()) + "\" on " +
                           attribute_.getText() + ": Error in regular expression.";
        consoleWriteLine(line.c_str(), consoleMessage);
    }
    return false;
}
