// The identifier scene and its passes: every part of every listed shape drawn in a colour that
// names it, from each culling camera, and the pixels of each colour counted.
#include "Glavern/context/DaRIRRenderContext.h"
#include "Redulite/visibility/JtVisibilitySimplifier.h"
#include "Redulite/visibility/StripElements.h"
#include "platform/jt/JtBasePtrPropAtom.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtInstance.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtLineStripTopoMesh.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtModelContext.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtRenderEnums.h"
#include "platform/jt/JtRenderList.h"
#include "platform/jt/JtSimpLib.h"
#include "platform/jt/JtTexImage.h"
#include "platform/jt/JtView.h"
#include "platform/jt/JtXform.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

constexpr const char* colorizeClass = "JtVisibilitySimplifier";

// The false is for the caller to return, so a failed check reports and leaves in one statement.
bool colorizeRefuses(const char* condition, std::int32_t code = 5) {
    JtErrorState::throwStdError(colorizeClass, "_colorize", condition, code);
    return false;
}

bool passRefuses(const char* condition) {
    JtErrorState::throwStdError(colorizeClass, "apply", condition, 5);
    return false;
}

// A failed toolkit call's own error when it kept one, else the condition.
void passOnOrRefuse(const char* condition) {
    if (std::optional<Jt::StdException> pending = JtErrorState::takeLastError())
        JtErrorState::rethrowError(*pending);
    else
        passRefuses(condition);
}

// _simplify looks this property up with a key of its own, built from the same text, so the two
// strings have to change together.
const JtRef<JtStringPropAtom>& cloneKey() {
    static const JtRef<JtStringPropAtom> key(new JtStringPropAtom(JtString(u"JT_CLONE")));
    return key;
}

// The shape a base-pointer property of the node points to under the key; null for none.
template <class Shape> Shape* pointedShape(const JtNode& node, const JtStringPropAtom* key) {
    JtPropAtom* value = node.propValue(key);
    if (!value || !value->isA(JtBasePtrPropAtom::classType()))
        return nullptr;
    JtBase* target = static_cast<JtBasePtrPropAtom*>(value)->value();
    return target && target->isA(Shape::classType()) ? static_cast<Shape*>(target) : nullptr;
}

// Appends the source strip's vertices, in the order given, as one strip of X's mesh, all in the
// identifier's colour (0x00BBGGRR holds the 24-bit identifier as it is).
class IdentifierMesh {
public:
    // The write lock lasts as long as this object; the source is read under a lock the caller
    // holds.
    IdentifierMesh(const JtTopoMesh& source, JtTopoMesh& target)
        : source_(source), target_(target), writing_(target.lockWrite()) {}

    void addStrip(std::span<const std::int32_t> indices, int identifier) {
        strip_.clear();
        // Vertices are added anew for each strip, never shared: a vertex holds one colour, so
        // neighbouring triangles with different identifiers each need their own copy of a common
        // corner.
        for (std::int32_t index : indices) {
            JtTopoMesh::Vertex vertex;
            vertex.position = source_.vertex(index).position;
            vertex.color = static_cast<std::uint32_t>(identifier) & 0xFFFFFFu;
            strip_.push_back(target_.addVertex(writing_, vertex));
        }
        target_.addPrimitive(writing_, strip_);
    }

private:
    const JtTopoMesh& source_;
    JtTopoMesh& target_;
    JtTopoMesh::WriteLock writing_;
    std::vector<std::int32_t> strip_;
};

// Draws a reused input shape flat in the identifier's colour, over the shape's own material.
JtRef<JtMaterial> identifierMaterial(int identifier) {
    // One byte of the identifier as a channel from 0 to 1, the lowest byte in red, which is the
    // order _histogramColors reads back. Identifier 66051 is 0x010203: red 3, green 2 and blue 1
    // of 255, and 3 + 512 + 65536 gives 66051 again.
    const auto channel = [identifier](int shift) {
        return static_cast<float>((identifier >> shift) & 255) / 255.0f;
    };
    const JtMaterial::Color color{channel(0), channel(8), channel(16), 1};
    auto material = makeJtRef<JtMaterial>();
    material->setDiffuseColor(color);
    material->setAmbientColor(color);
    material->setOverrideVertexColors(true);
    material->setForceFlag(true);
    return material;
}

} // namespace

