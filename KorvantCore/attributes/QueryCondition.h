// One row of a query: an attribute read on the tested object, compared with the row's value
// text by one of the method language's comparisons, tested for existence, or searched with the
// value as a regular expression.
#pragma once

#include "KorvantCore/attributes/QueryExpression.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class TextPattern;

class KORVANT_CORE_API QueryCondition : public QueryExpression {
public:
    static constexpr int exists = 7;
    static constexpr int expression = 8;

    // `context` is the explorer whose location relative object paths start from.
    QueryCondition(const char* attribute, int code, std::optional<std::string> value,
                   NwObj* context);
    ~QueryCondition() override;

    // The code of an operator text ("=", "/=", "<", "<=", ">", ">=", "==", "~=", "Exists",
    // "Expr"), or -1.
    static int codeOf(const char* text);

    bool evaluate(NwObj& object) override;

private:
    // The value text read for the kind of the attribute value.
    void prepareComparison(const TransientObject& attributeValue);
    bool search(const TransientObject& attributeValue);

    ZYQ_TableString attribute_;
    int code_;
    std::optional<std::string> value_;
    NwObj* context_;
    // The comparison value, read again only when the attribute value's kind changes.
    TransientObject comparison_;
    int comparisonKind_ = -1;
    std::unique_ptr<TextPattern> pattern_;
    std::string text_;
};
