// Test support for grid stations: nodes owning a grid carrier of the given dimensions, units put
// on their places, and what the tests read back of them.
#pragma once

#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class GridTest : public StationTest {
protected:
    // A station whose places lie in an x × y grid of stacks z high, every dimension its own.
    TestNode* grid(const char* name, std::int64_t x, std::int64_t y, std::int64_t z = 1) {
        auto* node = new TestNode(name);
        models->adopt(node, false);
        node->setCarrier(std::make_unique<ArrayCarrier>(*node, nullptr, NwObj::modeNewClass));
        std::string error;
        EXPECT_TRUE(gridOf(node).setDimensions(x, y, error)) << error;
        EXPECT_TRUE(gridOf(node).setZDim(z, error)) << error;
        return node;
    }
    static ArrayCarrier& gridOf(NwObj* node) {
        return static_cast<ArrayCarrier&>(*static_cast<Node*>(node)->getCarrier());
    }
    // A unit put directly on the place at (x, y).
    Piece* putAt(NwObj* node, std::int32_t x, std::int32_t y, double height = 1) {
        Piece* unit = unitOf(part);
        unit->setDimensions(unit->length(), unit->width(), height);
        PE_Stack* place = gridOf(node).placeAt(x, y);
        EXPECT_NE(place, nullptr);
        EXPECT_TRUE(gridOf(node).takeUnitIn(*unit, place, -1, MatToken::transferByInsert));
        return unit;
    }
    // The (column, row) of every unit in unit order.
    static std::vector<std::pair<int, int>> unitPlaces(const ArrayCarrier& carrier) {
        std::vector<std::pair<int, int>> places;
        carrier.forEachUnit([&](MatToken& unit) {
            std::int32_t x = 0;
            std::int32_t y = 0;
            carrier.placeOf(*unit.element(), x, y);
            places.emplace_back(x, y);
            return true;
        });
        return places;
    }
    static std::uint32_t indexOf(const PE_Stack* place) {
        return place ? ArrayCarrier::placeIndex(*place) : ~0u;
    }
};
