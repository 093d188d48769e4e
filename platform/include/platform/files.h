#pragma once
// Reading the small text files a user names on the command line (play scripts, machine
// files): only regular files of a bounded size, so that a folder, a device or a pipe given
// by mistake is refused at once instead of read as empty or read without end.

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

/// 1 MiB: the largest script or machine file the tools read.
constexpr size_t kLargestInputFile = size_t{1} << 20;

/// Reads the whole regular file at `path` into `text`. Returns false, with a one-line reason
/// in `error` naming the file, when it cannot be opened or read, is not a regular file, or
/// holds more than `most` bytes. Never blocks on a pipe.
bool readSmallFile(const std::filesystem::path& path, size_t most, std::string& text, std::string& error);

}  // namespace platform
