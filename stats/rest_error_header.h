#pragma once
// The error table of a statistical simulation: the pulse counts (columns), the noise
// levels (rows), three tables of averaged error figures indexed [noise level][pulse
// count], and the description of the run that filled them.
#include <cstdint>

class Messages;

struct RestErrorHeader {
    uint16_t wReservedPulses = 0;             // columns the storage holds
    uint16_t wVariousPulses = 0;              // columns in use, P
    uint16_t wReservedLevels = 0;             // rows the storage holds
    uint16_t wNoiseLevels = 0;                // rows in use, K
    int32_t repeats = 0;                      // series per combination, R
    int16_t* wPulseValues = nullptr;          // P pulse counts, inside the axis block
    int16_t* lpNoiseLevel = nullptr;          // K noise levels; owns the axis block
    int32_t** lpErrors = nullptr;             // K row pointers; owns the row-pointer block
    int32_t** lpDetectionErrors = nullptr;    // rows inside the row-pointer block
    int32_t** lpRecognitionErrors = nullptr;  // rows inside the row-pointer block
    uint16_t wDescribed = 0;                  // 2 once addInitRestErrHeader has run
    uint16_t wSeriesType = 0;
    uint16_t wTaskType = 0;
    const char* lpTaskName = nullptr;
    const char* lpSeriesTypeName = nullptr;
    int16_t wMakingEnergyLevel = 0;
    int16_t wProcessingEnergyLevel = 0;
    uint16_t ifComplete = 0;          // 1 once a run has filled the tables
    int32_t* lpTableBlock = nullptr;  // the 3·K·P figures; owned
};

// Creates or reuses the storage for P pulse counts and K noise levels (never shrinks it),
// clears axes and tables. Returns the header, or null after an allocation failure, the
// header then released: callers replace their pointer by the result.
RestErrorHeader* getRestErrHeader(Messages& messages, uint16_t pulses, uint16_t levels, int32_t repeats,
                                  RestErrorHeader* header);

// Fills the axes (each value cut to 16 bits) and clears the restoring errors. 1, or 0
// with a message when the header is null or P, K exceed the storage; nothing changes then.
int initRestErrHeader(Messages& messages, uint16_t pulses, uint16_t firstPulses, uint16_t pulsesIncrement,
                      uint16_t levels, uint16_t firstNoise, uint16_t noiseIncrement, int32_t repeats,
                      RestErrorHeader* header);

// Stores the description of the run. 1, or 0 with a message for a null header.
int addInitRestErrHeader(Messages& messages, uint16_t seriesType, uint16_t taskType, int16_t makingLevel,
                         int16_t processingLevel, RestErrorHeader* header);

// Accepts null; always 1.
int freeRestErrHeader(Messages& messages, RestErrorHeader* header);
