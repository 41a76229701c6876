// The base of every model object that a frame shows with an icon: it adds to the network object
// a name, a label, the icons with the current one and their placement, and three display flags.
// Each of these is either the object's own or its origin's: an inherited name or label is the
// origin's very text, and a change of the origin reaches every derived object that has no value
// of its own.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/attributes/FreeAttrList.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/KeywordTable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DisplayPanel;
class IconBitmap;
class MatToken;
class TransientObject;

class KORVANT_CORE_API NwIcon : public NwObj {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    // Row ids of members that observers watch.
    static constexpr std::int32_t currentIconMember = 50;
    static constexpr std::int32_t currentIconNumberMember = 51;

    // Which values are the object's own.
    enum OwnFlag : std::uint8_t {
        ownName = 1,
        ownLabel = 2,
        ownStatusWithIcons = 4,
        ownRotateAroundRefPoint = 8,
        ownRotateUnits = 16,
        ownAll = 0xff,
    };
    enum IconFlag : std::uint8_t {
        iconIsStateIcon = 1, // the current icon is a state icon
        statusWithIcons = 2,
        rotateAroundRefPoint = 4,
        rotateUnits = 8,
    };

    // Messages of the icon members.
    static constexpr std::uint32_t duplicateIconNameMessage = 8334;
    static constexpr std::uint32_t notPositiveMessage = 8631;
    static constexpr std::uint32_t iconFromOriginMessage = 8505;
    static constexpr std::uint32_t iconInUseMessage = 8469;
    static constexpr std::uint32_t outsideImageMessage = 8170;
    static constexpr std::uint32_t expectingVariableMessage = 8189;
    // Messages of the animation structure members.
    static constexpr std::uint32_t tooManyStructuresMessage = 8036;
    static constexpr std::uint32_t wrongArgumentCountMessage = 8040;
    static constexpr std::uint32_t tooFewArgumentsMessage = 8042;
    static constexpr std::uint32_t structuresFromOneMessage = 8502;
    static constexpr std::uint32_t onlyEditableIconsMessage = 8783;
    static constexpr std::uint32_t structureKindRefusedMessage = 9192;
    // Messages of the user-defined attribute members.
    static constexpr std::uint32_t illegalDataTypeMessage = 8283;
    static constexpr std::uint32_t nameNotFreeMessage = 8322;
    static constexpr std::uint32_t noAttributeNumberMessage = 8364;
    static constexpr std::uint32_t attributeFromOriginMessage = 8712;
    static constexpr std::uint32_t attributeNotFoundMessage = 8719;

