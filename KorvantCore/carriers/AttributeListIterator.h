// The attribute-list rule: the successors of the rows whose value the routed unit's attribute
// has, in row order; the default successor when no row matches at all.
#pragma once

#include "KorvantCore/carriers/SelectionStrategy.h"

class MUAttributeList;
class MatToken;

class KORVANT_CORE_API AttributeListIterator : public SelectionStrategy {
public:
    // The rows belong to the settings; a negative default index means no default.
    AttributeListIterator(SelectionContainer arcs, const MUAttributeList* rows,
                          std::int32_t defaultIndex);

    std::unique_ptr<SelectionStrategy> clone() const override;
    void onAccepted() override;
    void onAcceptedAt(std::int32_t) override { onAccepted(); }
    std::int32_t next() override;
    std::size_t memUsage() const override { return sizeof(*this); }

private:
    void reportNoSuccessor(const MatToken& unit) const;

    const MUAttributeList* rows_;
    std::int32_t defaultIndex_;
    std::int32_t nextRow_ = 0;
};
