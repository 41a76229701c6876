/*
 * Maintains the captions of an object's scene node: its name, and a label kept twice, once below
 * the name and once in the name's place. A caption group holds them at fixed child positions,
 * which captionAt looks up with a type check. New label text is drawn for the caption below the
 * name and shared with its twin, and copying labels between objects shares geometry in the same
 * way. Which twin is seen is settled for each view by a bit of the traversal mask, apart from the
 * text.
 */
#include "Korvant3D/scene/CaptionDisplay.h"

#include "Korvant3D/model/CaptionSettings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/KvCaption.h"
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "Korvant3D/scene/TextBoards.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantUI/framework/HighContrastScheme.h"
#include "platform/jt/JtXform.h"
#include "platform/ui/SystemColours.h"

#include <QString>

#include <optional>
#include <vector>

namespace {

// Caption boards are four row units high and 1 cm deep.
constexpr std::uint8_t captionRowUnits = 4;
constexpr double captionDepth = 0.01;

struct CaptionColours {
    bool highContrast = false;
    std::uint32_t text = 0;
    std::uint32_t background = 0xFFFFFF;
};

// Fetched again only when the desktop's high-contrast state changes.
const CaptionColours& captionColours() {
    static std::optional<CaptionColours> cached;
    const SystemColours system = SystemColours::current();
    const bool highContrast = system.highContrast || HighContrastScheme::isOn();
    if (cached && cached->highContrast == highContrast)
        return *cached;
    // The system's window colours are the fallback; the shell's replace them only when high
    // contrast is on and a shell is installed.
    cached = CaptionColours{highContrast, system.windowText, system.window};
    if (IFrameWindowViewers* shell = IFrameWindowViewers::installed(); shell && highContrast) {
        cached->text = shell->GetHighContrastColor(false, 0);
        cached->background = shell->GetHighContrastColor(true, 0);
    }
    return *cached;
}

// The target's only child becomes the source's text geometry, shared.
void shareTextGeometry(KvCaption& target, const KvCaption& source) {
    // Holding a reference before the target is emptied keeps the text alive, even if target and
    // source were the same caption.
    JtRef<JtNode> text(source.child(0));
    target.removeAllChildren();
    if (text)
        target.appendChild(text);
}

void showInView(KvCaption* caption, std::uint32_t viewBit, bool shown) {
    // Only this view's bit changes: hiding bit 4 in mask 6 leaves 2, so the other views keep their
    // state.
    if (caption)
        caption->setTravMask(shown ? caption->travMask() | viewBit
                                   : caption->travMask() & ~viewBit);
}

} // namespace

KvCaption* captionAt(const KvCaptionGroup& group, int position) {
    JtNode* node = group.child(position);
    return node && node->type() == KvCaption::classType() ? static_cast<KvCaption*>(node) : nullptr;
}

// The caption below the name stands for the pair, since both are added and removed together.
bool hasLabelCaptions(const KvCaptionGroup& group) {
    return captionAt(group, labelBelowNamePosition) != nullptr;
}

// The order of the two appends must match the position constants: the caption below the name
// first, its twin second. Only the first is shifted, by a translation along y.
void addLabelCaptions(KvCaptionGroup& group) {
    JtRef<KvCaption> belowName(new KvCaption);
    JtXform::Matrix moveDown;
    moveDown(3, 1) = labelBelowNameOffset;
    belowName->appendAttribute(JtRef<JtAttribute>(new JtXform(moveDown)));
    group.appendChild(belowName);
    group.appendChild(JtRef<JtNode>(new KvCaption));
    // The new captions must follow the name and label switches of the existing views at once.
    updateCaptionVisibility(group);
}

void removeLabelCaptions(KvCaptionGroup& group) {
    // The later child goes first. Removing the caption below the name first would shift its twin
    // to another position, where captionAt would miss it.
    for (int position : {labelInNamePlacePosition, labelBelowNamePosition}) {
        if (KvCaption* caption = captionAt(group, position))
            group.removeChild(caption);
    }
}

void setCaptionText(KvCaption& caption, const QString& text, std::int32_t colour) {
    // Text geometry that other captions show too (an heir's that took the text as its own, the
    // label's in the name's place) keeps its picture: the new text goes on a texture of its own.
    if (const JtNode* shown = caption.numChildren() == 1 ? caption.child(0) : nullptr;
        shown && shown->numParents() > 1)
        caption.textCache() = nullptr;
    const CaptionColours& colours = captionColours();
    // The cache is passed by address, so the call can also fill one that was just reset.
    const JtRef<JtNode> board =
        createCaptionBoard(&caption.textCache(), text, colours.text, colours.background, colour,
                           captionRowUnits, captionDepth);
    // The former text goes in either case; without a board the caption stays empty rather than
    // showing outdated text.
    caption.removeAllChildren();
    if (board)
        caption.appendChild(board);
}

