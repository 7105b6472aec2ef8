/*
 * Defines one SignalSeeds record that begins with the default state words.
 */
#include "model/signal_seeds.h"

SignalSeeds signalSeeds;
