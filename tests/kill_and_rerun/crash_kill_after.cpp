// A test-only preload library that kills the process the way a power cut
// would: with SIGKILL, just before its N-th file operation, N being
// ZEMLO_KILL_AFTER. File operations are the calls that change something
// on disk: opening for writing, writing to a regular file, syncing,
// renaming, linking, deleting and making folders. Reads and the terminal
// are not counted; without ZEMLO_KILL_AFTER nothing is killed. A kill
// leaves the page cache to the system, so the syncs need not reach the
// disk for the test: they are counted and skipped, which keeps it fast.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

long killAt() {
  static long at = [] {
    const char* text = getenv("ZEMLO_KILL_AFTER");
    return text ? atol(text) : 0L;
  }();
  return at;
}

// Counts one operation and dies before it when its turn has come.
void fileOperation() {
  static long done = 0;
  if (killAt() > 0 && ++done >= killAt()) raise(SIGKILL);
}

template <typename F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

bool regularFile(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

constexpr int kNoFolder = -1000;

// An open of any of the three kinds; counted when it may change the file.
int countedOpen(const char* name, int folder, const char* path, int flags, mode_t mode) {
  if (writes(flags)) fileOperation();
  if (folder == kNoFolder) return real<int (*)(const char*, int, ...)>(name)(path, flags, mode);
  return real<int (*)(int, const char*, int, ...)>(name)(folder, path, flags, mode);
}

}  // namespace

// The mode argument of an open, present only when the flags create a file.
#define ZEMLO_OPEN_MODE(flags, mode)       \
  mode_t mode = 0;                          \
  if ((flags) & (O_CREAT | O_TMPFILE)) {    \
    va_list args;                           \
    va_start(args, flags);                  \
    mode = va_arg(args, mode_t);            \
    va_end(args);                           \
  }

extern "C" {

int open(const char* path, int flags, ...) {
  ZEMLO_OPEN_MODE(flags, mode)
  return countedOpen("open", kNoFolder, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  ZEMLO_OPEN_MODE(flags, mode)
  return countedOpen("open64", kNoFolder, path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
  ZEMLO_OPEN_MODE(flags, mode)
  return countedOpen("openat", folder, path, flags, mode);
}

ssize_t write(int fd, const void* bytes, size_t count) {
  if (regularFile(fd)) fileOperation();
  return real<ssize_t (*)(int, const void*, size_t)>("write")(fd, bytes, count);
}

int fsync(int fd) {
  fileOperation();
  return fd < 0 ? -1 : 0;
}

int fdatasync(int fd) {
  fileOperation();
  return fd < 0 ? -1 : 0;
}

int rename(const char* from, const char* to) {
  fileOperation();
  return real<int (*)(const char*, const char*)>("rename")(from, to);
}

int link(const char* from, const char* to) {
  fileOperation();
  return real<int (*)(const char*, const char*)>("link")(from, to);
}

int unlink(const char* path) {
  fileOperation();
  return real<int (*)(const char*)>("unlink")(path);
}

int unlinkat(int dir, const char* path, int flags) {
  fileOperation();
  return real<int (*)(int, const char*, int)>("unlinkat")(dir, path, flags);
}

int remove(const char* path) {
  fileOperation();
  return real<int (*)(const char*)>("remove")(path);
}

int rmdir(const char* path) {
  fileOperation();
  return real<int (*)(const char*)>("rmdir")(path);
}

int mkdir(const char* path, mode_t mode) {
  fileOperation();
  return real<int (*)(const char*, mode_t)>("mkdir")(path, mode);
}

}  // extern "C"
