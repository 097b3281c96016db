/*
 * Converts excluded applications between three forms: a desktop entry file, the structure in
 * memory and the stored array of dictionaries. A file picked by the user is validated first and
 * refused with an exception, whereas stored data is read leniently, and whatever does not fit is
 * left out. The icon name is not stored, so reading the list looks it up again from the installed
 * entries.
 */
#include "preferences/ApplicationsExclues.h"

#include "application/StockPreferences.h"
#include "application/fenetres/InfosApplication.h"
#include "fondrel/EntreeDesktop.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"

namespace {

constexpr const char* kCleIdentifiant = "CFBundleIdentifier";
constexpr const char* kCleNom = "CFBundleName";
constexpr const char* kCleVersion = "CFBundleVersion";
constexpr const char* kCleVersionCourte = "CFBundleShortVersionString";

// The message names only the last component of the path, and the explanation carries the cause.
// Since this never returns, callers can use the value they have just tested without another
// branch.
[[noreturn]] void RefuseEntree(const UniChemin& chemin, const UniChaine& explication) {
    UniChaine message = _Tr("« {1} » n’est pas une application.");
    message.Remplace(UniChaine("{1}"), chemin.DonneDernierComposantChemin());
    throw sdd::exceptions::Exception(message, explication);
}

// A missing key and a value of another type both give nullopt, while an empty string counts as
// present.
std::optional<UniChaine> Texte(const sdd::Valeur& dictionnaire, const char* cle) {
    const sdd::Valeur* valeur = dictionnaire.Cherche(UniChaine(cle));
    if (!valeur || !valeur->EstChaine())
        return std::nullopt;
    return valeur->DonneChaine();
}

} // namespace

ApplicationExclue DonneApplicationDepuisEntree(const UniChemin& chemin) {
    const std::optional<std::string> texte = LisPetitFichierTexte(chemin.Natif());
    if (!texte)
        RefuseEntree(chemin, _Tr("Le fichier ne peut pas être lu."));
    // Parsing serves only to validate: the entry is dropped afterwards and the details are read
    // from the path below. A parse error is turned into the same refusal as the other causes, with
    // its own message as the explanation.
    try {
        const EntreeDesktop entree = EntreeDesktop::Lis(*texte);
        if (entree.DonneType() != UniChaine("Application"))
            RefuseEntree(chemin, _Tr("Ce n’est pas l’entrée de bureau d’une application."));
    } catch (const sdd::exceptions::ErreurDeserialisation& e) {
        RefuseEntree(chemin, e.DonneMessage());
    }
    InfosApplication infos = InfosApplication::DepuisEmplacement(chemin);
    ApplicationExclue application;
    application.identifiant = infos.DonneIdentificateur();
    if (const std::optional<InfosNumeroVersion>& version = infos.DonneVersion())
        application.version = version->DonneChaine();
    application.versionCourte = infos.DonneVersionCourte();
    // The name once the version is known: "Outil 2.1" is "Outil".
    application.nom = infos.DonneNom();
    application.nomIcone = infos.DonneNomIcone();
    return application;
}

std::vector<ApplicationExclue> LisApplicationsExclues(const StockPreferences& agent) {
    std::vector<ApplicationExclue> applications;
    const sdd::Valeur liste = agent.Donne(UniChaine(kCleApplicationsExclues), false);
    if (!liste.EstTableau())
        return applications;
    for (const sdd::Valeur& element : liste.DonneTableau()) {
        if (!element.EstDictionnaire())
            continue;
        // Fields are read independently, so an element lacking some or all of them still yields an
        // application and keeps its rank in the list.
        ApplicationExclue application;
        application.identifiant = Texte(element, kCleIdentifiant);
        application.nom = Texte(element, kCleNom);
        application.version = Texte(element, kCleVersion);
        application.versionCourte = Texte(element, kCleVersionCourte);
        // An application no longer installed keeps its place, without an icon.
        if (application.identifiant)
            if (const std::optional<UniChemin> entree = TrouveEntreeDesktop(*application.identifiant))
                if (const std::optional<EntreeDesktop> lue = LisEntreeDesktop(*entree))
                    application.nomIcone = lue->DonneValeur("Icon").value_or(UniChaine());
        applications.push_back(std::move(application));
    }
    return applications;
}

bool EcrisApplicationsExclues(StockPreferences& agent, const std::vector<ApplicationExclue>& applications) {
    sdd::Valeur liste = sdd::Valeur::NouveauTableau();
    for (const ApplicationExclue& application : applications) {
        sdd::Valeur element = sdd::Valeur::NouveauDictionnaire();
        // Writes into the current element by reference, so the calls must come before that element
        // is moved into the list. An absent value creates no key, which Texte later reads back as
        // nullopt.
        auto mets = [&](const char* cle, const std::optional<UniChaine>& valeur) {
            if (valeur)
                element[UniChaine(cle)] = *valeur;
        };
        mets(kCleIdentifiant, application.identifiant);
        mets(kCleNom, application.nom);
        mets(kCleVersion, application.version);
        mets(kCleVersionCourte, application.versionCourte);
        liste.Ajoute(std::move(element));
    }
    // The new list replaces the stored one whole, so callers must pass the entries they want to
    // keep too. The value is set before the write is attempted.
    agent.Mets(UniChaine(kCleApplicationsExclues), std::move(liste));
    return agent.Synchronise();
}
