/*
 * Two checkable buttons are kept exclusive by hand, without a button group: each change of
 * language goes through ajusteEtatBoutonsPourLangue, which sets both from maLangue. A click takes
 * that path first and then calls the action, so the action already sees the new state. Setting the
 * language from code stops short of the action.
 */
#include "vitrane/DCBasculeLangue.h"

#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

DCBasculeLangue::DCBasculeLangue(int langue, QWidget* parent)
    : QWidget(parent), monBoutonFrancais(new QToolButton(this)), monBoutonAnglais(new QToolButton(this)) {
    auto* disposition = new QHBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    const struct {
        QToolButton* bouton;
        int langue;
        const char* titre;
    } boutons[] = {{monBoutonFrancais, kFrancais, "Français"}, {monBoutonAnglais, kAnglais, "Anglais"}};
    for (const auto& b : boutons) {
        b.bouton->setText(VersQString(_Tr(b.titre, "Bascule de langue")));
        b.bouton->setCheckable(true);
        b.bouton->setAutoRaise(false);
        b.bouton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        b.bouton->setProperty("tag", b.langue);
        // A copy, because b refers to the local table, which is gone by the time a click comes.
        const int l = b.langue;
        connect(b.bouton, &QToolButton::clicked, this, [this, l] { clic(l); });
        disposition->addWidget(b.bouton);
    }
    ajusteEtatBoutonsPourLangue(langue);
}

QToolButton* DCBasculeLangue::bouton(int langue) const {
    return langue == kAnglais ? monBoutonAnglais : monBoutonFrancais;
}

void DCBasculeLangue::ajusteEtatBoutonsPourLangue(int langue) {
    maLangue = langue == kAnglais ? kAnglais : kFrancais;
    monBoutonFrancais->setChecked(maLangue == kFrancais);
    monBoutonAnglais->setChecked(maLangue == kAnglais);
}

void DCBasculeLangue::clic(int langue) {
    // The clicked button has already flipped itself: a click on the language shown has unchecked
    // it, and this checks it again. The action is called in that case too.
    ajusteEtatBoutonsPourLangue(langue);
    if (monAction)
        monAction(langue);
}

// The parent owns the bar and the bar owns the toggle, so deleting the bar deletes both.
DCBasculeLangue* DCBasculeLangue::CreeDansBarre(int langue, int langueAffichee, QWidget* parent, QWidget*& barre) {
    barre = new QWidget(parent);
    barre->setObjectName(QStringLiteral("barreSelectionLangue"));
    auto* rangee = new QVBoxLayout(barre);
    rangee->setContentsMargins(0, 0, 0, 0);
    auto* bascule = new DCBasculeLangue(langue, barre);
    bascule->ajusteEtatBoutonsPourLangue(langueAffichee);
    rangee->addWidget(bascule);
    return bascule;
}
