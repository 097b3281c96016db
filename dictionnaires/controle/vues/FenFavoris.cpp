/*
 * Feeds the favourites sheet from its controller: ConstruisLignes turns the favourites of the
 * current language into table rows, and SupprimeLignes takes the keys of selected rows back to the
 * objects to remove. A key is a position in the controller's list, so it holds only until that
 * list changes.
 */
#include "dictionnaires/controle/vues/FenFavoris.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/ICtrlFavoris.h"
#include "dictionnaires/controle/MotFavori.h"
#include "dictionnaires/controle/vues/ModeleFavoris.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <memory>

namespace {

constexpr int kColonneOuvrage = 2;

QStringList Identifiants(ICtrlFavoris* ctrl) {
    QStringList identifiants;
    for (int i = 0; ctrl && i < ctrl->DonneNbColonnes(); ++i)
        identifiants << QString::number(i);
    return identifiants;
}

QStringList Titres(ICtrlFavoris* ctrl) {
    QStringList titres;
    for (int i = 0; ctrl && i < ctrl->DonneNbColonnes(); ++i)
        titres << VersQString(ctrl->DonneTitreColonne(i));
    return titres;
}

} // namespace

// Construis is called from this body, not from the base constructor, because the rows come from
// the virtual ConstruisLignes, which needs this class and monCtrlFavoris in place.
FenFavoris::FenFavoris(ICtrlFavoris* ctrlFavoris, int langue, QWidget* parent, std::optional<bool> multilingue)
    : FenFavorisBase(langue, multilingue, parent), monCtrlFavoris(ctrlFavoris) {
    Construis(VersQString(_Tr("Favoris")), Identifiants(ctrlFavoris), Titres(ctrlFavoris));
}

FenFavoris* FenFavoris::Ouvre(QWidget* fenetre, ICtrlFavoris* ctrlFavoris, int langue) {
    auto* feuille = new FenFavoris(ctrlFavoris, langue, fenetre);
    feuille->setAttribute(Qt::WA_DeleteOnClose);
    feuille->open();
    return feuille;
}

std::vector<LigneFavori> FenFavoris::ConstruisLignes() {
    std::vector<LigneFavori> lignes;
    if (!monCtrlFavoris)
        return lignes;
    // Null when the controller is of another class; the work column then falls back on the
    // favourite's own text, as it does for an empty name.
    auto* bibliotheque = dynamic_cast<CtrlBibliothequeImpl*>(monCtrlFavoris);
    const int nbColonnes = monCtrlFavoris->DonneNbColonnes();
    const std::vector<std::shared_ptr<IFavori>>& favoris = monCtrlFavoris->DonneFavoris();
    for (std::size_t k = 0; k < favoris.size(); ++k) {
        const auto* mot = dynamic_cast<const MotFavori*>(favoris[k].get());
        if (!mot || mot->DonneLangue() != langue())
            continue;
        LigneFavori ligne;
        // The key counts skipped favourites too: in a list French, English, French, the French
        // rows get keys 0 and 2.
        ligne.cle = k;
        for (int i = 0; i < nbColonnes; ++i) {
            // The work's current name, which follows the interface language.
            UniChaine texte = i == kColonneOuvrage && bibliotheque ? bibliotheque->DonneNomOuvrageFavori(*mot) : UniChaine();
            if (texte.EstVide())
                texte = mot->DonneTexteColonne(i);
            ligne.textes << VersQString(texte);
        }
        lignes.push_back(std::move(ligne));
    }
    return lignes;
}

void FenFavoris::SupprimeLignes(const std::vector<std::uint64_t>& cles) {
    // Collected first: the positions hold while the list shrinks. The very objects are removed, not
    // the first equal ones, which may be another language's.
    std::vector<std::shared_ptr<IFavori>> aRetirer;
    // The controller is not tested for null: without one ConstruisLignes returns no row, and
    // supprimer does not call this without keys.
    const std::vector<std::shared_ptr<IFavori>>& favoris = monCtrlFavoris->DonneFavoris();
    for (std::uint64_t cle : cles) {
        if (cle < favoris.size())
            aRetirer.push_back(favoris[cle]);
    }
    for (const std::shared_ptr<IFavori>& favori : aRetirer)
        monCtrlFavoris->RetireObjetFavori(favori);
}
