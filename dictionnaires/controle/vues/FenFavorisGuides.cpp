/*
 * Lists the favourite guide articles of the sheet's language and removes them on request. A row's
 * key is the bare article number: ConstruisLignes keeps one language's articles, and
 * SupprimeLignes adds that language back to name the article. Switching the language also moves
 * the guides' controller to it.
 */
#include "dictionnaires/controle/vues/FenFavorisGuides.h"

#include "application/modules/CtrlGuides.h"
#include "dictionnaires/controle/vues/ModeleFavoris.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/ArborescenceGuide.h"

FenFavorisGuides::FenFavorisGuides(CtrlGuides* ctrlGuides, int langue, QWidget* parent,
                                   std::optional<bool> multilingue)
    : FenFavorisBase(langue, multilingue, parent), monCtrlGuides(ctrlGuides) {
    // Called here and not from the base constructor, where a virtual call would not reach this
    // class's ConstruisLignes and monCtrlGuides would not be set yet.
    Construis(VersQString(_Tr("Articles favoris")), {QString(kColonneArticle), QString(kColonneGuide)},
              {VersQString(_Tr("Article")), VersQString(_Tr("Guide"))});
}

FenFavorisGuides* FenFavorisGuides::Ouvre(QWidget* fenetre, CtrlGuides* ctrlGuides, int langue) {
    auto* feuille = new FenFavorisGuides(ctrlGuides, langue, fenetre);
    // The pointer returned below dangles once the sheet has closed, so a caller must not keep it
    // unguarded.
    feuille->setAttribute(Qt::WA_DeleteOnClose);
    feuille->open();
    return feuille;
}

std::vector<LigneFavori> FenFavorisGuides::ConstruisLignes() {
    std::vector<LigneFavori> lignes;
    if (!monCtrlGuides)
        return lignes;
    const ArborescenceGuide* arbre = monCtrlGuides->DonneArborescence(langue());
    for (const IdArticle article : monCtrlGuides->DonneFavoris()) {
        if (static_cast<int>(article.DonneLangue()) != langue())
            continue;
        const int numero = static_cast<int>(article.DonneNumero());
        LigneFavori ligne;
        ligne.cle = article.DonneNumero();
        for (const QString& identifiant : modele() ? modele()->DonneIdentifiants() : QStringList()) {
            UniChaine texte;
            if (identifiant == QLatin1String(kColonneArticle)) {
                texte = monCtrlGuides->DonneTitreArticle(article);
            } else if (identifiant == QLatin1String(kColonneGuide) && arbre) {
                if (const NoeudGuide* guide = arbre->DonneGuidePourArticle(numero))
                    texte = guide->DonneTitre();
            }
            // Appended even when empty, so that texts stay aligned with the columns: an article
            // with no guide gives its title, then an empty string.
            ligne.textes << VersQString(texte);
        }
        lignes.push_back(std::move(ligne));
    }
    return lignes;
}

void FenFavorisGuides::SupprimeLignes(const std::vector<std::uint64_t>& cles) {
    // The sheet's language names the article: the guides' current one may be the other.
    for (std::uint64_t numero : cles)
        monCtrlGuides->RetireDesFavoris(IdArticle(static_cast<std::uint32_t>(langue()), static_cast<std::uint32_t>(numero)));
}

void FenFavorisGuides::LangueChoisie(int langue) {
    if (monCtrlGuides)
        monCtrlGuides->MetsLangue(langue);
}
