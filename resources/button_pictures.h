#pragma once
// The five picture buttons of the main window (bitmap resources 101, 102, 103, 108, 109):
// 144 × 32, light grey face, one-pixel black border, black serif caption centred. They
// are drawn by our own code when loaded, and say so, so that a surface at a screen's
// resolution draws them anew.
#include "platform/bitmap.h"

constexpr int kButtonPictureCount = 5;
constexpr int kButtonPictureWidth = 144;
constexpr int kButtonPictureHeight = 32;

struct ButtonPictureResource {
    int resourceId;
    const char* name;     // as the resource was named in the original's resource script
    const char* caption;  // what the face shows
};

// In the order start-up loads them: Restart, Exit, Next, Select All, Unselect All.
extern const ButtonPictureResource kButtonPictures[kButtonPictureCount];

// The pictures as loaded, in that order.
enum ButtonPictureIndex { kRestartPicture, kExitPicture, kNextPicture, kSelectAllPicture, kUnselectAllPicture };

struct ButtonPictures {
    Bitmap pictures[kButtonPictureCount];
};

// The picture of a resource; null bits when there is no such resource or memory is short.
Bitmap loadButtonPicture(int resourceId);

// The five pictures loaded for one picture of the window painted away from it (brimolax-cli's,
// a vector figure), freed with it.
struct LoadedButtonPictures : ButtonPictures {
    LoadedButtonPictures();
    ~LoadedButtonPictures();
    LoadedButtonPictures(const LoadedButtonPictures&) = delete;
    LoadedButtonPictures& operator=(const LoadedButtonPictures&) = delete;
    // False when one could not be made: a window without its buttons is not the window.
    bool complete() const;
};
