/*
 * Builds a throwaway PostgreSQL cluster in the constructor: folder, owner, watchdog, initdb,
 * settings, start, in that order. Programs run as child processes and are judged by exit status
 * alone. Cleanup belongs to a forked copy of this process that blocks on a pipe; the destructor
 * merely closes the pipe and waits for that copy to finish. Once construction is done, newDatabase
 * and uri reach the server through the folder, which also holds its socket.
 */
#include "private_postgres.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace zemlo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUser = "zemlo";
constexpr const char* kServiceUser = "postgres";

// The folder of initdb and pg_ctl: the newest /usr/lib/postgresql/N/bin.
fs::path serverPrograms() {
  if (const char* dir = std::getenv("ZEMLO_PG_BINDIR")) return dir;
  fs::path best;
  int bestVersion = -1;
  std::error_code error;
  // With the error code a folder that does not exist gives an empty loop instead of an exception,
  // so the clearer message below is the one thrown.
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
    const std::string name = entry.path().filename().string();
    // Versions are compared as numbers: 16 beats 9, which text order would reverse.
    const int version = std::atoi(name.c_str());
    if (version > bestVersion && fs::exists(entry.path() / "bin" / "initdb")) {
      bestVersion = version;
      best = entry.path() / "bin";
    }
  }
  if (best.empty()) throw std::runtime_error("no PostgreSQL server programs under /usr/lib/postgresql");
  return best;
}

bool runningAsRoot() { return ::geteuid() == 0; }

// Starts the argument vector with its output (not its errors) thrown
// away, waits and returns its exit status (-1 when it could not start or
// did not exit).
int runAndWait(std::vector<std::string> argv) {
  // posix_spawn wants writable char pointers ending in a null. They point into argv's own strings,
  // so argv must not change until the spawn is done.
  std::vector<char*> pointers;
  for (std::string& word : argv) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int error = posix_spawn(&child, pointers[0], &files, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (error != 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a server program (as the postgres user when this process is root).
int runServerProgram(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> argv;
  if (runningAsRoot()) argv = {"/usr/sbin/runuser", "-u", kServiceUser, "--"};
  argv.push_back((serverPrograms() / program).string());
  argv.insert(argv.end(), args.begin(), args.end());
  return runAndWait(std::move(argv));
}

// mkdtemp makes a folder that only its owner may enter, so as root it must change hands before
// initdb runs as the service user.
void handToServiceUser(const fs::path& folder) {
  if (!runningAsRoot()) return;
  const passwd* user = ::getpwnam(kServiceUser);
  if (!user || ::chown(folder.c_str(), user->pw_uid, user->pw_gid) != 0)
    throw std::runtime_error("cannot hand the test database folder to the postgres user");
}

std::string fileText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Immediate mode skips the orderly shutdown, as the data is about to be deleted. -w waits for the
// server to go before its files are removed. A failed stop is ignored, so the folder is removed
// even when the server never started.
void stopServer(const fs::path& folder) {
  runServerProgram("pg_ctl", {"-D", (folder / "data").string(), "-m", "immediate", "-w", "stop"});
  std::error_code error;
  fs::remove_all(folder, error);
}

}  // namespace

PrivatePostgres::PrivatePostgres() {
  std::string pattern = (fs::temp_directory_path() / "zemlo-pg-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a test database folder");
  folder_ = pattern;
  handToServiceUser(folder_);
  // Started before initdb, so that if a later step throws, and the destructor thus never runs, the
  // folder is still removed when the process ends.
  startWatchdog();
  const std::string data = (folder_ / "data").string();
  if (runServerProgram("initdb", {"-D", data, "-U", kUser, "-A", "trust", "-E", "UTF8", "--no-locale",
                                  "--no-sync", "--no-instructions"}) != 0)
    throw std::runtime_error("initdb failed in " + folder_.string());
  // Appended because PostgreSQL takes the last value given for a setting. Syncing is turned off
  // for speed: the data need not survive a crash.
  std::ofstream(folder_ / "data" / "postgresql.conf", std::ios::app)
      << "listen_addresses = ''\nunix_socket_directories = '" << folder_.string()
      << "'\nfsync = off\nsynchronous_commit = off\nfull_page_writes = off\nmax_connections = 40\n";
  const fs::path log = folder_ / "server.log";
  // Waits up to 60 seconds until the server accepts connections, so newDatabase can connect at
  // once.
  if (runServerProgram("pg_ctl", {"-D", data, "-l", log.string(), "-w", "-t", "60", "start"}) != 0)
    throw std::runtime_error("the test PostgreSQL server did not start:\n" + fileText(log));
}

// The watchdog waits on a pipe that only this process holds open (closed
// on exec, so no child program inherits it). The pipe closes when this
// process ends however it ends; the watchdog then stops the server.
void PrivatePostgres::startWatchdog() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make the watchdog's pipe");
  watchdog_ = ::fork();
  if (watchdog_ < 0) throw std::runtime_error("cannot start the watchdog");
  // The child must close its copy of the writing end, or its read would never see the end of the
  // pipe.
  if (watchdog_ == 0) {
    ::close(ends[1]);
    // Ctrl-C in a terminal reaches the whole process group; the watchdog has to outlive it to
    // clean up.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::signal(sig, SIG_IGN);
    char byte = 0;
    // Nothing is ever written, so read blocks until it returns 0 at the end of the pipe; an
    // interrupted read is tried again.
    while (::read(ends[0], &byte, 1) != 0 && errno == EINTR) {
    }
    stopServer(folder_);
    ::_exit(0);
  }
  ::close(ends[0]);
  watchdogPipe_ = ends[1];
}

// Waiting for the watchdog means the stop and the removal have been carried out before the
// destructor returns, and no zombie process stays.
PrivatePostgres::~PrivatePostgres() {
  ::close(watchdogPipe_);
  int status = 0;
  while (::waitpid(watchdog_, &status, 0) < 0 && errno == EINTR) {
  }
}

// The host part is left empty and the folder passed as a parameter, since libpq takes a host that
// starts with a slash as a socket directory.
std::string PrivatePostgres::uri(const std::string& database) const {
  return std::string("postgresql://") + kUser + "@/" + database + "?host=" + folder_.string();
}

std::string PrivatePostgres::newDatabase() {
  // The counter rises before the attempt, so a name is not reused even after a failure:
  // ledger_test_1, then ledger_test_2.
  const std::string name = "ledger_test_" + std::to_string(++databases_);
  if (runAndWait({"/usr/bin/psql", "-h", folder_.string(), "-U", kUser, "-d", "postgres", "-q", "-c",
                  "CREATE DATABASE " + name}) != 0)
    throw std::runtime_error("cannot create the test database " + name);
  return uri(name);
}

}  // namespace zemlo
