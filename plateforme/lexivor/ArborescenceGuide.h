#pragma once

// ArborescenceGuide: the tree of the language guides' articles of one language, read from the
// manifest guides.xml of the language's guides folder (lexivor::DonneCheminGuides). The root's
// children are the guides; a guide holds sections (which nest) and articles; only articles have a
// file. Every node has a number of its own, fixed by hand in the manifest and kept forever, so that
// favourites, history and the rules' table keep naming the same article.
//
// Lexivor reads each language's tree once (again only when the data folders change) and never
// deletes it: callers keep plain pointers. A malformed manifest gives no tree (the language has no
// guides; DonneErreurChargement says why); an article whose file is missing is left out, and so is a
// section or guide left without article. The tree is immutable once read: any thread may read it.
//
// It also knows the reserved article numbers that stand for a link to the dictionaries: an article
// link of a detection's explanation with one of these numbers opens the dictionaries on the word
// instead of a guide article.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class NoeudGuide {
public:
    enum eSorte : int { kRacine, kGuide, kSection, kArticle };

    NoeudGuide(eSorte sorte, int numero, UniChaine titre, UniChaine fichier, int code)
        : maSorte(sorte), monNumero(numero), monTitre(std::move(titre)), monFichier(std::move(fichier)),
          monCode(code) {}
    NoeudGuide(const NoeudGuide&) = delete;
    NoeudGuide& operator=(const NoeudGuide&) = delete;

    eSorte DonneSorte() const { return maSorte; }
    bool EstArticle() const { return maSorte == kArticle; }
    // The node's number (0 for the root).
    int DonneNoArticle() const { return monNumero; }
    // The node of its first article: itself for an article, the first one below for the others.
    const NoeudGuide* DonnePremierArticle() const;
    int DonneNbEnfants() const { return static_cast<int>(mesEnfants.size()); }
    // Null out of range.
    const NoeudGuide* DonneEnfant(int index) const;
    const NoeudGuide* DonneParent() const { return monParent; }
    // The article's file in the guides folder; empty for the other nodes.
    const UniChaine& DonneNomFichier() const { return monFichier; }
    const UniChaine& DonneTitre() const { return monTitre; }
    // The number of articles below the node (1 for an article).
    int DonneCardinalitay() const { return maCardinalite; }
    // A guide's code (1 Orthographe … 12 Phonétique); 0 for the other nodes and a guide without one.
    int DonneCodeGuide() const { return monCode; }

private:
    friend class ArborescenceGuide;
    eSorte maSorte;
    int monNumero;
    UniChaine monTitre;
    UniChaine monFichier;
    int monCode;
    int maCardinalite = 0;
    const NoeudGuide* monParent = nullptr;
    std::vector<std::unique_ptr<NoeudGuide>> mesEnfants;
};

class ArborescenceGuide {
public:
    // The link to the word's definition, and to its phrases (locutions).
    static constexpr std::uint32_t LienDicoDef = 0xFFFF0001u;
    static constexpr std::uint32_t LienDicoLoc = 0xFFFF0002u;
    // A further link to the dictionaries (the word's other works).
    static constexpr std::uint32_t LienDicoAutre = 0xFFFF0003u;
    // The bubble's offer to add its unknown word to a personal dictionary (no guide article either).
    static constexpr std::uint32_t LienAjoutDicoPerso = 0xFFFF0004u;

    // The article number stands for a link to the dictionaries rather than for a guide article.
    static constexpr bool EstLienDico(std::uint32_t numeroArticle) {
        return numeroArticle == LienDicoDef || numeroArticle == LienDicoLoc || numeroArticle == LienDicoAutre;
    }

    // The number that designates no valid article (what DonneNoArticlePourFichier answers for a file
    // the tree does not have).
    static constexpr int ArticleInvalide() { return -1; }
    // The largest node number a manifest may give.
    static constexpr int kNumeroMaximal = 999999;

    // The tree of a language, or null when the language has no guides (no manifest, or a malformed
    // one). Loaded on first call.
    static const ArborescenceGuide* DonneArborescence(eLangue langue);
    // Why the language has no tree (empty when it has one, or when it has no guides folder at all).
    static std::string DonneErreurChargement(eLangue langue);

    // Reads a manifest. `fichierExiste` tells whether an article's file is there; an article without
    // its file is left out. Null, with `erreur` saying what and where, when the manifest is malformed.
    static std::unique_ptr<ArborescenceGuide> Lis(std::string_view manifeste, eLangue langue,
                                                  const std::function<bool(const std::string&)>& fichierExiste,
                                                  std::string& erreur);
    // Reads `dossier`/guides.xml, the files being looked for in `dossier`.
    static std::unique_ptr<ArborescenceGuide> Charge(const UniChemin& dossier, eLangue langue, std::string& erreur);

    eLangue DonneLangue() const { return maLangue; }
    // The folder the articles' files are in (empty for a tree read from a text alone).
    const UniChemin& DonneDossier() const { return monDossier; }

    const NoeudGuide* DonneRacine() const { return maRacine.get(); }
    // The node of a number (article, section or guide); null when the tree has none.
    const NoeudGuide* DonneNoeudPourArticle(int numero) const;
    // The guide that holds the node of that number; null when there is none.
    const NoeudGuide* DonneGuidePourArticle(int numero) const;
    const NoeudGuide* DonneNoeudDepart() const { return monDepart; }
    const NoeudGuide* DonneNoeudDefaut() const { return monDefaut; }
    // The entry node of a guide code: code 1 is the default node; null when the tree has no guide of
    // that code.
    const NoeudGuide* DonneNoeudPourCode(int code) const;
    const NoeudGuide* DonneNoeudLexique() const { return DonneNoeudPourCode(2); }
    const NoeudGuide* DonneNoeudGrammaire() const { return DonneNoeudPourCode(3); }
    const NoeudGuide* DonneNoeudSyntaxe() const { return DonneNoeudPourCode(4); }
    const NoeudGuide* DonneNoeudStyle() const { return DonneNoeudPourCode(5); }
    const NoeudGuide* DonneNoeudPonctuation() const { return DonneNoeudPourCode(6); }
    const NoeudGuide* DonneNoeudTypographie() const { return DonneNoeudPourCode(7); }
    const NoeudGuide* DonneNoeudRedaction() const { return DonneNoeudPourCode(8); }
    const NoeudGuide* DonneNoeudPointsDeLangue() const { return DonneNoeudPourCode(9); }
    const NoeudGuide* DonneNoeudHistorique() const { return DonneNoeudPourCode(11); }
    const NoeudGuide* DonneNoeudPhonetique() const { return DonneNoeudPourCode(12); }

    // The number of the article whose file has that name (the last component of a link's path);
    // ArticleInvalide() when none has.
    int DonneNoArticlePourFichier(const UniChaine& fichier) const;
    // The articles in the manifest's order.
    const std::vector<const NoeudGuide*>& DonneArticles() const { return mesArticles; }

private:
    ArborescenceGuide() = default;
    class Lecteur;
    eLangue maLangue = kLangueIndefinie;
    UniChemin monDossier;
    std::unique_ptr<NoeudGuide> maRacine;
    const NoeudGuide* monDepart = nullptr;
    const NoeudGuide* monDefaut = nullptr;
    std::unordered_map<int, const NoeudGuide*> mesNoeuds;
    std::unordered_map<int, const NoeudGuide*> mesEntrees; // by guide code
    std::unordered_map<std::u16string, int> mesFichiers;
    std::vector<const NoeudGuide*> mesArticles;
};
