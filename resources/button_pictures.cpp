/*
 * Draws the captioned button faces into bitmaps and looks them up by resource number.
 * loadButtonPicture rasterises one face and attaches the drawing function with its key, so the
 * same face can be drawn again on another surface. LoadedButtonPictures loads the whole table and
 * frees it on destruction.
 */
#include "resources/button_pictures.h"

#include "platform/raster/raster_surface.h"

// The constructor below fills pictures[k] from entry k, so this order must match
// ButtonPictureIndex: entry 0, resource 103, is kRestartPicture.
const ButtonPictureResource kButtonPictures[kButtonPictureCount] = {
    {103, "ButtonStart", "Restart"},    {102, "ButtonExit", "Exit"},          {101, "IDB_BITMAP1", "Next"},
    {109, "IDB_BITMAP5", "Select All"}, {108, "IDB_BITMAP4", "Unselect All"},
};

namespace {
const Font kCaptionFont{"Nimbus Roman", 20, 400};

const ButtonPictureResource* findResource(int resourceId) {
    for (const ButtonPictureResource& candidate : kButtonPictures)
        if (candidate.resourceId == resourceId) return &candidate;
    return nullptr;
}

// The face of a resource; the pictures are made by it, and a sharper surface draws it anew.
void drawButtonFace(Surface& surface, int resourceId) {
    const ButtonPictureResource* resource = findResource(resourceId);
    if (!resource) return;
    surface.selectPen(rgb(0, 0, 0));
    surface.selectBrush(rgb(192, 192, 192));
    surface.rectangle(0, 0, kButtonPictureWidth, kButtonPictureHeight);
    surface.selectFont(kCaptionFont);
    surface.setBackgroundMode(BackgroundMode::Transparent);
    const TextSize size = surface.textExtent(resource->caption);
    // Centres the caption by its measured size: a text 44 x 20 starts at ((144 - 44) / 2, (32 -
    // 20) / 2) = (50, 6).
    surface.textOut((kButtonPictureWidth - size.cx) / 2, (kButtonPictureHeight - size.cy) / 2, resource->caption);
}

}  // namespace

Bitmap loadButtonPicture(int resourceId) {
    if (!findResource(resourceId)) return Bitmap{};
    Bitmap picture = makeBitmap(kButtonPictureWidth, kButtonPictureHeight);
    if (!picture.bits) return picture;
    RasterSurface surface(picture);
    drawButtonFace(surface, resourceId);
    // Set only after the bitmap has its pixels, so a failed picture carries no drawing.
    picture.drawing = drawButtonFace;
    picture.drawingKey = resourceId;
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
