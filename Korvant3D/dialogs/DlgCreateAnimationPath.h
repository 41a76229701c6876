// The name and the kind of a new animation path, asked by the animation pages before they make
// it. Modal; the page reads the name and the kind on OK.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"

class KORVANT_3D_API DlgCreateAnimationPath : public DlgBase {
public:
    static constexpr int templateId = 5089;
    static constexpr int nameId = 5240;
    static constexpr int kindId = 5243;
    static constexpr std::uint32_t invalidNameMessage = 5760;

    // The kinds in the order of the list.
    enum Kind : int { lines, polycurve, spline, rotationLines };

    explicit DlgCreateAnimationPath(QWidget* parent = nullptr);

    bool ShowsObjectInTitle() const override { return false; }
    // Closes only for a valid object name; else the message, and the dialog stays.
    void OnOK() override;

    const QString& name() const { return name_; }
    int kind() const { return kind_; }

protected:
    void OnInitDialog() override;

private:
    QString name_;
    int kind_ = lines;
};
