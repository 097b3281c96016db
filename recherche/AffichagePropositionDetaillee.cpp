/*
 * Presents the detailed proposals popup: it turns the popup's proposals, the typed text and the
 * recent searches into one flat list of typed rows, and answers the table's questions from that
 * list. nouvellesDonnees rebuilds the list; the value, cell, height and selection methods then
 * switch on each row's kind. A chosen proposal goes back to the popup, while the other selectable
 * rows act on their own and return nothing. The search mode lives in the library controller, the
 * language of the results here. The mode rows are real widgets laid over empty cells after each
 * model reset.
 */
#include "recherche/AffichagePropositionDetaillee.h"

#include "recherche/CelluleModesRechercheContient.h"
#include "recherche/CellulesTitreEtResumay.h"
#include "recherche/FenProposition.h"
#include "recherche/PropositionObjC.h"
#include "recherche/PropositionTableView.h"
#include "recherche/QuilTitreEtResumayCell.h"
#include "recherche/ValeursCellules.h"
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "fondation/TaillesControle.h"
#include "fondation/qt/CellulesTable.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondation/qt/ToolTipsAttribues.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/CritereRechercheAvancee.h"
#include "lexivor/CtrlRechercheAvancee.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/PrefsLingPub.h"

#include <QAbstractItemModel>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

namespace {

using Rangee = RangeePropositionDetaillee;
using Type = AffichagePropositionDetaillee::eTypeCellule;

constexpr double kTaille = kTaillePoliceSystemeNormale;
// Separators are a light line; blank spaces the clear colour.
constexpr CouleurRVBA kCouleurSeparateur{230, 230, 230, 255};
// Zero alpha also serves as a signal: the separator's configuration hides the line for a row of
// this colour.
constexpr CouleurRVBA kCouleurTransparente{0, 0, 0, 0};
// Dimmed words ("Tous les résultats", "Mots proches de").
constexpr CouleurRVBA kGrisAttenue{102, 102, 102, 255};
// The letters of an anagram that were not typed.
constexpr CouleurRVBA kGrisLettresAjoutees{153, 153, 153, 255};
constexpr CouleurRVBA kGrisDetail{130, 130, 130, 255};
constexpr CouleurRVBA kBleuChangementLangue{22, 128, 250, 255};
constexpr CouleurRVBA kGrisGroupe{110, 110, 110, 255};

// With no colour given, the style leaves the colour unset instead of forcing black. The anagram
// titles and the bold word of "Mots proches de" rely on this.
AttributsTexte Style(double taille, bool gras, std::optional<CouleurRVBA> couleur) {
    AttributsTexte a;
    a.police = PoliceTexte{UniChaine(), taille, gras ? PoliceTexte::kGraisseGrasse : PoliceTexte::kGraisseNormale};
    a.couleur = couleur;
    return a;
}

// The phrase, then what it applies to in bold.
TexteAttribue TexteEntete(const UniChaine& phrase, const UniChaine& texte) {
    TexteAttribue entete(phrase, Style(kTaille, false, CouleurRVBA::Noir()));
    entete.AjouteFin(texte, Style(kTaille, true, CouleurRVBA::Noir()));
    return entete;
}

TexteAttribue TexteTousLesResultats() {
    return TexteAttribue(_Tr("Tous les résultats"), Style(kTaille, false, kGrisAttenue));
}

// The cells of the rows that are not proposals (kinds 1 to 5), by the view each kind takes.
enum eGenreVue : int {
    // Numbering starts at 1 because the kind function answers 0 for a row that none of these cells
    // draws.
    kVueTexteAttribuay = 1,
    kVueSeparateur = 2,
    // Has no case of its own in the cell factory: it falls to the default there, a plain text cell
    // with a margin of 8 instead of 14.
    kVueGroupe = 3,
    kVueTexteSimple = 4,
    kVueChangementLangue = 5,
};

// A cell that draws nothing: the rows whose widget lies over them, and rows without a cell.
class CelluleVide : public QStyledItemDelegate {
public:
    // Overridden to do nothing, since the base class would paint a background and text beneath the
    // widget.
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}
};

} // namespace

