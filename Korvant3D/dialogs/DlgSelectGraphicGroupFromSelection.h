// A name out of a list of graphic group names, under a prompt of the caller's.
#pragma once

#include "Korvant3D/dialogs/GraphicGroupChooser.h"

#include <optional>
#include <string>
#include <vector>

class KORVANT_3D_API DlgSelectGraphicGroupFromSelection : public GraphicGroupChooser {
public:
    DlgSelectGraphicGroupFromSelection(const std::vector<std::string>& names,
                                       std::uint32_t promptTextId, QWidget* parent = nullptr);

    // The chosen name (UTF-8), the first offered first; none on Cancel.
    static std::optional<std::string> chooseGraphicGroupName(const std::vector<std::string>& names,
                                                             std::uint32_t promptTextId);

protected:
    void OnInitDialog() override;

private:
    std::vector<std::string> names_;
    std::uint32_t promptTextId_;
};
