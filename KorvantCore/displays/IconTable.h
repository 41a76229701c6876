// The icons of an object that a frame shows with an icon: the list of icons, the number of the
// current one and the 2 x 2 placement matrix that turns, mirrors and scales it. A derived object
// uses its origin's list until it changes an icon, and follows its origin's current icon and
// placement unless it set them itself. Icons are kept by name, size, transparency, reference
// point and picture; a picture is shared by the tables that copy the icon. The list, the
// current icon and the placement are one record that a derived table shares with its origin
// until one of them changes it: a model's units hold their class's icons.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/TolvaneImage.h"
#include "KorvantCore/registry/SpelledName.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/util/CopyOnWrite.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class NwIcon;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API IconTable {
public:
    using Icon = TolvaneImage;

    enum MatrixFlag : std::uint8_t {
        rotationLocal = 1,
        scaleLocal = 2,
    };

    // The state icons by code -14 to -1.
    static constexpr int stateIconCount = 14;
    static const SpelledName& stateIconName(int code);

    // From an origin's table in a construction mode; without origin the default one-icon
    // table, except for an object about to be read (mode 3), which gets no icons. Inline for
    // a derived table (modes 0 and 1), which shares its origin's record and sets nothing of
    // its own: every unit a source makes is one.
    IconTable(const IconTable* origin, int mode) : shown_(origin ? origin->shown_ : noShown()) {
        if (!origin || (mode != 0 && mode != 1)) [[unlikely]]
            setUp(origin, mode);
    }
    // One 40 x 40 transparent black icon named "Default"; everything own and local.
    void makeDefault();
    // Copy-on-write of the icon list.
    void makeEntriesOwn();
    // Takes the origin's current icon, placement and list where they are not set locally.
    void inheritFrom(const IconTable& origin);
    // The origin's current icon, for a table that follows it; one that shows the origin's list
    // and placement as well holds the origin's record again.
    void takeCurrentFrom(const IconTable& origin);

    std::int32_t count() const { return static_cast<std::int32_t>(list().icons.size()); }
    const Icon& at(std::int32_t index) const { return list().icons[index]; }
    std::int32_t current() const { return shown_->current; }
    void setCurrent(std::int32_t index) {
        if ((index < 0) != (current() < 0))
            noteChange();
        shown_.set(&Shown::current, index);
    }
    // Whether the current index names an icon of the list; an object can show an index its
    // own shorter list lacks, taken from its origin.
    bool hasCurrent() const { return current() >= 0 && current() < count(); }
    const Icon& currentIcon() const { return at(current()); }
    // The current icon in the table's own list, to be changed; the tables that showed the list
    // before keep theirs. Null when the current index names no icon.
    Icon* editCurrent();
    // The icon at the index in the table's own list, to be changed; null outside the list.
    Icon* edit(std::int32_t index);
    bool ownsEntries() const { return ownEntries_; }
    bool currentLocal() const { return currentLocal_; }
    void setCurrentLocal(bool local) { currentLocal_ = local; }
    std::uint8_t matrixFlags() const { return matrixFlags_; }
    const std::array<float, 4>& matrix() const { return shown_->matrix; }
    // Turns the placement by the angle (radians): M becomes R(angle) M; the turn is own.
    void turn(double angle);
    // Mirrors about the vertical axis (in x: a and b change sign) or the horizontal one (c and
    // d); size and mirroring are own, and about the horizontal axis the turn as well.
    void mirror(bool inX);
    // A placement of the caller's; turn, size and mirroring are own.
    void setPlacement(const std::array<float, 4>& placement) {
        shown_.set(&Shown::matrix, placement);
        matrixFlags_ |= rotationLocal | scaleLocal;
    }
    // Every entry times the factor; size and mirroring are own.
    void scale(float factor);
    // The x column (a, c) times fx and the y column (b, d) times fy; size and mirroring are own.
    void scaleColumns(float fx, float fy);
    // Each column back to length 1, keeping turn and mirror; size and mirroring are own.
    void scaleToOne();
    // The sizes alone, diag(ZoomX, ZoomY), neither turned nor mirrored; everything is own.
    void resetPlacement();
    // The origin's placement, inherited again: neither its turn nor its size is own.
    void inheritPlacement(const IconTable& origin);
    // The lengths of the placement's columns.
    double zoomX() const;
    double zoomY() const;
    // Whether both tables use the one list.
    bool sharesEntriesWith(const IconTable& other) const {
        return shown_->icons == other.shown_->icons;
    }
    // Whether both tables hold one record of list, current icon and placement.
    bool sharesRecordWith(const IconTable& other) const { return shown_.sharesWith(other.shown_); }

    // The last icon of that name, -1 when none.
    std::int32_t indexOfName(const ZYQ_TableStringEntry* name) const;
    // Whether neither the object's icons nor those of the objects derived from it, however far,
    // have the name.
    static bool nameIsFree(const NwIcon& object, const ZYQ_TableStringEntry* name);
    // "icon" and the first number from the object's icon count on that makes a free name.
    static std::string uniqueIconName(const NwIcon& object);
    // The last icon of the state code's name, -1 when none.
    std::int32_t indexOfStateIcon(int code) const {
        if (code < -stateIconCount || code > -1)
            return -1;
        if (!list().stateIndexKnown)
            findStateIcons();
        return list().stateIndex[code + stateIconCount];
    }
    // Bit code + 14 is set for each state code -14 to -1 that has its icon.
    std::uint32_t stateIconMask() const {
        if (!list().stateIndexKnown)
            findStateIcons();
        return list().stateMask;
    }
    bool currentIsStateIcon() const;
    // Every icon's animation structures show a loading bay of the type with that many places
    // (TolvaneImage::fitToLoadBay). A list that shows it already stays as it is, shared;
    // otherwise the table takes a fitted copy as its own list, and the tables that showed the
    // old list keep it. Answers whether the structures changed.
    bool fitToLoadBay(int type, std::size_t places);
    // The icons take the origin's current icon and placement where they are not set here, and
    // its animation structures: a table that shows the origin's list shows it again, an own
    // list takes a copy in which each icon holds the structures of the origin's icon of its
    // index, all inherited.
    void takeStructuresOf(const IconTable& origin);
    // Appends a copy to an own list; answers its index.
    std::int32_t appendCopy(const Icon& icon);
    // Removes an icon of an own list of two or more, and keeps the current one in range.
    void removeAt(std::int32_t index);

    // The "MultIcn" block, after its keyword; reads up to and with the closing brace.
    void readFrom(ObjFileReader& reader);
    void writeTo(ObjFileWriter& writer) const;

    // Counts the changes of any table's list or record, of a current icon between a state
    // code and an index, and of any object's switch to show its state with icons: an answer
    // drawn from them holds while the count stands. Stations ask at every booking.
    static std::uint64_t changeCount() { return changes_; }
    static void noteChange() { ++changes_; }
    // Phase 0: an own list that stayed empty falls back to the origin's, or the default. Then
    // the own icons are repaired for the version of the file read; answers the number of
    // animation structures without points that were removed.
    std::int32_t afterLoad(int phase, const IconTable* origin, std::int64_t fileVersion,
                           bool isClass);
    // After every object of a file is read, the links read by number name their objects.
    void resolveLinks();
    // The own icons' structures linked to the object link nothing any more.
    void unlinkFrom(const NwObj* object);
    std::size_t memUsage() const;

