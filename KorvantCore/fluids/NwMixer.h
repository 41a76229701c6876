// The mixer: it makes a product from fluid ingredients in batches. It fills with the
// ingredients its recipe asks for, each tracked as a share of its content, processes them for
// its processing time, lets the product flow out at its outflow rate until it is empty, and
// waits its recovery time before it takes ingredients again. Like the tank it keeps its amount
// from rates and times and holds one event for the next moment of its cycle.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/api/FillingInformation.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/fluids/FluidLevel.h"
#include "KorvantCore/fluids/MixerRecipe.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/registry/ClassFactory.h"

#include <cstdint>
#include <string>
#include <vector>

class KORVANT_CORE_API NwMixer : public NwFluidObj {
public:
    // The predefined icon of a new object.
    static constexpr std::int32_t iconNameId = 515;
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    static constexpr std::int32_t recoveryEndEventType = 6;
    static constexpr std::int32_t fullEventType = 17;
    static constexpr std::int32_t emptyEventType = 18;
    static constexpr std::int32_t ingredientEventType = 25;
    static constexpr std::uint32_t zeroVolumeMessage = 9218;
    static constexpr std::uint32_t volumeTooSmallMessage = 9658;
    static constexpr std::uint32_t ingredientControlKind = 8270;

    enum MixerFlag : std::uint32_t {
        influxAllowed = 0x2,
        outfluxAllowed = 0x4,
        inUpdateFlows = 0x8,
        materialTableLocal = 0x20,
        volumeLocal = 0x40,
        productLocal = 0x80,
        productAmountLocal = 0x100,
        flowRateLocal = 0x200,
        ingredientCtrlLocal = 0x400,
        allLocal = 0x7e0,
    };
    enum ObservedMember : std::int32_t { emptyMember = 9, readyMember = 10, fullMember = 11 };

    // One ingredient of the batch: its material, its current inflow and the litres in the mixer
    // at the last update; -1 required for one the recipe does not ask for.
    struct Educt {
        ZYQ_TableString material;
        std::uint32_t color = 0;
        double density = 0;
        double rate = 0;
        double amount = 0;
        double required = -1;
    };

    NwMixer(NwMixer* templateObject, int mode);
    ~NwMixer() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    double volume() const { return volume_; }
    double flowRate() const { return flowRate_; }
    const std::string& product() const { return product_; }
    double productAmount() const { return productAmount_; }
    std::uint32_t mixerFlags() const { return mixerFlags_; }
    const MixerRecipe& recipe() const { return recipe_; }
    const std::vector<Educt>& educts() const { return educts_; }
    double currentAmount() const;
    double fillFraction() const;
    // Appended to `out`: each ingredient's share of the volume now, in its colour; a mixer
    // without ingredients its fill fraction in its material's colour. Shares below a millionth
    // are left out.
    void fillingShares(std::vector<FillingInformation>& out) const;
    bool isEmpty() const { return fillFraction() <= 0; }
    bool isFull() const { return fillFraction() >= 1; }
    double throughput() const;
    // The seconds of the recovery still to run; 0 once the entrance is open.
    double timeUntilEntranceOpen() const;
    bool isEntranceClosed() const { return isEntranceLocked() || timeUntilEntranceOpen() > 0; }

    // 0, or what refuses the volume: 8634 when it is not a finite number, 9218 when it is not
    // above 0, 9658 when the mixer or a derived mixer that follows it holds more, 9665 when
    // the recipe's batch of either is larger; the mixer that refuses 9658 or 9665 is then named
    // in `refusing` when given.
    std::uint32_t setVolume(double volume, const NwMixer** refusing = nullptr);
    // 0, or 8634 for a negative rate or one that is not a finite number.
    std::uint32_t setOutflowRate(double rate);
    void setProduct(const char* name);
    // A batch in litres, or -1 for the whole volume; a message number when refused.
    std::uint32_t setProductAmount(double amount);
    // A finite amount of 0 or more, or -1 (the whole volume).
    static bool isValidProductAmount(double amount);
    void setMaterialsTable(const char* path);
    const PathVar* materialsTable() const { return materialTable_; }
    const PathVar* ingredientCompleteControl() const { return ingredientCompleteCtrl_; }
    // The method called each time an ingredient is complete; an empty text means none.
    void setIngredientCompleteControl(const char* path);
    DistributedTime& procTime() { return procTime_; }
    DistributedTime& relaxTime() { return relaxTime_; }
    // The mixer's own processing or recovery time, or, with `own` clear, the origin's again;
    // derived mixers that follow it take it.
    void applyProcTime(const DistributedTime& wanted, bool own);
    void applyRelaxTime(const DistributedTime& wanted, bool own);
    // The settings among the local flags follow the origin's again; 0, or what refuses the
    // origin's volume (as setVolume), which the mixer then keeps as its own.
    std::uint32_t followOrigin(std::uint32_t settings, const NwMixer** refusing = nullptr);
    // A table dropped alone onto the mixer becomes its materials table, formatted as one.
    bool takeDrop(const std::vector<NwObj*>& dropped) override;
    std::string dropHint(const std::vector<NwObj*>& dragged) const override;

