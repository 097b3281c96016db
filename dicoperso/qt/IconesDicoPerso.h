#pragma once

// The pictures the personal-dictionaries lists name ("bleu14", "lock14", "inactif14", "lockInactif14",
// each with "X" before "14" when the file is missing; "DicoPersoAlerte14"): a picture registered under
// that name when there is one, else drawn here.

#include <QPixmap>
#include <QString>

QPixmap DonneIconeDicoPerso(const QString& nom, int cote = 14);
