// Wraps a rule so that a choice passes over the successors that cannot take the routed unit
// now, trying at most as many as the rule offers in one attempt.
#pragma once

#include "KorvantCore/carriers/SelectionStrategy.h"

class KORVANT_CORE_API AvailabilityIterator : public SelectionStrategy {
public:
    explicit AvailabilityIterator(std::unique_ptr<SelectionStrategy> rule);
    AvailabilityIterator(const AvailabilityIterator& other);

    std::unique_ptr<SelectionStrategy> clone() const override;
    void reset() override { rule_->reset(); }
    std::int32_t currentIndex() const override { return rule_->currentIndex(); }
    void onAccepted() override { rule_->onAccepted(); }
    void onAcceptedAt(std::int32_t index) override { rule_->onAcceptedAt(index); }
    std::int32_t next() override;
    std::int32_t currentChoice() override { return rule_->currentElement(); }
    std::int32_t candidateCount() const override { return rule_->candidateCount(); }
    std::int32_t availabilityTries() const override { return rule_->availabilityTries(); }
    void writeTo(ObjFileWriter& writer) const override { rule_->writeTo(writer); }
    bool readFrom(ObjFileReader& reader) override { return rule_->readFrom(reader); }
    std::size_t memUsage() const override;
    // The wrapped rules pass their state.
    void takePassStateFrom(const SelectionStrategy& read) override;
    void candidatesBound() override { rule_->candidatesBound(); }
    void setCurrent(std::int32_t index) override { rule_->setCurrent(index); }
    std::int32_t currentElement() override { return rule_->currentElement(); }

    SelectionStrategy& rule() { return *rule_; }

private:
    std::unique_ptr<SelectionStrategy> rule_;
};
