#pragma once
// Shared by the signal model tests: the default etalon set made from fresh seeds.
#include <gtest/gtest.h>

#include "model/etalons.h"
#include "model/signal_seeds.h"
#include "platform/headless/headless_host.h"

// The set as start-up makes it: a = 128, twenty etalons of 20 samples, level 60.
// Its seeds go on to make the series, as the application state's do.
struct DefaultEtalons {
    SignalSeeds seeds;
    PulseHeader set[20] = {};
    DefaultEtalons() {
        HeadlessHost host;
        EXPECT_EQ(makeEtalonSet(host, 128, 20, 20, 60, set, seeds), 1);
    }
    ~DefaultEtalons() { freeEtalonSet(20, set); }
    DefaultEtalons(const DefaultEtalons&) = delete;
    DefaultEtalons& operator=(const DefaultEtalons&) = delete;
};
