#pragma once

// PageOutlineFiltree: what the pages whose results are an outline of senses, categories and entries
// share (the co-occurrences, the lexical field): the outline, its filter bar (a text field, the count
// text of the rows that pass, the button of the options bar), the options bar (degree and value
// pop-ups, its close button), and the revealer in the outline's header that opens or closes every
// row. The page lays these out; this base keeps them in step:
//  - the filter field and the pop-ups are bound both ways to the data source's three search values
//    (a change of either side shows on the other; the outline reloads, which filters);
//  - the pop-ups' tooltips follow the masks;
//  - the count text follows the outline's filter passes (its own outline's only: a neighbouring page's
//    outline filters other rows);
//  - a rebuild replaces the root under one deferred reload, with the delegate detached.
//
// Main thread only.

#include "dictionnaires/fenetre/pages/PageOuvrageWeb.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>

class BoutonXCocoa;
class CouleurFondView;
class DOutlineView;
class DOutlineViewDataSource;
class DOutlineViewDelegate;
class EtatDOutlineView;
class FondOptionsCocoa;
class LigneDOV;
class QComboBox;
class QLabel;
class QLineEdit;
class InterfaceAnalex_MotResultat;
class QMenu;
class QPushButton;
class QToolButton;
class QVariant;

// The help texts of the pop-ups and their items, by mask (each page has its own words for them); the
// co-occurrences' by default.
struct BullesFiltresOutline {
    std::uint32_t valeurToutes = 19;
    std::uint32_t valeurPositive = 20;
    std::uint32_t valeurNegative = 21;
    std::uint32_t degreTous = 22;
    std::uint32_t degreFort = 23;
    std::uint32_t degreFaible = 24;
};

class PageOutlineFiltree : public PageOuvrageWeb {
    Q_OBJECT
public:
    // Degree and value masks as the pop-ups name them.
    static constexpr int kDegreFaible = 4;
    static constexpr int kDegreFort = 8;
    static constexpr int kValeurNegative = 1;
    static constexpr int kValeurPositive = 2;

    using BullesFiltres = BullesFiltresOutline;

    // The controls are made here, children of `parent` until the page lays them out; the source and
    // the delegate are the page's (not owned: children of the page's view).
    PageOutlineFiltree(DOutlineViewDataSource* source, DOutlineViewDelegate* delegate, QWidget* parent,
                       const BullesFiltres& bulles = BullesFiltres());
    ~PageOutlineFiltree() override;

    DOutlineView* maListeView() const { return monOutline; }
    DOutlineViewDataSource* monDataSource() const { return maSource; }
    QToolButton* devoileur() const { return monDevoileur; }
    QLineEdit* champRecherche() const { return monChampRecherche; }
    QLabel* monTexteNbCombis() const { return monTexteNb; }
    QPushButton* boutonOptions() const { return monBoutonOptions; }
    BoutonXCocoa* boutonX() const { return monBoutonX; }
    QComboBox* boutonDegre() const { return monBoutonDegre; }
    QComboBox* boutonValeur() const { return monBoutonValeur; }
    FondOptionsCocoa* monFondOptions() const { return maBarreOptions; }
    CouleurFondView* monFondRecherche() const { return maBarreRecherche; }

    // ---- The revealer
    bool devoileurActif() const;
    bool devoileurOuvert() const;
    // The revealer's action, and the window's command to open or close every row (which comes with no
    // sender): the window's command switches the revealer first. On: every row opens with all its
    // descendants, the first data row is selected when none is; off: the root's children close.
    void basculeDevoileur(QObject* sender);
    // The revealer's state and its tooltip (17 on, 18 off).
    void metsDevoileur(bool ouvert);

    // ---- The filter and the options bar
    // Puts the focus in the filter field (the window's search command on this page).
    void focusSurFiltre();

    // ---- The window's commands: the filter's focus and the revealer.
    bool ExecuteCommandePage(eCommandePage commande) override;
    std::optional<EtatDevoileur> DonneEtatDevoileur() override;
    // Shows or hides the options bar; hiding lifts the degree and value filters.
    void afficheBarreOptions(bool montre);
    void toggleBarreOptions();
    void toggleBarreOptionsX();
    // The count text: empty while no filter is set; "{1} résultat(s)" for the number of data rows that
    // passed the last filter pass.
    void ajusteTexteNbCombis(std::uint64_t cardinalitay);
    static UniChaine TexteNbCombis(bool filtreVide, std::uint64_t cardinalitay);
    // The help text shown on a pop-up for a mask.
    std::uint32_t BulleValeur(std::int64_t masque) const;
    std::uint32_t BulleDegre(std::int64_t masque) const;

    // ---- Context menus
    // Copies of the outline's own menu's items (the window's template of the tables' menus) at the end
    // of `menu`: "copy:" copies the selected rows, any other item triggers its model.
    void ajouteElementsMenuOutline(QMenu* menu);
    // The context menu of a row whose word is `mot` (null: none) and its text `texte`: the lookups of the
    // word in the work `type`, then in the definitions when that title differs (the window's titles,
    // word in bold), the replace item, a separator, then the outline's own items. The menu belongs to
    // the page and is made again at each opening; null when it has no item.
    QMenu* menuRechercheLigne(const InterfaceAnalex_MotResultat* mot, const UniChaine& texte, int type);

    // ---- Rebuilding
    // Steps of every rebuild: the delegate detached, the root given to the data source under one
    // deferred reload with the sort emptied and put back (one descriptor on "Force", descending, with
    // `selectionDeDefaut` or when the outline had none), the filter text emptied and, while the
    // options bar is hidden, both masks 0; the delegate attached again.
    void remplaceRacine(std::shared_ptr<LigneDOV> racine, bool selectionDeDefaut);

    // ---- States: the filter values and the outline's own state
    struct EtatFiltre {
        UniChaine chaine;
        std::int32_t degre = 0;
        std::int32_t valeur = 0;
    };
    EtatFiltre donneEtatFiltre() const;
    void metsEtatFiltre(const EtatFiltre& filtre);

protected:
    // The revealer follows the header's height.
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void MetsAJourBulles();
    void MetsAJourControles();
    void PlaceDevoileur();

    BullesFiltres mesBulles;
    QPointer<QMenu> monMenuLigne;
    DOutlineViewDataSource* maSource;
    DOutlineViewDelegate* monDelegate;
    DOutlineView* monOutline;
    QToolButton* monDevoileur;
    CouleurFondView* maBarreRecherche;
    QLineEdit* monChampRecherche;
    QLabel* monTexteNb;
    QPushButton* monBoutonOptions;
    FondOptionsCocoa* maBarreOptions;
    BoutonXCocoa* monBoutonX;
    QComboBox* monBoutonDegre;
    QComboBox* monBoutonValeur;
};
