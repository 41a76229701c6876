#include "KorvantUI/tooldialogs/CPredest3D.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>

namespace {

struct OpenGLVersion {
    int version;
    const char* text;
};

// No OpenGL context exists to ask for the highest version, so the whole list is offered.
constexpr OpenGLVersion openGLVersions[] = {
    {110, "1.1 (Baseline rendering functionality)"},
    {120, "1.2 (Multitexture, multidraw)"},
    {130, "1.3 (Cubemap, multisample antialias)"},
    {140, "1.4 (Depth textures)"},
    {150, "1.5 (Vertex buffer objects)"},
    {200, "2.0 (Programmable shaders)"},
    {210, "2.1 (Pixel buffer objects)"},
    {300, "3.0 (Frame buffer objects)"},
    {310, "3.1 (Uniform buffer objects)"},
    {320, "3.2 (Geometry shaders)"},
    {330, "3.3 (Sampler objects)"},
    {400, "4.0 (Tessellation shaders)"},
    {410, "4.1 (Partitioned shaders)"},
    {420, "4.2 (Enhanced instanced rendering)"},
    {430, "4.3 (Compute shaders)"},
    {440, "4.4 (Multiple buffer bind)"},
    {450, "4.5 (Direct state access)"},
};

constexpr int lowestOpenGLVersion = 110;

} // namespace

CPredest3D::CPredest3D()
    : screenCoverageThreshold(new QLineEdit),
      gridSettings(new QPushButton(QStringLiteral("Grid Settings"))),
      showStateColors(
          new QCheckBox(QStringLiteral("Show states as colors if no state graphics are present"))),
      curvePrecision(new QLineEdit), viewSettings(new QGroupBox(QStringLiteral("View settings"))),
      showGrid(new QCheckBox(QStringLiteral("Show grid"))),
      mouseWheel(new QGroupBox(QStringLiteral("Mouse wheel behavior"))),
      moveCamera(new QRadioButton(QStringLiteral("Move camera"))),
      moveScene(new QRadioButton(QStringLiteral("Move scene"))),
      openGL(new QGroupBox(QStringLiteral("OpenGL"))), openGLVersion(new QComboBox) {
    screenCoverageThreshold->setObjectName(QStringLiteral("screenCoverageThreshold"));
    screenCoverageThreshold->setValidator(new QIntValidator(0, INT32_MAX, this));
    curvePrecision->setObjectName(QStringLiteral("curvePrecision"));
    auto* reals = new QDoubleValidator(this);
    reals->setBottom(0.0);
    curvePrecision->setValidator(reals);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Screen coverage threshold: [pixels]"), screenCoverageThreshold);
    fields->addRow(gridSettings);
    connect(gridSettings, &QPushButton::clicked, this, [this] {
        if (VantrixAPI* facade = DialogIF::facade())
            facade->editDefault3DGridSettings(grid_);
    });
    fields->addRow(showStateColors);
    fields->addRow(QStringLiteral("Curve precision: [m]"), curvePrecision);
    layout->addLayout(fields);
    (new QVBoxLayout(viewSettings))->addWidget(showGrid);
    layout->addWidget(viewSettings);
    auto* wheel = new QVBoxLayout(mouseWheel);
    wheel->addWidget(moveCamera);
    wheel->addWidget(moveScene);
    layout->addWidget(mouseWheel);
    for (const OpenGLVersion& version : openGLVersions)
        openGLVersion->addItem(QString::fromLatin1(version.text), version.version);
    (new QFormLayout(openGL))->addRow(QStringLiteral("Version:"), openGLVersion);
    layout->addWidget(openGL);
}

void CPredest3D::fillWithPreferences(const Predest3D& preferences) {
    const int version = std::max(preferences.openGLVersion, lowestOpenGLVersion);
    openGLVersion->setCurrentIndex(openGLVersion->findData(version / 10 * 10));
    showGrid->setChecked((preferences.flags & Predest3D::showGrid) != 0);
    ((preferences.flags & Predest3D::wheelMovesCamera) != 0 ? moveCamera : moveScene)
        ->setChecked(true);
}

void CPredest3D::writeIntoPreferences(Predest3D& preferences) const {
    if (const QVariant version = openGLVersion->currentData(); version.isValid())
        preferences.openGLVersion = version.toInt();
    auto setFlag = [&](std::int32_t flag, bool on) {
        preferences.flags = on ? preferences.flags | flag : preferences.flags & ~flag;
    };
    setFlag(Predest3D::wheelMovesCamera, moveCamera->isChecked());
    setFlag(Predest3D::showGrid, showGrid->isChecked());
}

void CPredest3D::fillWithModelSettings(const ModelSettings3D& settings) {
    curvePrecision->setText(QString::number(settings.curvePrecision));
    screenCoverageThreshold->setText(QString::number(settings.screenCoverageThreshold));
    showStateColors->setChecked(settings.showStateColors);
    grid_ = settings.grid;
}

void CPredest3D::writeIntoModelSettings(ModelSettings3D& settings) const {
    if (!curvePrecision->text().isEmpty())
        settings.curvePrecision = curvePrecision->text().toDouble();
    if (!screenCoverageThreshold->text().isEmpty())
        settings.screenCoverageThreshold = screenCoverageThreshold->text().toInt();
    settings.showStateColors = showStateColors->isChecked();
    settings.grid = grid_;
}

void CPredest3D::configureForModelSettings() {
    gridSettings->setVisible(false);
    viewSettings->setVisible(false);
    mouseWheel->setVisible(false);
    openGL->setVisible(false);
}
