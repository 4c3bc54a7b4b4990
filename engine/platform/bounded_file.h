#pragma once
// Reads a file that comes from outside (a settings file, a remote configuration file) without
// trusting what the path names: only a regular file is read, at most a given number of bytes, and
// opening never waits (a FIFO with no writer, a device that never ends).
#include <cstddef>
#include <string>

namespace eng {

// The whole file at path into out; false with a message naming the path when it is missing, not a
// regular file, larger than limit bytes or cannot be read.
bool readBoundedFile(const std::string& path, std::size_t limit, std::string& out, std::string& error);

}  // namespace eng
