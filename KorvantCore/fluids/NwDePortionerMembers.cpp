// The de-portioner's members and its keyword block.
#include "KorvantCore/fluids/FluidLevel.h"
#include "KorvantCore/fluids/NwDePortioner.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/EnumTable.h"
#include "KorvantCore/util/PathVar.h"

#include <cmath>
#include <string_view>

namespace NwDePortionerMember {
// The order carries meaning: accessOwnMember refuses writes from currentAmount onwards, so a new
// writable member has to stand before it and a computed one after it.
enum Id : std::int32_t {
    materialsTable = 1,
    material,
    outflowRate,
    amountPerMU,
    fluidDependsOn,
    mappingTable,
    attrNameMaterial,
    attrNameAmount,
    currentAmount,
    currentFillLevel,
    currentEmptyingTime,
    // Its value is 12, the same as ObservedMember::outFlowMember in the class, which
    // setCurOutFlowRate reports to observers. An id inserted above shifts this one, and the two
    // must be kept equal.
    currentOutFlowrate,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(materialsTable, "MaterialsTable", english, dtObject).writable(),
    member(materialsTable, "Materialtabelle", german, dtObject).writable(),
    member(material, "Material", both, dtString).writable(),
    member(outflowRate, "OutflowRate", english, dtReal).writable(),
    member(outflowRate, "Abflussrate", german, dtReal).writable(),
    member(amountPerMU, "AmountPerMU", english, dtReal).writable(),
    member(amountPerMU, "MengeProBE", german, dtReal).writable(),
    member(fluidDependsOn, "FluidDependsOn", english, dtString).writable(),
    member(fluidDependsOn, "FlüssigkeitAbhängigVon", german, dtString).writable(),
    member(mappingTable, "MappingTable", english, dtObject).writable(),
    member(mappingTable, "ZuordnungsTabelle", german, dtObject).writable(),
    member(attrNameMaterial, "AttrNameMaterial", both, dtString).writable(),
    member(attrNameAmount, "AttrNameAmount", english, dtString).writable(),
    member(attrNameAmount, "AttrNameMenge", german, dtString).writable(),
    member(currentAmount, "CurrentAmount", english, dtReal),
    member(currentAmount, "MomentaneMenge", german, dtReal),
    member(currentFillLevel, "CurrentFillLevel", english, dtReal),
    member(currentFillLevel, "MomentanerFüllstand", german, dtReal),
    member(currentEmptyingTime, "CurrentEmptyingTime", english, dtReal),
    member(currentEmptyingTime, "MomentaneLeerzeit", german, dtReal),
    member(currentOutFlowrate, "CurrentOutFlowrate", english, dtReal),
    member(currentOutFlowrate, "MomentaneAbflussrate", german, dtReal),
    endOfRows(NwDePortioner::members),
};
// clang-format on

namespace {

// Builds one row from the English and German text of a keyword, so both spellings lead to the same
// mode value.
EnumTable::Row modeRow(ClassKeywords::Keyword keyword, std::int32_t mode) {
    return {ClassKeywords::englishText(keyword), ClassKeywords::germanText(keyword), mode};
}

} // namespace

// The modes are named as the localisation tables name them.
const EnumTable::Row modeRows[] = {
    modeRow(ClassKeywords::ownSettingsSource, NwDePortioner::ownSettings),
    modeRow(ClassKeywords::mappingTableSource, NwDePortioner::mappingTable),
    modeRow(ClassKeywords::unitAttributesSource, NwDePortioner::unitAttributes),
};
} // namespace NwDePortionerMember

// Has to stay below modeRows: the rows are filled by function calls, and within one source file
// such objects are initialised in the order of their definition.
const EnumTable NwDePortioner::modes{NwDePortionerMember::modeRows};

// The rows end with a reference to this table and the table refers to the rows. With constinit
// both are ready before any start-up code runs, and the compiler rejects a change that would need
// initialisation at run time.
constinit MemberTable NwDePortioner::members("NwDePortioner", NwDePortionerMember::rows);

std::unique_ptr<MemberList> NwDePortioner::memberTable() {
    // Node's list is made first and handed in, so the result holds the inherited members together
    // with the ones from the rows above.
    return members.collectVisibleMembers(Node::memberTable());
}

