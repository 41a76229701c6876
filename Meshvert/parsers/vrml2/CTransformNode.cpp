/*
 * Composes the fields of a Transform into one matrix and sets it on an assembly, either the one
 * passed in or a new one. The matrix is computed afresh from the fields at each call, so the
 * fields have to be read before buildAssembly runs. An assembly's existing transform is replaced
 * or, on request, combined with the new one.
 */
#include "Meshvert/parsers/vrml2/CTransformNode.h"

#include "Meshvert/parsers/vrml2/FieldScan.h"
#include "Meshvert/parsers/vrml2/GeometryEmission.h"
#include "Meshvert/parsers/vrml2/MshkHold.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"

#include <ostream>

namespace meshvert {

namespace {

constexpr std::string_view kTransformTag = "[/*Build::*/Transform] -- ";

// Only the axis is filled in and the angle is kept: "0 0 0 1.5" becomes a turn of 1.5 about z. A
// text that fails to scan returns before the axis is looked at.
void scanRotation(std::string_view text, float* rotation) {
    if (!scanFloats(text, rotation, 4))
        return;
    // No axis means the z axis.
    if (rotation[0] == 0 && rotation[1] == 0 && rotation[2] == 0)
        rotation[2] = 1;
}

Matrix4f rotationOf(const float* rotation) {
    return rotationMatrix(rotation[0], rotation[1], rotation[2], rotation[3]);
}

} // namespace

void CTransformNode::setField(std::string_view name, std::string_view text) {
    if (equalsIgnoringCase(name, "Center"))
        scanFloats(text, center_.data(), 3);
    else if (equalsIgnoringCase(name, "Rotation"))
        scanRotation(text, rotation_);
    else if (equalsIgnoringCase(name, "Scale"))
        scanFloats(text, scale_.data(), 3);
    else if (equalsIgnoringCase(name, "ScaleOrientation"))
        scanRotation(text, scaleOrientation_);
    else if (equalsIgnoringCase(name, "Translation"))
        scanFloats(text, translation_.data(), 3);
    else if (equalsIgnoringCase(name, "pBBoxCenter"))
        scanFloats(text, boxCenter_.data(), 3);
    else if (equalsIgnoringCase(name, "pBBoxSize"))
        scanFloats(text, boxSize_.data(), 3);
}

// The factors run from the last to act on a point to the first: the point is moved by minus the
// centre, turned into the scale's axes, scaled, turned back, rotated, moved back and translated.
// With centre (1, 0, 0) and scale 2 alone, (1, 0, 0) stays put and (2, 0, 0) goes to (3, 0, 0).
Matrix4f CTransformNode::matrix() const {
    const Matrix4f c = translationMatrix(center_);
    const Matrix4f sr = rotationOf(scaleOrientation_);
    Matrix4f m = identityMatrix();
    multiplyLeft(m, translationMatrix(translation_));
    multiplyLeft(m, c);
    multiplyLeft(m, rotationOf(rotation_));
    multiplyLeft(m, sr);
    multiplyLeft(m, scaleMatrix(scale_));
    // Only the orientation and centre matrices are inverted, never the scale, so a scale of zero
    // needs no special case.
    multiplyLeft(m, inverse(sr));
    multiplyLeft(m, inverse(c));
    return m;
}

MshkAssembly* CTransformNode::buildAssembly(std::string_view name, MshkAssembly* assembly,
                                            int targetUnits, bool keepEarlier) const {
    Matrix4f m = matrix();
    const std::string assemblyName = partNameOf(name, "Transform");
    if (assembly) {
        assembly->setName(assemblyName.c_str());
        MshkTransform* earlier = nullptr;
        double* values = nullptr;
        // The earlier matrix is the left factor, and swapping the two would change the result. If
        // the assembly has no transform, or its matrix cannot be had, the node's own matrix is
        // used alone.
        if (keepEarlier && assembly->getTransform(earlier) && earlier->getMatrix(values)) {
            Matrix4f before;
            for (int i = 0; i < 16; ++i)
                before[i] = static_cast<float>(values[i]);
            m = multiply(before, m);
        }
        // The array and the transform reference obtained above are given back only now, after the
        // values have been copied into before.
        MshkEntityFactory::deleteMemory(values);
        if (earlier)
            earlier->unref();
    } else {
        // The new assembly is returned as a bare pointer, with no hold in this method to release
        // it; null tells the caller that none was made.
        assembly = MshkEntityFactory::createAssembly(assemblyName.c_str(), 0, -1);
        if (!assembly)
            return nullptr;
    }
    for (int row = 0; row < 4; ++row)
        postTrace(kTransformTag) << "[" << m[row * 4] << "," << m[row * 4 + 1] << ","
                                 << m[row * 4 + 2] << "," << m[row * 4 + 3] << "]\n";
    assembly->setUnits(unitCodeOf(targetUnits));
    MshkHold<MshkTransform> transform(MshkEntityFactory::createTransform(m.data()));
    assembly->setTransform(transform.get());
    return assembly;
}

} // namespace meshvert
