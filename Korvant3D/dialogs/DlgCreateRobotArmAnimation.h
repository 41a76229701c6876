// The start and end of a new robot-arm path, chosen among the pairs of the robot's stations and
// its default orientation that have no path yet. Modal; the page reads the pair on OK.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"
#include "Korvant3D/model/ArmPath.h"

#include <string>
#include <vector>

class KORVANT_3D_API DlgCreateRobotArmAnimation : public DlgBase {
public:
    static constexpr int templateId = 5092;
    static constexpr int pairId = 5246;

    // An empty name is the default orientation.
    struct Pair {
        std::string from;
        std::string to;
        bool operator==(const Pair&) const = default;
    };

    // Every ordered pair of two different entries of the stations and the default orientation
    // (names compared exactly) that no path has, in the order of the stations.
    static std::vector<Pair> missingPairs(const std::vector<std::string>& stations,
                                          const ArmPathList& paths);
    // The pair as the list shows it.
    static QString pairText(const Pair& pair);

    DlgCreateRobotArmAnimation(std::vector<Pair> offered, QWidget* parent = nullptr);

    bool ShowsObjectInTitle() const override { return false; }
    // Closes only with a pair chosen.
    void OnOK() override;

    const Pair& chosen() const { return chosen_; }

protected:
    void OnInitDialog() override;

private:
    std::vector<Pair> offered_;
    Pair chosen_;
};
