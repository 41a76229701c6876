/*
 * Keeps an icon object's pictures, the index of the current one and the 2×2 matrix that turns and
 * sizes it. They sit in a copy-on-write record that a derived object's table can share with its
 * origin. The marks ownEntries_, currentLocal_ and matrixFlags_ tell which parts are the table's
 * own: inheritFrom refreshes the others, and writeTo stores only the marked ones. An edit of the
 * pictures first gives the table its own list, so that the origin's is not altered. After
 * readFrom, resolveLinks and the phases of afterLoad complete what was read.
 */
#include "KorvantCore/displays/IconTable.h"

#include "KorvantBase/PhysDate.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// Codes -14 to -1, in this order.
const SpelledName stateNames[IconTable::stateIconCount] = {
    {ZYQ_TableString::queued, "energy_standby"},
    {ZYQ_TableString::queued, "energy_off"},
    {ZYQ_TableString::queued, "powering_up_down"},
    {ZYQ_TableString::queued, "res_not_avail"},
    {ZYQ_TableString::queued, "setup"},
    {ZYQ_TableString::queued, "working"},
    {ZYQ_TableString::queued, "tractor"},
    {ZYQ_TableString::queued, "no_entry"},
    {ZYQ_TableString::queued, "Unplanned"},
    {ZYQ_TableString::queued, "waiting"},
    {ZYQ_TableString::queued, "stopped"},
    {ZYQ_TableString::queued, "pause"},
    {ZYQ_TableString::queued, "failed"},
    {ZYQ_TableString::queued, "operational"},
};

const SpelledName defaultIconName(ZYQ_TableString::queued, "Default");

enum MultIcnKeyword { currentKeyword, iconsKeyword, matrixKeyword, unknownKeyword };

MultIcnKeyword multIcnKeyword(std::string_view keyword) {
    if (keyword == "CurrImg")
        return currentKeyword;
    if (keyword == "img_vec")
        return iconsKeyword;
    if (keyword == "matrix")
        return matrixKeyword;
    return unknownKeyword;
}

} // namespace

// The code must lie between -14 and -1 and is not checked: -14 gives index 0, -1 gives 13.
const SpelledName& IconTable::stateIconName(int code) {
    return stateNames[code + stateIconCount];
}

std::uint64_t IconTable::changes_ = 0;

CopyOnWrite<IconTable::Shown> IconTable::noShown() {
    return {};
}

// Without an origin, mode 3 starts with an empty list and nothing local, other modes with the
// default picture. With one, mode 2 makes everything local and other modes copy the origin's
// marks; only the icons are copied here, and the current index and matrix are left as they are.
void IconTable::setUp(const IconTable* origin, int mode) {
    if (!origin) {
        if (mode == 3) {
            shown_.edit().icons = std::make_shared<IconList>();
            ownEntries_ = currentLocal_ = false;
            matrixFlags_ = 0;
        } else {
            makeDefault();
        }
        return;
    }
    if (mode == 2) {
        ownEntries_ = currentLocal_ = true;
        matrixFlags_ = rotationLocal | scaleLocal;
    } else {
        ownEntries_ = origin->ownEntries_;
        currentLocal_ = origin->currentLocal_;
        matrixFlags_ = origin->matrixFlags_;
    }
    if (ownEntries_)
        takeOwnList(origin->list().icons);
}

void IconTable::makeDefault() {
    takeOwnList({TolvaneImage::blackDefault(defaultIconName)});
    currentLocal_ = true;
    matrixFlags_ = rotationLocal | scaleLocal;
}

// Multiplies the matrix from the left by a rotation, the angle in radians: a quarter turn makes 1,
// 0, 0, 1 into 0, -1, 1, 0. The columns keep their lengths, so zoomX and zoomY stay and only the
// turn becomes local.
void IconTable::turn(double angle) {
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    const auto [a, b, c, d] = matrix();
    setMatrix({float(cosine * a - sine * c), float(cosine * b - sine * d),
               float(sine * a + cosine * c), float(sine * b + cosine * d)});
    matrixFlags_ |= rotationLocal;
}

// Negates one row, the first for inX and else the second: 1, 0, 0, 1 becomes -1, 0, 0, 1 or 1, 0,
// 0, -1. The zooms do not change.
void IconTable::mirror(bool inX) {
    const std::size_t first = inX ? 0 : 2;
    std::array<float, 4> mirrored = matrix();
    mirrored[first] = -mirrored[first];
    mirrored[first + 1] = -mirrored[first + 1];
    setMatrix(mirrored);
    // Mirrored upside down, an icon is also turned.
    matrixFlags_ |= inX ? scaleLocal : rotationLocal | scaleLocal;
}

