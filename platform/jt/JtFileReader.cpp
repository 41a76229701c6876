/*
 * Turns the bytes of a scene file into a tree of toolkit objects, or into an error text and code.
 * readFile loads the file into memory and hands it to readBytes, which runs a SceneReader over it;
 * that takes each value in turn from a Decoder, which checks the remaining length first. Objects
 * are read children first into a list, and later ones refer to earlier ones by index, so the order
 * of the reads must match the file's layout exactly. Any fault inside is thrown as BadFile and
 * caught in readBytes, so callers see only false and cleared contents.
 */
#include "platform/jt/JtFileReader.h"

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

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

using Jt::file::Kind;

namespace {

// Thrown from any depth of the reading and caught only in readBytes. The code stays 0 except for
// an unsupported version, which callers can thus tell from a damaged file.
class BadFile : public std::runtime_error {
public:
    explicit BadFile(const std::string& what, std::int32_t code = 0)
        : std::runtime_error(what), code_(code) {}
    std::int32_t code() const { return code_; }

private:
    std::int32_t code_;
};

// A cursor over bytes it does not own: each get shortens the view from the front. The buffer must
// outlive the decoder and the views getBytes hands out.
class Decoder {
public:
    explicit Decoder(std::string_view bytes) : rest_(bytes) {}

    // Copies with memcpy because a value may start at any offset, where reading through a cast
    // pointer would be undefined. The bytes are taken in the machine's own order, so the
    // little-endian layout presumes a little-endian machine.
    template <class T> T get() {
        need(sizeof(T));
        T value;
        std::memcpy(&value, rest_.data(), sizeof(T));
        rest_.remove_prefix(sizeof(T));
        return value;
    }
    // Reads element by element in a loop, which fixes the order; N reads written as function
    // arguments would have no fixed order.
    template <class T, std::size_t N> std::array<T, N> getArray() {
        std::array<T, N> values;
        for (T& value : values)
            value = get<T>();
        return values;
    }
    // A count of entries that take at least `entrySize` bytes each: more than the bytes left
    // could hold is refused before anything is allocated for them.
    std::uint32_t getCount(std::size_t entrySize, std::uint32_t limit = 0xFFFFFFFFu) {
        // The limit is tested by division, so that no product can overflow. With 20 bytes left
        // after the count and entries of 8 bytes, 20 / 8 = 2, so a count of 3 is refused. An entry
        // size of 0 skips this test and leaves the length check to the caller.
        const auto count = get<std::uint32_t>();
        if (count > limit || (entrySize > 0 && count > rest_.size() / entrySize))
            throw BadFile("a count of " + std::to_string(count) + " exceeds what the file holds");
        return count;
    }
    JtString getText() {
        // Two bytes for each UTF-16 unit, so the string allocated below is never larger than the
        // bytes left, nor longer than the format's text limit.
        const std::uint32_t units = getCount(2, Jt::file::maxTextUnits);
        std::u16string text(units, u'\0');
        for (char16_t& unit : text)
            unit = get<std::uint16_t>();
        return JtString(std::move(text));
    }
    std::string_view getBytes(std::size_t count) {
        need(count);
        const std::string_view bytes = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return bytes;
    }
    bool atEnd() const { return rest_.empty(); }
    // Takes 64 bits so that a caller can pass a computed total without it being cut off.
    void need(std::uint64_t size) const {
        if (rest_.size() < size)
            throw BadFile("the file ends early");
    }

private:
    std::string_view rest_;
};

// Reads one scene and is used once: the cursor, the object list and the reaches all carry over
// from one object to the next.
class SceneReader {
public:
    explicit SceneReader(std::string_view bytes) : in_(bytes) {}

