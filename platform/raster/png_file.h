#pragma once
// A framebuffer as a PNG picture: the window's " Save image as..." and the CLI's
// --image, and tests or tools that want to look at a frame.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pixel_buffer.h"

// The PNG bytes of the frame; empty when the frame is empty or cannot be coded.
std::vector<uint8_t> encodePng(const PixelBuffer& frame);

// Writes the frame to path through a safe replace; false when it could not.
bool savePng(const PixelBuffer& frame, const std::string& path);
