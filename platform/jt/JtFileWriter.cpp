/*
 * Turns a scene and its option codes into one byte string and puts it on disk. SceneWriter walks
 * the scene from the root, writes what an object holds before the object itself and names written
 * objects by their index; Encoder appends the raw values. A value the file cannot hold raises an
 * exception deep in the walk, which writeBytes turns into false and a reason. writeFile encodes
 * the whole scene in memory before it touches the disk, then writes a partial file beside the
 * target and renames it, or writes straight into a device or pipe.
 */
#include "platform/jt/JtFileWriter.h"

#include "platform/jt/JtBrep.h"
#include "platform/jt/JtDrawStyle.h"
#include "platform/jt/JtFactory.h"
#include "platform/jt/JtFileFormat.h"
#include "platform/jt/JtFog.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtHierarchy.h"
#include "platform/jt/JtInstance.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtPartition.h"
#include "platform/jt/JtPmi.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtShaderEffects.h"
#include "platform/jt/JtTexImage.h"
#include "platform/jt/JtXform.h"
#include "platform/jt/VisMetaDataNode.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

using Jt::file::Kind;

namespace {

// Encoder::put copies values with memcpy, so a big-endian machine would write every multi-byte
// number in reverse.
static_assert(std::endian::native == std::endian::little, "the file is written as in memory");

// The table keeps the function and not its result, so building it calls nothing and does not
// depend on which static objects are set up first. The type is asked for at each lookup.
struct KindOfType {
    const JtType* (*type)();
    Kind kind;
};

// Exact classes only: a class derived in an application may hold what the file cannot keep.
const KindOfType kinds[] = {
    {JtGroup::classType, Kind::Group},
    {JtAssemblyNode::classType, Kind::Assembly},
    {JtPartition::classType, Kind::Partition},
    {JtPartNode::classType, Kind::Part},
    {JtInstanceNode::classType, Kind::Instance},
    {JtInstance::classType, Kind::InstanceGroup},
    {VisMetaDataNode::classType, Kind::MetaData},
    {JtTriStripSet::classType, Kind::TriStripSet},
    {JtPolygonSet::classType, Kind::PolygonSet},
    {JtLineStripSet::classType, Kind::LineStripSet},
    {JtPointSet::classType, Kind::PointSet},
    {JtAggPrimSet::classType, Kind::AggPrimSet},
    {JtMaterial::classType, Kind::Material},
    {JtXform::classType, Kind::Xform},
    {JtTexImage::classType, Kind::TexImage},
    {JtInfiniteLight::classType, Kind::InfiniteLight},
    {JtPointLight::classType, Kind::PointLight},
    {JtPmiAttribute::classType, Kind::PmiAttribute},
    {JtNurbsCurve::classType, Kind::NurbsCurve},
    {JtNurbsSurface::classType, Kind::NurbsSurface},
    {JtBrepEdge::classType, Kind::BrepEdge},
    {JtBrepCoedge::classType, Kind::BrepCoedge},
    {JtBrepLoop::classType, Kind::BrepLoop},
    {JtBrepFace::classType, Kind::BrepFace},
    {JtBrepShell::classType, Kind::BrepShell},
    {JtBrepRegion::classType, Kind::BrepRegion},
    {JtBrep::classType, Kind::Brep},
    {JtDrawStyle::classType, Kind::DrawStyle},
    {JtFog::classType, Kind::Fog},
    {JtShaderEffects::classType, Kind::ShaderEffects},
    {JtLightSet::classType, Kind::LightSet},
};

// Appends values without padding, alignment or tags, so a reader must take them in the same order
// and with the same widths. What was appended before an exception stays in the string.
class Encoder {
public:
    explicit Encoder(std::string& out) : out_(out) {}

