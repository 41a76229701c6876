// The converter's run: its command line, the translator and exporter it sets up, and the
// translation of each input into a JT file.
#pragma once

namespace meshvert {

// The process's exit code: 0 when every input was translated and written (and for the usage
// page and the build information), 1 when an input, the list file, the named configuration or
// a translation failed, -1 when the toolkit makes no exporter.
int runConverter(int argc, char** argv);

// The file's first line starts with "#VRML V1.0 ascii", "#Inventor V2.0 ascii" or
// "#Inventor V2.1 ascii"; false also for a file that does not open.
bool isVrml1File(const char* path);

} // namespace meshvert
