// The members through which methods turn and mirror an object's icon, change the current
// icon's picture, and edit its animation structures. Coordinates in methods count from 1,
// the icon's own from 0.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwIconMembers.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/ModelFolderAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// The index is not checked here, so callers may ask only for arguments the call has. Coordinates
// come back still counted from 1.
std::int32_t integerArgument(const MemberAccess& request, std::int32_t index) {
    return truncatedInt32(request.arguments[index]->numericValue());
}

// Expects positions counted from 0: in an icon 32 wide, x runs from 0 to 31, so a method may pass
// 1 to 32.
bool insideImage(const IconTable::Icon& icon, std::int32_t x, std::int32_t y) {
    return x >= 0 && y >= 0 && x < icon.width && y < icon.height;
}

// For members that hand values back through their arguments. Testing them before the first write
// keeps a call with one unsuitable argument from filling some variables and then failing.
bool allVariables(const MemberAccess& request) {
    for (std::int32_t i = 0; i < request.argumentCount; ++i)
        if (!request.arguments[i]->isVariable())
            return false;
    return true;
}

// A null string gives an empty path, the same as an empty one. Past the access checks, both file
// members then answer false without reading or writing a file.
std::filesystem::path pathArgument(const MemberAccess& request, std::int32_t index) {
    const char* text = request.arguments[index]->getString();
    return std::filesystem::path(std::u16string(BaseDLL::ConvertToUnicode(text ? text : "")));
}

// Colours in methods are 0xRRGGBB, the picture's have red in the lowest byte.
std::uint32_t swapRedAndBlue(std::uint32_t color) {
    // Green stays and the outer bytes change places: 0xFF8000 becomes 0x0080FF. Applied twice it
    // gives the colour back, so it serves reading and writing alike. Bits above the lowest 24 are
    // dropped, which keeps the result positive as a std::int32_t.
    return ((color & 0xff) << 16) | (color & 0xff00) | ((color >> 16) & 0xff);
}

} // namespace

// Marks the area the icon covers at this moment for repainting in the frame that holds the object.
// A change therefore needs one call before it for the old area and one after it for the new.
// Outside a frame, or in one without a window record, nothing is marked.
void NwIcon::invalidateIcon() {
    auto* frame = dynamic_cast<Network*>(location());
    if (!frame || !frame->windowRecord())
        return;
    if (const std::optional<Rect> area = getIconRect(true))
        frame->addToUpdateRect(*area, 1);
}

// The members below edit the current icon through this function. The change runs at once and no
// more than once, so a lambda may capture locals by reference and move from them. Without a
// current icon nothing runs and the answer is false; a member that ignores the answer then has no
// effect.
template <class Change> bool NwIcon::changeCurrentIcon(Change change) {
    if (!icons_.hasCurrent())
        return false;
    invalidateIcon();
    IconTable::Icon* icon = icons_.editCurrent();
    change(*icon);
    propagateToDerivatives();
    invalidateIcon();
    return true;
}

// The last comparison reports whether the switch really took place instead of relying on setIcon.
// The switch is not undone, so the icon stays current even if a later step of the calling member
// fails.
bool NwIcon::makeIconCurrent(const TransientObject& icon) {
    const std::int32_t index = iconIndexOf(icon);
    if (index < 0 || index >= icons_.count())
        return false;
    setIcon(index);
    return icons_.current() == index;
}

// Null is accepted and stands for a picture that could not be loaded, so callers pass their result
// on unchecked. A current icon must exist, because its transparency is read before
// changeCurrentIcon tests for one; callers ensure this by calling makeIconCurrent first.
bool NwIcon::takeCurrentPicture(std::unique_ptr<IconBitmap> picture) {
    // A bigger picture would make the model file unreadable.
    if (!picture || picture->width() < 1 || picture->height() < 1 ||
        picture->width() > IconTable::Icon::maxSide || picture->height() > IconTable::Icon::maxSide)
        return false;
    picture->setTransparent(icons_.currentIcon().transparent);
    return changeCurrentIcon([&](IconTable::Icon& icon) {
        // This has to come first, because the limits below use the icon's size with the new
        // picture. A reference point at x 40 ends at 31 when the picture is 32 wide.
        icon.setBitmap(std::move(picture));
        // What lay beyond the new picture moves onto its last column or row.
        icon.refX = std::min(icon.refX, icon.width - 1);
        icon.refY = std::min(icon.refY, icon.height - 1);
        for (AniObject& structure : icon.structures)
            structure.clampInto(icon.width, icon.height);
    });
}

