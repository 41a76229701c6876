// The "3D" page of the preferences and model-settings dialog: the 3D settings of a model
// (curve precision, screen coverage threshold, state colours, grid) and, in the preferences,
// those of the 3D view (grid shown, mouse wheel, OpenGL version).
#pragma once

#include "KorvantCore/api/ModelSettings3D.h"
#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The 3D view's preferences.
struct Predest3D {
    static constexpr std::int32_t showGrid = 0x1;
    static constexpr std::int32_t wheelMovesCamera = 0x8;

    std::int32_t flags = 0;
    std::int32_t openGLVersion = 310; // major × 100 + minor × 10
};

class KORVANT_UI_API CPredest3D : public QWidget {
public:
    CPredest3D();

    void fillWithPreferences(const Predest3D& preferences);
    void writeIntoPreferences(Predest3D& preferences) const;
    void fillWithModelSettings(const ModelSettings3D& settings);
    // An empty edit leaves its value as it is.
    void writeIntoModelSettings(ModelSettings3D& settings) const;
    // The model settings show only the model's part.
    void configureForModelSettings();

    QLineEdit* screenCoverageThreshold;
    // The grid copy in the engine's grid dialog; not in the model settings.
    QPushButton* gridSettings;
    QCheckBox* showStateColors;
    QLineEdit* curvePrecision;
    QGroupBox* viewSettings;
    QCheckBox* showGrid;
    QGroupBox* mouseWheel;
    QRadioButton* moveCamera;
    QRadioButton* moveScene;
    QGroupBox* openGL;
    QComboBox* openGLVersion;

private:
    // Edited in place by the grid editor; the model's record takes it back.
    GridConfigurationData grid_;
};
