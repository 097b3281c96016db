/*
 * Decides whether a dialog may wait for an answer, from a process-wide flag first and the Qt
 * platform name second, and writes alerts to standard error.
 */
#include "vitrane/SansUtilisateur.h"

#include "fondrel/Traduction.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <string>

namespace {

// A function-local static is initialised on first use, whatever the order in which other sources
// initialise their globals.
bool& SansUtilisateurDeclare() {
    static bool sansUtilisateur = false;
    return sansUtilisateur;
}

} // namespace

bool EstSansUtilisateur() {
    if (SansUtilisateurDeclare())
        return true;
    const QString plateforme = QGuiApplication::platformName();
    return plateforme == QLatin1String("offscreen") || plateforme == QLatin1String("minimal");
}

void MetsSansUtilisateur(bool sansUtilisateur) {
    SansUtilisateurDeclare() = sansUtilisateur;
}

void NoteAlerteSansUtilisateur(const UniChaine& message, const UniChaine& explication) {
    std::string ligne = "Quillane (" + _Tr("alerte").EnUTF8() + ") : " + message.EnUTF8();
    if (!explication.EstVide())
        ligne += " — " + explication.EnUTF8();
    std::fprintf(stderr, "%s\n", ligne.c_str());
    std::fflush(stderr);
}