void IconTable::scale(float factor) {
    std::array<float, 4> scaled = matrix();
    for (float& entry : scaled)
        entry *= factor;
    setMatrix(scaled);
    matrixFlags_ |= scaleLocal;
}

// Each factor goes to one column, so fx multiplies zoomX and fy zoomY even when the icon is
// turned.
void IconTable::scaleColumns(float fx, float fy) {
    const auto [a, b, c, d] = matrix();
    setMatrix({a * fx, b * fy, c * fx, d * fy});
    matrixFlags_ |= scaleLocal;
}

// Divides each column by its length, which keeps the turn: a first column of 3 and 4 has length 5
// and becomes 0.6 and 0.8. A column of length 0 is left alone to avoid dividing by zero.
void IconTable::scaleToOne() {
    const auto x = float(zoomX());
    const auto y = float(zoomY());
    std::array<float, 4> unit = matrix();
    if (x > 0.0f) {
        unit[0] /= x;
        unit[2] /= x;
    }
    if (y > 0.0f) {
        unit[1] /= y;
        unit[3] /= y;
    }
    setMatrix(unit);
    matrixFlags_ |= scaleLocal;
}

// Drops turn and mirroring but keeps the size: 0, -2, 2, 0 has both zooms 2 and becomes 2, 0, 0,
// 2.
void IconTable::resetPlacement() {
    setMatrix({float(zoomX()), 0.0f, 0.0f, float(zoomY())});
    matrixFlags_ |= rotationLocal | scaleLocal;
}

// Clearing both flags lets inheritFrom pass on the origin's placement again.
void IconTable::inheritPlacement(const IconTable& origin) {
    setMatrix(origin.matrix());
    matrixFlags_ &= ~(rotationLocal | scaleLocal);
}

// The length of the matrix's first column, which a turn or mirroring does not change.
double IconTable::zoomX() const {
    return std::hypot(double(matrix()[0]), double(matrix()[2]));
}

double IconTable::zoomY() const {
    return std::hypot(double(matrix()[1]), double(matrix()[3]));
}

void IconTable::makeEntriesOwn() {
    if (!ownEntries_)
        takeOwnList(list().icons);
}

IconTable::Icon* IconTable::editCurrent() {
    return hasCurrent() ? edit(current()) : nullptr;
}

// The pointer leads into the table's own vector, so it must not be kept across appendCopy,
// removeAt or anything that takes a new list. The list is reported as changed now, before the
// caller writes.
IconTable::Icon* IconTable::edit(std::int32_t index) {
    if (index < 0 || index >= count())
        return nullptr;
    makeEntriesOwn();
    list().changed();
    return &list().icons[index];
}

// Puts the icons into a new list object; tables that shared the previous one keep it until they
// inherit again.
void IconTable::takeOwnList(std::vector<Icon> icons) {
    noteChange();
    shown_.edit().icons = std::make_shared<IconList>(std::move(icons));
    ownEntries_ = true;
}

// True only when some icon had to be changed. If all fit, or there are none, the list stays
// shared.
bool IconTable::fitToLoadBay(int type, std::size_t places) {
    const std::vector<Icon>& icons = list().icons;
    if (std::all_of(icons.begin(), icons.end(),
                    [&](const Icon& icon) { return icon.fitsLoadBay(type, places); }))
        return false;
    // Fitted on a copy, because the list may be the origin's.
    std::vector<Icon> fitted = icons;
    for (Icon& icon : fitted)
        icon.fitToLoadBay(type, places);
    takeOwnList(std::move(fitted));
    return true;
}

void IconTable::takeStructuresOf(const IconTable& origin) {
    inheritFrom(origin);
    if (!ownEntries_)
        return;
    std::vector<Icon> taken = list().icons;
    // Icons are paired by position: with five own and three at the origin, the first three take
    // structures and the last two keep theirs.
    const std::size_t shared = std::min(taken.size(), origin.list().icons.size());
    for (std::size_t i = 0; i < shared; ++i) {
        taken[i].structures = origin.list().icons[i].structures;
        // Every structure just taken counts as inherited.
        taken[i].numInherited = static_cast<std::uint16_t>(taken[i].structures.size());
    }
    takeOwnList(std::move(taken));
}

