/*
 * Records which restorable windows are open and turns the saved list into restoration requests.
 * Charge feeds the queue through Ajoute, and Restaure opens, looks up and answers each request.
 * Until the first Restaure has finished, requests wait; afterwards Ajoute serves them itself.
 * Sauve has to run while the windows are still visible, since hidden ones are left out.
 */
#include "application/qt/RestaurationFenetres.h"

#include "application/Prefs.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include <cstdio>

RestaurationFenetres::RestaurationFenetres(OuvreFenetre ouvre) : monOuvre(std::move(ouvre)) {}

void RestaurationFenetres::Ajoute(const std::string& identifiant, FinRestauration fin) {
    mesRequetes.push_back({identifiant, std::move(fin)});
    if (maRestaurationComplete)
        Restaure();
}

std::size_t RestaurationFenetres::Restaure() {
    std::vector<Requete> requetes;
    // The queue is emptied first, so a callback that calls Ajoute fills a new vector and does not
    // disturb the one being walked.
    requetes.swap(mesRequetes);
    for (const Requete& requete : requetes) {
        if (monOuvre)
            monOuvre(requete.identifiant);
        QWidget* trouvee = nullptr;
        // Looked up after the opening call, so a window just created is found. Hidden windows
        // match too, and the first with the name wins.
        for (QWidget* fenetre : QApplication::topLevelWidgets()) {
            if (fenetre->objectName() == QString::fromStdString(requete.identifiant)) {
                trouvee = fenetre;
                break;
            }
        }
        UniChaine erreur;
        if (!trouvee)
            erreur = sdd::Remplis(_Tr("La fenêtre « {1} » n’a pas pu être restaurée"),
                                  {UniChaine::DepuisUTF8(requete.identifiant)});
        // On success the error is empty; on failure the window is null and the error holds the
        // message.
        if (requete.fin)
            requete.fin(trouvee, erreur);
    }
    maRestaurationComplete = true;
    return requetes.size();
}

std::vector<std::string> RestaurationFenetres::DonneEnAttente() const {
    std::vector<std::string> identifiants;
    for (const Requete& requete : mesRequetes)
        identifiants.push_back(requete.identifiant);
    return identifiants;
}

std::vector<std::string> RestaurationFenetres::DonneFenetresOuvertes() {
    std::vector<std::string> identifiants;
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        if (fenetre->isVisible() && fenetre->property(kProprieteRestaurable).toBool() &&
            !fenetre->objectName().isEmpty())
            identifiants.push_back(fenetre->objectName().toStdString());
    }
    return identifiants;
}

void RestaurationFenetres::Sauve(Prefs& prefs) {
    sdd::Valeur liste = sdd::Valeur::NouveauTableau();
    for (const std::string& identifiant : DonneFenetresOuvertes())
        liste.DonneTableau().emplace_back(UniChaine::DepuisUTF8(identifiant));
    prefs.MetsValeurUtilisateur(UniChaine(kCleFenetresOuvertes), liste);
}

void RestaurationFenetres::Charge(const Prefs& prefs) {
    const sdd::Valeur liste = prefs.DonneValeurUtilisateur(UniChaine(kCleFenetresOuvertes));
    if (!liste.EstTableau())
        return;
    for (const sdd::Valeur& element : liste.DonneTableau()) {
        // Entries that are not strings are skipped and the rest keep their saved order.
        if (!element.EstChaine())
            continue;
        Ajoute(element.DonneChaine().EnUTF8(), [](QWidget*, const UniChaine& erreur) {
            if (!erreur.EstVide())
                std::fprintf(stderr, "%s\n", erreur.EnUTF8().c_str());
        });
    }
}
