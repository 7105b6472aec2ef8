#include "cli/window_picture.h"

#include "platform/headless/headless_host.h"

std::string writeWindowPicture(AppState& state, const PictureSize& size, const std::string& path) {
    HeadlessHost host(Rect{0, 0, size.width, size.height});
    return writeWindowImage(host, state, path);
}
