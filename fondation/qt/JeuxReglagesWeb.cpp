/*
 * Keeps web settings by name and passes the name of a changed set to the installed applier, if
 * there is one.
 */
#include "fondation/qt/JeuxReglagesWeb.h"

#include <QHash>

namespace {

QHash<QString, JeuReglagesWeb>& Jeux() {
    static QHash<QString, JeuReglagesWeb> jeux;
    return jeux;
}

std::function<void(const QString&)>& Appliqueur() {
    static std::function<void(const QString&)> appliqueur;
    return appliqueur;
}

} // namespace

JeuReglagesWeb& DonneJeuReglagesWeb(const QString& nom) {
    // Adding another name may invalidate references given earlier, so keep none across calls.
    return Jeux()[nom];
}

void AppliqueJeuReglagesWeb(const QString& nom) {
    if (Appliqueur())
        Appliqueur()(nom);
}

void MetsAppliqueurJeuxReglagesWeb(std::function<void(const QString& nom)> appliqueur) {
    Appliqueur() = std::move(appliqueur);
}
