#pragma once
// The window as it would look now, painted on the headless backend at a chosen size and
// written as the run command writes its picture (cli/image_output.h).
#include <string>

#include "cli/image_output.h"

struct AppState;

// Empty text when written, else the reason.
std::string writeWindowPicture(AppState& state, const PictureSize& size, const std::string& path);
