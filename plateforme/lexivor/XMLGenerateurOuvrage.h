#pragma once

// XMLGenerateurOuvrage: the XML of the works' pages (dictionaries, guides, details panels) and the
// links they carry. A link's text (what follows "quildico:", LiensPages.h) names its kind; the kinds
// below are those every page knows, each page generator adds its own (PAGES.md lists them all). The
// readers take links from the page, that is from outside: a link they do not recognise, or whose
// fields are wrong, is of kind kLienAucun and every reader answers empty (0, empty text) for it.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <optional>
#include <vector>

// The options every dictionary page's generator takes: the short form of the side panels, the first
// item shown, and the items a slide holds at most (the history's slideshow).
struct OptionsGenerateurPage {
    bool formeCourte = false;
    int premier = 0;
    int parDiapositive = 4;
};

class XMLGenerateurOuvrage {
public:
    // A content variant of a page; empty is the normal content.
    class VarianteContenu : public UniChaine {
    public:
        VarianteContenu() = default;
        explicit VarianteContenu(const UniChaine& nom) : UniChaine(nom) {}
        bool EstNormale() const { return EstVide(); }
    };
    // The definitions shown in a bubble, the history as a slideshow, and the two word games.
    static const VarianteContenu& VariantePhylactere();
    static const VarianteContenu& VarianteDiaporama();
    static const VarianteContenu& VarianteDevinerMot();
    static const VarianteContenu& VarianteDevinerMotPatrimoine();

    // Kinds of links.
    static constexpr int kLienAucun = 0;              // unknown: the page looks the link text up
    static constexpr int kLienHomographe = 1;         // "homographe_<fragment>"
    static constexpr int kLienVedette = 2;            // "vedette_<fragment>"
    static constexpr int kLienArticleGuides = 3;      // "guide_<language>_<number>[_<search text>]"
    static constexpr int kLienMotCliquay = 4;         // "motcliquay_<word>"
    static constexpr int kLienWikipedia = 5;          // "wikipedia:<article>"
    static constexpr int kLienPhylactere = 6;         // "phylactere_<x>_<y>_<w>_<h>_<kind>_<id>[_…]"
    static constexpr int kLienMenuSelection = 7;      // "menuselection"
    static constexpr int kLienResultats = 8;          // "resultats"
    static constexpr int kLienAlphabetPhonetique = 9; // "alphabet"
    static constexpr int kLienVoirDefinitions = 10;   // "voirdef_<fragment>"
    static constexpr int kLienDernierEtat = 11;       // "dernieretat"
    static constexpr int kLienArticleGuidesMarque = 12; // "guidemarque_<language>_<number>_<mark>"
    static constexpr int kLienRessource = 13;         // "ressource_<file name>"
    static constexpr int kLienInerte = 14;            // "rien"

    static int DonneTypeLien(const UniChaine& lien);

    // What a bubble link (kind 6) carries: the rectangle it opens on, the kind of its content and the
    // bubble's identifier, then the content's own fields:
    //   kind 0:  <fragments>[_<word numbers>[_<definition numbers>]] — encoded word fragments joined
    //            by ",", and numbers joined by "," (the words and definitions to highlight);
    //   kind 1:  <phrase index>_<position of the variant>_<section>;
    //   kind 2:  <number>;
    //   others:  nothing more.
    class InfoLienPhylactere {
    public:
        std::int32_t x = 0, y = 0, largeur = 0, hauteur = 0;
        int genreContenu = 0;
        UniChaine identificateur;
        UniChaine fragments;
        std::vector<std::int32_t> noMots;
        std::vector<std::int32_t> noDefs;
        std::int32_t indexLoc = -1, posVarSyn = -1, typSection = -1;
        std::int32_t numero = -1;

