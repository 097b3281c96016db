/*
 * Gathers the quotations of one word and writes them as a page. LisTextes fetches the works' texts
 * for the lemma, DepuisTextes drops the empty sources and fixes the count, and DonneXML writes
 * what is held without reading the works again. Cree chains the first two steps, while
 * DonneNbCitations stops after the first and counts, which costs the same lookup but builds no
 * page.
 */
#include "lexivor/XMLGenerateurCitations.h"

#include "lexivor/EcrivainPage.h"
#include "lexivor/InterfaceAnalex.h"

#include <algorithm>

using lexivor::TextesOuvrage;

std::vector<TextesOuvrage> XMLGenerateurCitations::LisTextes(const InterfaceAnalex_MotResultat& mot) {
    // The word itself is the lookup key when the result has no lemma. Cree makes the same choice
    // for the word shown on the page, so the two must change together.
    const UniChaine& lemme = mot.DonneLemme().EstVide() ? mot.DonneMot() : mot.DonneLemme();
    const std::string cle = lemme.EnUTF8();
    std::vector<TextesOuvrage> textes;
    // The quotations need no derived relations: the page does not wait for their tables.
    if (auto t = lexivor::ServicesOuvrages::DonneTextesOuvrageLangue(mot.DonneLangue(), cle))
        textes.push_back(std::move(*t));
    return textes;
}

int XMLGenerateurCitations::Compte(const std::vector<TextesOuvrage>& textes) {
    int nombre = 0;
    // A source with 3 quotations and 1 plain article adds 4.
    for (const TextesOuvrage& t : textes)
        nombre += static_cast<int>(t.citations.size() + t.textesBruts.size());
    return nombre;
}

int XMLGenerateurCitations::DonneNbCitations(const InterfaceAnalex_MotResultat& mot) {
    return mot.EstVide() ? 0 : Compte(LisTextes(mot));
}

std::unique_ptr<XMLGenerateurCitations> XMLGenerateurCitations::Cree(const InterfaceAnalex_MotResultat& mot) {
    if (mot.EstVide())
        return nullptr;
    const UniChaine& lemme = mot.DonneLemme().EstVide() ? mot.DonneMot() : mot.DonneLemme();
    return DepuisTextes(mot.DonneLangue(), lemme, LisTextes(mot));
}

std::unique_ptr<XMLGenerateurCitations> XMLGenerateurCitations::DepuisTextes(eLangue langue, const UniChaine& mot,
                                                                             std::vector<TextesOuvrage> textes) {
    // Done before the null test, so a lookup that found only empty articles gives no page instead
    // of a blank one. The total is unaffected, since such sources count zero.
    std::erase_if(textes, [](const TextesOuvrage& t) { return t.citations.empty() && t.textesBruts.empty(); });
    if (textes.empty())
        return nullptr;
    std::unique_ptr<XMLGenerateurCitations> g(new XMLGenerateurCitations());
    g->maLangue = langue;
    g->monMot = mot;
    // Counted while `textes` still holds the sources; the next statement moves them away.
    g->monNombre = Compte(textes);
    g->mesTextes = std::move(textes);
    return g;
}

UniChaine XMLGenerateurCitations::DonneXML() const {
    lexivor::EcrivainPage page;
    page.Entete(u"Citations.xsl", 8, maLangue, XMLGenerateurOuvrage::VarianteContenu(),
                InterfaceAnalex::DonneTitreOuvrage(9, monNombre, monMot, maLangue));
    page.Ouvre(u"citations", {{u"mot", monMot}, {u"nombre", lexivor::EcrivainPage::Nombre(monNombre)}});
    for (const TextesOuvrage& t : mesTextes) {
        page.Ouvre(u"source", {{u"nom", UniChaine::DepuisUTF8(t.source.DonneLibelle())}});
        for (const lexivor::CitationOuvrage& c : t.citations) {
            page.Element(u"citation", c.texte, lexivor::EcrivainPage::AttributsCitation(c));
        }
        for (const std::string& brut : t.textesBruts)
            page.Element(u"texte-brut", brut);
        page.Ferme(u"source");
    }
    page.Ferme(u"citations");
    page.Ferme(u"ouvrage");
    return page.DonneXML();
}
