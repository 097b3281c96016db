#pragma once

// The French sample repeated to a book's length: the texts of the memory and whole-program measures.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h> // environ

namespace bench {

// A file's bytes; empty when it cannot be read.
inline std::string LisFichier(const std::filesystem::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream contenu;
    contenu << f.rdbuf();
    return contenu.str();
}

// Words as the blanks separate them.
inline std::size_t CompteMots(const std::string& texte) {
    std::istringstream flux(texte);
    std::size_t n = 0;
    for (std::string mot; flux >> mot;)
        ++n;
    return n;
}

struct Texte {
    std::string utf8;
    std::size_t mots = 0;
};

// The sample repeated, a paragraph each time, until the text reaches `octets` bytes or `mots` words.
inline Texte Repete(const std::string& echantillon, std::size_t octets, std::size_t mots) {
    const std::size_t motsEchantillon = CompteMots(echantillon);
    Texte t;
    while (t.utf8.size() < octets && t.mots < mots && motsEchantillon > 0) {
        t.utf8 += echantillon;
        t.utf8 += '\n';
        t.mots += motsEchantillon;
    }
    return t;
}

// The environment of a private user in `dossier` for a run of the program: the XDG folders under it,
// offscreen, and no session bus, so that the run never reaches a Quillane the user has open.
inline std::vector<std::string> EnvironnementUtilisateurPrive(const std::filesystem::path& dossier) {
    for (const char* sous : {"config", "data", "state", "cache", "run"})
        std::filesystem::create_directories(dossier / sous);
    std::filesystem::permissions(dossier / "run", std::filesystem::perms::owner_all);
    std::vector<std::string> env;
    for (char** v = environ; *v; ++v) {
        const std::string s(*v);
        if (s.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) == 0 || s.rfind("XDG_", 0) == 0 || s.rfind("HOME=", 0) == 0 ||
            s.rfind("QT_QPA_PLATFORM=", 0) == 0)
            continue;
        env.push_back(s);
    }
    env.push_back("HOME=" + dossier.string());
    env.push_back("XDG_CONFIG_HOME=" + (dossier / "config").string());
    env.push_back("XDG_DATA_HOME=" + (dossier / "data").string());
    env.push_back("XDG_STATE_HOME=" + (dossier / "state").string());
    env.push_back("XDG_CACHE_HOME=" + (dossier / "cache").string());
    env.push_back("XDG_RUNTIME_DIR=" + (dossier / "run").string());
    env.push_back("QT_QPA_PLATFORM=offscreen");
    return env;
}

} // namespace bench
