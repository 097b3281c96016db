#pragma once

// RestaurationFenetres: the windows open at the last quit come back at the next start. The
// identifiers (objectName) of the visible top-level windows marked with the property
// kProprieteRestaurable are saved at quit under the user default kCleFenetresOuvertes and replayed at
// the next start as restoration requests; requests wait until the start serves them (Restaure), and
// those that come later are served at once. A request opens the module window of its identifier
// ("Dictionnaires", "Guides", "DicoPerso"), then is answered with the window of that identifier, or
// with an error when there is none. Main thread only.

#include "application/RestaurationFenetresPropriete.h"
#include "fondrel/UniChaine.h"

#include <functional>
#include <string>
#include <vector>

class Prefs;
class QWidget;

class RestaurationFenetres {
public:
    static constexpr const char* kCleFenetresOuvertes = "fenetresOuvertes";
    static constexpr const char* kProprieteRestaurable = kProprieteFenetreRestaurable;

    using FinRestauration = std::function<void(QWidget* fenetre, const UniChaine& erreur)>;
    // Opens the module window of an identifier (other identifiers open nothing).
    using OuvreFenetre = std::function<void(const std::string& identifiant)>;

    explicit RestaurationFenetres(OuvreFenetre ouvre);

    // A request; served at once once the restoration was done.
    void Ajoute(const std::string& identifiant, FinRestauration fin);
    // Serves the waiting requests in order; the number served.
    std::size_t Restaure();
    bool EstComplete() const { return maRestaurationComplete; }
    std::vector<std::string> DonneEnAttente() const;

    // The identifiers the next start will restore.
    static std::vector<std::string> DonneFenetresOuvertes();
    // Saves them in the user defaults; the next start's requests are read back from there (errors
    // of those that fail go to the standard error stream).
    static void Sauve(Prefs& prefs);
    void Charge(const Prefs& prefs);

private:
    struct Requete {
        std::string identifiant;
        FinRestauration fin;
    };
    OuvreFenetre monOuvre;
    std::vector<Requete> mesRequetes;
    bool maRestaurationComplete = false;
};