int NwDePortioner::memberKind(const ZYQ_TableStringEntry* name) {
    // The lambda is the way on to Node for a name that the rows do not contain; the lookups below
    // follow the same pattern.
    return members.memberKindOr(name, [&] { return Node::memberKind(name); });
}

std::int32_t NwDePortioner::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return Node::memberId(name); });
}

bool NwDePortioner::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return Node::canAddUserAttribute(name); });
}

bool NwDePortioner::accessMember(MemberAccess& request) {
    // Resolves the request to an id from the rows and passes it to accessOwnMember, with Node as
    // the way out for other members.
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return Node::accessMember(request); });
}

// Serves both reading and assignment. The result true means that the request was dealt with, even
// if an error id was put into the result; false means that this method does not serve it, as for
// an unknown id or a write to a computed member.
bool NwDePortioner::accessOwnMember(std::int32_t id, MemberAccess& request) {
    namespace M = NwDePortionerMember;
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    auto number = [&](double value) { result.setNumber(TransientObject::kindReal, value); };
    // Tells the reader of a setting whether the value is the object's own, as 1, or inherited, as
    // 0.
    auto own = [&](std::uint32_t flag) { request.ownership = (flags_ & flag) ? 1 : 0; };
    // Returns null only for a value that is no string, and has then already set the error, so
    // callers just skip the assignment. A null string comes back as the empty one and is therefore
    // assigned.
    auto text = [&]() -> const char* {
        const TransientObject& value = *request.assigned;
        if (value.getKind() != TransientObject::kindString) {
            result.setErrorId(CommonMessages::outOfRange);
            return nullptr;
        }
        return value.getString() ? value.getString() : "";
    };
    // Unlike the text helper it leaves the error to its caller. An integer is converted, so 3
    // arrives as 3.0, while a string or another kind is refused.
    auto real = [&](double& value) {
        const TransientObject& assigned = *request.assigned;
        if (assigned.getKind() == TransientObject::kindInteger)
            value = assigned.getInteger();
        else if (assigned.getKind() == TransientObject::kindReal)
            value = assigned.getNumber();
        else
            return false;
        return true;
    };
    // Relies on the order of the ids: 9 to 12 are the computed members, which can only be read.
    if (write && id >= M::currentAmount)
        return false;
    switch (id) {
    case M::materialsTable:
    case M::mappingTable: {
        // The two table members differ only in their path and ownership bit, so they share one
        // branch.
        PathVar* path = id == M::materialsTable ? materialsTable_ : mappingTable_;
        const std::uint32_t flag = id == M::materialsTable ? ownMaterialsTable : ownMappingTable;
        if (!write) {
            result.setObjectFromPath(path, getFrameOrFolder());
            own(flag);
            return true;
        }
        // The assigned value goes to the path as it is, not as text, so the setters that take a
        // path text are not used. Ownership and propagation are therefore done here as well.
        path->assignValue(*request.assigned);
        flags_ |= flag;
        propagateToDerivatives();
        return true;
    }
    case M::material:
        if (!write) {
            result.setString(material_.c_str());
            own(ownMaterial);
        } else if (const char* name = text()) {
            setMaterial(name);
        }
        return true;
    case M::attrNameMaterial:
    case M::attrNameAmount: {
        // The flag chooses between the two attribute names for the value, the ownership bit and
        // the setter alike.
        const bool ofMaterial = id == M::attrNameMaterial;
        if (!write) {
            result.setString(ofMaterial ? attrNameMaterial_.c_str() : attrNameAmount_.c_str());
            own(ofMaterial ? ownAttrNameMaterial : ownAttrNameAmount);
        } else if (const char* name = text()) {
            ofMaterial ? setAttrNameMaterial(name) : setAttrNameAmount(name);
        }
        return true;
    }
    case M::outflowRate:
    case M::amountPerMU: {
        const bool ofRate = id == M::outflowRate;
        if (!write) {
            number(ofRate ? outflowRate_ : amount_);
            own(ofRate ? ownOutflowRate : ownAmount);
            return true;
        }
        double value = 0;
        // A value of the wrong kind ends here with an error, before the ownership bit is touched.
        if (!real(value)) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        // A refused value still makes the setting the object's own.
        flags_ |= ofRate ? ownOutflowRate : ownAmount;
        // Assigning -1 to OutflowRate, for example, leaves the rate as it was and puts the
        // negativeValue message into the result.
        if (const std::uint32_t message = ofRate ? setOutflowRate(value) : setAmountPerMU(value))
            result.setErrorId(message);
        return true;
    }
    case M::fluidDependsOn: {
        if (!write) {
            own(ownMode);
            // Reading turns the number in mode_ into its name by way of the modes table.
            return modes.accessAttribute(mode_, request);
        }
        // Called only for its check: a value that is no string sets the error and ends the
        // assignment here.
        if (!text())
            return true;
        // A result of 0 means that no mode was chosen, and mode_ stays. This works because the
        // modes start at 1, so a mode valued 0 could not be assigned.
        if (const std::int32_t chosen = modes.assignFromName(request))
            if (const std::uint32_t message = setMode(chosen))
                result.setErrorId(message);
        return true;
    }
    case M::currentAmount:
        // Worked out for the present moment without changing portion_: with 20 at the last update
        // and a rate of 2, a read 3 time units later gives 14.
        number(currentAmount());
        return true;
    case M::currentFillLevel:
        number(fillFraction());
        return true;
    case M::currentEmptyingTime:
        // In contrast to the amount this is the stored figure as of the last update, so it does
        // not count down between two reads.
        number(emptyingTime_);
        return true;
    case M::currentOutFlowrate:
        number(curOutFlowRate_);
        return true;
    default:
        return false;
    }
}

