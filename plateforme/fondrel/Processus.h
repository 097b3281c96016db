#pragma once

// Starting other programs: always an argument vector, never a shell.

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

namespace sdd {

// Runs argv[0] (searched in PATH when it holds no '/') with argv as its arguments, never through a
// shell; stdin is /dev/null. With attendre, waits and returns the exit status (128 + signal when
// killed), capturing standard output into *sortie and standard error into *erreurs when given (a stream
// not captured is shared with ours). Without attendre, returns 0 once started (the child runs in its own
// session, its standard output discarded, and is reaped in the background).
// A program that cannot be started gives −errno (−ENOENT when missing).
int LanceProcessus(std::vector<std::string> argv, bool attendre, std::string* sortie = nullptr,
                   std::string* erreurs = nullptr);

// What LanceProcessus answers when the program outlived its time.
inline constexpr int kDelaiProcessusDepasse = -ETIMEDOUT;

// As above, waiting at most `delaiMax`: a program still running then is killed with everything it
// started (it runs in a process group of its own), what it wrote so far is kept, and the answer is
// kDelaiProcessusDepasse. A helper that hangs must not hang the page that called it.
int LanceProcessus(std::vector<std::string> argv, std::string* sortie, std::string* erreurs,
                   std::chrono::milliseconds delaiMax);

} // namespace sdd
