// The base of the distributions with optional bounds: a draw repeats the raw draw until a value
// lies within [lower, upper]. Equal bounds mean no bounds.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TimeGenerator.h"

class KORVANT_CORE_API BoundedDistributionGenerator : public TimeGenerator {
public:
    // The model setting: raw draws a bounded draw may try (1 .. 100000).
    static int maxSamples;
    // Set when a bounded draw gave up; callers that sample in loops read and clear it.
    static bool samplingCancelled;

    // The bounds "LowerBound" and "UpperBound".
    static MemberTable members;

    double draw(RandomStream& stream, DrawContext& context, OLObject* unit) override;
    // The kind's own members, then the bounds.
    bool getFromLanguage(MemberAccess& access, OLObject* context) override;
    bool setFromLanguage(MemberAccess& access, OLObject* context) override;
    std::unique_ptr<MemberList> memberTable() const override;
    // One value without regard to the bounds.
    virtual double drawRaw(RandomStream& stream) = 0;
    int valueRange() const override { return neverNegative; }

    double getLower() const { return lower_; }
    double getUpper() const { return upper_; }
    bool hasBounds() const { return lower_ != upper_; }

protected:
    BoundedDistributionGenerator() = default;
    BoundedDistributionGenerator(double lower, double upper);
    BoundedDistributionGenerator(const BoundedDistributionGenerator&) = default;

    // The two bound fields of a parameter text, missing ones 0; an upper bound not above the
    // lower one (unless both are 0) becomes lower + 1, answered with 8114.
    int parseBounds(const char*& cursor);
    // ", lower, upper" when there are bounds.
    void printBounds(std::string& text) const;
    // The bounds of a setParam call from argument i (from 0) on: none when the call has no two
    // arguments there; an upper bound not above the lower one (unless both are 0) becomes
    // lower + 1, without message.
    void setBoundsFromArguments(const MemberAccess& access, std::int32_t i);
    // The bounds as saved, without correction.
    void readBounds(ObjFileReader& reader);
    void writeBounds(ObjFileWriter& writer) const;
    bool sameBounds(const BoundedDistributionGenerator& other) const {
        return lower_ == other.lower_ && upper_ == other.upper_;
    }

private:
    // None of the allowed number of raw draws met the bounds: the draw yields 0, records 8577
    // and sets samplingCancelled.
    double reportSamplingLimit(DrawContext& context);
    // An upper bound not above the lower one (unless both are 0) becomes lower + 1: true then.
    bool setBounds(double lower, double upper);

    double lower_ = 0;
    double upper_ = 0;
};
