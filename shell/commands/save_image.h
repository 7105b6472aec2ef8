#pragma once
// " Save image as...": the window's picture, as it is when the command starts, written
// to a file the user chooses: a bitmap in the screen's depth, a two-colour PCX, or a
// PNG, by the name's extension (case ignored); or the window painted anew by the same
// drawing code as a vector figure, SVG or PDF, for a paper at any size.
#include <functional>
#include <optional>
#include <string>

#include "platform/host.h"
#include "platform/pixel_buffer.h"
#include "platform/vector/vector_figure.h"
#include "resources/button_pictures.h"

struct AppState;

enum class PictureFormat { Bmp, Pcx, Png, Svg, Pdf };

// The vector format of a picture format, none for the pixel ones.
std::optional<VectorFormat> vectorFormatOf(PictureFormat format);

// The format a name asks for: its last four characters are ".bmp", ".pcx", ".png",
// ".svg" or ".pdf" (case ignored) and something comes before them; none otherwise.
std::optional<PictureFormat> pictureFormatOf(const std::string& path);

// Each writes the picture to path through a safe replace (a temporary file renamed into
// place, so an earlier file stays whole when a write fails); a failure is shown with
// the path and the reason (captions "About Bitmap", "About PCX", "About PNG") and gives
// 0, else 1. The bitmap takes the screen's depth, the PCX the window's background.
int writeBmpFile(Host& host, const std::string& path, const PixelBuffer& picture, int bitsPerPixel);
int writePcxFile(Host& host, const std::string& path, const PixelBuffer& picture, Color background);
int writePngFile(Host& host, const std::string& path, const PixelBuffer& picture);

// The file's bytes of the picture in a pixel format (the bitmap in the screen's depth,
// the PCX on the window's background); empty when it cannot be coded or the format is
// a vector one.
std::string pictureFileBytes(PictureFormat format, const PixelBuffer& picture, int bitsPerPixel);

// Paints the whole window once, away from the screen, with the button pictures loaded for
// it, which `paint` gets. Returns an empty text, or why what was painted is not the
// window (the pictures or a view's records could not be made: memory ran short).
std::string paintWholeWindow(const std::function<void(const ButtonPictures&)>& paint);

// The window as its state paints it, in full, at its client area's size, with the button
// pictures loaded for it, as the bytes of an SVG or PDF file. Returns an empty text, or
// the one-line reason of the failure (memory ran short).
std::string windowFigureBytes(Host& host, AppState& state, VectorFormat format, std::string& bytes);

// Writes that figure to path through a safe replace; a failure is shown with the path
// and the reason, followed by "SVG file is not created" or "PDF file is not created".
// 1 when written.
int writeFigureFile(Host& host, const std::string& path, VectorFormat format, AppState& state);

// Writes the picture in the pixel format its name asks for. A name with another extension
// writes nothing and says so; a failed write names the path and the reason and is
// followed by "Bitmap file is not created" or "PCX file is not created". 1 when written.
int writePictureFile(Host& host, const std::string& path, const PixelBuffer& picture, int bitsPerPixel);

// The save dialog "Snapshot File Name" offering bitmaps first, then PCX, PNG, SVG and PDF
// files, with the extension "bmp" for a bare name. None when the user cancels.
std::optional<std::string> chooseSnapshotFile(Host& host);

// The whole command: the snapshot is taken before the dialog can cover the window; a
// vector figure is painted from the state, which the dialog does not change.
// Always 1; failures are reported inside.
int saveImageAs(Host& host, AppState& state);