// The controller may be null: the methods here test for it and the popup then works in mode 0.
// monContexte is the context object of the signal connections, so destroying or replacing it cuts
// them.
AffichagePropositionDetaillee::AffichagePropositionDetaillee(CtrlBibliothequeImpl* ctrlBibliotheque)
    : monCtrlBibliotheque(ctrlBibliotheque),
      maCelluleTitreEtResumay(std::make_unique<CelluleTitreEtResumaySemiCompact>()),
      maCelluleModeContient(std::make_unique<CelluleTitreCompact>()),
      maCelluleModeAnagrammes(std::make_unique<CelluleTitreCompact>()),
      maCelluleVide(std::make_unique<CelluleVide>()),
      monContexte(std::make_unique<QObject>()) {
    maCelluleTitreEtResumay->setObjectName(QStringLiteral("CelluleTitreEtResumay"));
    maCelluleModeContient->setObjectName(QStringLiteral("CelluleModeContient"));
    maCelluleModeAnagrammes->setObjectName(QStringLiteral("CelluleModeAnagrammes"));
    maCelluleTitreEtResumay->MetsMargeGauche(14);
    maCelluleTitreEtResumay->MetsMargeDroite(14);
    for (CelluleTitreCompact* cellule : {maCelluleModeContient.get(), maCelluleModeAnagrammes.get()}) {
        cellule->MetsMargeGauche(14);
        cellule->MetsMargeDroite(14);
    }

    // Builds the widget for a row kind. It captures nothing, so whatever depends on a particular
    // row has to be set in the configuration step below.
    mesCellulesVues = std::make_unique<DelegueCellulesVues>([](int genre) -> CelluleTableVue* {
        switch (genre) {
        case kVueTexteAttribuay: {
            auto* cellule = new CelluleTexteAttribuay;
            cellule->MetsMargeGauche(14);
            return cellule;
        }
        case kVueSeparateur: {
            auto* cellule = new CelluleSeparateur;
            // A line of the row's colour rather than the platform's sunken one.
            if (QFrame* trait = cellule->DonneTrait()) {
                // Without its frame the widget is only a background one pixel high;
                // autoFillBackground paints it with the palette's Window colour, which the
                // configuration sets from the row.
                trait->setFrameShape(QFrame::NoFrame);
                trait->setFixedHeight(1);
                trait->setAutoFillBackground(true);
            }
            return cellule;
        }
        case kVueTexteSimple: {
            auto* cellule = new CelluleTexteSimple;
            cellule->MetsMargeGauche(14);
            return cellule;
        }
        case kVueChangementLangue: {
            auto* cellule = new CelluleChangementDeLangue;
            cellule->MetsMargeGauche(14);
            cellule->MetsMargeDroite(14);
            // The label shows Ctrl+Shift+L in the platform's notation. traiteEvenementClavier
            // tests the same keys, so the two must change together.
            if (ChampTexte* raccourci = cellule->DonneChampRaccourcis())
                raccourci->MetsTexte(DepuisQString(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L).toString(QKeySequence::NativeText)));
            return cellule;
        }
        default: {
            auto* cellule = new CelluleTexteSimple;
            cellule->MetsMargeGauche(8);
            return cellule;
        }
        }
    });
    // Maps a row to the view that draws it. The table may ask about an index the list no longer
    // has, hence the range test; 0 means no view, as for proposals and mode rows.
    mesCellulesVues->MetsGenre([this](const QModelIndex& index) {
        if (!EstDansLesRangees(index.row()))
            return 0;
        const Rangee& r = RangeeA(index.row());
        switch (r.typeCellule) {
        case kTypeEntete: return int{kVueTexteAttribuay};
        // The advanced action, "Mots proches de", mixes grey and bold in its title and takes the
        // attributed text cell; the other actions take the plain one.
        case kTypeAction: return r.estRechercheAvancee ? int{kVueTexteAttribuay} : int{kVueTexteSimple};
        case kTypeSeparateur: return int{kVueSeparateur};
        case kTypeGroupe: return int{kVueGroupe};
        case kTypeChangementLangue: return int{kVueChangementLangue};
        default: return 0;
        }
    });
    // Only separators have something to adjust for each row. The cast filters out the other cells,
    // and the range test guards against an index from before the last rebuild.
    mesCellulesVues->MetsConfiguration([this](CelluleTableVue& cellule, const QModelIndex& index) {
        auto* separateur = dynamic_cast<CelluleSeparateur*>(&cellule);
        if (!separateur || !separateur->DonneTrait() || !EstDansLesRangees(index.row()))
            return;
        const CouleurRVBA couleur = RangeeA(index.row()).couleur.value_or(kCouleurTransparente);
        QFrame* trait = separateur->DonneTrait();
        QPalette palette = trait->palette();
        palette.setColor(QPalette::Window, VersQColor(couleur));
        trait->setPalette(palette);
        // A blank space is a separator row too: it keeps its height but its line is hidden.
        // Visibility is set both ways, so a cell configured again for a coloured row shows its
        // line.
        trait->setVisible(couleur.alpha != 0);
    });

    // Without a controller the mode and the language keep their initial values from the class.
    if (monCtrlBibliotheque) {
        MetsModeCompact(monCtrlBibliotheque->DonneModeRecherche());
        maLangueResultats = monCtrlBibliotheque->DonneLangue();
    }
}

AffichagePropositionDetaillee::~AffichagePropositionDetaillee() {
    // The table may keep the search-modes cell a while longer: it must not call a presenter gone.
    if (!maFen || !maFen->DonneTable() || !maFen->DonneTable()->model())
        return;
    // Walks the rows of the model rather than mesRangees, since the widgets belong to the table.
    // The cast skips rows without a widget or with another one. The "contient" cell needs no such
    // step: its signal is tied to monContexte, which goes away with the presenter.
    PropositionTableView& table = *maFen->DonneTable();
    for (int i = 0; i < table.model()->rowCount(); ++i)
        if (auto* cellule = qobject_cast<CelluleModesRecherche*>(table.indexWidget(table.model()->index(i, 0))))
            cellule->MetsDelegate(nullptr);
}

