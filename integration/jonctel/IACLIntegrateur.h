#pragma once

// Jonctel's integration pass, without any window: the search over the available integrations, the
// applications the command line chooses, one pass that installs or removes their connectors, and the
// report of the applications whose connector is missing or out of date. Plain C++.

#include "brindel/IARechercheApplications.h"

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class IACLIntegrateur;

// Performs a pass over the results the integrator hands it.
class _IAExectueurIntegrationSansFen {
public:
    void metsIntegrateur(IACLIntegrateur* integrateur) { monControl = integrateur; }
    void metsListes(const IAResultats* listes) { mesListes = listes; }
    // Set before a pass, not read during it.
    void metsOnIntegre(bool oui) { onIntegre = oui; }
    // Installs into the applications the user wants integrated, removes from those he wants rid of;
    // the failures are written to `erreurs`. False when one failed.
    bool effectueIntegration(std::ostream& erreurs);

private:
    IACLIntegrateur* monControl = nullptr;
    const IAResultats* mesListes = nullptr;
    bool onIntegre = false;
};

// Reports, on `sortie`, the applications whose connector is missing or out of date.
class DelegueRecherche final : public IARechercheApplicationsDeleguay {
public:
    explicit DelegueRecherche(std::ostream& sortie) : maSortie(sortie) {}
    void rechercheApplications_aTrouvayApplicationsPourIntegrations(IARechercheApplications& recherche,
                                                                   const IAResultats& resultats) override;
    void rechercheApplications(const IAResultatRecherche& resultat);
    void rechercheApplicationsAnnulee(IARechercheApplications& recherche) override;
    int donneNombreApplications() const { return monNombreApplications; }

private:
    std::ostream& maSortie;
    int monNombreApplications = 0;
};

class IACLIntegrateur final : public IARechercheApplicationsDeleguay {
public:
    explicit IACLIntegrateur(IAEnvironnementIntegration environnement = {});

    // The delegate that also hears of this integrator's search (the report); not owned, null: none.
    void metsDelegueRapport(IARechercheApplicationsDeleguay* delegue) { monDelegueRapport = delegue; }

    void lanceRechercheComplete();
    void rechercheApplications_aTrouvayApplicationsPourIntegrations(IARechercheApplications& recherche,
                                                                   const IAResultats& resultats) override;
    void rechercheApplicationsAnnulee(IARechercheApplications& recherche) override;
    void verifieLesConditionsTerminay(IARechercheApplications&) override {}

    // The integration whose result holds that very application; null when none does.
    IAIntegration* trouveIntegrationPourApplication(const IAApplication& application) const;
    // Marks the applications of that identifier ("tous": every one); answers how many were marked.
    int metsChoixClient(const std::string& identifiant, const std::vector<std::string>& versions, bool installer,
                        bool desinstaller);
    // One pass over the results; false when an installation failed (told on `erreurs`).
    bool effectueIntegrationDansListes(std::ostream& erreurs);

    const IAResultats& applications() const { return mesApplications; }
    const IAListeIntegrations::Liste& integrations() const { return mesIntegrations; }

private:
    IAEnvironnementIntegration monEnvironnement;
    IAResultats mesApplications;
    IARechercheApplications maRechercheApplication;
    IAListeIntegrations::Liste mesIntegrations;
    _IAExectueurIntegrationSansFen monExecuteurIntegration;
    IARechercheApplicationsDeleguay* monDelegueRapport = nullptr;
};

// Exit statuses: the usage, a pass, a pass where an installation failed or that was refused.
inline constexpr int kJonctelUsage = 0;
inline constexpr int kJonctelPasse = 1;
inline constexpr int kJonctelEchec = 2;

// The whole program: `arguments` as main receives them (the first is the path invoked); the usage and
// the report go to `sortie`, the failures to `erreurs`.
int ExecuteJonctel(const std::vector<std::string>& arguments, std::ostream& sortie, std::ostream& erreurs,
                   const IAEnvironnementIntegration& environnement);

// The options "-name value" of a command line, by name without the dash; a later one wins.
std::map<std::string, std::string> LisOptionsJonctel(const std::vector<std::string>& arguments);
