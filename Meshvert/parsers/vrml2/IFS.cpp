#include "Meshvert/parsers/vrml2/IFS.h"

#include "platform/mshk/MshkAttribute.h"

namespace meshvert {

void IFS::moveByMatrix(const Matrix4f& m) {
    for (FACET& facet : facets) {
        for (std::size_t k = 0; k + 2 < facet.vertices.size(); k += 3) {
            const Vector3f point{facet.vertices[k], facet.vertices[k + 1], facet.vertices[k + 2]};
            const Vector3f turned = transformDirection(point, m);
            for (int j = 0; j < 3; ++j)
                facet.vertices[k + j] = turned[j] + m[12 + j];
        }
        for (std::size_t k = 0; k + 2 < facet.normals.size(); k += 3) {
            const Vector3f turned = transformDirection(
                {facet.normals[k], facet.normals[k + 1], facet.normals[k + 2]}, m);
            for (int j = 0; j < 3; ++j)
                facet.normals[k + j] = turned[j];
        }
    }
}

} // namespace meshvert
