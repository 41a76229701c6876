// The mixer's member table, its settings, its member access and its keyword text.
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/fluids/MaterialsTable.h"
#include "KorvantCore/fluids/NwMixer.h"
#include "KorvantCore/objects/NonStationMembers.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/PathVar.h"

#include <cmath>
#include <string_view>

namespace NwMixerMember {
// One id stands for both the English and the German row of a member, and accessOwnMember switches
// on it. The order carries meaning: counted from volume = 1, empty, ready and full come to 9, 10
// and 11, the same numbers as ObservedMember in the class. An id inserted before them would shift
// them away from those constants.
enum Id : std::int32_t {
    volume = 1,
    materialsTable,
    outflowRate,
    procTime,
    recoveryTime,
    product,
    productAmount,
    ingredientCompleteCtrl,
    empty,
    ready,
    full,
    entranceOpen,
    timeUntilEntranceOpen,
    currentAmount,
    currentFillLevel,
    statThroughput,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(volume, "Volume", english, dtReal).writable().in(categorySimulation),
    member(volume, "Volumen", german, dtReal).writable().in(categorySimulation),
    member(materialsTable, "MaterialsTable", english, dtTable).writable(),
    member(materialsTable, "Materialtabelle", german, dtTable).writable(),
    member(outflowRate, "OutflowRate", english, dtReal).writable().in(categorySimulation),
    member(outflowRate, "Abflussrate", german, dtReal).writable().in(categorySimulation),
    member(procTime, "ProcTime", english, dtTime).writable().in(categorySimulation),
    member(procTime, "Bearbeitungszeit", german, dtTime).writable().in(categorySimulation),
    member(recoveryTime, "RecoveryTime", english, dtTime).writable().in(categorySimulation),
    member(recoveryTime, "Erholzeit", german, dtTime).writable().in(categorySimulation),
    member(product, "Product", english, dtString).writable().in(categorySimulation),
    member(product, "Produkt", german, dtString).writable().in(categorySimulation),
    member(productAmount, "ProductAmount", english, dtReal).writable().in(categorySimulation),
    member(productAmount, "Produktmenge", german, dtReal).writable().in(categorySimulation),
    member(ingredientCompleteCtrl, "IngredientCompleteCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(ingredientCompleteCtrl, "ZutatVollständigSt", german, dtMethod).writable().expert().in(categoryControls),
    member(empty, "Empty", english, dtBoolean).observable().in(categorySimulation),
    member(empty, "Leer", german, dtBoolean).observable().in(categorySimulation),
    member(ready, "Ready", english, dtBoolean).observable().in(categorySimulation),
    member(ready, "Fertig", german, dtBoolean).observable().in(categorySimulation),
    member(full, "Full", english, dtBoolean).observable().in(categorySimulation),
    member(full, "Voll", german, dtBoolean).observable().in(categorySimulation),
    member(entranceOpen, "EntranceOpen", english, dtBoolean).in(categorySimulation),
    member(entranceOpen, "EingangOffen", german, dtBoolean).in(categorySimulation),
    member(timeUntilEntranceOpen, "TimeUntilEntranceOpen", english, dtReal).in(categorySimulation),
    member(timeUntilEntranceOpen, "ZeitBisEingangOffen", german, dtReal).in(categorySimulation),
    member(currentAmount, "CurrentAmount", english, dtReal).in(categorySimulation),
    member(currentAmount, "MomentaneMenge", german, dtReal).in(categorySimulation),
    member(currentFillLevel, "CurrentFillLevel", english, dtReal).in(categorySimulation),
    member(currentFillLevel, "MomentanerFüllstand", german, dtReal).in(categorySimulation),
    member(statThroughput, "StatThroughput", english, dtReal).in(categoryStatistics),
    member(statThroughput, "StatDurchsatz", german, dtReal).in(categoryStatistics),
    endOfRows(NwMixer::members),
};
// clang-format on
} // namespace NwMixerMember

// constinit demands constant initialisation, so the table is complete before any dynamic
// initialiser runs and does not depend on the order of translation units.
constinit MemberTable NwMixer::members("NwMixer", NwMixerMember::rows, nonStationHiddenNames);

namespace NwMixerKeyword {
// Ids for the switch in readFrom. They start at 1 because readFrom takes 0 from the keyword lookup
// to mean that the keyword is not one of the mixer's own.
enum Id : std::int32_t {
    volume = 1,
    materialtablepath,
    flowRate,
    product,
    productAmount,
    ingredientCompleteCtrl,
    recipe,
    procTime,
    relaxTime,
    filllevel,
    curAmount,
    throughput,
    influxAllowed,
    outfluxAllowed,
    rememberedEvent,
    remainingTime,
    lastEmptyBegin,
    eductsVector,
    lastT,
};
// The texts must match those writeTo puts in the model file, letter for letter. A keyword written
// there without a row here would be handed to the base class on reading. The row with 0 and a null
// text ends the table.
constinit const KeywordRow rows[] = {
    {volume, "volume"},
    {materialtablepath, "materialtablepath"},
    {flowRate, "flowRate"},
    {product, "product"},
    {productAmount, "productAmount"},
    {ingredientCompleteCtrl, "ingredientCompleteCtrl"},
    {recipe, "recipe"},
    {procTime, "procTime"},
    {relaxTime, "relaxTime"},
    {filllevel, "filllevel"},
    {curAmount, "curAmount"},
    {throughput, "throughput"},
    {influxAllowed, "influxAllowed"},
    {outfluxAllowed, "outfluxAllowed"},
    {rememberedEvent, "rememberedEvent"},
    {remainingTime, "remainingTime"},
    {lastEmptyBegin, "lastEmptyBegin"},
    {eductsVector, "eductsVector"},
    {lastT, "lastT"},
    {0, nullptr},
};
} // namespace NwMixerKeyword

constinit KeywordTable NwMixer::keywords("NwMixer", NwMixerKeyword::rows);

// Settings

std::uint32_t NwMixer::setVolume(double volume, const NwMixer** refusing) {
    // NaN and infinity are turned away before anything is changed, so such a call leaves both the
    // volume and its local flag as they were.
    if (!std::isfinite(volume))
        return CommonMessages::outOfRange;
    // Set before the comparison, so assigning the volume the mixer already has still makes it the
    // mixer's own, and it stops following the origin. It also holds when the volume is refused
    // below, which is how followOrigin leaves a refused mixer with its own volume.
    mixerFlags_ |= volumeLocal;
    if (volume == volume_)
        return 0;
    const NwMixer* refuser = this;
    // The whole tree of following mixers is asked before any of them changes, so a refusal deep
    // down leaves no mixer with the new volume and another with the old one.
    if (const std::uint32_t refused = checkVolume(volume, refuser)) {
        if (refusing)
            *refusing = refuser;
        return refused;
    }
    // This must come before the propagation: applyVolume corrects the fill level and the flows of
    // each mixer it reaches, while propagateToDerivatives merely copies the number into the field.
    applyVolume(volume);
    propagateToDerivatives();
    return 0;
}

// Asks this mixer first and then, by recursion, the derived mixers that follow its volume. The
// first refusal ends the search with `refusing` on the mixer that objected; when nobody objects it
// is null.
std::uint32_t NwMixer::checkVolume(double volume, const NwMixer*& refusing) const {
    refusing = this;
    // Written as a negation so that NaN is refused along with 0 and negative volumes.
    if (!(volume > 0))
        return zeroVolumeMessage;
    // Equality passes: with 60 litres inside, a volume of 60 is accepted and makes the mixer
    // exactly full, while 59 is refused.
    if (volume < currentAmount())
        return volumeTooSmallMessage;
    // Without a loaded recipe there is no batch to fit. With one of 50 litres, a volume of 50
    // passes and 40 is refused, even if the mixer is empty at the moment.
    if (recipe_.loaded() && volume < recipe_.amount())
        return MixerRecipe::volumeTooSmallMessage;
    // A derived mixer with its own volume is passed over together with the mixers derived from it,
    // since the new volume does not reach them through it.
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<const NwMixer*>(derivativeAt(i));
            derived && !(derived->mixerFlags_ & volumeLocal))
            if (const std::uint32_t refused = derived->checkVolume(volume, refusing))
                return refused;
    refusing = nullptr;
    return 0;
}

