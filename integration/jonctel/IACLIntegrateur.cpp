/*
 * Runs one command-line pass of connector installation or removal and turns its outcome into an
 * exit status. ExecuteJonctel parses the options, answers a usage request at once, and otherwise
 * searches, marks the chosen applications and acts on them. The integrator keeps the results in
 * mesApplications, which the marking, the lookup of an integration and the pass all share, so the
 * search has to deliver before anything is marked. The choice travels as two flags on each
 * application, which the pass reads back. The report is written during the search, hence before
 * any change is made.
 */
#include "IACLIntegrateur.h"

#include "brindel/IALog.h"
#include "fondrel/Traduction.h"

#include <ostream>

namespace {

std::string Tr(const char* texte) { return _Tr(texte).EnUTF8(); }

// The model is translated first and filled afterwards, so translations must keep the numbered
// places, and the values go in untranslated. {1} takes the first value: with "LibreOffice Writer
// 7.4.7" first, "dans {1} : {2}" becomes "dans LibreOffice Writer 7.4.7 : " followed by the
// second.
std::string Remplis(const char* modele, std::initializer_list<std::string> valeurs) {
    std::vector<UniChaine> uni;
    for (const std::string& v : valeurs)
        uni.push_back(UniChaine::DepuisUTF8(v));
    return sdd::Remplis(_Tr(modele), uni).EnUTF8();
}

// Each result of the list, or the first member of a nested one.
template <class Action>
void PourChaqueResultat(const IAResultats& resultats, Action action) {
    for (const IAElement<IAResultatRecherche>& element : resultats)
        if (!element.empty())
            action(element.front());
}

void EcrisUsage(const std::string& chemin, const IAListeIntegrations::Liste& integrations, std::ostream& sortie) {
    // Installs are per user: no administrator's rights asked for.
    sortie << Tr("Usage : ") << '\n'
           << "     " << chemin << Tr(" -action [installer|desinstaller] -texteurs [un_identifiant|liste_identifiants|aide]")
           << '\n'
           << '\n'
           << Tr("option \"-action\"") << '\n'
           << Tr("• installer    ") << '\n'
           << Tr("• desinstaller ") << '\n'
           << '\n'
           << Tr("option \"-texteurs\"") << '\n'
           << Tr("• un_identifiant : l'identifiant du texteur (exemple : \"com.conpagnie.texteur\")") << '\n'
           << Tr("• liste_identifiants : liste d'identifiants des texteurs.") << '\n'
           << "       \"texteur1,texteur2,texteur3,...,texteurn\"" << '\n'
           << Tr("• aide  : afficher les intégrations disponible") << '\n'
           << '\n'
           << Tr("NOTE : si -texteurs est vide, alors on installe dans tous les texteurs disponibles.") << '\n'
           << '\n'
           << Tr("Identifiants des texteurs disponibles : ") << '\n';
    // An element may be empty or start with a null pointer, so both are tested before the
    // dereference. Only the first member of a nested element is listed.
    for (const IAElement<std::shared_ptr<IAIntegration>>& element : integrations)
        if (!element.empty() && element.front())
            sortie << "--> " << element.front()->nom().EnUTF8() << " : "
                   << element.front()->critere().identificateur().EnUTF8() << '\n';
}

// Cuts at each comma without trimming or dropping anything: "a,,b" gives "a", "" and "b", and a
// text without a comma gives a single piece.
std::vector<std::string> Decoupe(const std::string& texte) {
    std::vector<std::string> pieces;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t virgule = texte.find(',', debut);
        // For the last piece virgule is npos, so the length is a huge number that substr cuts down
        // to what remains. With "a,b", the first turn takes 1 character from 0, the second
        // everything from 2.
        pieces.push_back(texte.substr(debut, virgule - debut));
        // This exit must come before the increment: npos + 1 wraps to 0 and the loop would start
        // over for ever.
        if (virgule == std::string::npos)
            return pieces;
        debut = virgule + 1;
    }
}

} // namespace

