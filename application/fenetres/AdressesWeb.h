#pragma once

// Addresses of the product's web pages in the interface language, and the customer-service pages
// that receive facts about the system in their query. Those facts leave the machine only when the
// user agrees (DemandeConsentementConfidentialite); nothing here sends anything by itself.

#include "fondrel/Alertes.h"
#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class IDefautsUtilisateur;

// Site bases, each ending in "/".
inline constexpr const char* kBaseSiteProduit = "https://www.quillane.fr/";
inline constexpr const char* kBaseSiteEditeur = "https://www.tolvane.fr/";
inline constexpr const char* kBaseSiteDocumentation = "https://aide.quillane.fr/";
// Host name of the maker's site, as the about window writes it.
inline constexpr const char* kHoteSiteEditeur = "www.tolvane.fr";

// The functions below take the language of the pages; kLangueIndefinie is the interface language.
// "fr" or "en", percent-escaped.
UniChaine DonneCodeLangueInterfaceEchappe(eLangue langue = kLangueIndefinie);
UniChaine DonneAdresseSiteProduit(eLangue langue = kLangueIndefinie);
UniChaine DonneAdresseSiteEditeur(eLangue langue = kLangueIndefinie);
UniChaine DonneAdressePageModuleFrancais(eLangue langue = kLangueIndefinie);
UniChaine DonneAdressePageModuleAnglais(eLangue langue = kLangueIndefinie);
UniChaine DonneAdressePageIllustrations(eLangue langue = kLangueIndefinie);
UniChaine DonneAdresseDocumentation(eLangue langue = kLangueIndefinie);
// Download page of a module (0 French, 1 English, 2 illustrated dictionary); empty for another type.
UniChaine DonneAdresseTelechargementModule(int typeModule, eLangue langue = kLangueIndefinie);

// ---- Customer service

class ServiceALaClientele {
public:
    ServiceALaClientele(UniChaine sousVersion, UniChaine codeProduit)
        : sousVersion(std::move(sousVersion)), codeProduit(std::move(codeProduit)) {}
    virtual ~ServiceALaClientele() = default;

    virtual UniChaine DonneAutresDonnees() const = 0;
    virtual UniChaine DonneSousVersion() const { return sousVersion; }
    virtual UniChaine DonnePlateforme() const = 0;
    virtual UniChaine DonneVersionPlateforme() const = 0;
    virtual UniChaine DonneArchitecture() const = 0;
    virtual UniChaine DonneNomProduitPourRequete() const = 0;
    virtual UniChaine DonneArchitectureProduit() const = 0;
    virtual UniChaine DonneLangueSysteme() const = 0;
    virtual UniChaine DonneLangueProduit() const;
    virtual UniChaine DonneAdresseAssistance() const;
    virtual UniChaine DonneAdresseBaseDeConnaissance() const = 0;
    virtual UniChaine DonneAdresseContact() const;
    // "sousVersion=…&quilArch=…&plateforme=…&versionPlateforme=…&arch=…&lang=…&langProduit=…&
    // nomProduit=…&autres=…", every value percent-escaped (UTF-8); a missing fact gives an empty value.
    virtual UniChaine DonneRequete() const;
    // Empty when the interface language is neither French nor English.
    virtual UniChaine DonneAdresseUtilisationAvecVosLogiciels() const = 0;

protected:
    UniChaine sousVersion;
    UniChaine codeProduit;
};

// The facts of this system that the pages receive. Read anew at each request.
struct FaitsSysteme {
    std::optional<std::string> osRelease; // content of /etc/os-release; absent when unreadable
    bool unameLu = false;
    std::string systeme, noyau, machine; // uname: sysname, release, machine
    std::string locale;                  // LC_ALL, LC_MESSAGES or LANG, the first one set
};
FaitsSysteme LisFaitsSysteme();

class ServiceALaClienteleLinux : public ServiceALaClientele {
public:
    using SourceFaits = std::function<FaitsSysteme()>;
    ServiceALaClienteleLinux(UniChaine sousVersion, UniChaine codeProduit,
                             SourceFaits source = LisFaitsSysteme)
        : ServiceALaClientele(std::move(sousVersion), std::move(codeProduit)), maSource(std::move(source)) {}

    // "BUILD_ID:…;" of os-release when it has one, then "noyau:<système> <version>;machine:…;".
    UniChaine DonneAutresDonnees() const override;
    // NAME and VERSION_ID of os-release.
    UniChaine DonnePlateforme() const override;
    UniChaine DonneVersionPlateforme() const override;
    // "Intel", "PowerPC", "ARM" or "Inconnu" from the machine; empty when uname failed.
    UniChaine DonneArchitecture() const override;
    UniChaine DonneNomProduitPourRequete() const override { return codeProduit; }
    // The processor this program was built for.
    UniChaine DonneArchitectureProduit() const override;
    // "fr_FR" from "fr_FR.UTF-8@euro".
    UniChaine DonneLangueSysteme() const override;
    UniChaine DonneAdresseBaseDeConnaissance() const override;
    UniChaine DonneAdresseUtilisationAvecVosLogiciels() const override;

private:
    SourceFaits maSource;
};

// A value of an os-release text (KEY=value, the value possibly quoted); empty when absent.
std::string DonneChampOsRelease(const std::string& contenu, const std::string& clef);

// With product code "quillane9" and the product's short version.
std::unique_ptr<ServiceALaClientele> CreeServiceALaClientele();

// ---- Consent

// Keys under which the Help menu remembers the answers.
inline constexpr const char* kClefConsentementContact = "DonneesCommentairesSuggestions";
inline constexpr const char* kClefConsentementBaseDeConnaissance = "DonneesSoutienTechnique";
// Buttons of the privacy alert: continue (first), cancel (second).
inline constexpr int kReponseContinuer = 0x4000;
inline constexpr int kReponseAnnuler = 2;

struct ReponseAlerte {
    int bouton = kReponseAnnuler;
    bool memoriser = false; // the user asked not to be asked again
};
// Shows an alert with a continue and a cancel button and a "do not ask again" choice.
using QuestionAlerte = std::function<ReponseAlerte(const DAlerteInfo&)>;
using LanceurURL = std::function<bool(const UniChaine&)>;

DAlerteInfo DonneAlerteConfidentialite();
// The answer remembered under the key, else the user's (remembered when asked to). Without a way to
// ask, the answer is cancel.
int DemandeConsentementConfidentialite(const UniChaine& clef, IDefautsUtilisateur* memoire,
                                       const QuestionAlerte& question);
// The pages with facts open only on kReponseContinuer; true when a page was handed to the browser.
bool OuvrePageContact(const ServiceALaClientele& service, const UniChaine& clef, IDefautsUtilisateur* memoire,
                      const QuestionAlerte& question, const LanceurURL& lanceur);
bool OuvrePageBaseDeConnaissance(const ServiceALaClientele& service, const UniChaine& clef,
                                 IDefautsUtilisateur* memoire, const QuestionAlerte& question,
                                 const LanceurURL& lanceur);
// No facts in that address: opens at once.
bool OuvrePageUtilisationAvecVosLogiciels(const ServiceALaClientele& service, const LanceurURL& lanceur);