    // Goes through the file in its fixed order: magic, version, options, objects, root. Options go
    // straight into the contents, so after a throw these are half filled and the caller has to
    // clear them.
    void read(JtFileContents& contents) {
        if (in_.getBytes(Jt::file::magic.size()) != Jt::file::magic)
            throw BadFile("not a scene file (wrong magic line)");
        version_ = in_.get<std::uint32_t>();
        // Tested before anything else is read, since the layout of all that follows depends on the
        // version. Only these two failures carry a code of their own.
        if (version_ < Jt::file::oldestVersion || version_ > Jt::file::version)
            throw BadFile("unknown file version " + std::to_string(version_),
                          version_ < Jt::file::oldestVersion ? JtFileReader::versionTooOld
                                                             : JtFileReader::versionTooNew);
        const std::uint32_t options = in_.getCount(4, Jt::file::maxOptions);
        for (std::uint32_t i = 0; i < options; ++i)
            contents.options.push_back(in_.get<std::int32_t>());
        // The smallest object is a kind byte and an empty property list.
        const std::uint32_t count = in_.getCount(5);
        objects_.reserve(count);
        reaches_.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            // Starts the tally afresh, so that the references met while reading this object, and
            // only those, make up its reach.
            held_ = {};
            objects_.push_back(readObject());
            // Asks the object's type instead of listing kinds, so a new attribute kind needs no
            // change here. In a version 1 file no state follows the body, and reading one would
            // swallow the next object's bytes.
            if (version_ >= Jt::file::versionWithAttributeState &&
                objects_.back()->isA(JtAttribute::classType()))
                readAttributeState(static_cast<JtAttribute&>(*objects_.back()));
            // Kept at the same index as the object. A leaf reaches 1 level and 1 object. If C
            // holds leaf A, C reaches 2 and 2; if B holds both A and C, B reaches 3 levels and 1 +
            // 2 + 1 = 4 objects, A being counted twice.
            reaches_.push_back(held_.holder());
            // Checked for each object as it is finished, so nothing read later can hold one beyond
            // the limits.
            if (const std::string fault = reaches_.back().fault(); !fault.empty())
                throw BadFile(fault);
        }
        // A file with no objects fails here, as no index is then valid.
        JtBase* root = object(in_.get<std::uint32_t>(), JtNode::classType());
        if (!in_.atEnd())
            throw BadFile("bytes follow the end of the scene");
        // Set last, after the check for trailing bytes, so a root is given only when the whole
        // file was accepted.
        contents.root = static_cast<JtNode*>(root);
    }

private:
    // An object read before, of the type.
    JtBase* object(std::uint32_t index, const JtType* type) {
        if (index >= objects_.size())
            throw BadFile("a reference to object " + std::to_string(index) +
                          " that comes later or not at all");
        held_.include(reaches_[index]);
        JtBase* found = objects_[index].get();
        if (!found->isA(type))
            throw BadFile("object " + std::to_string(index) + " is a " + found->type()->name() +
                          ", not a " + type->name());
        return found;
    }

    // The argument is evaluated before the call, so reads inside the condition have already moved
    // the cursor when the verdict falls.
    static void check(bool accepted, const char* what) {
        if (!accepted)
            throw BadFile(std::string("invalid ") + what);
    }

    // N reals, refused unless all are finite.
    template <std::size_t N> std::array<float, N> getFinite(const char* what) {
        const auto values = in_.getArray<float, N>();
        check(Jt::file::finite(values), what);
        return values;
    }
    float getFiniteReal(const char* what) { return getFinite<1>(what)[0]; }

    // An object read before, of the type, or null for the index that stands for none.
    template <class T> T* optional() {
        // The index for none adds nothing to the reach; any other index must pass the same tests
        // as a required reference.
        const auto index = in_.get<std::uint32_t>();
        return index == Jt::file::noObject ? nullptr
                                           : static_cast<T*>(object(index, T::classType()));
    }

    // Reads the list that ends the body of a loop, face, shell, region and B-rep alike, in the
    // file's order; Part decides which type each reference must have.
    template <class Part> void readParts(JtBrepParts<Part>& parts) {
        const std::uint32_t count = in_.getCount(4);
        for (std::uint32_t i = 0; i < count; ++i)
            check(
                parts.add(static_cast<Part*>(object(in_.get<std::uint32_t>(), Part::classType()))),
                "B-rep part list");
    }

    // An empty result means a stored count of 0, which the curve and surface cases take as values
    // not set.
    std::vector<double> readReals() {
        std::vector<double> values(in_.getCount(8));
        for (double& value : values)
            value = in_.get<double>();
        return values;
    }

    void readProps(JtPropBase& target) {
        // The smallest property takes 9 bytes: 4 for the length of an empty key, 1 for the value
        // kind and 4 for a number or the length of an empty text.
        const std::uint32_t count = in_.getCount(9);
        for (std::uint32_t i = 0; i < count; ++i) {
            JtRef<JtStringPropAtom> key(new JtStringPropAtom(in_.getText()));
            const auto kind = static_cast<Jt::file::PropKind>(in_.get<std::uint8_t>());
            JtRef<JtPropAtom> value;
            if (kind == Jt::file::PropKind::Text)
                value = new JtStringPropAtom(in_.getText());
            else if (kind == Jt::file::PropKind::Int32)
                value = new JtInt32PropAtom(in_.get<std::int32_t>());
            else
                throw BadFile("unknown property kind");
            target.addProp(key, value);
        }
    }

    // After the body, so that the mask replaces the fields its reading defined.
    void readAttributeState(JtAttribute& attribute) {
        const auto options = in_.get<std::uint8_t>();
        const auto force = in_.get<std::uint8_t>();
        const auto fieldMask = in_.get<std::uint32_t>();
        check(force <= 1 && attribute.restoreState(options, force != 0, fieldMask),
              "attribute state");
    }