// Model file

bool NwDePortioner::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwDePortioner");
    // Node's part is written inside this block, which is why readFrom hands keywords it does not
    // know to Node.
    if (!Node::writeTo(writer))
        return false;
    // An empty text is written as a null string; readText turns a null string back into an empty
    // one.
    auto name = [&](const char* keyword, const std::string& value) {
        writer.writeKeyword(keyword);
        writer.writeString(value.empty() ? nullptr : value.c_str());
    };
    // From here to the portion, a setting is written only if it is held locally, because its
    // keyword alone makes readFrom set the ownership bit. Writing an inherited value would cut it
    // off from its origin after loading.
    if (flags_ & ownMaterialsTable) {
        writer.writeKeyword("materialtablepath");
        PathVar::writeTo(materialsTable_, writer);
    }
    if ((flags_ & ownMaterial) && !material_.empty())
        name("material", material_);
    if (flags_ & ownOutflowRate)
        writer.writeKeyedDouble("flowRate", outflowRate_);
    if (flags_ & ownAmount)
        writer.writeKeyedDouble("amount", amount_);
    if (flags_ & ownMode) {
        writer.writeKeyword("fluidDefMode");
        writer.writeSpacedInt(mode_);
    }
    if (flags_ & ownMappingTable) {
        writer.writeKeyword("muTypeTablepath");
        PathVar::writeTo(mappingTable_, writer);
    }
    if (flags_ & ownAttrNameMaterial)
        name("attrNameMaterial", attrNameMaterial_);
    if (flags_ & ownAttrNameAmount)
        name("attrNameAmount", attrNameAmount_);
    portion_.writeTo(writer, amount_);
    // From here on the run state follows, which has no ownership bit and lets a loaded model go on
    // with the unit it was saved with.
    writer.writeKeyword("outfluxAllowed");
    writer.writeBool(outfluxAllowed_);
    if (emptyingTime_ != 0)
        writer.writeKeyedDouble("emptyingTime", emptyingTime_);
    if (*curMaterial_.getText()) {
        writer.writeKeyword("curMaterial");
        writer.writeString(curMaterial_.getText());
    }
    // These values belong to a running flow: startOutflow sets them when it commits. Without a
    // flow they are left out, and readFrom takes the keyword of the committed rate as the sign
    // that fluid was running.
    if (curOutFlowRate_ != 0) {
        writer.writeKeyedDouble("curOutFlowrate", curOutFlowRate_);
        writer.writeKeyedDouble("committedRate", committedRate_);
        writer.writeKeyword("color");
        writer.writeColor(color_);
        writer.writeKeyedDouble("density", density_);
    }
    writeFlowTables(writer, "flowRateAtTarget");
    writer.endBlock();
    return true;
}

