/*
 * Draws a display panel, keeps its elements bound to an icon, and carries settings from an origin
 * panel to the panels derived from it. Each setting has a flag that marks it as local: local
 * settings are written to the file and survive takeOver, while the others follow the origin.
 * Elements that are not local share layout and text with the origin's until they get their own
 * copy. Activating binds the elements, after which updateValues polls them and draw shows what was
 * last read.
 */
#include "KorvantCore/displays/DisplayPanel.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/displays/DashboardElement.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>

namespace {

enum PanelKey : int { activeKey, posKey, sizeKey, frameColorKey, bgColorKey, elementsKey };
struct PanelKeyword {
    PanelKey id;
    const char* keyword;
};
// Ties each file keyword to the id that readFrom switches on; writeTo spells the same keywords
// itself, so both must change together.
constexpr PanelKeyword panelKeywords[] = {
    {activeKey, "Active"},         {posKey, "Pos"},         {sizeKey, "Size"},
    {frameColorKey, "FrameColor"}, {bgColorKey, "BgColor"}, {elementsKey, "Elements"},
};

// The font the core draws small texts with.
constexpr const char* smallFontFamily = "Tahoma";
constexpr int smallFontPoints = 7;
constexpr DeviceContext::Color white = 0xFFFFFF;

// Without an installed shell the colour is used as it is.
DeviceContext::Color themed(DeviceContext::Color color, bool background) {
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    return shell ? shell->GetThemedColor(color, background, 0) : color;
}

// Limits before narrowing, so 40000 becomes 32767 instead of wrapping to a negative position.
std::int16_t coordinate(int value) {
    return static_cast<std::int16_t>(std::clamp<int>(value, INT16_MIN, INT16_MAX));
}

// Sizes are kept in one byte: 300 becomes 255 and -5 becomes 0.
std::uint8_t extent(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// The panel of a derived object, if it is an icon with one.
DisplayPanel* panelOf(NwObj* object) {
    return object->isKindOf(NwIcon::Class()) ? static_cast<NwIcon*>(object)->displayPanel()
                                             : nullptr;
}

} // namespace

// With no origin there is nothing to follow, so every setting is local from the start.
DisplayPanel::DisplayPanel(bool hasOrigin) : flags_(hasOrigin ? 0 : allLocal) {}

DisplayPanel::DisplayPanel(const DisplayPanel& origin, int mode, NwIcon* icon)
    : width_(origin.width_), height_(origin.height_), x_(origin.x_), y_(origin.y_),
      frameColor_(origin.frameColor_), bgColor_(origin.bgColor_) {
    // A new class owns all its settings, a duplicate owns those its origin owned, and in any other
    // mode the panel owns none and follows the origin.
    const std::uint8_t locals = mode == NwObj::modeNewClass    ? allLocal
                                : mode == NwObj::modeDuplicate ? origin.flags_ & allLocal
                                                               : 0;
    // The active state is copied, but no element is bound here; that is left to connectElements.
    flags_ = static_cast<std::uint8_t>((origin.flags_ & active) | locals);
    elements_.resize(origin.elements_.size());
    for (std::size_t i = origin.elements_.size(); i-- > 0;) {
        elements_[i] = origin.elements_[i]->cloneFor(icon);
        // Local elements must not share data with the origin, or an edit of one panel would show
        // in the other.
        if (flags_ & elementsLocal)
            elements_[i]->makeOwnCopy();
    }
}

DisplayPanel::~DisplayPanel() = default;

void DisplayPanel::draw(DeviceContext& dc, DeviceContext::Point reference) const {
    const std::int32_t left = reference.x + x_;
    const std::int32_t top = reference.y + y_;
    const std::int32_t right = left + width_;
    const std::int32_t bottom = top + height_;
    if (bgColor_ != transparentColor)
        dc.fillRect(left, top, right, bottom, themed(bgColor_, true));
    if (frameColor_ != transparentColor) {
        dc.setPen(DeviceContext::solid, 1, themed(frameColor_, false));
        // The frame runs inside the panel: with left at 100 and a width of 40, right is 140 and
        // the line is at 139. The first corner is repeated to close it.
        const DeviceContext::Point corners[] = {{left, top},
                                                {right - 1, top},
                                                {right - 1, bottom - 1},
                                                {left, bottom - 1},
                                                {left, top}};
        dc.polyline(corners);
    }
    if (elements_.empty())
        return;
    dc.setFont(smallFontFamily, smallFontPoints);
    dc.setBackgroundColor(white);
    // Elements are placed from the panel's corner and cut at its edges. The clip must be ended
    // after the last element, or later drawing would stay confined to the panel.
    dc.beginClip(left, top, right, bottom);
    for (const auto& element : elements_)
        element->draw(dc, {left, top});
    dc.endClip();
}

bool DisplayPanel::updateValues() {
    bool changed = false;
    for (std::size_t i = elements_.size(); i-- > 0;)
        changed |= elements_[i]->updateValue();
    return changed;
}

void DisplayPanel::connectElements() {
    for (std::size_t i = elements_.size(); i-- > 0;)
        elements_[i]->connect();
}

void DisplayPanel::disconnectElements() {
    for (const auto& element : elements_)
        element->disconnect();
}

void DisplayPanel::setActive(bool value, NwIcon& icon) {
    if (value) {
        connectElements();
    } else {
        // The panel is erased while it still shows.
        icon.redrawDisplayPanel();
        disconnectElements();
    }
    // Set only after the redraw above, which needs the panel to count as active still.
    setFlag(active, value);
    // Passes the state down the derivation tree. A derived panel with its own active setting is
    // skipped, and the icons below it are not reached through it.
    for (std::int32_t i = 0; i < icon.derivativeCount(); ++i) {
        NwObj* derived = icon.derivativeAt(i);
        if (DisplayPanel* panel = panelOf(derived); panel && !(panel->flags_ & activeLocal))
            panel->setActive(value, static_cast<NwIcon&>(*derived));
    }
}

void DisplayPanel::takeOver(const DisplayPanel& origin, NwIcon* icon) {
    // Replaces the active bit alone and keeps the local flags that share the byte.
    if (!(flags_ & activeLocal))
        flags_ = static_cast<std::uint8_t>((flags_ & ~active) | (origin.flags_ & active));
    if (!(flags_ & positionLocal))
        x_ = origin.x_, y_ = origin.y_;
    if (!(flags_ & sizeLocal))
        width_ = origin.width_, height_ = origin.height_;
    if (!(flags_ & frameColorLocal))
        frameColor_ = origin.frameColor_;
    if (!(flags_ & bgColorLocal))
        bgColor_ = origin.bgColor_;
    if (flags_ & elementsLocal)
        return;
    // While the model is loading nothing is bound here, even for an active panel.
    const bool bindNew = isActive() && Palete::modelState() != Palete::modelLoading;
    const std::size_t count = origin.elements_.size();
    if (elements_.size() > count)
        elements_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const DashboardElement& theirs = *origin.elements_[i];
        // An element of the same type at the same place is kept, so an unchanged text keeps its
        // channel. If this panel has Text, LED and the origin Text, Bar, LED, the Text takes over,
        // the LED gives way to a Bar, and a new LED is appended.
        if (i < elements_.size() && elements_[i]->elementType() == theirs.elementType()) {
            elements_[i]->takeOver(theirs, bindNew);
            continue;
        }
        auto clone = theirs.cloneFor(icon);
        if (bindNew)
            clone->connect();
        if (i < elements_.size())
            elements_[i] = std::move(clone);
        else
            elements_.push_back(std::move(clone));
    }
}

