// A scene below a node as text, everything the scene file keeps, one object a line and its
// contents indented below it: two scenes are alike when their texts are.
#pragma once

#include "platform/jt/JtBrep.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtHierarchy.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtPmi.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtTexImage.h"
#include "platform/jt/JtXform.h"

#include <sstream>
#include <string>

namespace JtSceneText {

namespace detail {

// Gives "(1 0 0.5)" for three values. The text is built in a stream of its own, so a std::hex
// still active on the caller's stream does not affect it, and reals get the default six
// significant digits.
template <class T, std::size_t N> std::string list(const std::array<T, N>& values) {
    std::ostringstream out;
    out << '(';
    for (std::size_t i = 0; i < N; ++i)
        out << (i ? " " : "") << values[i];
    out << ')';
    return out.str();
}

// Appends to the line that is already open and does not end it. Strings are quoted, which keeps
// the text "3" apart from the number 3.
inline void props(std::ostringstream& out, const JtPropBase& object) {
    for (int i = 0; i < object.numProps(); ++i) {
        const auto& [key, value] = object.prop(i);
        out << ' ' << key->value().toUtf8() << '=';
        // The type is compared exactly and the casts are unchecked, so a value that is not a
        // JtStringPropAtom has to be a JtInt32PropAtom. A further kind of property value needs its
        // own branch here.
        if (value->type() == JtStringPropAtom::classType())
            out << '"' << static_cast<const JtStringPropAtom&>(*value).value().toUtf8() << '"';
        else
            out << static_cast<const JtInt32PropAtom&>(*value).value();
    }
}

// Declared ahead because the helpers below call back into it for whatever an object contains.
inline void object(std::ostringstream& out, const JtBase& object, int depth);

// Finishes the line that object began, then writes the attributes one level deeper. Contents of
// the node may be written only after this returns, or they would land on the node's own line.
inline void node(std::ostringstream& out, const JtNode& node, int depth) {
    // The stream is shared by the whole description, so the base goes back to decimal at once;
    // otherwise later integers would print in hexadecimal.
    out << " mask=" << std::hex << node.travMask() << std::dec;
    props(out, node);
    out << '\n';
    for (int i = 0; i < node.numAttributes(); ++i)
        object(out, *node.attribute(i), depth + 1);
}

// The three numbers stand together without separators: normal 1, color 0 and texture 2 read
// "bindings=102".
inline void bindings(std::ostringstream& out, const JtVertexShape& shape) {
    const JtVertexShape::Bindings& b = shape.bindings();
    out << " bindings=" << int(b.normal) << int(b.color) << int(b.texture);
}

// Holds what both kinds of light have in common; object adds the direction, position and spread
// after it on the same line.
inline void light(std::ostringstream& out, const JtLight& light) {
    out << " ambient" << list(light.ambientColor()) << " diffuse" << list(light.diffuseColor())
        << " specular" << list(light.specularColor()) << " brightness " << light.brightness()
        << " system " << int(light.coordSystem()) << " aux" << list(light.auxVector());
}

// Does for a vector whose length is known only at run time what list does for a fixed array. An
// empty one gives "()".
template <class T> std::string reals(const JtVecBase<T>& values) {
    std::ostringstream out;
    out << '(';
    for (std::size_t i = 0; i < values.size(); ++i)
        out << (i ? " " : "") << values[i];
    out << ')';
    return out.str();
}

// Part is deduced from the JtBrepParts base of the entity passed in, so loops, faces, shells,
// regions and whole B-reps share this walk. The depth is that of the parts themselves, which is
// why callers pass their own plus one.
template <class Part>
void parts(std::ostringstream& out, const JtBrepParts<Part>& held, int depth) {
    for (int i = 0; i < held.numParts(); ++i)
        object(out, *held.part(i), depth);
}

// B-rep entities: false for anything else.
inline bool brep(std::ostringstream& out, const JtBase& object, int depth) {
    // An entity is recognised by exclusion: it carries properties but is neither node nor
    // attribute. A new class of that sort is taken for B-rep as well. Nothing has been written
    // when this returns false, so object can carry on with the same line.
    if (!object.isA(JtPropBase::classType()) || object.isA(JtNode::classType()) ||
        object.isA(JtAttribute::classType()))
        return false;
    // The first round of casts adds only values that belong on the entity's own line. What it
    // contains waits for the second round, after the line has ended.
    if (const auto* curve = dynamic_cast<const JtNurbsCurve*>(&object))
        out << " dimension=" << curve->dimension() << " degree=" << curve->degree()
            << " count=" << curve->count() << " knots" << reals(curve->knots()) << " points"
            << reals(curve->controlPoints());
    if (const auto* surface = dynamic_cast<const JtNurbsSurface*>(&object))
        out << " degrees=" << surface->uDegree() << ',' << surface->vDegree()
            << " counts=" << surface->uCount() << ',' << surface->vCount() << " knots"
            << reals(surface->uKnots()) << reals(surface->vKnots()) << " points"
            << reals(surface->controlPoints());
    if (const auto* coedge = dynamic_cast<const JtBrepCoedge*>(&object))
        out << " sense=" << coedge->sense();
    if (const auto* loop = dynamic_cast<const JtBrepLoop*>(&object))
        out << " flag=" << loop->flag();
    if (const auto* face = dynamic_cast<const JtBrepFace*>(&object))
        out << " reversed=" << face->isReversed();
    // The cast needs no check because the test at the top let through only objects that are a
    // JtPropBase.
    props(out, static_cast<const JtPropBase&>(object));
    out << '\n';
    // A missing curve, edge or surface adds no line at all. The call is qualified because the
    // parameter named object hides the function of that name.
    const auto nested = [&](const JtBase* held) {
        if (held)
            detail::object(out, *held, depth + 1);
    };
    if (const auto* edge = dynamic_cast<const JtBrepEdge*>(&object))
        nested(edge->curve());
    if (const auto* coedge = dynamic_cast<const JtBrepCoedge*>(&object)) {
        nested(coedge->edge());
        nested(coedge->trimmingCurve());
    }
    if (const auto* loop = dynamic_cast<const JtBrepLoop*>(&object))
        parts(out, *loop, depth + 1);
    if (const auto* face = dynamic_cast<const JtBrepFace*>(&object)) {
        nested(face->surface());
        parts(out, *face, depth + 1);
    }
    if (const auto* shell = dynamic_cast<const JtBrepShell*>(&object))
        parts(out, *shell, depth + 1);
    if (const auto* region = dynamic_cast<const JtBrepRegion*>(&object))
        parts(out, *region, depth + 1);
    if (const auto* whole = dynamic_cast<const JtBrep*>(&object))
        parts(out, *whole, depth + 1);
    // Tells object that both the line and the contents are done. An entity that matched none of
    // the casts still has its type name and properties in the text.
    return true;
}

// Writes the type name, then either hands over to brep or appends the values of each class the
// object matches. Attributes end there with their properties; for nodes, node closes the line and
// the contents follow underneath. The casts are independent tests, so an object that fits several
// adds the values of each, in this order.
inline void object(std::ostringstream& out, const JtBase& object, int depth) {
    // Two spaces per level: an object at depth 3 starts after six.
    out << std::string(2 * depth, ' ') << object.type()->name();
    if (brep(out, object, depth))
        return;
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
    // The pixels enter as their byte count, not as their values; the enumerations are printed as
    // plain integers.
    if (const auto* image = dynamic_cast<const JtTexImage*>(&object))
        out << " size=" << image->width() << 'x' << image->height()
            << " format=" << int(image->pixelFormat()) << " wrap=" << int(image->wrapS())
            << int(image->wrapT()) << " centre" << list(image->center()) << " translation"
            << list(image->translation()) << " rotation " << image->rotation() << " scale"
            << list(image->scale()) << " bytes=" << image->pixels().size() << " type "
            << int(image->getTextureType()) << " blend" << list(image->blendColor()) << " filters "
            << int(image->magnificationFilter()) << '/' << int(image->minificationFilter())
            << " blend type " << int(image->blendType()) << " share " << int(image->shareMode())
            << " compressed " << image->compressed() << " kept " << image->keepsTexture()
            << " levels " << image->numLevels();
    if (const auto* infinite = dynamic_cast<const JtInfiniteLight*>(&object)) {
        light(out, *infinite);
        out << " direction" << list(infinite->direction());
    }
    if (const auto* point = dynamic_cast<const JtPointLight*>(&object)) {
        light(out, *point);
        out << " position" << list(point->position()) << " direction" << list(point->direction())
            << " spread " << point->spreadAngle() << " attenuation" << list(point->attenuation())
            << " exponent " << point->spotExponent();
    }
    // Groups, views and associations stay on the attribute's own line in the order they are held,
    // so the same entries in another order give another text.
    if (const auto* pmi = dynamic_cast<const JtPmiAttribute*>(&object)) {
        for (const JtPmiDesignGroup& g : pmi->designGroups())
            out << " group(" << g.id << ' ' << g.kind << ' ' << g.name.toUtf8() << ' ' << g.flags
                << ' ' << g.reserved << ')';
        for (const JtPmiModelView& v : pmi->modelViews())
            out << " view(" << v.id << list(v.direction) << list(v.eye) << list(v.target)
                << list(v.extent) << ' ' << v.scale << ' ' << v.aspect << ' ' << v.mode << ' '
                << v.flags << ' ' << v.viewId << ' ' << v.name.toUtf8() << ')';
        for (const JtPmiAssociation& a : pmi->associations())
            out << " association" << list(a.values) << list(a.arguments);
    }
    const auto* asNode = dynamic_cast<const JtNode*>(&object);
    // What gets here without being a node is an attribute, provided the object carries properties
    // at all. The cast is unchecked, so the root given to describe has to be a JtPropBase too.
    if (!asNode) {
        props(out, static_cast<const JtPropBase&>(object));
        out << '\n';
        return;
    }
    node(out, *asNode, depth);
    // For lines that are not objects themselves, such as vertices and strips; they sit one level
    // below the node, level with its children.
    const std::string indent(2 * depth + 2, ' ');
    if (const auto* group = dynamic_cast<const JtGroup*>(&object))
        for (int i = 0; i < group->numChildren(); ++i)
            detail::object(out, *group->child(i), depth + 1);
    if (const auto* part = dynamic_cast<const JtPartNode*>(&object))
        for (int i = 0; i < part->numShapes(); ++i) {
            // The level gets a line of its own at depth + 1 and the shape goes below it at depth +
            // 2, so a shape moved to another level changes the text.
            out << indent << "level " << part->shape(i).level << '\n';
            detail::object(out, *part->shape(i).shape, depth + 2);
        }
    if (const auto* part = dynamic_cast<const JtPartNode*>(&object))
        if (part->brep())
            detail::object(out, *part->brep(), depth + 1);
    // Only the type of the original is named and its contents are not followed, so a difference
    // inside the original does not show up under the instance.
    if (const auto* instance = dynamic_cast<const JtInstanceNode*>(&object))
        if (instance->original())
            out << indent << "of " << instance->original()->type()->name() << '\n';
    if (const auto* set = dynamic_cast<const JtTriStripSet*>(&object)) {
        const JtTopoMesh& mesh = set->mesh();
        // Vertices are written in index order, so the numbers on the strip lines below can be read
        // as positions in this list, counted from 0.
        for (int i = 0; i < mesh.numVertices(); ++i) {
            const JtTopoMesh::Vertex& v = mesh.vertex(i);
            out << indent << "vertex " << list(v.position) << list(v.normal) << std::hex << v.color
                << std::dec << list(v.uv) << '\n';
        }
        for (int i = 0; i < mesh.numPrimitives(); ++i) {
            // A strip over the first four vertices reads "strip 0 1 2 3".
            out << indent << "strip";
            for (std::int32_t index : mesh.primitive(i))
                out << ' ' << index;
            out << '\n';
        }
    }
    // Each value carries a letter for its kind, as in "primitive v(0 0 0) n(0 0 1)". A kind the
    // primitive lacks adds nothing, so missing normals differ from zero normals.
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
            // Both vectors and both radii are written whatever the kind, so the line has the same
            // fields for each solid. Only the colour is hexadecimal, and the base is put back for
            // the next line.
            out << indent << "solid " << int(p.kind) << list(p.first) << list(p.second) << ' '
                << p.radius << ' ' << p.topRadius << ' ' << std::hex << p.color << std::dec << '\n';
        }
}

} // namespace detail

// Starts at depth 0, so the root is not indented and a subtree described alone reads the same
// wherever it hangs. The text ends with a line break.
inline std::string describe(const JtBase& root) {
    std::ostringstream out;
    detail::object(out, root, 0);
    return out.str();
}

} // namespace JtSceneText
