// The model context of the engine's scenes, so that stored scenes name the engine's class.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtModelContext.h"

class KORVANT_3D_API KvModelContext : public Jt::ModelContext {
    JT_DECLARE_TYPE
public:
    KvModelContext() = default;

    JtRef<JtBase> _virtualClone() const override;

protected:
    KvModelContext(const KvModelContext&) = default;
};
