// A node drawn along a poly-curve: the base of the length-oriented building blocks, whose
// behaviour lives in their carrier and element. The node keeps the width the curve is drawn
// with, and hands the length of its line to the element and hears of its changes.
#pragma once

#include "KorvantCore/objects/Node.h"

#include <cstdint>

class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API NwPolyNode : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    static constexpr double defaultWidth = 1;
    static constexpr std::uint32_t negativeWidthMessage = 8621;

    NwPolyNode(NwPolyNode* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;

    // The width the curve is drawn with; own unless it follows the origin's.
    double width() const { return width_; }
    bool ownsWidth() const { return ownWidth_; }
    // A negative width is refused with the message's number.
    bool setWidth(double width, std::uint32_t& message);
    // The length of the line: the element's, which keeps it.
    double lineLength() const;
    // The positions at which a unit is shown along the line: one for each unit of the
    // frame's coordinates that the line is long.
    int animationStepCount() const;

    // The node's own keys inside its block.
    void writePolyKeys(ObjFileWriter& writer) const;
    bool readPolyKey(ObjFileReader& reader, const char* keyword);

private:
    double width_ = defaultWidth;
    bool ownWidth_ = true;
};
