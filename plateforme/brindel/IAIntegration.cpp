/*
 * Runs an installation's unopkg to list, add or remove the connector in the current user's
 * profile, and records the outcome in the IAApplication. Command lines come from Argv and the time
 * limit from the environment; Liste reads the extensions and Trouve picks the connector out of
 * them. An installation or removal lists first, acts only if needed, then lists again, and that
 * second listing decides the result. Failures become an IAErreur, which is logged and, for
 * installation and removal, handed to the caller.
 */
#include "brindel/IAIntegration.h"

#include "brindel/IALog.h"
#include "fondrel/DossiersXdg.h"
#include "fondrel/EmplacementsProgramme.h"
#include "fondrel/Processus.h"
#include "fondrel/Traduction.h"

#include "VersionQuillane.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace {

// Takes UTF-8 values, such as paths and process output, for a translated template; their order
// matters, the first one filling {1}.
std::string Remplis(const UniChaine& modele, std::initializer_list<std::string> valeurs) {
    std::vector<UniChaine> textes;
    for (const std::string& valeur : valeurs)
        textes.push_back(UniChaine::DepuisUTF8(valeur));
    return sdd::Remplis(modele, textes).EnUTF8();
}

// The error of a run of unopkg that did not succeed, with what it said.
IAErreur ErreurUnopkg(const ReponseUnopkg& reponse, std::chrono::milliseconds delai) {
    IAErreur erreur;
    erreur.code = reponse.statut;
    const std::string dit = NettoieTexteUnopkg(reponse.erreurs.empty() ? reponse.sortie
                                                                       : reponse.erreurs + " " + reponse.sortie);
    // Tested before the negative statuses, so a time-out keeps its own message whatever its sign.
    // The delay is rounded up to whole seconds: 1500 ms gives (1500 + 999) / 1000 = 2.
    if (reponse.statut == sdd::kDelaiProcessusDepasse)
        erreur.message = Remplis(_Tr("unopkg n’a pas répondu en {1} secondes ; il a été arrêté. {2}"),
                                 {std::to_string((delai.count() + 999) / 1000), dit});
    else if (reponse.statut < 0)
        erreur.message = Remplis(_Tr("unopkg n’a pas pu être lancé (erreur {1})."), {std::to_string(-reponse.statut)});
    else
        erreur.message = Remplis(_Tr("unopkg a échoué (statut {1}) : {2}"), {std::to_string(reponse.statut), dit});
    // When unopkg said nothing, the last placeholder is filled with an empty text and leaves the
    // space before it dangling.
    while (!erreur.message.empty() && erreur.message.back() == ' ')
        erreur.message.pop_back();
    // Code 0 is what an untouched IAErreur holds, so an error never leaves here with it.
    if (erreur.code == 0)
        erreur.code = kErreurIntegrationNonConfirmee;
    return erreur;
}

// The result points into the given vector, or is null when the connector is not listed; the caller
// must keep that vector alive and unchanged while using it.
const ExtensionDeployee* Trouve(const std::vector<ExtensionDeployee>& extensions) {
    const auto ou = std::find_if(extensions.begin(), extensions.end(), [](const ExtensionDeployee& e) {
        return e.identifiant == kIdentifiantConnecteurLibreOffice;
    });
    return ou == extensions.end() ? nullptr : &*ou;
}

} // namespace

const char* DonneVersionConnecteur() {
    return QUILLANE_VERSION_TEXTE;
}

// An installed program takes precedence over a build tree. With neither, the path is empty;
// whether the file exists is only checked when installing.
std::string DonneCheminConnecteurLibreOffice() {
    const std::string module = sdd::DonneDossierModule();
    std::string dossier;
    if (!sdd::DonnePrefixeInstallation(module).empty())
        dossier = sdd::DonneDossierDonneesProgramme();
    else if (const std::optional<sdd::ArbreConstruction> arbre = sdd::DonneArbreConstruction(module))
        dossier = arbre->racine;
    if (dossier.empty())
        return {};
    return dossier + "/connecteurs/" + kNomFichierConnecteurLibreOffice;
}

