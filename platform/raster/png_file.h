#pragma once
// Writes a framebuffer as a PNG picture, for a test or a tool that wants to look at it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pixel_buffer.h"

bool savePng(const PixelBuffer& frame, const std::string& path);

// The PNG file's bytes, for writing through the careful file replace; empty for an empty frame.
std::string encodePng(const PixelBuffer& frame);
