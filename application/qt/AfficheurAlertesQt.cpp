/*
 * Shows alerts as message boxes and turns the pressed button into one flag of the caller's button
 * set. Affiche and AfficheRappel block: they build the box on the stack, Prepare ties it to its
 * window, and Execute adds the buttons, runs it and reads the answer. Demande takes the
 * non-blocking road through OuvreQuestion when there is a user and a parent window, and otherwise
 * falls back on Affiche. Both roads share AjouteBoutons and DonneReponse, so a flag means the same
 * in each.
 */
#include "application/qt/AfficheurAlertesQt.h"

#include "application/Appli.h"
#include "application/FenAlerte.h"
#include "application/Prefs.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/DAlerteCentrageNatif.h"
#include "vitrane/SansUtilisateur.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace {

// A title supplied by the caller wins. Without one, only the cancel flag has its own word and any
// other flag reads "OK", so a set with several such flags needs titles to tell them apart.
QString DonneTitreBouton(unsigned drapeau, const BoutonsAlerte& boutons) {
    for (const BoutonTitre& titre : boutons.titres) {
        if (titre.drapeau == drapeau)
            return VersQString(titre.titre);
    }
    if (drapeau == kBoutonAnnuler)
        return VersQString(_Tr("Annuler"));
    return VersQString(_Tr("OK"));
}

// The buttons of the set, each with its flag.
std::map<QAbstractButton*, unsigned> AjouteBoutons(QMessageBox& boite, const BoutonsAlerte& boutons) {
    std::map<QAbstractButton*, unsigned> drapeaux;
    // The bit is shifted until it drops off the top of the unsigned and becomes 0, so buttons are
    // added from the lowest flag to the highest: a set of 640 adds 128, then 512.
    for (unsigned bit = 1; bit != 0; bit <<= 1) {
        if ((boutons.jeu & bit) == 0)
            continue;
        const QMessageBox::ButtonRole role =
            bit == boutons.annulation ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        QPushButton* bouton = boite.addButton(DonneTitreBouton(bit, boutons), role);
        drapeaux[bouton] = bit;
        if (bit == boutons.parDefaut)
            boite.setDefaultButton(bouton);
        // Escape and the window's close button then count as this button. When one flag is both
        // default and cancel, its button takes both parts.
        if (bit == boutons.annulation)
            boite.setEscapeButton(bouton);
    }
    return drapeaux;
}

// The flag of the button pressed, or the cancel flag.
unsigned DonneReponse(const QMessageBox& boite, const std::map<QAbstractButton*, unsigned>& drapeaux,
                      const BoutonsAlerte& boutons) {
    // clickedButton() is null when no button was pressed; null is not a key of the map, so the
    // lookup ends in the cancel flag.
    auto trouve = drapeaux.find(boite.clickedButton());
    return trouve == drapeaux.end() ? boutons.annulation : trouve->second;
}

// Builds the box and runs it.
unsigned Execute(QMessageBox& boite, const BoutonsAlerte& boutons) {
    const auto drapeaux = AjouteBoutons(boite, boutons);
    // The value exec() returns is ignored: for buttons added with a title and a role it is opaque,
    // so the answer is read from the clicked button.
    boite.exec();
    return DonneReponse(boite, drapeaux, boutons);
}

void Prepare(QMessageBox& boite, FenAlerte* parent, const DAlerteInfo& info) {
    if (parent && parent->DonneFenetre()) {
        // Qt::Dialog must be passed again here: setParent resets the window flags, and without it
        // the box would be embedded in the parent as a plain child widget.
        boite.setParent(parent->DonneFenetre(), Qt::Dialog);
        boite.setWindowModality(Qt::WindowModal);
    }
    PrepareBoiteAlerte(boite, info);
}

} // namespace

