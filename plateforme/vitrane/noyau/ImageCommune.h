#pragma once

// A picture handed between layers that must not depend on a widget toolkit: the icon of a host
// application, of a document, of a process. It names the picture rather than holding its pixels;
// the views turn it into an icon (ImageCommuneQt.h).

#include <string>

class ImageCommune {
  public:
    enum class eSorte {
        kAucune,      // no picture
        kNomTheme,    // an icon name of the desktop's theme ("accessories-text-editor")
        kChemin,      // an image file (absolute path)
        kNommee       // an image registered by name in the program (DonneImageNommee)
    };

    ImageCommune() = default;
    static ImageCommune DuTheme(std::string nom) { return ImageCommune(eSorte::kNomTheme, std::move(nom)); }
    static ImageCommune DuFichier(std::string chemin) { return ImageCommune(eSorte::kChemin, std::move(chemin)); }
    static ImageCommune Nommee(std::string nom) { return ImageCommune(eSorte::kNommee, std::move(nom)); }

    eSorte DonneSorte() const { return maSorte; }
    const std::string& DonneValeur() const { return maValeur; }
    bool EstVide() const { return maSorte == eSorte::kAucune || maValeur.empty(); }
    void Vide() {
        maSorte = eSorte::kAucune;
        maValeur.clear();
    }

    bool operator==(const ImageCommune&) const = default;

  private:
    ImageCommune(eSorte sorte, std::string valeur) : maSorte(sorte), maValeur(std::move(valeur)) {}

    eSorte maSorte = eSorte::kAucune;
    std::string maValeur;  // UTF-8
};
