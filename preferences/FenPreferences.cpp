/*
 * Runs the modal settings dialog on a private duplicate of the active settings, made on first
 * access and dropped by raz. raz has to run before a panel can be shown: it empties both sides of
 * the window, then builds the list the other methods rely on. afficherPanneau turns a node of the
 * active settings into a row of that list, while edits go to the copy. OK goes through
 * ValideEtAppliqueReglages and closes from its callback; OK and cancel both end in
 * fermerAvecBoutonCancel, which closes the choosers and has the house panes clean up.
 */
#include "preferences/FenPreferences.h"

#include "application/ReglagesQuillane.h"
#include "fondrel/Reglage.h"
#include "fondation/qt/PolicesQt.h"
#include "fondrel/qt/ConversionsQt.h"
#include "preferences/ListePanneauPreferenceViewController.h"
#include "preferences/PanneauPreferencesMaison.h"
#include "preferences/ValideEtAppliqueReglages.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
FenPreferences* gFenPartagee = nullptr;

// Compares addresses, one level down: an equal node of another tree, or a grandchild, does not
// count as a child.
bool EstEnfantDe(const Reglage& noeud, const Reglage& parent) {
    for (int i = 0; i < parent.DonneNbEnfants(); ++i) {
        if (parent.DonneEnfant(i) == &noeud)
            return true;
    }
    return false;
}
} // namespace

FenPreferences::FenPreferences(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FenPreferences"));
    setWindowTitle(_TrQ("Réglages"));
    setModal(true);
    auto* colonne = new QVBoxLayout(this);
    auto* rangee = new QHBoxLayout;
    monConteneurGauche = new QWidget(this);
    monConteneurGauche->setObjectName(QStringLiteral("conteneurGauche"));
    monConteneurGauche->setFixedWidth(220);
    auto* gauche = new QVBoxLayout(monConteneurGauche);
    gauche->setContentsMargins(0, 0, 0, 0);
    monConteneurDroite = new QWidget(this);
    monConteneurDroite->setObjectName(QStringLiteral("conteneurDroite"));
    monConteneurDroite->setMinimumSize(560, 440);
    rangee->addWidget(monConteneurGauche);
    rangee->addWidget(monConteneurDroite, 1);
    colonne->addLayout(rangee, 1);

    auto* boutons = new QDialogButtonBox(this);
    monBoutonAnnuler = boutons->addButton(_TrQ("Annuler"), QDialogButtonBox::RejectRole);
    monBoutonOK = boutons->addButton(_TrQ("OK"), QDialogButtonBox::AcceptRole);
    monBoutonOK->setDefault(true);
    // The buttons' own clicks are connected, not the box's accepted and rejected signals, so
    // pressing OK closes nothing by itself: boutonOK starts the validation first.
    connect(monBoutonOK, &QPushButton::clicked, this, [this] { boutonOK(); });
    connect(monBoutonAnnuler, &QPushButton::clicked, this, [this] { boutonAnnuler(); });
    colonne->addWidget(boutons);
}

// Members are destroyed in reverse order of declaration, which would free mesReglagesLocaux before
// maListe; the explicit reset turns that round.
FenPreferences::~FenPreferences() {
    // The panel goes before the copy whose nodes it edits.
    maListe.reset();
    if (gFenPartagee == this)
        gFenPartagee = nullptr;
}

FenPreferences* FenPreferences::donneFenPartagee() {
    if (!gFenPartagee)
        gFenPartagee = new FenPreferences;
    return gFenPartagee;
}

void FenPreferences::oublieFenPartagee() {
    delete gFenPartagee;
    gFenPartagee = nullptr;
}

// With no active settings this returns null and keeps nothing, so the next call tries again.
ReglagesQuillane* FenPreferences::reglagesLocaux() const {
    if (!mesReglagesLocaux) {
        if (ReglagesQuillane* actifs = DonneReglagesActifs())
            mesReglagesLocaux = ReglagesQuillane::Duplique(*actifs);
    }
    return mesReglagesLocaux.get();
}

Reglages* FenPreferences::racine() const {
    return reglagesLocaux();
}

bool FenPreferences::validerChangements() {
    return ValideChangementsContexte(*this);
}

