#include "KorvantUI/tooldialogs/CPredestModeling.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr const char* showCaptions[] = {
    "Show object names", "Show MU names",       "Show object labels",  "Show predecessors",
    "Show successors",   "Show display panels", "Show object borders", "Show connections",
    "Show comments",     "Show grid",
};

} // namespace

CPredestModeling::CPredestModeling()
    : ignoreTransparentArea(new QCheckBox(QStringLiteral("Ignore transparent area"))),
      gridX(new QLineEdit), gridY(new QLineEdit) {
    gridX->setObjectName(QStringLiteral("gridX"));
    gridY->setObjectName(QStringLiteral("gridY"));
    auto* layout = new QVBoxLayout(this);
    auto* frames = new QGroupBox(QStringLiteral("Frame settings"));
    auto* boxes = new QVBoxLayout(frames);
    for (int i = 0; i < showCount; ++i) {
        show[i] = new QCheckBox(QString::fromLatin1(showCaptions[i]));
        boxes->addWidget(show[i]);
    }
    layout->addWidget(frames);
    auto* selection = new QGroupBox(QStringLiteral("Select objects"));
    (new QVBoxLayout(selection))->addWidget(ignoreTransparentArea);
    layout->addWidget(selection);
    auto* spacing = new QGroupBox(QStringLiteral("Frame grid spacing"));
    auto* fields = new QFormLayout(spacing);
    fields->addRow(QStringLiteral("Horizontal: [pixels]"), gridX);
    fields->addRow(QStringLiteral("Vertical: [pixels]"), gridY);
    layout->addWidget(spacing);
}