// Expects a volume that checkVolume has accepted for this mixer and its followers; it divides by
// the volume and tests nothing itself.
void NwMixer::applyVolume(double volume) {
    const bool running = inInitialisedRun();
    // Taken before volume_ changes, because followFullState needs the state under the old volume
    // to compare with the new one.
    const bool wasFull = running && isFull();
    volume_ = volume;
    if (running) {
        // The litres stay and the percentage is worked out anew: 40 litres in a volume cut from
        // 100 to 80 go from 40 to 50 percent.
        level_.filllevel = level_.amount / volume_ * 100;
        followFullState(wasFull);
        updateFlows(true, false);
    }
    // Each follower runs the same steps, because it may hold a different amount and have its own
    // flows in the run.
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwMixer*>(derivativeAt(i));
            derived && !(derived->mixerFlags_ & volumeLocal))
            derived->applyVolume(volume);
}

// Needed because a new volume can cross the full mark without any fluid moving. With 60 litres,
// shrinking from 100 to 60 opens the full state, and growing back to 100 closes it. Observers are
// told in both directions, but not when the state stays as it was.
void NwMixer::followFullState(bool wasFull) {
    const bool full = isFull();
    if (full == wasFull)
        return;
    if (full)
        openState(FluidStateStatistics::full);
    else if (FluidStateStatistics* stats = stateStatistics())
        stats->close(FluidStateStatistics::full, now());
    notifyLevel();
}

