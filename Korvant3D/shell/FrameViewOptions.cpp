/*
 * Reads and changes single bits of a frame's view options through an ObjectSetting, while
 * switching between own and inherited options works on the attribute itself. A frame without the
 * setting reads as false.
 */
#include "Korvant3D/shell/FrameViewOptions.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/ObjectSetting.h"

namespace {

using ViewOptionsSetting = ObjectSetting<Attribute_NetworkViewOptions>;

Attribute* optionsOf(const GraphObject* object) {
    return object ? object->attribute(Network3D::viewOptionsAttribute) : nullptr;
}

} // namespace

bool FrameViewOptions::has(const GraphObject* frame, Bit bit) {
    const ViewOptionsSetting options(frame, Network3D::viewOptionsAttribute);
    return options && options.value().has(bit);
}

void FrameViewOptions::set(GraphObject* frame, Bit bit, bool on) {
    if (!frame)
        return;
    // ofChange picks the setting to be written, which need not be the frame's own, whereas has()
    // reads through a setting made directly on the frame.
    ViewOptionsSetting::ofChange(frame, Network3D::viewOptionsAttribute)
        .change([&](NetworkViewOptions& options) { options.set(bit, on); });
}

bool FrameViewOptions::isInherited(const GraphObject* frame) {
    const ViewOptionsSetting options(frame, Network3D::viewOptionsAttribute);
    return options && !options.isOwned();
}

void FrameViewOptions::switchInheritance(GraphObject* frame) {
    // This test must stay ahead of the code below, which uses the attribute without checking for
    // null.
    if (!ViewOptionsSetting(frame, Network3D::viewOptionsAttribute))
        return;
    Attribute* options = optionsOf(frame);
    if (options->hasFlag(Attribute::owned))
        options->reinherit(true, 0);
    else
        options->makeOwn(true);
}
