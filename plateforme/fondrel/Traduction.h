#pragma once

// Interface texts. French is the source language: every text is written in French in the code and
// looked up in gettext catalogues (<dossier>/<langue>/LC_MESSAGES/<domaine>.mo) for the interface
// language. A text missing from the catalogue stays French; a missing plural falls back on the French
// rule (0 and 1 singular). Parameters "{1}", "{2}" … are filled afterwards with sdd::Remplis.
//
// Until _InitLocale is called the interface is French; the start-up code chooses the language.
// Lookups are safe from any thread; set-up calls replace the catalogues as a whole.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <initializer_list>
#include <string>
#include <vector>

// Domain of the program's own texts.
inline constexpr const char* kDomaineTraductionQuillane = "quillane";

// Text of the default domain, with an optional translation context (msgctxt).
UniChaine _Tr(const char* texteFrancais, const char* contexte = nullptr);
// Singular or plural form chosen by n under the catalogue's plural rule.
UniChaine _TrP(const char* singulier, const char* pluriel, long n, const char* contexte = nullptr);
// The same in an explicit domain (a domain never added gives the French text).
UniChaine _TrD(const char* domaine, const char* texteFrancais, const char* contexte = nullptr);
UniChaine _TrDP(const char* domaine, const char* singulier, const char* pluriel, long n,
                const char* contexte = nullptr);

// Adds a catalogue domain (idempotent); "quillane" is always present.
void AjouterAuxDomainesDeTraduction(const char* domaine);
// Sets the catalogue folders and loads them. Search order: $QUILLANE_DOSSIER_LOCALE, dossierLocale
// (when not empty), <dossier du programme>/../share/locale, the build tree's locale folder.
void InitialiseLesDomainesDeTraduction(const UniChemin& dossierLocale = UniChemin());
// Switches the interface language: kFrancais, kAnglais, or kLangueIndefinie to follow the system
// (the first set of LANGUAGE, LC_ALL, LC_MESSAGES, LANG: English when it starts with "en", else French).
void _InitLocale(eLangue langue);

namespace Traductions {
// The interface language, kFrancais or kAnglais.
eLangue DonneLanguePourApplicationCourante();
// The language the system asks for (see _InitLocale), kFrancais or kAnglais.
eLangue DonneLangueSysteme();
// The catalogue folders, in search order (for diagnostics).
std::vector<std::string> DonneDossiersCatalogues();
} // namespace Traductions

namespace NomLangue {
// Name inside a sentence: "français", "anglais" (translated); empty for other languages.
UniChaine ChaineLongue(eLangue langue);
// Name on its own, capitalised: "Français", "Anglais" (translated); empty for other languages.
UniChaine ChaineLongueMaj(eLangue langue);
// "FR", "EN"; kLangueIndefinie = the interface language; empty for other languages.
UniChaine CodeISOMaj(eLangue langue);
} // namespace NomLangue

// "fr", "en"; kLangueIndefinie = the interface language; empty for other languages.
UniChaine DonneLangueEnFormatISO(eLangue langue);

namespace sdd {
// Replaces "{1}" … by the values in order, in one pass (a value holding "{2}" is not expanded again).
// Placeholders without a value ("{0}", "{7}" with fewer values, "{x}") stay as they are.
UniChaine Remplis(const UniChaine& modele, std::initializer_list<UniChaine> valeurs);
UniChaine Remplis(const UniChaine& modele, const std::vector<UniChaine>& valeurs);
} // namespace sdd