std::uint32_t NwMixer::setOutflowRate(double rate) {
    // A rate of 0 is allowed and stands for no outflow; negative, infinite and NaN rates are
    // refused before the local flag is set.
    if (!std::isfinite(rate) || rate < 0)
        return CommonMessages::outOfRange;
    mixerFlags_ |= flowRateLocal;
    // Running followers must be handled here, while their old rate still differs. Once the
    // propagation has copied the new rate into them, the comparison in applyOutflowRate would pass
    // them over and their outflow would not be restarted.
    if (rate != flowRate_)
        applyOutflowRate(rate);
    propagateToDerivatives();
    return 0;
}

void NwMixer::applyOutflowRate(double rate) {
    const bool running = inInitialisedRun();
    // The outflow is stopped while flowRate_ still holds the old rate, since supplyRate returns
    // that field. Changing the field first would withdraw the flow at a rate it was not offered
    // at.
    if (running)
        stopOutflow(0, this);
    flowRate_ = rate;
    if (running)
        startOutflow(0, this);
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwMixer*>(derivativeAt(i));
            derived && !(derived->mixerFlags_ & flowRateLocal) && derived->flowRate_ != rate)
            derived->applyOutflowRate(rate);
}

// A null name is taken as an empty one. The product becomes the mixer's own even if the name is
// the same as before.
void NwMixer::setProduct(const char* name) {
    mixerFlags_ |= productLocal;
    const std::string_view text = name ? name : "";
    if (text != product_) {
        product_ = text;
        // An empty mixer takes the new recipe now; a full one at its next batch.
        if (inInitialisedRun() && isEmpty() &&
            !(nextEvent_ && nextEvent_->type == recoveryEndEventType)) {
            // The recipe is loaded first so that the request goes out for the ingredients of the
            // new product. While the recovery end is pending neither happens, as the mixer takes
            // no ingredients until then.
            loadRecipe();
            askForIngredients();
        }
    }
    propagateToDerivatives();
}

// The finite test also shuts out NaN. 0 and 12.5 are valid and so is exactly -1, the mark for the
// whole volume; -0.5 is not. Reading the model file uses the same rule for an ingredient's
// required litres, where -1 means not asked for.
bool NwMixer::isValidProductAmount(double amount) {
    return std::isfinite(amount) && (amount >= 0 || amount == -1);
}

