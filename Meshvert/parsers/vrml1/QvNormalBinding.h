// "NormalBinding", node type 16: How normals are bound to the parts of the following shapes.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFEnum.h"

namespace meshvert {

class QvNormalBinding : public QvNode {
public:
    QvNormalBinding();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFEnum value;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
