/*
 * Shows the free-search panel and links its controls to the controller and the prism settings.
 * Return in the field passes the text to the controller, then runs the search; a click on an
 * option writes the settings, stores them and runs the search again. The number of results is not
 * returned by the search: rafraichirAffichage asks the controller for it. Each option state is
 * held in a member and in its check box, and signals keep the two equal. Access to the controller
 * and the preferences goes through small virtual methods that cope with a missing object.
 */
#include "correcteur/panneaux/RechercheLibreView.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/panneaux/QuilPanneauReglages.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Prisme.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

InspectionRechercheLibreView::InspectionRechercheLibreView(QWidget* parent)
    : PanneauDetails(parent), monChampRecherche(new QLineEdit(this)), monNombreResultats(new QLabel(this)),
      monOptionMotEntier(new QCheckBox(VersQString(_Tr("Mot entier")), this)),
      monOptionSensibleALaCasse(new QCheckBox(VersQString(_Tr("Respecter la casse")), this)),
      monOptionFlexions(new QCheckBox(VersQString(_Tr("Inclure les flexions")), this)) {
    // The field, the three options under it, then the results line.
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(10, 10, 10, 10);
    disposition->setSpacing(6);
    monChampRecherche->setPlaceholderText(VersQString(_Tr("Rechercher")));
    monChampRecherche->setClearButtonEnabled(true);
    disposition->addWidget(monChampRecherche);
    for (QWidget* vue :
         {static_cast<QWidget*>(monOptionMotEntier), static_cast<QWidget*>(monOptionSensibleALaCasse),
          static_cast<QWidget*>(monOptionFlexions), static_cast<QWidget*>(monNombreResultats)})
        QuilPanneauReglages::setControlSize(kTailleControlePetite, vue);
    auto* options = new QVBoxLayout();
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(2);
    options->addWidget(monOptionMotEntier);
    auto* flexions = new QHBoxLayout();
    // The inflections depend on whole word: indented under it.
    flexions->setContentsMargins(18, 0, 0, 0);
    flexions->addWidget(monOptionFlexions);
    options->addLayout(flexions);
    options->addWidget(monOptionSensibleALaCasse);
    disposition->addLayout(options);
    disposition->addWidget(monNombreResultats);
    disposition->addStretch(1);
    prendsReglages();
}

InspectionRechercheLibreView::~InspectionRechercheLibreView() = default;

void InspectionRechercheLibreView::setTextSizeMultiplier(double facteur) {
    if (facteur == textSizeMultiplier())
        return;
    PanneauDetails::setTextSizeMultiplier(facteur);
    // The field follows the panel's font; the options and the results line have the small size of
    // their own, each grown by the factor. The layout takes their new heights.
    QFont police = DonnePoliceSysteme(kTailleControleNormale);
    // Starts from the system font at each call, not from the font now in use, so factors do not
    // pile up: with a 10-point font, 1.5 and then 2 give 15 and then 20, not 30.
    police.setPointSizeF(police.pointSizeF() * facteur);
    monChampRecherche->setFont(police);
    QFont petite = DonnePoliceSysteme(kTailleControlePetite);
    petite.setPointSizeF(petite.pointSizeF() * facteur);
    for (QWidget* vue :
         {static_cast<QWidget*>(monOptionMotEntier), static_cast<QWidget*>(monOptionSensibleALaCasse),
          static_cast<QWidget*>(monOptionFlexions), static_cast<QWidget*>(monNombreResultats)})
        vue->setFont(petite);
    if (layout())
        layout()->invalidate();
}

// Meant to run once, from the constructor: a second call would double the connections, and one
// click would then search twice.
void InspectionRechercheLibreView::prendsReglages() {
    // These calls come before the connections, so a signal sent here reaches no check box. That is
    // why the boxes are set by hand further down.
    setMotEntierCochay(Prisme::ReglageMotEntier());
    setCasseCochay(Prisme::ReglageRespecterCasse());
    setFlexionsCochay(Prisme::ReglageFlexions());
    monNombreResultats->clear();
    monOptionMotEntier->setToolTip(VersQString(Prisme::DonneAideReglageMotEntier()));
    monOptionSensibleALaCasse->setToolTip(VersQString(Prisme::DonneAideReglageRespecterCasse()));
    monOptionFlexions->setToolTip(VersQString(Prisme::DonneAideReglageFlexions()));

    // Each button and its property follow each other; the inflections are usable only with whole word.
    monOptionMotEntier->setChecked(monMotEntier);
    monOptionSensibleALaCasse->setChecked(maCasse);
    monOptionFlexions->setChecked(mesFlexions);
    monOptionFlexions->setEnabled(monMotEntier);
    // A property change ticks its box, and the box's toggled signal calls the setter back. The
    // exchange stops there, because the setter returns at once when it already holds the value.
    connect(this, &InspectionRechercheLibreView::motEntierCochayChange, monOptionMotEntier,
            &QCheckBox::setChecked);
    connect(this, &InspectionRechercheLibreView::casseCochayChange, monOptionSensibleALaCasse,
            &QCheckBox::setChecked);
    connect(this, &InspectionRechercheLibreView::flexionsCochayChange, monOptionFlexions,
            &QCheckBox::setChecked);
    // Drives the enabled state, not the tick: when whole word is taken off, the inflections box
    // goes grey but keeps its tick, and has it still when whole word comes back.
    connect(this, &InspectionRechercheLibreView::motEntierCochayChange, monOptionFlexions,
            &QCheckBox::setEnabled);
    // A click emits toggled before clicked, so the members are already up to date when the click
    // handler below reads them.
    connect(monOptionMotEntier, &QCheckBox::toggled, this, &InspectionRechercheLibreView::setMotEntierCochay);
    connect(monOptionSensibleALaCasse, &QCheckBox::toggled, this,
            &InspectionRechercheLibreView::setCasseCochay);
    connect(monOptionFlexions, &QCheckBox::toggled, this, &InspectionRechercheLibreView::setFlexionsCochay);
    // The user's clicks (not the changes made by the program) change the settings.
    for (QCheckBox* option : {monOptionMotEntier, monOptionSensibleALaCasse, monOptionFlexions})
        connect(option, &QCheckBox::clicked, this, [this] { changementParametresRecherche(); });
    connect(monChampRecherche, &QLineEdit::returnPressed, this, [this] { recherche(); });
}

