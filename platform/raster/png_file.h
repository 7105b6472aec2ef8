#pragma once
// Writes a framebuffer as a PNG picture, for a test or a tool that wants to look at it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pixel_buffer.h"

bool savePng(const PixelBuffer& frame, const std::string& path);

// The PNG file's bytes; empty for an empty frame or when encoding fails.
std::vector<std::uint8_t> encodePng(const PixelBuffer& frame);
