// A list field of string tokens.
#pragma once

#include "Meshvert/parsers/vrml1/QvMField.h"
#include "Meshvert/parsers/vrml1/QvText.h"

#include <vector>

namespace meshvert {

// Keeps one QvText per list entry, while the base class parses brackets and commas and calls back
// to resize and to read each entry.
class QvMFString : public QvMField {
public:
    // One entry, to match the base's starting count of 1.
    QvMFString() : values_(1) {}

    const QvText& value(int index) const { return values_[static_cast<std::size_t>(index)]; }

protected:
    void allocValues(int count) override;
    bool readValueAt(QvReader& reader, int index) override;

private:
    std::vector<QvText> values_;
};

} // namespace meshvert
