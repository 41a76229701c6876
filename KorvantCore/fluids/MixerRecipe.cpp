/*
 * Turns one row of a materials table into a batch recipe and keeps it independent of the table.
 * load finds the product's row, scales the ingredients from the row's reference amount to the
 * batch and shrinks the result to the mixer's volume. productOf goes back to the table by the
 * stored name, so it sees later changes to colour and density, while the scaled amounts stay until
 * the next load. writeTo and readFrom carry the scaled recipe through a model file.
 */
#include "KorvantCore/fluids/MixerRecipe.h"

#include "KorvantCore/fluids/FluidLevel.h"
#include "KorvantCore/fluids/MaterialsTable.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// An empty name counts as no ingredient, and the loop in load ends at it.
bool recipeTextOf(const TransientObject& cell) {
    return cell.getKind() == TransientObject::kindString && cell.getString() && *cell.getString();
}

// A unit cell that begins with "kg" gives kilograms.
bool inKilograms(const TransientObject& cell) {
    return cell.getKind() == TransientObject::kindString && cell.getString() &&
           compareNamePrefixNoCase(cell.getString(), "kg") == 0;
}

} // namespace

void MixerRecipe::clear() {
    name_ = ZYQ_TableString();
    amount_ = 0;
    components_.clear();
}

// The pointer leads into components_, so it must not be used after the next load, clear or
// readFrom.
const MixerRecipe::Component* MixerRecipe::find(const ZYQ_TableString& material) const {
    for (const Component& component : components_)
        if (compareNamesNoCase(component.material.getText(), material.getText()) == 0)
            return &component;
    return nullptr;
}

bool MixerRecipe::load(NwObj& mixer, Table* table, const char* product, double amount,
                       double volume, Product& made) {
    // Clearing first means that a failed load leaves no recipe behind, not the previous one.
    clear();
    const std::string where = mixer.getPath().value_or(std::string{});
    if (!table) {
        ResMessage::loadUtf8With2(MaterialsTable::notATableMessage,
                                  MsgArg::fromString(where.c_str()), MsgArg::fromString(""))
            .reportErrorUtf8();
        return false;
    }
    const std::int32_t row = MaterialsTable::findRow(*table, product);
    if (row == 0) {
        reportFluidError(mixer, MaterialsTable::materialMissingMessage);
        return false;
    }
    // An amount above the volume is reported but does not stop the load; where ingredients are
    // read, the scaling at the end brings the batch down.
    if (amount != -1 && amount > volume)
        ResMessage::loadUtf8With1(volumeTooSmallMessage, MsgArg::fromString(where.c_str()))
            .reportErrorUtf8();
    readProduct(*table, row, made);
    TransientObject cell;
    name_ = ZYQ_TableString(product);
    amount_ = amount == -1 ? volume : amount;
    // Counts the ingredient groups of three columns that begin at column 6. A last used column of
    // 17 gives 12 / 3 = 4. Rounding lets a group without its unit column count: column 7 gives 2 /
    // 3, so 1, while column 6 alone gives 0.
    const std::int32_t count = static_cast<std::int32_t>(
        std::lround(static_cast<double>(table->lastUsedColumn() - 5) / 3));
    if (count <= 0)
        return true;
    double reference = 0;
    table->getCell(4, row, cell);
    // Without a reference amount nothing can be scaled, so the product is kept with no ingredients
    // and the load succeeds. The message appears when the row names a first ingredient and thus
    // needed the number.
    if (!MaterialsTable::readNumber(cell, reference)) {
        table->getCell(6, row, cell);
        if (recipeTextOf(cell))
            ResMessage::loadUtf8With3(
                invalidValueMessage, MsgArg::fromString(table->name() ? table->name() : ""),
                MsgArg::fromString("4"), MsgArg::fromString(std::to_string(row).c_str()))
                .reportErrorUtf8();
        return true;
    }
    table->getCell(5, row, cell);
    // The batch is in litres, so a reference in kilograms is converted first: 10 kg at density 2
    // are 5 litres.
    if (inKilograms(cell))
        reference /= made.density;
    // A reference amount of 0 scales by no factor at all: the row is not a recipe.
    if (!(std::fabs(reference) > 0)) {
        reportFluidError(mixer, MaterialsTable::tableFormatMessage);
        clear();
        return false;
    }
    // A batch of 50 litres against a reference of 100 gives 0.5, so an ingredient entered as 30 is
    // asked for as 15. Kilograms scale by the same factor and stay kilograms.
    const double factor = amount_ / reference;
    double sum = 0;
    // Group k takes columns 3k + 3 to 3k + 5: 6 to 8 for the first, 15 to 17 for the fourth. The
    // first group without a name ends the loop, so groups behind a gap are not read.
    for (std::int32_t k = 1; k <= std::min(count, maxComponents); ++k) {
        table->getCell(3 * k + 3, row, cell);
        if (!recipeTextOf(cell))
            break;
        Component component;
        component.material = ZYQ_TableString(cell.getString());
        table->getCell(3 * k + 4, row, cell);
        MaterialsTable::readNumber(cell, component.amount);
        component.amount *= factor;
        table->getCell(3 * k + 5, row, cell);
        component.inKg = inKilograms(cell);
        sum += component.amount;
        components_.push_back(component);
    }
    // A batch never exceeds the volume: neither the product nor the ingredients it asks for.
    const double largest = std::max(amount_, components_.empty() ? 0.0 : sum);
    if (largest > volume && largest > 0) {
        const double scale = volume / largest;
        for (Component& component : components_)
            component.amount *= scale;
        amount_ *= scale;
    }
    return true;
}

