/*
 * Sweeps a cross-section along a spine and emits the surface as polygons. emit checks the size,
 * then asks one Sweep for the sections in rising order from 0, keeping the last two so that
 * addWalls can join them. Sweep gives each spine point a frame of three axes and places the scaled
 * and turned cross-section in it. The order matters, because a section may reuse the z axis saved
 * by an earlier one, and a flip, once set, holds for those after it. All sections have the same
 * number of points, which addWalls relies on.
 */
#include "Meshvert/parsers/vrml2/CExtrusionNode.h"

#include "Meshvert/parsers/vrml2/DefaultTexCoords.h"
#include "Meshvert/parsers/vrml2/FieldScan.h"
#include "Meshvert/parsers/vrml2/FieldValueReaders.h"
#include "Meshvert/parsers/vrml2/GeometryEmission.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "Meshvert/parsers/vrml2/VrmlMatrix.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkInfo.h"
#include "platform/mshk/MshkShape.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace meshvert {

namespace {

constexpr std::string_view kSectionTag = "[Section] -- ";
constexpr std::string_view kExtrusionTag = "[/*Build::*/Extrusion] -- ";
// The surface has a vertex for each cross-section point at each spine point: a few lists of
// numbers must not make a surface beyond what memory holds.
constexpr long long kMostSweptPoints = 1 << 22;
// A spine segment this short across x and y, and longer along z, runs along the z axis.
constexpr float kAxisTolerance = 0.001f;
// Serves both as the direction of a one-point spine and as the normal given for caps and for walls
// without texture.
constexpr Vector3f kUp{0, 1, 0};

Vector3f plus(const Vector3f& a, const Vector3f& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

Vector3f times(const Vector3f& v, float s) {
    return {v[0] * s, v[1] * s, v[2] * s};
}

float dot(const Vector3f& a, const Vector3f& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

float length(const Vector3f& v) {
    return std::sqrt(dot(v, v));
}

// A zero vector stays zero.
Vector3f normalize(const Vector3f& v) {
    const float n = length(v);
    return n > 0 ? times(v, 1 / n) : v;
}

// The right-handed rotation of v by the angle about the unit vector along the axis.
Vector3f rotate(const Vector3f& v, const Vector3f& axis, float angle) {
    const Vector3f a = normalize(axis);
    // Rodrigues' rotation formula. Turning (1, 0, 0) by 90 degrees about z has c = 0 and a x v =
    // (0, 1, 0), which is then the result.
    const float c = std::cos(angle);
    return plus(plus(times(v, c), times(cross(a, v), std::sin(angle))),
                times(a, dot(a, v) * (1 - c)));
}

// The frames of the spine points and the cross-section placed in them, one section after the
// other: the z axis of a section depends on those before it.
class Sweep {
public:
    // Keeps references, so the four lists must outlive the sweep. The spine is closed when its
    // last point equals its first exactly; n_ is tested first because an empty spine has no point
    // to compare.
    Sweep(const std::vector<float>& spine, int spineCount, const std::vector<float>& crossSection,
          int crossSectionCount, const std::vector<float>& scale, int scaleCount,
          const std::vector<float>& orientation, int orientationCount)
        : spine_(spine), n_(spineCount), crossSection_(crossSection), m_(crossSectionCount),
          scale_(scale), scaleCount_(scaleCount), orientation_(orientation),
          orientationCount_(orientationCount),
          closed_(n_ > 0 &&
                  std::equal(spine.begin(), spine.begin() + 3, spine.begin() + 3 * (n_ - 1))) {}

    // The cross-section points of section i as xyz triples.
    void section(int i, std::vector<float>& points);

private:
    Vector3f s(int i) const { return {spine_[i * 3], spine_[i * 3 + 1], spine_[i * 3 + 2]}; }
    Vector3f yAxis(int i) const;
    Vector3f zAxis(int i) const;
    Vector3f xAxis(int i) const { return normalize(cross(yAxis(i), zAxis(i))); }
    // The z axis when no spine point gives one: from the spine's first direction.
    Vector3f derivedZ(const Vector3f& y) const;
    // A per-point parameter of `width` floats: point i's, the only one's, or the default.
    const float* parameter(const std::vector<float>& values, int count, int width, int i,
                           const float* fallback) const;

    const std::vector<float>& spine_;
    int n_;
    const std::vector<float>& crossSection_;
    int m_;
    const std::vector<float>& scale_;
    int scaleCount_;
    const std::vector<float>& orientation_;
    int orientationCount_;
    bool closed_;

    // State that section carries from one call to the next: the last z axis before any flip,
    // whether that axis was derived and so holds for the whole sweep, and whether axes are being
    // negated.
    Vector3f savedZ_{0, 0, 0};
    bool fallback_ = false;
    bool flip_ = false;
};

Vector3f Sweep::yAxis(int i) const {
    // A single point has no direction: its section lies across the default spine's.
    if (n_ < 2)
        return kUp;
    // An inner point takes the direction between its neighbours: on the spine (0, 0, 0), (0, 1,
    // 0), (1, 1, 0) the middle point gets (1, 1, 0) scaled to length 1.
    if (i > 0 && i < n_ - 1)
        return normalize(subtract(s(i + 1), s(i - 1)));
    // The first and last points coincide, so both take the direction across the seam, from s(n_ -
    // 2) to s(1), and their y axes agree.
    if (closed_)
        return normalize(subtract(s(1), s(n_ - 2)));
    return i == 0 ? normalize(subtract(s(1), s(0))) : normalize(subtract(s(n_ - 1), s(n_ - 2)));
}

Vector3f Sweep::zAxis(int i) const {
    if (n_ <= 2)
        return {0, 0, 1};
    // Perpendicular to the two segments that meet at the point, and zero when they lie on one
    // line, which section has to handle. On the spine (0, 0, 0), (0, 1, 0), (1, 1, 0) the middle
    // point gets (0, 0, -1).
    if (i > 0 && i < n_ - 1)
        return normalize(cross(subtract(s(i + 1), s(i)), subtract(s(i - 1), s(i))));
    if (closed_)
        return normalize(cross(subtract(s(1), s(0)), subtract(s(n_ - 2), s(0))));
    // An open end has only one segment, so it takes the z axis of the inner point beside it.
    if (i == 0)
        return normalize(cross(subtract(s(2), s(1)), subtract(s(0), s(1))));
    return normalize(cross(subtract(s(n_ - 1), s(n_ - 2)), subtract(s(n_ - 3), s(n_ - 2))));
}

Vector3f Sweep::derivedZ(const Vector3f& y) const {
    // Points repeated at the start give no direction, so the search goes on to the first one that
    // differs from s(0).
    Vector3f e{0, 0, 0};
    for (int k = 1; k < n_ && length(e) == 0; ++k)
        e = normalize(subtract(s(k), s(0)));
    if (length(e) == 0 || e[1] == 1)
        return {0, 0, 1};
    if (e[1] == -1)
        return {0, 0, -1};
    // Tilts (0, 0, 1) along with the spine. For two points along z, e is (0, 0, 1), the axis (1,
    // 0, 0) and the angle -90 degrees, which gives (0, 1, 0). The clamp keeps rounding from
    // pushing e[1] out of the range of acos, where the result would be NaN.
    return rotate({0, 0, 1}, {e[2], 0, -y[0]}, -std::acos(std::clamp(e[1], -1.0f, 1.0f)));
}

const float* Sweep::parameter(const std::vector<float>& values, int count, int width, int i,
                              const float* fallback) const {
    // The count is in whole entries. With three entries, spine point 4 uses entry min(4, 2) = 2.
    if (count <= 0)
        return fallback;
    // Fewer values than spine points: the last one holds for the rest.
    return values.data() + width * std::min(count == 1 ? 0 : i, count - 1);
}

void Sweep::section(int i, std::vector<float>& points) {
    // The segment that leads to the point or, for the first point, the one that leaves it. A lone
    // point has none.
    const Vector3f d =
        n_ < 2 ? Vector3f{0, 0, 0} : subtract(s(i == 0 ? 1 : i), s(i == 0 ? 0 : i - 1));
    const bool alongZ = std::fabs(d[0]) < kAxisTolerance && std::fabs(d[1]) < kAxisTolerance &&
                        std::fabs(d[2]) > kAxisTolerance;
    const auto w = [&](int k) { return alongZ ? xAxis(k) : zAxis(k); };
    // On a segment along z the axes change roles: the point's z axis stands in for y and its x
    // axis for z. The lambda w makes the same choice for other points, so the search and the flip
    // test compare like with like.
    Vector3f y = alongZ ? zAxis(i) : yAxis(i);
    Vector3f z = alongZ ? xAxis(i) : zAxis(i);
    if (fallback_) {
        z = savedZ_;
    } else {
        // A section with a z axis of its own uses it. A later one without repeats the saved axis,
        // and section 0 looks ahead for the first point that has one. On the spine (0, 0, 0), (0,
        // 1, 0), (0, 2, 0), (1, 2, 0) the first two points have none, so section 0 takes (0, 0,
        // -1) from point 2 and section 1 repeats it.
        if (length(z) > 0 && n_ >= 3) {
        } else if (i != 0 && n_ >= 3) {
            z = savedZ_;
        } else {
            bool found = false;
            for (int k = 1; n_ >= 3 && k < n_ && !found; ++k) {
                const Vector3f candidate = w(k);
                if (length(candidate) > 0) {
                    z = candidate;
                    found = true;
                }
            }
            // No point gives an axis, as on a straight spine, or there are fewer than three points
            // and the loop did not run. The derived axis then serves every section.
            if (!found) {
                fallback_ = true;
                z = derivedZ(y);
            }
        }
        if (length(z) == 0)
            MshkInfo::post(MshkInfo::ERROR_STREAM)
                << "Error in extrusion algorithm.  (zAxis magnitude is still 0.0)\n";
        // Saved before the flip, because flip_ is applied afresh to each later section; an axis
        // saved already negated would be turned back.
        savedZ_ = z;
    }
    // Where the spine starts to bend the other way, its z axis changes sides, which would turn the
    // cross-section half round between neighbours. The first such section sets flip_, and those
    // after it are negated without a further test until section 0 clears it.
    if (i == 0) {
        flip_ = false;
    } else if (flip_ || dot(z, w(i - 1)) < 0) {
        flip_ = true;
        z = times(z, -1);
    }
    Vector3f x = normalize(cross(y, z));
    static constexpr float kNoScale[2] = {1, 1};
    static constexpr float kNoRotation[4] = {0, 0, 1, 0};
    const float* scale = parameter(scale_, scaleCount_, 2, i, kNoScale);
    const float* turn = parameter(orientation_, orientationCount_, 4, i, kNoRotation);
    // The axes are turned and not the finished points, so the turn is about the spine point and
    // leaves the origin where it is.
    if (turn[0] != 0 || turn[1] != 0 || turn[2] != 0 || turn[3] != 0) {
        const Vector3f axis{turn[0], -turn[1], -turn[2]};
        x = rotate(x, axis, turn[3]);
        y = rotate(y, axis, turn[3]);
        z = rotate(z, axis, turn[3]);
    }
    points.clear();
    const Vector3f origin = s(i);
    for (int k = 0; k < m_; ++k) {
        // The y axis has no part in the sum, so a section stays flat. With x (1, 0, 0), z (0, 0,
        // 1), origin (0, 1, 0), scale (2, 1) and the pair (1, -1), the point is (2, 1, -1).
        const Vector3f p = plus(origin, plus(times(x, scale[0] * crossSection_[k * 2]),
                                             times(z, scale[1] * crossSection_[k * 2 + 1])));
        points.insert(points.end(), p.begin(), p.end());
    }
}

bool tracing() {
    return (MshkInfo::filter() & MshkInfo::TRACE) != 0;
}

std::ostream& traceSection() {
    return postTrace(kSectionTag);
}

void traceResult(int result) {
    postTrace({}) << (result == 1 ? "OK\n" : "NOT OK\n");
}

// A cap: one polygon of all cross-section points of the section.
void addCap(MshkPolygonSet& set, const std::vector<float>& points, bool textured,
            const std::vector<float>& capPairs) {
    const int count = static_cast<int>(points.size() / 3);
    if (tracing())
        for (int k = 0; k < count; ++k)
            traceSection() << "CapPoints[" << k << "] = ( " << points[k * 3] << " , "
                           << points[k * 3 + 1] << " , " << points[k * 3 + 2] << " ) \n";
    // Without texture one normal serves the whole polygon. With it, each point has a normal and a
    // texture pair, so capPairs must hold a pair for each point.
    if (!textured) {
        traceResult(set.addPrimitive(points.data(), count, kUp.data(), 1, nullptr, 0, nullptr, 0));
        return;
    }
    std::vector<float> normals;
    normals.reserve(points.size());
    for (int k = 0; k < count; ++k)
        normals.insert(normals.end(), kUp.begin(), kUp.end());
    set.addPrimitive(points.data(), count, normals.data(), count, nullptr, 0, capPairs.data(),
                     count);
    traceResult(1);
}

// The wall between two neighbouring sections: a quadrilateral for each cross-section edge.
void addWalls(MshkPolygonSet& set, const std::vector<float>& current,
              const std::vector<float>& previous, int section, int spineCount, bool textured) {
    const int m = static_cast<int>(current.size() / 3);
    const auto at = [](const std::vector<float>& points, int k) {
        return Vector3f{points[k * 3], points[k * 3 + 1], points[k * 3 + 2]};
    };
    // m points make m - 1 walls, and nothing joins the last point to the first. A closed outline
    // has to repeat its first point, as the default does with five points for four walls.
    for (int k = 0; k + 1 < m; ++k) {
        const Vector3f corners[4] = {at(current, k), at(previous, k), at(previous, k + 1),
                                     at(current, k + 1)};
        if (tracing())
            for (int c = 0; c < 4; ++c)
                traceSection() << "WallPoint[" << k << "][" << c << "] = ( " << corners[c][0]
                               << " , " << corners[c][1] << " , " << corners[c][2]
                               << (c == 2 ? " )\n" : " ) \n");
        float vertices[12];
        for (int c = 0; c < 4; ++c)
            std::copy(corners[c].begin(), corners[c].end(), vertices + c * 3);
        if (!textured) {
            traceResult(set.addPrimitive(vertices, 4, kUp.data(), 1, nullptr, 0, nullptr, 0));
            continue;
        }
        // Taken from two edges and not scaled to length 1. For the first wall of the default shape
        // the edges (0, -1, 0) and (0, 0, -2) give (2, 0, 0).
        const Vector3f normal =
            cross(subtract(corners[1], corners[0]), subtract(corners[2], corners[1]));
        float normals[12];
        for (int c = 0; c < 4; ++c)
            std::copy(normal.begin(), normal.end(), normals + c * 3);
        // With m 5 and two spine points, wall 0 covers s from 0 to 0.2 and t from 0 to 0.5. The
        // pairs must follow the order of the corners: t1 goes with the current section and t0 with
        // the previous one.
        const float s0 = static_cast<float>(k) / m;
        const float s1 = static_cast<float>(k + 1) / m;
        const float t0 = static_cast<float>(section - 1) / spineCount;
        const float t1 = static_cast<float>(section) / spineCount;
        const float pairs[8] = {s0, t1, s0, t0, s1, t0, s1, t1};
        traceResult(set.addPrimitive(vertices, 4, normals, 4, nullptr, 0, pairs, 4));
    }
}

} // namespace

void CExtrusionNode::reset() {
    // A fresh node supplies the default lists, so their values are written only in the header.
    const CExtrusionNode defaults;
    releaseOwnedNodes();
    beginCap_ = endCap_ = ccw_ = convex_ = solid_ = 1;
    creaseAngle_ = 0;
    crossSection_ = defaults.crossSection_;
    crossSectionCount_ = defaults.crossSectionCount_;
    scale_ = defaults.scale_;
    scaleCount_ = defaults.scaleCount_;
    spine_ = defaults.spine_;
    spineCount_ = defaults.spineCount_;
    orientation_ = defaults.orientation_;
    orientationCount_ = defaults.orientationCount_;
    name_.assign(kUndefined);
}

// The counts are of whole entries: seven Spine numbers make two points, and the seventh is not
// used. A list and its count must change together, since the sweep indexes the list by the count.
void CExtrusionNode::setField(std::string_view name, std::string_view text) {
    if (equalsIgnoringCase(name, "BeginCap"))
        scanInt(text, beginCap_);
    else if (equalsIgnoringCase(name, "EndCap"))
        scanInt(text, endCap_);
    else if (equalsIgnoringCase(name, "ccw"))
        scanInt(text, ccw_);
    else if (equalsIgnoringCase(name, "Convex"))
        scanInt(text, convex_);
    else if (equalsIgnoringCase(name, "Solid"))
        scanInt(text, solid_);
    else if (equalsIgnoringCase(name, "CreaseAngle"))
        scanFloat(text, creaseAngle_);
    else if (equalsIgnoringCase(name, "CrossSection"))
        crossSectionCount_ = readFloats(text, crossSection_) / 2;
    else if (equalsIgnoringCase(name, "Scale"))
        scaleCount_ = readFloats(text, scale_) / 2;
    else if (equalsIgnoringCase(name, "Spine"))
        spineCount_ = readFloats(text, spine_) / 3;
    else if (equalsIgnoringCase(name, "Orientation"))
        orientationCount_ = readFloats(text, orientation_) / 4;
}

// The owned nodes are cloned by the base's copy constructor; the lists are copied by value.
std::unique_ptr<CInstanceableNode> CExtrusionNode::clone() const {
    return std::make_unique<CExtrusionNode>(*this);
}

MshkHold<MshkPart> CExtrusionNode::emit(std::string_view name, MshkMaterial* material,
                                        int targetUnits) {
    // Widened before the multiplication, so two large counts cannot overflow an int. 4096 spine
    // points by 1024 cross-section points just reach the limit and pass; one more spine point is
    // refused.
    const long long swept = static_cast<long long>(spineCount_) * crossSectionCount_;
    if (swept > kMostSweptPoints) {
        postBuildError(kExtrusionTag) << "Too many points to sweep (" << swept << ")\n";
        return {};
    }
    const bool textured = isTextured();
    // The arguments go by the same flag as the normals and pairs that addCap and addWalls pass, so
    // a change here has to be matched there.
    MshkHold<MshkPolygonSet> set(
        MshkEntityFactory::createPolygonSet(textured ? 1 : 3, 0, textured ? 1 : 0));
    auto used =
        textured ? whiteDiffuseMaterial(material) : MshkHold<MshkMaterial>::shared(material);
    if (set && used)
        set->setMaterial(used.get());
    Sweep sweep(spine_, spineCount_, crossSection_, crossSectionCount_, scale_, scaleCount_,
                orientation_, orientationCount_);
    // The caps' texture pairs come from the flat cross-section, before scale and orientation, so
    // they are worked out once and shared by both caps.
    std::vector<float> capPairs;
    if (textured) {
        std::vector<float> flat;
        flat.reserve(static_cast<std::size_t>(crossSectionCount_) * 3);
        for (int k = 0; k < crossSectionCount_; ++k)
            flat.insert(flat.end(), {crossSection_[k * 2], 0, crossSection_[k * 2 + 1]});
        capPairs = defaultTexCoords(flat, crossSectionCount_);
    }
    std::vector<float> current;
    std::vector<float> previous;
    // With no spine points the part still gets its set, but without polygons.
    if (set && spineCount_ > 0) {
        postTrace({}) << "sectionNumber = " << 0 << "\n";
        sweep.section(0, current);
        if (beginCap_)
            addCap(*set, current, textured, capPairs);
        for (int i = 1; i < spineCount_; ++i) {
            // The section just built becomes the previous one. The swap reuses both buffers, and
            // section clears the one it fills.
            previous.swap(current);
            postTrace({}) << "sectionNumber = " << i << "\n";
            sweep.section(i, current);
            addWalls(*set, current, previous, i, spineCount_, textured);
        }
        // Here current is the last section. For a one-point spine that is still section 0, so both
        // caps lie in the same place.
        if (endCap_)
            addCap(*set, current, textured, capPairs);
    }
    MshkHold<MshkPart> part = createUnitPart(partNameOf(name, "Extrusion"), targetUnits);
    if (!part)
        return {};
    part->setSmoothShading();
    if (set)
        part->addShape(set.get(), 0);
    return part;
}

} // namespace meshvert
