/*
 * Paints the given state on a temporary headless host of the requested size.
 */
#include "cli/window_picture.h"

#include "platform/headless/headless_host.h"

std::string windowPictureBytes(AppState& state, const PictureSize& size, const std::string& path, std::string& bytes) {
    HeadlessHost host(Rect{0, 0, size.width, size.height});
    return windowImageBytes(host, state, path, bytes);
}