    // In line, as the destructor: every node made and deleted passes here, and most share the
    // texts of their class.
    NwIcon(NwIcon* templateObject, int mode)
        : NwObj(templateObject, mode),
          icons_(templateObject ? &templateObject->icons_ : nullptr, mode) {
        if (!templateObject) {
            startOwnValues(mode);
            return;
        }
        iconFlags_ = templateObject->iconFlags_;
        name_ = templateObject->name_;
        label_ = templateObject->label_;
        if (mode == modeNewClass)
            ownFlags_ = ownAll;
        else if (mode == modeCopy || mode == modeDuplicate)
            ownFlags_ = templateObject->ownFlags_;
        // A derived object shares the texts; only own ones are duplicated.
        if (ownFlags_ & (ownName | ownLabel))
            duplicateOwnTexts();
        if (templateObject->userAttributes_.count() != 0)
            copyUserAttributes(*templateObject, mode);
        if (templateObject->panel_)
            copyDisplayPanel(*templateObject, mode);
    }
    // Frees an own name and label.
    ~NwIcon() override {
        // The editor's working copy may link to this object too, when it lies in the frame
        // edited.
        if (this == inIconEditor || this == offeredInIconEditor ||
            (inIconEditor && location() == inIconEditor)) [[unlikely]]
            leaveIconEditor();
        // The location's icons no longer show this object's points.
        if (NwObj* place = location(); place && place->isKindOf(NwIcon::Class()))
            static_cast<NwIcon*>(place)->unlinkAnimationPoints(this);
        // Derived objects share the texts that are not their own: they go first.
        destroyDerivatives();
        if (ownFlags_ & (ownName | ownLabel))
            releaseOwnTexts();
        if (panel_)
            destroyDisplayPanel();
    }

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    // The attributes' value statistics start anew.
    // Random-time attributes start their streams again.
    void simReset(EventCtl& controller) override;
    // The number that sets a moving unit's random-time attributes apart from those of the other
    // units of its class, which share their seed numbers; -1 for every other object.
    virtual std::int32_t attributeStreamUnitNumber() const { return -1; }
    // The random-time attributes' streams start from their seed numbers, as a reset starts them.
    void seedAttributeStreams() {
        if (userAttributes_.count() > 0)
            seedEachAttributeStream();
    }
    void resetStatistics(EventCtl& controller) override;
    // Marks a watched user-defined attribute, whose writes then tell the list.
    TolvaneObject* addObserver(std::uint64_t& entry, Object* observer,
                               ZYQ_TableStringEntry* attribute) override;
    void stealObjLinksFrom(OLObject* other) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    MemberPathReach memberPathReach(const ZYQ_TableStringEntry* member,
                                    const ZYQ_TableStringEntry* next) const override;
    // Own values only, after the network object's part: the "MultIcn" block, then "Name",
    // "Label", the display flags and "useStd_Icon".
    bool writeTo(ObjFileWriter& writer) override;
    // Reads the icon keywords as long as they come; the first keyword of the call that is not
    // one of them goes to the network object, a later one is left to the caller.
    int readFrom(ObjFileReader& reader) override;
    // Name, label, display flags and icons pass to the derived objects without own values.
    void propagateToDerivatives() override;
    // Then the current icon's name, the label and the user-defined attributes in name order.
    void printDocumentation(DocumentationPrinter& printer) override;

    // Never null: an unnamed object prints as an empty name in paths and messages.
    const char* getName() const override { return name_ ? name_ : ""; }
    bool hasOwnName() const override { return (ownFlags_ & ownName) != 0; }
    // Mode 1 a change by the user, 4 storing a loaded name without any check.
    bool setName(const char* name, int mode) override;
    // The object's own name goes back to its origin's.
    void inheritNameFromOrigin();
    // A name typed into a dialog: the object's own when `own`, else the origin's again. One that
    // is no identifier or that the location holds already is refused with its message.
    void takeTypedName(const std::string& typed, bool own);
    // The name (not an event controller's) and the label in the rename dialog; nothing for an
    // object without a name or while no dialog can show.
    void rename() override;
    // How often the text of a name was freed so far. A name's text is never written after it
    // was made: one read at the same address with no release since is the same text.
    static std::uint64_t nameReleases() { return nameReleases_; }
    // The object the icon editor is open on, and the one whose structures it offers to link
    // to, which it forgets when the object goes.
    static inline const NwIcon* inIconEditor = nullptr;
    static inline const NwIcon* offeredInIconEditor = nullptr;

    // The label; null when there is none.
    const char16_t* label() const { return label_; }
    bool hasLabel() const { return (ownFlags_ & ownLabel) != 0; }
    // An empty text stores no label.
    void setLabel(const char16_t* text, int mode);
    // With `own` the text becomes the own label, else the label goes back to the origin's.
    bool setOrRevertLabel(const char16_t* text, bool own);

