// The search bar of the list of detections: its slide in and out, its focus and the end of a search.
// The filter text itself lives in the controller; the field hands it over at each keystroke through
// the list's bindings.

#include "correcteur/panneaux/BarreRechercheListe.h"
#include "correcteur/panneaux/DetectionsView.h"
#include "correcteur/panneaux/ObjetDetection.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QLayout>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>

namespace {

// The bar shows a moment after the command, so that a second command in between shows it once.
constexpr int kDelaiAffichageMs = 100;
constexpr int kDureeGlissementMs = 250;

} // namespace

void DetectionsView::construisBarreRecherche() {
    maBarreRecherche = new BarreRechercheListe;
    maPlaceBarreRecherche->layout()->addWidget(maBarreRecherche);
    maPlaceBarreRecherche->hide();

    monDelaiRecherche = new QTimer(this);
    monDelaiRecherche->setSingleShot(true);
    monDelaiRecherche->setInterval(kDelaiAffichageMs);
    connect(monDelaiRecherche, &QTimer::timeout, this, [this] { afficheBarreRecherche__(); });

    monGlissementRecherche = new QPropertyAnimation(maBarreRecherche, "margeHautBarreRecherche", this);
    monGlissementRecherche->setDuration(kDureeGlissementMs);
    monGlissementRecherche->setEasingCurve(QEasingCurve::InOutQuad);
    connect(monGlissementRecherche, &QPropertyAnimation::finished, this, [this] {
        if (monGlissementAffiche)
            metsFocusSurChampRecherche();
        else
            maPlaceBarreRecherche->hide();
    });

    // Only the user's typing goes to the filter: the field emptied by the end of a search does not
    // hand the controller a second empty text.
    connect(maBarreRecherche->champ(), &QLineEdit::textEdited, this,
            [this](const QString& texte) { mesBindings->setChaineFiltreListe(DepuisQString(texte)); });
    connect(maBarreRecherche->boutonTermine(), &QPushButton::clicked, this,
            [this] { clicSurTermineRecherche(); });
}

void DetectionsView::actionPanneauRecherche() {
    afficheBarreRecherche();
}

bool DetectionsView::barreRechercheEstAffichee() const {
    return !maPlaceBarreRecherche->isHidden();
}

void DetectionsView::simuleClicSurTermineRecherche() {
    maBarreRecherche->boutonTermine()->click();
}

void DetectionsView::afficheBarreRecherche() {
    // Shown, or about to be: a second command changes nothing.
    if (barreRechercheEstAffichee() || monDelaiRecherche->isActive())
        return;
    monDelaiRecherche->start();
}

void DetectionsView::afficheBarreRecherche__() {
    if (monDemantelement || barreRechercheEstAffichee())
        return;
    maBarreRecherche->setMargeHautBarreRecherche(-BarreRechercheListe::kHauteur);
    maPlaceBarreRecherche->show();
    glisseBarreRecherche(0, true);
}

void DetectionsView::cacheBarreRecherche() {
    // A show still waiting for its delay is called off.
    monDelaiRecherche->stop();
    if (!barreRechercheEstAffichee())
        return;
    maBarreRecherche->champ()->clearFocus();
    glisseBarreRecherche(-BarreRechercheListe::kHauteur, false);
}

void DetectionsView::glisseBarreRecherche(double jusqua, bool affiche) {
    // A slide the other way stops where it is and turns back from there (without its end step).
    monGlissementAffiche = affiche;
    QSignalBlocker silence(monGlissementRecherche);
    monGlissementRecherche->stop();
    silence.unblock();
    monGlissementRecherche->setStartValue(maBarreRecherche->margeHautBarreRecherche());
    monGlissementRecherche->setEndValue(jusqua);
    monGlissementRecherche->start();
}

void DetectionsView::metsFocusSurChampRecherche() {
    maBarreRecherche->champ()->setFocus(Qt::OtherFocusReason);
}

void DetectionsView::clicSurTermineRecherche() {
    // The controller rebuilds the list only when its filter changes.
    maBarreRecherche->champ()->clear();
    mesBindings->setChaineFiltreListe(UniChaine());
    cacheBarreRecherche();
    if (QWidget* table = maPile->currentWidget())
        table->setFocus(Qt::OtherFocusReason);
    centreSelectionDansListe();
}

void DetectionsView::termineAnimationsRecherche() {
    if (monDelaiRecherche->isActive()) {
        monDelaiRecherche->stop();
        afficheBarreRecherche__();
    }
    if (monGlissementRecherche->state() == QAbstractAnimation::Running)
        monGlissementRecherche->setCurrentTime(monGlissementRecherche->duration());
}
