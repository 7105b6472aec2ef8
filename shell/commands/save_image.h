#pragma once
// " Save image as...": the window's picture, as it is when the command starts, written
// to a file the user chooses: a bitmap in the screen's depth, a two-colour PCX, or a
// PNG, by the name's extension (case ignored).
#include <optional>
#include <string>

#include "platform/host.h"
#include "platform/pixel_buffer.h"

enum class PictureFormat { Bmp, Pcx, Png };

// The format a name asks for: its last four characters are ".bmp", ".pcx" or ".png"
// (case ignored) and something comes before them; none otherwise.
std::optional<PictureFormat> pictureFormatOf(const std::string& path);

// Each writes the picture to path through a safe replace (a temporary file renamed into
// place, so an earlier file stays whole when a write fails); a failure is shown with
// the path and the reason (captions "About Bitmap", "About PCX", "About PNG") and gives
// 0, else 1. The bitmap takes the screen's depth, the PCX the window's background.
int writeBmpFile(Host& host, const std::string& path, const PixelBuffer& picture, int bitsPerPixel);
int writePcxFile(Host& host, const std::string& path, const PixelBuffer& picture, Color background);
int writePngFile(Host& host, const std::string& path, const PixelBuffer& picture);

// The file's bytes of the picture in a format (the bitmap in the screen's depth, the PCX
// on the window's background); empty when it cannot be coded.
std::string pictureFileBytes(PictureFormat format, const PixelBuffer& picture, int bitsPerPixel);

// Writes the picture in the format its name asks for. A name with another extension
// writes nothing and says so; a failed write names the path and the reason and is
// followed by "Bitmap file is not created" or "PCX file is not created". 1 when written.
int writePictureFile(Host& host, const std::string& path, const PixelBuffer& picture, int bitsPerPixel);

// The save dialog "Snapshot File Name" offering bitmaps first, then PCX and PNG files,
// with the extension "bmp" for a bare name. None when the user cancels.
std::optional<std::string> chooseSnapshotFile(Host& host);

// The whole command: the snapshot is taken before the dialog can cover the window.
// Always 1; failures are reported inside.
int saveImageAs(Host& host);
