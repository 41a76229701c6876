// Asks for the name of a new camera mark, taken from the active 3D view, or for the new name of
// an existing one. Modal; it neither shows an object nor redraws the views.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"

class QLineEdit;

class KORVANT_3D_API DlgMarkCamera : public DlgBase {
public:
    static constexpr int templateId = 5032;
    static constexpr int nameId = 5234;
    static constexpr int scenePathId = 5227;

    // A negative or unknown index: a new mark, named after the frame of the active view.
    explicit DlgMarkCamera(int index, QWidget* parent = nullptr);

    bool isRename() const { return index_ >= 0; }
    const QString& name() const { return name_; }
    const QString& scenePath() const { return scenePath_; }
    QLineEdit* nameEdit() const;

    // A new mark joins the marks; an existing one takes the name. Any name will do.
    void ApplyValues() override;

protected:
    void OnInitDialog() override;

private:
    int index_;
    QString name_;
    QString scenePath_;
};