    // Negative indexes -14 to -1 select state icons while status is shown by icons.
    bool setIcon(std::int32_t index);
    bool setIconByName(const char* name);
    // The predefined icon of the name number becomes current, added under its name when the
    // table has no icon of that name; a number without a predefined icon changes nothing.
    bool selectIconByNameId(std::int32_t nameId);
    // After a change of the current icon: the state-icon flag, observers, derived objects.
    void currentIconChanged();
    // The current icon follows the origin's, or stays the object's own choice.
    void inheritCurrentIcon(bool inherit);
    // Appends an icon and passes it to the derived objects that share the list.
    void addIcon(const IconTable::Icon& icon);
    // The icon replaces the one at the index of the object's own list, drawn again and passed
    // to the derived objects; false outside the list.
    bool storeIcon(std::int32_t index, const IconTable::Icon& icon);
    // 0, or the message number that refused the deletion.
    std::uint32_t deleteIcon(std::int32_t index);
    // Current here or in a derived object that is no class.
    bool isIconInUse(std::int32_t index);
    // A command of the object's own menu goes to handleMenuCommand; a selected icon object
    // mirrors its icon for kinds 114 and 115 and turns it by 90 degrees clockwise for 116; then
    // the object's own handling.
    void executeCommand(ObjCommand& command) override;
    // Menu commands 34180 next icon, 34179 previous icon.
    virtual bool handleMenuCommand(std::int32_t command);
    // The object's Drag&Drop control first; what it leaves goes to takeDrop, and a question
    // to dropHint, which answers it when it gives a text.
    bool onDrop(const CDragDropData& drop, Pair point, int mode, std::string* hint) override;
    // Objects dragged onto the object in its frame's window: true when it takes them itself,
    // and the frame then neither moves nor copies them.
    virtual bool takeDrop(const std::vector<NwObj*>&) { return false; }
    // While objects are dragged over the object: the text that says what dropping them would
    // do, shown as the drag's tool tip; empty for none.
    virtual std::string dropHint(const std::vector<NwObj*>&) const { return {}; }
    const IconTable& icons() const { return icons_; }

    // The display flags: own when the object has no origin or the user sets them. Each answers
    // the resulting value.
    bool setStatusWithIcons(bool value, bool byUser);
    bool setRotateAroundRefPoint(bool value, bool byUser);
    bool setRotateUnits(bool value, bool byUser);
    bool showsStatusWithIcons() const { return (iconFlags_ & statusWithIcons) != 0; }
    // Frames and the objects that hold units on a material carrier list "RotateMUs"; they and
    // footpaths may set it.
    bool listsRotateUnits() const;
    bool mayRotateUnits() const;
    // Units and connectors may not set "RotateAroundRefPoint".
    bool mayRotateAroundRefPoint() const;
    // Whether units move along the icon's animation lines instead of standing at its points,
    // as on the length-oriented objects.
    virtual bool usesAnimationLines() const { return false; }
    // Whether the graphic the 3D view generates for the object shows its label, as a control's
    // caption; that graphic is then built again when the label changes.
    virtual bool labelInAutoGraphic() const { return false; }
    // Whether the number of animation events shown along the lines can be set.
    virtual bool hasAnimationEvents() const { return false; }

    // Phase 0: an object without origin owns every value; a derived one shows its origin's
    // values where the file held none of its own.
    void afterLoad(int phase) override;
    using NwObj::notifyAttributeObservers;

    std::uint8_t ownFlags() const { return ownFlags_; }
    std::uint8_t iconFlags() const { return iconFlags_; }

    // User-defined attributes. A derived object holds its origin's attributes at their indexes,
    // followed by its own.
    const FreeAttrList& userAttributes() const { return userAttributes_; }
    // A fresh record of this object with the name and the type (0 keeps integer); null for a
    // type the core does not hold.
    std::unique_ptr<FreeAttr> newAttribute(const char* name, std::uint32_t type);
    // Inserts here (-1 at the end) and a derived copy into every derived object, recursively.
    void insertAttribute(std::unique_ptr<FreeAttr> record, std::int32_t index);
    // Deletes here and in every derived object.
    void deleteAttributeAt(std::int32_t index);
    // False when the record is not here.
    bool deleteAttribute(const FreeAttr* record);
    // The derived objects' attribute at the index follows this one's, recursively.
    void passAttributeToDerived(std::int32_t index);
    // The last attribute of the name; null when none.
    FreeAttr* findAttribute(const ZYQ_TableStringEntry* name) const;
    // The attributes in name order, letter case aside.
    std::vector<FreeAttr*> sortedAttributes() const;
    // Whether the attribute at the position in name order was created here.
    bool isAttributeDeletable(std::int32_t sortedIndex) const;

