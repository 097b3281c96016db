// Web addresses, customer-service queries and the consent that guards them.

#include "application/fenetres/AdressesWeb.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// These tests check how user text is percent-encoded, how the customer-service query and page
// addresses are built from system facts, how os-release fields are read, and how consent decides
// whether a page opens. System facts come in through a callback, so FaitsEssai can stand in for
// the real machine and Paires can split the resulting query for comparison. The consent tests pass
// the callbacks of Essai, which count calls and record opened addresses, along with DefautsEssai,
// an in-memory store for retained answers. The interface language set by _InitLocale is shared
// state, so address checks depend on the last call made.
struct CasEchappement {
    const char* texte;
    const char* attendu;
};

// User text goes into the query as UTF-8 bytes, percent-encoded; only the unreserved characters stay.
TEST(EchappementPourcent, OctetsUTF8EtCaracteresReserves) {
    // Each expected text uses uppercase hexadecimal, two digits for each UTF-8 byte: "é" is the
    // bytes C3 A9 and so becomes "%C3%A9". A space becomes "%20", never "+", and a literal "+" is
    // itself encoded.
    const CasEchappement cas[] = {
        {"a&b=c d", "a%26b%3Dc%20d"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"+/?#%", "%2B%2F%3F%23%25"},
        {"é", "%C3%A9"},
        {"€", "%E2%82%AC"},
        {"\xF0\x9F\x93\x9D", "%F0%9F%93%9D"}, // outside the BMP: one code point, four bytes
        {"l’été", "l%E2%80%99%C3%A9t%C3%A9"},
        {"\n\t", "%0A%09"},
        {"", ""},
    };
    // A lone surrogate (text cut in the middle of a character) is sent as U+FFFD, never as broken bytes.
    EXPECT_EQ(UniChaine(u"a\xD83D"
                        u"b")
                  .DonneChaineEchappayPourcent(),
              UniChaine("a%EF%BF%BDb"));
    for (const CasEchappement& c : cas)
        EXPECT_EQ(UniChaine::DepuisUTF8(c.texte).DonneChaineEchappayPourcent(), UniChaine(c.attendu))
            << c.texte;
}

// Passed as the source of facts wherever a test needs a full query. The values are chosen to be
// awkward: BUILD_ID holds "&" and "=", which would break the query if left unescaped, and the
// locale carries an encoding and a modifier that the expected "fr_CA" leaves out.
FaitsSysteme FaitsEssai() {
    FaitsSysteme faits;
    faits.osRelease = "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
                      "VERSION_ID=\"12\"\nBUILD_ID=r&d=1\nID=debian\n";
    faits.unameLu = true;
    faits.systeme = "Linux";
    faits.noyau = "6.1.0-18-amd64";
    faits.machine = "x86_64";
    faits.locale = "fr_CA.UTF-8@euro";
    return faits;
}

// Splits "k=v&k=v" into pairs, values left escaped.
std::vector<std::pair<std::string, std::string>> Paires(const UniChaine& requete) {
    std::vector<std::pair<std::string, std::string>> paires;
    for (const UniChaine& morceau : requete.Jetonise(u'&')) {
        const std::string texte = morceau.EnUTF8();
        // Cutting at the first "=" is enough because escaped values contain neither "=" nor "&". A
        // piece without "=" keeps its whole text as key and gets "?" as value, so it can't pass
        // for a key with an empty value.
        const std::size_t egal = texte.find('=');
        paires.emplace_back(texte.substr(0, egal), egal == std::string::npos ? "?" : texte.substr(egal + 1));
    }
    return paires;
}

TEST(ServiceALaClientele, RequeteAvecChaqueCleDansLOrdre) {
    const ServiceALaClienteleLinux service(UniChaine::DepuisUTF8("v0 bêta&co"), UniChaine("quillane9"),
                                           FaitsEssai);
    // Comparing whole vectors checks the order and the number of keys as well as the values. The
    // platform comes from NAME, not PRETTY_NAME. Unescaped, the last value reads
    // "BUILD_ID:r&d=1;noyau:Linux 6.1.0-18-amd64;machine:x86_64;", so each extra fact is written
    // as name, colon, value, semicolon.
    const std::vector<std::pair<std::string, std::string>> attendu = {
        {"sousVersion", "v0%20b%C3%AAta%26co"},
        {"quilArch", "x86_64"},
        {"plateforme", "Debian%20GNU%2FLinux"},
        {"versionPlateforme", "12"},
        {"arch", "Intel"},
        {"lang", "fr_CA"},
        {"langProduit", "fr"},
        {"nomProduit", "quillane9"},
        {"autres", "BUILD_ID%3Ar%26d%3D1%3Bnoyau%3ALinux%206.1.0-18-amd64%3Bmachine%3Ax86_64%3B"},
    };
    EXPECT_EQ(Paires(service.DonneRequete()), attendu);
}

