// The fields of the object dialogs as the core fills and reads them. An edit field carries a
// change flag and may show the value of the object's class: a field the user left alone keeps
// the inherited value instead of storing a copy of it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class CGridCtrl;
class EditInterface;
class PathVar;
class PhysTime;
class QWidget;
class ZYQ_String;

class KORVANT_CORE_API DialogFields {
public:
    // With an inherited value and an unchanged field, the object's own value (when `own`) is
    // destroyed, the path takes the inherited one and the answer is false. Otherwise the
    // trimmed field text is parsed into the own value, a fresh one made when there is none.
    static bool readBoxPathVar(EditInterface& field, PathVar*& path, bool own, PathVar* inherited);
    // As readBoxPathVar with the value of the inherited attribute, except that an emptied
    // field destroys the own value and leaves the path null.
    static bool readBoxOptionalPathVar(EditInterface& field, PathVar*& path, bool own,
                                       PathVar* const* inherited);
    // The trimmed field text as the path, whatever the inheritance.
    static void readBoxPathVarAlways(EditInterface& field, PathVar& path);
    // With an inherited string and an unchanged field the value shares it, false; otherwise
    // the field's text, true.
    static bool readBoxInheritedString(EditInterface& field, ZYQ_String& value,
                                       const ZYQ_String* inherited);
    static bool readBoxInheritedWideString(EditInterface& field, std::u16string& value,
                                           const std::u16string* inherited);
    // The change flag set to `changed`, then the path's text (empty for none).
    static void writeBoxPathVar(EditInterface& field, bool changed, const PathVar* path);

    // Plain windows: their text is the window's text.
    // The text read as a decimal integer, 0 when it does not start with a number; beyond the
    // int range the nearest int.
    static int readBoxInt(const QWidget& window);
    // "12.50%" for 12.5.
    static void writeBoxPercent(QWidget& window, double percent);
    // The time printed exactly when asked, else as it prints itself.
    static void writeBoxTime(QWidget& window, const PhysTime& time, bool exact);
    static void writeBoxTimeSeconds(QWidget& window, double seconds, bool exact);

    // A grid cell's text in UTF-8, valid until the next call.
    static const char* gridCellTextUtf8(CGridCtrl& grid, int row, int column);

    // How many characters of a window's text readBoxInt looks at.
    static constexpr int longestIntText = 348;
    // How many bytes a time printed as it prints itself takes at most.
    static constexpr int longestTimeText = 120;
};
