// A building block's node holding its BlockFrame: the controller link the frame keeps, cut when
// the links are reset, and the dialog position. `Base` is the node class the block derives from.
#pragma once

#include "KorvantCore/blocks/BlockFrame.h"

#include <optional>

class EventCtl;

template <class Base> class FramedBlock : public Base {
public:
    EventCtl* getEventCtl() const override { return frame_.eventCtl(); }

    bool keepsEventCtl() const override { return true; }
    void setEventCtl(EventCtl* controller) override { frame_.setEventCtl(controller); }
    void resetLinks() override {
        frame_.setEventCtl(nullptr);
        Base::resetLinks();
    }
    std::optional<NwObj::Pair> dialogPosition() const override { return frame_.dialogPosition(); }
    void setDialogPosition(std::optional<NwObj::Pair> position) override {
        frame_.setDialogPosition(position);
    }

protected:
    using Base::Base;

    BlockFrame frame_;
};