    // Reads the part common to groups, parts, instances and shapes. The attributes are resolved
    // through object(), so they count towards the node's reach just as children do.
    void readNode(JtNode& node) {
        readProps(node);
        node.setTravMask(in_.get<std::uint32_t>());
        const std::uint32_t count = in_.getCount(4);
        for (std::uint32_t i = 0; i < count; ++i)
            check(node.appendAttribute(static_cast<JtAttribute*>(
                      object(in_.get<std::uint32_t>(), JtAttribute::classType()))),
                  "attribute list");
    }

    void readGroup(JtGroup& group) {
        readNode(group);
        const std::uint32_t count = in_.getCount(4);
        // One set serves all groups in turn. That works because a group's children are complete
        // objects read earlier, so no other group is read while this one is.
        children_.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            auto* child =
                static_cast<JtNode*>(object(in_.get<std::uint32_t>(), JtNode::classType()));
            // A child held twice doubles every walk through it, at each level that repeats it.
            if (!children_.insert(child).second)
                throw BadFile(Jt::file::childTwice);
            check(group.appendChild(child), "child");
        }
    }

    // Called after the node or group body, which is where the units stand in assemblies,
    // partitions, parts and instances.
    void readUnits(JtUnitsHolder& holder) {
        check(holder.setUnits(in_.get<std::int32_t>()), "units");
    }

    void readBindings(JtVertexShape& shape) {
        JtVertexShape::Bindings b;
        // The && reads the three bytes left to right as normal, colour and texture. A refused code
        // stops the reading of the others, which does not matter as check then throws.
        check(JtVertexShape::bindingFromCode(in_.get<std::uint8_t>(), b.normal) &&
                  JtVertexShape::bindingFromCode(in_.get<std::uint8_t>(), b.color) &&
                  JtVertexShape::bindingFromCode(in_.get<std::uint8_t>(), b.texture),
              "binding");
        shape.setBindings(b);
    }

    void readLight(JtLight& light) {
        readProps(light);
        light.setAmbientColor(in_.getArray<float, 4>());
        light.setDiffuseColor(in_.getArray<float, 4>());
        light.setSpecularColor(in_.getArray<float, 4>());
        light.setBrightness(in_.get<float>());
        // Lights of versions 1 and 2 end here; reading on would take the direction or position
        // that follows for these fields.
        if (version_ < Jt::file::versionWithLightAndImageFields)
            return;
        // Any system is kept: one other than the three places the light nowhere.
        light.setCoordSystem(static_cast<JtCoordSystem>(in_.get<std::int32_t>()));
        light.setAuxVector(getFinite<3>("light's auxiliary vector"));
    }

    // How the contexts sample, blend and keep the texture; whether it has mip levels, which
    // are built once its pixels are there.
    bool readTextureSettings(JtTexImage& image) {
        // All seven bytes are read before any is judged, which keeps them in the file's order. The
        // toolkit's setters judge the filters and the blend type; the share mode must be 1 to 3
        // and the three flags 0 or 1, so a flag of 2 is refused.
        const auto magnification = in_.get<std::uint8_t>();
        const auto minification = in_.get<std::uint8_t>();
        const auto blendType = in_.get<std::uint8_t>();
        const auto shareMode = in_.get<std::uint8_t>();
        const auto compressed = in_.get<std::uint8_t>();
        const auto keepsTexture = in_.get<std::uint8_t>();
        const auto mipmapped = in_.get<std::uint8_t>();
        check(image.setFilters(JtTexFilterType{magnification}, JtTexFilterType{minification}) &&
                  image.setBlendType(JtTexBlendType{blendType}) && shareMode >= 1 &&
                  shareMode <= 3 && compressed <= 1 && keepsTexture <= 1 && mipmapped <= 1,
              "texture settings");
        image.setShareMode(static_cast<JtTexImage::ShareMode>(shareMode));
        image.setCompressed(compressed == 1);
        image.setKeepsTexture(keepsTexture == 1);
        return mipmapped == 1;
    }

    template <class T, std::size_t N>
    std::vector<std::array<float, N>> readArrays(std::uint32_t count) {
        std::vector<std::array<float, N>> values(count);
        for (auto& value : values)
            value = in_.getArray<float, N>();
        return values;
    }

    // A group of a class the factory knows, with the class's own fields.
    JtRef<JtBase> readClassGroup() {
        JtTypeId id;
        for (std::uint8_t& byte : id.bytes)
            byte = in_.get<std::uint8_t>();
        const JtType* type = JtFactory::findType(id);
        JtRef<JtBase> made;
        // An unknown identifier, or one of a class that is no group, leaves this null and is
        // refused below. The object made is tested once more, because the cast to JtGroup depends
        // on what create() really returned.
        if (type && type->isA(JtGroup::classType()))
            made = type->create();
        if (!made || !made->isA(JtGroup::classType()))
            throw BadFile("a group of a class that is not registered");
        auto& group = static_cast<JtGroup&>(*made);
        // The class's own fields stand before the group body in the file, so they are read and
        // restored before readGroup runs.
        std::vector<std::int32_t> fields(in_.getCount(4, Jt::file::maxClassFields));
        for (std::int32_t& field : fields)
            field = in_.get<std::int32_t>();
        check(group.restoreFields(fields), "fields of a class");
        readGroup(group);
        return made;
    }

    // Reads the kind byte and then the body in the order the format lays down. Each case consumes
    // exactly its own body, since objects carry no length: one field too many or too few would
    // shift everything after it. An attribute's state is left to read().
    JtRef<JtBase> readObject() {
        const auto kind = static_cast<Kind>(in_.get<std::uint8_t>());
        switch (kind) {
        case Kind::ClassGroup:
            return readClassGroup();
        case Kind::Group: {
            JtRef<JtGroup> group(new JtGroup);
            readGroup(*group);
            return group;
        }
        case Kind::InstanceGroup: {
            // The kind InstanceGroup makes a JtInstance, which is a group, while the kind Instance
            // further down makes a JtInstanceNode, which refers to its original.
            JtRef<JtInstance> instance(new JtInstance);
            // Its appending refuses a second child.
            readGroup(*instance);
            return instance;
        }
        case Kind::MetaData: {
            JtRef<VisMetaDataNode> metaData(new VisMetaDataNode);
            readGroup(*metaData);
            return metaData;
        }
        case Kind::Assembly: {
            JtRef<JtAssemblyNode> assembly(new JtAssemblyNode);
            readGroup(*assembly);
            readUnits(*assembly);
            return assembly;
        }
        case Kind::Partition: {
            JtRef<JtPartition> partition(new JtPartition);
            readGroup(*partition);
            readUnits(*partition);
            JtPartition::Version version;
            version.major = in_.get<std::uint8_t>();
            version.minor = in_.get<std::uint8_t>();
            partition->setPartitionVersion(version);
            return partition;
        }
        case Kind::Part: {
            JtRef<JtPartNode> part(new JtPartNode);
            readNode(*part);
            readUnits(*part);
            const auto shading = in_.get<std::uint8_t>();
            // Tested before the cast to the enumeration, which would itself accept any byte.
            check(shading <= 2, "shading");
            part->setShading(static_cast<JtPartNode::Shading>(shading));
            const std::uint32_t count = in_.getCount(8);
            for (std::uint32_t i = 0; i < count; ++i) {
                // The shape is resolved in a statement of its own because the level follows it in
                // the file; as two arguments of one call the reads could happen in either order.
                auto* shape =
                    static_cast<JtShape*>(object(in_.get<std::uint32_t>(), JtShape::classType()));
                check(part->addShape(shape, in_.get<std::int32_t>()), "shape level");
            }
            // A part without a B-rep stores the index for none, and null is passed on.
            part->setBrep(optional<JtBrep>());
            return part;
        }
        case Kind::Instance: {
            JtRef<JtInstanceNode> instance(new JtInstanceNode);
            readNode(*instance);
            readUnits(*instance);
            const auto original = in_.get<std::uint32_t>();
            // An instance may lack an original; the setter is then not called at all.
            if (original != Jt::file::noObject)
                check(instance->setOriginal(
                          static_cast<JtNode*>(object(original, JtNode::classType()))),
                      "instance original");
            return instance;
        }
        case Kind::TriStripSet: {
            JtRef<JtTriStripSet> set(new JtTriStripSet);
            readNode(*set);
            readBindings(*set);
            JtTopoMesh& mesh = set->mesh();
            auto writing = mesh.lockWrite();
            // A vertex takes 36 bytes: 12 for the position, 12 for the normal, 4 for the colour
            // and 8 for the texture coordinates.
            const std::uint32_t vertices = in_.getCount(36);
            for (std::uint32_t i = 0; i < vertices; ++i) {
                JtTopoMesh::Vertex v;
                v.position = in_.getArray<float, 3>();
                v.normal = in_.getArray<float, 3>();
                v.color = in_.get<std::uint32_t>();
                v.uv = in_.getArray<float, 2>();
                // Tested before the vertex is added, so no infinite or undefined coordinate gets
                // into the mesh. The colour is an integer and needs no such test.
                check(Jt::file::finite(v.position) && Jt::file::finite(v.normal) &&
                          Jt::file::finite(v.uv),
                      "vertex");
                mesh.addVertex(writing, v);
            }
            const std::uint32_t strips = in_.getCount(4);
            std::vector<std::int32_t> indices;
            for (std::uint32_t i = 0; i < strips; ++i) {
                // Refilled for each strip, so one buffer serves them all. An index above
                // 0x7FFFFFFF turns negative in the conversion below; addPrimitive's answer decides
                // whether the strip is accepted.
                indices.resize(in_.getCount(4));
                for (std::int32_t& index : indices)
                    index = static_cast<std::int32_t>(in_.get<std::uint32_t>());
                check(mesh.addPrimitive(writing, indices), "strip");
            }
            return set;
        }
        case Kind::PolygonSet:
        case Kind::LineStripSet:
        case Kind::PointSet: {
            JtRef<JtPrimitiveSet> set;
            if (kind == Kind::PolygonSet)
                set = new JtPolygonSet;
            else if (kind == Kind::LineStripSet)
                set = new JtLineStripSet;
            else
                set = new JtPointSet;
            readNode(*set);
            readBindings(*set);
            // A primitive takes at least its four counts of 4 bytes each, which makes 16.
            const std::uint32_t count = in_.getCount(16);
            for (std::uint32_t i = 0; i < count; ++i) {
                // Each value takes at least 8 bytes.
                const std::uint32_t vertices = in_.getCount(0);
                const std::uint32_t normals = in_.getCount(0);
                const std::uint32_t colors = in_.getCount(0);
                const std::uint32_t uvs = in_.getCount(0);
                // Summed in 64 bits: four counts of 32 bits could overflow a 32-bit sum. For 3
                // vertices and 1 normal the total is 4 and at least 32 bytes must remain, though
                // 48 will be read; the exact need is checked as each value is taken. The test
                // comes before readArrays allocates its vectors.
                const std::uint64_t total = std::uint64_t{vertices} + normals + colors + uvs;
                in_.need(total * 8);
                const auto v = readArrays<float, 3>(vertices);
                const auto n = readArrays<float, 3>(normals);
                const auto c = readArrays<float, 3>(colors);
                const auto t = readArrays<float, 2>(uvs);
                // Besides being accepted, the primitive just added must hold as many values of
                // each sort as the file gave, so one stored with different counts is refused.
                check(set->addPrimitive({v, n, c, t}) &&
                          set->primitives().counts(set->primitives().size() - 1) ==
                              JtPrimitiveList::Counts{vertices, normals, colors, uvs},
                      "primitive");
            }
            return set;
        }
        case Kind::AggPrimSet: {
            JtRef<JtAggPrimSet> set(new JtAggPrimSet);
            readNode(*set);
            readBindings(*set);
            // One solid takes 69 bytes: 1 for the kind, 24 for each of the two points, 8 for each
            // of the two radii and 4 for the colour.
            const std::uint32_t count = in_.getCount(69);
            for (std::uint32_t i = 0; i < count; ++i) {
                // The whole record is read whatever the kind, so that the next one starts in the
                // right place. A box leaves both radii unused and a sphere the top radius.
                const auto primitiveKind = in_.get<std::uint8_t>();
                const auto first = in_.getArray<double, 3>();
                const auto second = in_.getArray<double, 3>();
                const auto radius = in_.get<double>();
                const auto topRadius = in_.get<double>();
                const auto color = in_.get<std::uint32_t>();
                // Stays false for a kind that matches none of the three, which is then refused
                // like a solid the set did not accept.
                bool added = false;
                if (primitiveKind == static_cast<std::uint8_t>(JtAggPrimSet::Kind::Box))
                    added = set->addBox(first, second, color);
                else if (primitiveKind == static_cast<std::uint8_t>(JtAggPrimSet::Kind::Cylinder))
                    added = set->addCone(first, second, radius, topRadius, color);
                else if (primitiveKind == static_cast<std::uint8_t>(JtAggPrimSet::Kind::Sphere))
                    added = first == second && set->addSphere(first, radius, color);
                check(added, "solid primitive");
            }
            return set;
        }
        case Kind::Material: {
            JtRef<JtMaterial> material(new JtMaterial);
            readProps(*material);
            // The && runs from left to right, so the colours are read in the file's order. The
            // first value refused ends the chain and the reading.
            check(material->setAmbientColor(in_.getArray<float, 4>()) &&
                      material->setDiffuseColor(in_.getArray<float, 4>()) &&
                      material->setSpecularColor(in_.getArray<float, 4>()) &&
                      material->setEmissionColor(in_.getArray<float, 4>()) &&
                      material->setShininess(in_.get<float>()),
                  "material");
            material->setOverrideVertexColors(in_.get<std::uint8_t>() != 0);
            return material;
        }
        case Kind::Xform: {
            JtRef<JtXform> xform(new JtXform);
            readProps(*xform);
            const auto elements = in_.getArray<double, 16>();
            // Tested on the plain array, before a matrix is built from it.
            check(Jt::file::finite(elements), "transform matrix");
            xform->setMatrix(JtXform::Matrix(elements));
            return xform;
        }
        case Kind::TexImage: {
            JtRef<JtTexImage> image(new JtTexImage);
            readProps(*image);
            const auto width = in_.get<std::int32_t>();
            const auto height = in_.get<std::int32_t>();
            // A width and height of 0 stand for no image yet and skip setSize. If just one of them
            // is 0, setSize is asked and its answer counts.
            check((width == 0 && height == 0) || image->setSize(width, height), "image size");
            const auto format = in_.get<std::uint8_t>();
            const auto wrapS = in_.get<std::uint8_t>();
            const auto wrapT = in_.get<std::uint8_t>();
            check(format >= 1 && format <= 2 && wrapS >= 1 && wrapS <= 2 && wrapT >= 1 &&
                      wrapT <= 2,
                  "image format");
            image->setPixelFormat(static_cast<JtTexImage::PixelFormat>(format));
            image->setWrap(static_cast<JtTexImage::Wrap>(wrapS),
                           static_cast<JtTexImage::Wrap>(wrapT));
            image->setCenter(getFinite<2>("image centre"));
            image->setTranslation(getFinite<2>("image translation"));
            image->setRotation(getFiniteReal("image rotation"));
            image->setScale(getFinite<2>("image scale"));
            if (version_ >= Jt::file::versionWithLightAndImageFields)
                check(image->setTextureType(JtTexType{in_.get<std::int32_t>()}) &&
                          image->setBlendColor(in_.getArray<float, 4>()),
                      "image type");
            // The version test stands first, so for an older file readTextureSettings is not
            // called and consumes nothing; the image then gets no mip levels.
            const bool mipmapped =
                version_ >= Jt::file::versionWithTextureSettings && readTextureSettings(*image);
            const std::uint32_t size = in_.getCount(1);
            if (size > 0) {
                // A view into the file's bytes, not a copy, handed to setPixels at once while the
                // buffer is still there.
                const std::string_view pixels = in_.getBytes(size);
                check(image->setPixels(
                          {reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size()}),
                      "image pixels");
            }
            // Comes after the pixels because the levels are built from them; a file that asks for
            // levels that cannot be built is refused.
            check(!mipmapped || image->buildMipmaps(), "image mip levels");
            return image;
        }
        case Kind::InfiniteLight: {
            JtRef<JtInfiniteLight> light(new JtInfiniteLight);
            readLight(*light);
            check(light->setDirection(in_.getArray<float, 3>()), "light direction");
            return light;
        }
        case Kind::PointLight: {
            JtRef<JtPointLight> light(new JtPointLight);
            readLight(*light);
            light->setPosition(getFinite<3>("light position"));
            check(light->setDirection(in_.getArray<float, 3>()) &&
                      light->setSpreadAngle(in_.get<float>()) &&
                      light->setAttenuation(in_.getArray<float, 3>()),
                  "point light");
            // The exponent is the last field of the body, so an older file simply ends the light
            // before it and the toolkit's default stays.
            if (version_ >= Jt::file::versionWithLightAndImageFields)
                check(light->setSpotExponent(in_.get<std::int32_t>()), "spot exponent");
            return light;
        }
        case Kind::DrawStyle: {
            JtRef<JtDrawStyle> style(new JtDrawStyle);
            readProps(*style);
            style->setFlag(in_.get<std::uint32_t>(), true);
            return style;
        }
        case Kind::Fog: {
            JtRef<JtFog> fog(new JtFog);
            readProps(*fog);
            check(fog->setColor(in_.getArray<float, 4>()), "fog colour");
            return fog;
        }
        case Kind::ShaderEffects: {
            JtRef<JtShaderEffects> effects(new JtShaderEffects);
            readProps(*effects);
            effects->setFirstParameter(getFiniteReal("shader effects parameter"));
            effects->setSecondParameter(getFiniteReal("shader effects parameter"));
            return effects;
        }
        case Kind::LightSet: {
            JtRef<JtLightSet> lights(new JtLightSet);
            readProps(*lights);
            const std::uint32_t count = in_.getCount(4);
            for (std::uint32_t i = 0; i < count; ++i)
                check(lights->addLight(static_cast<JtLight*>(
                          object(in_.get<std::uint32_t>(), JtLight::classType()))),
                      "light of a light set");
            return lights;
        }
        case Kind::PmiAttribute: {
            JtRef<JtPmiAttribute> pmi(new JtPmiAttribute);
            readProps(*pmi);
            // A design group takes at least 24 bytes: four 4-byte numbers, counting the length of
            // an empty name, and 8 for the reserved value.
            const std::uint32_t groups = in_.getCount(24);
            for (std::uint32_t i = 0; i < groups; ++i) {
                JtPmiDesignGroup group;
                group.id = in_.get<std::int32_t>();
                group.kind = in_.get<std::int32_t>();
                group.name = in_.getText();
                group.flags = in_.get<std::int32_t>();
                group.reserved = in_.get<std::int64_t>();
                pmi->addDesignGroup(group);
            }
            // A view takes at least 80 bytes: 13 reals make 52, and four integers, the scale and
            // aspect and the length of an empty name make the other 28.
            const std::uint32_t views = in_.getCount(80);
            for (std::uint32_t i = 0; i < views; ++i) {
                JtPmiModelView view;
                view.id = in_.get<std::int32_t>();
                view.direction = getFinite<4>("view direction");
                view.eye = getFinite<3>("view eye");
                view.target = getFinite<3>("view target");
                view.extent = getFinite<3>("view extent");
                view.scale = getFiniteReal("view scale");
                view.aspect = getFiniteReal("view aspect");
                view.mode = in_.get<std::int32_t>();
                view.flags = in_.get<std::int32_t>();
                view.viewId = in_.get<std::int32_t>();
                view.name = in_.getText();
                pmi->addModelView(view);
            }
            // An association has a fixed size of 64 bytes: 12 values and 4 arguments of 4 bytes
            // each.
            const std::uint32_t associations = in_.getCount(64);
            for (std::uint32_t i = 0; i < associations; ++i) {
                JtPmiAssociation association;
                association.values = in_.getArray<std::int32_t, 12>();
                association.arguments = in_.getArray<std::int32_t, 4>();
                pmi->addAssociation(association);
            }
            return pmi;
        }
        case Kind::NurbsCurve: {
            JtRef<JtNurbsCurve> curve(new JtNurbsCurve);
            readProps(*curve);
            const auto dimension = in_.get<std::uint8_t>();
            const auto degree = in_.get<std::int32_t>();
            // The number of control points is read inside the call; as it is the only read among
            // the arguments, their order of evaluation does not matter.
            check(curve->setShape(degree, in_.get<std::uint32_t>(), dimension), "curve shape");
            const std::vector<double> knots = readReals();
            // An empty list means the knots were not set and is not passed on; the control points
            // below are treated alike.
            check(knots.empty() || curve->setKnots(knots), "curve knots");
            const std::vector<double> points = readReals();
            check(points.empty() || curve->setControlPoints(points), "curve control points");
            return curve;
        }
        case Kind::NurbsSurface: {
            JtRef<JtNurbsSurface> surface(new JtNurbsSurface);
            readProps(*surface);
            const auto uDegree = in_.get<std::int32_t>();
            const auto vDegree = in_.get<std::int32_t>();
            // Read before the call because the v count follows it in the file, and two reads among
            // the arguments would have no fixed order.
            const auto uCount = in_.get<std::uint32_t>();
            check(surface->setShape(uDegree, vDegree, uCount, in_.get<std::uint32_t>()),
                  "surface shape");
            const std::vector<double> uKnots = readReals();
            const std::vector<double> vKnots = readReals();
            // Both knot lists must be empty to count as not set. If only one is, setKnots gets the
            // pair and decides.
            check((uKnots.empty() && vKnots.empty()) || surface->setKnots(uKnots, vKnots),
                  "surface knots");
            const std::vector<double> points = readReals();
            check(points.empty() || surface->setControlPoints(points), "surface control points");
            return surface;
        }
        case Kind::BrepEdge: {
            JtRef<JtBrepEdge> edge(new JtBrepEdge);
            readProps(*edge);
            // An edge may have no curve, and the setter is then skipped; a curve that is there
            // must be accepted.
            if (JtNurbsCurve* curve = optional<JtNurbsCurve>())
                check(edge->setCurve(curve), "edge curve");
            return edge;
        }
        case Kind::BrepCoedge: {
            JtRef<JtBrepCoedge> coedge(new JtBrepCoedge);
            readProps(*coedge);
            if (JtBrepEdge* edge = optional<JtBrepEdge>())
                coedge->setEdge(edge);
            if (JtNurbsCurve* trim = optional<JtNurbsCurve>())
                check(coedge->setTrimmingCurve(trim), "trimming curve");
            // Read after both optional references, as in the file, whether or not they were there.
            check(coedge->setSense(in_.get<std::int32_t>()), "coedge sense");
            return coedge;
        }
        case Kind::BrepLoop: {
            JtRef<JtBrepLoop> loop(new JtBrepLoop);
            readProps(*loop);
            loop->setFlag(in_.get<std::int32_t>());
            readParts(*loop);
            return loop;
        }
        case Kind::BrepFace: {
            JtRef<JtBrepFace> face(new JtBrepFace);
            readProps(*face);
            if (JtNurbsSurface* surface = optional<JtNurbsSurface>())
                face->setSurface(surface);
            // Any value but 0 means reversed. The loops follow this byte, so readParts has to come
            // after it.
            face->setReversed(in_.get<std::uint8_t>() != 0);
            readParts(*face);
            return face;
        }
        case Kind::BrepShell: {
            JtRef<JtBrepShell> shell(new JtBrepShell);
            readProps(*shell);
            readParts(*shell);
            return shell;
        }
        case Kind::BrepRegion: {
            JtRef<JtBrepRegion> region(new JtBrepRegion);
            readProps(*region);
            readParts(*region);
            return region;
        }
        case Kind::Brep: {
            JtRef<JtBrep> brep(new JtBrep);
            readProps(*brep);
            readParts(*brep);
            return brep;
        }
        }
        // Reached by a byte that names no kind, such as 9, as the switch has no default. Without a
        // known kind the body's length is unknown, so the reading cannot go on.
        throw BadFile("unknown object kind " + std::to_string(static_cast<int>(kind)));
    }

    Decoder in_;
    // Replaced by the file's own version in read() before any object is read; the tests for fields
    // that older files lack depend on it.
    std::uint32_t version_ = Jt::file::version;
    // In the order of the file, as the position here is the index by which later objects and the
    // root refer to an object.
    std::vector<JtRef<JtBase>> objects_;
    // How far each object read reaches.
    std::vector<Jt::file::Reach> reaches_;
    // What the object being read holds so far.
    Jt::file::Reach held_;
    // The children of the group being read so far.
    std::unordered_set<const JtNode*> children_;
};

} // namespace