std::unique_ptr<AffichagePropositionDetaillee> AffichagePropositionDetaillee::presentationPropositionAvecCtrlBibliotheque(
    CtrlBibliothequeImpl* ctrlBibliotheque) {
    return std::make_unique<AffichagePropositionDetaillee>(ctrlBibliotheque);
}

// Mode 0 shows proposals as title and summary at the detailed height; any other mode uses the
// compact height. It has to be called whenever the mode changes, since tableViewHeightOfRow reads
// the stored height.
void AffichagePropositionDetaillee::MetsModeCompact(int mode) {
    maCelluleCompacte = mode != 0;
    maHauteurCelluleProposition = maCelluleCompacte ? kHauteurPropositionCompacte : kHauteurPropositionDetaillee;
}

// ---- Rows

Rangee AffichagePropositionDetaillee::dictionaryAvecChaine(const TexteAttribue& texte, int modeRecherche,
                                                          const UniChaine& vedette) {
    // The displayed text and the searched text are kept apart: "Mot contient abc" is shown, but
    // `vedette` holds only "abc". Choosing the row launches an advanced search with `vedette` and
    // `modeRecherche`.
    Rangee r;
    r.typeCellule = kTypeEntete;
    r.chaineAttribuay = texte;
    r.vedette = vedette;
    r.modeRecherche = static_cast<unsigned>(modeRecherche);
    return r;
}

// No height is stored, so tableViewHeightOfRow falls back on kHauteurSeparateurDefaut.
Rangee AffichagePropositionDetaillee::dictionaryAvecSeparateur() {
    Rangee r;
    r.typeCellule = kTypeSeparateur;
    r.couleur = kCouleurSeparateur;
    return r;
}

Rangee AffichagePropositionDetaillee::dictionaryAvecSeparateurDeHauteur(double hauteur) {
    Rangee r = dictionaryAvecSeparateur();
    r.hauteur = hauteur;
    return r;
}

// Same kind as a separator, so it cannot be selected either; only the clear colour makes it a gap.
Rangee AffichagePropositionDetaillee::dictionaryAvecEspaceBlancDeHauteur(double hauteur) {
    Rangee r;
    r.typeCellule = kTypeSeparateur;
    r.couleur = kCouleurTransparente;
    r.hauteur = hauteur;
    return r;
}

Rangee AffichagePropositionDetaillee::dictionaryAvecNomDeGroupe(const UniChaine& nom) {
    Rangee r;
    r.typeCellule = kTypeGroupe;
    r.chaine = nom;
    return r;
}

// The action receives the chosen row when it runs, which lets one handler serve several rows, as
// the recent searches do through `index`.
Rangee AffichagePropositionDetaillee::dictionaryAvecTitre(const TexteAttribue& titre, Rangee::Action action,
                                                         bool estRechercheAvancee) {
    Rangee r;
    r.typeCellule = kTypeAction;
    r.chaineAttribuay = titre;
    r.action = std::move(action);
    r.estRechercheAvancee = estRechercheAvancee;
    return r;
}

Rangee AffichagePropositionDetaillee::dictionaryAvecActionChangementDeLangue(const TexteAttribue& titre,
                                                                            Rangee::Action action) {
    Rangee r;
    r.typeCellule = kTypeChangementLangue;
    r.chaineAttribuay = titre;
    r.action = std::move(action);
    return r;
}

Rangee AffichagePropositionDetaillee::dictionaryAvecRequeteDictionnaire(const RequeteDictionnaireImpl& requete,
                                                                       int index) {
    // `index` is the request's position in the controller's list, which rechercheRecente hands
    // back to relaunch it. It is not the row's place on screen.
    Rangee r = dictionaryAvecTitre(TexteAttribue(requete.DonneTitreAffiche().ConsolideBlancs()),
                                   [this](const Rangee& rangee) { rechercheRecente(rangee); }, false);
    r.index = index;
    return r;
}

void AffichagePropositionDetaillee::ajouteSeparateur() { mesRangees.push_back(dictionaryAvecSeparateur()); }

// Works on a copy so that the popup's own proposal keeps its title. Only the RangeeProposition
// part is assigned; the fields added by the detailed row keep their defaults.
Rangee AffichagePropositionDetaillee::dictPropositionAnagrammeAvecDict(const RangeeProposition& rangee) const {
    Rangee copie;
    static_cast<RangeeProposition&>(copie) = rangee;
    if (!copie.detaillee)
        return copie;
    // The letters typed decide which letters of the title count as added, so they are read from
    // the field at each rebuild; without a field the text is empty.
    const UniChaine tapee = maFen && maFen->monChamp() ? DepuisQString(maFen->monChamp()->text()) : UniChaine();
    TexteAttribue titre(InterfaceAnalex::ColorieChainePropositionAnagramme(tapee, copie.detaillee->titre.DonneTexte()),
                        Style(kTaille, true, std::nullopt));
    // The helper above marks letters with the "no-b" tag. The title starts bold with no colour,
    // and only the marked letters then get the grey.
    appliquerStyle(titre, Style(kTaille, true, kGrisLettresAjoutees), UniChaine(u"no-b"));
    copie.detaillee->titre = std::move(titre);
    return copie;
}

