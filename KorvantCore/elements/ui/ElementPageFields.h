// A conveying element's page over the fields of its dialog for the length of one action: each
// box a field in the length or speed unit in effect (a speed of -1 shown as "-1"), a time, or a
// plain number; the changing time in a time field of the Times page; the automatic stop's check
// box; the Energy page, whose choice of states a speed to or from 0 clears.
#pragma once

#include "KorvantCore/elements/ElementDialogPage.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/ui/DistributedTimeField.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"

#include <QString>

#include <span>
#include <string>

template <class Boxes> class ElementPageFields final : public ElementDialogPage<Boxes> {
public:
    using Box = Boxes;
    enum class Unit { length, speed, time, number };
    struct Field {
        Box box;
        EditChCtrl* field;
        Unit unit;
    };

    // The time field and the energy page may be absent; the holder is the element's changing
    // time, which an unchanged field keeps, and the station the one that draws it.
    ElementPageFields(std::span<const Field> fields, CheckChCtrl& automaticStop,
                      ComboEditChCtrl* time, const DistributedTime& holder, NwObj* station,
                      CEnergy* energy)
        : fields_(fields), automaticStop_(automaticStop), time_(time), holder_(holder),
          station_(station), energy_(energy) {}

    double value(Box box) const override {
        const Field* entry = find(box);
        if (!entry)
            return 0;
        EditChCtrl& field = *entry->field;
        if (entry->unit == Unit::speed && field.field().text().trimmed() == QStringLiteral("-1"))
            return -1;
        double value = 0;
        bool changed = false;
        switch (entry->unit) {
        case Unit::length:
            field.ReadChBoxLength(value, changed);
            break;
        case Unit::speed:
            field.ReadChBoxSpeed(value, changed);
            break;
        case Unit::time:
            field.ReadChBoxTime(value, changed);
            break;
        case Unit::number:
            field.ReadBoxDouble(value);
            break;
        }
        return value;
    }
    bool own(Box box) const override {
        const Field* entry = find(box);
        return entry && entry->field->GetChangeFlag();
    }
    void show(Box box, double value, bool own) override {
        const Field* entry = find(box);
        if (!entry)
            return;
        EditChCtrl& field = *entry->field;
        if (entry->unit == Unit::length) {
            field.WriteChBoxLength(value, own);
        } else if (entry->unit == Unit::speed && value == -1) {
            field.SetEditField(u"-1");
            field.SetChangeFlag(own);
        } else if (entry->unit == Unit::speed) {
            field.WriteChBoxSpeed(value, own);
        } else if (entry->unit == Unit::time) {
            field.WriteChBoxTime(value, own);
        } else {
            field.WriteBoxNumber(value);
            field.SetChangeFlag(own);
        }
    }

    const DistributedTime& changingTime() const override {
        readTime();
        return typed_;
    }
    bool changingTimeOwn() const override {
        readTime();
        return typedOwn_;
    }
    void showChangingTime(const DistributedTime& time, bool own) override {
        if (!time_)
            return;
        DistributedTimeField::write(time, *time_, offer);
        time_->SetChangeFlag(own);
    }

    bool automaticStop() const override {
        bool on = false, own = false;
        automaticStop_.ReadChBox(on, own);
        return on;
    }
    bool automaticStopOwn() const override {
        bool on = false, own = false;
        automaticStop_.ReadChBox(on, own);
        return own;
    }
    void showAutomaticStop(bool on, bool own) override { automaticStop_.WriteChBox(on, own); }

    void clearEnergyStates() override {
        if (energy_)
            energy_->ClearStateSelection();
    }

private:
    static constexpr DistributedTimeField::Offer offer =
        DistributedTimeField::allButMatrixPlaceAndTypeDependent;

    const Field* find(Box box) const {
        for (const Field& entry : fields_)
            if (entry.box == box && entry.field)
                return &entry;
        return nullptr;
    }
    // Once an action: a corrected parameter is told, and a kind that cannot be made keeps the
    // element's time.
    void readTime() const {
        if (timeRead_)
            return;
        timeRead_ = true;
        if (!time_) {
            typed_.shareGenerator(holder_);
            typedOwn_ = holder_.ownsGenerator();
            return;
        }
        DistributedTimeField::read(holder_, *time_, offer, station_, typed_, typedOwn_);
    }

    std::span<const Field> fields_;
    CheckChCtrl& automaticStop_;
    ComboEditChCtrl* time_;
    const DistributedTime& holder_;
    NwObj* station_;
    CEnergy* energy_;
    mutable bool timeRead_ = false;
    mutable DistributedTime typed_;
    mutable bool typedOwn_ = false;
};
