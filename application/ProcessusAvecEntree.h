#pragma once

// Running a program that reads its standard input: the argument vector is executed as is (never through
// a shell; argv[0] is searched in PATH when it holds no '/'), `entree` is fed on its standard input,
// which is then closed, and its standard output and error are captured (each up to
// kTailleMaxCapture bytes, the rest is read and dropped). Waits for the program to end.
// A program that stops reading early is fine: the rest of the input is dropped, no signal is raised.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kTailleMaxCapture = 1024 * 1024;

// The exit status, 128 + the signal number when it was killed, or −errno when it could not be
// started (−ENOENT when missing). `environnement`, when given, is the program's whole environment
// ("NOM=valeur" entries); otherwise it inherits ours.
int LanceProcessusAvecEntree(const std::vector<std::string>& argv, std::string_view entree,
                             std::string* sortie = nullptr, std::string* erreurs = nullptr,
                             const std::vector<std::string>* environnement = nullptr);
