#pragma once
// A file that lives only in memory, reachable by a path (/proc/self/fd/N), for fuzz targets whose
// code under test reads a path: nothing is written to disk and nothing is left behind, even when
// a run ends in a crash.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace fuzz {

class MemoryFile {
public:
    explicit MemoryFile(const char* name) : fd_(::memfd_create(name, MFD_CLOEXEC)) {}
    ~MemoryFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }
    // Replaces the contents.
    bool write(const void* data, std::size_t size) {
        if (::ftruncate(fd_, 0) != 0) return false;
        const char* p = static_cast<const char*>(data);
        for (std::size_t done = 0; done < size;) {
            ssize_t n = ::pwrite(fd_, p + done, size - done, static_cast<off_t>(done));
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    int fd_;
};

}  // namespace fuzz
