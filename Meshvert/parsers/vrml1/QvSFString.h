// A single string token: quoted, or up to the next white space.
#pragma once

#include "Meshvert/parsers/vrml1/QvSField.h"
#include "Meshvert/parsers/vrml1/QvText.h"

namespace meshvert {

class QvSFString : public QvSField {
public:
    bool readValue(QvReader& reader) override;

    QvText value;
};

} // namespace meshvert