// For callers who need only the text; the code is dropped.
bool JtFileReader::readBytes(std::string_view bytes, JtFileContents& contents, std::string& error) {
    std::int32_t code = 0;
    return readBytes(bytes, contents, error, code);
}

bool JtFileReader::readBytes(std::string_view bytes, JtFileContents& contents, std::string& error,
                             std::int32_t& code) {
    // Cleared at the start so that nothing of an earlier scene remains, and again in each handler,
    // because options may already have been added when the reading fails.
    contents = {};
    code = 0;
    try {
        SceneReader(bytes).read(contents);
        return true;
    } catch (const BadFile& failure) {
        contents = {};
        error = failure.what();
        code = failure.code();
    } catch (const std::bad_alloc&) {
        contents = {};
        error = "not enough memory for the scene";
    }
    return false;
}

namespace {

// The file's bytes; false with the reason. Only a regular file is read, and only up to the
// size limit: a pipe would wait for a writer and a device might never end. It is opened without
// waiting, so that a pipe is found out instead of blocking the opening.
bool readWhole(const std::string& path, std::string& bytes, std::string& error) {
    // Closes the descriptor on each way out, including an exception from the allocation below; a
    // negative number means that opening failed and there is nothing to close.
    struct Descriptor {
        int number;
        ~Descriptor() {
            if (number >= 0)
                ::close(number);
        }
    } const file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.number < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    // Asks about the open descriptor and not the path, so the tests below hold for the very file
    // that is read, even if the name is given to another meanwhile.
    if (::fstat(file.number, &status) != 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = path + " is not a regular file";
        return false;
    }
    // A file of exactly 2^30 bytes is still read. The test comes before the resize, so the limit
    // also bounds the memory taken.
    if (static_cast<std::uint64_t>(status.st_size) > Jt::file::maxFileBytes) {
        error = path + " is larger than " + std::to_string(Jt::file::maxFileBytes) + " bytes";
        return false;
    }
    // Fixes how much is read: bytes appended to the file after this point are not picked up.
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A read may deliver fewer bytes than asked for, so each turn continues behind what has
        // arrived.
        const ssize_t got = ::read(file.number, bytes.data() + done, bytes.size() - done);
        if (got == 0)
            break; // it shrank meanwhile
        // A signal interrupted the call before it delivered anything; it is repeated and not
        // reported.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = "cannot read " + path + ": " + std::strerror(errno);
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    // Cuts off the zero bytes left at the end if the file shrank, so the decoder sees only what
    // was really read.
    bytes.resize(done);
    return true;
}

} // namespace

bool JtFileReader::readFile(const std::string& path, JtFileContents& contents, std::string& error) {
    std::int32_t code = 0;
    return readFile(path, contents, error, code);
}

// Clears the contents before the file is opened, so they are empty on every failure, including one
// where no byte was read. The code tells an unsupported version from the other failures, for which
// it is 0.
bool JtFileReader::readFile(const std::string& path, JtFileContents& contents, std::string& error,
                            std::int32_t& code) {
    contents = {};
    code = 0;
    std::string bytes;
    try {
        if (!readWhole(path, bytes, error))
            return false;
    } catch (const std::bad_alloc&) {
        error = "not enough memory to read " + path;
        return false;
    }
    if (!readBytes(bytes, contents, error, code)) {
        // The messages from readBytes do not name the file, so the path is put in front here;
        // those from readWhole already contain it.
        error = path + ": " + error;
        return false;
    }
    return true;
}

// The first number is the newest version the reader accepts, not the oldest; the second is fixed
// at 0, as the format counts its versions with a single number.
std::pair<int, int> JtFileReader::supportedVersion() {
    return {static_cast<int>(Jt::file::version), 0};
}