// Parts the elements from the origin's: takeOver then leaves them alone, and changes to their data
// no longer reach panels that shared it.
void DisplayPanel::makeElementsLocal() {
    flags_ |= elementsLocal;
    for (const auto& element : elements_)
        element->makeOwnCopy();
}

bool DisplayPanel::addElement(std::unique_ptr<DashboardElement> element, NwIcon* icon) {
    // A full panel refuses the element, which is destroyed on return because the panel was given
    // ownership.
    if (elements_.size() >= maxElements)
        return false;
    element->setIcon(icon);
    elements_.push_back(std::move(element));
    return true;
}

bool DisplayPanel::needsWriting(bool hasOrigin) const {
    // A panel that follows its origin in everything has nothing of its own to store.
    if (!(flags_ & allLocal))
        return false;
    const DisplayPanel fresh(false);
    const bool asNew = elements_.empty() && !isActive() && x_ == fresh.x_ && y_ == fresh.y_ &&
                       width_ == fresh.width_ && height_ == fresh.height_ &&
                       frameColor_ == fresh.frameColor_ && bgColor_ == fresh.bgColor_;
    // With an origin, a local setting is written even if it equals the default, since otherwise
    // the origin's would replace it on reading. Without one, a panel like a new one can be left
    // out.
    return hasOrigin || !asNew;
}

