#pragma once
// The window as it would look now, painted on the headless backend at a chosen size and
// coded as the run command codes its picture (cli/image_output.h).
#include <string>

#include "cli/image_output.h"

struct AppState;

// Empty text when coded into bytes, else the reason.
std::string windowPictureBytes(AppState& state, const PictureSize& size, const std::string& path, std::string& bytes);