    // The current icon's rectangle at the position: with `scaled` as its placement turns,
    // mirrors and sizes it, otherwise as the picture is.
    std::optional<Rect> getIconRect(bool scaled) const override;
    // Paints the current icon through its placement, its outline when the view asks, and the
    // name and label below it.
    void updateDisplay(const DrawRecord& record) override;
    // The object when the point of its frame falls on an opaque pixel of its current icon as
    // placed, or anywhere on the icon when it is selected or its picture has no transparent
    // colour; null otherwise.
    NwObj* hitTest(std::int32_t x, std::int32_t y) override;
    // The unit drawn on an animation point whose picture, where it is drawn, the point of the
    // frame falls on as a click hits an icon; the points from the last to the first.
    MatToken* unitAt(std::int32_t x, std::int32_t y) const override;
    // Whether the point falls on this unit's current icon drawn with its reference point there,
    // as a click hits an icon.
    virtual bool coversDrawnAt(TolvaneImage::Point reference, std::int32_t x, std::int32_t y) const;
    // The units on the current icon's animation points and lines, each placed and drawn.
    void drawUnits(const DrawRecord& record);
    // Draws the unit at the animation point, or on a line at the fraction of its length, for
    // the frame of the record.
    void placeUnit(MatToken& unit, std::int32_t point, const DrawRecord& record,
                   double progress = 0);
    // The unit shown at the animation point; none for an object that holds no units.
    virtual MatToken* unitAtAnimationPoint(std::int32_t point) const;
    // Draws the units that the animation line shows; none for an object that holds no units.
    virtual void drawUnitsAlong(std::int32_t, const DrawRecord&) {}
    // How far along the animation line the unit is drawn, as a share of its length; 0 for a
    // unit not shown on that line.
    virtual double unitProgressAlong(std::int32_t, const MatToken&) const { return 0; }
    // The unit drawn along the animation line that the point of the frame hits (or one it
    // carries); none for an object that holds no units.
    virtual MatToken* unitAlongAt(std::int32_t, std::int32_t, std::int32_t) const {
        return nullptr;
    }
    // With moving-unit animation on, the area where the unit is drawn on this object goes to
    // its frame window's pending repaint, and to the parents' windows where a frame shown by its
    // icon shows it on a linked point. Inline: every unit entering a station asks, and mostly
    // no unit is animated.
    void invalidateUnitArea(const MatToken& unit) const {
        if (Palete::unitAnimation())
            invalidateAnimatedUnitArea(unit);
    }
    // The number of the current icon's animation structures when all are points; -1 when one
    // is a line.
    std::int32_t laneCount() const;
    // Every icon's animation structures show the object's loading bay of the type (0 a matrix,
    // 1 a line, 2 an accumulating line) with that many places; false when they did already
    // (IconTable::fitToLoadBay).
    bool fitIconsToLoadBay(int type, std::size_t places) {
        return icons_.fitToLoadBay(type, places);
    }
    // The current icon's animation point linked to the source's point of that number; -1 when
    // none is.
    std::int32_t animationPointLinkedTo(const NwObj* source, std::int32_t number) const;
    // The height of the state stripe under an icon drawn that wide.
    static std::int32_t statusStripeHeight(std::int32_t iconWidth);
    // A selected icon is checkered over in the colour of its frame's window.
    void drawSelectionMark(const DrawRecord& record, std::int32_t x, std::int32_t y,
                           DeviceContext::Size drawn);
    // The state stripe over the icon's corner, in dots of the size; the inset moves the last
    // one back into the icon. An object without a state draws none.
    virtual void drawStatusStripe(const DrawRecord&, std::int32_t, std::int32_t) {}
    // The stripe's strip over the top of the icon goes to its frame window's pending repaint,
    // once until it is painted; a frame shown as a section in its parent's window is drawn
    // anew there.
    void invalidateStatusStripe();
    // Turns the icon by the angle (radians) about its corner.
    void turnIcon(double angle) { icons_.turn(angle); }
    void setIconPlacement(const std::array<float, 4>& placement) { icons_.setPlacement(placement); }
    // The object and point behind the current icon's animation point: the point's link, and
    // through a linked frame the link of that frame's point, and so on; the point number
    // becomes the last linked one. Null when a link is missing.
    NwObj* resolveAnimationPoint(std::int32_t& point) const;
    // The object behind the current icon's animation structure under the point of the frame:
    // this object itself unless it is a frame, which answers the object its point links to;
    // null when no structure lies under the point.
    NwObj* animationPointObjectAt(std::int32_t x, std::int32_t y) const;
    // The editor's changes of the icon's placement.
    enum PlacementChange : int {
        turnBy = 2,     // by the angle
        resetTurn = 3,  // to its sizes alone, neither turned nor mirrored
        mirrorInX = 8,  // about the vertical axis
        mirrorInY = 9,  // about the horizontal axis
        halfSize = 135, // unless it is as good as gone
        sizeOne = 136,
        doubleSize = 137,
    };
    void changePlacement(PlacementChange change, double angle = 0.0);
    // The origin's turn and size again, told to the observers of the zoom; nothing without an
    // origin.
    void inheritPlacementFromOrigin();
    // The current icon's area goes to its frame window's pending repaint.
    void invalidateIcon();
    // Whether the icon is turned by a whole number of right angles, within 1e-6.
    bool turnedByRightAngles() const;
    // The icon is stretched so that its rectangle becomes the one given (right and bottom just
    // outside), and the object moves there; a turn by a right angle swaps the stretches.
    virtual void fitInto(const Rect& rect);

