/*
 * Ranks two rows by lag, then share, then count; wholly equal rows give false both ways round.
 */
#include "KorvantCore/events/MuRatioRecord.h"

bool MuRatioRecord::isFurtherBehind(const MuRatioRecord& other) const {
    const double mine = lag();
    const double theirs = other.lag();
    if (mine != theirs)
        return mine < theirs;
    if (share != other.share)
        return share > other.share;
    return produced < other.produced;
}