// Without an integrator or lists there is nothing to do, which counts as success. A failure is
// written and remembered but doesn't stop the loop, so the remaining applications still get their
// turn.
bool _IAExectueurIntegrationSansFen::effectueIntegration(std::ostream& erreurs) {
    if (!monControl || !mesListes)
        return true;
    bool reussi = true;
    PourChaqueResultat(*mesListes, [&](const IAResultatRecherche& resultat) {
        for (const std::shared_ptr<IAApplication>& application : resultat.listeApplications()) {
            // The lookup goes by address, so the lists must hold the very application objects that
            // the integrator holds. effectueIntegrationDansListes ensures it by passing its own
            // mesApplications.
            IAIntegration* integration = monControl->trouveIntegrationPourApplication(*application);
            if (!integration)
                continue;
            // Installation is looked at first and wins if both flags are set; an application with
            // neither flag is left alone.
            const bool installer = application->utilisateurVeutIntegrer();
            if (!installer && !application->utilisateurVeutDesinstaller())
                continue;
            IAErreur erreur;
            if (integration->effectueIntegrationPourApplication(*application, installer, true, &erreur))
                continue;
            reussi = false;
            erreurs << Remplis(installer ? "Échec de l'installation du connecteur dans {1} : {2}"
                                         : "Échec de la désinstallation du connecteur de {1} : {2}",
                               {application->nomAvecVersion().EnUTF8(), erreur.message})
                    << '\n';
        }
    });
    return reussi;
}

// Restarts the count, so it covers the latest search only. Unlike the pass, the report goes
// through every member of a nested element.
void DelegueRecherche::rechercheApplications_aTrouvayApplicationsPourIntegrations(IARechercheApplications&,
                                                                                 const IAResultats& resultats) {
    monNombreApplications = 0;
    for (const IAElement<IAResultatRecherche>& element : resultats)
        for (const IAResultatRecherche& resultat : element)
            rechercheApplications(resultat);
}

void DelegueRecherche::rechercheApplications(const IAResultatRecherche& resultat) {
    for (const std::shared_ptr<IAApplication>& application : resultat.listeApplications()) {
        // Looks up the connector present now, before the two state questions below are asked of
        // the application.
        resultat.integration().rechercheIntegrationExistantePourApp(*application);
        if (application->estIntegray() && application->integrationEstAJour())
            continue;
        maSortie << Tr("Application : ") << application->nomAvecVersion().EnUTF8() << '\n';
        ++monNombreApplications;
    }
}

void DelegueRecherche::rechercheApplicationsAnnulee(IARechercheApplications&) { monNombreApplications = 0; }

// The parameter has been moved from, so the list is built from the member. This relies on
// monEnvironnement being declared before mesIntegrations in the class.
IACLIntegrateur::IACLIntegrateur(IAEnvironnementIntegration environnement)
    : monEnvironnement(std::move(environnement)), mesIntegrations(IAListeIntegrations::liste(monEnvironnement)) {
    maRechercheApplication.metsDeleguay(this);
}

void IACLIntegrateur::lanceRechercheComplete() { maRechercheApplication.trouveApplicationsPourIntegrations(mesIntegrations); }

// Replaces the earlier results instead of adding to them, then passes the news on to the report.
// `resultats` must not be mesApplications itself, which is cleared before the copy.
void IACLIntegrateur::rechercheApplications_aTrouvayApplicationsPourIntegrations(IARechercheApplications& recherche,
                                                                                const IAResultats& resultats) {
    mesApplications.clear();
    mesApplications.insert(mesApplications.end(), resultats.begin(), resultats.end());
    if (monDelegueRapport)
        monDelegueRapport->rechercheApplications_aTrouvayApplicationsPourIntegrations(recherche, resultats);
}

void IACLIntegrateur::rechercheApplicationsAnnulee(IARechercheApplications& recherche) {
    if (monDelegueRapport)
        monDelegueRapport->rechercheApplicationsAnnulee(recherche);
}

// Compares addresses, not identifiers, so a copy of an application finds nothing. All members of
// nested elements are searched, and the pointer returned still belongs to the result.
IAIntegration* IACLIntegrateur::trouveIntegrationPourApplication(const IAApplication& application) const {
    for (const IAElement<IAResultatRecherche>& element : mesApplications)
        for (const IAResultatRecherche& resultat : element)
            for (const std::shared_ptr<IAApplication>& candidate : resultat.listeApplications())
                if (candidate.get() == &application)
                    return &resultat.integration();
    return nullptr;
}

// The identifier must match exactly, case included. Zero tells the caller that no application
// bears it.
int IACLIntegrateur::metsChoixClient(const std::string& identifiant, const std::vector<std::string>&, bool installer,
                                     bool desinstaller) {
    int marquees = 0;
    PourChaqueResultat(mesApplications, [&](const IAResultatRecherche& resultat) {
        for (const std::shared_ptr<IAApplication>& application : resultat.listeApplications()) {
            if (identifiant != "tous" && application->identificateur().EnUTF8() != identifiant)
                continue;
            // Both flags are written each time, so a new choice wipes out the opposite one made
            // before.
            application->metsUtilisateurVeutIntegrer(installer);
            application->metsUtilisateurVeutDesinstaller(desinstaller);
            ++marquees;
        }
    });
    return marquees;
}

