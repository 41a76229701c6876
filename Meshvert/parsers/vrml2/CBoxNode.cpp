/*
 * Builds a box part from size_, which setField fills and reset puts back to 2 on each axis. emit
 * checks the size, creates the part, then hands half sizes to one of two strip builders, chosen by
 * isTextured: one strip for a plain box, six with texture coordinates for a textured one. An
 * invalid size or a failed part posts an error and returns an empty hold.
 */
#include "Meshvert/parsers/vrml2/CBoxNode.h"

#include "Meshvert/parsers/vrml2/FieldScan.h"
#include "Meshvert/parsers/vrml2/GeometryEmission.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkShape.h"

#include <ostream>

namespace meshvert {

namespace {

constexpr std::string_view kBoxTag = "[Build::Box] -- ";

struct Vertex {
    float point[3];
    float normal[3];
};

// One strip over all six faces, each vertex with the normal of the face it starts.
void addPlainStrip(MshkTriStripSet& set, float x, float y, float z) {
    // Three consecutive vertices make a triangle, so 14 give 12, two per face: vertices 0 to 3
    // cover the front, 3 to 6 the bottom. The first triangle runs counterclockwise seen from
    // outside, so reordering vertices can turn faces inward.
    const Vertex strip[14] = {
        {{-x, y, z}, {0, 0, 1}},    {{-x, -y, z}, {0, 0, 1}},   {{x, y, z}, {0, 0, 1}},
        {{x, -y, z}, {0, 0, 1}},    {{x, -y, -z}, {1, 0, 0}},   {{-x, -y, z}, {0, -1, 0}},
        {{-x, -y, -z}, {0, -1, 0}}, {{-x, y, z}, {-1, 0, 0}},   {{-x, y, -z}, {-1, 0, 0}},
        {{x, y, z}, {0, 1, 0}},     {{x, y, -z}, {0, 1, 0}},    {{x, -y, -z}, {0, 0, -1}},
        {{-x, y, -z}, {0, 0, -1}},  {{-x, -y, -z}, {0, 0, -1}},
    };
    float points[14 * 3];
    float normals[14 * 3];
    for (int i = 0; i < 14; ++i)
        for (int k = 0; k < 3; ++k) {
            points[i * 3 + k] = strip[i].point[k];
            normals[i * 3 + k] = strip[i].normal[k];
        }
    set.addPrimitive(points, 14, normals, 14, nullptr, 0, nullptr, 0);
}

// Six strips of four, one per face, each with the whole texture.
void addTexturedStrips(MshkTriStripSet& set, float x, float y, float z) {
    struct Face {
        float points[12];
        float normal[3];
    };
    const Face faces[6] = {
        {{-x, y, z, -x, -y, z, x, y, z, x, -y, z}, {0, 0, 1}},
        {{x, y, z, x, -y, z, x, y, -z, x, -y, -z}, {1, 0, 0}},
        {{-x, y, -z, -x, -y, -z, -x, y, z, -x, -y, z}, {-1, 0, 0}},
        {{x, y, -z, x, -y, -z, -x, y, -z, -x, -y, -z}, {0, 0, -1}},
        {{-x, y, -z, -x, y, z, x, y, -z, x, y, z}, {0, 1, 0}},
        {{-x, -y, z, -x, -y, -z, x, -y, z, x, -y, -z}, {0, -1, 0}},
    };
    // Texture corners in the order of each face's points, seen from outside: top left, bottom
    // left, top right, bottom right.
    static constexpr float kCorners[8] = {0, 1, 0, 0, 1, 1, 1, 0};
    for (const Face& face : faces) {
        float normals[12];
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 3; ++k)
                normals[i * 3 + k] = face.normal[k];
        set.addPrimitive(face.points, 4, normals, 4, nullptr, 0, kCorners, 4);
    }
}

} // namespace

void CBoxNode::reset() {
    releaseOwnedNodes();
    size_[0] = size_[1] = size_[2] = 2;
    name_.assign(kUnnamed);
}

// Field names other than size are ignored.
void CBoxNode::setField(std::string_view name, std::string_view text) {
    if (equalsIgnoringCase(name, "size"))
        scanFloats(text, size_, 3);
}

std::unique_ptr<CInstanceableNode> CBoxNode::clone() const {
    return std::make_unique<CBoxNode>(*this);
}

MshkHold<MshkPart> CBoxNode::emit(std::string_view name, MshkMaterial* material, int targetUnits) {
    if (size_[0] <= 0 || size_[1] <= 0 || size_[2] <= 0) {
        postBuildError(kBoxTag) << "Invalid geometry\n";
        return {};
    }
    MshkHold<MshkPart> part = createUnitPart(partNameOf(name, "Box"), targetUnits);
    if (!part) {
        postBuildError(kBoxTag) << "Failed to create part.\n";
        return {};
    }
    // White leaves the texture's own colors unchanged where diffuse and texture are multiplied.
    auto used =
        isTextured() ? whiteDiffuseMaterial(material) : MshkHold<MshkMaterial>::shared(material);
    // The box is centered, so a size of 4 2 6 gives corners at plus and minus 2, 1 and 3.
    const float x = size_[0] / 2;
    const float y = size_[1] / 2;
    const float z = size_[2] / 2;
    MshkHold<MshkTriStripSet> set(MshkEntityFactory::createTriStripSet(1, 0, isTextured() ? 1 : 0));
    // Without a strip set the part is still returned, only without a shape.
    if (set) {
        if (isTextured())
            addTexturedStrips(*set, x, y, z);
        else
            addPlainStrip(*set, x, y, z);
        set->finish();
        part->addShape(set.get(), 0);
    }
    if (used)
        part->addMaterial(used.get());
    return part;
}

} // namespace meshvert
