#pragma once

// The search for word processors as the integration tools drive it: the available integrations
// (IAListeIntegrations), the search over them (IARechercheApplications) and its results
// (IAResultatRecherche). An element of a list is one item or a nested list whose first member stands
// for it. Plain C++; main thread.

#include "brindel/IAIntegration.h"

#include <memory>
#include <vector>

// An element of a list: one item, or several of which the first stands for the element.
template <class T>
using IAElement = std::vector<T>;

class IAResultatRecherche {
public:
    IAResultatRecherche(std::shared_ptr<IAIntegration> integration,
                        std::vector<std::shared_ptr<IAApplication>> applications)
        : monIntegration(std::move(integration)), mesApplications(std::move(applications)) {}
    // The applications found.
    const std::vector<std::shared_ptr<IAApplication>>& listeApplications() const { return mesApplications; }
    // The integration that acts on them.
    IAIntegration& integration() const { return *monIntegration; }
    const std::shared_ptr<IAIntegration>& partageIntegration() const { return monIntegration; }

private:
    std::shared_ptr<IAIntegration> monIntegration;
    std::vector<std::shared_ptr<IAApplication>> mesApplications;
};

using IAResultats = std::vector<IAElement<IAResultatRecherche>>;

class IAListeIntegrations {
public:
    using Liste = std::vector<IAElement<std::shared_ptr<IAIntegration>>>;
    // The integrations available on this machine.
    static Liste liste();
    // The same over another environment (tests, another user's folders).
    static Liste liste(const IAEnvironnementIntegration& environnement);
};

class IARechercheApplications;

class IARechercheApplicationsDeleguay {
public:
    virtual ~IARechercheApplicationsDeleguay() = default;
    virtual void rechercheApplications_aTrouvayApplicationsPourIntegrations(IARechercheApplications& recherche,
                                                                           const IAResultats& resultats) = 0;
    virtual void rechercheApplicationsAnnulee(IARechercheApplications& recherche) = 0;
    // Told once the results were handed over.
    virtual void verifieLesConditionsTerminay(IARechercheApplications& recherche) {}
};

class IARechercheApplications {
public:
    // The shared search.
    static IARechercheApplications& rechercheApplications();
    IARechercheApplications() = default;
    IARechercheApplications(const IARechercheApplications&) = delete;
    IARechercheApplications& operator=(const IARechercheApplications&) = delete;

    // Not owned; null: none.
    void metsDeleguay(IARechercheApplicationsDeleguay* deleguay) { monDeleguay = deleguay; }

    // Finds the applications of each integration (of each element, its first); only integrations with
    // applications give a result. Before returning, the delegate is told the results, or that the
    // search was cancelled when there was no integration to search for.
    IAResultats trouveApplicationsPourIntegrations(const IAListeIntegrations::Liste& integrations);

private:
    IARechercheApplicationsDeleguay* monDeleguay = nullptr;
};
