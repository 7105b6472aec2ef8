#include "resources/button_pictures.h"

#include "platform/raster/raster_surface.h"

const ButtonPictureResource kButtonPictures[kButtonPictureCount] = {
    {103, "ButtonStart", "Restart"},    {102, "ButtonExit", "Exit"},          {101, "IDB_BITMAP1", "Next"},
    {109, "IDB_BITMAP5", "Select All"}, {108, "IDB_BITMAP4", "Unselect All"},
};

namespace {
const Font kCaptionFont{"Nimbus Roman", 20, 400};
}

Bitmap loadButtonPicture(int resourceId) {
    const ButtonPictureResource* resource = nullptr;
    for (const ButtonPictureResource& candidate : kButtonPictures)
        if (candidate.resourceId == resourceId) resource = &candidate;
    if (!resource) return Bitmap{};
    Bitmap picture = makeBitmap(kButtonPictureWidth, kButtonPictureHeight);
    if (!picture.bits) return picture;
    RasterSurface surface(picture);
    surface.selectPen(rgb(0, 0, 0));
    surface.selectBrush(rgb(192, 192, 192));
    surface.rectangle(0, 0, kButtonPictureWidth, kButtonPictureHeight);
    surface.selectFont(kCaptionFont);
    surface.setBackgroundMode(BackgroundMode::Transparent);
    const TextSize size = surface.textExtent(resource->caption);
    surface.textOut((kButtonPictureWidth - size.cx) / 2, (kButtonPictureHeight - size.cy) / 2, resource->caption);
    return picture;
}

LoadedButtonPictures::LoadedButtonPictures() {
    for (int k = 0; k < kButtonPictureCount; ++k) pictures[k] = loadButtonPicture(kButtonPictures[k].resourceId);
}

LoadedButtonPictures::~LoadedButtonPictures() {
    for (Bitmap& picture : pictures) freeBitmap(picture);
}

bool LoadedButtonPictures::complete() const {
    for (const Bitmap& picture : pictures)
        if (!picture.bits) return false;
    return true;
}
