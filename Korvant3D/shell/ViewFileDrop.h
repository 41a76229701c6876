// Files of the desktop dropped into a 3D view: a graphic file goes into the graphics of the
// object the view shows, through the converter programs where its format needs one. Object
// files (".s3d", whatever the letter case) are not taken: the view cannot exchange an object's
// graphics for those of a stored object.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>
#include <string>

class OptView;

class KORVANT_3D_API ViewFileDrop {
public:
    static constexpr std::uint32_t onlyGeneratedGroupText = 5754;
    static constexpr std::uint32_t importFailedText = 5756;

    // Whether a drop of the file is offered at all.
    static bool acceptsFile(const std::string& path);
    // True when the file's graphics joined the shown object; a failure, and a shown object with
    // only generated graphics, are said in a message and change nothing.
    static bool dropFile(OptView& view, const std::string& path);
};