private:
    // The list travels with its answers to the state-icon question, which a station asks on
    // every change of its state; a list is changed only while one table owns it.
    struct IconList {
        std::vector<Icon> icons;
        mutable std::array<std::int32_t, stateIconCount> stateIndex{};
        mutable std::uint32_t stateMask = 0;
        mutable bool stateIndexKnown = false;

        IconList() = default;
        explicit IconList(std::vector<Icon> list) : icons(std::move(list)) {}
        void changed() {
            stateIndexKnown = false;
            noteChange();
        }
    };
    // What a derived table shares with its origin until one of them changes it. The list is
    // reached through its pointer, so an own list changes in place for every table showing it.
    struct Shown {
        std::array<float, 4> matrix{1.0f, 0.0f, 0.0f, 1.0f};
        std::shared_ptr<IconList> icons;
        std::int32_t current = 0;

        bool operator==(const Shown&) const = default;
    };

    IconList& list() const { return *shown_->icons; }
    void setMatrix(const std::array<float, 4>& matrix) { shown_.set(&Shown::matrix, matrix); }

    // Out of line, so that a derived table's construction saves no registers.
    [[gnu::noinline]] static CopyOnWrite<Shown> noShown();
    // The tables that are not simply derived: own flags, an own list or the default icon.
    [[gnu::noinline]] void setUp(const IconTable* origin, int mode);
    void findStateIcons() const;
    // The icons become the table's own list; tables that showed the list before keep it.
    void takeOwnList(std::vector<Icon> icons);
    void readIcons(ObjFileReader& reader);

    CopyOnWrite<Shown> shown_;
    bool ownEntries_ = false;
    bool currentLocal_ = false;
    // Some structure read waits for the object it links to.
    bool hasLinks_ = false;
    std::uint8_t matrixFlags_ = 0;

    static std::uint64_t changes_;
};