void setLabelCaptionText(KvCaptionGroup& group, const QString& text) {
    if (!hasLabelCaptions(group))
        addLabelCaptions(group);
    // Looked up after the captions may have been added; null is still possible if other children
    // occupy the expected positions.
    KvCaption* belowName = captionAt(group, labelBelowNamePosition);
    if (!belowName)
        return;
    setCaptionText(*belowName, text, labelCaptionColour);
    // One drawing serves both captions. The geometry then has two parents, which makes the next
    // setCaptionText start on a fresh texture.
    if (KvCaption* inNamePlace = captionAt(group, labelInNamePlacePosition))
        shareTextGeometry(*inNamePlace, *belowName);
}

// Null removes the label, while an empty text is still set as one. A node without a caption group
// is left alone; unlike copyLabelsFrom, this creates none.
void setLabelText(KvObject& node, const char16_t* text) {
    KvCaptionGroup* group = getCaptionGroup(node);
    if (!group)
        return;
    if (text)
        setLabelCaptionText(*group, QString::fromUtf16(text));
    else if (hasLabelCaptions(*group))
        removeLabelCaptions(*group);
}

void copyCaption(KvCaptionGroup& target, int position, const KvCaptionGroup& source) {
    KvCaption* to = captionAt(target, position);
    const KvCaption* from = captionAt(source, position);
    if (to && from)
        shareTextGeometry(*to, *from);
}

// Makes the target's labels match the source's: labels are shared over, with the target's group
// and captions created if needed, and a source without labels has the target's removed. The texts
// are not drawn again.
void copyLabelsFrom(KvObject& target, const KvObject& source) {
    const KvCaptionGroup* from = getCaptionGroup(source);
    KvCaptionGroup* to = getCaptionGroup(target);
    if (from && hasLabelCaptions(*from)) {
        if (!to)
            to = getOrCreateCaptionGroup(target);
        if (!to)
            return;
        if (!hasLabelCaptions(*to))
            addLabelCaptions(*to);
        copyCaption(*to, labelBelowNamePosition, *from);
        copyCaption(*to, labelInNamePlacePosition, *from);
    } else if (to && hasLabelCaptions(*to)) {
        removeLabelCaptions(*to);
    }
}

void applyCaptionVisibilityInView(KvCaptionGroup& group, std::uint32_t viewBit, bool namesShown,
                                  bool labelsShown) {
    showInView(captionAt(group, nameCaptionPosition), viewBit, namesShown);
    if (!hasLabelCaptions(group))
        return;
    KvCaption* belowName = captionAt(group, labelBelowNamePosition);
    KvCaption* inNamePlace = captionAt(group, labelInNamePlacePosition);
    // With names and labels on, the label shows below the name; with labels alone it shows in the
    // name's place; with labels off both twins are hidden. So a view never shows the label twice.
    showInView(belowName, viewBit, namesShown && labelsShown);
    showInView(inNamePlace, viewBit, !namesShown && labelsShown);
}

// Each view sets only its own bit, so a group can show its name in one view and hide it in
// another.
void updateCaptionVisibility(KvCaptionGroup& group) {
    const std::vector<OptView*>& views = OptViewList::views();
    for (auto view = views.rbegin(); view != views.rend(); ++view)
        applyCaptionVisibilityInView(group, (*view)->maskBit(), (*view)->showsNames(),
                                     (*view)->showsLabels());
}

void updateCaptionGroup(KvObject& node, const CaptionSettings& settings) {
    // Disabling removes the whole group, so any labels in it go along with the name.
    if (!settings.enabled) {
        if (KvCaptionGroup* group = getCaptionGroup(node))
            node.removeChild(group);
        return;
    }
    KvCaptionGroup* group = getOrCreateCaptionGroup(node);
    if (!group)
        return;
    // The neutral value stays in use for a node without an object.
    GraphObject::WorldScale world = GraphObject::neutralWorldScale;
    if (const GraphObject* object = node.getGraphObject())
        object->accumulateWorldScale(world);
    // Entries 0 to 2 scale and 3 to 5 shift: x = 2 with scale 1.5 and shift 0.25 becomes 3.25. The
    // world scale enters the position only; the matrix takes its scale from the settings.
    const DCoordinate3d position{settings.position.x * world[0] + world[3],
                                 settings.position.y * world[1] + world[4],
                                 settings.position.z * world[2] + world[5]};
    const Matrix4d matrix =
        makeScaledAxisAngleTransform(position, settings.rotation, settings.scale, 0);
    const Matrix4d current = getNodeTransform(*group);
    // The first differing entry causes the whole matrix to be written once; with all 16 equal the
    // group's transform is not touched.
    for (int i = 0; i < 16; ++i) {
        if (matrix[i] != current[i]) {
            setNodeTransform(*group, matrix);
            return;
        }
    }
}
