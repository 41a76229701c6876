/*
 * Builds the graphic of a display from the core's data as a caption node and a value group inside
 * one generated group, or fills the default graphic with stacked cylinders. The caption is kept
 * from one update to the next until it is invalidated or its node is no longer in the group, while
 * the value's shapes are replaced on each update. createDefaultGraphic settles what can be kept,
 * then builds the caption before the value, because a text value is placed by the caption's width.
 */
#include "Korvant3D/model/DisplayObject.h"

#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/scene/DisplayShapes.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/TextBoards.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/api/DisplayData.h"
#include "KorvantCore/api/FillingInformation.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtTexImage.h"

#include <QString>

#include <algorithm>
#include <numbers>

XQHRuntimeClass DisplayObject::myClass{&StationaryObject::myClass, 0, 0, "DisplayObject",
                                       sizeof(DisplayObject)};

namespace {

const MetaClassInitializer displayObjectRecord(&DisplayObject::myClass);

// Panels are drawn this many row units larger than the display's size step.
constexpr int panelStepOffset = 4;
constexpr double backgroundTransparency = 0.8;
constexpr double markTransparency = 0.3;
// The side of a bar gauge's fill as a share of the gauge's side: a gauge 10 wide gets a fill 8
// wide.
constexpr double fillSideShare = 0.8;
constexpr double dialSectorHeight = 0.08;
// Fill portions stand this much inside the object's box, and this much above its bottom.
constexpr double fillShare = 0.99;
constexpr double fillBaseLift = 1.01;
// A dial starts at the top and runs counter-clockwise.
constexpr double dialStart = std::numbers::pi / 2;

QString textOf(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// A size step of 3 gives 7 row units. Caption and value both take their units from here, so their
// panels match in size.
std::uint8_t panelRowUnits(const DisplayData& data) {
    return static_cast<std::uint8_t>(data.sizeStep + panelStepOffset);
}

// A null shape is skipped, so callers can hand over a builder's result unchecked.
void addShape(JtGroup& group, JtRef<JtNode> shape, const DCoordinate3d& at, std::uint32_t colour,
              double transparency) {
    if (!shape)
        return;
    colourNode(*shape, colour, transparency);
    translateNode(*shape, at);
    group.appendChild(shape);
}

} // namespace

DisplayObject::DisplayObject(GraphObject* parent, GraphObject* origin, int mode,
                             AutoGraphics initial)
    : StationaryObject(parent, origin, mode) {
    // An object with an origin gets no value of its own here, and neither does one whose class
    // asks for the setting to be left untouched.
    if (origin || initial == AutoGraphics::untouched)
        return;
    if (auto* autoGraphics = dynamic_cast<Attribute_Bool*>(attribute(autoGraphicsActiveAttribute)))
        autoGraphics->set(initial == AutoGraphics::on);
}

DisplayObject::~DisplayObject() = default;

const DisplayData& DisplayObject::displayData() const {
    return VantrixAPI::windowsFacade().getDisplayData(coreObject());
}

void DisplayObject::invalidateAutoGraphic(bool entire) {
    // The flag alone is dropped; the old caption node stays known, so that buildCaption can put
    // the new one in its place.
    if (entire)
        captionBuilt_ = false;
    invalidateDefaultGraphic();
}

bool DisplayObject::onControlPressed() {
    return false;
}

void DisplayObject::onControlReleased() {}

void DisplayObject::onControlClicked(QWidget*, const DeviceContext::Point&,
                                     const DeviceContext::Point&) {}

void DisplayObject::createDefaultGraphic() {
    KvGraphic* group = getGeneratedGroup(0);
    // With a fill list that has entries, the graphic belongs to showFillLevels and is left alone.
    if (!group || (fillList() && !fillList()->empty()))
        return;
    // Graphics read or copied in place of the built ones hold none of their nodes: the
    // caption and the value are built anew.
    const auto lost = [group](const JtNode* built) { return built && group->findChild(built) < 0; };
    // One missing node is enough to forget both, since what remains in the group can no longer be
    // matched to the members.
    if (lost(captionNode_.get()) || lost(valueGroup_.get())) {
        captionNode_ = nullptr;
        valueGroup_ = nullptr;
        captionBuilt_ = false;
    }
    // With neither node known, anything in the group is foreign or outdated and would otherwise
    // show beside the new panels.
    if (!captionNode_ && !valueGroup_)
        group->removeAllChildren();
    const DisplayData& data = displayData();
    if (!captionBuilt_) {
        // The caption is left open for a neighbour when a non-empty text follows; before a gauge,
        // a dial or an empty value it is built as a closing panel.
        buildCaption(*group, data, data.kind == DisplayData::text && !data.valueText.empty());
        captionBuilt_ = true;
    }
    switch (data.kind) {
    case DisplayData::text:
        if (data.valueText.empty())
            removeValueGroup(*group);
        else
            addValueText(prepareValueGroup(*group), data);
        break;
    case DisplayData::barGauge:
        addBarGauge(prepareValueGroup(*group), data);
        break;
    case DisplayData::dial:
        addDial(prepareValueGroup(*group), data);
        break;
    default:
        removeValueGroup(*group);
        break;
    }
}

void DisplayObject::showFillLevels() {
    KvGraphic* group = getDefaultGraphic();
    if (!group || !fillList())
        return;
    // The earlier cylinders go before the box is measured, otherwise they would count as part of
    // what the object shows.
    group->removeAllChildren();
    DCoordinate3d size{2, 2, 4};
    DCoordinate3d base{};
    if (JtBBox box; getGraphicsBox(box)) {
        size = {box.max[0] - box.min[0], box.max[1] - box.min[1], box.max[2] - box.min[2]};
        base = {(box.min[0] + box.max[0]) / 2, (box.min[1] + box.max[1]) / 2, box.min[2]};
    }
    // A little inside what the object shows, so that the fluid does not flicker through it.
    size = {size.x * fillShare, size.y * fillShare, size.z * fillShare};
    base.z *= fillBaseLift;
    // The smaller side sets the radius, so the cylinders fit a box that is not square. With the
    // fallback box of 2 × 2 × 4 the size shrinks to 1.98 × 1.98 × 3.96 and the radius is 0.99; a
    // fraction of 0.5 is then 1.98 high, and the next portion starts at that height.
    const double radius = std::min(size.x, size.y) * 0.5;
    for (const FillingInformation& portion : *fillList()) {
        const double height = portion.fraction * size.z;
        JtRef<JtNode> cylinder = createCylinderOrDisc(radius, height);
        colourNode(*cylinder, portion.colour, 0);
        translateNode(*cylinder, base);
        group->appendChild(cylinder);
        base.z += height;
    }
}

void DisplayObject::buildCaption(KvGraphic& group, const DisplayData& data, bool valueFollows) {
    JtRef<JtNode> caption;
    double width = 0;
    if (!data.caption.empty())
        caption = createLabelBoard(&captionTexture_, textOf(data.caption), data.textColour,
                                   data.backgroundColour, data.frameColour, panelRowUnits(data),
                                   panelDepth, width, !valueFollows);
    // The old caption's index, or -1 when there is none. Replacing at that index keeps the
    // caption's place among the group's children.
    const int at = captionNode_ ? group.findChild(captionNode_.get()) : -1;
    // An empty caption takes the old node out and resets the width to 0, so a text value placed by
    // it starts at the origin.
    if (!caption) {
        if (at >= 0)
            group.removeChild(at);
        captionNode_ = nullptr;
        captionWidth_ = 0;
        return;
    }
    if (at >= 0)
        group.replaceChild(at, caption);
    else
        group.appendChild(caption);
    // A closing panel does not advance the offset: its box tells its width.
    captionWidth_ = valueFollows ? width : caption->bBox().max[0];
    captionNode_ = caption;
}

JtGroup& DisplayObject::prepareValueGroup(KvGraphic& group) {
    // A group still in place is emptied and used again, so repeated updates do not pile up value
    // groups.
    if (valueGroup_ && group.findChild(valueGroup_.get()) >= 0) {
        valueGroup_->removeAllChildren();
        return *valueGroup_;
    }
    valueGroup_ = JtRef<JtGroup>(new JtGroup);
    group.appendChild(valueGroup_);
    return *valueGroup_;
}

void DisplayObject::removeValueGroup(KvGraphic& group) {
    if (valueGroup_)
        group.removeChild(valueGroup_.get());
    valueGroup_ = nullptr;
}

void DisplayObject::addValueText(JtGroup& values, const DisplayData& data) {
    JtRef<JtNode> panel;
    // A numeric value, or one beside a caption, is drawn as a label panel; a plain text alone gets
    // a caption board.
    if (data.numeric || captionNode_) {
        // A local copy, because createLabelBoard can advance the offset it is given, and
        // captionWidth_ must stay the same for the next update.
        double offset = captionWidth_;
        panel = createLabelBoard(&valueTexture_, textOf(data.valueText), data.textColour,
                                 data.backgroundColour, data.frameColour, panelRowUnits(data),
                                 panelDepth, offset, true);
    } else {
        panel = createCaptionBoard(&valueTexture_, textOf(data.valueText), data.textColour,
                                   data.backgroundColour, data.frameColour, panelRowUnits(data),
                                   panelDepth);
    }
    if (panel)
        values.appendChild(panel);
}

void DisplayObject::addBarGauge(JtGroup& values, const DisplayData& data) {
    const double side = data.width;
    const double height = data.height;
    const DCoordinate3d base{side / 2, side / 2, 0};
    addShape(values, createSquareColumn(side, height), base, data.backgroundColour,
             backgroundTransparency);
    // Value and marks are shares of the height: in a gauge 40 high, a value of 0.25 gives a fill
    // 10 high and a mark of 0.75 lies at 30.
    addShape(values, createSquareColumn(fillSideShare * side, data.value * height), base,
             data.textColour, 0);
    for (const double mark : {data.lowerMark, data.upperMark})
        addShape(values, createSquareColumn(side, 0), {base.x, base.y, mark * height},
                 data.backgroundColour, markTransparency);
}

void DisplayObject::addDial(JtGroup& values, const DisplayData& data) {
    const double diameter = data.height;
    constexpr double turn = 2 * std::numbers::pi;
    // The height of the display data serves as the dial's diameter; its width is not used.
    addShape(values, createSquareColumn(diameter, panelDepth), {}, data.backgroundColour,
             backgroundTransparency);
    addShape(
        values,
        createSectorPrism(diameter, dialStart, dialStart + data.value * turn, dialSectorHeight), {},
        data.textColour, 0);
    // A mark is a sector whose start and end angles are equal. Angles count from 90 degrees, so a
    // mark of 0.5 lies at 270 degrees, and a value of 0.25 fills from 90 to 180.
    for (const double mark : {data.lowerMark, data.upperMark}) {
        const double angle = dialStart + mark * turn;
        addShape(values, createSectorPrism(diameter, angle, angle, dialSectorHeight), {},
                 data.backgroundColour, markTransparency);
    }
}
