// The dictionaries window's favourites: the page shown added or removed, the favourites button and
// its menu, a favourite chosen in the menu shown again, and the sheet that edits the list.

#include "dictionnaires/fenetre/FenDictionnairesCocoaQt.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/MotFavori.h"
#include "dictionnaires/controle/vues/FenFavoris.h"
#include "fondation/IListeObserver.h"
#include "vitrane/DCBoutonSegmente.h"

#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace {

// The library's favourites changed: the button follows.
class ObservateurFavorisFenetre : public IListeObserver {
public:
    explicit ObservateurFavorisFenetre(FenDictionnairesCocoaQt& fenetre) : maFenetre(fenetre) {}
    void ListeAChange() override { maFenetre.listeDidChange(); }

private:
    FenDictionnairesCocoaQt& maFenetre;
};

// Under the button, two points below it.
void MontreSous(QMenu* menu, QWidget* bouton) {
    // popup returns at once and emits aboutToShow first, so whatever the menu's rebuilding reads
    // must be set before this call. For a button 24 high the menu opens at (0, 26) in the button's
    // coordinates.
    if (menu && bouton)
        menu->popup(bouton->mapToGlobal(QPoint(0, bouton->height() + 2)));
}

} // namespace

void FenDictionnairesCocoaQt::observeFavoris() {
    monCtrlBibliotheque()->MetsObservateur(new ObservateurFavorisFenetre(*this));
    // The observer reports later changes only; this sets the button's first state.
    ajusteEtatFavoris();
}

std::vector<std::shared_ptr<IFavori>> FenDictionnairesCocoaQt::donneFavorisPourLangue(int langue) {
    return DonneFavorisPourLangue(monCtrlBibliotheque()->DonneFavoris(), langue);
}

bool FenDictionnairesCocoaQt::motActuelEstFavori() {
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    return ctrl->EstFavori(ctrl->CreeFavoriCourant());
}

void FenDictionnairesCocoaQt::ajouteAuxFavoris() {
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    ctrl->AjouteFavori(ctrl->CreeFavoriCourant());
}

void FenDictionnairesCocoaQt::retireDesFavoris() {
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    ctrl->RetireFavori(ctrl->CreeFavoriCourant());
}

void FenDictionnairesCocoaQt::toggleElementActuelFavori() {
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    ctrl->BasculeFavori(ctrl->CreeFavoriCourant());
}

void FenDictionnairesCocoaQt::cmdFavoris(QObject* emetteur) {
    // A sender other than the button, or its segment 0, falls through to the toggle below.
    if (emetteur && emetteur == monBoutonFavoris && monBoutonFavoris->selectedSegment() == 1) {
        // The menu part: the favourites of the window's language.
        monBoutonFavoris->setSelectedSegment(-1);
        // Each opening from the button starts again from the window's language. It is set before
        // the popup because menuWillOpen builds the entries from it.
        maLangueMenuFavoris = DonneLangue();
        MontreSous(monMenuFavoris, monBoutonFavoris);
        return;
    }
    toggleElementActuelFavori();
}

void FenDictionnairesCocoaQt::afficherFavorisAutreLangue() {
    // 1 becomes 2, and 2 or any other value becomes 1. Showing the menu again rebuilds it in that
    // language.
    maLangueMenuFavoris = maLangueMenuFavoris == 1 ? 2 : 1;
    MontreSous(monMenuFavoris, monBoutonFavoris);
}

void FenDictionnairesCocoaQt::consulteFavori(const std::vector<std::shared_ptr<IFavori>>& menu, int tag,
                                             bool changeLangue) {
    // The tag is an index into the list filled when the menu was last built.
    if (tag < 0 || tag >= static_cast<int>(menu.size()))
        return;
    // A copy of the shared pointer, so the favourite outlives any change the calls below make to
    // the lists.
    const std::shared_ptr<IFavori> favori = menu[static_cast<std::size_t>(tag)];
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    const auto& favoris = ctrl->DonneFavoris();
    // Removed meanwhile: nothing (the very object, not an equal one).
    const auto* mot = dynamic_cast<const MotFavori*>(favori.get());
    // The find compares shared pointers, hence addresses. A favourite that is not a MotFavori is
    // ignored too.
    if (!mot || std::find(favoris.begin(), favoris.end(), favori) == favoris.end())
        return;
    // The language is in place before the favourite is looked up; results leave it as it is.
    if (changeLangue)
        ctrl->MetsLangue(mot->DonneLangue());
    CtrlBibliothequeImpl::ConsulteFavori(ctrl, favori);
}

void FenDictionnairesCocoaQt::consulterMotFavori(int tag) {
    consulteFavori(mesMotsFavoris, tag, true);
}

void FenDictionnairesCocoaQt::consulterResultatFavori(int tag) {
    consulteFavori(mesResultatsFavoris, tag, false);
}

void FenDictionnairesCocoaQt::ajusteEtatFavoris() {
    // A click flips a checkable button by itself, so its check is always recomputed here from the
    // library.
    if (QToolButton* principal = monBoutonFavoris ? monBoutonFavoris->bouton(0) : nullptr)
        principal->setChecked(motActuelEstFavori());
}

void FenDictionnairesCocoaQt::modifierLesFavoris() {
    // The sheet opens on the language the menu last showed.
    maFenFavoris = FenFavoris::Ouvre(maFenetre, monCtrlBibliotheque(), maLangueMenuFavoris);
    if (maFenFavoris)
        connect(maFenFavoris, &QDialog::finished, this, [this] { favorisSheetDidEnd(); });
}

FenFavoris* FenDictionnairesCocoaQt::fenFavoris() const {
    return maFenFavoris.data();
}

void FenDictionnairesCocoaQt::favorisSheetDidEnd() {
    // From here on fenFavoris() answers null.
    maFenFavoris = nullptr;
}