// The mesh has a single face group: the face-group mode gives a shape with strips one identifier.
bool JtVisibilitySimplifier::_colorize(JtGroup& group, int& counter,
                                       std::vector<JtRef<JtShape>>& copiedShapes) {
    // Identifiers are given out in rising order, shape by shape and strip by strip. _simplify
    // walks the group in the same order and takes one count per identifier, so a change to which
    // parts get an identifier, or when, has to be made in both.
    if (!_renderList)
        return colorizeRefuses("_renderList");
    copiedShapes.clear();
    counter = g_atomColorOffset;
    // Each listed shape with what draws its first occurrence: its identifier shape, or the
    // input shape under the identifier's material when the input is reused.
    struct Drawn {
        JtShape* shape;
        JtRef<JtMaterial> reuseMaterial;
    };
    std::unordered_map<const JtShape*, Drawn> seen;
    // A material carries one identifier for a whole shape, so reuse is limited to the shape mode;
    // single triangles and strips need their colours in the vertices.
    const bool reuse = origTSShapeReuse_ && cullMode_ == JT_VISCULL_SHAPE;
    for (int item = 0; item < _renderList->numEntries(); ++item) {
        const JtRenderList::Entry& entry = _renderList->entry(item);
        const JtShape* shape = entry.shape.get();
        if (!shape)
            break;
        if (!shapeCB()(*this, *shape, shapeCBData()))
            continue;
        const bool strips = shape->isA(JtTriStripSet::classType());
        // The views draw only strips: what they cannot draw is kept whole rather than lost.
        const bool drawnWhole = !strips && (shape->isA(JtLineStripSet::classType()) ||
                                            shape->isA(JtPointSet::classType()) ||
                                            shape->isA(JtAggPrimSet::classType()));
        if (!strips && !drawnWhole)
            continue;
        JtPropAtom* orig = shape->propValue(Jt::jtPropOrig().get());
        if (!orig || !orig->isA(JtBasePtrPropAtom::classType()))
            return colorizeRefuses("pBPAtom != 0");
        JtBase* origBase = static_cast<JtBasePtrPropAtom*>(orig)->value();
        if (!origBase || !origBase->isA(JtShape::classType()))
            return colorizeRefuses("pShape != 0");
        const auto& input = static_cast<const JtShape&>(*origBase);
        auto* listed = const_cast<JtShape*>(shape);
        // Pixels of a transparent shape could blend into the identifier of another part, so it is
        // kept whole too. This comes before the lookup in seen: such a shape listed twice gives
        // two clones, and takes no identifier.
        if (drawnWhole || entry.isTransparent() || input.isA(JtAggPrimSet::classType())) {
            JtRef<JtShape> copied(static_cast<JtShape*>(input._virtualClone().get()));
            if (!copied)
                return colorizeRefuses("pCopiedShape");
            copied->addProp(cloneKey(), makeJtRef<JtBasePtrPropAtom>(listed));
            copiedShapes.push_back(copied);
            continue;
        }
        const bool placed = !entry.world.isIdentity();
        if (auto found = seen.find(shape); found != seen.end()) {
            JtShape* made = found->second.shape;
            const JtRef<JtMaterial>& reuseMaterial = found->second.reuseMaterial;
            // On its second occurrence a shape still directly in the group goes under an instance
            // of its own. Its transform moves up to that instance, or later occurrences would be
            // placed by both transforms. From then on its first parent is the instance, so this
            // happens once.
            if (!reuseMaterial && made->numParents() > 0 && made->parent(0) == &group) {
                auto first = makeJtRef<JtInstance>();
                // Going from the back and inserting at the front keeps the transforms in order
                // while removal shifts the list.
                for (int a = made->numAttributes() - 1; a >= 0; --a)
                    if (made->attribute(a)->isA(JtXform::classType())) {
                        first->insertAttribute(0, JtRef<JtAttribute>(made->attribute(a)));
                        made->removeAttribute(a);
                    }
                const JtRef<JtNode> held(made);
                first->appendChild(held);
                // Replaced in place, not appended: the position in the group decides which counts
                // _simplify takes for the shape.
                group.replaceChild(group.findChild(made), first);
            }
            auto next = makeJtRef<JtInstance>();
            if (placed)
                next->appendAttribute(makeJtRef<JtXform>(entry.world));
            // The identifier's material sits on the instances, not on the shared input shape, so a
            // further occurrence needs it as well.
            if (reuseMaterial)
                next->appendAttribute(reuseMaterial);
            next->appendChild(JtRef<JtNode>(made));
            group.appendChild(next);
            continue;
        }
        // An input shape with a transform of its own would be placed twice under the instance.
        if (reuse && input.isA(JtTriStripSet::classType()) &&
            input.transformsProduct().isIdentity()) {
            auto* reused = const_cast<JtShape*>(&input);
            JtRef<JtMaterial> material = identifierMaterial(counter++);
            auto instance = makeJtRef<JtInstance>();
            if (placed)
                instance->appendAttribute(makeJtRef<JtXform>(entry.world));
            instance->appendAttribute(material);
            instance->appendChild(JtRef<JtNode>(reused));
            // The mark goes on the input shape itself, since no copy of it is made here.
            if (!reused->addProp(cloneKey(), makeJtRef<JtBasePtrPropAtom>(listed)))
                return colorizeRefuses("ptss->addProp(pCloneKey, pBasePtr)");
            group.appendChild(instance);
            seen.emplace(shape, Drawn{reused, material});
            continue;
        }
        if (!input.isA(JtTriStripSet::classType()))
            return colorizeRefuses("ptss != 0 || ppls != 0 || pps != 0");
        const JtTopoMesh& source = static_cast<const JtTriStripSet&>(input).mesh();
        // Lines stay lines: the triangle mode gives each segment an identifier.
        const bool lines = source.isA(JtLineStripTopoMesh::classType());
        auto made = makeJtRef<JtTriStripSet>();
        if (lines)
            made->setMesh(makeJtRef<JtLineStripTopoMesh>());
        {
            const auto reading = source.lockRead();
            IdentifierMesh target(source, made->mesh());
            // The identifier for the whole shape is taken first and the strips below use counter -
            // 1: from 7 the counter goes to 8 and they are drawn in 7. A mesh without strips takes
            // one in shape mode but none in face-group mode, just as _simplify takes its counts.
            if (cullMode_ == JT_VISCULL_SHAPE ||
                (cullMode_ == JT_VISCULL_FACEGROUP && source.numPrimitives() > 0))
                ++counter;
            for (int k = 0; k < source.numPrimitives(); ++k) {
                const std::span<const std::int32_t> strip = source.primitive(k);
                // A triangle strip of 5 vertices has 3 triangles: with counter at 10 they become
                // three separate strips in 10, 11 and 12, and counter ends at 13.
                if (cullMode_ == JT_VISCULL_TRIANGLE)
                    Jt::forEachStripElement(strip, lines,
                                            [&](std::span<const std::int32_t> element) {
                                                target.addStrip(element, counter++);
                                            });
                else if (cullMode_ == JT_VISCULL_PRIMITIVE)
                    target.addStrip(strip, counter++);
                else
                    target.addStrip(strip, counter - 1);
            }
        }
        if (!Jt::copyAttrProps(input, *made))
            return colorizeRefuses("copyAttrProps(pOrigShape, pTSS)");
        // Drawn exactly in their vertex colours, unlit and untextured, where the entry's world
        // matrix alone places them.
        for (int a = made->numAttributes() - 1; a >= 0; --a) {
            JtAttribute* attribute = made->attribute(a);
            if (attribute->isA(JtMaterial::classType()))
                static_cast<JtMaterial*>(attribute)->setOverrideVertexColors(false);
            else if (attribute->isA(JtTexImage::classType()) ||
                     attribute->isA(JtXform::classType()) ||
                     attribute->isA(JtLightSet::classType()))
                made->removeAttribute(a);
        }
        // _simplify goes from the clone key to the listed shape, and from that shape's jtPropOrig
        // to the input, so the drawn shape needs the first link only.
        made->removeProp(Jt::jtPropOrig().get());
        made->addProp(cloneKey(), makeJtRef<JtBasePtrPropAtom>(listed));
        if (placed)
            made->appendAttribute(makeJtRef<JtXform>(entry.world));
        group.appendChild(made);
        seen.emplace(shape, Drawn{made.get(), nullptr});
    }
    // A colour holds 24 bits: a higher identifier would be counted for another part.
    if (counter - 1 > 0xFFFFFF)
        return colorizeRefuses("iColor <= 0xFFFFFF");
    return true;
}