// In a volume of 50, a stored 80 or -1 gives 50 and a stored 30 gives 30.
double MixerRecipe::batchIn(double volume) const {
    return amount_ < 0 ? volume : std::min(amount_, volume);
}

// Unlike rowMaterial this does not fail on a bad cell: the density falls back to 1, and the colour
// keeps what the caller had in made.
void MixerRecipe::readProduct(Table& table, std::int32_t row, Product& made) {
    TransientObject cell;
    table.getCell(2, row, cell);
    made.density = 1;
    MaterialsTable::readNumber(cell, made.density);
    table.getCell(3, row, cell);
    if (double color = 0; MaterialsTable::readNumber(cell, color) &&
                          color >= std::numeric_limits<std::int32_t>::min() &&
                          color <= std::numeric_limits<std::int32_t>::max())
        made.color = static_cast<std::uint32_t>(static_cast<std::int32_t>(color));
}

bool MixerRecipe::productOf(Table* table, Product& made) const {
    const std::int32_t row =
        table && loaded() ? MaterialsTable::findRow(*table, name_.getText()) : 0;
    if (row == 0)
        return false;
    readProduct(*table, row, made);
    return true;
}

// The field order has to match readFrom, which starts at the name and so expects the keyword to
// have been read already.
void MixerRecipe::writeTo(ObjFileWriter& writer) const {
    writer.writeKeyword("recipe");
    writer.writeString(name_.getText());
    writer.writeSpacedDouble(amount_);
    writer.writeSpacedInt(static_cast<int>(components_.size()));
    for (const Component& component : components_) {
        writer.writeString(component.material.getText());
        writer.writeSpacedDouble(component.amount);
        writer.writeBool(component.inKg);
    }
}

void MixerRecipe::readFrom(ObjFileReader& reader) {
    clear();
    const char* name = reader.readString();
    name_ = ZYQ_TableString(name ? name : "");
    // A damaged batch is read as one of -1, the whole volume; a damaged ingredient as none.
    amount_ = FluidLevel::readSettingOrNone(reader);
    const int count = reader.readInt();
    // The loop ends at the count, at four ingredients or at the end of the line, whichever comes
    // first, so a wrong count cannot enlarge the list.
    for (int i = 0; i < count && i < maxComponents && !reader.atLineEnd(); ++i) {
        Component component;
        const char* material = reader.readString();
        component.material = ZYQ_TableString(material ? material : "");
        component.amount = FluidLevel::readSetting(reader, component.amount);
        component.inKg = reader.readBool();
        components_.push_back(component);
    }
}
