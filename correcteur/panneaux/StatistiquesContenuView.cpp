/*
 * Shows eight figures about the text and works out a cost from a rate, a unit and a currency. The
 * constructor builds the boxes, setFiltre loads the stored calculator values into the fields, and
 * rafraichirAffichage fetches the counts, recomputes the total and rewrites the labels.
 * calculeTotal also stores the rate it reads, so it must not run from a refresh before setFiltre
 * has filled the amount field; monCalculPret guards this. Unit and currency are read back from the
 * user defaults, not from the pop-ups, so a choice has to be stored before the total is computed.
 */
#include "correcteur/panneaux/StatistiquesContenuView.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/fenetre/qt/IFenCorrecteurCocoa.h"
#include "correcteur/panneaux/CalculCout.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/PrefsLingPub.h"
#include "vitrane/DCRectangleArrierePlan.h"
#include "vitrane/FontesNommees.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>

namespace {

// The calculator's values for the session when the window keeps no user defaults.
class DefautsLocaux : public IDefautsUtilisateur {
public:
    sdd::Valeur DonneObjet(const UniChaine& cle) const override {
        // A key that was never set gives a default Valeur, and the lookup adds no entry to the
        // map.
        const auto it = mesValeurs.find(cle.u16());
        return it == mesValeurs.end() ? sdd::Valeur() : it->second;
    }
    void MetsObjet(const UniChaine& cle, const sdd::Valeur& valeur) override {
        mesValeurs[cle.u16()] = valeur;
    }

private:
    std::map<std::u16string, sdd::Valeur> mesValeurs;
};

constexpr const char* kContexteUnite = "Unité du calcul du coût";

// A stored single-precision rate with the digits it was typed with (0.1, not 0.100000001…).
double TauxAffiche(double taux) {
    // Written as a negated test so that NaN, which fails both comparisons, is returned unchanged
    // too. It also keeps values beyond the range of float away from the cast below.
    if (!(taux >= 0.0 && taux <= static_cast<double>(std::numeric_limits<float>::max())))
        return taux;
    char tampon[32];
    // Writes the shortest digits that identify the float, then reads them as a double: 0.1f
    // widened is 0.10000000149…, its shortest text is "0.1", and the result is the double 0.1. The
    // 32 characters are ample for such a text.
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, static_cast<float>(taux));
    double lu = taux;
    std::from_chars(tampon, fin.ptr, lu);
    return lu;
}

} // namespace

