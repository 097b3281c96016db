#pragma once

// FenetresAppliQt: the program's windows behind the commands of the application menu and of Help
// (About, modules, documentation, preferences), and the customer-service pages.

#include "application/qt/FenetresAppli.h"

#include <functional>
#include <memory>

class Appli;
class DefautsUtilisateurPrefs;

class FenetresAppliQt : public IFenetresAppli {
public:
    // `appli` gives the engine's load errors of start-up and the settings that remember the privacy
    // answers; it may return null before Appli exists.
    explicit FenetresAppliQt(std::function<Appli*()> appli);
    ~FenetresAppliQt() override;

    void AfficheAPropos() override;
    void AfficheModules() override;
    void MontreDocumentation(const UniChemin& chemin) override;
    void MontreDocumentationAvecHtml(const UniChaine& html, const UniChemin& chemin) override;
    bool AffichePreferences(Reglage* noeud, int langue) override;

    // The Help entry of that tag (kAideUtilisationLogiciels, kAideContact, kAideSoutien) through
    // `lanceur`; false for another tag or when nothing was opened.
    bool OuvrePageService(int tag, const std::function<bool(const UniChaine& url)>& lanceur);

    // Closes the Help windows (at quit).
    void Oublie();

private:
    std::function<Appli*()> monAppli;
    std::unique_ptr<DefautsUtilisateurPrefs> mesDefauts;
};