std::uint32_t NwMixer::setProductAmount(double amount) {
    if (!isValidProductAmount(amount))
        return CommonMessages::outOfRange;
    mixerFlags_ |= productAmountLocal;
    if (amount != productAmount_) {
        productAmount_ = amount;
        // As in setProduct, only an empty mixer outside its recovery reloads at once, so a batch
        // under way keeps the amounts it was started with. The product is the same, so the
        // ingredients are not requested anew here.
        if (inInitialisedRun() && isEmpty() &&
            !(nextEvent_ && nextEvent_->type == recoveryEndEventType))
            loadRecipe();
    }
    propagateToDerivatives();
    return 0;
}

bool NwMixer::takeDrop(const std::vector<NwObj*>& dropped) {
    // The path goes through setMaterialsTable, so a dropped table also becomes the mixer's own
    // setting and reaches the derived mixers.
    return MaterialsTable::takeDroppedTable(*this, dropped, [this](const char* path) {
        setMaterialsTable(path);
        return materialTable_;
    });
}

std::string NwMixer::dropHint(const std::vector<NwObj*>& dragged) const {
    return MaterialsTable::droppedTableHint(*this, dragged);
}

void NwMixer::setMaterialsTable(const char* path) {
    materialTable_->assignText(path);
    mixerFlags_ |= materialTableLocal;
    propagateToDerivatives();
}

void NwMixer::setIngredientCompleteControl(const char* path) {
    ingredientCompleteCtrl_->assignText(path);
    mixerFlags_ |= ingredientCtrlLocal;
    propagateToDerivatives();
}

// Chooses between following and owning. Without `own` the time shares the origin's generator; if
// there is no origin to share with, the wanted time is assigned instead. A time that already has
// its own generator is left alone when the wanted one is the same, but a shared one is assigned
// even then, as equal values do not make it the mixer's own.
void NwMixer::applyTime(DistributedTime& time, const DistributedTime* inherited,
                        const DistributedTime& wanted, bool own) {
    if (!own && inherited)
        time.shareGenerator(*inherited);
    else if (time.ownsGenerator())
        time.assignUnlessSame(wanted);
    else
        time.assign(wanted);
    propagateToDerivatives();
}

void NwMixer::applyProcTime(const DistributedTime& wanted, bool own) {
    const auto* from = dynamic_cast<const NwMixer*>(origin());
    applyTime(procTime_, from ? &from->procTime_ : nullptr, wanted, own);
}

void NwMixer::applyRelaxTime(const DistributedTime& wanted, bool own) {
    const auto* from = dynamic_cast<const NwMixer*>(origin());
    applyTime(relaxTime_, from ? &from->relaxTime_ : nullptr, wanted, own);
}

// Works through the ordinary setters so that a running mixer reacts to the values it takes over.
// Those setters mark each setting as local, so the flags can be cleared only after the last of
// them. A mixer whose origin is no mixer changes nothing and reports 0.
std::uint32_t NwMixer::followOrigin(std::uint32_t settings, const NwMixer** refusing) {
    const auto* from = dynamic_cast<const NwMixer*>(origin());
    if (!from)
        return 0;
    if (settings & flowRateLocal)
        setOutflowRate(from->flowRate_);
    if (settings & productLocal)
        setProduct(from->product_.c_str());
    if (settings & productAmountLocal)
        setProductAmount(from->productAmount_);
    if (settings & materialTableLocal)
        materialTable_->copyFrom(from->materialTable_);
    if (settings & ingredientCtrlLocal)
        ingredientCompleteCtrl_->copyFrom(from->ingredientCompleteCtrl_);
    std::uint32_t refused = 0;
    // Comes after the product and its amount, which may have loaded a different recipe into an
    // empty mixer; the volume is then checked against that batch and not the former one.
    if (settings & volumeLocal)
        refused = setVolume(from->volume_, refusing);
    // Masking with allLocal protects the flow bits from a stray bit in `settings`. If 0x240 is
    // passed, volume and outflow rate, and the volume is refused, only 0x200 is cleared and 0x40
    // stays: the rate follows the origin and the volume remains the mixer's own.
    mixerFlags_ &= ~(settings & allLocal & ~(refused ? volumeLocal : 0u));
    propagateToDerivatives();
    return refused;
}

