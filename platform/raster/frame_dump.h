#pragma once
// A switch for looking at what the headless backend draws: with BRIMOLAX_FRAMES=DIR in
// the environment, every repainted frame is written to DIR as frame-00001.png,
// frame-00002.png, ... (numbered across the process). Without it nothing is written.
#include "platform/pixel_buffer.h"

void dumpFrameIfAsked(const PixelBuffer& frame);
