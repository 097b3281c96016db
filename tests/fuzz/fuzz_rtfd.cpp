// RTFD packages as the program opens them: a folder holding TXT.rtf and the files its
// {\NeXTGraphic name} groups name. One input describes one folder, made afresh in the build folder:
//
//     <bytes of TXT.rtf>
//     @@ f <name>\n<bytes>        a regular file of the folder
//     @@ l <name>\n               a symbolic link to a file outside the folder
//     @@ d <name>\n               a folder
//
// each "@@" starting a line. What the reader takes in must be the regular files of the folder, as they
// are, and nothing the link leads to.

#include "Mutateur.h"

#include "application/documents/EncodagesTexte.h"
#include "application/documents/FichierDocument.h"
#include "application/documents/FormatRTF.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSecretHorsDuPaquet = "secret hors du paquet";

struct PaquetEssai {
    std::string txt;
    std::map<std::string, std::string> fichiers; // regular files as written, the last of a name wins
    std::set<std::string> autres;                // links and folders
};

bool EstNomCreable(const std::string& nom) {
    return !nom.empty() && nom != "." && nom != ".." && nom.size() <= 255 &&
           nom.find_first_of(std::string_view("/\0", 2)) == std::string::npos && EstUTF8Valide(nom);
}

void EcrisFichierEssai(const fs::path& chemin, std::string_view octets) {
    std::ofstream flux(chemin, std::ios::binary | std::ios::trunc);
    flux.write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

// Makes the folder an input describes.
PaquetEssai FabriquePaquet(std::string_view entree, const fs::path& dossier, const fs::path& secret) {
    PaquetEssai paquet;
    std::error_code ec;
    fs::remove_all(dossier, ec);
    fs::create_directories(dossier);
    constexpr std::string_view kMarque = "\n@@ ";
    std::size_t fin = entree.find(kMarque);
    paquet.txt = std::string(entree.substr(0, fin));
    EcrisFichierEssai(dossier / FichierDocument::kNomTexteRTFD, paquet.txt);
    while (fin != std::string_view::npos) {
        const std::size_t debut = fin + kMarque.size();
        fin = entree.find(kMarque, debut);
        const std::string_view morceau =
            entree.substr(debut, fin == std::string_view::npos ? fin : fin - debut);
        const std::size_t finLigne = morceau.find('\n');
        const std::string_view ligne = morceau.substr(0, finLigne);
        const std::string_view contenu =
            finLigne == std::string_view::npos ? std::string_view() : morceau.substr(finLigne + 1);
        if (ligne.size() < 3 || ligne[1] != ' ')
            continue;
        const std::string nom(ligne.substr(2));
        if (!EstNomCreable(nom))
            continue;
        const fs::path chemin = dossier / nom;
        fs::remove_all(chemin, ec);
        paquet.fichiers.erase(nom);
        paquet.autres.erase(nom);
        if (ligne[0] == 'l') {
            fs::create_symlink(secret, chemin, ec);
            paquet.autres.insert(nom);
        } else if (ligne[0] == 'd') {
            fs::create_directory(chemin, ec);
            paquet.autres.insert(nom);
        } else {
            EcrisFichierEssai(chemin, contenu);
            paquet.fichiers[nom] = std::string(contenu);
        }
    }
    return paquet;
}

bool LisPaquetRTFD(std::string_view entree) {
    static const fs::path racine = fs::path(QUILLANE_DOSSIER_SORTIE_FUZZ) / "rtfd";
    static const fs::path secret = [] {
        fs::create_directories(racine);
        EcrisFichierEssai(racine / "secret", kSecretHorsDuPaquet);
        return racine / "secret";
    }();
    const fs::path dossier = racine / "essai.rtfd";
    const PaquetEssai paquet = FabriquePaquet(entree, dossier, secret);

    TexteRiche lu;
    std::vector<UniChaine> avertissements;
    try {
        lu = FichierDocument::LisRTFD(UniChemin::DepuisNatif(dossier.string()), &avertissements);
    } catch (const ErreurRTF&) {
        return false;
    } catch (const sdd::exceptions::ErreurFichier&) {
        // TXT.rtf itself is not a regular file of the folder.
        EXPECT_EQ(paquet.fichiers.count(std::string(FichierDocument::kNomTexteRTFD)), 0u);
        return false;
    }
    std::set<std::string> nommees;
    for (const Paragraphe& p : lu.paragraphes)
        for (const Segment& s : p.segments)
            if (!s.pieceJointe.empty())
                nommees.insert(s.pieceJointe);
    for (const auto& [nom, octets] : lu.piecesJointes) {
        EXPECT_TRUE(nommees.count(nom)) << "pièce jointe lue sans que le texte la nomme : " << nom;
        const auto ecrit = paquet.fichiers.find(nom);
        if (ecrit == paquet.fichiers.end())
            ADD_FAILURE() << "pièce jointe lue d'autre chose qu'un fichier du paquet : " << nom;
        else
            EXPECT_EQ(octets, ecrit->second) << nom;
        EXPECT_NE(octets, kSecretHorsDuPaquet);
    }
    // A link or a folder where the text names an attachment: the user is told it was left out.
    for (const std::string& nom : nommees)
        if (nom != FichierDocument::kNomTexteRTFD && paquet.autres.count(nom)) {
            EXPECT_FALSE(avertissements.empty()) << nom;
        }
    return true;
}

} // namespace

TEST(Fuzz, RTFD) {
    fuzz::Parcours("rtfd", 1000, LisPaquetRTFD);
}
