/*
 * Builds the caption group with its first caption in place and keeps it out of the visibility
 * rules of ordinary graphic groups.
 */
#include "Korvant3D/scene/KvCaptionGroup.h"

#include "Korvant3D/scene/CaptionDisplay.h"
#include "Korvant3D/scene/KvCaption.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"

const JtType* KvCaptionGroup::classType() {
    static const JtType type(JtTypeId::fromGuid(0xC629DB0F, 0x0CC1, 0x40B5,
                                                {0x82, 0xBD, 0xB5, 0xC1, 0x31, 0xDD, 0xE4, 0x6C}),
                             "KvCaptionGroup", KvGraphic::classType(), sizeof(KvCaptionGroup),
                             Jt::createDefault<KvCaptionGroup>);
    return &type;
}

// Takes the nameless constructor, so no "default" name is set. The caption is appended first
// because the visibility update works on the captions present.
KvCaptionGroup::KvCaptionGroup() : KvGraphic(Nameless{}, pickable | selectable) {
    appendChild(JtRef<JtNode>(new KvCaption));
    updateCaptionVisibility(*this);
}

// The argument is ignored: captions stay on whether or not the object shows its content.
void KvCaptionGroup::applyVisibility(bool) {
    setTravMask(JtNode::allViews);
}

bool KvCaptionGroup::removeChild(JtNode* node) {
    return removeChildSwapLast(*this, node);
}

JtRef<JtBase> KvCaptionGroup::_virtualClone() const {
    return new KvCaptionGroup(*this);
}