void FenPreferences::raz() {
    // A focused control deleted with its panel would report the focus change to the menus while its
    // ancestors are half destroyed (a crash): the focus leaves the panels first.
    if (QWidget* focus = QApplication::focusWidget();
        focus && (monConteneurGauche->isAncestorOf(focus) || monConteneurDroite->isAncestorOf(focus)))
        focus->clearFocus();
    // The list's panel edits the copy: both go, the list first.
    for (QWidget* enfant : monConteneurGauche->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete enfant;
    // Only direct children are listed because deleting one deletes its descendants, which a
    // recursive list would then hold as dangling pointers. Layouts are not widgets, so the left
    // one survives for the addWidget below.
    for (QWidget* enfant : monConteneurDroite->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete enfant;
    maListe.reset();
    monPanneau = nullptr;
    mesReglagesLocaux.reset();

    // The old copy is gone by now, so the first access to the settings through this context
    // duplicates the active ones afresh.
    maListe = ListePanneauPreferenceViewController::listePanneauPreferencesAvecContexte(*this);
    maListe->setConteneurDetails(monConteneurDroite);
    monConteneurGauche->layout()->addWidget(maListe->view());
}

void FenPreferences::afficherPanneau(Reglage* noeud) {
    ReglagesQuillane* actifs = DonneReglagesActifs();
    Reglage* racine = actifs ? actifs->DonneRacineReglages() : nullptr;
    if (!racine || !noeud || !maListe)
        return;
    // Rows count sections and panels alike, from 0: the first section is row 0 and its first panel
    // row 1. With three panels in the first section, the second section is row 4 and its first
    // panel row 5.
    int position = 0;
    for (int s = 0; s < racine->DonneNbEnfants(); ++s) {
        Reglage* section = racine->DonneEnfant(s);
        ++position;
        for (int p = 0; section && p < section->DonneNbEnfants(); ++p) {
            Reglage* panneau = section->DonneEnfant(p);
            // Nodes are matched by address in the active tree, so a node of the edited copy is not
            // found.
            if (panneau == noeud) {
                maListe->afficherPanneau(position);
                return;
            }
            if (noeud->DonneType() == eTypeReglageSousPanneauLangue && EstEnfantDe(*noeud, *panneau)) {
                // The language is set before the panel is shown, so a panel that asks for
                // languePreferee while being built gets this one.
                setLanguePreferee(static_cast<eLangue>(noeud->DonneValeurEntier()));
                maListe->afficherPanneau(position);
                return;
            }
            // A house pane's node ("MenuContextuel", asked for by the agent's menu): its panel.
            if (noeud->DonneType() == eTypeReglagePanneauMaison && EstEnfantDe(*noeud, *panneau)) {
                maListe->afficherPanneau(position);
                return;
            }
            ++position;
        }
    }
}

void FenPreferences::reafficherPanneau() {
    // Read before raz, which destroys the list that knows the selection.
    const auto index = maListe ? maListe->dernierIndexPathSelectionnay() : std::pair<int, int>{-1, -1};
    raz();
    if (index.first >= 0)
        maListe->selectionne(index);
}

void FenPreferences::boutonOK() {
    // A field being edited commits its value.
    setFocus();
    // The window closes from the callback, so it stays open for as long as the callback has not
    // run.
    ValideEtAppliqueReglages(*this, false, [this] { fermerAvecBoutonCancel(false); });
}

TexteAttribue FenPreferences::genereSegment(const UniChaine& texte, bool gras, bool, bool italique) {
    QFont police = DonnePetitePoliceSysteme();
    police.setBold(gras);
    police.setItalic(italique);
    AttributsTexte attributs;
    attributs.police = DepuisQFont(police);
    return TexteAttribue(texte, attributs);
}

namespace {
// Adapts the static hooks to the virtual interface. It has no state, so generateurTexteBalise can
// hand out one shared instance.
class GenerateurFenPreferences : public GenerateurTexteBalise {
public:
    TexteAttribue genereSegment(const UniChaine& texte, bool gras, bool petit, bool italique) const override {
        return FenPreferences::genereSegment(texte, gras, petit, italique);
    }
    bool veutPetitApresMotPrincipalAvecAjout(const UniChaine& ajout) const override {
        return FenPreferences::veutPetitApresMotPrincipalAvecAjout(ajout);
    }
    // The window's texts carry no links.
    std::optional<TexteAttribue> genereLien(const UniChaine&, const UniChaine&, const UniChaine&,
                                            double) const override {
        return std::nullopt;
    }
    std::optional<TexteAttribue> genereLien(const UniChaine&, const UniChaine&, const UniChaine&, double, bool,
                                            bool, bool) const override {
        return std::nullopt;
    }
};
} // namespace

const GenerateurTexteBalise& FenPreferences::generateurTexteBalise() {
    static const GenerateurFenPreferences generateur;
    return generateur;
}

void FenPreferences::fermerAvecBoutonCancel(bool annuler) {
    // The colour and font choosers of the panels would outlive the window they edit for.
    for (QColorDialog* couleurs : findChildren<QColorDialog*>())
        couleurs->close();
    for (QFontDialog* polices : findChildren<QFontDialog*>())
        polices->close();
    for (auto& [nom, panneau] : mesPanneauxMaison) {
        if (panneau)
            panneau->nettoieReglage();
    }
    // The base versions are named explicitly: this class's reject calls back here, so an
    // unqualified call would recurse without end.
    if (annuler)
        QDialog::reject();
    else
        QDialog::accept();
}
