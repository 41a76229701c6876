// The main program's own settings in the registry stand-in, below the product's key of the
// current user: binary and string values of its sub-keys, such as the window layout under
// "Workspace" and the language's code, and the recent files.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class ProgramProfile {
public:
    static constexpr const char16_t* productKey = u"SOFTWARE\\Quandrel\\Quandrel Korvant 14.0";

    // False when the store cannot be written.
    static bool writeBinary(const QString& section, const QString& name, const QByteArray& bytes);
    static std::optional<QByteArray> readBinary(const QString& section, const QString& name);
    static bool writeString(const QString& section, const QString& name, const QString& text);
    static std::optional<QString> readString(const QString& section, const QString& name);
    static bool removeValue(const QString& section, const QString& name);
};