// False means that the id is none of the placement members and that the result is untouched. True
// means the call is finished, even if it ended in an error.
bool NwIcon::accessPlacementMember(std::int32_t id, MemberAccess& request) {
    if (id != NwIconMember::turnIcon && id != NwIconMember::resetIcon &&
        id != NwIconMember::mirrorY && id != NwIconMember::mirrorX &&
        id != NwIconMember::inheritSizeAndOrientation)
        return false;
    // The angle is in degrees, a quarter turn by default. The members other than turnIcon keep the
    // 90 merely to pass the check below; they do not use it.
    const double degrees = id == NwIconMember::turnIcon && request.argumentCount >= 1
                               ? request.arguments[0]->numericValue()
                               : 90.0;
    // A turn by no number would leave the placement without one.
    if (!std::isfinite(degrees)) {
        request.result->setErrorId(CommonMessages::outOfRange);
        return true;
    }
    invalidateIcon();
    switch (id) {
    case NwIconMember::turnIcon:
        // changePlacement gets radians here: 90 degrees become about 1.5708.
        changePlacement(turnBy, degrees * std::numbers::pi / 180.0);
        break;
    case NwIconMember::resetIcon:
        changePlacement(resetTurn);
        break;
    case NwIconMember::mirrorY:
        changePlacement(mirrorInX);
        break;
    case NwIconMember::mirrorX:
        changePlacement(mirrorInY);
        break;
    default:
        inheritPlacementFromOrigin();
        break;
    }
    invalidateIcon();
    request.result->setVoid();
    return true;
}

