/*
 * Stamps each message with the local time, writes the line to standard error, then appends it to
 * the journal's file if it has one. The printf form only builds its text and hands it to the plain
 * form, so locking and file handling stay in one place.
 */
#include "brindel/IALog.h"

#include "fondrel/DossiersXdg.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

IALog_& IALog_::partagee() {
    static IALog_ journal(
        sdd::DonneDossierQuillane(sdd::eDossierXdg::kEtat).DonneChaineEnAjoutantComposantChemin(UniChaine("brindel.log")).EnUTF8());
    return journal;
}

IALog_::IALog_(std::string fichier) : monFichier(std::move(fichier)) {}

void IALog_::log(const std::string& texte) {
    const std::time_t maintenant = std::time(nullptr);
    char date[32] = {};
    std::tm local{};
    localtime_r(&maintenant, &local);
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
    const std::string ligne = std::string(date) + " Brindel : " + texte + "\n";

    // Held over both writes, so lines from several threads reach the two outputs whole and in the
    // same order.
    std::lock_guard<std::mutex> verrou(monVerrou);
    std::cerr << ligne << std::flush;
    if (monFichier.empty())
        return;
    // A journal that cannot be written never stops an installation.
    std::error_code erreur;
    std::filesystem::create_directories(std::filesystem::path(monFichier).parent_path(), erreur);
    std::ofstream sortie(monFichier, std::ios::app);
    if (sortie)
        sortie << ligne;
}

void IALog_::logCL(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list copie;
    // Measuring consumes an argument list, so it works on a copy and leaves the original for the
    // real formatting.
    va_copy(copie, arguments);
    const int taille = std::vsnprintf(nullptr, 0, format, copie);
    va_end(copie);
    // The measured size leaves out the final null: "abc" measures 3 and needs 4 bytes. An empty
    // text or a formatting error (negative size) gets one zeroed byte, hence an empty message.
    std::vector<char> tampon(taille > 0 ? static_cast<std::size_t>(taille) + 1 : 1);
    std::vsnprintf(tampon.data(), tampon.size(), format, arguments);
    va_end(arguments);
    log(std::string(tampon.data()));
}
