// Robot dialog pages that keep what the robot shows and hand back what a test typed, each field
// with its own state.
#pragma once

#include "KorvantCore/blocks/RobotDialogPages.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/TimeGenerator.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// Showing and reading go through the same maps: a test lets a robot fill the page, overwrites an
// entry, and lets the robot read it back. The reading methods use at(), so a field that was
// neither shown nor typed throws std::out_of_range instead of passing for a default value.
class RecordingRobotAttributesPage : public RobotAttributesPage {
public:
    // A field made by operator[] starts as an own zero, which is what a test gets when it types
    // into a field before any fill.
    struct Field {
        double value = 0;
        bool own = true;
    };
    // The kind number for which readTime parses the parameter text as a plain number.
    static constexpr std::int32_t constantKind = 1;
    struct Distribution {
        std::int32_t kind = 0;
        std::string parameters;
        bool own = true;
    };

    // A check shares the Field struct with the numbers and is stored as 1.0 or 0, so any non-zero
    // value that a test writes counts as checked.
    bool checked(Check box) const override { return checks.at(box).value != 0; }
    bool checkOwn(Check box) const override { return checks.at(box).own; }
    void showCheck(Check box, bool value, bool own) override {
        checks[box] = {value ? 1.0 : 0, own};
    }
    void enableCheck(Check box, bool enabled) override { enabled_[box] = enabled; }
    double number(Number field) const override { return numbers.at(field).value; }
    bool numberOwn(Number field) const override { return numbers.at(field).own; }
    void showNumber(Number field, double value, bool own) override {
        numbers[field] = {value, own};
    }
    bool inherited(TableKind table) const override { return inheritButtons.at(table); }
    void showInherited(TableKind table, bool value) override { inheritButtons[table] = value; }
    std::int32_t conveyingDirection() const override { return direction; }
    bool conveyingDirectionOwn() const override { return directionOwn; }
    void showConveyingDirection(std::int32_t value, bool own) override {
        direction = value;
        directionOwn = own;
    }
    // Keeps the kind number and the printed parameters instead of the generator, so the entry does
    // not follow later changes of the holder. The holder must have a generator, since it is
    // dereferenced unchecked. The text is cleared before printing, so nothing of an earlier show
    // stays in it.
    void showTime(Time field, const DistributedTime& holder) override {
        Distribution& shown = times[field];
        shown.kind = holder.getGenerator()->kindNumber();
        shown.parameters.clear();
        holder.getGenerator()->printParameters(shown.parameters);
        shown.own = holder.ownsGenerator();
    }
    // The result starts out assigned from the holder and is changed only for an own field, and the
    // return value tells the two cases apart. With kind 1 and the text "4" the result is the
    // constant 4. An own constant whose text does not begin with a number makes std::stod throw.
    bool readTime(Time field, const DistributedTime& holder, DistributedTime& wanted) override {
        const Distribution& typed = times.at(field);
        wanted.assign(holder);
        // As the dialog's field reads them: a constant as a time, any other kind as its text.
        if (typed.own && typed.kind == constantKind)
            wanted.setConstant(std::stod(typed.parameters));
        else if (typed.own)
            wanted.setKindAndParameters(typed.kind, typed.parameters.c_str());
        return typed.own;
    }
    void showMessage(const char* text) override { messages.emplace_back(text); }

    bool enabled(Check box) const { return enabled_.at(box); }

    // Public, so that a test can type by writing value alone: numbers[field].value = 5 leaves own
    // as the robot showed it, and the robot still sees an inherited field.
    std::map<Check, Field> checks;
    std::map<Number, Field> numbers;
    std::map<TableKind, bool> inheritButtons;
    std::map<Time, Distribution> times;
    std::int32_t direction = 0;
    bool directionOwn = true;
    std::vector<std::string> messages;

private:
    std::map<Check, bool> enabled_;
};

class RecordingRobotExitPage : public RobotExitPage {
public:
    std::int32_t targetSelection() const override { return selection; }
    bool targetSelectionOwn() const override { return selectionOwn; }
    void showTargetSelection(std::int32_t value, bool own) override {
        selection = value;
        selectionOwn = own;
    }
    std::int32_t targetSensorId() const override { return sensorId; }
    bool targetSensorIdOwn() const override { return sensorIdOwn; }
    void showTargetSensorId(std::int32_t id, bool own) override {
        sensorId = id;
        sensorIdOwn = own;
    }
    std::string targetObjectText() const override { return object; }
    bool targetObjectOwn() const override { return objectOwn; }
    void showTargetObject(const std::string& text, bool own) override {
        object = text;
        objectOwn = own;
    }
    // Counted, not acted on, so a test can check how often the robot asks the page to follow its
    // selection.
    void followTargetSelection() override { ++followed; }

    std::int32_t selection = 0;
    bool selectionOwn = true;
    std::int32_t sensorId = 0;
    bool sensorIdOwn = true;
    std::string object;
    bool objectOwn = true;
    int followed = 0;
};

class RecordingRobotControlsPage : public RobotControlsPage {
public:
    std::string targetControlText() const override { return control; }
    bool targetControlOwn() const override { return own; }
    // The parameter is called isOwn because the name own would hide the member that it is stored
    // in.
    void showTargetControl(const std::string& text, bool isOwn) override {
        control = text;
        own = isOwn;
    }
    std::string control;
    bool own = true;
};

class RecordingRobotStatisticsPage : public RobotStatisticsPage {
public:
    // An empty optional is recorded like any other value. The counter tells a page that was shown
    // without percentages from one that was not shown.
    void showRotation(const std::optional<RotationPercents>& shown) override {
        percents = shown;
        ++shows;
    }
    std::optional<RotationPercents> percents;
    int shows = 0;
};

// Owns its four pages by value, so the pointers it hands out are not null and last as long as this
// object. When several robots use one instance, each fill overwrites what the robot before it
// showed.
class RecordingRobotPages : public RobotDialogPages {
public:
    RobotAttributesPage* attributes() override { return &attributesPage; }
    RobotExitPage* exitBehaviour() override { return &exitPage; }
    RobotControlsPage* controls() override { return &controlsPage; }
    RobotStatisticsPage* statistics() override { return &statisticsPage; }
    // Boxes collect here, apart from the messages of the attributes page, and add up until a test
    // clears them.
    void showMessageBox(const std::string& text) override { boxes.push_back(text); }

    RecordingRobotAttributesPage attributesPage;
    RecordingRobotExitPage exitPage;
    RecordingRobotControlsPage controlsPage;
    RecordingRobotStatisticsPage statisticsPage;
    std::vector<std::string> boxes;
};