        const UniChaine& Identificateur() const { return identificateur; }
        const UniChaine& FragmentEncodayMotEncoday() const { return fragments; }
        bool APlusieursFragmentsEncodays() const { return fragments.Cherche(UniChaine(u",")) >= 0; }
        const std::vector<std::int32_t>& NoMotsSurlignes() const { return noMots; }
        const std::vector<std::int32_t>& NoDefsSurlignes() const { return noDefs; }
        std::int32_t IndexLoc() const { return indexLoc; }
        std::int32_t PosVarSyn() const { return posVarSyn; }
        std::int32_t TypSection() const { return typSection; }
    };
    // The information of a bubble link; none for another link, or one whose content fields do not
    // read for its kind (a kind-0 link without fragments, numbers that are not numbers).
    static std::optional<InfoLienPhylactere> DonneInfoLienPhylactere(const UniChaine& lien);
    static UniChaine DonneLienPhylactere(const InfoLienPhylactere& info);

    // Readers, each for its kinds.
    static UniChaine DonneMotDansMotCliquay(const UniChaine& lien);                  // 4
    static UniChaine DonneFragmentEncodayHomographeOuVoirDef(const UniChaine& lien); // 1, 10
    static UniChaine DonneFragmentEncodayVedette(const UniChaine& lien);             // 2
    // The guide article (language in the low 32 bits, number in the high 32 bits), 0 for another kind.
    static std::uint64_t DonneArticleGuides(const UniChaine& lien);                  // 3
    static UniChaine DonneChaineRechercheGuide(const UniChaine& lien);               // 3
    static std::uint64_t DonneArticleGuidesAvecMarque(const UniChaine& lien, UniChaine* marque = nullptr); // 12
    static UniChaine DonneArticleWikipedia(const UniChaine& lien);                   // 5
    static UniChaine DonneNomRessource(const UniChaine& lien);                       // 13

    // Builders: the link text of each kind (a page writes lexivor::liens::DonneURL of it).
    static UniChaine DonneLienHomographe(const UniChaine& fragment);
    static UniChaine DonneLienVoirDefinitions(const UniChaine& fragment);
    static UniChaine DonneLienVedette(const UniChaine& fragment);
    static UniChaine DonneLienMotCliquay(const UniChaine& mot);
    static UniChaine DonneLienArticleGuides(std::uint64_t article, const UniChaine& recherche = UniChaine());
    static UniChaine DonneLienArticleGuidesAvecMarque(std::uint64_t article, const UniChaine& marque);
    static UniChaine DonneLienWikipedia(const UniChaine& article);
    static UniChaine DonneLienRessource(const UniChaine& nomFichier);
    // The kinds without fields: 7, 8, 9, 11, 14 (empty for any other).
    static UniChaine DonneLienSimple(int type);

    // The colour of the guides' highlighted passages (search hits in the articles and in the proposals'
    // rows), each component from 0 to 255: a light yellow that dark text reads well on.
    static constexpr int DonneCouleurSurlignesRouge() { return 255; }
    static constexpr int DonneCouleurSurlignesVert() { return 226; }
    static constexpr int DonneCouleurSurlignesBleu() { return 110; }

    // The correction bubble's style sheet, which turns the explanation and word-analysis XML into its
    // page: lexivor/infobulle/Infobulle.xsl in the first data folder that has it (in the first data
    // folder when none has, so that the failure names the expected place).
    static UniChemin DonneCheminCompletFichierXSLInfobulle();
    // The folder the bubble pages' relative addresses start from: the style sheet's folder.
    static UniChemin DonneDossierDeBaseInfobulle();

    // The display folder of the works' pages: affichage in the first data folder that has it.
    // A page's relative addresses (pictures, scripts, style) start there, and only its files are ever
    // served to a page or opened as a resource.
    static UniChemin DonneDossierDeBase();
    // The folder of the dictionaries' page sheets (the display folder's "dictionnaires"): the `href`
    // of a page's xml-stylesheet instruction names a file there.
    static UniChemin DonneCheminCompletAffichageDictionnaires();
    // The sheet an `href` names, only when it is a plain relative path inside the sheets folder (no
    // "..", no absolute path, no scheme) of an existing file; nothing otherwise.
    static std::optional<UniChemin> DonneFeuilleAffichage(const UniChaine& href);
    // A resource link (kind 13) whose file lies inside the display folder: true, and `chemin` (when
    // given) receives the file's path. Any other link, a missing file, or one that leaves the folder
    // (through a link too): false.
    static bool EstLienRessource(const UniChaine& lien, UniChemin* chemin = nullptr);
};