// ---- Building

void AffichagePropositionDetaillee::nouvellesDonnees() {
    // The list is rebuilt from nothing each time. Without a popup it stays empty, without even the
    // closing space.
    mesRangees.clear();
    mesRangees.reserve(20);
    if (!maFen)
        return;
    QLineEdit* champ = maFen->monChamp();
    // When this property is set on the field, the rows tied to typing are left out: the mode rows,
    // the suggestions, the "all results" rows and the change of language.
    const bool jeton = champ && champ->property("affichageJeton").toBool();
    UniChaine s = champ ? DepuisQString(champ->text()) : UniChaine();
    const int mode = modeRecherche();
    const std::vector<RangeeProposition>& propositions = maFen->mesDonnees();
    const bool deuxLangues = PrefsLingPub::Commun()->SontDeuxLanguesDisponibles();

    // The row of search modes needs some text to apply to. The row itself holds only its kind:
    // PlaceCellulesModes lays the widget over it later.
    if (!jeton && !s.EstVide()) {
        mesRangees.push_back(Rangee{});
        mesRangees.back().typeCellule = kTypeModesRecherche;
        mesRangees.push_back(dictionaryAvecSeparateurDeHauteur(1));
    }

    // Anagram mode: up to four groups of results, each with its own heading.
    if (mode == 10) {
        bool entete = !jeton;
        // With the property set, the header appears only if the current request is an anagram
        // search and the field's text has no wildcard. `s` then becomes the short form of the
        // criteria, so the header names what was searched.
        if (jeton && monCtrlBibliotheque) {
            const CritereRechercheAvancee::Pointeur criteres = monCtrlBibliotheque->DonneRequeteCourante().DonneCritere();
            if (criteres && criteres->EstRechercheAnagrammes() && !InterfaceAnalex::VedetteContientJokers(s)) {
                entete = true;
                s = CtrlRechercheAvancee::PreteFormeAbregee(criteres, true, true);
            }
        }
        if (entete && !s.EstVide()) {
            mesRangees.push_back(dictionaryAvecEspaceBlancDeHauteur(7));
            mesRangees.push_back(dictionaryAvecChaine(TexteEntete(_Tr("Anagrammes de "), s), 10, s));
        }
        // An empty group adds nothing at all, neither separator nor heading. Otherwise the
        // separator comes first, which keeps the groups apart without leaving one after the last.
        const auto ajouteGroupe = [&](const std::vector<RangeeProposition>& groupe, const UniChaine& nom) {
            if (groupe.empty())
                return;
            ajouteSeparateur();
            mesRangees.push_back(dictionaryAvecNomDeGroupe(nom));
            for (const RangeeProposition& r : groupe)
                mesRangees.push_back(dictPropositionAnagrammeAvecDict(r));
        };
        ajouteGroupe(propositions, _Tr("Complètes"));
        if (!jeton) {
            ajouteGroupe(maFen->anagrammesPartielles(), _Tr("Partielles"));
            ajouteGroupe(maFen->anagrammesLettresBlanches(), _Tr("Avec lettres ajoutées"));
            ajouteGroupe(maFen->anagrammesSubstitutions(), _Tr("Avec substitutions"));
            const bool desAnagrammes = !propositions.empty() || !maFen->anagrammesPartielles().empty() ||
                                       !maFen->anagrammesLettresBlanches().empty() ||
                                       !maFen->anagrammesSubstitutions().empty();
            // Offered when at least one of the four groups has a result; the row repeats the
            // header's text and mode 10, so choosing it launches the same advanced search.
            if (!s.EstVide() && desAnagrammes) {
                ajouteSeparateur();
                mesRangees.push_back(dictionaryAvecChaine(TexteTousLesResultats(), 10, s));
            }
        }
    } else if (mode == 3 || mode == 6 || mode == 9) {
        const UniChaine phrase = mode == 3 ? _Tr("Mot commence par ") : mode == 6 ? _Tr("Mot contient ") : _Tr("Mot se termine par ");
        const UniChaine groupe = mode == 3 ? _Tr("Commence par") : mode == 6 ? _Tr("Contient") : _Tr("Se termine par");
        // Value carried by the header and by "Tous les résultats" and passed to the advanced
        // search: 3 gives 1, 6 gives 4 and 9 gives 7. The popup's own mode is unchanged.
        const int modeLarge = mode - 2;
        if (!jeton && !s.EstVide()) {
            mesRangees.push_back(Rangee{});
            mesRangees.back().typeCellule = kTypeModesContient;
            mesRangees.push_back(dictionaryAvecEspaceBlancDeHauteur(7));
            mesRangees.push_back(dictionaryAvecChaine(TexteEntete(phrase, s), modeLarge, s));
        }
        // The results and their heading appear even when the property is set; only the rows that
        // repeat the typed text are held back.
        if (!propositions.empty()) {
            ajouteSeparateur();
            mesRangees.push_back(dictionaryAvecNomDeGroupe(groupe));
            for (const RangeeProposition& r : propositions) {
                Rangee proposition;
                static_cast<RangeeProposition&>(proposition) = r;
                mesRangees.push_back(std::move(proposition));
            }
            if (!jeton && !s.EstVide()) {
                ajouteSeparateur();
                mesRangees.push_back(dictionaryAvecChaine(TexteTousLesResultats(), modeLarge, s));
            }
        }
    } else if (!propositions.empty() && !jeton) {
        // Any other mode, when there are proposals: suggestions under one heading.
        mesRangees.push_back(dictionaryAvecEspaceBlancDeHauteur(7));
        mesRangees.push_back(dictionaryAvecNomDeGroupe(
            deuxLangues ? (maLangueResultats == 1 ? _Tr("Suggestions\u00A0(français)") : _Tr("Suggestions\u00A0(anglais)"))
                        : _Tr("Suggestions")));
        for (const RangeeProposition& r : propositions) {
            Rangee proposition;
            static_cast<RangeeProposition&>(proposition) = r;
            mesRangees.push_back(std::move(proposition));
        }
        // Only the first suggestion decides whether close words are offered. The branch requires a
        // non-empty list, so there is a first one.
        const RangeeProposition& premiere = propositions.front();
        if (premiere.proposition && premiere.proposition->ADesMotsProches()) {
            ajouteSeparateur();
            AttributsTexte noir;
            noir.couleur = CouleurRVBA::Noir();
            // The tags travel inside the translated sentence, so a translation may move the words
            // around and each part still gets its style. The text replaces {1} first, then the two
            // tagged parts are styled.
            TexteAttribue texte(sdd::Remplis(_Tr("<attenue>Mots proches de</attenue> <vedette>{1}</vedette>"), {s}), noir);
            AttributsTexte attenue;
            attenue.couleur = kGrisAttenue;
            appliquerStyle(texte, attenue, UniChaine(u"attenue"));
            appliquerStyle(texte, Style(kTaille, true, std::nullopt), UniChaine(u"vedette"));
            mesRangees.push_back(dictionaryAvecTitre(texte, [this](const Rangee& r) { tousLesResultats(r); }, true));
        }
    }

    // Outside the branches above, so the other language stays within reach even when this one gave
    // no proposal. The label names the language to switch to, not the current one.
    if (deuxLangues && !jeton && !s.EstVide()) {
        ajouteSeparateur();
        AttributsTexte bleu;
        bleu.couleur = kBleuChangementLangue;
        mesRangees.push_back(dictionaryAvecActionChangementDeLangue(
            TexteAttribue(maLangueResultats == 1 ? _Tr("Afficher les résultats anglais")
                                                 : _Tr("Afficher les résultats français"),
                          bleu),
            [this](const Rangee&) { afficheResultatsAutreLangue(); }));
    }

    // Recent searches come last. If nothing stands above them, a blank space takes the place of
    // the separator, which would otherwise open the list.
    if (monAfficherRecherchesRecentes && monCtrlBibliotheque) {
        if (!mesRangees.empty())
            ajouteSeparateur();
        else
            mesRangees.push_back(dictionaryAvecEspaceBlancDeHauteur(7));
        const std::list<RequeteDictionnaireImpl>& recentes = monCtrlBibliotheque->DonneRequetesRecentes();
        if (!recentes.empty()) {
            mesRangees.push_back(dictionaryAvecNomDeGroupe(_Tr("Recherches récentes")));
            int index = static_cast<int>(recentes.size());
            // Walks the list from its end, so the last entry is shown first, while `index` counts
            // down to match the forward position: three requests give 2, 1, 0. The count goes down
            // before the validity test, so a skipped request does not shift the numbers of the
            // others.
            for (auto it = recentes.rbegin(); it != recentes.rend(); ++it) {
                --index;
                Rangee r = dictionaryAvecRequeteDictionnaire(*it, index);
                // A request that does not read has no title to show.
                if (it->EstValide() && !r.chaineAttribuay->EstVide())
                    mesRangees.push_back(std::move(r));
            }
            ajouteSeparateur();
            mesRangees.push_back(dictionaryAvecTitre(TexteAttribue(_Tr("Effacer les recherches récentes")),
                                                     [this](const Rangee& r) { effacerRecherchesRecentes(r); }, false));
        } else {
            mesRangees.push_back(dictionaryAvecNomDeGroupe(_Tr("Aucune recherche récente")));
        }
    }

    // Closing margin, added whatever came before: with a popup attached the list is not empty,
    // even with no proposals at all.
    mesRangees.push_back(dictionaryAvecEspaceBlancDeHauteur(6));
}

