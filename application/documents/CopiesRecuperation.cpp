#include "application/documents/CopiesRecuperation.h"

#include "fondrel/Base64.h"
#include "fondrel/DossiersXdg.h"
#include "fondrel/EcritureAtomique.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>

namespace fs = std::filesystem;
using sdd::Valeur;

namespace {

constexpr int kVersionFiche = 2;
constexpr const char* kExtensionCopie = ".rtfd";
constexpr const char* kExtensionFiche = ".json";
// The first form of the record.
constexpr const char* kExtensionFicheAncienne = ".info";

const char* NomType(TypeDocument type) {
    switch (type) {
    case TypeDocument::Texte:
        return "texte";
    case TypeDocument::RTF:
        return "rtf";
    case TypeDocument::RTFD:
        return "rtfd";
    }
    return "rtf";
}

std::optional<TypeDocument> LisNomType(std::string_view nom) {
    if (nom == "texte")
        return TypeDocument::Texte;
    if (nom == "rtf")
        return TypeDocument::RTF;
    if (nom == "rtfd")
        return TypeDocument::RTFD;
    return std::nullopt;
}

[[noreturn]] void FicheIncomplete() {
    throw sdd::exceptions::ErreurDeserialisation(_Tr("La description de la copie est incomplète."));
}

void LisFiche(std::string_view texte, CopieRecuperation& copie) {
    const Valeur fiche = Valeur::DepuisJSON(texte);
    if (!fiche.EstDictionnaire())
        FicheIncomplete();
    const Valeur* type = fiche.Cherche(UniChaine("type"));
    const Valeur* chemin = fiche.Cherche(UniChaine("chemin"));
    const Valeur* encodage = fiche.Cherche(UniChaine("encodage"));
    const Valeur* cheminOctets = fiche.Cherche(UniChaine("cheminOctets"));
    std::optional<TypeDocument> lu;
    if (type && type->EstChaine())
        lu = LisNomType(type->DonneChaine().EnUTF8());
    if (!lu || (chemin && !chemin->EstChaine()))
        FicheIncomplete();
    copie.type = *lu;
    copie.chemin = chemin ? UniChemin(chemin->DonneChaine()) : UniChemin();
    // A name that is not UTF-8 has its exact bytes beside the readable form, which cannot hold them.
    if (cheminOctets) {
        if (!cheminOctets->EstChaine())
            FicheIncomplete();
        copie.chemin = UniChemin::DepuisNatif(sdd::Base64::Decode(cheminOctets->DonneChaine().EnUTF8()));
    }
    if (encodage && encodage->EstChaine())
        if (auto e = LisEtiquetteEncodage(encodage->DonneChaine().EnUTF8()))
            copie.encodage = *e;
}

// The first form: "version=1", "chemin=…", "type=…" and "encodage=…" lines, in this order. The path
// was written as it stood, line ends included, so it is whatever lies between "chemin=" and the last
// two lines, which the writer always put there.
void LisFicheAncienne(std::string_view texte, CopieRecuperation& copie) {
    constexpr std::string_view kDebut = "version=1\nchemin=";
    if (!texte.starts_with(kDebut) || !texte.ends_with('\n'))
        FicheIncomplete();
    const std::string_view reste = texte.substr(kDebut.size());
    const auto ligneEncodage = reste.rfind("\nencodage=");
    if (ligneEncodage == std::string_view::npos || ligneEncodage == 0)
        FicheIncomplete();
    const auto ligneType = reste.rfind("\ntype=", ligneEncodage - 1);
    if (ligneType == std::string_view::npos)
        FicheIncomplete();
    const std::string_view type = reste.substr(ligneType + 6, ligneEncodage - ligneType - 6);
    const std::string_view encodage = reste.substr(ligneEncodage + 10, reste.size() - ligneEncodage - 11);
    const auto lu = LisNomType(type);
    if (!lu || encodage.find('\n') != std::string_view::npos)
        FicheIncomplete();
    copie.type = *lu;
    copie.chemin = UniChemin::DepuisNatif(std::string(reste.substr(0, ligneType)));
    if (auto e = LisEtiquetteEncodage(encodage))
        copie.encodage = *e;
}

} // namespace

UniChemin CopiesRecuperation::DonneDossierParDefaut() {
    return sdd::DonneDossierQuillane(sdd::eDossierXdg::kEtat)
        .AjouteComposantChemin(UniChaine("Recuperation"));
}

bool CopiesRecuperation::EstIdentifiantValide(const std::string& id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    });
}

UniChemin CopiesRecuperation::Chemin(const std::string& identifiant, const char* extension) const {
    UniChemin c = monDossier;
    c.AjouteComposantChemin(UniChaine::DepuisUTF8(identifiant + extension));
    return c;
}

UniChemin CopiesRecuperation::CheminEfface(const std::string& identifiant) const {
    return Chemin("." + identifiant, ".rtfd.efface");
}