// With default-constructed facts the nine keys must still be there; a missing fact empties its
// value rather than dropping its key. The four keys outside the condition don't have their values
// checked here.
TEST(ServiceALaClientele, FaitsManquantsDonnentDesValeursVides) {
    const ServiceALaClienteleLinux service(UniChaine("v0"), UniChaine("quillane9"),
                                           [] { return FaitsSysteme(); });
    const auto paires = Paires(service.DonneRequete());
    ASSERT_EQ(paires.size(), 9u);
    for (const auto& [clef, valeur] : paires) {
        if (clef == "plateforme" || clef == "versionPlateforme" || clef == "arch" || clef == "lang" ||
            clef == "autres") {
            EXPECT_EQ(valeur, "") << clef;
        }
    }
}

// An unrecognised machine such as "riscv64" gives "Inconnu", which differs from the empty "arch"
// value the query carries when no facts could be read.
TEST(ServiceALaClientele, FamilleDuProcesseur) {
    const std::pair<const char*, const char*> cas[] = {
        {"x86_64", "Intel"}, {"i686", "Intel"},      {"ppc64le", "PowerPC"},
        {"aarch64", "ARM"},  {"riscv64", "Inconnu"},
    };
    for (const auto& [machine, famille] : cas) {
        const std::string m = machine;
        // The lambda captures its own copy of the machine name, so the source doesn't depend on
        // the loop's variables.
        const ServiceALaClienteleLinux service(UniChaine("v0"), UniChaine("q"), [m] {
            FaitsSysteme f;
            f.unameLu = true;
            f.machine = m;
            return f;
        });
        EXPECT_EQ(service.DonneArchitecture(), UniChaine(famille)) << machine;
    }
}

TEST(ServiceALaClientele, AdressesDesPagesEnFrancaisEtEnAnglais) {
    const ServiceALaClienteleLinux service(UniChaine("v0"), UniChaine("quillane9"), FaitsEssai);
    // The query is taken before the language is set, so the three comparisons that append it also
    // require it to read the same after _InitLocale(kFrancais).
    const UniChaine requete = service.DonneRequete();
    _InitLocale(kFrancais);
    EXPECT_EQ(service.DonneAdresseContact(), UniChaine("https://www.quillane.fr/fr/contact?") + requete);
    EXPECT_EQ(service.DonneAdresseAssistance(),
              UniChaine("https://www.quillane.fr/fr/assistance/quillane?") + requete);
    EXPECT_EQ(service.DonneAdresseBaseDeConnaissance(),
              UniChaine("https://www.quillane.fr/fr/base-de-connaissance/quillane/linux?") + requete);
    EXPECT_EQ(service.DonneAdresseUtilisationAvecVosLogiciels(),
              UniChaine("https://aide.quillane.fr/fr/quillane9/utilisation-avec-vos-logiciels/linux"));
    // The language is read when an address is asked for, so the same service object now gives the
    // English path, with both the language segment and the page name changed.
    _InitLocale(kAnglais);
    EXPECT_EQ(service.DonneAdresseUtilisationAvecVosLogiciels(),
              UniChaine("https://aide.quillane.fr/en/quillane9/using-with-your-other-software/linux"));
    EXPECT_EQ(DonneAdresseSiteEditeur(), UniChaine("https://www.tolvane.fr/en/"));
    _InitLocale(kFrancais);
    EXPECT_EQ(DonneAdressePageModuleFrancais(), UniChaine("https://www.quillane.fr/fr/quillane-fr"));
    // The language passed here wins over the interface language: French is set at this point, yet
    // the address is the English one.
    EXPECT_EQ(DonneAdressePageModuleAnglais(kAnglais), UniChaine("https://www.quillane.fr/en/quillane-en"));
    EXPECT_EQ(DonneAdresseTelechargementModule(2),
              UniChaine("https://www.quillane.fr/fr/telechargement/quillane-illustrations"));
    // Module number 2 has a download page; 3 matches no module and gives an empty address.
    EXPECT_TRUE(DonneAdresseTelechargementModule(3).EstVide());
}

TEST(OsRelease, ChampsGuillemetsEtAbsents) {
    // Covers single quotes, double quotes with an escaped quote inside, and a bare value.
    // VERSION_ID stands before ID and IDX after it, so looking up "ID" succeeds only if the whole
    // key is matched, not a part of it.
    const std::string texte = "NAME='Mon Système'\nVERSION_ID=\"12\\\"b\"\nID=debian\nIDX=non\n";
    EXPECT_EQ(DonneChampOsRelease(texte, "NAME"), "Mon Système");
    EXPECT_EQ(DonneChampOsRelease(texte, "VERSION_ID"), "12\"b");
    EXPECT_EQ(DonneChampOsRelease(texte, "ID"), "debian");
    EXPECT_EQ(DonneChampOsRelease(texte, "BUILD_ID"), "");
}

// ---- Consent