    // After the icon, while icons animate in a frame window: one band per ingredient in its
    // colour, from the empty side, or the product's band.
    void updateDisplay(const DrawRecord& record) override;

    bool isWorking() const override;
    bool isWaiting() const override;
    bool isBlocked() const override;
    // Fluid enters at the top of the icon and leaves at its bottom.
    Pair connectorPoint(const NwArc& arc) const override;
    std::optional<Pair> endPosition(int end) const override;

    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;

    void updateFlows(bool restart, bool rebuild) override;
    void offerInflow(FluidSupplier& supplier, double rate, double& sum) override;
    void adoptMaterial(FluidSupplier& supplier) override;
    void clearMaterial() override;
    void changeInflow(FluidSupplier& supplier, double change) override;
    void startOutflow(int side, NwObj* origin) override;
    void stopOutflow(int side, NwObj* origin) override;
    void resumeAfterInterruption(int kind) override;
    void interrupt() override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // "NwMixer {", the base's keys, the settings, the recipe, the cycle, the ingredients, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void propagateToDerivatives() override;
    // Only a processing that waits for its resources: an interrupted one goes on with its time.
    void forgetRemainingProcessingTime() override;

protected:
    double supplyRate() const override { return flowRate_; }
    // What is left of an interrupted or rescaled processing, else a new draw.
    double processingTime() override;
    bool holdsProcessing() const override;
    void rescaleRemainingProcessingTime(double factor) override;

private:
    double elapsed() const;
    void stampNow();
    void clampAmount();
    // The amount, the throughput and every ingredient brought up to now.
    void advance();
    void loadRecipe();
    bool acceptsIngredient(FluidSupplier& supplier, double rate);
    void bookIngredientInflow(FluidSupplier& supplier, double change);
    // A full recipe: every ingredient there and none lacking.
    bool recipeComplete() const;
    void limitToFullEvent();
    void startProcessing();
    void afterEmpty();
    void scheduleOwn(double delay, std::int32_t type);
    void cancelPendingEvents();
    void openState(FluidStateStatistics::State state);
    void notifyLevel();
    // A change of the volume alone, with no level event to come, makes the mixer full or ends
    // that: the full state and its observers follow.
    void followFullState(bool wasFull);
    // What refuses the volume here or in a derived mixer that follows this one's, and the mixer
    // that refuses it; 0 for none.
    std::uint32_t checkVolume(double volume, const NwMixer*& refusing) const;
    // Takes the volume, here and in the derived mixers that follow it; in a run the amount is
    // kept and the flows are restarted.
    void applyVolume(double volume);
    // Takes the outflow rate, here and in the derived mixers that follow it; in a run the
    // outflow is offered again at the new rate.
    void applyOutflowRate(double rate);
    // Before the ingredients of a new recipe: true while a set-up for it runs.
    bool needsSetup();
    // Interrupted while processing: the processing end leaves the event list with the time
    // left of it, and the working interval stays open.
    void holdProcessingEnd(EventCtl& controller);
    // The held processing end goes on; false when none is held.
    bool releaseProcessingEnd();
    void dropHeldProcessingEnd();
    void askForIngredients();
    // The ingredients read; `damagedRequired` gets the index of each whose required amount the
    // file held damaged, which is then read as not asked for.
    void readEducts(ObjFileReader& reader, std::vector<std::size_t>& damagedRequired);
    // Each ingredient of `damagedRequired` that the recipe asks for is required as it asks.
    void askForWhatTheRecipeAsks(const std::vector<std::size_t>& damagedRequired);
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    void applyTime(DistributedTime& time, const DistributedTime* inherited,
                   const DistributedTime& wanted, bool own);

    PathVar* materialTable_ = nullptr;
    PathVar* ingredientCompleteCtrl_ = nullptr;
    std::string product_;
    double productAmount_ = -1;
    double flowRate_ = 1;
    DistributedTime procTime_;
    DistributedTime relaxTime_;
    double remainingTime_ = -1;
    // The processing end while the mixer is interrupted; its time is the delay left.
    EventRecord* heldProcessingEnd_ = nullptr;
    FluidLevel level_;
    double lastEmptyBegin_ = -1;
    std::vector<Educt> educts_;
    MixerRecipe recipe_;
    // The colour and density the recipe's row gives the product.
    MixerRecipe::Product made_;
    double throughput_ = 0;
    double volume_ = 1;
    std::uint32_t mixerFlags_ = influxAllowed;
};
