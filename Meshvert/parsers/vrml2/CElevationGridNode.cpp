/*
 * Builds a part from a height field. The fields may arrive in any order through setField, because
 * they are only checked against each other in emit, which works out the usable rows, gathers the
 * vertices, colours and texture pairs of one strip at a time and hands each strip to the strip
 * set. The set is finished after the last strip and then added to the part. Missing colours and
 * texture pairs are replaced by substitutes, while missing heights shorten the grid.
 */
#include "Meshvert/parsers/vrml2/CElevationGridNode.h"

#include "Meshvert/parsers/vrml2/FieldScan.h"
#include "Meshvert/parsers/vrml2/FieldValueReaders.h"
#include "Meshvert/parsers/vrml2/GeometryEmission.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkInfo.h"
#include "platform/mshk/MshkShape.h"

#include <algorithm>
#include <ostream>

namespace meshvert {

namespace {

constexpr std::string_view kGridTag = "ElevationGrid: ";

} // namespace

void CElevationGridNode::reset() {
    releaseOwnedNodes();
    ccw_ = colorPerVertex_ = normalPerVertex_ = solid_ = 1;
    xDimension_ = zDimension_ = 0;
    creaseAngle_ = 0;
    xSpacing_ = zSpacing_ = 1.0f;
    heights_.clear();
    name_.assign(kUndefined);
}

void CElevationGridNode::setField(std::string_view name, std::string_view text) {
    if (equalsIgnoringCase(name, "ccw"))
        scanInt(text, ccw_);
    else if (equalsIgnoringCase(name, "colorPerVertex"))
        scanInt(text, colorPerVertex_);
    else if (equalsIgnoringCase(name, "normalPerVertex"))
        scanInt(text, normalPerVertex_);
    else if (equalsIgnoringCase(name, "solid"))
        scanInt(text, solid_);
    else if (equalsIgnoringCase(name, "xDimension"))
        scanInt(text, xDimension_);
    else if (equalsIgnoringCase(name, "zDimension"))
        scanInt(text, zDimension_);
    else if (equalsIgnoringCase(name, "creaseAngle"))
        scanFloat(text, creaseAngle_);
    else if (equalsIgnoringCase(name, "xSpacing"))
        scanFloat(text, xSpacing_);
    else if (equalsIgnoringCase(name, "zSpacing"))
        scanFloat(text, zSpacing_);
    else if (equalsIgnoringCase(name, "height"))
        readFloats(text, heights_);
}

// The base's copy constructor clones the owned nodes, so the copy can be reset without touching
// this node's.
std::unique_ptr<CInstanceableNode> CElevationGridNode::clone() const {
    return std::make_unique<CElevationGridNode>(*this);
}

MshkHold<MshkPart> CElevationGridNode::emit(std::string_view name, MshkMaterial* material,
                                            int targetUnits) {
    // A negative dimension counts as 0. With nx 3, zDimension_ 4 and 8 heights, rows is min(4, 8 /
    // 3) = 2: one strip is built and the last two heights are left out.
    const long nx = std::max(xDimension_, 0);
    // Only the rows the heights cover are built, so the work stays within the input's size.
    const long rows =
        nx > 0 ? std::min<long>(std::max(zDimension_, 0), static_cast<long>(heights_.size()) / nx)
               : 0;
    // Heights run along x first. With nx 3, index 5 is column 2 of row 1, at x = 2 * xSpacing_ and
    // z = zSpacing_.
    const auto point = [&](long index) {
        return std::array<float, 3>{static_cast<float>(index % nx) * xSpacing_, heights_[index],
                                    static_cast<float>(index / nx) * zSpacing_};
    };
    // The filter is tested before the loop, so a large grid costs nothing here when tracing is
    // off.
    if (MshkInfo::filter() & MshkInfo::TRACE)
        for (long index = 0; index < nx * rows; ++index) {
            const auto p = point(index);
            postTrace({}) << "ElevationGrid point[" << index << "] = (" << p[0] << "," << p[1]
                          << "," << p[2] << ")\n";
        }
    float fallback[3];
    unlitColorOf(material, fallback);
    const bool perVertex = colorPerVertex_ != 0;
    const bool textured = isTextured();
    MshkHold<MshkTriStripSet> set(
        MshkEntityFactory::createTriStripSet(1, perVertex ? 1 : 2, textured ? 1 : 0));
    const CColorNode* colorNode = color();
    const std::vector<float>* colors = colorNode ? &colorNode->values() : nullptr;
    // Appends one triple in every case, so the number of colours stays right even when the Color
    // node is absent or too short. Index 3 is known only if the list has 12 floats.
    const auto colorAt = [&](long index, std::vector<float>& out) {
        const bool known =
            colors && index >= 0 && static_cast<std::size_t>(index + 1) * 3 <= colors->size();
        const float* rgb = known ? colors->data() + index * 3 : fallback;
        out.insert(out.end(), rgb, rgb + 3);
    };
    const CTextureCoordinateNode* texNode = textureCoordinate();
    const auto pairAt = [&](long index, long i, long j, std::vector<float>& out) {
        if (texNode) {
            const std::vector<float>& pairs = texNode->values();
            const bool known = static_cast<std::size_t>(index + 1) * 2 <= pairs.size();
            out.push_back(known ? pairs[index * 2] : 0.0f);
            out.push_back(known ? pairs[index * 2 + 1] : 0.0f);
            return;
        }
        // Without a texture node the pair comes from the grid position: with nx 5 the columns give
        // 0, 0.2 and so on up to 0.8. zDimension_ is at least 2 here, since a strip needs two
        // rows.
        out.push_back(static_cast<float>(static_cast<double>(i) / nx));
        out.push_back(static_cast<float>(static_cast<double>(j) / zDimension_));
    };
    std::vector<float> vertices;
    std::vector<float> normals;
    std::vector<float> stripColors;
    std::vector<float> pairs;
    for (long j = 0; set && j + 1 < rows; ++j) {
        vertices.clear();
        stripColors.clear();
        pairs.clear();
        for (long i = 0; i < nx; ++i) {
            // Each column adds its vertex in row j and then the one in row j + 1, the zigzag a
            // triangle strip needs. With nx 3 and j 0 the indices are 0, 3, 1, 4, 2, 5.
            for (const long index : {i + j * nx, i + (j + 1) * nx}) {
                const auto p = point(index);
                vertices.insert(vertices.end(), p.begin(), p.end());
                if (perVertex)
                    colorAt(index, stripColors);
                if (textured)
                    pairAt(index, i, index / nx, pairs);
            }
            // Per face: the quad's colour for both its triangles.
            if (!perVertex && i + 1 < nx) {
                // A row has nx - 1 faces, so the face index uses that width and not nx. Two
                // colours a quad make 2 * nx - 2, one for each triangle of a strip of 2 * nx
                // vertices.
                colorAt(i + j * (nx - 1), stripColors);
                colorAt(i + j * (nx - 1), stripColors);
            }
        }
        const int n = static_cast<int>(2 * nx);
        normals.resize(vertices.size());
        for (std::size_t k = 0; k < normals.size(); k += 3) {
            normals[k] = 0;
            normals[k + 1] = -1;
            normals[k + 2] = 0;
        }
        const int result =
            set->addPrimitive(vertices.data(), n, normals.data(), n, stripColors.data(),
                              static_cast<int>(stripColors.size() / 3),
                              textured ? pairs.data() : nullptr, textured ? n : 0);
        postTrace(kGridTag) << (result == 1 ? "2:OK\n" : "2:NOT OK\n");
    }
    auto used =
        textured ? whiteDiffuseMaterial(material) : MshkHold<MshkMaterial>::shared(material);
    if (set) {
        if (used)
            set->setMaterial(used.get());
        set->finish();
    }
    // The part is made even when the set is missing or has no strips; only a failed part gives an
    // empty result.
    MshkHold<MshkPart> part = createUnitPart(partNameOf(name, "ElevationGrid"), targetUnits);
    if (!part)
        return {};
    part->setFlatShading();
    if (set)
        part->addShape(set.get(), 0);
    if (used)
        part->addMaterial(used.get());
    return part;
}

} // namespace meshvert