bool IACLIntegrateur::effectueIntegrationDansListes(std::ostream& erreurs) {
    monExecuteurIntegration.metsIntegrateur(this);
    monExecuteurIntegration.metsListes(&mesApplications);
    monExecuteurIntegration.metsOnIntegre(true);
    return monExecuteurIntegration.effectueIntegration(erreurs);
}

// Starts at 1 to pass over the program's path. A word without a dash, a lone "-" or an option in
// last place is ignored. The word after an option is its value even if it begins with a dash:
// "-action -texteurs aide" gives action = "-texteurs", and "aide" is skipped.
std::map<std::string, std::string> LisOptionsJonctel(const std::vector<std::string>& arguments) {
    std::map<std::string, std::string> options;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.size() < 2 || argument[0] != '-' || i + 1 >= arguments.size())
            continue;
        options[argument.substr(1)] = arguments[i + 1];
        ++i;
    }
    return options;
}

int ExecuteJonctel(const std::vector<std::string>& arguments, std::ostream& sortie, std::ostream& erreurs,
                   const IAEnvironnementIntegration& environnement) {
    const std::map<std::string, std::string> options = LisOptionsJonctel(arguments);
    // The pointer tells an absent option (null) from one given with an empty value. It points into
    // `options`, which must outlive it.
    const auto Option = [&](const char* nom) -> const std::string* {
        const auto trouvee = options.find(nom);
        return trouvee == options.end() ? nullptr : &trouvee->second;
    };
    const std::string* action = Option("action");
    const std::string* texteurs = Option("texteurs");
    IALog_& journal = DonneJournal(environnement);
    journal.logCL("-action   : %s", action ? action->c_str() : "(null)");
    journal.logCL("-texteurs : %s", texteurs ? texteurs->c_str() : "(null)");

    // The usage needs no search: the available integrations suffice.
    if (texteurs && (*texteurs == "aide" || *texteurs == "help")) {
        EcrisUsage(arguments.empty() ? std::string("Jonctel") : arguments.front(),
                   IAListeIntegrations::liste(environnement), sortie);
        return kJonctelUsage;
    }

    const bool installer = action && *action == "installer";
    const bool desinstaller = action && *action == "desinstaller";
    // A missing action ends here too, with an empty name in the message. The status is that of a
    // pass although no search was run.
    if (!installer && !desinstaller) {
        erreurs << Remplis("Action inconnue : « {1} » (installer ou desinstaller) ; rien n'est fait.",
                           {action ? *action : std::string()})
                << '\n';
        return kJonctelPasse;
    }
    // The report observes the search that runs, the integrator's own; the shared search keeps it too.
    IACLIntegrateur integrateur(environnement);
    DelegueRecherche rapport(sortie);
    IARechercheApplications::rechercheApplications().metsDeleguay(&rapport);
    integrateur.metsDelegueRapport(&rapport);
    integrateur.lanceRechercheComplete();
    // The shared search outlives this function while `rapport` is a local, so its delegate must be
    // taken away before returning.
    IARechercheApplications::rechercheApplications().metsDeleguay(nullptr);

    int choisies = 0;
    if (texteurs) {
        for (const std::string& identifiant : Decoupe(*texteurs)) {
            const int marquees = integrateur.metsChoixClient(identifiant, {}, installer, desinstaller);
            if (marquees == 0)
                erreurs << Remplis("Aucun texteur « {1} » n'a été trouvé.", {identifiant}) << '\n';
            // An identifier given twice is counted twice, which is harmless since only zero or
            // more matters below.
            choisies += marquees;
        }
    } else {
        choisies = integrateur.metsChoixClient("tous", {}, installer, desinstaller);
    }
    // As root the connectors would land in root's own profile.
    const std::shared_ptr<const IADroitsProcessus> droits =
        environnement.droits ? environnement.droits : std::make_shared<IADroitsProcessus>();
    // Tested after the marking, so root is refused only when something would be changed. If
    // nothing was chosen, the pass runs over unmarked applications and succeeds.
    if (choisies > 0 && droits->estSuperutilisateur()) {
        erreurs << Tr("Les connecteurs s'installent pour chaque utilisateur, dans son profil : lancez Jonctel "
                      "sans les droits d'administrateur.")
                << '\n';
        return kJonctelEchec;
    }
    return integrateur.effectueIntegrationDansListes(erreurs) ? kJonctelPasse : kJonctelEchec;
}