// Copies bare values, with no check and no restart of flows. A setting that needs either in a run
// must therefore be applied to the followers before this is called, as setVolume and
// setOutflowRate do.
void NwMixer::propagateToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        auto* derived = dynamic_cast<NwMixer*>(derivativeAt(i));
        if (!derived)
            continue;
        // The local flags decide setting by setting, so a derived mixer can keep its own volume
        // and still follow the product. The two times have no flag; owning a generator plays that
        // part for them.
        const std::uint32_t own = derived->mixerFlags_;
        if (!(own & volumeLocal))
            derived->volume_ = volume_;
        if (!(own & flowRateLocal))
            derived->flowRate_ = flowRate_;
        if (!(own & productLocal))
            derived->product_ = product_;
        if (!(own & productAmountLocal))
            derived->productAmount_ = productAmount_;
        if (!(own & materialTableLocal))
            derived->materialTable_->copyFrom(materialTable_);
        if (!(own & ingredientCtrlLocal))
            derived->ingredientCompleteCtrl_->copyFrom(ingredientCompleteCtrl_);
        if (!derived->procTime_.ownsGenerator())
            derived->procTime_.shareGenerator(procTime_);
        if (!derived->relaxTime_.ownsGenerator())
            derived->relaxTime_.shareGenerator(relaxTime_);
        // Runs even if the derived mixer owns all its settings, since its own followers must match
        // it and not this mixer.
        derived->propagateToDerivatives();
    }
    NwFluidObj::propagateToDerivatives();
}

// Members

std::unique_ptr<MemberList> NwMixer::memberTable() {
    return members.collectVisibleMembers(NwFluidObj::memberTable());
}

int NwMixer::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwFluidObj::memberKind(name); });
}

std::int32_t NwMixer::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwFluidObj::memberId(name); });
}

bool NwMixer::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwFluidObj::canAddUserAttribute(name); });
}

// Offers the request to the mixer's own handler and has the base class as the second choice, the
// same pairing as for the kind, the id and the user attributes above.
bool NwMixer::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return NwFluidObj::accessMember(request); });
}