    // Copies the memory of the value, so the type passed decides the width in the file: a 32-bit 5
    // becomes the bytes 05 00 00 00, an 8-bit 5 just 05. This is why enums and flags are cast to a
    // fixed width before they come here. Arrays and JtString go to the overloads below.
    template <class T> void put(T value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        out_.append(bytes, sizeof(T));
    }
    // Counts take 32 bits, and 0xFFFFFFFE is the largest let through. The check comes before the
    // cast, which would otherwise cut 0x100000002 down to 2. A negative int passed as a count
    // becomes a huge size_t and is refused too.
    void putCount(std::size_t count) {
        if (count > 0xFFFFFFFEu)
            throw std::runtime_error("a list holds more entries than the file can count");
        put(static_cast<std::uint32_t>(count));
    }
    // No count is written, as N is part of the type. Elements go through put again, so an array of
    // arrays works as well.
    template <class T, std::size_t N> void put(const std::array<T, N>& values) {
        for (const T& value : values)
            put(value);
    }
    // The count is in 16-bit units, not bytes, and no terminator follows: a text of two units
    // takes 4 + 2 * 2 = 8 bytes, an empty one 4. The length is checked before anything is
    // appended.
    void put(const JtString& text) {
        if (text.text().size() > Jt::file::maxTextUnits)
            throw std::runtime_error("a text is longer than " +
                                     std::to_string(Jt::file::maxTextUnits) + " units");
        putCount(text.text().size());
        for (char16_t unit : text.text())
            put(static_cast<std::uint16_t>(unit));
    }
    void putBytes(std::span<const std::uint8_t> bytes) {
        putCount(bytes.size());
        out_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

private:
    // Refers to the string object and not to its contents; SceneWriter::write relies on this when
    // it swaps the contents.
    std::string& out_;
};

// Serves one write: the indices, the reaches and the count of objects are not reset by write, so a
// second scene would refer to objects of the first. An object's index is its place in the order in
// which objects are finished, and a reference therefore points back to something already in the
// file.
class SceneWriter {
public:
    // Both members must refer to the same string: the header and the objects go through out_ while
    // write swaps and appends bytes_ directly.
    explicit SceneWriter(std::string& bytes) : bytes_(bytes), out_(bytes) {}

    // The order in the file is magic, version, options with their count, the count of objects, the
    // objects, and last the root's index. An exception can leave the string with only part of
    // this.
    void write(const JtNode& root, std::span<const std::int32_t> options) {
        bytes_.clear();
        bytes_.append(Jt::file::magic);
        out_.put(Jt::file::version);
        if (options.size() > Jt::file::maxOptions)
            throw std::runtime_error("more than " + std::to_string(Jt::file::maxOptions) +
                                     " options");
        out_.putCount(options.size());
        for (std::int32_t option : options)
            out_.put(option);
        // The objects' count comes before them: they are written to a buffer of their own.
        std::string objects;
        // After this swap `objects` holds the header and bytes_ is empty, so out_, which still
        // refers to bytes_, collects the objects alone. The second swap puts the header back and
        // leaves the objects in `objects`, ready to be appended after their count.
        std::swap(objects, bytes_);
        const std::uint32_t rootIndex = store(root);
        std::swap(objects, bytes_);
        out_.putCount(written_);
        bytes_.append(objects);
        // The root is entered first and finished last, so its index is one less than the count: 2
        // in a file of three objects.
        out_.put(rootIndex);
    }

private:
    // Compares for the very same type and does not look at base classes, so a derived class gives
    // null here.
    static const KindOfType* listed(const JtType* type) {
        for (const KindOfType& entry : kinds)
            if (type == entry.type())
                return &entry;
        return nullptr;
    }

    // A group of a registered class derived straight from the group (no listed kind between)
    // is stored with its class; a reader makes it through the factory.
    static bool isClassGroup(const JtType* type) {
        // The factory must give back this very type for its id. A class that is not registered, or
        // whose id stands for another class, could not be made again from the id that writeClass
        // stores.
        if (!type->isA(JtGroup::classType()) || JtFactory::findType(type->id()) != type)
            return false;
        const JtType* base = type->base();
        // Climbs until it meets the group, a listed kind or the end of the bases. With B derived
        // from A and A from JtGroup, neither listed, it reaches JtGroup and B is accepted; a class
        // derived from JtPartition stops at JtPartition and is refused, since its partition data
        // would be lost.
        while (base && base != JtGroup::classType() && !listed(base))
            base = base->base();
        return base == JtGroup::classType();
    }

    // An object with no place in the file fails the whole write instead of being left out. The
    // table is asked first, so JtGroup itself gets its own kind and not ClassGroup.
    static Kind kindOf(const JtBase& object) {
        if (const KindOfType* entry = listed(object.type()))
            return entry->kind;
        if (isClassGroup(object.type()))
            return Kind::ClassGroup;
        throw std::runtime_error("the file has no place for an object of type " +
                                 object.type()->name());
    }