void CopiesRecuperation::EcrisFiche(const CopieRecuperation& copie) const {
    Valeur fiche = Valeur::NouveauDictionnaire();
    fiche[UniChaine("version")] = Valeur(kVersionFiche);
    fiche[UniChaine("chemin")] = Valeur(copie.chemin.DonneChaine());
    // JSON text holds only Unicode: a document name that is not UTF-8 keeps its bytes in Base64 too,
    // or the copy would be restored under another name.
    const std::string natif = copie.chemin.Natif();
    if (UniChaine::DepuisUTF8(natif).EnUTF8() != natif)
        fiche[UniChaine("cheminOctets")] = Valeur(UniChaine::DepuisUTF8(sdd::Base64::Encode(natif)));
    fiche[UniChaine("type")] = Valeur(NomType(copie.type));
    fiche[UniChaine("encodage")] = Valeur(UniChaine::DepuisUTF8(FormeEtiquetteEncodage(copie.encodage)));
    sdd::EcritFichierAtomique(Chemin(copie.identifiant, kExtensionFiche), fiche.EnJSON() + "\n");
    // A record of the first form would now only contradict this one.
    std::error_code ec;
    fs::remove(Chemin(copie.identifiant, kExtensionFicheAncienne).Natif(), ec);
}

void CopiesRecuperation::Ecris(const CopieRecuperation& copie) const {
    if (!EstIdentifiantValide(copie.identifiant))
        throw sdd::exceptions::ErreurFichier(_Tr("Identifiant de copie invalide."),
                                             UniChaine::DepuisUTF8(copie.identifiant), EINVAL);
    std::error_code ec;
    fs::create_directories(monDossier.Natif(), ec);
    ContenuDocument contenu;
    contenu.type = TypeDocument::RTFD;
    contenu.texte = copie.texte;
    // The text first: a record never names a copy that is not there.
    FichierDocument::Ecris(Chemin(copie.identifiant, kExtensionCopie), contenu);
    EcrisFiche(copie);
}

void CopiesRecuperation::Efface(const std::string& identifiant) const {
    if (!EstIdentifiantValide(identifiant))
        return;
    std::error_code ec;
    const std::string copie = Chemin(identifiant, kExtensionCopie).Natif();
    const std::string efface = CheminEfface(identifiant).Natif();
    fs::remove_all(efface, ec);
    // The copy leaves its name in one step, before the record goes: a record left alone is a
    // deletion to finish, never a copy half removed to offer back.
    if (std::rename(copie.c_str(), efface.c_str()) != 0)
        fs::remove_all(copie, ec);
    fs::remove(Chemin(identifiant, kExtensionFiche).Natif(), ec);
    fs::remove(Chemin(identifiant, kExtensionFicheAncienne).Natif(), ec);
    fs::remove_all(efface, ec);
}

std::vector<CopieRecuperation> CopiesRecuperation::LisToutes(std::vector<UniChaine>* erreurs) const {
    struct Presents {
        bool copie = false, fiche = false, ficheAncienne = false;
    };
    std::map<std::string, Presents> trouves; // ordered by identifier
    std::error_code ec;
    for (fs::directory_iterator it(monDossier.Natif(), ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nom = it->path().filename().string();
        const std::string id = it->path().stem().string(), extension = it->path().extension().string();
        if (nom.starts_with(".") && nom.ends_with(".rtfd.efface") &&
            EstIdentifiantValide(nom.substr(1, nom.size() - 13))) {
            std::error_code ignore;
            fs::remove_all(it->path(), ignore); // a deletion cut short
            continue;
        }
        if (!EstIdentifiantValide(id))
            continue;
        if (extension == kExtensionCopie)
            trouves[id].copie = true;
        else if (extension == kExtensionFiche)
            trouves[id].fiche = true;
        else if (extension == kExtensionFicheAncienne)
            trouves[id].ficheAncienne = true;
    }

    std::vector<CopieRecuperation> copies;
    for (const auto& [id, presents] : trouves) {
        if (!presents.copie) {
            // The copy left first: its deletion was cut short.
            std::error_code ignore;
            fs::remove(Chemin(id, kExtensionFiche).Natif(), ignore);
            fs::remove(Chemin(id, kExtensionFicheAncienne).Natif(), ignore);
            continue;
        }
        // What a killed autosave left beside this copy and its record.
        sdd::NettoieTemporairesAbandonnes(Chemin(id, kExtensionCopie));
        sdd::NettoieTemporairesAbandonnes(Chemin(id, kExtensionFiche));
        try {
            CopieRecuperation copie;
            copie.identifiant = id;
            if (presents.fiche) {
                LisFiche(sdd::TamponMemoire(Chemin(id, kExtensionFiche)).Vue(), copie);
                if (presents.ficheAncienne) {
                    std::error_code ignore;
                    fs::remove(Chemin(id, kExtensionFicheAncienne).Natif(), ignore);
                }
            } else if (presents.ficheAncienne) {
                LisFicheAncienne(sdd::TamponMemoire(Chemin(id, kExtensionFicheAncienne)).Vue(), copie);
                try {
                    EcrisFiche(copie);
                } catch (const sdd::exceptions::Exception&) {
                    // Read again in its first form next time.
                }
            }
            copie.texte = FichierDocument::LisRTFD(Chemin(id, kExtensionCopie));
            if (!presents.fiche && !presents.ficheAncienne)
                // Its first autosave was cut short before the record: a document without a file, in
                // the form that keeps all it holds.
                copie.type = copie.texte.APiecesJointes() ? TypeDocument::RTFD : TypeDocument::RTF;
            copies.push_back(std::move(copie));
        } catch (const sdd::exceptions::Exception& e) {
            if (erreurs)
                erreurs->push_back(UniChaine::DepuisUTF8(id) + UniChaine(" : ") + e.MessageComplet());
        }
    }
    return copies;
}
