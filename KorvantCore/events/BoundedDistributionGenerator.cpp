/*
 * Adds an optional [lower, upper] range to a random distribution by drawing raw values until one
 * fits. drawRaw supplies the value and draw filters it; when the allowed number of tries is used
 * up, the draw gives up through the message in the context and the shared samplingCancelled flag.
 * Bounds arrive from parameter text, setParam arguments, saved files or single script assignments,
 * and equal bounds switch the filter off.
 */
#include "KorvantCore/events/BoundedDistributionGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace BoundedMember {
enum Id : std::int32_t { lowerBound = 1, upperBound = 2 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(lowerBound, "LowerBound", english, dtTime).writable(),
    member(lowerBound, "UntereSchranke", german, dtTime).writable(),
    member(upperBound, "UpperBound", english, dtTime).writable(),
    member(upperBound, "ObereSchranke", german, dtTime).writable(),
    endOfRows(BoundedDistributionGenerator::members),
};
// clang-format on
} // namespace BoundedMember

constinit MemberTable BoundedDistributionGenerator::members("BoundedDistributionGenerator",
                                                            BoundedMember::rows);

int BoundedDistributionGenerator::maxSamples = 10;
// One flag for all generators; a draw sets it but does not clear it, so a later success leaves it
// true.
bool BoundedDistributionGenerator::samplingCancelled = false;

BoundedDistributionGenerator::BoundedDistributionGenerator(double lower, double upper) {
    setBounds(lower, upper);
}

double BoundedDistributionGenerator::draw(RandomStream& stream, DrawContext& context, OLObject*) {
    if (lower_ == upper_)
        return drawRaw(stream);
    // A setting below 1 still allows one draw.
    for (int i = 0, limit = maxSamples > 1 ? maxSamples : 1; i < limit; ++i) {
        // With bounds 2 and 5 and raw values 7, 1 and 3.5, the third draw is returned.
        double x = drawRaw(stream);
        if (lower_ <= x && x <= upper_) // a NaN never qualifies
            return x;
    }
    return reportSamplingLimit(context);
}

double BoundedDistributionGenerator::reportSamplingLimit(DrawContext& context) {
    context.message = DistributionMessages::samplingLimitReached;
    samplingCancelled = true;
    // This 0 may itself lie outside the bounds, so the message, not the value, tells the caller
    // that the draw failed.
    return 0;
}

bool BoundedDistributionGenerator::setBounds(double lower, double upper) {
    lower_ = lower;
    upper_ = upper;
    // 5, 3 becomes 5, 6 and 4, 4 becomes 4, 5; the pair 0, 0 may stay equal because it means no
    // bounds.
    if (upper <= lower && !(lower == 0 && upper == 0)) {
        upper_ = lower + 1;
        return true;
    }
    return false;
}

int BoundedDistributionGenerator::parseBounds(const char*& cursor) {
    // Two statements fix the reading order, since timeField moves the cursor; as arguments of one
    // call the fields could be read in either order.
    double lower = timeField(cursor, 0);
    double upper = timeField(cursor, 0);
    return setBounds(lower, upper) ? DistributionMessages::upperBoundNotAboveLower
                                   : DistributionMessages::none;
}

void BoundedDistributionGenerator::printBounds(std::string& text) const {
    if (lower_ == upper_)
        return;
    text += ", ";
    appendTime(text, lower_);
    text += ", ";
    appendTime(text, upper_);
}

void BoundedDistributionGenerator::readBounds(ObjFileReader& reader) {
    lower_ = reader.readDouble();
    upper_ = reader.readDouble();
}

void BoundedDistributionGenerator::writeBounds(ObjFileWriter& writer) const {
    writer.writeSpacedDouble(lower_);
    writer.writeSpacedDouble(upper_);
}

bool BoundedDistributionGenerator::getFromLanguage(MemberAccess& access, OLObject* context) {
    if (TimeGenerator::getFromLanguage(access, context))
        return true;
    bool checked = false;
    const MemberRow* row = findMember(members, access, checked);
    if (!row)
        return false;
    if (checked)
        resultTime(access, row->id == BoundedMember::lowerBound ? lower_ : upper_);
    return true;
}

bool BoundedDistributionGenerator::setFromLanguage(MemberAccess& access, OLObject* context) {
    if (TimeGenerator::setFromLanguage(access, context))
        return true;
    bool checked = false;
    const MemberRow* row = findMember(members, access, checked);
    if (!row)
        return false;
    if (!checked)
        return true;
    double x = assignedNumber(access);
    if (row->id == BoundedMember::lowerBound) {
        // A lower bound of 5 against an upper of 3 moves the upper to 6. A lower of 0 against an
        // upper of 0 or less makes both 0, which removes the bounds.
        lower_ = x;
        if (x >= upper_)
            upper_ = x == 0 ? 0 : x + 1;
    } else {
        // An upper bound of 5 against a lower of 7 moves the lower to 4. For an upper from 0 to 1
        // the lower becomes 0 instead of going negative.
        upper_ = x;
        if (x <= lower_)
            lower_ = x >= 0 && x <= 1 ? 0 : x - 1;
    }
    return true;
}

std::unique_ptr<MemberList> BoundedDistributionGenerator::memberTable() const {
    std::unique_ptr<MemberList> list = TimeGenerator::memberTable();
    std::unique_ptr<MemberList> bounds = members.collectVisibleMembers();
    list->mergeAndFree(bounds);
    return list;
}

void BoundedDistributionGenerator::setBoundsFromArguments(const MemberAccess& access,
                                                          std::int32_t i) {
    // Both bounds or none: with 3 arguments and i = 2, a lone lower bound is ignored and draws are
    // unbounded.
    if (i + 1 >= access.argumentCount)
        setBounds(0, 0);
    else
        setBounds(argument(access, i), argument(access, i + 1));
}