// True means the id was handled, with the outcome or an error in the result; false is left for ids
// this switch does not know. Members that change the icon go through changeCurrentIcon, so
// repainting and derived objects are taken care of there.
bool NwIcon::accessPictureMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    switch (id) {
    case NwIconMember::redraw:
        invalidateIcon();
        redrawDisplayPanel();
        result.setVoid();
        return true;
    case NwIconMember::setIconFromFile:
    case NwIconMember::setCurrIconFromClipboard: {
        if (!makeIconCurrent(*request.arguments[0])) {
            result.setBoolean(false);
            return true;
        }
        std::unique_ptr<IconBitmap> picture;
        if (id == NwIconMember::setIconFromFile) {
            const std::filesystem::path path = pathArgument(request, 1);
            // On refusal the member ends before the file is read, though the icon has already been
            // made current.
            if (ModelFolderAccess::refuseForMember(request, path))
                return true;
            // An empty name would ask the user through a file dialog.
            bool cancelled = false;
            if (!path.empty())
                picture = importImageFile(path, cancelled);
        } else {
            picture = std::make_unique<IconBitmap>();
            // A failed paste drops the bitmap, so takeCurrentPicture sees null and answers false,
            // just as after a failed import.
            if (!picture->pasteFromClipboard())
                picture.reset();
        }
        result.setBoolean(takeCurrentPicture(std::move(picture)));
        return true;
    }
    case NwIconMember::saveIconToFile:
    case NwIconMember::putIconToClipboard: {
        if (!makeIconCurrent(*request.arguments[0])) {
            result.setBoolean(false);
            return true;
        }
        if (id == NwIconMember::saveIconToFile && Interpreter::refuseComputerAccess(request))
            return true;
        const IconTable::Icon& icon = icons_.currentIcon();
        // Owns the black substitute for an icon without a picture. It is declared out here because
        // the plain pointer below may refer to it until the copy or save is done.
        std::unique_ptr<IconBitmap> black;
        const IconBitmap* picture = icon.bitmap.get();
        if (!picture) {
            black = IconBitmap::create(icon.width, icon.height);
            black->fill(0);
            black->setTransparent(icon.transparent);
            picture = black.get();
        }
        if (id == NwIconMember::putIconToClipboard) {
            result.setBoolean(picture->copyToClipboard());
            return true;
        }
        const char* format =
            request.argumentCount >= 3 ? request.arguments[2]->getString() : nullptr;
        const std::filesystem::path path = pathArgument(request, 1);
        result.setBoolean(!path.empty() && picture->saveImageFile(path, format ? format : ""));
        return true;
    }
    case NwIconMember::getBoundingBox: {
        if (!allVariables(request)) {
            result.setErrorId(expectingVariableMessage);
            return true;
        }
        // Without a rectangle a default one stands in, so the four variables are still written.
        // The last two receive width and height, not the far corner: left 10 and right 42 give 32.
        const Rect area = getIconRect(true).value_or(Rect{});
        request.arguments[0]->writeRealResult(area.left);
        request.arguments[1]->writeRealResult(area.top);
        request.arguments[2]->writeRealResult(area.right - area.left);
        request.arguments[3]->writeRealResult(area.bottom - area.top);
        result.setVoid();
        return true;
    }
    case NwIconMember::getIconSize:
    case NwIconMember::getRefPoint: {
        if (!allVariables(request)) {
            result.setErrorId(expectingVariableMessage);
            return true;
        }
        // Without a current icon both variables get 0. As a reference point that cannot be
        // mistaken for the first column or row, which is reported as 1.
        const IconTable::Icon* icon = icons_.hasCurrent() ? &icons_.currentIcon() : nullptr;
        if (id == NwIconMember::getIconSize) {
            request.arguments[0]->writeRealResult(icon ? icon->width : 0);
            request.arguments[1]->writeRealResult(icon ? icon->height : 0);
        } else {
            request.arguments[0]->writeRealResult(icon ? icon->refX + 1 : 0);
            request.arguments[1]->writeRealResult(icon ? icon->refY + 1 : 0);
        }
        result.setVoid();
        return true;
    }
    case NwIconMember::setIconSize: {
        const std::int32_t width = integerArgument(request, 0);
        const std::int32_t height = integerArgument(request, 1);
        // The lambda reports through this variable: resize judges the size, and 0 stands for
        // success. It also stays 0 without a current icon, so the call then ends with neither
        // error nor effect.
        std::uint32_t message = 0;
        changeCurrentIcon([&](IconTable::Icon& icon) { message = icon.resize(width, height); });
        if (message)
            result.setErrorId(message);
        else
            result.setVoid();
        return true;
    }
    case NwIconMember::setRefPoint: {
        const std::int32_t x = integerArgument(request, 0) - 1;
        const std::int32_t y = integerArgument(request, 1) - 1;
        // Here the position already counts from 0: a method's 1, 1 is the icon's 0, 0. Without a
        // current icon the test is skipped and changeCurrentIcon does nothing.
        if (icons_.hasCurrent() && !insideImage(icons_.currentIcon(), x, y)) {
            result.setErrorId(outsideImageMessage);
            return true;
        }
        changeCurrentIcon([&](IconTable::Icon& icon) {
            icon.refX = x;
            icon.refY = y;
        });
        result.setVoid();
        return true;
    }
    case NwIconMember::getPixel:
    case NwIconMember::setPixel: {
        const std::int32_t x = integerArgument(request, 0) - 1;
        const std::int32_t y = integerArgument(request, 1) - 1;
        // A missing current icon counts as outside, because the lines below refer to it without
        // asking again.
        if (!icons_.hasCurrent() || !insideImage(icons_.currentIcon(), x, y)) {
            result.setErrorId(outsideImageMessage);
            return true;
        }
        const IconTable::Icon& shown = icons_.currentIcon();
        const IconBitmap* picture = shown.bitmap.get();
        const bool inPicture = picture && x < picture->width() && y < picture->height();
        if (id == NwIconMember::getPixel) {
            // An icon without a picture is drawn black.
            result.setInteger(inPicture ? std::int32_t(swapRedAndBlue(picture->pixel(x, y))) : 0);
            return true;
        }
        const std::uint32_t color = swapRedAndBlue(std::uint32_t(integerArgument(request, 2)));
        changeCurrentIcon([&](IconTable::Icon& icon) {
            std::unique_ptr<IconBitmap> changed;
            // The pixel goes into a copy, which setBitmap then installs. Where no picture lies
            // under the position, a black one of the icon's full size is begun, so that x and y
            // fall within it.
            if (inPicture) {
                changed = std::make_unique<IconBitmap>(*picture);
            } else {
                changed = IconBitmap::create(icon.width, icon.height);
                changed->fill(0);
                changed->setTransparent(icon.transparent);
            }
            changed->setPixel(x, y, color);
            icon.setBitmap(std::move(changed));
        });
        result.setVoid();
        return true;
    }
    case NwIconMember::currIconTransparent:
        if (!write) {
            result.setBoolean(icons_.hasCurrent() && icons_.currentIcon().transparent);
            return true;
        }
        changeCurrentIcon([&](IconTable::Icon& icon) {
            icon.transparent = request.assigned->getInteger() != 0;
            // Icon and bitmap each hold the flag, and the two must agree. Assigning the value they
            // already have makes no copy. Without a bitmap the icon alone keeps the flag, and
            // takeCurrentPicture later gives it to a new picture.
            if (icon.bitmap && icon.bitmap->transparent() != icon.transparent) {
                auto changed = std::make_unique<IconBitmap>(*icon.bitmap);
                changed->setTransparent(icon.transparent);
                icon.setBitmap(std::move(changed));
            }
        });
        return true;
    default:
        return false;
    }
}

