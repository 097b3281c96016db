#pragma once

// RechercheGuidesPropositions: the search over the language guides of one language. Made on first use
// from the language's tree (ArborescenceGuide): it reads every article's file once and indexes the
// words of its title and of its text, folded (lower case, no accent), so that a search ignores case
// and accents, and a word being typed matches as the beginning of the words it may become.
//
// Its "rules" are the articles: one record per article, in the tree's order, with the article's file
// and number; a hit names its rule by index.
//
// A search with several words finds the articles that have every one of them (each as the beginning
// of a word of the title or of the text). Relevance: a word found in the title counts far more than
// words of the text (120 when it is a whole title word, 100 when it begins one), a word of the text
// counts once per occurrence, up to 20. Hits come out by relevance, then title.
//
// A hit's colour flag is set when every searched word is in the article's title (the proposal list
// shows those titles in colour); its invalid flag is set when the article's file can no longer be read
// (removed since the index was made): such a hit is listed but never opened.
//
// The highlighted HTML is the whole article page with every word of the text that begins with a
// searched word wrapped in <span class="surligne">, and an anchor named kAncrePremierSurlignement just
// before the first one. Only the body's text is looked at: never a tag, an attribute, an entity, a
// comment, a script or a style. A base element makes the page's relative references resolve against
// the article's file, and a style element gives the highlight its colour
// (XMLGenerateurOuvrage::DonneCouleurSurlignes…).
//
// The object is immutable once made: any thread may search.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ArborescenceGuide;

class RechercheGuidesPropositions {
public:
    // The anchor placed before the first highlighted passage.
    static constexpr const char* kAncrePremierSurlignement = "PremierSurlignement";

    struct Regle {
        UniChaine fichier;
        std::vector<int> articles; // the article's number
        UniChaine titre;
    };

    class Resultat {
    public:
        struct Morceau {
            UniChaine avant;
            UniChaine trouve;
            UniChaine apres;
        };
        int DonneRegle() const { return maRegle; }
        int DonnePertinence() const { return maPertinence; }
        // The article's title.
        const UniChaine& DonneTexteRegle() const { return monTexteRegle; }
        // The title of the guide that holds the article.
        const UniChaine& DonneTitreGuide() const { return monTitreGuide; }
        // The searched word that matched first in the title (else in the text), as typed.
        const UniChaine& DonneFormeTrouvee() const { return maFormeTrouvee; }
        bool EstCouleur() const { return maCouleur; }
        bool EstInvalide() const { return monInvalide; }
        // Passages of the text around the searched words (before, the word found, after).
        const std::vector<Morceau>& MorceauxContexte() const { return mesMorceaux; }
        // The text that was searched.
        const UniChaine& DonneRecherche() const { return maRecherche; }

    private:
        friend class RechercheGuidesPropositions;
        int maRegle = 0;
        int maPertinence = 0;
        UniChaine monTexteRegle;
        UniChaine monTitreGuide;
        UniChaine maFormeTrouvee;
        bool maCouleur = false;
        bool monInvalide = false;
        std::vector<Morceau> mesMorceaux;
        UniChaine maRecherche;
    };

    // The search of a language; null when the language has no guides.
    static const RechercheGuidesPropositions* DonneRechercheGuidesPropositions(eLangue langue);

    // Reads and indexes the tree's articles (from the tree's folder).
    explicit RechercheGuidesPropositions(const ArborescenceGuide& arbre);
    RechercheGuidesPropositions(const RechercheGuidesPropositions&) = delete;
    RechercheGuidesPropositions& operator=(const RechercheGuidesPropositions&) = delete;
    ~RechercheGuidesPropositions();

    eLangue DonneLangue() const;
    // Whether the tree has a node of that number (an article, or a section or guide that opens one).
    bool PossedeArticleAvecNoArticleQuillane(int numero) const;
    // The hits of a text, at most `nombreMaximal`, best first; none for a text without a word.
    std::vector<std::shared_ptr<Resultat>> TrouveArticlesPossibles(const UniChaine& texte,
                                                                  unsigned nombreMaximal) const;
    // The highlighted page of a hit, of a text in an article; empty when the article's file cannot be read.
    UniChaine DonneHTMLSurlignayPourResultat(const std::shared_ptr<Resultat>& resultat) const;
    UniChaine DonneHTMLSurlignayPourResultat(const UniChaine& texte, int numero) const;
    // The title of the node of that number; empty when the tree has none.
    UniChaine DonneTitrePourRegle(int numero) const;

    int DonneNombreRegles() const { return static_cast<int>(mesRegles.size()); }
    // Null out of range.
    const Regle* DonneRegle(int index) const;

    // The searched words of a text, folded; what the search and the highlighting take.
    static std::vector<std::u16string> DonneMotsRecherche(const UniChaine& texte);
    // `html` with the words of its body that begin with one of `mots` (folded) highlighted, as the
    // class describes; `base` (a URL) goes into a base element when not empty.
    static std::string SurligneHTML(std::string_view html, const std::vector<std::u16string>& mots,
                                    const std::string& base);

private:
    struct Index;
    const ArborescenceGuide& monArbre;
    std::vector<Regle> mesRegles;
    std::unique_ptr<Index> monIndex;

    std::string LisPage(int regle) const;
    std::string DonneBase(int regle) const;
};
