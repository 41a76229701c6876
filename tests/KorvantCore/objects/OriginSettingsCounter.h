// A block of the class that counts the times it took its origin's settings in a propagation;
// the objects derived from it are counters too.
#pragma once

#include "KorvantCore/objects/Node.h"

template <class Block> class OriginSettingsCounter : public Block {
public:
    OriginSettingsCounter(OriginSettingsCounter* templateObject, int mode)
        : Block(templateObject, mode) {}
    NwObj* cloneObject(int mode) override { return new OriginSettingsCounter(this, mode); }
    // The next object in the chain, derived from this one in the mode.
    OriginSettingsCounter* derive(int mode) {
        return static_cast<OriginSettingsCounter*>(cloneObject(mode));
    }

    int taken = 0;

protected:
    void takeOriginSettings(Node& origin) override {
        ++taken;
        Block::takeOriginSettings(origin);
    }
};