// Handles reading and assigning in one place. True means the request has been dealt with, also
// when it ended in an error put into the result; false means that it was not handled here. The
// first switch holds the members that can be assigned, the second those that can only be read.
bool NwMixer::accessOwnMember(std::int32_t id, MemberAccess& request) {
    namespace M = NwMixerMember;
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    // On reading, tells the caller whether the value is the mixer's own (1) or follows the origin
    // (0).
    auto local = [&](MixerFlag flag) { request.ownership = (mixerFlags_ & flag) ? 1 : 0; };
    double number = 0;
    switch (id) {
    case M::volume:
    case M::outflowRate:
    case M::productAmount: {
        const MixerFlag flag = id == M::volume        ? volumeLocal
                               : id == M::outflowRate ? flowRateLocal
                                                      : productAmountLocal;
        if (!write) {
            result.setNumber(TransientObject::kindReal, id == M::volume        ? volume_
                                                        : id == M::outflowRate ? flowRate_
                                                                               : productAmount_);
            local(flag);
            return true;
        }
        if (!assignedNumber(*request.assigned, number)) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        std::uint32_t message = 0;
        if (id == M::volume) {
            const NwMixer* refusing = this;
            message = setVolume(number, &refusing);
            // These two refusals can come from a derived mixer far from the one assigned to, so
            // the message carries the path of the mixer that refused. The other messages concern
            // the number itself and need no path.
            if (message == volumeTooSmallMessage || message == MixerRecipe::volumeTooSmallMessage) {
                const std::string where = refusing->getPath().value_or(std::string{});
                result.setErrorIdString(message, where.c_str());
                return true;
            }
        } else if (id == M::outflowRate) {
            message = setOutflowRate(number);
        } else {
            message = setProductAmount(number);
        }
        if (message)
            result.setErrorId(message);
        return true;
    }
    case M::materialsTable:
        if (!write) {
            result.setObjectFromPath(materialTable_, location());
            local(materialTableLocal);
            return true;
        }
        // Assigns to the path directly instead of through setMaterialsTable, so the local flag and
        // the propagation have to follow here.
        materialTable_->assignValue(*request.assigned);
        mixerFlags_ |= materialTableLocal;
        propagateToDerivatives();
        return true;
    case M::procTime:
    case M::recoveryTime: {
        DistributedTime& time = id == M::procTime ? procTime_ : relaxTime_;
        // The time works on a copy of the request without a member name, so it is addressed as a
        // whole. The copy shares the result object, but the ownership must be set on the original
        // request for the caller to see it.
        MemberAccess value = request;
        value.name = nullptr;
        if (!write) {
            request.ownership = time.ownsGenerator() ? 1 : 0;
            return time.getFromLanguage(value, this, &randomStream());
        }
        // Derived mixers get the new time only if it was accepted; an error can be in the result
        // even when the call returns true.
        if (time.setFromLanguage(value, this) && result.getErrorNumber() == 0)
            propagateToDerivatives();
        return true;
    }
    case M::product:
        if (!write) {
            result.setString(product_.c_str());
            local(productLocal);
            return true;
        }
        if (request.assigned->getKind() != TransientObject::kindString) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        setProduct(request.assigned->getString());
        return true;
    case M::ingredientCompleteCtrl: {
        if (!write) {
            result.setVoid();
            result.setByName(ingredientCompleteCtrl_, getFrameOrFolder(), this);
            local(ingredientCtrlLocal);
            return true;
        }
        bool owns = true;
        MemberAccess::assignPath(request, ingredientCompleteCtrl_, owns);
        // The assignment may leave no path object behind. A new one is put in its place because
        // propagation, relocation and the setter use the pointer without testing it.
        if (!ingredientCompleteCtrl_)
            ingredientCompleteCtrl_ = PathVar::create();
        mixerFlags_ |= ingredientCtrlLocal;
        propagateToDerivatives();
        return true;
    }
    default:
        break;
    }
    // The members below can only be read, so an assignment to one of them is reported as not
    // handled.
    if (write)
        return false;
    switch (id) {
    case M::empty:
        result.setBoolean(isEmpty());
        return true;
    case M::ready:
        result.setBoolean(!isEmpty() && !isWorking());
        return true;
    case M::full:
        result.setBoolean(isFull());
        return true;
    case M::entranceOpen:
        // Looks only at the recovery time left. isEntranceClosed is wider and also counts a locked
        // entrance.
        result.setBoolean(timeUntilEntranceOpen() <= 0);
        return true;
    case M::timeUntilEntranceOpen:
        result.setNumber(TransientObject::kindReal, timeUntilEntranceOpen());
        return true;
    case M::currentAmount:
        result.setNumber(TransientObject::kindReal, currentAmount());
        return true;
    case M::currentFillLevel:
        // A fraction where 1 means full, unlike level_.filllevel, which is held in percent.
        result.setNumber(TransientObject::kindReal, fillFraction());
        return true;
    case M::statThroughput:
        result.setNumber(TransientObject::kindReal, throughput());
        return true;
    default:
        return false;
    }
}

// Model file

