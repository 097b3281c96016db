/*
 * Turns an alert description into a Qt message box and shows it until it is closed. Preparing the
 * content, creating the box and running it are separate steps, so that a caller can use the first
 * two without blocking.
 */
#include "vitrane/DAlerteCentrageNatif.h"

#include "fondrel/AlerteDeleguay.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/SansUtilisateur.h"

#include <QPushButton>

#include <memory>

namespace {

QMessageBox::Icon DonneIcone(DAlerteInfo::eTypeDialogue type) {
    switch (type) {
    case DAlerteInfo::kTypeDialogueErreur:
    case DAlerteInfo::kTypeDialogueErreurFatale:
        return QMessageBox::Critical;
    case DAlerteInfo::kTypeDialogueQuestion:
        return QMessageBox::Question;
    case DAlerteInfo::kTypeDialogueAvertissement:
        return QMessageBox::Warning;
    default:
        return QMessageBox::Information;
    }
}

} // namespace

void PrepareBoiteAlerte(QMessageBox& boite, const DAlerteInfo& info) {
    boite.setIcon(DonneIcone(info.DonneTypeDialogue()));
    boite.setText(VersQString(info.DonneMessage()));
    boite.setInformativeText(VersQString(info.DonneExplication()));
}

QMessageBox* CreeBoiteAlerteCentrage(const DAlerteInfo& info, QWidget* fenetre) {
    // Any widget of the window will do as `fenetre`: the box is attached to its top-level window,
    // and becomes that window's child.
    auto* boite = new QMessageBox(fenetre ? fenetre->window() : nullptr);
    if (fenetre) {
        // A sheet of its window: modal to it alone, centred over it by Qt.
        boite->setWindowFlag(Qt::Dialog);
        boite->setWindowModality(Qt::WindowModal);
    } else {
        boite->setWindowModality(Qt::ApplicationModal);
    }
    PrepareBoiteAlerte(*boite, info);
    boite->setDefaultButton(boite->addButton(VersQString(_Tr("OK")), QMessageBox::AcceptRole));
    return boite;
}

int DAlerteCentrageNatif(const DAlerteInfo& info, QWidget* fenetre) {
    // Tested before a box exists: exec would wait for a click that nobody can give.
    if (EstSansUtilisateur()) {
        NoteAlerteSansUtilisateur(info.DonneMessage(), info.DonneExplication());
        return DAlerteDeleguay::kReponseParDefaut;
    }
    std::unique_ptr<QMessageBox> boite(CreeBoiteAlerteCentrage(info, fenetre));
    boite->exec();
    // There is a single button, so the answer is the same however the box was closed.
    return DAlerteDeleguay::kReponseParDefaut;
}
