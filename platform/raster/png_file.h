#pragma once
// A framebuffer as a PNG picture: the window's " Save image as..." and the CLI's
// --image, and tests or tools that want to look at a frame.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pixel_buffer.h"

bool savePng(const PixelBuffer& frame, const std::string& path);

// The PNG file's bytes, for writing through the careful file replace; empty for an empty frame.
std::string encodePng(const PixelBuffer& frame);
