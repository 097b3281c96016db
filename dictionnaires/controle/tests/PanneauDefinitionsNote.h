#pragma once

// A side panel that stands for a definitions page in the tests of the pages that have one (synonyms,
// co-occurrences): it answers what the test sets and notes what the page tells it.

#include "PagesEssai.h"

#include "dictionnaires/controle/IPanneauDefinitions.h"

#include <string>
#include <vector>

namespace essai_ouvrages {

// A definitions side panel: it notes what the page tells it ("MetsMotResultat:<word>/<text>",
// "MetsMotEnContexte:<word>/<text>/<context word>", "MetsMotsASurligner:<text>", "Variante:<variant>",
// "Rafraichis").
class PanneauNote : public CtrlDictionnaires, public IPanneauDefinitions {
public:
    explicit PanneauNote(int type = kTypeDefinitions) : CtrlDictionnaires(nullptr), monType(type) {
        MetsSecondaire(true);
    }
    UniChaine DonneNomOuvrage(int) override { return UniChaine(u"Définitions"); }
    UniChaine DonneTitre(const UniChaine&, int) override { return UniChaine(u"Définitions"); }
    int DonneTypeDictionnaire() override { return monType; }
    bool Rafraichis() override {
        appels.push_back("Rafraichis");
        return true;
    }
    void MetsMotResultat(const R* mot, const UniChaine& texte) override {
        appels.push_back("MetsMotResultat:" + (mot ? U8(mot->DonneMot()) : std::string("-")) + "/" +
                         U8(texte));
        PrendsMotResultat(mot);
    }
    void MetsVarianteContenu(const XMLGenerateurOuvrage::VarianteContenu& variante) override {
        appels.push_back("Variante:" + U8(variante));
    }
    EtatAbstrait* CreeEtat() override { return TermineEtat(new EtatAbstrait()); }
    void MetsMotsASurligner(const UniChaine& texte, unsigned, bool) override {
        appels.push_back("MetsMotsASurligner:" + U8(texte));
    }
    void MetsMotEnContexte(const R* mot, const UniChaine& texte, const R* contexte) override {
        appels.push_back("MetsMotEnContexte:" + (mot ? U8(mot->DonneMot()) : std::string("-")) + "/" +
                         U8(texte) + "/" + (contexte ? U8(contexte->DonneMot()) : std::string("-")));
        if (contexte)
            PrendsMotResultat(contexte);
    }
    int DonneNbArticles() override { return articles; }

    const UniChaine& DonneXML() override { return xml; }

    std::vector<std::string> appels;
    int articles = 0; // what DonneNbArticles answers
    UniChaine xml;

private:
    int monType;
};

} // namespace essai_ouvrages
