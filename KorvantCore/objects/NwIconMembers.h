// The ids of NwIcon's members and reader keywords, each named once: NwIconMembers.cpp lists the
// member rows and performs the members by them, NwIconFile.cpp lists the keyword rows and reads
// keywords by them.
#pragma once

#include "KorvantCore/objects/NwIcon.h"

#include <cstdint>
#include <utility>

namespace NwIconMember {
enum Id : std::int32_t {
    existsIcon = 1,
    turnIcon = 2,
    resetIcon = 3,
    inheritSizeAndOrientation = 4,
    setPixel = 5,
    getPixel = 6,
    currIconTransparent = 7,
    mirrorY = 8,
    mirrorX = 9,
    openImg = 10,
    closeImg = 11,
    createAttr = 12,
    setAttrType = 13,
    deleteAttr = 14,
    numAttr = 15,
    getAttrName = 16,
    getAttrType = 17,
    getAttrValue = 18,
    setAttrValue = 19,
    getAttrNo = 20,
    getCurrIcon = 21,
    getCurrIconNo = 22,
    setCurrIcon = 23,
    setCurrIconFromClipboard = 24,
    putIconToClipboard = 25,
    createIcon = 26,
    deleteIcon = 27,
    setIconFromFile = 28,
    saveIconToFile = 29,
    zoomX = 30,
    zoomY = 31,
    getIconSize = 32,
    setIconSize = 33,
    iconRotation = 34,
    objectAngle = 35,
    objectMirrored = 36,
    getRefPoint = 37,
    setRefPoint = 38,
    getBoundingBox = 39,
    setAniPoint = 40,
    setAniLine = 41,
    moveAniPoint = 42,
    delAniPoint = 43,
    delAniPoints = 44,
    getAniPoints = 45,
    linkAniPoint = 46,
    unlinkAniPoint = 47,
    numAnimationEvents = 48,
    currIcon = 50,
    currIconNo = 51,
    label = 54,
    redraw = 55,
    statusWithIcons = 56,
    rotateAroundRefPoint = 57,
    rotateUnits = 58,
    displayPanel = 59,
};
} // namespace NwIconMember

namespace NwIconKeyword {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    name = 1,
    label,
    statusWithIcons,
    rotationCentre,
    rotateUnits,
    icons,
    stateIcon,
    dashboard,
};
} // namespace NwIconKeyword

// The three display flags with their own-flags, in the order of their keywords.
inline constexpr std::pair<NwIcon::IconFlag, NwIcon::OwnFlag> displayFlags[] = {
    {NwIcon::statusWithIcons, NwIcon::ownStatusWithIcons},
    {NwIcon::rotateAroundRefPoint, NwIcon::ownRotateAroundRefPoint},
    {NwIcon::rotateUnits, NwIcon::ownRotateUnits},
};
