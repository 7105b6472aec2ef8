#pragma once
// Figures for papers: what a painting function draws on a vector surface
// (platform/vector/vector_surface.h), as the bytes of an SVG or a PDF file. One pixel of
// the picture is 1/96 inch, so that the figure has the window's size at 96 dpi and keeps
// its lines and texts sharp at any other.
#include <functional>
#include <string>

#include "platform/surface.h"

enum class VectorFormat { Svg, Pdf };

// The page width × height pixels, white, then what `paint` draws on it. Empty when the
// file cannot be made.
std::string vectorFigureBytes(VectorFormat format, int width, int height, const std::function<void(Surface&)>& paint);
