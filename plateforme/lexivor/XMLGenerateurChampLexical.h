#pragma once

// XMLGenerateurChampLexical: the word cloud of the lexical-field page (PAGES.md), over the lexical
// field of a word (ResultatsChLex.h), and the links of that page.
//
// Links (LiensPages.h syntax), each kind with its arguments:
//   1 "chlex-maximise"           the cloud fills the page, or its pane again   no argument
//   2 "chlex-sens_<index>"       shows another sense                           the index (decimal)
//   4 "chlex-mot_<fragment>"     goes to a word of the cloud                   the encoded fragment
// Any other text, or one of those names with fields that do not read (a sense index that is no
// number, a word link without its fragment), has no kind (0). A word link with more than one field is
// given kind 4 with all its fields: the controller ignores it.

#include "fondrel/UniChaine.h"

#include <vector>

class InterfaceAnalex;
class InterfaceAnalex_MotResultat;
class ResultatsChLex;

class XMLGenerateurChampLexical {
public:
    enum eTypeLien : int {
        kLienAucun = 0,
        kLienMaximise = 1,
        kLienSens = 2,
        kLienMot = 4,
    };
    // The style sheet the page names; it comes with the page view.
    static constexpr const char16_t* kFeuille = u"ChampLexical.xsl";

    // The page XML of the cloud: the words of the selected sense (every sense when the index is out
    // of range), of its `indexCategorie`-th category (0: all), each once with its strength divided
    // by the maximum strength; the senses and the categories of the selected sense for the filters;
    // the maximised flag and the text size percentage. `mot` and `analyseur` may be null; the size
    // and multiplier are the cloud's box as the page laid it out.
    static UniChaine DonneXML(const ResultatsChLex* resultats, const InterfaceAnalex_MotResultat* mot,
                              const InterfaceAnalex* analyseur, int largeur, int hauteur, double multiplicateur,
                              int indexSens, bool maximisay, unsigned indexCategorie, unsigned pourcentageTaille);

    // The kind of a link text of the page and its arguments (emptied first); kLienAucun for any
    // other text.
    static void DonneTypeLien(const UniChaine& lien, eTypeLien* type, std::vector<UniChaine>& arguments);

    // The link texts, as DonneTypeLien reads them.
    static UniChaine DonneLienMaximise();
    static UniChaine DonneLienSens(unsigned index);
    static UniChaine DonneLienMot(const InterfaceAnalex_MotResultat& mot);
};
