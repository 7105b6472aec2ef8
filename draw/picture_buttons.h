#pragma once
// The picture buttons of the right-hand column, each copied 1:1 from its loaded picture.
#include "platform/surface.h"
#include "resources/button_pictures.h"

struct AppState;

// The picture's 144 × 32 pixels with their top-left corner at (x, y).
void drawPictureButton(Surface& surface, const Bitmap& picture, int x, int y);

// Next and Exit, then the selection button where it has a slot: Select All when at most
// half of the etalons are required (bit 0 of the flag word), else Unselect All; sets
// selectAllOffered accordingly.
void drawCommonButtons(Surface& surface, const ButtonPictures& pictures, AppState& state);
