// The "Statistics" page of an OPC UA client object's dialog: whether the durations of reads and
// writes are collected, their shares of the simulation's CPU time and the longest of each.
#pragma once

#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"

class QLabel;

class KORVANT_UI_API CNwOPC_UA_Statistics : public CBasePropertyPage {
public:
    static constexpr int templateId = 6920;
    static constexpr int activeId = 6921;
    static constexpr int readShareId = 6922;
    static constexpr int writeShareId = 6923;
    static constexpr int longestReadId = 6924;
    static constexpr int longestWriteId = 6925;
    // The captions of the four values.
    static constexpr int readShareLabelId = 6926;
    static constexpr int writeShareLabelId = 6927;
    static constexpr int longestReadLabelId = 6928;
    static constexpr int longestWriteLabelId = 6929;

    CNwOPC_UA_Statistics();

    // The flag with its own (not inherited) state; the four values show, and their captions are
    // enabled, only while it is set.
    void setActive(bool active, bool own);
    QLabel* label(int id) const;

    CheckChCtrl active;

protected:
    bool OnInitDialog() override;
};