    // The index of the object in the file, writing it (after what it holds) when it is new.
    std::uint32_t store(const JtBase& object) {
        // An object used in several places is written once and named by the same index from then
        // on. The address is the key, so the scene must stay alive and unchanged during the walk.
        if (auto found = indices_.find(&object); found != indices_.end())
            return found->second;
        // An object is in open_ but not yet in indices_ while the things it holds are being
        // stored; meeting it again in that state means that it holds itself, directly or through
        // others. It is inserted before the depth check, so the size counts it and a path of
        // exactly maxDepth objects passes.
        if (!open_.insert(&object).second)
            throw std::runtime_error("the scene loops through an instance");
        // The objects open are the way down to this one: deeper, the reader would refuse the
        // file, and the walk would go on until the stack ends.
        if (open_.size() > Jt::file::maxDepth)
            throw std::runtime_error(Jt::file::tooDeep());
        // Found before going down, so an object of an unsupported type is refused before anything
        // it holds is written.
        const Kind kind = kindOf(object);
        // Must come before the kind byte: storing the held objects appends their bytes, which
        // would otherwise land in the middle of this object's body.
        std::vector<std::uint32_t> held = storeHeld(object, kind);
        Jt::file::Reach reach;
        for (std::uint32_t index : held)
            if (index != Jt::file::noObject)
                reach.include(reaches_[index]);
        // reaches_ is indexed like the file, so exactly one entry is added per object. All held
        // objects are finished here, so this entry's position equals written_, the index the
        // object gets below. A missing object has no entry, which is why noObject is skipped
        // above.
        reaches_.push_back(reach.holder());
        if (const std::string fault = reaches_.back().fault(); !fault.empty())
            throw std::runtime_error(fault);
        out_.put(static_cast<std::uint8_t>(kind));
        writeBody(object, kind, held);
        // The state that attributes share follows the body, so the cases of writeBody leave it
        // out.
        if (object.isA(JtAttribute::classType()))
            writeAttributeState(static_cast<const JtAttribute&>(object));
        // The object leaves the path and becomes an index in the same go. From here on, meeting it
        // again is sharing and not a loop.
        open_.erase(&object);
        const auto index = static_cast<std::uint32_t>(written_++);
        indices_.emplace(&object, index);
        return index;
    }

    // A missing object still takes a place in the list, so the positions that writeBody reads do
    // not shift.
    std::uint32_t storeOrNone(const JtBase* object) {
        return object ? store(*object) : Jt::file::noObject;
    }

    // Parts are stored in their own order, and that order is kept in the file. The parts are
    // dereferenced without a test, so none may be null.
    template <class Part>
    void storeParts(const JtBrepParts<Part>& parts, std::vector<std::uint32_t>& held) {
        for (int i = 0; i < parts.numParts(); ++i)
            held.push_back(store(*parts.part(i)));
    }

    // What a B-rep entity holds, in the order its body names them.
    std::vector<std::uint32_t> storeBrepHeld(const JtBase& object, Kind kind) {
        std::vector<std::uint32_t> held;
        switch (kind) {
        case Kind::BrepEdge:
            held.push_back(storeOrNone(static_cast<const JtBrepEdge&>(object).curve()));
            break;
        // Gives two entries in any case: the edge at 0 and the trimming curve at 1, each noObject
        // when there is none.
        case Kind::BrepCoedge: {
            const auto& coedge = static_cast<const JtBrepCoedge&>(object);
            held.push_back(storeOrNone(coedge.edge()));
            held.push_back(storeOrNone(coedge.trimmingCurve()));
            break;
        }
        case Kind::BrepLoop:
            storeParts(static_cast<const JtBrepLoop&>(object), held);
            break;
        // The surface, or noObject, takes entry 0 and the loops start at 1; writeBody counts on
        // this split.
        case Kind::BrepFace:
            held.push_back(storeOrNone(static_cast<const JtBrepFace&>(object).surface()));
            storeParts(static_cast<const JtBrepFace&>(object), held);
            break;
        case Kind::BrepShell:
            storeParts(static_cast<const JtBrepShell&>(object), held);
            break;
        case Kind::BrepRegion:
            storeParts(static_cast<const JtBrepRegion&>(object), held);
            break;
        case Kind::Brep:
            storeParts(static_cast<const JtBrep&>(object), held);
            break;
        // Kinds that hold nothing, such as materials, lights and curves, get an empty list.
        default:
            break;
        }
        return held;
    }

    // Stores what the object holds, in the order its body names them.
    std::vector<std::uint32_t> storeHeld(const JtBase& object, Kind kind) {
        // Answered before the node test, so the list consists of lights alone and writeBody can
        // write it from entry 0.
        if (kind == Kind::LightSet) {
            const auto& lights = static_cast<const JtLightSet&>(object);
            std::vector<std::uint32_t> held;
            for (int i = 0; i < lights.numLights(); ++i)
                held.push_back(store(*lights.light(i)));
            return held;
        }
        if (!object.isA(JtNode::classType()))
            return storeBrepHeld(object, kind);
        std::vector<std::uint32_t> held;
        const auto& node = static_cast<const JtNode&>(object);
        // Attributes come first for all nodes; writeNode takes them from the front of the list and
        // returns where the rest begins.
        for (int i = 0; i < node.numAttributes(); ++i)
            held.push_back(store(*node.attribute(i)));
        if (kind == Kind::Group || kind == Kind::Assembly || kind == Kind::Partition ||
            kind == Kind::InstanceGroup || kind == Kind::MetaData || kind == Kind::ClassGroup) {
            const auto& group = static_cast<const JtGroup&>(node);
            for (int i = 0; i < group.numChildren(); ++i)
                held.push_back(store(*group.child(i)));
            // Looks for a child listed twice by comparing how many different indices there are
            // with the number of children. With held = {4, 5, 5} and two children, the last two
            // entries give the set {5}, and 1 is not 2. The set is shared by all groups, so it may
            // be filled only after the loop above: storing a nested group clears and refills it.
            children_.clear();
            children_.insert(held.end() - group.numChildren(), held.end());
            if (children_.size() != static_cast<std::size_t>(group.numChildren()))
                throw std::runtime_error(Jt::file::childTwice);
        } else if (kind == Kind::Part) {
            const auto& part = static_cast<const JtPartNode&>(node);
            for (int i = 0; i < part.numShapes(); ++i)
                held.push_back(store(*part.shape(i).shape));
            // Added even when the part has no B-rep, so the last entry of a part's list is its
            // B-rep or noObject and never a shape.
            held.push_back(storeOrNone(part.brep()));
        } else if (kind == Kind::Instance) {
            // An instance without an original is allowed and keeps noObject in its one entry after
            // the attributes.
            const JtNode* original = static_cast<const JtInstanceNode&>(node).original();
            held.push_back(original ? store(*original) : Jt::file::noObject);
        }
        return held;
    }

