// The recipe a mixer makes its next batch by: the product, the batch size and up to four
// ingredients with the litres (or kilograms) each batch asks for, read from the product's row of
// a materials table and scaled from the row's reference amount to the batch.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <cstdint>
#include <vector>

class NwObj;
class ObjFileReader;
class ObjFileWriter;
class Table;

class KORVANT_CORE_API MixerRecipe {
public:
    static constexpr std::uint32_t volumeTooSmallMessage = 9665;
    static constexpr std::uint32_t invalidValueMessage = 8506;
    static constexpr std::int32_t maxComponents = 4;

    struct Component {
        ZYQ_TableString material;
        // Litres for the batch; kilograms when `inKg`, turned into litres by the supplier's
        // density.
        double amount = 0;
        bool inKg = false;

        // The litres a supplier of the density brings for the amount.
        double litres(double density) const {
            return inKg && density != 0 ? amount / density : amount;
        }
    };
    // What the row gives besides the components.
    struct Product {
        std::uint32_t color = 0;
        double density = 1;
    };

    // The product's row of the table for a batch of `amount` litres (-1: the whole volume).
    // False, with no recipe, when the table lacks the product or its reference amount is 0 (a
    // table format error); the errors go to the run-time report of the mixer.
    bool load(NwObj& mixer, Table* table, const char* product, double amount, double volume,
              Product& made);
    void clear();
    // The colour and density the table gives the loaded recipe's product; false when the table
    // no longer names it.
    bool productOf(Table* table, Product& made) const;

    const ZYQ_TableString& name() const { return name_; }
    double amount() const { return amount_; }
    // The litres of product a batch makes in a mixer of the volume: a batch of -1 (one read
    // damaged) is the whole volume, and no batch is more.
    double batchIn(double volume) const;
    bool loaded() const { return *name_.getText() != 0; }
    const std::vector<Component>& components() const { return components_; }
    // The first component of the material, names compared without regard to case; null for none.
    const Component* find(const ZYQ_TableString& material) const;

    // "recipe": the name, the amount, the count, then material, amount and kg flag each.
    void writeTo(ObjFileWriter& writer) const;
    // A count the line does not hold or above four sizes nothing.
    void readFrom(ObjFileReader& reader);

private:
    static void readProduct(Table& table, std::int32_t row, Product& made);

    ZYQ_TableString name_;
    double amount_ = 0;
    std::vector<Component> components_;
};