bool NwMixer::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwMixer");
    // The base's keys go inside the mixer's block and before its own. If the base fails, writing
    // stops here and the block is not closed.
    if (!NwFluidObj::writeTo(writer))
        return false;
    auto flag = [&](const char* keyword, bool on) {
        writer.writeKeyword(keyword);
        writer.writeBool(on);
    };
    // Settings are written only when local. Writing an inherited one would make it local on
    // reading, since readFrom sets the flag as soon as it meets the keyword, and the mixer would
    // no longer follow its origin.
    if (mixerFlags_ & volumeLocal)
        writer.writeKeyedDouble("volume", volume_);
    if (mixerFlags_ & materialTableLocal) {
        writer.writeKeyword("materialtablepath");
        PathVar::writeTo(materialTable_, writer);
    }
    if (mixerFlags_ & flowRateLocal)
        writer.writeKeyedDouble("flowRate", flowRate_);
    if (mixerFlags_ & productLocal) {
        writer.writeKeyword("product");
        writer.writeString(product_.c_str());
    }
    if (mixerFlags_ & productAmountLocal)
        writer.writeKeyedDouble("productAmount", productAmount_);
    if (mixerFlags_ & ingredientCtrlLocal) {
        writer.writeKeyword("ingredientCompleteCtrl");
        PathVar::writeTo(ingredientCompleteCtrl_, writer);
    }
    recipe_.writeTo(writer);
    procTime_.writeTo(writer, "procTime");
    relaxTime_.writeTo(writer, "relaxTime");
    level_.writeContent(writer);
    writer.writeKeyedDouble("throughput", throughput_);
    flag("influxAllowed", (mixerFlags_ & influxAllowed) != 0);
    flag("outfluxAllowed", (mixerFlags_ & outfluxAllowed) != 0);
    // The held end of processing is saved with the mixer so that an interrupted batch can go on
    // after loading; its time is the delay left, not a moment on the clock.
    if (heldProcessingEnd_) {
        writer.writeKeyword("rememberedEvent");
        heldProcessingEnd_->writeTo(writer, false);
    }
    // A negative value means no processing time is left over, so the key is omitted. 0 is written,
    // as it is a valid remainder.
    if (remainingTime_ >= 0)
        writer.writeKeyedDouble("remainingTime", remainingTime_);
    if (lastEmptyBegin_ != -1)
        writer.writeKeyedDouble("lastEmptyBegin", lastEmptyBegin_);
    writer.writeKeyword("eductsVector");
    writer.writeSpacedInt(static_cast<int>(educts_.size()));
    // readEducts takes the fields in this same order: material, colour, density, rate, amount,
    // required. The two must be changed together.
    for (const Educt& educt : educts_) {
        writer.writeString(educt.material.getText());
        writer.writeColor(educt.color);
        for (double value : {educt.density, educt.rate, educt.amount, educt.required})
            writer.writeSpacedDouble(value);
    }
    level_.writeUpdateTime(writer);
    writer.endBlock();
    return true;
}

void NwMixer::readEducts(ObjFileReader& reader, std::vector<std::size_t>& damagedRequired) {
    educts_.clear();
    // A damaged count sizes nothing: only the entries the line holds are read.
    reader.readCounted([&] {
        Educt educt;
        const char* material = reader.readString();
        educt.material = ZYQ_TableString(material ? material : "");
        educt.color = reader.readColor();
        // A damaged value is that of an ingredient that has just begun to flow in.
        educt.density = FluidLevel::readSetting(reader, educt.density);
        educt.rate = FluidLevel::readSetting(reader, educt.rate);
        // On a damaged required amount the entry keeps -1 for now. Its index is the size before
        // the push below, so a damaged third ingredient is noted as 2.
        educt.amount = FluidLevel::readSetting(reader, educt.amount);
        // -1 marks an ingredient the recipe does not ask for, as it marks the whole volume.
        if (const double required = reader.readDouble(); isValidProductAmount(required))
            educt.required = required;
        else
            damagedRequired.push_back(educts_.size());
        educts_.push_back(educt);
    });
}

void NwMixer::askForWhatTheRecipeAsks(const std::vector<std::size_t>& damagedRequired) {
    // Read as not asked for, the ingredient would count as complete and the batch be made
    // without the rest of it.
    for (std::size_t index : damagedRequired) {
        // The indices fit because readFrom empties the list whenever it reads the ingredients
        // anew. An ingredient the recipe does not ask for keeps its -1.
        Educt& educt = educts_[index];
        if (const MixerRecipe::Component* component = recipe_.find(educt.material))
            educt.required = component->litres(educt.density);
    }
}