StatistiquesContenuView::StatistiquesContenuView(QWidget* parent) : PanneauDetails(parent) {
    initPrivay();
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(12, 12, 12, 12);
    colonne->setSpacing(12);

    // Builds one box for the figures premier to dernier and fills their places in mesNombres and
    // mesTextes. Rows start again at 0 in each box: figure 5 is on row 0 of the second one. The
    // two calls below must cover 0 to 7, since rafraichirAffichage writes to all eight.
    const auto boite = [&](DCRectangleArrierePlan*& rect, int premier, int dernier) {
        rect = new DCRectangleArrierePlan(this);
        rect->setContentViewMargins(10, 6);
        auto* grille = new QGridLayout(rect->contenu());
        grille->setContentsMargins(0, 0, 0, 0);
        grille->setHorizontalSpacing(8);
        grille->setVerticalSpacing(4);
        for (int i = premier; i <= dernier; ++i) {
            mesNombres[i] = new QLabel(rect->contenu());
            mesNombres[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            mesNombres[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
            mesTextes[i] = new QLabel(rect->contenu());
            grille->addWidget(mesNombres[i], i - premier, 0);
            grille->addWidget(mesTextes[i], i - premier, 1);
        }
        grille->setColumnStretch(1, 1);
        colonne->addWidget(rect);
    };
    boite(monRectComptes, 0, 4);
    boite(monRectLongueurs, 5, 7);

    monRectCalcul = new DCRectangleArrierePlan(this);
    monRectCalcul->setContentViewMargins(10, 6);
    auto* calcul = new QVBoxLayout(monRectCalcul->contenu());
    calcul->setContentsMargins(0, 0, 0, 0);
    maLigneCalcul = new QHBoxLayout;
    maLigneCalcul->setSpacing(6);
    monChampMontant = new QLineEdit(monRectCalcul->contenu());
    monChampMontant->setObjectName(QStringLiteral("monChampMontant"));
    monChampMontant->setAlignment(Qt::AlignRight);
    monChampMontant->setMaximumWidth(90);
    monChampDevise = new QComboBox(monRectCalcul->contenu());
    monChampDevise->setObjectName(QStringLiteral("monChampDevise"));
    for (const UniChaine& devise : calcul_cout::DonneDevises())
        monChampDevise->addItem(VersQString(devise));
    monChampPar = new QLabel(monRectCalcul->contenu());
    monChampFrequence = new QComboBox(monRectCalcul->contenu());
    monChampFrequence->setObjectName(QStringLiteral("monChampFrequence"));
    calcul->addLayout(maLigneCalcul);
    auto* ligneTotal = new QHBoxLayout;
    monChampEgal = new QLabel(monRectCalcul->contenu());
    monChampTotal = new QLabel(monRectCalcul->contenu());
    monChampTotal->setObjectName(QStringLiteral("monChampTotal"));
    monChampTotal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ligneTotal->addWidget(monChampEgal);
    ligneTotal->addWidget(monChampTotal, 1);
    calcul->addLayout(ligneTotal);
    colonne->addWidget(monRectCalcul);
    colonne->addStretch(1);

    // The boxes' titles in the interface's header face.
    const QFont titres = FonteAvecNom(UniChaine::DepuisUTF8("HelveticaNeue"), 0, 14.0);
    for (DCRectangleArrierePlan* rect : {monRectComptes, monRectLongueurs, monRectCalcul})
        rect->champTitre()->setFont(titres);

    construisTextes();
    disposeCalcul();

    // textEdited and activated are sent for the user's actions alone, so the values that setFiltre
    // puts in the fields do not come back here as changes to store.
    connect(monChampMontant, &QLineEdit::textEdited, this, [this] { calculeTotal(); });
    connect(monChampFrequence, &QComboBox::activated, this, [this](int index) {
        calcul_cout::MetsUnite(defauts(), index);
        calculeTotal();
    });
    connect(monChampDevise, &QComboBox::activated, this, [this](int index) {
        // The currency is stored as its text, the unit above as its index in the pop-up.
        calcul_cout::MetsDevise(defauts(), DepuisQString(monChampDevise->itemText(index)));
        calculeTotal();
    });
}

StatistiquesContenuView::~StatistiquesContenuView() = default;

void StatistiquesContenuView::initPrivay() {
    mesStatsContenu = sStatsContenu();
}

// The window's defaults are looked up at each call and win when they exist. Otherwise a local
// store is made on first need and kept by the panel; its values are lost with the panel and are
// not copied to the window's defaults.
IDefautsUtilisateur& StatistiquesContenuView::defauts() {
    if (fenCorrecteur())
        if (IDefautsUtilisateur* d = fenCorrecteur()->defautsUtilisateur())
            return *d;
    if (!mesDefautsLocaux)
        mesDefautsLocaux = std::make_unique<DefautsLocaux>();
    return *mesDefautsLocaux;
}

void StatistiquesContenuView::construisTextes() {
    monRectComptes->setTitle(_TrQ("Décompte"));
    monRectLongueurs->setTitle(_TrQ("Longueurs moyennes"));
    monRectCalcul->setTitle(_TrQ("Calcul du coût"));
    monChampPar->setText(_TrQ("par", kContexteUnite));
    monChampEgal->setText(_TrQ("Total\u00a0:", kContexteUnite));
    // Read before clear(), which resets the index to -1. On the first call the pop-up is still
    // empty, so the index is -1 and the default unit is taken.
    const int unite = monChampFrequence->currentIndex();
    monChampFrequence->clear();
    // The order is part of the stored data, because the index is what is saved: 2 means "mot". It
    // differs from the order of the figures, where sentences are 1 and not 3.
    for (const char* texte :
         {"caractère (avec espaces)", "caractère (sans espaces)", "mot", "phrase", "paragraphe"})
        monChampFrequence->addItem(_TrQ(texte, kContexteUnite));
    monChampFrequence->setCurrentIndex(unite < 0 ? calcul_cout::kUniteParDefaut : unite);
}

QLocale StatistiquesContenuView::LocaleMontants() {
    return Traductions::DonneLanguePourApplicationCourante() == kAnglais
               ? QLocale(QLocale::English, QLocale::UnitedStates)
               : QLocale(QLocale::French, QLocale::France);
}

QString StatistiquesContenuView::EcrisMontant(double montant) {
    // Rounds to cents first, then writes as few digits as needed: 12.346 becomes 12.35, and 2.50
    // is written "2,5" in French and "2.5" in English.
    const double arrondi = std::round(montant * 100.0) / 100.0;
    return LocaleMontants().toString(arrondi, 'f', QLocale::FloatingPointShortest);
}

double StatistiquesContenuView::LisMontant(const QString& texte) {
    const QString nettoye = texte.trimmed();
    bool lu = false;
    // The interface language's format is tried first, then the C format, so "2,5" and "2.5" both
    // give 2.5 in French. The order matters: "2,500" is 2.5 in French but 2500 in English.
    double montant = LocaleMontants().toDouble(nettoye, &lu);
    if (!lu)
        montant = QLocale::c().toDouble(nettoye, &lu);
    // The finite test is needed because texts such as "inf" and "nan" can be read successfully as
    // numbers.
    return lu && std::isfinite(montant) ? montant : 0.0;
}

// Can be called again at will: deleting a layout item does not delete its widget, so the same four
// widgets are put back in the new order.
void StatistiquesContenuView::disposeCalcul() {
    // In English the currency comes before the amount; in French after it.
    while (maLigneCalcul->count() > 0)
        delete maLigneCalcul->takeAt(0);
    const bool anglais = Traductions::DonneLanguePourApplicationCourante() == kAnglais;
    maLigneCalcul->addWidget(anglais ? static_cast<QWidget*>(monChampDevise) : monChampMontant);
    maLigneCalcul->addWidget(anglais ? static_cast<QWidget*>(monChampMontant) : monChampDevise);
    maLigneCalcul->addWidget(monChampPar);
    maLigneCalcul->addWidget(monChampFrequence, 1);
}

void StatistiquesContenuView::setFiltre(const Prisme* filtre) {
    PanneauDetails::setFiltre(filtre);
    IDefautsUtilisateur& d = defauts();
    // Repairs before the reads below. The number of entries in the pop-up is passed as the number
    // of units, so construisTextes must have filled it.
    calcul_cout::RepareDefauts(d, PrefsLingPub::Commun()->DonneDeviseParDefaut(), monChampFrequence->count());
    monChampDevise->setCurrentText(VersQString(calcul_cout::DonneDevise(d)));
    monChampFrequence->setCurrentIndex(calcul_cout::DonneUnite(d));
    disposeCalcul();
    monChampMontant->setText(EcrisMontant(TauxAffiche(calcul_cout::DonneTaux(d))));
    // Set once the field holds the stored rate. An earlier calculeTotal would read an empty field
    // as 0 and store that over the user's rate.
    monCalculPret = true;
}

void StatistiquesContenuView::calculeTotal() {
    IDefautsUtilisateur& d = defauts();
    const double taux = LisMontant(monChampMontant->text());
    calcul_cout::MetsTaux(d, taux);
    // For example, a rate of 0.1 per word and 2000 words give 200, which is then written in the
    // language's format and joined to the currency.
    const double total = calcul_cout::CalculeTotal(taux, calcul_cout::DonneUnite(d), mesStatsContenu);
    monChampTotal->setText(VersQString(CtrlCorrecteurImpl::DonneChaineMontant(
        DepuisQString(EcrisMontant(total)), calcul_cout::DonneDevise(d))));
}

void StatistiquesContenuView::rafraichirAffichage() {
    // Without a controller the last counts are kept. They are fetched before calculeTotal, which
    // multiplies by them.
    if (ctrlCorrecteur())
        ctrlCorrecteur()->DonneStatsContenu(mesStatsContenu);
    if (monCalculPret)
        calculeTotal();
    // The two arrays go in step: entry i of each describes figure i. Entries 0 to 4 are shown in
    // the first box and 5 to 7 in the second.
    const UniChaine* nombres[8] = {&mesStatsContenu.chNbParags,     &mesStatsContenu.chNbPhrases,
                                   &mesStatsContenu.chNbMots,       &mesStatsContenu.chNbCarSansEsp,
                                   &mesStatsContenu.chNbCarac,      &mesStatsContenu.chNbPhrParParag,
                                   &mesStatsContenu.chNbMotsParPhr, &mesStatsContenu.chNbCarParMot};
    const UniChaine* textes[8] = {&mesStatsContenu.texteNbParag,    &mesStatsContenu.texteNbPhrases,
                                  &mesStatsContenu.texteNbMots,     &mesStatsContenu.texteNbCarSansEsp,
                                  &mesStatsContenu.texteNbCarac,    &mesStatsContenu.textePhrParParag,
                                  &mesStatsContenu.texteMotsParPhr, &mesStatsContenu.texteCarParMot};
    for (int i = 0; i < 8; ++i) {
        mesNombres[i]->setText(VersQString(*nombres[i]));
        mesTextes[i]->setText(VersQString(*textes[i]));
    }
    PanneauDetails::rafraichirAffichage();
}

void StatistiquesContenuView::langueAChange() {
    // Keeps the chosen unit while its names are replaced; the refresh then rewrites the total and
    // the labels of the figures.
    construisTextes();
    rafraichirAffichage();
    PanneauDetails::langueAChange();
}