    // After the network object's part, the paths held by object attributes.
    void relocate() override;

    // The display panel; null until one is needed.
    DisplayPanel* displayPanel() const { return panel_; }
    // The panel, made with its defaults when there is none, and likewise in every derived
    // object without one.
    DisplayPanel& ensureDisplayPanel();
    // The active panel's values are read; true when one changed. Inline: a refresh pass asks
    // every object a window shows, and most have no panel.
    bool refreshDisplayPanel() { return panel_ && refreshPanelValues(); }
    // The panel's area goes to the pending repaint of a frame that shows panels.
    void redrawDisplayPanel() const;

protected:
    // The name (unless left out), then the label, from y down, in the frame's colours; each
    // line starts at x, or with `rightAligned` ends there.
    void drawTexts(const DrawRecord& record, std::int32_t x, std::int32_t y, bool namesShown,
                   bool rightAligned = false);
    // The name and label shown from the origin become copies of its own; every value is own.
    void becomeIndependent() override;
    // The icons shown from the origin become copies of its own.
    void makeIconsOwn() { icons_.makeEntriesOwn(); }
    // The icons take the origin's animation structures (IconTable::takeStructuresOf).
    void takeIconStructuresOf(const NwIcon& origin) { icons_.takeStructuresOf(origin.icons_); }
    // Every animation point of the own icons that leads to the object is unlinked.
    void unlinkAnimationPoints(const NwObj* object) { icons_.unlinkFrom(object); }
    // The unit drawn on the animation point (at the share of a line's length), or a unit it
    // carries, when the point of the frame hits it there.
    MatToken* unitHitAt(MatToken& unit, std::int32_t point, double progress, std::int32_t x,
                        std::int32_t y) const;

private:
    void seedEachAttributeStream();
    // The values of an object made without a template: all its own, unless a file gives them.
    void startOwnValues(int mode);
    // The copies of the own name and label, and their release.
    void duplicateOwnTexts();
    void releaseOwnTexts();
    // Out of line: the units made in bulk mostly come from classes without attributes.
    [[gnu::cold, gnu::noinline]] void copyUserAttributes(const NwIcon& templateObject, int mode);
    // Out of line, as above: few objects carry a panel.
    [[gnu::cold, gnu::noinline]] void copyDisplayPanel(const NwIcon& templateObject, int mode);
    [[gnu::cold, gnu::noinline]] void destroyDisplayPanel();
    void propagateDisplayPanel(NwIcon& derived);
    bool refreshPanelValues();
    // The sub-member of "DisplayPanel" that the rest of the request's path names.
    void accessDisplayPanel(MemberAccess& request);
    // Ctrl+Shift and a drag on the icon: the edges of its rectangle near the press (from
    // farther inside, the bottom-right corner) follow the mouse, and the icon is fitted into
    // the rectangle drawn. An icon turned by another angle only beeps.
    void beginFitDrag(const ObjCommand& command);

