/*
 * Holds the fixed lists of dictionaries and guides for each language and fills a menu from one of
 * them. Panel numbers are turned into menu indexes when the items are built, and back into panel
 * numbers when one is chosen, before the caller's command runs.
 */
#include "application/qt/MenusOuvrages.h"

#include "application/CodesModules.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QAction>
#include <QMenu>

namespace {

// The list functions return references, so the empty case needs an object that outlives the call.
const std::vector<EntreeOuvrage> kAucun;

void Remplis(const std::vector<EntreeOuvrage>& liste, QMenu* menu, const char* prefixe,
             const std::function<void(int)>& commande) {
    if (!menu)
        return;
    menu->clear();
    for (const EntreeOuvrage& entree : liste) {
        QAction* action = menu->addAction(VersQString(_Tr(entree.titre)));
        // Numbers overlap between the lists (1 is both Définitions and Orthographe); the prefix
        // keeps names apart, as in "dictionnaire1" and "guide1".
        action->setObjectName(QString::fromLatin1(prefixe) + QString::number(entree.panneau));
        action->setData(DonneIndexPourCodeOuvrage(entree.panneau));
        // The data is read at the click, not captured, so a changed value counts: 203 would give
        // index 3.
        QObject::connect(action, &QAction::triggered, menu, [action, commande] {
            // Only the index modulo 100 names the panel.
            if (commande)
                commande(DonneCodeOuvragePourIndex(action->data().toInt() % 100));
        });
    }
}

} // namespace

const std::vector<EntreeOuvrage>& DonneListeDictionnaires(int langue) {
    static const std::vector<EntreeOuvrage> kFrancais = {
        {1, "Définitions"},  {2, "Synonymes"}, {3, "Antonymes"}, {5, "Cooccurrences"}, {14, "Champ lexical"},
        {13, "Conjugaison"}, {6, "Famille"},   {8, "Citations"}, {9, "Historique"},    {12, "Illustrations"}};
    static const std::vector<EntreeOuvrage> kAnglais = {
        {1, "Définitions"},  {2, "Synonymes"}, {5, "Cooccurrences"}, {14, "Champ lexical"},
        {13, "Conjugaison"}, {6, "Famille"},   {8, "Citations"},     {9, "Historique"}};
    return langue == 1 || langue == 3 ? kFrancais : langue == 2 ? kAnglais : kAucun;
}

const std::vector<EntreeOuvrage>& DonneListeGuides(int langue) {
    // Historique and Points de langue must stay last: the English list is this one without its
    // final two entries, 9 of 11.
    static const std::vector<EntreeOuvrage> kFrancais = {
        {1, "Orthographe"}, {2, "Lexique"},     {3, "Grammaire"},       {4, "Syntaxe"},
        {6, "Ponctuation"}, {5, "Style"},       {8, "Rédaction"},       {7, "Typographie"},
        {12, "Phonétique"}, {11, "Historique"}, {9, "Points de langue"}};
    // The English guides have no history and no language-points guide.
    static const std::vector<EntreeOuvrage> kAnglais(kFrancais.begin(), kFrancais.end() - 2);
    return langue == 1 || langue == 3 ? kFrancais : langue == 2 ? kAnglais : kAucun;
}

void RemplisMenuDictionnaires(int langue, QMenu* menu, std::function<void(int)> commande) {
    Remplis(DonneListeDictionnaires(langue), menu, "dictionnaire", commande);
}

void RemplisMenuGuides(int langue, QMenu* menu, std::function<void(int)> commande) {
    Remplis(DonneListeGuides(langue), menu, "guide", commande);
}
