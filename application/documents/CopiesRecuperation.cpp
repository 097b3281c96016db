#include "application/documents/CopiesRecuperation.h"

#include "fondrel/DossiersXdg.h"
#include "fondrel/EcritureAtomique.h"
#include "fondrel/Traduction.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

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

} // namespace

UniChemin CopiesRecuperation::DonneDossierParDefaut() {
    return sdd::DonneDossierQuillane(sdd::eDossierXdg::kEtat).AjouteComposantChemin(UniChaine("Recuperation"));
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

void CopiesRecuperation::Ecris(const CopieRecuperation& copie) const {
    if (!EstIdentifiantValide(copie.identifiant))
        throw sdd::exceptions::ErreurFichier(_Tr("Identifiant de copie invalide."),
                                             UniChaine::DepuisUTF8(copie.identifiant), EINVAL);
    std::error_code ec;
    fs::create_directories(monDossier.Natif(), ec);
    ContenuDocument contenu;
    contenu.type = TypeDocument::RTFD;
    contenu.texte = copie.texte;
    // The text first: a copy counts only once its description exists.
    FichierDocument::Ecris(Chemin(copie.identifiant, ".rtfd"), contenu);
    std::string info = "version=1\n";
    info += "chemin=" + copie.chemin.Natif() + "\n";
    info += std::string("type=") + NomType(copie.type) + "\n";
    info += "encodage=" + FormeEtiquetteEncodage(copie.encodage) + "\n";
    sdd::EcritFichierAtomique(Chemin(copie.identifiant, ".info"), info);
}

void CopiesRecuperation::Efface(const std::string& identifiant) const {
    if (!EstIdentifiantValide(identifiant))
        return;
    std::error_code ec;
    fs::remove(Chemin(identifiant, ".info").Natif(), ec);
    fs::remove_all(Chemin(identifiant, ".rtfd").Natif(), ec);
}

std::vector<CopieRecuperation> CopiesRecuperation::LisToutes(std::vector<UniChaine>* erreurs) const {
    std::vector<CopieRecuperation> copies;
    std::error_code ec;
    std::vector<std::string> identifiants;
    for (fs::directory_iterator it(monDossier.Natif(), ec), fin; !ec && it != fin; it.increment(ec))
        if (it->path().extension() == ".info" && EstIdentifiantValide(it->path().stem().string()))
            identifiants.push_back(it->path().stem().string());
    std::sort(identifiants.begin(), identifiants.end());
    for (const auto& id : identifiants) {
        try {
            std::ifstream flux(Chemin(id, ".info").Natif());
            std::string ligne;
            CopieRecuperation copie;
            copie.identifiant = id;
            bool aType = false;
            while (std::getline(flux, ligne)) {
                const auto egal = ligne.find('=');
                if (egal == std::string::npos)
                    continue;
                const std::string cle = ligne.substr(0, egal), valeur = ligne.substr(egal + 1);
                if (cle == "chemin")
                    copie.chemin = UniChemin::DepuisNatif(valeur);
                else if (cle == "type") {
                    aType = true;
                    if (valeur == "texte")
                        copie.type = TypeDocument::Texte;
                    else if (valeur == "rtf")
                        copie.type = TypeDocument::RTF;
                    else if (valeur == "rtfd")
                        copie.type = TypeDocument::RTFD;
                    else
                        aType = false;
                } else if (cle == "encodage") {
                    if (auto e = LisEtiquetteEncodage(valeur))
                        copie.encodage = *e;
                }
            }
            if (!aType)
                throw sdd::exceptions::ErreurDeserialisation(
                    _Tr("La description de la copie est incomplète."));
            copie.texte = FichierDocument::LisRTFD(Chemin(id, ".rtfd"));
            copies.push_back(std::move(copie));
        } catch (const sdd::exceptions::Exception& e) {
            if (erreurs)
                erreurs->push_back(UniChaine::DepuisUTF8(id) + UniChaine(" : ") + e.MessageComplet());
        }
    }
    return copies;
}