// The effective uid counts, not the real one, so a program started through sudo is seen as root.
bool IADroitsProcessus::estSuperutilisateur() const {
    return ::geteuid() == 0;
}

IAIntegration::IAIntegration(IAEnvironnementIntegration environnement)
    : monEnvironnement(std::move(environnement)), monCritere(UniChaine("libreoffice-writer")) {
    // The other methods dereference droits without a test, so it must be filled here.
    if (!monEnvironnement.droits)
        monEnvironnement.droits = std::make_shared<IADroitsProcessus>();
    if (monEnvironnement.connecteur.empty())
        monEnvironnement.connecteur = DonneCheminConnecteurLibreOffice();
}

UniChaine IAIntegration::nom() const {
    return UniChaine("LibreOffice Writer");
}

IALog_& DonneJournal(const IAEnvironnementIntegration& environnement) {
    return environnement.journal ? *environnement.journal : IALog_::partagee();
}

IALog_& IAIntegration::Journal() const {
    return DonneJournal(monEnvironnement);
}

// Resolved at each call rather than stored, so environnement() still shows an empty folder when
// none was given.
std::string IAIntegration::DossierConfiguration() const {
    if (!monEnvironnement.dossierConfiguration.empty())
        return monEnvironnement.dossierConfiguration;
    return sdd::DonneDossierXdg(sdd::eDossierXdg::kConfiguration).Natif();
}

// Each call searches afresh and returns new objects with all their flags false;
// rechercheIntegrationExistantePourApp has to run on each to learn its state.
std::vector<std::shared_ptr<IAApplication>> IAIntegration::chercheApplications() const {
    std::vector<std::shared_ptr<IAApplication>> applications;
    for (InstallationLibreOffice& installation : TrouveInstallationsLibreOffice(monEnvironnement.racines))
        applications.push_back(std::make_shared<IAApplication>(std::move(installation)));
    return applications;
}

std::vector<std::string> IAIntegration::Argv(const IAApplication& application,
                                             std::vector<std::string> arguments) const {
    std::vector<std::string> argv{application.installation().unopkg};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Always the user's own profile, named outright: nothing lands in the installation.
    argv.push_back(DonneArgumentProfil(DossierConfiguration()));
    return argv;
}

// No value means that unopkg failed; an empty list is a successful reading without extensions. The
// error is written only on failure.
std::optional<std::vector<ExtensionDeployee>> IAIntegration::Liste(const IAApplication& application,
                                                                   IAErreur& erreur) const {
    const ReponseUnopkg reponse = LanceUnopkg(Argv(application, {"list"}), monEnvironnement.delaiUnopkg);
    if (reponse.statut != 0) {
        erreur = ErreurUnopkg(reponse, monEnvironnement.delaiUnopkg);
        return std::nullopt;
    }
    return LisListeUnopkg(reponse.sortie);
}

bool IAIntegration::rechercheIntegrationExistantePourApp(IAApplication& application) {
    // Cleared first, so that an early return below cannot leave the state of an earlier reading.
    application.metsEtatIntegration(false, false);
    if (monEnvironnement.droits->estSuperutilisateur()) {
        Journal().log("en root, les connecteurs ne sont ni lus ni installés : chaque utilisateur installe les siens");
        return false;
    }
    IAErreur erreur;
    const std::optional<std::vector<ExtensionDeployee>> extensions = Liste(application, erreur);
    if (!extensions) {
        Journal().logCL("lecture des extensions de %s impossible : %s",
                        application.nomAvecVersion().EnUTF8().c_str(), erreur.message.c_str());
        return false;
    }
    // Versions are compared for equality, so a newer connector also counts as not up to date. An
    // absent connector still answers true, since the listing itself was read.
    if (const ExtensionDeployee* connecteur = Trouve(*extensions))
        application.metsEtatIntegration(true, connecteur->version == DonneVersionConnecteur());
    return true;
}

