#pragma once

// The program's icon, for its windows and its tray icon: the one the desktop's icon theme holds for
// the installed program, else the build tree's own.

#include <QIcon>
#include <QString>

inline constexpr const char* kNomIconeAppli = "com.tolvane.Quillane";

// The icon of that name in the desktop's icon theme; else the installation's own hicolor pictures under
// `dossierThemes` ("<prefix>/share/icons"; empty: none); else the sized pictures "<name>-<size>.png" of
// `dossierArbre` (empty: none); a null icon when none has one.
QIcon DonneIconeAppli(const QString& dossierThemes, const QString& dossierArbre);
// Sets the application's icon (windows, task list, tray) from the theme or the build tree; false when
// none was found.
bool InstalleIconeAppli();
