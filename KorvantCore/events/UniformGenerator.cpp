#include "KorvantCore/events/UniformGenerator.h"

#include "KorvantCore/events/DistributionMemberRows.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

using namespace DistributionMemberRows;

constinit const MemberRow UniformGenerator::memberRows[] = {
    setParamRow(3, "setParam", memberEnglish, {dtAny, dtReal, dtReal, dtReal}, -4, 3),
    setParamRow(3, "setzeParam", memberGerman, {dtAny, dtReal, dtReal, dtReal}, -4, 3),
    attribute(1, "Start", memberBothLanguages, dtTime, true),
    attribute(2, "Stop", memberBothLanguages, dtTime, true),
    attribute(1, "LowerBound", memberOutdated, dtTime, true),
    attribute(1, "UntereSchranke", memberOutdated, dtTime, true),
    attribute(2, "UpperBound", memberOutdated, dtTime, true),
    attribute(2, "ObereSchranke", memberOutdated, dtTime, true),
    endOfRows(members),
};
constinit MemberTable UniformGenerator::members("UniformGenerator", memberRows);

void UniformGenerator::printParameters(std::string& text) const {
    appendTime(text, start_);
    text += ", ";
    appendTime(text, stop_);
}

int UniformGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    start_ = timeField(cursor, 0);
    stop_ = timeField(cursor, 1);
    if (start_ > stop_) {
        stop_ = start_;
        return DistributionMessages::uniformStartAboveStop;
    }
    return DistributionMessages::none;
}

double UniformGenerator::draw(RandomStream& stream, DrawContext&, OLObject*) {
    return stream.nextUniform() * (stop_ - start_) + start_;
}

bool UniformGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    const auto& uniform = static_cast<const UniformGenerator&>(other);
    return uniform.start_ == start_ && uniform.stop_ == stop_;
}

void UniformGenerator::readFrom(ObjFileReader& reader) {
    skipOldStreamNumber(reader);
    start_ = reader.readDouble();
    stop_ = reader.readDouble();
    if (stop_ < start_)
        stop_ = start_;
}

void UniformGenerator::writeTo(ObjFileWriter& writer) const {
    writer.writeSpacedDouble(start_);
    writer.writeSpacedDouble(stop_);
}

// setParam (kind name[, old stream number], start, stop).
void UniformGenerator::readMember(std::int32_t id, MemberAccess& access) {
    if (id != 3) {
        resultTime(access, id == 1 ? start_ : stop_);
        return;
    }
    start_ = argument(access, access.argumentCount - 2);
    stop_ = argument(access, access.argumentCount - 1);
    if (stop_ < start_) {
        stop_ = start_;
        setError(access, DistributionMessages::uniformStartAboveStop);
    }
}

void UniformGenerator::writeMember(std::int32_t id, double value, MemberAccess&) {
    if (id == 1) {
        start_ = value;
        if (value > stop_)
            stop_ = value;
    } else {
        stop_ = value;
        if (value < start_)
            start_ = value;
    }
}
