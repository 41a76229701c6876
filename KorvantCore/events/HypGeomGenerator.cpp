#include "KorvantCore/events/HypGeomGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"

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
    if (!(p_ > 0 && p_ < 1)) {
        p_ = 0.5;
        message = DistributionMessages::hypGeomPOutside;
    }
    if (m_ <= 0) {
        m_ = 1;
        message = DistributionMessages::hypGeomMNotPositive;
    }
    if (n_ <= 0 || n_ > m_) {
        n_ = 1;
        message = DistributionMessages::hypGeomNOutside;
    }
    return message;
}

double HypGeomGenerator::draw(RandomStream& stream, DrawContext&, OLObject*) {
    return stream.hypergeometric(m_, n_, p_);
}

bool HypGeomGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    const auto& hypGeom = static_cast<const HypGeomGenerator&>(other);
    return hypGeom.p_ == p_ && hypGeom.m_ == m_ && hypGeom.n_ == n_;
}
