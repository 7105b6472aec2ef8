/*
 * Runs the main window against a headless host, from loading the button pictures through painting
 * and keys to release. Allocation failures are injected by number before create, which separates
 * the picture loads, where a failure stops start-up, from the later ones, where start-up goes on.
 * The live allocation count taken before a window exists must be reached again once it has been
 * released.
 */
#include <gtest/gtest.h>

#include "allocation_failure_loop.h"
#include "platform/allocation.h"
#include "platform/headless/headless_host.h"
#include "platform/raster/region_painter.h"
#include "resources/command_ids.h"
#include "shell/window/main_window.h"

TEST(ButtonPictures, GreyFaceBlackBorderCaptionInTheMiddle) {
    for (const ButtonPictureResource& resource : kButtonPictures) {
        Bitmap picture = loadButtonPicture(resource.resourceId);
        ASSERT_NE(picture.bits, nullptr);
        EXPECT_EQ(picture.width, 144);
        EXPECT_EQ(picture.height, 32);
        // Drops the opaque mark from the stored pixel, so that it compares equal to a plain rgb
        // value.
        auto at = [&](int x, int y) { return picture.bits[y * 144 + x] & ~kOpaquePixel; };
        EXPECT_EQ(at(0, 0), rgb(0, 0, 0));
        EXPECT_EQ(at(143, 31), rgb(0, 0, 0));
        EXPECT_EQ(at(2, 2), rgb(192, 192, 192));
        EXPECT_EQ(at(141, 29), rgb(192, 192, 192));
        // Black pixels are counted inside the one-pixel border only, so the border cannot pass for
        // a caption.
        int caption = 0;
        for (int y = 1; y < 31; ++y)
            for (int x = 1; x < 143; ++x) caption += at(x, y) == rgb(0, 0, 0);
        EXPECT_GT(caption, 20) << resource.caption;
        freeBitmap(picture);
    }
    EXPECT_EQ(loadButtonPicture(104).bits, nullptr);
}

TEST(StartApp, MissingPictureStopsStartUpWithItsMessage) {
    const char* const expected[] = {"No Bitmap <ButtonStart>", "No Bitmap <ButtonExit>", "No Bitmap <IDB_BITMAP1>",
                                    "No Bitmap <IDB_BITMAP5>", "No Bitmap <IDB_BITMAP4>"};
    const long before = liveAllocationCount();
    for (int missing = 0; missing < kButtonPictureCount; ++missing) {
        MainWindow window;
        HeadlessHost host;
        // Each picture takes one allocation, in table order, so failing number missing + 1 hits
        // the picture at index missing.
        failNthAllocation(missing + 1);
        EXPECT_FALSE(window.create(host));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, expected[missing]);
        EXPECT_EQ(host.messages[0].caption, "Fatal Error");
        EXPECT_EQ(host.messages[0].icon, MessageIcon::None);
        // Pictures loaded before the failing one stay with the window until destroy: with missing
        // = 2, pictures 0 and 1 are still held here.
        for (int k = 0; k < missing; ++k) EXPECT_NE(window.pictures.pictures[k].bits, nullptr);
        EXPECT_FALSE(host.editControlMade);
        EXPECT_EQ(window.state.lpSeriesHeader, nullptr);  // the state was not started
        window.destroy(host);
        EXPECT_EQ(liveAllocationCount(), before);
    }
}

// Past the button pictures (the test above), a failure is reported and start-up goes on.
TEST(StartApp, EveryAllocationFailureLeavesNothingBehindAtRelease) {
    forEachAllocationFailure(kFewAllocations, [](long n) {
        MainWindow window;
        HeadlessHost host;
        // The offset skips the picture loads, so n = 1 fails the first allocation after them.
        failNthAllocation(kButtonPictureCount + n);
        EXPECT_TRUE(window.create(host)) << "failing allocation " << kButtonPictureCount + n;
        // Ends the injection, so that a failure number not reached during create cannot strike
        // later.
        failNthAllocation(0);
        EXPECT_TRUE(host.editControlMade);
        window.destroy(host);
        window.destroy(host);  // a second release finds nothing left to release
    });
}

TEST(MainWindow, RunsFromStartUpThroughPaintAndKeysToExit) {
    // Taken before the window exists, as the exit at the end must bring the count back to this
    // value.
    const long before = liveAllocationCount();
    MainWindow window;
    HeadlessHost host;
    // The host has to know the window before create, since the repaints and commands below reach
    // it through the host.
    host.procedure = &window;
    ASSERT_TRUE(window.create(host));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(window.state.dwViewMode, kViewAlphabetPanel);
    EXPECT_TRUE(host.menuChecks[kMenuTaskAlphabet]);
    EXPECT_TRUE(host.menuChecks[kMenuSeriesFixedWhole]);

    host.invalidateAll(true);
    repaintHeadless(host);
    EXPECT_EQ(window.state.layout.workAreaRect, (InclusiveRect{10, 10, 834, 687}));
    EXPECT_EQ(
        host.frame.colorAt(window.state.layout.exitButtonRect.left + 5, window.state.layout.exitButtonRect.top + 5),
        rgb(192, 192, 192));

    // These keys must leave nothing pending; otherwise the count of one rectangle in the next loop
    // would be wrong.
    for (int key : {int{'N'}, 2, 0x20}) {
        window.keyDown(host, key);
        EXPECT_TRUE(host.pending.empty()) << key;
    }
    // The codes 0 and 1 and the digits '0' and '1' ask for a full repaint with erasing.
    for (int key : {0, 1, int{'0'}, int{'1'}}) {
        window.keyDown(host, key);
        ASSERT_EQ(host.pending.rects.size(), 1u) << key;
        EXPECT_EQ(host.pending.rects[0], host.client);
        EXPECT_TRUE(host.pending.erase);
        // Row 5 lies above the work area, which starts at row 10. No drawing covers this pixel, so
        // only the erased background can turn it white again.
        host.frame.pixels[5 * host.frame.width + 400] = rgb(255, 0, 0) | kOpaquePixel;  // damage
        repaintHeadless(host);
        EXPECT_EQ(host.frame.colorAt(400, 5), rgb(255, 255, 255));
    }

    window.command(host, kMenuExit);  // " Exit"
    EXPECT_TRUE(host.closed);
    EXPECT_EQ(window.state.lpSeriesHeader, nullptr);
    EXPECT_EQ(window.state.lpRequiredList, nullptr);
    EXPECT_EQ(window.pictures.pictures[0].bits, nullptr);
    EXPECT_EQ(liveAllocationCount(), before);
}
