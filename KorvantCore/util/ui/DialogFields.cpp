#include "KorvantCore/util/ui/DialogFields.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ZYQ_String.h"
#include "KorvantUI/framework/EditInterface.h"
#include "KorvantUI/grid/CGridCtrl.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <cstdlib>
#include <limits>
#include <optional>

namespace {

void parseInto(EditInterface& field, PathVar& path) {
    std::string text;
    field.ReadBoxTrimmedString(text);
    path.assignText(text.c_str());
}

// The value the field reads into: the own one, or a fresh one in place of one not owned.
PathVar& ownValue(PathVar*& path, bool own) {
    if (!own || !path)
        path = PathVar::create();
    return *path;
}

bool takesInherited(EditInterface& field, const void* inherited) {
    return inherited && !field.GetChangeFlag();
}

} // namespace

bool DialogFields::readBoxPathVar(EditInterface& field, PathVar*& path, bool own,
                                  PathVar* inherited) {
    if (takesInherited(field, inherited)) {
        if (own)
            PathVar::destroy(path);
        path = inherited;
        return false;
    }
    parseInto(field, ownValue(path, own));
    return true;
}

bool DialogFields::readBoxOptionalPathVar(EditInterface& field, PathVar*& path, bool own,
                                          PathVar* const* inherited) {
    if (inherited && *inherited && !field.GetChangeFlag())
        return readBoxPathVar(field, path, own, *inherited);
    std::string text;
    field.ReadBoxTrimmedString(text);
    if (text.empty()) {
        if (own)
            PathVar::destroy(path);
        path = nullptr;
        return true;
    }
    ownValue(path, own).assignText(text.c_str());
    return true;
}

void DialogFields::readBoxPathVarAlways(EditInterface& field, PathVar& path) {
    parseInto(field, path);
}

bool DialogFields::readBoxInheritedString(EditInterface& field, ZYQ_String& value,
                                          const ZYQ_String* inherited) {
    if (takesInherited(field, inherited)) {
        value = *inherited;
        return false;
    }
    field.ReadBoxString(value);
    return true;
}

bool DialogFields::readBoxInheritedWideString(EditInterface& field, std::u16string& value,
                                              const std::u16string* inherited) {
    if (takesInherited(field, inherited)) {
        value = *inherited;
        return false;
    }
    field.ReadBoxString(value);
    return true;
}

void DialogFields::writeBoxPathVar(EditInterface& field, bool changed, const PathVar* path) {
    field.SetChangeFlag(changed);
    const std::optional<std::string> text = path ? path->getPath() : std::nullopt;
    field.WriteBoxString(text.value_or(std::string()).c_str());
}

int DialogFields::readBoxInt(const QWidget& window) {
    const std::string text = window.property("text").toString().left(longestIntText).toStdString();
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

void DialogFields::writeBoxPercent(QWidget& window, double percent) {
    window.setProperty("text", QString::asprintf("%.2f%%", percent));
}

void DialogFields::writeBoxTime(QWidget& window, const PhysTime& time, bool exact) {
    if (exact) {
        window.setProperty("text", QString::fromUtf16(time.printExactTimeW()));
        return;
    }
    char text[longestTimeText + 1] = {};
    time.printOn2(text, sizeof text);
    window.setProperty("text", QString::fromUtf8(text));
}

void DialogFields::writeBoxTimeSeconds(QWidget& window, double seconds, bool exact) {
    writeBoxTime(window, PhysTime(seconds), exact);
}

const char* DialogFields::gridCellTextUtf8(CGridCtrl& grid, int row, int column) {
    static std::string text;
    text = QString::fromStdWString(grid.GetItemText(row, column)).toStdString();
    return text.c_str();
}
