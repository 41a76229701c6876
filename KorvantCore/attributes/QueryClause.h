// A junction of any number of expressions, evaluated in order and stopping as soon as the
// result is known: "and" at the first that fails, "or" at the first that holds.
#pragma once

#include "KorvantCore/attributes/QueryExpression.h"

#include <memory>
#include <vector>

class KORVANT_CORE_API QueryClause : public QueryExpression {
public:
    bool evaluate(NwObj& object) override;
    virtual bool isAnd() const = 0;

    void append(std::unique_ptr<QueryExpression> child);
    // The last child is given up to the caller, who puts another in its place.
    std::unique_ptr<QueryExpression>& lastChild() { return children_.back(); }
    std::size_t childCount() const { return children_.size(); }

private:
    std::vector<std::unique_ptr<QueryExpression>> children_;
};