bool IAIntegration::effectueIntegrationPourApplication(IAApplication& application, bool onIntegre, bool onForce,
                                                      IAErreur* erreurSortie) {
    IAErreur erreur;
    // Gives every failure the same exit: logged, copied out if the caller passed a pointer, then
    // false. The log comes first because the move may empty the message.
    const auto echoue = [&](IAErreur e) {
        Journal().logCL("%s de %s : %s", onIntegre ? "installation" : "désinstallation",
                        application.nomAvecVersion().EnUTF8().c_str(), e.message.c_str());
        if (erreurSortie)
            *erreurSortie = std::move(e);
        return false;
    };
    // Each user installs the connectors of their own profile; as root it would land in root's.
    if (monEnvironnement.droits->estSuperutilisateur())
        return echoue({kErreurIntegrationSuperutilisateur,
                       _Tr("Les connecteurs s’installent par chaque utilisateur, dans son propre profil : "
                           "relancez sans les droits d’administrateur.")
                           .EnUTF8()});
    // Only an installation needs the file, so removal works without it. With the error code, an
    // unreadable path gives false instead of throwing.
    std::error_code absent;
    if (onIntegre && !std::filesystem::is_regular_file(monEnvironnement.connecteur, absent))
        return echoue({kErreurIntegrationConnecteurAbsent,
                       Remplis(_Tr("Le connecteur est introuvable : {1}"), {monEnvironnement.connecteur})});

    std::optional<std::vector<ExtensionDeployee>> avant = Liste(application, erreur);
    if (!avant)
        return echoue(erreur);
    // Points into avant, which therefore has to outlive the uses of present below.
    const ExtensionDeployee* present = Trouve(*avant);

    if (onIntegre) {
        if (present && present->version == DonneVersionConnecteur() && !onForce) {
            application.metsEtatIntegration(true, true);
            return true;
        }
        std::vector<std::string> arguments{"add", "--suppress-license"};
        // Depends on presence, not on onForce: with 1.0 installed and 1.1 to install, the shortcut
        // above is not taken and unopkg still has to replace an existing extension. onForce only
        // matters when the versions are equal.
        if (present)
            arguments.push_back("--force");
        arguments.push_back(monEnvironnement.connecteur);
        const ReponseUnopkg reponse = LanceUnopkg(Argv(application, arguments), monEnvironnement.delaiUnopkg);
        if (reponse.statut != 0)
            return echoue(ErreurUnopkg(reponse, monEnvironnement.delaiUnopkg));
    } else {
        // Removing what is not there is already a success, and unopkg is not run again.
        if (!present) {
            application.metsEtatIntegration(false, false);
            return true;
        }
        const ReponseUnopkg reponse =
            LanceUnopkg(Argv(application, {"remove", kIdentifiantConnecteurLibreOffice}), monEnvironnement.delaiUnopkg);
        if (reponse.statut != 0)
            return echoue(ErreurUnopkg(reponse, monEnvironnement.delaiUnopkg));
    }

    // unopkg's word is not taken: the listing must show what was asked.
    std::optional<std::vector<ExtensionDeployee>> apres = Liste(application, erreur);
    // A failed second listing is reported as a failure even though unopkg accepted the change, and
    // the application keeps its earlier flags.
    if (!apres)
        return echoue(erreur);
    const ExtensionDeployee* connecteur = Trouve(*apres);
    application.metsEtatIntegration(connecteur != nullptr,
                                    connecteur && connecteur->version == DonneVersionConnecteur());
    // Installing needs the expected version, not mere presence: an old connector still listed is a
    // failure. Removing needs the identifier gone, whatever its version.
    const bool fait = onIntegre ? application.integrationEstAJour() : !application.estIntegray();
    if (!fait)
        return echoue({kErreurIntegrationNonConfirmee,
                       onIntegre ? _Tr("unopkg s’est terminé sans installer le connecteur.").EnUTF8()
                                 : _Tr("unopkg s’est terminé sans retirer le connecteur.").EnUTF8()});
    Journal().logCL("%s de %s : fait", onIntegre ? "installation" : "désinstallation",
                    application.nomAvecVersion().EnUTF8().c_str());
    return true;
}