void InspectionRechercheLibreView::setMotEntierCochay(bool coche) {
    if (coche == monMotEntier)
        return;
    // Stored before the signal: a slot that reads the property sees the new state, and the call
    // back from the check box ends at the test above.
    monMotEntier = coche;
    emit motEntierCochayChange(coche);
}

void InspectionRechercheLibreView::setCasseCochay(bool coche) {
    if (coche == maCasse)
        return;
    maCasse = coche;
    emit casseCochayChange(coche);
}

// Accepts true even with whole word off; the dependence between the two is applied when the
// settings are written.
void InspectionRechercheLibreView::setFlexionsCochay(bool coche) {
    if (coche == mesFlexions)
        return;
    mesFlexions = coche;
    emit flexionsCochayChange(coche);
}

void InspectionRechercheLibreView::recherche() {
    // The text must reach the controller first, since the search call takes no argument. An empty
    // field is passed on too.
    metsChaineRecherche(DepuisQString(monChampRecherche->text()));
    effectuerRecherche();
}

void InspectionRechercheLibreView::changementParametresRecherche() {
    Prisme::MetsReglageMotEntier(monMotEntier);
    Prisme::MetsReglageRespecterCasse(maCasse);
    // Whatever the inflections button still shows, they go with whole word only.
    Prisme::MetsReglageFlexions(monMotEntier && mesFlexions);
    // Comes after the three writes, because it takes the values from Prisme and not from this
    // panel.
    stockeReglagesPrismes();
    effectuerRecherche();
}

void InspectionRechercheLibreView::effectuerRecherche() {
    effectueRechercheControleur();
}

void InspectionRechercheLibreView::rafraichirAffichage() {
    // Tests the text now in the field, not the one last searched, so a cleared field empties the
    // line at the next refresh whatever the count.
    if (monChampRecherche->text().isEmpty()) {
        monNombreResultats->clear();
    } else {
        const int n = nombreCasPrisme();
        if (n > 0)
            monNombreResultats->setText(VersQString(UniChaine::DonneNombreFormatay(n, kLangueIndefinie) +
                                                    UniChaine(u" ") + _TrP("résultat", "résultats", n)));
        else
            monNombreResultats->setText(VersQString(_Tr("Aucun résultat")));
    }
    PanneauDetails::rafraichirAffichage();
}

void InspectionRechercheLibreView::panneauEstAffichay() {
    DCPanneauGlissant::panneauEstAffichay();
    monChampRecherche->setFocus(Qt::OtherFocusReason);
}

void InspectionRechercheLibreView::metsChaineRecherche(const UniChaine& texte) {
    if (CtrlCorrecteurImpl* controleur = ctrlCorrecteur())
        controleur->MetsChaineRecherche(texte);
}

void InspectionRechercheLibreView::effectueRechercheControleur() {
    if (CtrlCorrecteurImpl* controleur = ctrlCorrecteur())
        controleur->EffectueRecherche();
}

int InspectionRechercheLibreView::nombreCasPrisme() const {
    CtrlCorrecteurImpl* controleur = ctrlCorrecteur();
    return controleur ? controleur->DonneNombreCasPrisme(filtre()) : 0;
}

// Without an application object or preferences nothing is stored and no error is raised; the
// values already written to Prisme stay as they are.
void InspectionRechercheLibreView::stockeReglagesPrismes() {
    if (Appli* appli = Appli::DonneAppli())
        if (Prefs* prefs = appli->DonnePrefs())
            prefs->MetsValeur(Prisme::AdaptateurReglPrisme());
}