    // Writes the count, then for each property its key, a byte for the kind of value and the
    // value. The kind byte is needed because a text and an integer differ in length. Atom types
    // are compared exactly, so a type derived from one of the two is refused instead of being
    // stored as its base.
    void writeProps(const JtPropBase& object) {
        out_.putCount(object.numProps());
        for (int i = 0; i < object.numProps(); ++i) {
            const auto& [key, value] = object.prop(i);
            out_.put(key->value());
            if (value->type() == JtStringPropAtom::classType()) {
                out_.put(static_cast<std::uint8_t>(Jt::file::PropKind::Text));
                out_.put(static_cast<const JtStringPropAtom&>(*value).value());
            } else if (value->type() == JtInt32PropAtom::classType()) {
                out_.put(static_cast<std::uint8_t>(Jt::file::PropKind::Int32));
                out_.put(static_cast<const JtInt32PropAtom&>(*value).value());
            } else {
                throw std::runtime_error("the file has no place for a property of type " +
                                         value->type()->name());
            }
        }
    }

    // Props, mask and the attributes, which come first among the held indices.
    std::size_t writeNode(const JtNode& node, const std::vector<std::uint32_t>& held) {
        // The result is the position in `held` of the first entry that is not an attribute. With
        // two attributes and three children, `held` has five entries, 0 and 1 are written here,
        // and the caller goes on from 2.
        writeProps(node);
        out_.put(node.travMask());
        out_.putCount(node.numAttributes());
        for (int i = 0; i < node.numAttributes(); ++i)
            out_.put(held[i]);
        return node.numAttributes();
    }

    // A real or reals the reader would refuse unless finite.
    template <class T> void putFinite(const T& value, const char* what) {
        // An array is checked as a whole before any of it is written. `what` only names the value
        // in the error.
        if (!Jt::file::finite(value))
            throw std::runtime_error(std::string(what) + " is not finite");
        out_.put(value);
    }

    // The count is in reals, of 8 bytes each: four knots take 4 + 4 * 8 = 36 bytes.
    void putReals(const JtVecBase<double>& values) {
        out_.putCount(values.size());
        for (double value : values)
            out_.put(value);
    }

    // The held indices from `first` on, with their count.
    void putIndices(const std::vector<std::uint32_t>& held, std::size_t first) {
        // `first` must not lie beyond the end, or the unsigned difference wraps round to a huge
        // count. A face with a surface and two loops has three entries, so first = 1 gives a count
        // of 2.
        out_.putCount(held.size() - first);
        for (std::size_t i = first; i < held.size(); ++i)
            out_.put(held[i]);
    }

    void writeAttributeState(const JtAttribute& attribute) {
        out_.put(attribute.options());
        out_.put(static_cast<std::uint8_t>(attribute.forceFlag()));
        out_.put(attribute.fieldMask());
    }

    void writeBindings(const JtVertexShape& shape) {
        const JtVertexShape::Bindings& b = shape.bindings();
        out_.put(static_cast<std::uint8_t>(b.normal));
        out_.put(static_cast<std::uint8_t>(b.color));
        out_.put(static_cast<std::uint8_t>(b.texture));
    }

    // The part common to both kinds of light; the fields of the kind itself follow it.
    void writeLight(const JtLight& light) {
        writeProps(light);
        out_.put(light.ambientColor());
        out_.put(light.diffuseColor());
        out_.put(light.specularColor());
        out_.put(light.brightness());
        out_.put(static_cast<std::int32_t>(light.coordSystem()));
        putFinite(light.auxVector(), "a light's auxiliary vector");
    }