std::vector<AttributsColonne> AffichagePropositionDetaillee::attributsColonnes() {
    AttributsColonne colonne;
    colonne.identificateur = QString::fromLatin1(kCleIPDetaillee);
    colonne.grandeurColonne = 1;
    colonne.masqueRedimensionnement = 1;
    // The cell is created with the given parent, which owns it. It serves as the column's
    // fallback, since tableViewViewForTableColumnRow names a cell for each row.
    colonne.classeColonne = [](QObject* parent) { return new QuilTitreEtResumaySemiCompactCell(parent); };
    return {colonne};
}

AttributsTable AffichagePropositionDetaillee::attributsTable() {
    AttributsTable table;
    table.hauteurLigne = kHauteurPropositionDetaillee;
    table.largeur = kLargeur;
    return table;
}

int AffichagePropositionDetaillee::modeRecherche() {
    return monCtrlBibliotheque ? monCtrlBibliotheque->DonneModeRecherche() : 0;
}

// No selection (-1) counts as a proposal, while an index past the rows does not. Headers, actions
// and separators answer false.
bool AffichagePropositionDetaillee::estPropositionAtIndex(int rangee) {
    if (rangee == -1)
        return true;
    return EstDansLesRangees(rangee) && RangeeA(rangee).typeCellule == kTypeProposition;
}