unsigned AfficheurAlertesQt::Affiche(FenAlerte* parent, const DAlerteInfo& info,
                                     const BoutonsAlerte& boutons) {
    if (EstSansUtilisateur()) {
        NoteAlerteSansUtilisateur(info.DonneMessage(), info.DonneExplication());
        return boutons.parDefaut;
    }
    QMessageBox boite;
    Prepare(boite, parent, info);
    return Execute(boite, boutons);
}

unsigned AfficheurAlertesQt::AfficheRappel(FenAlerte* parent, const DAlerteInfo& info, int,
                                           const UniChaine& cle, bool, unsigned boutonA, unsigned boutonB) {
    Prefs* prefs = Appli::DonneAppli() ? Appli::DonneAppli()->DonnePrefs() : nullptr;
    if (prefs && !cle.EstVide()) {
        // This comes before the test for a run without a user, so a remembered answer also spares
        // the note on the error stream. The stored integer is returned as it is, without comparing
        // it with boutonA and boutonB; a value of another type is ignored and the question is
        // asked.
        const sdd::Valeur retenue = prefs->DonneValeurUtilisateur(cle);
        if (retenue.EstEntier())
            return static_cast<unsigned>(retenue.DonneEntier());
    }
    BoutonsAlerte boutons;
    // With boutonA 128 and boutonB 512, the set is 640, the default 128 and cancel 512. With
    // boutonB 0, cancelling gives the default; with both 0, the set, default and cancel are all
    // kBoutonOK.
    boutons.jeu = boutonA | boutonB;
    boutons.parDefaut = boutonA ? boutonA : kBoutonOK;
    boutons.annulation = boutonB ? boutonB : boutons.parDefaut;
    if (boutons.jeu == 0)
        boutons.jeu = kBoutonOK;
    // Nothing is remembered: nobody ticked the box.
    if (EstSansUtilisateur()) {
        NoteAlerteSansUtilisateur(info.DonneMessage(), info.DonneExplication());
        return boutons.parDefaut;
    }
    QMessageBox boite;
    Prepare(boite, parent, info);
    auto* case_ = new QCheckBox(VersQString(_Tr("Ne plus afficher ce message")));
    boite.setCheckBox(case_);
    const unsigned reponse = Execute(boite, boutons);
    // The box owns the check box and is still in scope, so the pointer is valid here. A ticked box
    // stores whichever answer was given, the cancel flag included.
    if (prefs && !cle.EstVide() && case_->isChecked())
        prefs->MetsValeurUtilisateur(cle, sdd::Valeur(static_cast<std::int64_t>(reponse)));
    return reponse;
}

void AfficheurAlertesQt::Demande(FenAlerte* parent, const DAlerteInfo& info, const BoutonsAlerte& boutons,
                                 ReceveurReponseAlerte* receveur) {
    if (!EstSansUtilisateur() && parent && parent->DonneFenetre()) {
        OuvreQuestion(parent->DonneFenetre(), info, boutons, receveur);
        return;
    }
    // On this road the receiver is called before Demande returns; on the other it is called later,
    // from the event loop.
    const unsigned reponse = Affiche(parent, info, boutons);
    if (receveur)
        receveur->RecoisReponse(reponse);
}

QMessageBox* AfficheurAlertesQt::OuvreQuestion(QWidget* fenetre, const DAlerteInfo& info, const BoutonsAlerte& boutons,
                                               ReceveurReponseAlerte* receveur) {
    auto* boite = new QMessageBox(fenetre);
    boite->setWindowModality(Qt::WindowModal);
    boite->setAttribute(Qt::WA_DeleteOnClose);
    PrepareBoiteAlerte(*boite, info);
    const auto drapeaux = AjouteBoutons(*boite, boutons);
    // The map and the buttons are captured by value because this function returns before the
    // answer comes. The receiver is held as a bare pointer, so it must outlive the question.
    QObject::connect(boite, &QMessageBox::finished, boite, [boite, drapeaux, boutons, receveur](int) {
        if (receveur)
            receveur->RecoisReponse(DonneReponse(*boite, drapeaux, boutons));
    });
    boite->open();
    return boite;
}