void DisplayPanel::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("Dashboard");
    if (flags_ & activeLocal) {
        writer.writeKeyword("Active");
        writer.writeBool(isActive());
    }
    if (flags_ & positionLocal) {
        writer.writeKeyword("Pos");
        writer.writeSpacedInt(x_);
        writer.writeSpacedInt(y_);
    }
    if (flags_ & sizeLocal) {
        writer.writeKeyword("Size");
        writer.writeSpacedInt(width_);
        writer.writeSpacedInt(height_);
    }
    if (flags_ & frameColorLocal) {
        writer.writeKeyword("FrameColor");
        writer.writeSpacedInt(static_cast<int>(frameColor_));
    }
    if (flags_ & bgColorLocal) {
        writer.writeKeyword("BgColor");
        writer.writeSpacedInt(static_cast<int>(bgColor_));
    }
    if (flags_ & elementsLocal) {
        writer.beginBlock("Elements");
        // Written in list order, which readElements restores by appending; the order also decides
        // what is drawn over what.
        for (const auto& element : elements_) {
            writer.beginBlock(DashboardElement::keywordOf(element->elementType()));
            element->writeTo(writer);
            writer.endBlock();
        }
        writer.endBlock();
    }
    writer.endBlock();
}

void DisplayPanel::readFrom(ObjFileReader& reader, NwIcon* icon) {
    reader.readBlockKeywords([&](std::string_view key) {
        return reader.readTableKey(key, panelKeywords, [&](const PanelKeyword& entry) {
            switch (entry.id) {
            case activeKey:
                setFlag(active, reader.readBool());
                // A keyword present in the file makes its setting local, the counterpart of
                // writeTo writing only local ones. The elements are not bound during reading.
                flags_ |= activeLocal;
                break;
            case posKey: {
                // Read into a variable first, because C++ does not fix the order in which
                // arguments are evaluated and two reads in one call could swap x and y.
                const int x = reader.readInt();
                setPosition(coordinate(x), coordinate(reader.readInt()));
                flags_ |= positionLocal;
                break;
            }
            case sizeKey: {
                const int width = reader.readInt();
                setSize(extent(width), extent(reader.readInt()));
                flags_ |= sizeLocal;
                break;
            }
            case frameColorKey:
                frameColor_ = static_cast<Color>(reader.readInt());
                flags_ |= frameColorLocal;
                break;
            case bgColorKey:
                bgColor_ = static_cast<Color>(reader.readInt());
                flags_ |= bgColorLocal;
                break;
            case elementsKey:
                flags_ |= elementsLocal;
                readElements(reader, icon);
                break;
            }
        });
    });
}

void DisplayPanel::readElements(ObjFileReader& reader, NwIcon* icon) {
    reader.readBlockKeywords([&](std::string_view key) {
        auto element = DashboardElement::create(DashboardElement::typeOfKeyword(key));
        // An unknown keyword gives no element and is left unconsumed for the block reader to deal
        // with.
        if (!element)
            return false;
        reader.consumeKeyword();
        element->readFrom(reader);
        // The element's block has been read by now, so the reader stays in step even when a full
        // panel drops the element.
        addElement(std::move(element), icon);
        return true;
    });
}
