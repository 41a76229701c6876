// The Recording page of an optimisation's dialog: the buttons that open the tables a run
// records, the switch that records the evolution, and the number of best solutions kept.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditChCtrl.h"

class QAbstractButton;
class QCheckBox;

class KORVANT_UI_API GaOptRecording : public CBasePropertyPage {
public:
    static constexpr int templateId = 1406;
    static constexpr int adultsId = 2461;
    static constexpr int childrenId = 2462;
    static constexpr int familiesId = 2463;
    static constexpr int recordEvolutionId = 2464;
    static constexpr int evolutionId = 2465;
    static constexpr int bestSolutionsId = 2466;
    static constexpr int numberId = 2467;
    static constexpr int statisticsId = 2468;
    // The actions of the buttons.
    enum Action : int {
        openAdults = 2,
        openChildren = 3,
        openFamilies = 4,
        openBestSolutions = 5,
        openStatistics = 6,
        openEvolution = 7,
    };

    GaOptRecording();

    bool OnCommand(int command) override;
    QCheckBox* recordEvolution() const;
    QAbstractButton* evolutionButton() const;

    EditChCtrl number;

protected:
    bool OnInitDialog() override;
};