unsigned AffichagePropositionDetaillee::typeCelluleAvecRangee(int rangee) const {
    return EstDansLesRangees(rangee) ? RangeeA(rangee).typeCellule : 0;
}

// ---- The table

int AffichagePropositionDetaillee::numberOfRowsInTableView(PropositionTableView&) {
    return static_cast<int>(mesRangees.size());
}

// The type held by the QVariant depends on the row: a map for a proposal, an attributed text for
// headers, actions and group names, nothing for separators and mode rows, which draw no text.
QVariant AffichagePropositionDetaillee::tableViewObjectValue(PropositionTableView&, int, int rangee) {
    if (!EstDansLesRangees(rangee))
        return QVariant();
    const Rangee& r = RangeeA(rangee);
    switch (r.typeCellule) {
    case kTypeProposition: {
        if (!r.detaillee)
            return QVariant();
        // The title, followed by the information line.
        InfosDetaillees infos = *r.detaillee;
        // The information line is joined to the title on a copy, then cleared from its own field
        // so the cell's value does not carry it separately. The stored row is unchanged, so
        // repeated calls do not add the line twice.
        if (infos.cardinalitay && !infos.cardinalitay->EstVide())
            infos.titre.AjouteFin(*infos.cardinalitay);
        infos.cardinalitay.reset();
        QVariantMap valeur = PropositionObjC::DonneValeurCellule(infos);
        if (modeRecherche() == 10) {
            // In anagram mode the detail is the length of the form: a form of seven characters
            // shows 7, and a row without a form shows 0.
            const long n = r.forme ? r.forme->Longueur() : 0;
            valeur[QString::fromLatin1(kCleDetail)] = QVariant::fromValue(
                TexteAttribue(UniChaine(std::to_string(n).c_str()), Style(kTaillePoliceSystemePetite, false, kGrisDetail)));
        }
        return valeur;
    }
    case kTypeEntete:
    case kTypeAction:
    case kTypeChangementLangue:
        return r.chaineAttribuay ? QVariant::fromValue(*r.chaineAttribuay) : QVariant();
    case kTypeGroupe:
        return QVariant::fromValue(TexteAttribue(r.chaine, Style(kTaillePoliceSystemePetite, true, kGrisGroupe)));
    default:
        return QVariant();
    }
}

// Never null, so the table has no need of the column's own cell. The pointers stay owned by the
// presenter.
QAbstractItemDelegate* AffichagePropositionDetaillee::tableViewViewForTableColumnRow(PropositionTableView&, int,
                                                                                     int rangee) {
    if (!EstDansLesRangees(rangee))
        return maCelluleVide.get();
    switch (RangeeA(rangee).typeCellule) {
    case kTypeProposition:
        // The mode is read when the cell is asked for, so the same rows change appearance after a
        // change of mode.
        switch (modeRecherche()) {
        case 0: return maCelluleTitreEtResumay.get();
        case 10: return maCelluleModeAnagrammes.get();
        // The compact line of the fragment modes, also for a mode no cell offers.
        default: return maCelluleModeContient.get();
        }
    case kTypeEntete:
    case kTypeSeparateur:
    case kTypeGroupe:
    case kTypeAction:
    case kTypeChangementLangue:
        return mesCellulesVues.get();
    default:
        // Mode rows land here: their widget lies on top and the cell beneath must draw nothing.
        return maCelluleVide.get();
    }
}

