/*
 * Saves the frame it is given as the next numbered PNG; a failed write is reported on stderr and
 * its number stays used.
 */
#include "platform/raster/frame_dump.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/raster/png_file.h"

void dumpFrameIfAsked(const PixelBuffer& frame) {
    static const char* const folder = std::getenv("BRIMOLAX_FRAMES");
    if (folder == nullptr || *folder == '\0') return;
    static int number = 0;
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05d.png", ++number);
    if (!savePng(frame, std::string(folder) + name))
        std::fprintf(stderr, "BRIMOLAX_FRAMES: cannot write %s%s\n", folder, name);
}
