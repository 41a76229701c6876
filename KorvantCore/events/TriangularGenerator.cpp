/*
 * Keeps the two bounds and the mode of a triangular distribution in order and draws a time from
 * them. The parameter text, the model file and setParam hold the values in the order c, a, b. The
 * rule is a_ < b_ with c_ between them, both ends allowed: parsing, loading and member writes
 * repair values that break it, while setParam refuses them. draw relies on this and passes the
 * fields on untested.
 */
#include "KorvantCore/events/TriangularGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace TriangularMember {
enum Id : std::int32_t { a = 1, c = 2, b = 3, setParam = 4 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(a, "a", both, dtTime).writable(),
    member(c, "c", both, dtTime).writable(),
    member(b, "b", both, dtTime).writable(),
    member(setParam, "setParam", english, dtVoid).args({dtAny, dtReal, dtReal, dtReal, dtReal}, -5, 4),
    member(setParam, "setzeParam", german, dtVoid).args({dtAny, dtReal, dtReal, dtReal, dtReal}, -5, 4),
    endOfRows(TriangularGenerator::members),
};
// clang-format on
} // namespace TriangularMember

// constinit demands that the table be built at compile time, so code that runs during static
// initialisation already finds it filled.
constinit MemberTable TriangularGenerator::members("TriangularGenerator", TriangularMember::rows);

void TriangularGenerator::printParameters(std::string& text) const {
    appendTime(text, c_);
    text += ", ";
    appendTime(text, a_);
    text += ", ";
    appendTime(text, b_);
}

int TriangularGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    c_ = timeField(cursor, 0.5);
    a_ = timeField(cursor, 0);
    b_ = timeField(cursor, 1);
    int message = DistributionMessages::none;
    // The bounds are settled before the mode, because the mode's test and its replacement both use
    // them. With c 0.5, a 3 and b 2, b becomes 4, then c lies below a and becomes 3.5.
    if (a_ >= b_) {
        b_ = a_ + 1;
        message = DistributionMessages::triangularBNotAboveA;
    }
    if (a_ > c_ || c_ > b_) {
        c_ = (a_ + b_) * 0.5;
        // A message about b is kept, since the mode may be outside merely because b was replaced.
        if (message == DistributionMessages::none)
            message = DistributionMessages::triangularCOutside;
    }
    return message;
}

double TriangularGenerator::draw(RandomStream& stream, DrawContext&, OLObject*) {
    return stream.triangular(a_, c_, b_);
}

bool TriangularGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    // static_cast checks nothing at run time, so the comparison of kinds has to come first.
    const auto& triangular = static_cast<const TriangularGenerator&>(other);
    return triangular.a_ == a_ && triangular.c_ == c_ && triangular.b_ == b_;
}

void TriangularGenerator::readFrom(ObjFileReader& reader) {
    skipOldStreamNumber(reader);
    c_ = reader.readDouble();
    a_ = reader.readDouble();
    b_ = reader.readDouble();
    // Written as a negation so that a NaN in b, for which every ordering comparison is false, is
    // replaced too.
    if (!(b_ > a_))
        b_ = a_ + 1;
    if (!(a_ <= c_ && c_ <= b_))
        c_ = (a_ + b_) * 0.5;
}

void TriangularGenerator::writeTo(ObjFileWriter& writer) const {
    writer.writeSpacedDouble(c_);
    writer.writeSpacedDouble(a_);
    writer.writeSpacedDouble(b_);
}

// setParam (kind name[, old stream number], c, a, b): all or nothing.
void TriangularGenerator::readMember(std::int32_t id, MemberAccess& access) {
    if (id != TriangularMember::setParam) {
        resultTime(access, id == TriangularMember::a ? a_ : id == TriangularMember::c ? c_ : b_);
        return;
    }
    std::int32_t n = access.argumentCount;
    // Counted from the end, so an old stream number behind the kind's name shifts nothing: c is
    // argument 1 of 4 or argument 2 of 5.
    double c = argument(access, n - 3);
    double a = argument(access, n - 2);
    double b = argument(access, n - 1);
    if (b <= a) {
        setError(access, DistributionMessages::triangularBNotAboveA);
    } else if (!(a <= c && c <= b)) {
        setError(access, DistributionMessages::triangularCOutside);
    } else {
        a_ = a;
        c_ = c;
        b_ = b;
    }
}

// The value written wins and the other parameters give way, so no write ends in an error. From a
// 0, c 0.5, b 1, writing 4 to a moves b to 5 and then c to 4.5.
void TriangularGenerator::writeMember(std::int32_t id, double value, MemberAccess&) {
    if (id == TriangularMember::a) {
        a_ = value;
        if (value >= b_)
            b_ = value + 1;
    } else if (id == TriangularMember::c) {
        c_ = value;
        if (value < a_)
            a_ = value;
        if (value > b_)
            b_ = value;
    } else {
        b_ = value;
        if (a_ >= value)
            a_ = value - 1;
    }
    // Needed after a rose above the mode or b fell below it; a write of c has already widened the
    // bounds to fit.
    if (!(a_ <= c_ && c_ <= b_))
        c_ = (a_ + b_) * 0.5;
}