    // Goes out ahead of the usual group body, so the class is known before the properties and
    // children are read. The id has no count, while the fields carry one, as their number depends
    // on the class.
    void writeClass(const JtGroup& group) {
        for (std::uint8_t byte : group.type()->id().bytes)
            out_.put(byte);
        const std::vector<std::int32_t> fields = group.storedFields();
        if (fields.size() > Jt::file::maxClassFields)
            throw std::runtime_error("more than " + std::to_string(Jt::file::maxClassFields) +
                                     " fields of a class");
        out_.putCount(fields.size());
        for (std::int32_t field : fields)
            out_.put(field);
    }

    // `held` must be the list that storeHeld made for the same object and kind, since entries are
    // taken by position. Nothing may be stored from here: the bytes of another object would end up
    // inside this one.
    void writeBody(const JtBase& object, Kind kind, const std::vector<std::uint32_t>& held) {
        if (kind == Kind::ClassGroup)
            writeClass(static_cast<const JtGroup&>(object));
        switch (kind) {
        case Kind::ClassGroup:
        case Kind::Group:
        case Kind::Assembly:
        case Kind::Partition:
        case Kind::InstanceGroup:
        case Kind::MetaData: {
            const auto& group = static_cast<const JtGroup&>(object);
            const std::size_t first = writeNode(group, held);
            // The entries from `first` on are exactly the children, as storeHeld adds nothing
            // after them for these kinds, so the count agrees with the loop.
            out_.putCount(group.numChildren());
            for (std::size_t i = first; i < held.size(); ++i)
                out_.put(held[i]);
            // These extra fields come after the children, and a partition writes both: first its
            // units as an assembly, then its version.
            if (kind == Kind::Assembly || kind == Kind::Partition)
                out_.put(static_cast<const JtAssemblyNode&>(object).units());
            if (kind == Kind::Partition) {
                const JtPartition::Version& version =
                    static_cast<const JtPartition&>(object).version();
                out_.put(version.major);
                out_.put(version.minor);
            }
            return;
        }
        case Kind::Part: {
            const auto& part = static_cast<const JtPartNode&>(object);
            const std::size_t first = writeNode(part, held);
            out_.put(part.units());
            out_.put(static_cast<std::uint8_t>(part.shading()));
            out_.putCount(part.numShapes());
            // With one attribute and two shapes, `held` is attribute, shape, shape, B-rep: `first`
            // is 1, the shapes are entries 1 and 2, and held.back() is entry 3. Each shape's index
            // is followed by its level.
            for (int i = 0; i < part.numShapes(); ++i) {
                out_.put(held[first + i]);
                out_.put(part.shape(i).level);
            }
            out_.put(held.back());
            return;
        }
        case Kind::Instance: {
            const auto& instance = static_cast<const JtInstanceNode&>(object);
            const std::size_t first = writeNode(instance, held);
            out_.put(instance.units());
            out_.put(held[first]);
            return;
        }
        case Kind::TriStripSet: {
            const auto& set = static_cast<const JtTriStripSet&>(object);
            writeNode(set, held);
            writeBindings(set);
            const JtTopoMesh& mesh = set.mesh();
            // Taken before the first count and kept in `reading` to the end of the case, so the
            // counts and the entries that follow them are read under one lock.
            auto reading = mesh.lockRead();
            out_.putCount(mesh.numVertices());
            for (int i = 0; i < mesh.numVertices(); ++i) {
                const JtTopoMesh::Vertex& v = mesh.vertex(i);
                if (!Jt::file::finite(v.position) || !Jt::file::finite(v.normal) ||
                    !Jt::file::finite(v.uv))
                    throw std::runtime_error("a vertex of a strip set is not finite");
                out_.put(v.position);
                out_.put(v.normal);
                out_.put(v.color);
                out_.put(v.uv);
            }
            out_.putCount(mesh.numPrimitives());
            for (int i = 0; i < mesh.numPrimitives(); ++i) {
                const std::span<const std::int32_t> strip = mesh.primitive(i);
                // Strips differ in length, so each has its own count: a strip of four indices
                // takes 4 + 4 * 4 = 20 bytes.
                out_.putCount(strip.size());
                for (std::int32_t index : strip)
                    out_.put(static_cast<std::uint32_t>(index));
            }
            return;
        }
        case Kind::PolygonSet:
        case Kind::LineStripSet:
        case Kind::PointSet: {
            const auto& set = static_cast<const JtPrimitiveSet&>(object);
            writeNode(set, held);
            writeBindings(set);
            const JtPrimitiveList& list = set.primitives();
            out_.putCount(list.size());
            for (int i = 0; i < list.size(); ++i) {
                // The four arrays below have no counts of their own. These numbers give their
                // lengths, so numbers and arrays must keep the same order: vertices, normals,
                // colors, uvs.
                const JtPrimitiveList::Counts& n = list.counts(i);
                out_.put(n.vertices);
                out_.put(n.normals);
                out_.put(n.colors);
                out_.put(n.uvs);
                const JtPrimitiveList::Data data = list.data(i);
                for (const auto& v : data.vertices)
                    out_.put(v);
                for (const auto& v : data.normals)
                    out_.put(v);
                for (const auto& v : data.colors)
                    out_.put(v);
                for (const auto& v : data.uvs)
                    out_.put(v);
            }
            return;
        }
        case Kind::AggPrimSet: {
            const auto& set = static_cast<const JtAggPrimSet&>(object);
            writeNode(set, held);
            writeBindings(set);
            out_.putCount(set.numPrimitives());
            // All kinds of primitive write the same fields, so the records have one fixed length
            // and the kind byte does not change the layout.
            for (int i = 0; i < set.numPrimitives(); ++i) {
                const JtAggPrimSet::Primitive& p = set.primitive(i);
                out_.put(static_cast<std::uint8_t>(p.kind));
                out_.put(p.first);
                out_.put(p.second);
                out_.put(p.radius);
                out_.put(p.topRadius);
                out_.put(p.color);
            }
            return;
        }
        case Kind::Material: {
            const auto& material = static_cast<const JtMaterial&>(object);
            writeProps(material);
            out_.put(material.ambientColor());
            out_.put(material.diffuseColor());
            out_.put(material.specularColor());
            out_.put(material.emissionColor());
            out_.put(material.shininess());
            out_.put(static_cast<std::uint8_t>(material.overrideVertexColors()));
            return;
        }
        case Kind::Xform: {
            const auto& xform = static_cast<const JtXform&>(object);
            writeProps(xform);
            // The matrix is checked in full first and then written without a count, its size being
            // fixed.
            if (!Jt::file::finite(xform.matrix().elements()))
                throw std::runtime_error("a transform matrix is not finite");
            out_.put(xform.matrix().elements());
            return;
        }
        case Kind::TexImage: {
            const auto& image = static_cast<const JtTexImage&>(object);
            writeProps(image);
            out_.put(image.width());
            out_.put(image.height());
            out_.put(static_cast<std::uint8_t>(image.pixelFormat()));
            out_.put(static_cast<std::uint8_t>(image.wrapS()));
            out_.put(static_cast<std::uint8_t>(image.wrapT()));
            putFinite(image.center(), "an image centre");
            putFinite(image.translation(), "an image translation");
            putFinite(image.rotation(), "an image rotation");
            putFinite(image.scale(), "an image scale");
            out_.put(static_cast<std::int32_t>(image.getTextureType()));
            out_.put(image.blendColor());
            out_.put(static_cast<std::uint8_t>(image.magnificationFilter()));
            out_.put(static_cast<std::uint8_t>(image.minificationFilter()));
            out_.put(static_cast<std::uint8_t>(image.blendType()));
            out_.put(static_cast<std::uint8_t>(image.shareMode()));
            out_.put(static_cast<std::uint8_t>(image.compressed()));
            out_.put(static_cast<std::uint8_t>(image.keepsTexture()));
            // The levels follow from the pixels: the reader builds them again.
            out_.put(static_cast<std::uint8_t>(image.numLevels() > 1));
            // The pixels vary in size, so they come last with a byte count of their own.
            out_.putBytes(image.pixels());
            return;
        }
        case Kind::InfiniteLight: {
            const auto& light = static_cast<const JtInfiniteLight&>(object);
            writeLight(light);
            out_.put(light.direction());
            return;
        }
        case Kind::PointLight: {
            const auto& light = static_cast<const JtPointLight&>(object);
            writeLight(light);
            putFinite(light.position(), "a light position");
            out_.put(light.direction());
            out_.put(light.spreadAngle());
            out_.put(light.attenuation());
            out_.put(light.spotExponent());
            return;
        }
        case Kind::DrawStyle:
            writeProps(static_cast<const JtPropBase&>(object));
            out_.put(static_cast<const JtDrawStyle&>(object).flags());
            return;
        case Kind::Fog:
            writeProps(static_cast<const JtPropBase&>(object));
            out_.put(static_cast<const JtFog&>(object).color());
            return;
        case Kind::ShaderEffects: {
            const auto& effects = static_cast<const JtShaderEffects&>(object);
            writeProps(effects);
            putFinite(effects.firstParameter(), "a shader effects parameter");
            putFinite(effects.secondParameter(), "a shader effects parameter");
            return;
        }
        case Kind::LightSet:
            writeProps(static_cast<const JtPropBase&>(object));
            putIndices(held, 0);
            return;
        case Kind::PmiAttribute: {
            const auto& pmi = static_cast<const JtPmiAttribute&>(object);
            writeProps(pmi);
            // Design groups, model views and associations are three separate lists, each with its
            // count in front, so an empty one still takes 4 bytes.
            out_.putCount(pmi.designGroups().size());
            for (const JtPmiDesignGroup& group : pmi.designGroups()) {
                out_.put(group.id);
                out_.put(group.kind);
                out_.put(group.name);
                out_.put(group.flags);
                out_.put(group.reserved);
            }
            out_.putCount(pmi.modelViews().size());
            for (const JtPmiModelView& view : pmi.modelViews()) {
                out_.put(view.id);
                putFinite(view.direction, "a view direction");
                putFinite(view.eye, "a view eye");
                putFinite(view.target, "a view target");
                putFinite(view.extent, "a view extent");
                putFinite(view.scale, "a view scale");
                putFinite(view.aspect, "a view aspect");
                out_.put(view.mode);
                out_.put(view.flags);
                out_.put(view.viewId);
                out_.put(view.name);
            }
            out_.putCount(pmi.associations().size());
            for (const JtPmiAssociation& association : pmi.associations()) {
                out_.put(association.values);
                out_.put(association.arguments);
            }
            return;
        }
        case Kind::NurbsCurve: {
            const auto& curve = static_cast<const JtNurbsCurve&>(object);
            writeProps(curve);
            out_.put(static_cast<std::uint8_t>(curve.dimension()));
            out_.put(curve.degree());
            out_.put(curve.count());
            // Knots and control points each bring their own count besides the degree and count
            // above.
            putReals(curve.knots());
            putReals(curve.controlPoints());
            return;
        }
        case Kind::NurbsSurface: {
            const auto& surface = static_cast<const JtNurbsSurface&>(object);
            writeProps(surface);
            out_.put(surface.uDegree());
            out_.put(surface.vDegree());
            out_.put(surface.uCount());
            out_.put(surface.vCount());
            putReals(surface.uKnots());
            putReals(surface.vKnots());
            putReals(surface.controlPoints());
            return;
        }
        case Kind::BrepEdge:
            writeProps(static_cast<const JtPropBase&>(object));
            out_.put(held[0]);
            return;
        case Kind::BrepCoedge:
            writeProps(static_cast<const JtPropBase&>(object));
            // Entry 0 is the edge and entry 1 the trimming curve, as storeBrepHeld put them.
            out_.put(held[0]);
            out_.put(held[1]);
            out_.put(static_cast<const JtBrepCoedge&>(object).sense());
            return;
        case Kind::BrepLoop:
            writeProps(static_cast<const JtPropBase&>(object));
            out_.put(static_cast<const JtBrepLoop&>(object).flag());
            putIndices(held, 0);
            return;
        case Kind::BrepFace:
            writeProps(static_cast<const JtPropBase&>(object));
            out_.put(held[0]);
            out_.put(
                static_cast<std::uint8_t>(static_cast<const JtBrepFace&>(object).isReversed()));
            // Starts at 1 because entry 0, the surface, has been written already.
            putIndices(held, 1);
            return;
        case Kind::BrepShell:
        case Kind::BrepRegion:
        case Kind::Brep:
            writeProps(static_cast<const JtPropBase&>(object));
            putIndices(held, 0);
            return;
        }
    }

