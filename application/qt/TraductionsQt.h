#pragma once

// Qt's own texts (the standard buttons, the print and file dialogs) in the interface language, from the
// translations Debian installs with Qt (qt6-translations-l10n).

#include "fondrel/Langue.h"

#include <QString>

// The catalogue of Qt's texts for a language: "qt_fr" for French, empty for English (Qt's own) and for
// no language.
QString DonneCatalogueQt(eLangue langue);
// Puts Qt's translations for that language in place of those installed before (none for English);
// false when the language needs a catalogue that is not installed.
bool InstalleTraductionsQt(eLangue langue);
