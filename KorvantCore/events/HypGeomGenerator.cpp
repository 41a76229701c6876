/*
 * Draws hypergeometric counts from m, n and p, which have to satisfy 1 <= n <= m and 0 < p < 1.
 * The text and the object file replace just the values that break this, setParam resets all three,
 * and writing a single member either refuses the value or moves its partner along. draw hands the
 * fields to the stream without testing them, so any new way of setting them has to keep the same
 * rule.
 */
#include "KorvantCore/events/HypGeomGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomBuiltins.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace HypGeomMember {
enum Id : std::int32_t { p = 1, m = 2, n = 3, setParam = 4 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(setParam, "setParam", english, dtVoid).args({dtAny, dtInteger, dtInteger, dtReal, dtReal}, -5, 4),
    member(setParam, "setzeParam", german, dtVoid).args({dtAny, dtInteger, dtInteger, dtReal, dtReal}, -5, 4),
    member(p, "p", both, dtReal).writable(),
    member(n, "n", both, dtInteger).writable(),
    member(m, "m", both, dtInteger).writable(),
    endOfRows(HypGeomGenerator::members),
};
// clang-format on
} // namespace HypGeomMember

constinit MemberTable HypGeomGenerator::members("HypGeomGenerator", HypGeomMember::rows);

// The order m, n, p is the one parseParameters reads back.
void HypGeomGenerator::printParameters(std::string& text) const {
    appendInt(text, m_);
    text += ", ";
    appendInt(text, n_);
    text += ", ";
    appendReal(text, p_);
}

int HypGeomGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    skipStreamNumber(cursor, 1);
    m_ = intField(cursor, m_, 1);
    n_ = intField(cursor, n_, 1);
    p_ = realField(cursor, p_, 0.5);
    int message = DistributionMessages::none;
    // The negated form also catches a NaN, for which both comparisons are false.
    if (!(p_ > 0 && p_ < 1)) {
        p_ = 0.5;
        message = DistributionMessages::hypGeomPOutside;
    }
    // m is settled before n because n is measured against it: m 0 with n 3 first gives m 1, then n
    // 3 is above 1 and becomes 1 too.
    if (m_ <= 0) {
        m_ = 1;
        message = DistributionMessages::hypGeomMNotPositive;
    }
    if (n_ <= 0 || n_ > m_) {
        n_ = 1;
        message = DistributionMessages::hypGeomNOutside;
    }
    // Just one message is returned, and a later test overwrites an earlier one: n outranks m, and
    // m outranks p.
    return message;
}

double HypGeomGenerator::draw(RandomStream& stream, DrawContext&, OLObject*) {
    return stream.hypergeometric(m_, n_, p_);
}

bool HypGeomGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    // The cast is valid only because the kind numbers were found equal first.
    const auto& hypGeom = static_cast<const HypGeomGenerator&>(other);
    return hypGeom.p_ == p_ && hypGeom.m_ == m_ && hypGeom.n_ == n_;
}

void HypGeomGenerator::readFrom(ObjFileReader& reader) {
    skipOldStreamNumber(reader);
    m_ = reader.readInt();
    n_ = reader.readInt();
    p_ = reader.readDouble();
    // Bad values are replaced without a message, again m before n.
    if (m_ <= 0)
        m_ = 1;
    if (n_ <= 0 || n_ > m_)
        n_ = 1;
    if (!(p_ > 0 && p_ < 1))
        p_ = 0.5;
}

void HypGeomGenerator::writeTo(ObjFileWriter& writer) const {
    writer.writeSpacedInt(m_);
    writer.writeSpacedInt(n_);
    writer.writeSpacedDouble(p_);
}

// setParam: m, n and p are the last three arguments; any of them invalid resets all three.
void HypGeomGenerator::readMember(std::int32_t id, MemberAccess& access) {
    if (id == HypGeomMember::p) {
        resultReal(access, p_);
        return;
    }
    if (id != HypGeomMember::setParam) {
        resultInteger(access, id == HypGeomMember::m ? m_ : n_);
        return;
    }
    // Counting from the end passes over an optional argument in front: four arguments are read at
    // 1, 2 and 3, five at 2, 3 and 4.
    std::int32_t count = access.argumentCount;
    m_ = RandomBuiltins::integerFromReal(argument(access, count - 3));
    n_ = RandomBuiltins::integerFromReal(argument(access, count - 2));
    p_ = argument(access, count - 1);
    // The fields are already overwritten here, so a refusal cannot keep the former values.
    if (m_ < 1 || n_ < 1 || m_ < n_ || !(p_ > 0 && p_ < 1)) {
        m_ = 1;
        n_ = 1;
        p_ = 0.5;
        setError(access, DistributionMessages::setParamFailed);
    }
}

// A population smaller than the sample would be drawn past its end: writing m below n lowers n
// with it, as writing n above m raises m.
void HypGeomGenerator::writeMember(std::int32_t id, double value, MemberAccess& access) {
    if (id == HypGeomMember::p) {
        if (value > 0 && value < 1)
            p_ = value;
        else
            setError(access, DistributionMessages::hypGeomPOutside);
        return;
    }
    std::int32_t number = RandomBuiltins::integerFromReal(value);
    if (number < 1) {
        setError(access, id == HypGeomMember::m ? DistributionMessages::hypGeomMNotPositive
                                                : DistributionMessages::hypGeomNOutside);
    } else if (id == HypGeomMember::m) {
        // With m 10 and n 6, writing m 4 leaves n at 4.
        m_ = number;
        if (n_ > m_)
            n_ = m_;
    } else {
        // With m 5 and n 2, writing n 8 raises m to 8.
        n_ = number;
        if (m_ < n_)
            m_ = n_;
    }
}
