// What the three "Select Graphic Group" dialogs share: their template, a prompt over a list of
// group names to choose from, and the text chosen on OK. They show no object in the caption.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"

class KvGraphic;
class QComboBox;
class QLabel;

class KORVANT_3D_API GraphicGroupChooser : public DlgBase {
public:
    static constexpr int templateId = 5128;
    static constexpr int promptId = 5247;
    static constexpr int comboId = 6096;

    explicit GraphicGroupChooser(QWidget* parent = nullptr);

    bool ShowsObjectInTitle() const override { return false; }
    // The combo's text on OK.
    void ApplyValues() override;

    QComboBox* combo() const;
    QLabel* prompt() const;
    const QString& chosenText() const { return chosen_; }

    // For an object whose node has at most one group of the user's geometry, that group
    // without asking (when the object takes it); else the chooser runs, and the group its
    // chosen text names is the answer when the object takes it. Null otherwise.
    static KvGraphic* chooseGroupOf(GraphObject* object, GraphicGroupChooser& chooser);

private:
    QString chosen_;
};