class DefautsEssai : public IDefautsUtilisateur {
public:
    // An unknown key gives a default-constructed value, which is how the consent code sees that no
    // answer has been retained.
    sdd::Valeur DonneObjet(const UniChaine& cle) const override {
        auto it = mesValeurs.find(cle);
        return it == mesValeurs.end() ? sdd::Valeur() : it->second;
    }
    void MetsObjet(const UniChaine& cle, const sdd::Valeur& valeur) override { mesValeurs[cle] = valeur; }
    std::map<UniChaine, sdd::Valeur> mesValeurs;
};

// Bundles the scripted answer with the traces the consent tests inspect. The callbacks it hands
// out capture this object's address, so it must outlive every service and call that uses them.
struct Essai {
    int questions = 0;
    int faitsLus = 0;
    std::vector<UniChaine> ouvertes;
    ReponseAlerte reponse;

    QuestionAlerte Question() {
        return [this](const DAlerteInfo& alerte) {
            // The answer is read when the question is put, not when the callback is made, so a
            // test can change it between two calls.
            ++questions;
            EXPECT_EQ(alerte.DonneMessage(), UniChaine("Confidentialité"));
            return reponse;
        };
    }
    LanceurURL Lanceur() {
        return [this](const UniChaine& url) {
            ouvertes.push_back(url);
            return true;
        };
    }
    ServiceALaClienteleLinux::SourceFaits Source() {
        return [this] {
            ++faitsLus;
            return FaitsEssai();
        };
    }
};

// The facts counter must stay at 0: building the service reads nothing, and a refusal comes before
// the address is built. The second call passes no question function, which counts as a refusal, so
// only one question is recorded. An answer given without asking to retain it leaves the store
// empty.
TEST(Consentement, RefusOuAbsenceDeQuestionNOuvreRienEtNeLitAucunFait) {
    Essai essai;
    const ServiceALaClienteleLinux service(UniChaine("v0"), UniChaine("quillane9"), essai.Source());
    DefautsEssai defauts;
    essai.reponse = {kReponseAnnuler, false};
    EXPECT_FALSE(OuvrePageContact(service, UniChaine(kClefConsentementContact), &defauts, essai.Question(),
                                  essai.Lanceur()));
    EXPECT_FALSE(OuvrePageBaseDeConnaissance(service, UniChaine(kClefConsentementBaseDeConnaissance),
                                             &defauts, nullptr, essai.Lanceur()));
    EXPECT_EQ(essai.questions, 1);
    EXPECT_TRUE(essai.ouvertes.empty());
    EXPECT_EQ(essai.faitsLus, 0);
    EXPECT_TRUE(defauts.mesValeurs.empty());
}

TEST(Consentement, AccordOuvreLaPageEtReponseRetenueNeRedemandePas) {
    Essai essai;
    const ServiceALaClienteleLinux service(UniChaine("v0"), UniChaine("quillane9"), essai.Source());
    DefautsEssai defauts;
    essai.reponse = {kReponseContinuer, true};
    const UniChaine clef(kClefConsentementBaseDeConnaissance);
    EXPECT_TRUE(OuvrePageBaseDeConnaissance(service, clef, &defauts, essai.Question(), essai.Lanceur()));
    EXPECT_TRUE(OuvrePageBaseDeConnaissance(service, clef, &defauts, essai.Question(), essai.Lanceur()));
    // The first call asks and stores the agreement; the second finds it under the same key and
    // opens the page without asking, hence two openings for one question.
    EXPECT_EQ(essai.questions, 1);
    ASSERT_EQ(essai.ouvertes.size(), 2u);
    EXPECT_EQ(essai.ouvertes[0], service.DonneAdresseBaseDeConnaissance());
    // Another key is asked on its own.
    essai.reponse = {kReponseContinuer, false};
    EXPECT_TRUE(OuvrePageContact(service, UniChaine(kClefConsentementContact), &defauts, essai.Question(),
                                 essai.Lanceur()));
    EXPECT_TRUE(OuvrePageContact(service, UniChaine(kClefConsentementContact), &defauts, essai.Question(),
                                 essai.Lanceur()));
    // The contact answer isn't retained, so both contact calls ask: 1 + 2 = 3.
    EXPECT_EQ(essai.questions, 3);
    // The page without facts opens without asking.
    EXPECT_TRUE(OuvrePageUtilisationAvecVosLogiciels(service, essai.Lanceur()));
    EXPECT_EQ(essai.questions, 3);
}

TEST(Consentement, RefusRetenu) {
    Essai essai;
    DefautsEssai defauts;
    essai.reponse = {kReponseAnnuler, true};
    EXPECT_EQ(DemandeConsentementConfidentialite(UniChaine("k"), &defauts, essai.Question()),
              kReponseAnnuler);
    // The scripted answer now agrees, but the retained refusal must be returned without calling
    // the question, so the count stays at 1.
    essai.reponse = {kReponseContinuer, false};
    EXPECT_EQ(DemandeConsentementConfidentialite(UniChaine("k"), &defauts, essai.Question()),
              kReponseAnnuler);
    EXPECT_EQ(essai.questions, 1);
}

} // namespace
