// When a command of a child window is enabled and when it is checked: each by a test of the
// window's object through the facade, for the commands from `first` to `last`.
#pragma once

#include <cstdint>
#include <span>

struct CommandRule {
    enum Test : std::uint8_t {
        always,
        never,
        // The frame's flag of that number (VantrixAPI::NetworkFlag) is set, or is not.
        flag,
        notFlag,
        objectExists,
        hasOrigin,
        notClass,
        runningAnimated,
        runningFast,
        realTime,
        // The frame's selection: any selected object, exactly one, that one a frame, icons.
        selection,
        selectedObject,
        selectedFrame,
        selectedIcon,
        selectedIconOrCurve,
        // The one selected object can carry a display panel.
        selectedPanelCarrier,
        // The frame's origin, or a selected object to open the origin of.
        originOrSelected,
        notClassOrSelected,
        // A selection, or the frame's flag of that number.
        selectionOrFlag,
        // The frame's flag of that number, and an origin to inherit from.
        flagAndOrigin,
    };
    struct Condition {
        Test test;
        int flag = 0;
    };

    unsigned first;
    unsigned last;
    Condition enabled;
    Condition checked;

    // The rule that covers the command; null when none does.
    static const CommandRule* find(std::span<const CommandRule> rules, unsigned command) {
        for (const CommandRule& rule : rules)
            if (command >= rule.first && command <= rule.last)
                return &rule;
        return nullptr;
    }
};
