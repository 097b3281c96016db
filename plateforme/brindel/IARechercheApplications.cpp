/*
 * Turns an environment into a list holding one integration, and searches a list for the
 * applications its integrations find. The search returns its results and, when a delegate is set,
 * reports them to it first, all within the same call.
 */
#include "brindel/IARechercheApplications.h"

IAListeIntegrations::Liste IAListeIntegrations::liste() {
    return liste(IAEnvironnementIntegration());
}

IAListeIntegrations::Liste IAListeIntegrations::liste(const IAEnvironnementIntegration& environnement) {
    return {{std::make_shared<IAIntegration>(environnement)}};
}

IARechercheApplications& IARechercheApplications::rechercheApplications() {
    static IARechercheApplications recherche;
    return recherche;
}

IAResultats IARechercheApplications::trouveApplicationsPourIntegrations(const IAListeIntegrations::Liste& integrations) {
    IAResultats resultats;
    bool uneIntegration = false;
    for (const IAElement<std::shared_ptr<IAIntegration>>& element : integrations) {
        if (element.empty() || !element.front())
            continue;
        // Set before looking at what was found: an integration without applications still counts
        // as a search, so the delegate then gets an empty result list rather than a cancellation.
        uneIntegration = true;
        std::vector<std::shared_ptr<IAApplication>> applications = element.front()->chercheApplications();
        if (!applications.empty())
            resultats.push_back({IAResultatRecherche(element.front(), std::move(applications))});
    }
    if (monDeleguay) {
        if (!uneIntegration) {
            monDeleguay->rechercheApplicationsAnnulee(*this);
        } else {
            // The results go first, since the second call tells the delegate they were handed
            // over.
            monDeleguay->rechercheApplications_aTrouvayApplicationsPourIntegrations(*this, resultats);
            monDeleguay->verifieLesConditionsTerminay(*this);
        }
    }
    return resultats;
}