    // The caller's string; during the walk it holds the objects alone, without the header.
    std::string& bytes_;
    Encoder out_;
    // Holds finished objects only; one whose held objects are still being stored is in open_
    // instead.
    std::unordered_map<const JtBase*, std::uint32_t> indices_;
    std::unordered_set<const JtBase*> open_;
    // How far each object written reaches, by its index.
    std::vector<Jt::file::Reach> reaches_;
    // The indices of the children of the group being stored.
    std::unordered_set<std::uint32_t> children_;
    // The number of finished objects and so the next index. It is wider than an index, and
    // putCount in write refuses a scene with more objects than 32 bits can count.
    std::size_t written_ = 0;
};

} // namespace

// The string is cleared first and may hold part of a scene after a failure, so its contents count
// only when this returns true. `error` is left alone on success. Running out of memory is reported
// the same way, as bad_alloc is a std::exception too.
bool JtFileWriter::writeBytes(const JtNode& root, std::span<const std::int32_t> options,
                              std::string& bytes, std::string& error) {
    try {
        SceneWriter(bytes).write(root, options);
        return true;
    } catch (const std::exception& failure) {
        error = failure.what();
        return false;
    }
}

namespace {

namespace fs = std::filesystem;

// As many links as the system follows in one path.
constexpr int deepestLinkChain = 40;

// The file a chain of symbolic links ends at, which need not exist yet.
fs::path followLinks(fs::path path, std::error_code& error) {
    for (int depth = 0; depth < deepestLinkChain; ++depth) {
        // symlink_status looks at the link itself; status would follow it and never report a link.
        const fs::file_status status = fs::symlink_status(path, error);
        // A missing file is a good end of the chain, since the write will make it. The code that
        // may come with this answer is cleared, or the caller would take it for a failure.
        if (status.type() == fs::file_type::not_found) {
            error.clear();
            return path;
        }
        if (error || status.type() != fs::file_type::symlink)
            return path;
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            return path;
        // A relative link counts from the directory of the link and not from the working
        // directory: /a/b/link naming ../c leads to /a/b/../c.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    // A link that leads back to itself uses up the rounds and ends here instead of going on for
    // ever.
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return path;
}

// What stood at the target before the write. A null pointer to this tells writeAll to write into
// the existing file in place.
struct Replaced {
    bool exists = false;
    mode_t mode = 0;
};

// Writes all bytes to the file at `path` and closes it; false with the reason, naming the file
// `shown`, otherwise. A file that is made replaces `old`: it takes its permissions, and it is on
// the disk before it is put in its place.
bool writeAll(const std::string& path, const std::string& shown, const std::string& bytes,
              const Replaced* old, std::string& error) {
    // A new file is made, or one left under the partial name is emptied, and O_NOFOLLOW makes the
    // open fail if that name is a link. Without `old` there is no O_CREAT: the device or pipe must
    // still be there.
    const int flags = old ? O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC
                          : O_WRONLY | O_TRUNC | O_CLOEXEC;
    const int file = ::open(path.c_str(), flags, 0666);
    if (file < 0) {
        error = "cannot open " + shown + " for writing: " + std::strerror(errno);
        return false;
    }
    // The 0666 given to open is cut down by the process's umask: with 022 a new file gets 0644,
    // even when the one it replaces had 0664 or 0600. fchmod sets the old mode exactly. If it
    // fails, nothing is written and the failure is reported below.
    bool written = !old || !old->exists || ::fchmod(file, old->mode) == 0;
    // One call may take just part of the data: if 4096 of 10000 bytes go out, the next call starts
    // at 4096 with 5904 left. A signal that interrupts the call leads to another try, while a
    // result of 0 counts as failure so that the loop cannot spin.
    for (std::size_t done = 0; written && done < bytes.size();) {
        const ssize_t put = ::write(file, bytes.data() + done, bytes.size() - done);
        if (put > 0)
            done += static_cast<std::size_t>(put);
        else if (put == 0 || errno != EINTR)
            written = false;
    }
    // The disk may be found full only when the data goes out.
    written = written && (!old || ::fsync(file) == 0);
    // Kept now because close may change errno. The file is closed after a failed write too, and
    // the message then gives this earlier reason; errno after close is used only when close is
    // what failed.
    const int writeError = errno;
    const bool closed = ::close(file) == 0;
    if (written && closed)
        return true;
    error = "cannot write " + shown + ": " + std::strerror(written ? errno : writeError);
    return false;
}

} // namespace

// The scene is encoded and its size checked before the disk is touched, so one that cannot be
// stored leaves an existing file alone. Errors name the path the caller gave, not the partial file
// or the target of a link.
bool JtFileWriter::writeFile(const JtNode& root, std::span<const std::int32_t> options,
                             const std::string& path, std::string& error) {
    std::string bytes;
    if (!writeBytes(root, options, bytes, error))
        return false;
    if (bytes.size() > Jt::file::maxFileBytes) {
        error = "the scene takes more than " + std::to_string(Jt::file::maxFileBytes) + " bytes";
        return false;
    }
    // A link stays a link: the file it names is replaced, beside itself.
    std::error_code failed;
    const std::string target = followLinks(path, failed).string();
    if (failed) {
        error = "cannot write " + path + ": " + failed.message();
        return false;
    }
    struct stat status {};
    Replaced old;
    // A failed stat counts as no file there; the mode is then 0 from the initializer, and writeAll
    // does not use it.
    old.exists = ::stat(target.c_str(), &status) == 0;
    // Drops the file type and keeps the permission, set-id and sticky bits: 0100644 becomes 0644.
    old.mode = status.st_mode & 07777;
    // A device or pipe is written as it is: it is neither replaced nor removed.
    if (old.exists && !S_ISREG(status.st_mode))
        return writeAll(target, path, bytes, nullptr, error);
    // The file appears whole or not at all, and a file of that name stays as it was when the
    // write fails.
    const std::string partial = target + ".part" + std::to_string(getpid());
    // Takes the result of removing the partial file, so a failed removal neither throws nor hides
    // the error that led to it.
    std::error_code ignored;
    if (!writeAll(partial, path, bytes, &old, error)) {
        fs::remove(partial, ignored);
        return false;
    }
    // The partial file lies in the target's own directory because a rename cannot cross file
    // systems. It must be complete and closed by now: on POSIX the rename swaps it in as one step,
    // and another program sees either the old file or the new one.
    fs::rename(partial, target, failed);
    if (failed) {
        fs::remove(partial, ignored);
        error = "cannot write " + path + ": " + failed.message();
        return false;
    }
    return true;
}
