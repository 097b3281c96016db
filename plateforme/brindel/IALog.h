#pragma once

// IALog_: the integration's journal. Each line goes to standard error and to "brindel.log" in the
// program's state folder ($XDG_STATE_HOME/tolvane/Quillane/), so that a failed installation can be
// told afterwards, whichever tool ran it. Any thread.

#include <mutex>
#include <string>

class IALog_ {
public:
    // The shared journal, into the state folder of the running user.
    static IALog_& partagee();

    // A journal into `fichier` (empty: standard error only).
    explicit IALog_(std::string fichier);

    // One line, as it stands.
    void log(const std::string& texte);
    // One line from a printf format.
    void logCL(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const std::string& fichier() const { return monFichier; }

private:
    std::mutex monVerrou;
    std::string monFichier;
};