// A row out of range gets the current height of a proposal. Proposals follow the mode, separators
// carry their own height, and the other kinds are fixed.
std::optional<double> AffichagePropositionDetaillee::tableViewHeightOfRow(PropositionTableView&, int rangee) {
    if (!EstDansLesRangees(rangee))
        return maHauteurCelluleProposition;
    const Rangee& r = RangeeA(rangee);
    switch (r.typeCellule) {
    case kTypeProposition: return maHauteurCelluleProposition;
    case kTypeEntete:
    case kTypeGroupe:
    case kTypeAction:
    case kTypeChangementLangue: return 18.0;
    case kTypeSeparateur: return r.hauteur.value_or(kHauteurSeparateurDefaut);
    case kTypeModesRecherche: return 29.0;
    case kTypeModesContient: return 19.0;
    default: return maHauteurCelluleProposition;
    }
}

bool AffichagePropositionDetaillee::tableViewShouldSelectRow(PropositionTableView&, int rangee) {
    if (!EstDansLesRangees(rangee))
        return false;
    const Rangee& r = RangeeA(rangee);
    switch (r.typeCellule) {
    case kTypeProposition:
    // A header can be selected because choosing it launches its search.
    case kTypeEntete: return true;
    case kTypeAction:
    case kTypeChangementLangue: return validateItemProposition(r);
    default: return false;
    }
}

// ---- Hooks of the popup

int AffichagePropositionDetaillee::indexSelectionInitialAvecTableView(PropositionTableView& table) {
    // The first selectable row, which need not be a proposal: blank spaces, separators, group
    // names and mode rows are passed over, and a header counts.
    return PremiereRangeeSelectionnable(table, static_cast<int>(mesRangees.size()));
}

std::optional<RangeeProposition> AffichagePropositionDetaillee::propositionAvecSelectionTableView(
    PropositionTableView& table, const UniChaine&) {
    // Nothing selected means the initial choice, so Enter works before the user has moved in the
    // list. If no row can be selected either, the range test below ends the method with nothing.
    int index = table.DonnePremiereRangeeSelectionnee();
    if (index == kAucuneRangee)
        index = indexSelectionInitialAvecTableView(table);
    if (!EstDansLesRangees(index))
        return std::nullopt;
    // A copy: what the row does may rebuild the rows.
    const Rangee rangee = RangeeA(index);
    switch (rangee.typeCellule) {
    case kTypeAction:
    case kTypeChangementLangue:
        if (rangee.action) {
            // Set before the action, because the action may say otherwise:
            // afficheResultatsAutreLangue puts it back to false to keep the popup open. In the
            // other order that answer would be lost.
            monFermeApresAction = true;
            rangee.action(rangee);
        }
        return std::nullopt;
    case kTypeEntete: {
        if (!monCtrlBibliotheque)
            return std::nullopt;
        // The search starts from here with the row's text and mode, in the language of the
        // results; nothing is returned, so the popup has no proposal to pass on.
        auto criteres = std::make_shared<CritereGroupeRechercheAvancee>();
        criteres->Remplis(rangee.vedette, static_cast<int>(rangee.modeRecherche));
        CtrlBibliothequeImpl::LanceRechercheAvancee(criteres, maLangueResultats, monCtrlBibliotheque->DonneLiens());
        return std::nullopt;
    }
    case kTypeProposition:
        // Keeps only the part the popup knows; the kind, the action and the layout fields are
        // dropped.
        return static_cast<const RangeeProposition&>(rangee);
    default:
        return std::nullopt;
    }
}

// Drops a temporary switch made by afficheResultatsAutreLangue and returns to the library's
// language.
void AffichagePropositionDetaillee::reinitialiseLangueActive() {
    if (monCtrlBibliotheque)
        maLangueResultats = monCtrlBibliotheque->DonneLangue();
}

bool AffichagePropositionDetaillee::traiteEvenementClavier(QKeyEvent& evenement) {
    const Qt::KeyboardModifiers modificateurs = evenement.modifiers();
    // Both Ctrl and Shift must be held; further modifiers are not looked at. False leaves the
    // event to whoever forwarded it.
    if (!modificateurs.testFlag(Qt::ControlModifier) || !modificateurs.testFlag(Qt::ShiftModifier) ||
        evenement.key() != Qt::Key_L)
        return false;
    afficheResultatsAutreLangue();
    return true;
}

// Answers true even without a popup, so the field does not act on Enter itself.
bool AffichagePropositionDetaillee::actionToucheEntree() {
    if (maFen)
        maFen->choisirSelection();
    return true;
}

void AffichagePropositionDetaillee::actionEnvoyerChaine(const UniChaine& texte) {
    // Appli::OuvreDictionnaires through the library's side of the application.
    if (monCtrlBibliotheque)
        monCtrlBibliotheque->DonneLiens().OuvreDictionnaires(0, texte, nullptr, OptionRecherche());
}

void AffichagePropositionDetaillee::setMaFen(FenProposition* fen) {
    AffichageProposition::setMaFen(fen);
    // The new context object destroys the old one and with it the connection to the previous
    // popup's model, whose resets would otherwise keep placing widgets. With a null popup the
    // method stops just after, leaving no connection.
    monContexte = std::make_unique<QObject>();
    if (!fen || !fen->DonneTable() || !fen->DonneTable()->model())
        return;
    // After the table's own reset, which drops the widgets it held.
    QObject::connect(fen->DonneTable()->model(), &QAbstractItemModel::modelReset, monContexte.get(),
                     [this] { PlaceCellulesModes(); });
}

