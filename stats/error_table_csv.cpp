/*
 * Builds the CSV text in memory from the table's two axes and three figure arrays.
 */
#include "stats/error_table_csv.h"

#include <sstream>

#include "stats/rest_error_header.h"

std::string errorTableCsv(const RestErrorHeader& t) {
    std::ostringstream out;
    out << "pulses,noise,restoring,detection,recognition\n";
    // Runs over the counts in use, not the reserved ones; the tables are indexed noise level
    // first.
    for (int j = 0; j < t.wVariousPulses; ++j)
        for (int k = 0; k < t.wNoiseLevels; ++k)
            out << t.wPulseValues[j] << ',' << t.lpNoiseLevel[k] << ',' << t.lpErrors[k][j] << ','
                << t.lpDetectionErrors[k][j] << ',' << t.lpRecognitionErrors[k][j] << '\n';
    return out.str();
}
