#include "KorvantCore/carriers/ui/ControlPathField.h"

#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <QString>

#include <optional>
#include <string>

namespace ControlPathField {

void show(EditChCtrl& field, const PathVar* path, bool own) {
    const std::optional<std::string> text = path ? path->getPath() : std::nullopt;
    field.field().setText(QString::fromStdString(text.value_or(std::string())));
    field.SetChangeFlag(own);
}

PathVar read(EditChCtrl& field) {
    PathVar path;
    path.assignText(field.field().text().trimmed().toUtf8().constData());
    return path;
}

} // namespace ControlPathField
