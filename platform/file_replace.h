#pragma once
// Writes a whole file so that a failure never leaves it half-written: the bytes go to a
// temporary file in the same folder, are flushed to disk, take the old file's mode and
// are renamed over the path. A symbolic link is written through (its target is
// replaced, the link stays). On failure the earlier file at the path is left as it was.
#include <string>
#include <string_view>

// Replaces `path` with `contents`: "" when written, else one line, the path and then the
// system's reason ("out.bmp: No space left on device").
std::string replaceFile(const std::string& path, std::string_view contents);
