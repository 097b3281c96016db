// Document identifiers: the identifier a corrected file is known by comes from its bookmark, read
// back from the user defaults (a JSON list of records), and names the document's state file in the
// document cache; a text without a file is known by the identifier made from its name.
//
// An input is the stored list of bookmarks as JSON; "@DOSSIER@" in it stands for a folder of the
// build where the driver keeps two files, so that the seeds' records resolve on every machine.

#include "Mutateur.h"
#include "OutilsPilotes.h"

#include "application/GestionnaireSignetsFichier.h"
#include "application/IdentificateurDocument.h"
#include "application/modules/CacheDocuments.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondrel/Base64.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Valeur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

constexpr std::string_view kMarqueDossier = "@DOSSIER@";

class DefautsDeFuzz : public IDefautsUtilisateur {
public:
    sdd::Valeur signets;
    sdd::Valeur DonneObjet(const UniChaine& cle) const override {
        return cle == UniChaine("bookmarks") ? signets : sdd::Valeur();
    }
    void MetsObjet(const UniChaine& cle, const sdd::Valeur& valeur) override {
        if (cle == UniChaine("bookmarks"))
            signets = valeur;
    }
};

// The folder of the documents and their cache, made once.
struct DossiersIdentifiants {
    std::string documents;
    std::string cache;
    DossiersIdentifiants() {
        const std::filesystem::path racine = std::filesystem::path(QUILLANE_DOSSIER_SORTIE_FUZZ) / "identifiants";
        std::filesystem::remove_all(racine);
        std::filesystem::create_directories(racine / "documents");
        std::filesystem::create_directories(racine / "cache");
        documents = (racine / "documents").string();
        cache = (racine / "cache").string();
        for (const char* nom : {"lettre.txt", "notes été.rtf"})
            std::ofstream(racine / "documents" / nom) << nom;
    }
};

const DossiersIdentifiants& Dossiers() {
    static const DossiersIdentifiants dossiers;
    return dossiers;
}

std::string Remplace(std::string texte, std::string_view quoi, std::string_view par) {
    for (std::size_t i = texte.find(quoi); i != std::string::npos; i = texte.find(quoi, i + par.size()))
        texte.replace(i, quoi.size(), par);
    return texte;
}

// The identifier made from a text names a file of the cache, and gives the text back whole.
void VerifieIdentifiantDeTexte(std::string_view octets) {
    const UniChaine texte = UniChaine::DepuisUTF8(std::string(octets));
    const std::unique_ptr<IdentificateurDocument> id(IdentificateurDocument::CreePourChaine(texte));
    if (texte.EstVide()) {
        EXPECT_TRUE(id->EstVide());
        return;
    }
    ASSERT_TRUE(CacheDocuments::EstNomIdentificateur(*id)) << id->EnUTF8();
    std::string base64 = id->EnUTF8();
    std::replace(base64.begin(), base64.end(), '_', '/');
    EXPECT_EQ(sdd::Base64::Decode(base64), texte.EnUTF8());
}

