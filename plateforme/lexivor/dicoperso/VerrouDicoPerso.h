#pragma once

// The exclusive lock that writers of one dictionary take, across sessions: flock on
// ".<file name>.verrou" beside the file, created for the user alone; a link there is refused.

#include <string>

namespace lexivor::dicoperso {

class VerrouDicoPerso {
public:
    // ErreurFichier (fondrel) when the lock cannot be taken.
    explicit VerrouDicoPerso(const std::string& cheminFichier);
    ~VerrouDicoPerso();
    VerrouDicoPerso(const VerrouDicoPerso&) = delete;
    VerrouDicoPerso& operator=(const VerrouDicoPerso&) = delete;

private:
    int monFd = -1;
};

// What a file was when it was last read or written: a change by another session shows.
struct EmpreinteDisque {
    bool existe = false;
    unsigned long long appareil = 0, inode = 0, taille = 0;
    long long secondes = 0, nanosecondes = 0;
    friend bool operator==(const EmpreinteDisque&, const EmpreinteDisque&) = default;
};
EmpreinteDisque DonneEmpreinte(const std::string& chemin);

} // namespace lexivor::dicoperso
