// PrivatePostgres: a PostgreSQL server of a test run's own.
//
// It makes a cluster with Debian's postgresql programs (initdb) in a fresh
// temporary folder and starts it (pg_ctl) listening on a Unix socket in
// that folder only, never on a network address. initdb and the server
// refuse to run as root, so as root they run as the "postgres" user that
// the package makes, the folder being handed to it. A watchdog process
// stops the server and removes the folder when the test process ends in
// any way, a crash included, so no run leaves a server behind.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace zemlo {

class PrivatePostgres {
 public:
  // Makes and starts the server. Throws std::runtime_error, with the
  // server's log, when it cannot.
  PrivatePostgres();
  // Stops the server and removes its folder.
  ~PrivatePostgres();
  PrivatePostgres(const PrivatePostgres&) = delete;
  PrivatePostgres& operator=(const PrivatePostgres&) = delete;

  // The URI of a new empty database on the server.
  std::string newDatabase();
  // The URI of a database of the server, by name.
  std::string uri(const std::string& database) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  void startWatchdog();

  std::filesystem::path folder_;
  int watchdogPipe_ = -1;
  pid_t watchdog_ = -1;
  int databases_ = 0;
};

}  // namespace zemlo
