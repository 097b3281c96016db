#pragma once

// The details panels that show web pages (the statistics panels). The program does not link them: they
// live in a module of their own (kFichierModulePanneauxWeb, in the program's modules folder), loaded the
// first time one of them is made, so that Qt WebEngine and what it stands on are mapped only in the
// runs that show one. The module finds the rest of the program's code in the program itself.

#include <array>
#include <string_view>

class PanneauDetails;

// The classes the module makes, known to the program before the module is loaded.
inline constexpr std::array<std::string_view, 3> kClassesPanneauxWeb{
    "StatistiquesErreursView", "StatistiquesCategoriesView", "StatistiquesTempsView"};

inline constexpr const char* kFichierModulePanneauxWeb = "quillane-panneaux-web.so";
// The module's one entry point: extern "C" PanneauDetails* QuillaneCreePanneauWeb(const char* classe).
inline constexpr const char* kSymboleCreePanneauWeb = "QuillaneCreePanneauWeb";
using FonctionCreePanneauWeb = PanneauDetails* (*)(const char* classe);

// A new panel of that class, owned by the caller; null for a class that is not a web panel.
PanneauDetails* CreePanneauWeb(std::string_view classe);
