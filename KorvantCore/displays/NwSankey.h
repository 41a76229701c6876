// The Sankey diagram: an object in a frame that shows where the workers and worker pools it
// observes walk. The walks arrive stretch by stretch from the route network while the run of
// its controller goes on, are gathered in bands per height level and direction, and, when the
// diagram is shown, drawn as lines as wide as their counts: on a layer of the frame and in the
// 3D view. All diagrams shown at once share one width per counted worker.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/displays/SankeyLevel.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/transport/WalkFlowReceiver.h"
#include "KorvantCore/util/PathVar.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Network;

// One line of the display list, in metres; as the 3D view takes it.
struct SankeyLineElement {
    float x1, y1, z1, x2, y2, z2, width;
};

class KORVANT_CORE_API NwSankey : public NwIcon, public WalkFlowReceiver {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;

    static constexpr std::uint32_t notForClassesMessage = 8713;
    static constexpr std::uint32_t outOfRangeMessage = 8634;
    static constexpr std::uint32_t incompatibleMessage = 8048;
    static constexpr std::uint32_t indexOutOfRangeMessage = 8478;
    static constexpr std::int32_t iconNameId = 479;
    static constexpr std::int32_t toggleCommand = 34391;
    static constexpr std::int32_t toggleWindowCommand = 34401;
    static constexpr std::int32_t redrawCommand = 34402;
    static constexpr std::int32_t largestMergeDistance = 30;
    // No line is drawn narrower, in metres.
    static constexpr float narrowestLine = 0.005F;

    // Values held here rather than taken from the origin.
    enum Local : std::uint8_t {
        localObjects = 0x1,
        localMaximumWidth = 0x2,
        localColor = 0x4,
        localMergeDistance = 0x8,
        localCollectData = 0x10,
        localAll = 0x1F,
    };

    NwSankey(NwSankey* templateObject, int mode);
    ~NwSankey() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    // --- WalkFlowReceiver ---
    EventCtl* flowController() const override { return getEventCtl(); }
    void addBandFlow(std::int32_t bin, std::int32_t x, std::int32_t y, std::int32_t dx,
                     std::int32_t dy, std::int32_t walkers, std::int32_t level) override;
    void addLevelFlow(std::int32_t startX, std::int32_t startY, std::int32_t endX,
                      std::int32_t endY, float startZ, float endZ, std::int32_t walkers,
                      std::int32_t level) override;

    EventCtl* getEventCtl() const override;
    void setEventCtl(EventCtl* controller) override { eventCtl_ = controller; }
    void resetLinks() override;

    float maximumWidth() const { return maximumWidth_; }
    std::uint32_t color() const { return color_; }
    std::int32_t mergeDistance() const { return mergeDist_; }
    std::int32_t layer() const { return layer_; }
    bool collectsData() const { return collectData_; }
    bool isActive() const { return active_; }
    bool isDisplayCurrent() const { return displayCurrent_; }
    std::uint8_t localFlags() const { return localFlags_; }
    const std::vector<PathVar>& objects() const;
    const std::vector<std::unique_ptr<SankeyLevel>>& levels() const { return levels_; }
    const std::vector<SankeyLineElement>& lines() const { return lines_; }
    std::size_t registeredCount() const { return registeredLinks_.size(); }

    // What its dialog edits: the widest line in metres, the colour (0x00BBGGRR), whether it
    // collects, and which of them are held here.
    struct DialogSettings {
        float maximumWidth = 0.6F;
        std::uint32_t color = 0;
        bool collectData = true;
        std::uint8_t local = 0;
    };
    // Without an origin every setting is held here.
    DialogSettings dialogSettings() const;
    // Local settings take the wanted values, a width below 0 or not finite keeping the
    // diagram's; the others the origin's. A shown diagram is drawn anew; the derived diagrams
    // follow.
    void applyDialogSettings(const DialogSettings& wanted);

    // The observed objects become these paths, held here; with collecting the registrations
    // follow.
    void setObjects(std::vector<PathVar> paths);
    // The observed objects become the origin's very list again; false without an origin.
    bool inheritObjects();
    void setLayer(std::int32_t layer) { layer_ = layer; }
    // Shows, refreshes or hides the diagram as `active` says.
    using NwIcon::updateDisplay;
    void updateDisplay();
    void setActive(bool active);
    void toggleCollectData();

    // The largest count of all stretches, at least 4.
    std::uint32_t maxCount() const;
    // The display list from the recorded data with the common width per count.
    void buildLines();
    // The bands of the level, and its stretches between heights; a level not yet recorded is
    // created.
    SankeyLevel& level(std::int32_t level);
    // Whether the path names, from the diagram's frame, a worker or a worker pool.
    bool isValidObject(const PathVar& path) const;

    // The registrations follow the objects listed: one per entry that names a worker or pool.
    void registerObjects();
    void unregisterAll();

    // The diagrams shown now, and the width of a line per counted worker they share.
    static const std::vector<NwSankey*>& shownSankeys();
    static float widthPerCount();
    // After a model was read: the diagrams saved as shown are drawn again.
    static void redisplayAfterLoad();

    void simReset(EventCtl& controller) override;
    void afterLoad(int phase) override;
    void propagateToDerivatives() override;
    void notifyAttributeObservers(int code) override;
    bool handleMenuCommand(std::int32_t command) override;
    bool takeDrop(const std::vector<NwObj*>& dropped) override;
    void destroyNow() override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // The settings go to the derived diagrams where they are not their own, all the way down.
    void propagateSettings();
    // The diagram joins the shown ones and draws; with a new common width all shown ones are
    // drawn anew.
    void showWith(bool sameScale);
    void drawLines2D();
    // The lines on the frame's layer and in the 3D view go.
    void eraseShownLines(bool keep3D);
    void removeLayer();
    void leaveShown();
    void readLevelData(ObjFileReader& reader, std::int32_t level);
    void writeLevelData(ObjFileWriter& writer, const SankeyLevel& level) const;
    Network* frame() const;
    std::vector<PathVar>& ownObjects();

    // Owned when the entries are held here; else the origin's very list.
    std::shared_ptr<std::vector<PathVar>> objects_;
    // Links to the objects the diagram is registered with, in list order.
    std::vector<PathVar> registeredLinks_;
    EventCtl* eventCtl_ = nullptr;
    float maximumWidth_ = 0.6F;
    std::uint32_t color_ = 0x0082FF;
    std::int32_t mergeDist_ = 4;
    std::int32_t layer_ = 0;
    bool collectData_ = true;
    bool active_ = false;
    bool displayCurrent_ = false;
    std::uint8_t localFlags_ = 0;
    std::vector<std::unique_ptr<SankeyLevel>> levels_;
    std::vector<SankeyLineElement> lines_;
};