// Methods name a structure by its place in the list, counted from 1, so deleting one shifts the
// numbers of those after it. True means the call was handled, even with an error. False comes back
// for unknown ids, and can also come from setAniPoint and setAniLine when there is no current
// icon.
bool NwIcon::accessStructureMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    if (id == NwIconMember::numAnimationEvents) {
        if (!write) {
            result.setInteger(icons_.hasCurrent() ? icons_.currentIcon().numEvents : 0);
            return true;
        }
        const std::int32_t events = truncatedInt32(request.assigned->numericValue());
        const NwIcon* origin = originIcon();
        changeCurrentIcon([&](IconTable::Icon& icon) {
            if (events >= 0) {
                // The limit is applied before narrowing, since a raw 300 would wrap to 44 in eight
                // bits. 0 is a value like any other; negative numbers alone go back to the
                // origin's.
                icon.numEvents = std::uint8_t(std::min(events, int{IconTable::Icon::mostEvents}));
                icon.numEventsSet = true;
                return;
            }
            // The origin's icon of the same number, or the default.
            const std::int32_t index = icons_.current();
            // The origin's list may be shorter than this one: index 3 needs at least four icons
            // there.
            icon.numEvents = origin && index < origin->icons_.count()
                                 ? origin->icons_.at(index).numEvents
                                 : std::uint8_t{1};
            icon.numEventsSet = false;
        });
        return true;
    }
    if (id == NwIconMember::setAniPoint) {
        const std::int32_t x = integerArgument(request, 0) - 1;
        const std::int32_t y = integerArgument(request, 1) - 1;
        if (!icons_.hasCurrent())
            return false;
        if (icons_.currentIcon().structures.size() >= IconTable::Icon::maxStructures) {
            result.setErrorId(tooManyStructuresMessage);
            return true;
        }
        if (!insideImage(icons_.currentIcon(), x, y)) {
            result.setErrorId(outsideImageMessage);
            return true;
        }
        changeCurrentIcon([&](IconTable::Icon& icon) {
            // A point is a structure with a single entry; moveAniPoint later tells points from
            // lines by that length.
            icon.structures.emplace_back(std::vector<AniObject::Point>{{x, y}});
        });
        // The new structure is the last one, so the count is also its number for the members that
        // move, link or delete it.
        result.setInteger(std::int32_t(icons_.currentIcon().structures.size()));
        return true;
    }
    if (id == NwIconMember::setAniLine) {
        // Frames alone take lines: no class here shows its units along them.
        if (!isKindOf(Network::Class())) {
            result.setErrorId(structureKindRefusedMessage);
            return true;
        }
        if (!icons_.hasCurrent())
            return false;
        // Only a frame shows more than one line.
        const std::size_t most = isKindOf(Network::Class()) ? IconTable::Icon::maxStructures : 1;
        if (icons_.currentIcon().structures.size() >= most) {
            result.setErrorId(tooManyStructuresMessage);
            return true;
        }
        // Coordinates come in pairs: for 5 arguments the message gives 5 as passed and 6 as
        // expected.
        if (request.argumentCount % 2 != 0) {
            result.setError(wrongArgumentCountMessage,
                            ResMessage::loadUtf8With3(
                                wrongArgumentCountMessage,
                                MsgArg::fromString(request.name ? request.name->getText() : ""),
                                MsgArg::fromInt(request.argumentCount),
                                MsgArg::fromInt(request.argumentCount + 1))
                                .formatUtf8());
            return true;
        }
        // The points are gathered and checked before the icon is touched, so one outside the image
        // ends the call with the list as it was.
        std::vector<AniObject::Point> points;
        for (std::int32_t i = 0; i + 1 < request.argumentCount; i += 2) {
            const AniObject::Point point{integerArgument(request, i) - 1,
                                         integerArgument(request, i + 1) - 1};
            if (!insideImage(icons_.currentIcon(), point.x, point.y)) {
                result.setErrorId(outsideImageMessage);
                return true;
            }
            points.push_back(point);
        }
        changeCurrentIcon(
            [&](IconTable::Icon& icon) { icon.structures.emplace_back(std::move(points)); });
        result.setInteger(std::int32_t(icons_.currentIcon().structures.size()));
        return true;
    }
    if (id == NwIconMember::delAniPoints) {
        changeCurrentIcon([](IconTable::Icon& icon) {
            icon.structures.clear();
            // Inherited structures are counted as part of the list, so their number must fall to 0
            // with it.
            icon.numInherited = 0;
        });
        result.setBoolean(true);
        return true;
    }
    if (id != NwIconMember::moveAniPoint && id != NwIconMember::delAniPoint &&
        id != NwIconMember::unlinkAniPoint && id != NwIconMember::linkAniPoint)
        return false;
    const std::int32_t number = integerArgument(request, 0);
    // A number below 1 is an error, whereas one past the end of the list merely gives false. This
    // test also keeps the subtraction for the index from going below 0.
    if (number < 1 || (id == NwIconMember::linkAniPoint && integerArgument(request, 2) < 1)) {
        result.setErrorId(structuresFromOneMessage);
        return true;
    }
    if (!icons_.hasCurrent() || std::size_t(number) > icons_.currentIcon().structures.size()) {
        result.setBoolean(false);
        return true;
    }
    const std::size_t index = std::size_t(number - 1);
    switch (id) {
    case NwIconMember::delAniPoint:
        changeCurrentIcon([&](IconTable::Icon& icon) {
            icon.structures.erase(icon.structures.begin() + std::ptrdiff_t(index));
            // The inherited structures are the first numInherited entries. With 2 inherited among
            // 5, deleting number 2 leaves 1 inherited, while deleting number 4 leaves the count at
            // 2.
            if (index < icon.numInherited)
                --icon.numInherited;
        });
        break;
    case NwIconMember::linkAniPoint: {
        NwObj* target = request.arguments[1]->getObjectIfObject();
        if (!target || !target->liesIn(*this) || !target->isKindOf(NwIcon::Class())) {
            result.setError(onlyEditableIconsMessage,
                            ResMessage::loadUtf8With1(
                                onlyEditableIconsMessage,
                                MsgArg::fromString(request.name ? request.name->getText() : ""))
                                .formatUtf8());
            return true;
        }
        const auto targetPoint = static_cast<std::int16_t>(integerArgument(request, 2) - 1);
        changeCurrentIcon([&](IconTable::Icon& icon) {
            // A point of the object shows through one structure only.
            for (AniObject& structure : icon.structures)
                if (structure.link() == target && structure.linkIndex() == targetPoint)
                    structure.setLink(nullptr, -1);
            // This must follow the loop: if the structure already held the same link, clearing
            // afterwards would remove it again.
            icon.structures[index].setLink(target, targetPoint);
        });
        break;
    }
    case NwIconMember::unlinkAniPoint:
        changeCurrentIcon(
            [&](IconTable::Icon& icon) { icon.structures[index].setLink(nullptr, -1); });
        break;
    case NwIconMember::moveAniPoint: {
        // The count includes the structure's own number, so one pair makes 3 arguments and two
        // pairs make 5.
        const std::int32_t passed = request.argumentCount;
        const bool isPoint = icons_.currentIcon().structures[index].points().size() == 1;
        // Except in frames, a point takes one pair and a line at least two.
        if (!isKindOf(Network::Class()) && (isPoint ? passed != 3 : passed < 5)) {
            const std::uint32_t message =
                isPoint ? wrongArgumentCountMessage : tooFewArgumentsMessage;
            result.setError(message,
                            ResMessage::loadUtf8With3(
                                message,
                                MsgArg::fromString(request.name ? request.name->getText() : ""),
                                MsgArg::fromInt(passed), MsgArg::fromInt(isPoint ? 3 : 5))
                                .formatUtf8());
            return true;
        }
        const IconTable::Icon& shown = icons_.currentIcon();
        std::vector<AniObject::Point> points;
        bool outside = false;
        // Argument 0 is the structure's number, so the pairs start at 1: with 5 arguments, i takes
        // the values 1 and 3.
        for (std::int32_t i = 1; i + 1 < passed; i += 2) {
            AniObject::Point point{integerArgument(request, i) - 1,
                                   integerArgument(request, i + 1) - 1};
            // Reported, and kept at the corner so that the structure stays whole.
            if (!insideImage(shown, point.x, point.y)) {
                outside = true;
                point = {};
            }
            points.push_back(point);
        }
        changeCurrentIcon(
            [&](IconTable::Icon& icon) { icon.structures[index].setPoints(std::move(points)); });
        // The points are stored by now, so unlike in setAniLine this error does not mean that the
        // structure kept its old shape.
        if (outside) {
            result.setErrorId(outsideImageMessage);
            return true;
        }
        break;
    }
    default:
        break;
    }
    result.setBoolean(true);
    return true;
}