void AffichagePropositionDetaillee::PlaceCellulesModes() {
    if (!maFen || !maFen->DonneTable())
        return;
    PropositionTableView& table = *maFen->DonneTable();
    const int mode = modeRecherche();
    // Bounded by both counts, since the model and the list may differ in length for a moment. Only
    // the two mode kinds get a widget, and setIndexWidget hands its ownership to the table.
    for (int i = 0; i < static_cast<int>(mesRangees.size()) && i < table.model()->rowCount(); ++i) {
        const QModelIndex index = table.model()->index(i, 0);
        switch (mesRangees[static_cast<std::size_t>(i)].typeCellule) {
        case kTypeModesRecherche: {
            auto* cellule = new CelluleModesRecherche;
            cellule->setObjectName(QStringLiteral("CelluleModesRecherche"));
            cellule->MetsModeRecherche(mode);
            // A plain pointer back to the presenter in a widget the table owns; the destructor
            // clears it for cells that are still there.
            cellule->MetsDelegate(this);
            cellule->MetsMargeGauche(10);
            table.setIndexWidget(index, cellule);
            break;
        }
        case kTypeModesContient: {
            auto* cellule = new CelluleModesRechercheContient;
            cellule->setObjectName(QStringLiteral("CelluleModesRechercheContient"));
            cellule->MetsModeRecherche(mode);
            // This cell reports through a signal instead of a delegate. With monContexte as
            // context the connection ends with the presenter or with a change of popup.
            QObject::connect(cellule, &CelluleModesRechercheContient::modeRechercheDidChange, monContexte.get(),
                             [this](CelluleModesRechercheContient* c) { modeRechercheDidChange(*c); });
            table.setIndexWidget(index, cellule);
            break;
        }
        default:
            break;
        }
    }
}

// ---- What the rows do

void AffichagePropositionDetaillee::rechercheRecente(const Rangee& rangee) {
    // The index is optional: only rows made from a recent request carry one, and another row does
    // nothing here.
    if (monCtrlBibliotheque && rangee.index)
        monCtrlBibliotheque->RelanceRequeteRecente(*rangee.index);
}

void AffichagePropositionDetaillee::effacerRecherchesRecentes(const Rangee&) {
    if (monCtrlBibliotheque)
        monCtrlBibliotheque->EffaceRequetesRecentes();
}

void AffichagePropositionDetaillee::tousLesResultats(const Rangee&) {
    const int langue = maLangueResultats;
    // Needs a launcher and a field. The text is read from the field at the moment of the choice,
    // not from the row, which stores no text to search.
    if (!monLanceNouvelleRecherche || !maFen || !maFen->monChamp())
        return;
    // An unknown-word lookup: the page that lists the close words.
    OptionRecherche options;
    options.drapeaux[4] = true;
    options.langue = static_cast<eLangue>(langue);
    monLanceNouvelleRecherche(DepuisQString(maFen->monChamp()->text()), 0, options);
}

void AffichagePropositionDetaillee::afficheResultatsAutreLangue() {
    // Keeps the popup open, since the user is to see the other language's results in it. This
    // overrides the true set just before the row's action.
    monFermeApresAction = false;
    // Changed before the request, because nouvellesDonnees takes its heading and its switch label
    // from this value when the results arrive. The library's own language is left as it is.
    maLangueResultats = autreLangue();
    if (maFen && maFen->monDeleguay())
        maFen->monDeleguay()->fenPropositionDemandeDesPropositionsPourAvecLangue(*maFen, maFen->chaineRecherche(),
                                                                                 maLangueResultats);
}

// ---- The mode rows

void AffichagePropositionDetaillee::modeRechercheDidChange(CelluleModesRecherche& cellule) {
    // Called by the main mode cell through the delegate. The cast selects the interface overload,
    // which does the work for both kinds of cell; without it the call would choose this same
    // overload again.
    modeRechercheDidChange(static_cast<const ICelluleModesRecherche&>(cellule));
}

void AffichagePropositionDetaillee::modeRechercheDidChange(const ICelluleModesRecherche& cellule) {
    // Read into a local first: the refresh below may reset the table, which drops the widgets it
    // holds, this cell among them.
    const int mode = cellule.DonneModeRecherche();
    if (monCtrlBibliotheque)
        monCtrlBibliotheque->MetsModeRecherche(mode);
    // The controller's mode and the row height are both set before the refresh, since the rebuilt
    // rows and their heights are read from them.
    MetsModeCompact(mode);
    if (!maFen)
        return;
    maFen->rafraichisPropositions();
    // The field's placeholder names the new mode, seen once the field is empty.
    if (QLineEdit* champ = maFen->monChamp())
        champ->setPlaceholderText(VersQString(DonneNomModeRecherche(static_cast<unsigned>(mode))));
}
