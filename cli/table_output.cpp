/*
 * Formats the error table as CSV text and replaces files in one step, so that a reader sees either
 * the old content or the complete new one.
 */
#include "cli/table_output.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "stats/rest_error_header.h"

std::string csvTable(const RestErrorHeader& t) {
    std::ostringstream out;
    out << "pulses,noise,restoring,detection,recognition\n";
    for (int j = 0; j < t.wVariousPulses; ++j)
        for (int k = 0; k < t.wNoiseLevels; ++k)
            out << t.wPulseValues[j] << ',' << t.lpNoiseLevel[k] << ',' << t.lpErrors[k][j] << ','
                << t.lpDetectionErrors[k][j] << ',' << t.lpRecognitionErrors[k][j] << '\n';
    return out.str();
}

bool writeFileAtomically(const std::string& path, const std::string& text) {
    // Placed beside the target because rename cannot cross file systems.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    bool written = true;
    for (size_t done = 0; done < text.size() && written;) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) written = false;
        else done += size_t(n);
    }
    // fsync and close stand left of && so that they run even after a failed write; otherwise the
    // descriptor would leak.
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    if (written && std::rename(temp.c_str(), path.c_str()) == 0) return true;
    std::remove(temp.c_str());
    return false;
}