// Adds to hits without clearing it, so the counts of several cameras sum up. The count parameter
// is in bytes, four to a pixel, and the alpha byte is not looked at.
bool JtVisibilitySimplifier::_histogramColors(const unsigned char* pixels, int count,
                                              std::vector<int>& hits) const {
    const auto identifiers = static_cast<std::int64_t>(hits.size());
    for (int at = 0; at + 3 < count; at += 4) {
        const std::int64_t identifier = pixels[at] + 256 * pixels[at + 1] + 65536 * pixels[at + 2];
        // hits[0] belongs to the identifier g_atomColorOffset. A colour below the offset or past
        // the end of hits names no part and is passed over.
        if (identifier >= g_atomColorOffset && identifier - g_atomColorOffset < identifiers)
            ++hits[static_cast<std::size_t>(identifier - g_atomColorOffset)];
    }
    return true;
}

// Draws the scene once from each culling camera and sums the pixels in hits. False means an error;
// a stop asked for by the progress callback returns true with stopped set and hits counted only up
// to that camera, so a caller has to test both.
bool JtVisibilitySimplifier::runPasses(JtView& view, std::vector<int>& hits, bool& stopped) {
    stopped = false;
    JtRenderContext* context = view.renderContext(0);
    // The pixels are read through the OpenGL render context.
    if (!context || !context->isA(DaRIRRenderContext::classType()))
        return passRefuses("_pRenderContext->isA(DaRIRRenderContext::classTypeID())");
    auto& glContext = static_cast<DaRIRRenderContext&>(*context);
    const JtRenderContext::Viewport viewport = context->viewport();
    const int bytes = viewport[2] * viewport[3] * 4;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(std::max(bytes, 0)));
    if (!renderContext_->activateContext())
        return passRefuses("_pRenderContext->activateContext()");
    // The background shows identifier 0; what it was comes back however the passes end.
    struct SavedBackground {
        JtRenderContext& context;
        JtRenderContext& active;
        // Members are initialised in the order declared, so the reference to the context has to
        // stand before the values read through it. The object is made before the background is
        // changed below.
        bool ramp = context.getBackgroundRampEnable();
        JtRenderContext::Color color = context.backgroundColor();
        // Runs on each way out from here, errors and stops included, and makes the context current
        // before touching it.
        ~SavedBackground() {
            active.activateContext();
            context.setBackgroundColor(color);
            context.setBackgroundRampEnable(ramp);
        }
    } saved{*context, *renderContext_};
    // A ramp would fill the empty pixels with colours that could be read as identifiers.
    context->setBackgroundRampEnable(false);
    context->setBackgroundColor({0, 0, 0, 1});
    // With no camera nothing would be counted and each part would pass for unseen, so an empty
    // list is an error.
    bool passed = !cullingCameras_.empty();
    if (!passed)
        passRefuses("_vpCullingCameras.length() > 0");
    for (std::size_t i = 0; passed && i < cullingCameras_.size(); ++i) {
        const char* failed = nullptr;
        // The camera has to be bound before the redraw, and the context made current again before
        // its pixels are read. The first step that fails skips the rest and names the error.
        if (!view.bindViewingPlatform(cullingCameras_[i]))
            failed = "pView->bindViewingPlatform(_vpCullingCameras[i])";
        else if (!view.redraw())
            failed = "pView->redraw()";
        else if (!renderContext_->activateContext())
            failed = "_pRenderContext->activateContext()";
        else if (!glContext.readPixels(viewport[0], viewport[1], viewport[2], viewport[3],
                                       JT_BUFFER_FRONT | JT_BUFFER_COLOR, JT_PXLFMT_RGBA,
                                       JT_PXLDATA_TYPE_UNSIGNED_BYTE, pixels.data(), bytes))
            failed = "_pRenderContext->readPixels(...)";
        if (failed) {
            passOnOrRefuse(failed);
            passed = false;
            break;
        }
        _histogramColors(pixels.data(), bytes, hits);
        bool keepGoing = true;
        // The callback gets the share of cameras done: 0.25 after the first of four, 1 after the
        // last. Returning false counts as a request to stop, and one made after the last camera
        // still sets stopped.
        if (progressCB_ &&
            !progressCB_(static_cast<float>(i + 1) / static_cast<float>(cullingCameras_.size()),
                         progressData_, keepGoing))
            keepGoing = false;
        if (!keepGoing) {
            stopped = true;
            break;
        }
    }
    return passed;
}