int NwDePortioner::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        // Copied, because the comparisons below go on while the reader moves ahead and may reuse
        // its buffer.
        const std::string key = keyword;
        if (key == "materialtablepath" || key == "muTypeTablepath") {
            reader.consumeKeyword();
            const bool materials = key == "materialtablepath";
            PathVar::readInto(reader, materials ? materialsTable_ : mappingTable_);
            // The presence of the keyword marks the table as local, the counterpart of the
            // condition in writeTo.
            flags_ |= materials ? ownMaterialsTable : ownMappingTable;
            continue;
        }
        // The portion gets its turn before the list of known keywords and reads its own ones
        // itself.
        if (portion_.readKeyword(key, reader))
            continue;
        if (key == "sourceTransferVector") {
            reader.consumeKeyword();
            sourceTransfers().readFrom(reader);
            continue;
        }
        auto readText = [&] {
            const char* text = reader.readString();
            return std::string(text ? text : "");
        };
        // A new keyword has to be entered both here and in the chain below. Missing here, it would
        // go to Node; missing there, it would reach the last branch and be read as flow targets.
        static constexpr std::string_view known[] = {
            "material",         "flowRate",        "amount",         "fluidDefMode",
            "attrNameMaterial", "attrNameAmount",  "outfluxAllowed", "emptyingTime",
            "curMaterial",      "curOutFlowrate",  "committedRate",  "color",
            "density",          "flowRateAtTarget"};
        if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
            // The keyword has not been consumed at this point, so Node finds it still in place and
            // reads it with its value.
            Node::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        if (key == "material") {
            material_ = readText();
            flags_ |= ownMaterial;
        } else if (key == "flowRate") {
            outflowRate_ = FluidLevel::readSetting(reader, outflowRate_);
            flags_ |= ownOutflowRate;
        } else if (key == "amount") {
            amount_ = FluidLevel::readSetting(reader, amount_);
            // The nominal amount follows the setting. In writeTo the amount stands ahead of the
            // portion, so whatever the portion restores for itself is read later and is not
            // overwritten here.
            portion_.needed = amount_;
            flags_ |= ownAmount;
        } else if (key == "fluidDefMode") {
            mode_ = reader.readInt();
            // Keeps a damaged mode from reaching takeMaterialAndAmount, whose default branch would
            // treat any other number as unitAttributes.
            BlockFrame::keepReadSettingInRange(*this, mode_, unitAttributes, ownSettings,
                                               "fluidDefMode");
            flags_ |= ownMode;
        } else if (key == "attrNameMaterial") {
            attrNameMaterial_ = readText();
            flags_ |= ownAttrNameMaterial;
        } else if (key == "attrNameAmount") {
            attrNameAmount_ = readText();
            flags_ |= ownAttrNameAmount;
        } else if (key == "outfluxAllowed") {
            outfluxAllowed_ = reader.readBool();
        } else if (key == "emptyingTime") {
            emptyingTime_ = FluidLevel::readSetting(reader, 0);
        } else if (key == "curMaterial") {
            curMaterial_ = ZYQ_TableString(readText().c_str());
        } else if (key == "curOutFlowrate") {
            curOutFlowRate_ = FluidLevel::readSetting(reader, 0);
        } else if (key == "committedRate") {
            // Written only while fluid flows out, which the outflow rate's commit began.
            const double rate = reader.readDouble();
            // A rate of 0, a negative or a non-finite one is replaced by the outflow rate. A local
            // flowRate is written earlier in the block, so with a flowRate of 5 a damaged commit
            // becomes 5.
            committedRate_ = rate > 0 && std::isfinite(rate) ? rate : outflowRate_;
        } else if (key == "color") {
            color_ = reader.readColor();
        } else if (key == "density") {
            density_ = FluidLevel::readSetting(reader, density_);
        } else {
            // Only flowRateAtTarget is left for this branch, as the keywords were checked against
            // the list above.
            readTargets(reader);
        }
    }
    // A commit is written only while a can pours: a damaged rate of its outflow is the rate
    // committed, else the can's end would take nothing back and the fluid behind it run on.
    if (curOutFlowRate_ == 0 && committedRate_ > 0)
        curOutFlowRate_ = committedRate_;
    return 0;
}

void NwDePortioner::relocate() {
    // Comes first because the division below uses the content. With 12 left and a rate of 3 a
    // missing emptying time becomes 4.
    portion_.relocate();
    // A pouring can's damaged emptying time is the one its content and outflow give, taken
    // once the content is whole again.
    if (curOutFlowRate_ > 0 && emptyingTime_ == 0)
        emptyingTime_ = portion_.amount / curOutFlowRate_;
    materialsTable_->relocate();
    mappingTable_->relocate();
    relocateFlowTables();
    Node::relocate();
}