    NwIcon* originIcon() const;
    // The icon editor closes without applying.
    [[gnu::cold]] void leaveIconEditor();
    void takeOriginValuesAfterLoad(NwIcon* origin);
    void reportInvalidAnimationPoint() const;
    void setOwnName(char* name);
    static void releaseName(char* name);
    void setOwnLabel(char16_t* label);
    // The 3D captions of the object and of the derived objects that show its label take the
    // new one.
    void labelChangedIn3D();
    void locationNameChanged();
    bool setDisplayFlag(IconFlag flag, OwnFlag own, bool value, bool byUser);
    void passIconToDerived(std::int32_t position);
    void removeIconHereAndDerived(std::int32_t index);
    bool accessIconMember(std::int32_t id, MemberAccess& request);
    // The members that turn and mirror the icon, change its picture and its animation
    // structures; false for any other id.
    bool accessPlacementMember(std::int32_t id, MemberAccess& request);
    bool accessPictureMember(std::int32_t id, MemberAccess& request);
    bool accessStructureMember(std::int32_t id, MemberAccess& request);
    // The current icon of the object's own list, changed by the action, with the repaint before
    // and after and the derived objects following; false when there is no current icon.
    template <class Change> bool changeCurrentIcon(Change change);
    // The icon of the number or name becomes current; false when there is none or it cannot.
    bool makeIconCurrent(const TransientObject& icon);
    // The picture replaces the current icon's, keeping its transparency; false when there is
    // none, or it is too big for an icon.
    bool takeCurrentPicture(std::unique_ptr<IconBitmap> picture);
    std::int32_t iconIndexOf(const TransientObject& value) const;
    void accessUserAttribute(std::int32_t index, MemberAccess& request);
    bool accessAttributeListMember(std::int32_t id, MemberAccess& request);
    // The attribute of a 1-based number; null, with 8364 set, when there is none.
    FreeAttr* attributeByNumber(const TransientObject& number, TransientObject& result) const;
    // The observers of the attribute hear of its change, or of its new name when it lost the
    // old one. An attribute that nobody watches costs one test.
    void notifyAttributeObservers(FreeAttr& record, const ZYQ_TableString& oldName);
    void notifyAttributeObservers(FreeAttr& record);
    void checkAttributeNamesAfterLoad();
    // Where the unit's reference point stands at the animation point, or at the fraction of
    // the line's length, in the frame.
    TolvaneImage::Point unitPointAt(std::int32_t point, double progress = 0) const;
    // Where a unit on the animation point is drawn, by its reference point; none while the
    // icon is not in a frame or has no such point.
    std::optional<TolvaneImage::Point> drawnUnitPointAt(std::int32_t point,
                                                        double progress = 0) const;
    // invalidateUnitArea with moving-unit animation on.
    void invalidateAnimatedUnitArea(const MatToken& unit) const;
    void invalidateLinkedUnitAreas(const MatToken& unit) const;
    // Whether the point falls on the current icon as hit with its corner there.
    bool coversPoint(TolvaneImage::Point corner, std::int32_t x, std::int32_t y) const;
    // The icon's corner for an object at the position: the position itself, or, for a unit and
    // an icon that turns about its reference point, the corner that puts the reference point
    // there.
    TolvaneImage::Point iconCorner(TolvaneImage::Point position, bool isUnit) const;

    static std::uint64_t nameReleases_;

    char* name_ = nullptr;
    char16_t* label_ = nullptr;
    // The flags take the table's tail padding.
    [[no_unique_address]] IconTable icons_;
    std::uint8_t ownFlags_ = 0;
    std::uint8_t iconFlags_ = 0;
    FreeAttrList userAttributes_;
    DisplayPanel* panel_ = nullptr;
};
