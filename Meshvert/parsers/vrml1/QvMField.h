// The base of the list fields of a VRML 1.0 node: one value without brackets, or values in
// brackets separated by commas (one after the last is allowed). The list holds exactly as many
// values as were read.
#pragma once

#include "Meshvert/parsers/vrml1/QvField.h"

namespace meshvert {

class QvMField : public QvField {
public:
    bool readValue(QvReader& reader) override;

    void setNum(int count);
    int num() const { return num_; }
    // Room is kept for exactly num values.
    int maxNum() const { return num_; }

protected:
    // Resizes to exactly count values, keeping the first ones; new values are not set.
    virtual void allocValues(int count) = 0;
    virtual bool readValueAt(QvReader& reader, int index) = 0;

    int num_ = 1;
};

} // namespace meshvert