void IconTable::inheritFrom(const IconTable& origin) {
    noteChange();
    // Only whole placements pass on; a half-local one (own turn or own size) keeps its own.
    const bool placementInherited = (matrixFlags_ & (rotationLocal | scaleLocal)) == 0;
    if (!currentLocal_ && placementInherited && !ownEntries_) {
        // Everything is the origin's: its record again, instead of a copy of it.
        shown_ = origin.shown_;
        return;
    }
    // Something is local, so the parts that are not are taken over one by one.
    if (!currentLocal_)
        setCurrent(origin.current());
    if (placementInherited)
        setMatrix(origin.matrix());
    // Shares the origin's list object; no icon is copied.
    if (!ownEntries_)
        shown_.set(&Shown::icons, origin.shown_->icons);
}

// With an equal matrix and the very same list object, the origin's whole record can be shared;
// otherwise only the index is taken.
void IconTable::takeCurrentFrom(const IconTable& origin) {
    if (shown_->matrix == origin.matrix() && shown_->icons == origin.shown_->icons) {
        noteChange();
        shown_ = origin.shown_;
    } else {
        setCurrent(origin.current());
    }
}

// Searches from the end, so of two icons with one name the later is found. Names are compared by
// their table entry, not by their letters.
std::int32_t IconTable::indexOfName(const ZYQ_TableStringEntry* name) const {
    for (std::int32_t i = count() - 1; i >= 0; --i)
        if (at(i).name.getEntry() == name)
            return i;
    return -1;
}

// Asks the derived icons too, by recursion, since one with its own list can hold names that this
// object lacks.
bool IconTable::nameIsFree(const NwIcon& object, const ZYQ_TableStringEntry* name) {
    if (object.icons().indexOfName(name) >= 0)
        return false;
    for (std::int32_t i = 0; i < object.derivativeCount(); ++i) {
        const NwObj* derived = object.derivativeAt(i);
        if (derived->isKindOf(NwIcon::Class()) &&
            !nameIsFree(static_cast<const NwIcon&>(*derived), name))
            return false;
    }
    return true;
}

// Counting starts at the number of icons: with three the first try is "icon3", and if that is
// taken here or in a derivative, "icon4".
std::string IconTable::uniqueIconName(const NwIcon& object) {
    for (std::int32_t n = object.icons().count();; ++n) {
        std::string name = "icon" + std::to_string(n);
        // A name never interned is no icon's.
        const ZYQ_TableStringEntry* entry = ZYQ_TableStringEntry::find(name.c_str());
        if (!entry || nameIsFree(object, entry))
            return name;
    }
}

// Fills the list's cache of state icons: bit 0 of the mask stands for code -14, bit 13 for -1, and
// a state without an icon has index -1.
void IconTable::findStateIcons() const {
    IconList& icons = list();
    icons.stateMask = 0;
    for (int state = 0; state < stateIconCount; ++state) {
        icons.stateIndex[state] = indexOfName(stateNames[state].getEntry());
        if (icons.stateIndex[state] >= 0)
            icons.stateMask |= std::uint32_t{1} << state;
    }
    // Set even if no state icon was found, as an empty result is also an answer.
    icons.stateIndexKnown = true;
}

bool IconTable::currentIsStateIcon() const {
    if (!hasCurrent())
        return false;
    const ZYQ_TableStringEntry* name = currentIcon().name.getEntry();
    return std::any_of(std::begin(stateNames), std::end(stateNames),
                       [name](const SpelledName& state) { return state.getEntry() == name; });
}

// Tables that share this list see the new icon as well, because it is added in place.
std::int32_t IconTable::appendCopy(const Icon& icon) {
    makeEntriesOwn();
    list().icons.push_back(icon);
    list().changed();
    return count() - 1;
}

// An own list keeps its last icon, and then the index stays too. Without own entries no icon is
// erased and just the index follows.
void IconTable::removeAt(std::int32_t index) {
    if (ownEntries_) {
        if (count() < 2)
            return;
        if (index >= 0 && index < count()) {
            list().icons.erase(list().icons.begin() + index);
            list().changed();
        }
    }
    // Keeps the same icon current when an earlier one goes: removing 1 turns 3 into 2. If the
    // current one itself goes, its predecessor follows, and 0 stays 0.
    if (current() >= index && current() != 0)
        setCurrent(current() - 1);
}

// Text form

void IconTable::writeTo(ObjFileWriter& writer) const {
    // Parts that are not local are left out, so reading the block does not mark them as local.
    writer.beginBlock("MultIcn");
    if (currentLocal_) {
        writer.writeKeyword("CurrImg");
        writer.writeSpacedInt(current());
    }
    if (ownEntries_) {
        writer.beginNumberedBlock("img_vec", count());
        for (const Icon& icon : list().icons)
            icon.writeTo(writer);
        writer.endBlock();
    }
    if (matrixFlags_ & (rotationLocal | scaleLocal)) {
        writer.writeKeyword("matrix");
        for (float value : matrix())
            writer.writeSpacedFloat(value);
        writer.writeSpacedInt(matrixFlags_);
    }
    writer.endBlock();
}