bool LisIdentifiants(std::string_view octets) {
    VerifieIdentifiantDeTexte(octets);

    const DossiersIdentifiants& dossiers = Dossiers();
    DefautsDeFuzz defauts;
    try {
        defauts.signets = sdd::Valeur::DepuisJSON(Remplace(std::string(octets), kMarqueDossier, dossiers.documents));
    } catch (const sdd::exceptions::ErreurDeserialisation&) {
        return false;
    }
    GestionnaireSignetsFichier signets(&defauts);
    CacheDocuments cache(UniChemin(UniChaine::DepuisUTF8(dossiers.cache)));
    bool accepte = false;
    for (const char* nom : {"lettre.txt", "notes été.rtf"}) {
        const UniChemin fichier(UniChaine::DepuisUTF8(dossiers.documents + "/" + nom));
        const UniChaine id = signets.IdentificateurAvecChemin(fichier);
        if (id.EstVide())
            continue;
        // As the corrector does: the identifier's last component names the state file, which a name
        // that is not an identifier never reaches.
        const std::unique_ptr<IdentificateurDocument> nomFichier(
            IdentificateurDocument::CreePourChemin(UniChemin(id)));
        try {
            EXPECT_EQ(cache.OuvreDocument(*nomFichier, CacheDocuments::kLecture), nullptr);
            EXPECT_TRUE(nomFichier->EstVide() || CacheDocuments::EstNomIdentificateur(*nomFichier));
            accepte = true;
        } catch (const sdd::exceptions::ErreurFichier&) {
            EXPECT_FALSE(CacheDocuments::EstNomIdentificateur(*nomFichier));
        }
    }
    // Whatever was resolved, dropped or rewritten, the list written back reads back the same.
    GestionnaireSignetsFichier relus(&defauts);
    for (const char* nom : {"lettre.txt", "notes été.rtf"}) {
        const UniChemin fichier(UniChaine::DepuisUTF8(dossiers.documents + "/" + nom));
        EXPECT_EQ(relus.IdentificateurAvecChemin(fichier), signets.IdentificateurAvecChemin(fichier));
    }
    EXPECT_TRUE(std::filesystem::is_empty(dossiers.cache));
    return accepte;
}

}  // namespace

TEST(Fuzz, Identifiants) {
    fuzz::Parcours("identifiants", 20000, LisIdentifiants);
}

// Writes the seeds with the bookmarks' own writer: run with --gtest_also_run_disabled_tests when the
// format changes.
TEST(FuzzGraines, DISABLED_Identifiants) {
    const DossiersIdentifiants& dossiers = Dossiers();
    auto ecris = [&](const char* nom, const sdd::Valeur& liste) {
        fuzz::EcrisGraine("identifiants", nom, Remplace(liste.EnJSON(false), dossiers.documents, kMarqueDossier));
    };
    DefautsDeFuzz defauts;
    {
        GestionnaireSignetsFichier signets(&defauts);
        for (const char* nom : {"lettre.txt", "notes été.rtf"})
            signets.Ajoute(UniChemin(UniChaine::DepuisUTF8(dossiers.documents + "/" + nom)));
        signets.DonneGestionnaire().Sauvegarde();
    }
    ecris("deux-signets.json", defauts.signets);

    // Older records (the path alone), a record of another system, one without identifier, one of a
    // later version, and an identifier that is not a file name.
    sdd::Valeur liste = defauts.signets;
    auto element = [](const std::string& signet, const char* identificateur) {
        sdd::Valeur e = sdd::Valeur::NouveauDictionnaire();
        e[UniChaine("Signet")] = sdd::Valeur(UniChaine::DepuisUTF8(signet));
        if (identificateur)
            e[UniChaine("Identificateur")] = sdd::Valeur(UniChaine::DepuisUTF8(identificateur));
        return e;
    };
    sdd::Valeur melange = sdd::Valeur::NouveauTableau();
    melange.Ajoute(element("{\"chemin\":\"" + dossiers.documents + "/lettre.txt\"}", "QUJD_+de=="));
    sdd::Valeur autreSysteme = sdd::Valeur::NouveauDictionnaire();
    autreSysteme[UniChaine("Signet")] = sdd::Valeur::DepuisOctets(std::string_view("book\0\0\x02\x10mark", 12));
    autreSysteme[UniChaine("Identificateur")] = sdd::Valeur("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    melange.Ajoute(autreSysteme);
    melange.Ajoute(element("{\"version\":1,\"chemin\":\"/nulle/part\"}", nullptr));
    melange.Ajoute(element("{\"version\":2,\"chemin\":\"" + dossiers.documents + "/lettre.txt\"}", "v2"));
    melange.Ajoute(element("{\"version\":1,\"chemin\":\"" + dossiers.documents +
                               "/notes été.rtf\",\"peripherique\":1,\"inode\":2,\"naissance\":[3,4]}",
                           "../../etc/passwd"));
    ecris("melange.json", melange);
}
