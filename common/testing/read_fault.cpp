/*
 * Defines the C library's own function names, so that the program's calls land here first, are
 * compared with the one fault held in faultyName and faultError, and go on to the real function
 * when it does not apply. A permission error is raised on opening, by path; other errors are
 * raised on reading, where only a descriptor is known and its file name has to be looked up.
 */
#include "read_fault.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace zemlo {
namespace {

std::string faultyName;
int faultError = 0;

template <typename F>
F real(const char* name) {
  // RTLD_NEXT finds the definition after this one in the search order; a plain call by name would
  // come back here without end.
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

std::string lastPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool opensFaultyFile(const char* path, int flags) {
  return faultError == EACCES && (flags & O_ACCMODE) != O_WRONLY && lastPart(path) == faultyName;
}

bool readsFaultyFile(int fd) {
  // A file opened before an EACCES fault was set stays readable, as permissions are checked on
  // opening.
  if (faultyName.empty() || faultError == EACCES) return false;
  char path[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
  // readlink adds no ending zero, so n gives the length. The link of a removed file ends in "
  // (deleted)" and no longer matches.
  return n > 0 && lastPart(std::string(path, static_cast<size_t>(n))) == faultyName;
}

mode_t modeOf(int flags, va_list args) { return (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0; }

}  // namespace

void setReadFault(const std::string& name, int systemError) {
  faultyName = name;
  faultError = systemError;
}

void clearReadFault() { setReadFault("", 0); }

}  // namespace zemlo

using zemlo::opensFaultyFile;
using zemlo::readsFaultyFile;

extern "C" {

// Counts on parameters called path and flags, with flags the last named one, as va_start requires.
// The real function takes variable arguments, so it is called through a type that does too.
#define ZEMLO_FAULTY_OPEN(name, call, ...)                             \
  va_list args;                                                        \
  va_start(args, flags);                                               \
  const mode_t mode = zemlo::modeOf(flags, args);                      \
  va_end(args);                                                        \
  if (opensFaultyFile(path, flags)) {                                  \
    errno = EACCES;                                                    \
    return -1;                                                         \
  }                                                                    \
  return zemlo::real<int (*)(__VA_ARGS__, ...)>(name) call;

int open(const char* path, int flags, ...) { ZEMLO_FAULTY_OPEN("open", (path, flags, mode), const char*, int) }
int open64(const char* path, int flags, ...) { ZEMLO_FAULTY_OPEN("open64", (path, flags, mode), const char*, int) }
int openat(int dir, const char* path, int flags, ...) {
  ZEMLO_FAULTY_OPEN("openat", (dir, path, flags, mode), int, const char*, int)
}

ssize_t read(int fd, void* bytes, size_t count) {
  if (readsFaultyFile(fd)) {
    errno = zemlo::faultError;
    return -1;
  }
  return zemlo::real<ssize_t (*)(int, void*, size_t)>("read")(fd, bytes, count);
}

ssize_t pread(int fd, void* bytes, size_t count, off_t offset) {
  if (readsFaultyFile(fd)) {
    errno = zemlo::faultError;
    return -1;
  }
  return zemlo::real<ssize_t (*)(int, void*, size_t, off_t)>("pread")(fd, bytes, count, offset);
}

// Programs built for 64-bit file offsets call this name instead of pread, so both need the check.
ssize_t pread64(int fd, void* bytes, size_t count, off_t offset) {
  if (readsFaultyFile(fd)) {
    errno = zemlo::faultError;
    return -1;
  }
  return zemlo::real<ssize_t (*)(int, void*, size_t, off_t)>("pread64")(fd, bytes, count, offset);
}

}  // extern "C"