void IconTable::readFrom(ObjFileReader& reader) {
    reader.readBlockKeywords([&](std::string_view keyword) {
        switch (multIcnKeyword(keyword)) {
        case currentKeyword:
            reader.consumeKeyword();
            // The icons may come later in the block, so a missing current icon is dealt with in
            // afterLoad.
            setCurrent(reader.readInt());
            currentLocal_ = true;
            return true;
        case iconsKeyword:
            readIcons(reader);
            return true;
        case matrixKeyword: {
            reader.consumeKeyword();
            std::array<float, 4> read{};
            for (float& value : read)
                value = reader.readFloatValue();
            setMatrix(read);
            // Without the trailing flags both turn and size are local.
            int flags = reader.atLineEnd() ? 3 : reader.readInt();
            // 1 marks the turn, 2 the size and 3 both; the flags are added to those already set.
            matrixFlags_ |= flags == 2  ? scaleLocal
                            : flags > 2 ? rotationLocal | scaleLocal
                                        : rotationLocal;
            return true;
        }
        case unknownKeyword:
            return false;
        }
        return false;
    });
}

void IconTable::readIcons(ObjFileReader& reader) {
    int expected = reader.readIntOpenBlock();
    std::vector<Icon> icons;
    // The stored number just reserves room and is bounded for that: -5 reserves nothing, a million
    // 4096. The blocks actually read decide how many icons there are.
    icons.reserve(static_cast<std::size_t>(std::clamp(expected, 0, 4096)));
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (keyword != "TolvaneImage")
            return false;
        reader.consumeKeyword();
        // The reading stands left of the "or": the other way round, it would be skipped once a
        // link had been found.
        hasLinks_ = icons.emplace_back().readFrom(reader) || hasLinks_;
        return true;
    });
    // An empty block also makes the entries own; afterLoad then replaces the empty list.
    takeOwnList(std::move(icons));
}

// Works once per reading, because the mark is cleared, and visits own icons only.
void IconTable::resolveLinks() {
    if (!hasLinks_)
        return;
    hasLinks_ = false;
    if (ownEntries_)
        for (Icon& icon : list().icons)
            for (AniObject& structure : icon.structures)
                structure.resolveLink();
}

void IconTable::unlinkFrom(const NwObj* object) {
    if (!ownEntries_)
        return;
    for (Icon& icon : list().icons)
        for (AniObject& structure : icon.structures)
            if (structure.link() == object)
                structure.setLink(nullptr, -1);
}

// Phase 0 completes the own icons from the origin's at the same position and makes sure that there
// is a list; other phases check the current index. Each phase repairs the own icons and returns
// how many items that removed.
std::int32_t IconTable::afterLoad(int phase, const IconTable* origin, std::int64_t fileVersion,
                                  bool isClass) {
    if (phase == 0 && ownEntries_) {
        std::vector<Icon>& icons = list().icons;
        for (std::size_t i = 0; i < icons.size(); ++i) {
            Icon& icon = icons[i];
            const Icon* originIcon =
                origin && i < origin->list().icons.size() ? &origin->list().icons[i] : nullptr;
            // A number of events that was not set explicitly follows the origin's icon.
            if (originIcon && !icon.numEventsSet)
                icon.numEvents = originIcon->numEvents;
            if (isClass)
                icon.repairOlderClass(fileVersion, originIcon ? originIcon->structures.size() : 0,
                                      origin != nullptr, PhysDate::getBaseYear() == 1970);
        }
    }
    if (phase == 0) {
        // An own list without icons is given up for the origin's, or replaced by the default
        // picture if there is no origin.
        if (ownEntries_ && list().icons.empty()) {
            if (origin) {
                noteChange();
                shown_.set(&Shown::icons, origin->shown_->icons);
                ownEntries_ = false;
            } else {
                makeDefault();
            }
        }
    } else if (!hasCurrent()) {
        // Waits until after phase 0, which may still exchange the list.
        setCurrent(0);
    }
    std::int32_t removed = 0;
    if (ownEntries_)
        for (Icon& icon : list().icons)
            removed += icon.repairAfterLoad(phase, fileVersion, origin != nullptr).removed;
    return removed;
}

// An inherited list adds nothing, so shared icons are not counted again for each table.
std::size_t IconTable::memUsage() const {
    std::size_t bytes = 8;
    if (ownEntries_)
        bytes += sizeof(Icon) * list().icons.size();
    return bytes;
}
