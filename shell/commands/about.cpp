/*
 * Joins the program's name, the version the build supplies and one fixed paragraph into the About
 * text, and hands it to the host to show.
 */
#include "shell/commands/about.h"

#include "platform/host.h"

const char* programVersion() {
    return BRIMOLAX_VERSION;
}

std::string aboutText() {
    // The std::string comes first because + cannot join two character pointers; the adjacent
    // literals further on merge into one.
    return std::string("Brimolax ") + programVersion() +
           "\n\n"
           "Finds known reference pulses (etalons) in noisy one-dimensional series with layered "
           "dynamic programmes: detection, recognition, joint detection and identification, series "
           "processing and alphabet recognition, on series of whole or cut-off pulses and their tuples. "
           "Its statistical simulation measures how the restore error grows with the number of pulses "
           "and the noise level. The same engine runs without a window as brimolax-cli and as the "
           "Python module brimolax.";
}

void showAbout(Host& host) {
    host.aboutBox("About Brimolax", aboutText());
}
