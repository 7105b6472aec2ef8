/*
 * Copies loaded button pictures to the places the layout gives them. drawCommonButtons also counts
 * the required etalons to choose between two selection pictures, and records the choice in the
 * layout so that it matches what is drawn.
 */
#include "draw/picture_buttons.h"

#include "state/app_state.h"

void drawPictureButton(Surface& surface, const Bitmap& picture, int x, int y) {
    surface.blit(x, y, kButtonPictureWidth, kButtonPictureHeight, bitmapView(picture), 0, 0);
}

void drawCommonButtons(Surface& surface, const ButtonPictures& pictures, AppState& state) {
    WindowLayout& layout = state.layout;
    drawPictureButton(surface, pictures.pictures[kNextPicture], layout.nextButtonRect.left, layout.nextButtonRect.top);
    drawPictureButton(surface, pictures.pictures[kExitPicture], layout.exitButtonRect.left, layout.exitButtonRect.top);
    // Without a slot, selectAllOffered keeps its earlier value.
    if (!selectionButtonHasSlot(state.wTaskCase)) return;

    int required = 0;
    // The second limit keeps the index inside EtalonFlags.
    for (int k = 0; k < state.wEtalonsNumber && k < kEtalonSetSize; ++k)
        required += (state.EtalonFlags[k] & kEtalonRequired) != 0;
    // Of five etalons, two required still offer Select All and three do not; an empty set offers
    // it.
    layout.selectAllOffered = 2 * required > state.wEtalonsNumber ? 0 : 1;
    if (layout.selectAllOffered)
        drawPictureButton(surface, pictures.pictures[kSelectAllPicture], layout.selectAllButtonRect.left,
                          layout.selectAllButtonRect.top);
    else
        drawPictureButton(surface, pictures.pictures[kUnselectAllPicture], layout.unselectAllButtonRect.left,
                          layout.unselectAllButtonRect.top);
}
