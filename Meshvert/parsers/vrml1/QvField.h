// A value of a VRML 1.0 node. Each field knows whether the file gave it (the default flag is
// set until a value is read, and again by "~") and reads its value in its type's syntax.
#pragma once

#include "Meshvert/parsers/vrml1/QvAtom.h"

#include <cstdint>
#include <memory>

namespace meshvert {

class QvNode;
class QvReader;

class QvField {
public:
    virtual ~QvField() = default;

    // The value with its "~" handling; the field name serves the messages only.
    bool read(QvReader& reader, QvAtom fieldName);
    // The value text in the field type's own syntax.
    virtual bool readValue(QvReader& reader) = 0;

    // The field of the type named as in a file ("SFFloat", "MFVec3f", …), or null.
    static std::unique_ptr<QvField> createFieldByTypeName(QvAtom typeName);

    void setContainer(QvNode* node);
    QvNode* container() const { return container_; }
    bool isDefault() const { return (flags_ & defaultFlag) != 0; }

protected:
    QvField() = default;

private:
    static constexpr std::uint32_t defaultFlag = 1;

    void setDefault() { flags_ |= defaultFlag; }
    bool takeTilde(QvReader& reader, char c, QvAtom fieldName);

    std::uint32_t flags_ = defaultFlag;
    QvNode* container_ = nullptr;
};

} // namespace meshvert
