// A scene below a node as text, everything the scene file keeps, one object a line and its
// contents indented below it: two scenes are alike when their texts are.
#pragma once

#include "platform/jt/JtGroup.h"
#include "platform/jt/JtHierarchy.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtTexImage.h"
#include "platform/jt/JtXform.h"

#include <sstream>
#include <string>

namespace JtSceneText {

namespace detail {

template <class T, std::size_t N> std::string list(const std::array<T, N>& values) {
    std::ostringstream out;
    out << '(';
    for (std::size_t i = 0; i < N; ++i)
        out << (i ? " " : "") << values[i];
    out << ')';
    return out.str();
}

inline void props(std::ostringstream& out, const JtPropBase& object) {
    for (int i = 0; i < object.numProps(); ++i) {
        const auto& [key, value] = object.prop(i);
        out << ' ' << key->value().toUtf8() << '=';
        if (value->type() == JtStringPropAtom::classType())
            out << '"' << static_cast<const JtStringPropAtom&>(*value).value().toUtf8() << '"';
        else
            out << static_cast<const JtInt32PropAtom&>(*value).value();
    }
}

inline void object(std::ostringstream& out, const JtBase& object, int depth);

inline void node(std::ostringstream& out, const JtNode& node, int depth) {
    out << " mask=" << std::hex << node.travMask() << std::dec;
    props(out, node);
    out << '\n';
    for (int i = 0; i < node.numAttributes(); ++i)
        object(out, *node.attribute(i), depth + 1);
}

inline void bindings(std::ostringstream& out, const JtVertexShape& shape) {
    const JtVertexShape::Bindings& b = shape.bindings();
    out << " bindings=" << int(b.normal) << int(b.color) << int(b.texture);
}

inline void light(std::ostringstream& out, const JtLight& light) {
    out << " ambient" << list(light.ambientColor()) << " diffuse" << list(light.diffuseColor())
        << " specular" << list(light.specularColor()) << " brightness " << light.brightness();
}

inline void object(std::ostringstream& out, const JtBase& object, int depth) {
    out << std::string(2 * depth, ' ') << object.type()->name();
    if (const auto* group = dynamic_cast<const JtAssemblyNode*>(&object))
        out << " units=" << group->units();
    if (const auto* part = dynamic_cast<const JtPartNode*>(&object))
        out << " units=" << part->units() << " shading=" << int(part->shading());
    if (const auto* instance = dynamic_cast<const JtInstanceNode*>(&object))
        out << " units=" << instance->units();
    if (const auto* shape = dynamic_cast<const JtVertexShape*>(&object))
        bindings(out, *shape);
    if (const auto* material = dynamic_cast<const JtMaterial*>(&object))
        out << " ambient" << list(material->ambientColor()) << " diffuse"
            << list(material->diffuseColor()) << " specular" << list(material->specularColor())
            << " emission" << list(material->emissionColor()) << " shininess "
            << material->shininess();
    if (const auto* xform = dynamic_cast<const JtXform*>(&object))
        out << " matrix" << list(xform->matrix().elements());
    if (const auto* image = dynamic_cast<const JtTexImage*>(&object))
        out << " size=" << image->width() << 'x' << image->height()
            << " format=" << int(image->pixelFormat()) << " wrap=" << int(image->wrapS())
            << int(image->wrapT()) << " centre" << list(image->center()) << " translation"
            << list(image->translation()) << " rotation " << image->rotation() << " scale"
            << list(image->scale()) << " bytes=" << image->pixels().size();
    if (const auto* infinite = dynamic_cast<const JtInfiniteLight*>(&object)) {
        light(out, *infinite);
        out << " direction" << list(infinite->direction());
    }
    if (const auto* point = dynamic_cast<const JtPointLight*>(&object)) {
        light(out, *point);
        out << " position" << list(point->position()) << " direction" << list(point->direction())
            << " spread " << point->spreadAngle() << " attenuation" << list(point->attenuation());
    }
    const auto* asNode = dynamic_cast<const JtNode*>(&object);
    if (!asNode) {
        props(out, static_cast<const JtPropBase&>(object));
        out << '\n';
        return;
    }
    node(out, *asNode, depth);
    const std::string indent(2 * depth + 2, ' ');
    if (const auto* group = dynamic_cast<const JtGroup*>(&object))
        for (int i = 0; i < group->numChildren(); ++i)
            detail::object(out, *group->child(i), depth + 1);
    if (const auto* part = dynamic_cast<const JtPartNode*>(&object))
        for (int i = 0; i < part->numShapes(); ++i) {
            out << indent << "level " << part->shape(i).level << '\n';
            detail::object(out, *part->shape(i).shape, depth + 2);
        }
    if (const auto* instance = dynamic_cast<const JtInstanceNode*>(&object))
        if (instance->original())
            out << indent << "of " << instance->original()->type()->name() << '\n';
    if (const auto* set = dynamic_cast<const JtTriStripSet*>(&object)) {
        const JtTopoMesh& mesh = set->mesh();
        for (int i = 0; i < mesh.numVertices(); ++i) {
            const JtTopoMesh::Vertex& v = mesh.vertex(i);
            out << indent << "vertex " << list(v.position) << list(v.normal) << std::hex << v.color
                << std::dec << list(v.uv) << '\n';
        }
        for (int i = 0; i < mesh.numPrimitives(); ++i) {
            out << indent << "strip";
            for (std::int32_t index : mesh.primitive(i))
                out << ' ' << index;
            out << '\n';
        }
    }
    if (const auto* set = dynamic_cast<const JtPrimitiveSet*>(&object))
        for (int i = 0; i < set->primitives().size(); ++i) {
            const JtPrimitiveList::Data data = set->primitives().data(i);
            out << indent << "primitive";
            for (const auto& v : data.vertices)
                out << " v" << list(v);
            for (const auto& v : data.normals)
                out << " n" << list(v);
            for (const auto& v : data.colors)
                out << " c" << list(v);
            for (const auto& v : data.uvs)
                out << " t" << list(v);
            out << '\n';
        }
    if (const auto* set = dynamic_cast<const JtAggPrimSet*>(&object))
        for (int i = 0; i < set->numPrimitives(); ++i) {
            const JtAggPrimSet::Primitive& p = set->primitive(i);
            out << indent << "solid " << int(p.kind) << list(p.first) << list(p.second) << ' '
                << p.radius << ' ' << p.topRadius << ' ' << std::hex << p.color << std::dec << '\n';
        }
}

} // namespace detail

inline std::string describe(const JtBase& root) {
    std::ostringstream out;
    detail::object(out, root, 0);
    return out.str();
}

} // namespace JtSceneText
