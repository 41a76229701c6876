/*
 * One loop serves both junctions, steered by isAnd().
 */
#include "KorvantCore/attributes/QueryClause.h"

bool QueryClause::evaluate(NwObj& object) {
    // The answer that settles the junction: false for "and", true for "or". Without children,
    // "and" holds and "or" fails.
    bool wanted = !isAnd();
    for (const std::unique_ptr<QueryExpression>& child : children_)
        if (child->evaluate(object) == wanted)
            return wanted;
    return !wanted;
}

void QueryClause::append(std::unique_ptr<QueryExpression> child) {
    if (children_.size() == children_.capacity())
        children_.reserve(children_.capacity() + children_.capacity() / 4 + 4);
    children_.push_back(std::move(child));
}
