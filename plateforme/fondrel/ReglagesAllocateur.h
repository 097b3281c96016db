#pragma once

// The C library allocator's settings for a process that keeps every sentence's analysis of a long text:
// its heap grown in large steps and backed by huge pages, which takes several times fewer page faults and
// about a fifth less processor on a book; at most nine arenas, one for each of the (at most eight)
// analysis threads and the main thread's: with fewer, the threads queue on a heap's lock at every
// allocation of a sentence's analysis (a tenth of the headless run's processor on real text), and with
// the default's eight per processor, every thread zeroes huge pages of its own. The dynamic loader
// reads them before anything runs, so the process starts itself again once with them; the new process
// takes them out of its environment, so that the programs it runs later do not inherit them.

namespace sdd {

// The settings, as GLIBC_TUNABLES holds them.
inline constexpr const char* kReglagesAllocateur =
    "glibc.malloc.hugetlb=1:glibc.malloc.top_pad=33554432:glibc.malloc.arena_max=9";

// First thing of `main`: starts the program again with the settings when it runs without them (nothing
// comes back then); in the program started again, takes them and the mark out of the environment and
// returns. Returns at once when the user set GLIBC_TUNABLES (their choice stands), under a sanitizer
// (which brings its own allocator), or when the program cannot start again.
void AppliqueReglagesAllocateur(char** argv);

// The process ends by _Exit once its work is written (the headless run): what it holds then is left to
// the system, which takes it back at once, rather than freed record by record. Never under a sanitizer,
// whose checks must see every record freed.
void MetsFinSansLiberation(bool oui = true);
bool FinSansLiberation();

} // namespace sdd
