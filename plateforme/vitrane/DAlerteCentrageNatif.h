#pragma once

// DAlerteCentrageNatif: an alert described by a DAlerteInfo, shown over a window (modal to it,
// centred on it) or, without a window, over the whole program. A run without a user gets the alert
// on its error stream and goes on with the default answer (vitrane/SansUtilisateur.h).
//
// Main thread only.

#include "fondrel/Alertes.h"

#include <QMessageBox>

// The icon, title and explanation of the alert in the box (the buttons are the caller's).
void PrepareBoiteAlerte(QMessageBox& boite, const DAlerteInfo& info);

// The box as DAlerteCentrageNatif shows it: one "OK" button, window-modal over `fenetre` when
// given. Owned by the caller.
QMessageBox* CreeBoiteAlerteCentrage(const DAlerteInfo& info, QWidget* fenetre);

// Shows the alert and waits for it to be closed; gives DAlerteDeleguay::kReponseParDefaut (1).
int DAlerteCentrageNatif(const DAlerteInfo& info, QWidget* fenetre);