int NwMixer::readFrom(ObjFileReader& reader) {
    namespace K = NwMixerKeyword;
    // The recipe may follow the ingredients.
    std::vector<std::size_t> damagedRequired;
    // Keys may come in any order, and one that is absent leaves its member as it was.
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t key = keywords.find(keyword);
        // The keyword has not been consumed yet, so the base class still finds it and can read its
        // own key.
        if (key == 0) {
            NwFluidObj::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        switch (key) {
        case K::volume:
            volume_ = reader.readDouble();
            // The volume is a divisor for the fill level, so 0, a negative number, NaN or infinity
            // is replaced by 1. It still counts as the mixer's own.
            if (!(volume_ > 0) || !std::isfinite(volume_))
                volume_ = 1;
            mixerFlags_ |= volumeLocal;
            break;
        case K::materialtablepath: {
            PathVar::readInto(reader, materialTable_);
            mixerFlags_ |= materialTableLocal;
            break;
        }
        case K::flowRate:
            flowRate_ = FluidLevel::readSetting(reader, flowRate_);
            mixerFlags_ |= flowRateLocal;
            break;
        case K::product: {
            const char* text = reader.readString();
            product_ = text ? text : "";
            mixerFlags_ |= productLocal;
            break;
        }
        case K::productAmount:
            // An invalid amount leaves the present one in place, but the presence of the key still
            // marks the setting as local.
            if (const double amount = reader.readDouble(); isValidProductAmount(amount))
                productAmount_ = amount;
            mixerFlags_ |= productAmountLocal;
            break;
        case K::ingredientCompleteCtrl: {
            PathVar::readInto(reader, ingredientCompleteCtrl_);
            mixerFlags_ |= ingredientCtrlLocal;
            break;
        }
        case K::recipe:
            recipe_.readFrom(reader);
            break;
        case K::procTime:
            procTime_.readFrom(reader);
            break;
        case K::relaxTime:
            relaxTime_.readFrom(reader);
            break;
        case K::filllevel:
            level_.filllevel = FluidLevel::readSetting(reader, level_.filllevel);
            break;
        case K::curAmount:
            level_.amount = FluidLevel::readSetting(reader, level_.amount);
            break;
        case K::throughput:
            throughput_ = FluidLevel::readSetting(reader, 0);
            break;
        case K::influxAllowed:
        case K::outfluxAllowed: {
            const MixerFlag bit = key == K::influxAllowed ? influxAllowed : outfluxAllowed;
            mixerFlags_ = reader.readBool() ? mixerFlags_ | bit : mixerFlags_ & ~bit;
            break;
        }
        case K::rememberedEvent:
            if (EventRecord* record = EventRecord::readNew(reader)) {
                // If the file holds the key twice, the event read earlier is dropped before the
                // pointer is overwritten. When the record cannot be read, the one already held
                // stays.
                dropHeldProcessingEnd();
                heldProcessingEnd_ = record;
            }
            break;
        case K::remainingTime:
            remainingTime_ = FluidLevel::readSettingOrNone(reader);
            break;
        case K::lastEmptyBegin:
            lastEmptyBegin_ = FluidLevel::readSettingOrNone(reader);
            break;
        case K::eductsVector:
            // Belongs with the clearing of the ingredients in readEducts: indices kept from an
            // earlier list would point at the wrong entries, or past the end of a shorter one.
            damagedRequired.clear();
            readEducts(reader, damagedRequired);
            break;
        case K::lastT:
            level_.readUpdateTime(reader);
            break;
        default:
            break;
        }
    }
    // Only after the last key is it certain that both the recipe and the ingredients have been
    // read.
    askForWhatTheRecipeAsks(damagedRequired);
    return 0;
}

// The held processing end is out of the event list, so the mixer has to resolve its loaded links
// itself.
void NwMixer::relocate() {
    NwFluidObj::relocate();
    if (heldProcessingEnd_)
        heldProcessingEnd_->resolveLoadedLinks();
    materialTable_->relocate();
    ingredientCompleteCtrl_->relocate();
}
