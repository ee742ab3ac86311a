// Read faults for tests: a file of a given name that the system refuses to
// read, as a disk that fails (EIO) or a file without read permission
// (EACCES) would, whoever runs the test (root reads a file of mode 000).
//
// read_fault.cpp puts its own open, openat, read and pread in front of the
// C library's and must be linked into the test program itself: every
// open and read of the program then passes through them, the libraries'
// included. With no fault set they only pass the call on.
#pragma once

#include <string>

namespace zemlo {

// From now on, a file whose name (the last part of its path) is name
// fails: with EACCES, opening it for reading fails; with any other error
// number, every read of it fails with that number.
void setReadFault(const std::string& name, int systemError);
// Ends the fault.
void clearReadFault();

}  // namespace zemlo
