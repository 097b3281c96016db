#pragma once

// The page-view factory of the page views' module: each page-view class registers how it is made
// (the dictionaries' pages, the note, the guides' article, the encyclopaedia), and the windows make
// them by name through IFabriqueVuesPages. "OuvrageViewController" is the base page: one web view that
// shows any page XML.

#include "fondation/qt/FabriqueVuesPages.h"

#include <functional>
#include <memory>
#include <string>

class FabriqueVuesPagesWeb : public IFabriqueVuesPages {
public:
    using Createur = std::function<std::unique_ptr<IVuePage>(QWidget* parent)>;
    static FabriqueVuesPagesWeb& Instance();
    // Replaces the creator of that class.
    void EnregistreClasse(const std::string& classe, Createur createur);
    std::unique_ptr<IVuePage> CreeVuePage(std::string_view classe, QWidget* parent) override;

private:
    FabriqueVuesPagesWeb();
    std::vector<std::pair<std::string, Createur>> mesCreateurs;
};

// The module's entry points (ModulePagesWeb.cpp), looked up by the program after loading it.
inline constexpr const char* kFichierModulePagesWeb = "quillane-pages-web.so";
inline constexpr const char* kSymboleFabriqueVuesPages = "QuillaneFabriqueVuesPages";
using FonctionFabriqueVuesPages = IFabriqueVuesPages* (*)();
