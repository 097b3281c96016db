#pragma once

// A small writer of page XML for the generators of the quotations, history and unknown-word pages:
// the declaration and root of a page, elements with escaped attributes and text. Every value goes
// through EchappeXML: the works' texts and the user's words are outside input.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/EchappementPages.h"
#include "lexivor/LiensPages.h"
#include "lexivor/ServicesOuvrages.h"
#include "lexivor/XMLGenerateurOuvrage.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexivor {

class EcrivainPage {
public:
    using Attributs = std::vector<std::pair<std::u16string_view, UniChaine>>;

    // The declaration, the style sheet and the opening of the root <ouvrage>, then its title.
    void Entete(const char16_t* feuille, int type, eLangue langue, const XMLGenerateurOuvrage::VarianteContenu& variante,
                const UniChaine& titre) {
        monXML += DonneEnteteXML(UniChaine(feuille));
        Attributs racine{{u"type", Nombre(type)}, {u"langue", Nombre(langue == kAnglais ? 2 : 1)},
                         {u"taille", UniChaine(u"100")}};
        if (!variante.EstNormale())
            racine.emplace_back(u"variante", variante);
        Ouvre(u"ouvrage", racine);
        Element(u"titre", titre);
    }
    void Ouvre(std::u16string_view nom, const Attributs& attributs = {}) {
        Balise(nom, attributs);
        monXML += UniChaine(u">\n");
    }
    void Ferme(std::u16string_view nom) {
        monXML += UniChaine(u"</") + UniChaine(std::u16string(nom)) + UniChaine(u">\n");
    }
    // <nom attributs>texte</nom>; an empty element without text.
    void Element(std::u16string_view nom, const UniChaine& texte, const Attributs& attributs = {}) {
        Balise(nom, attributs);
        if (texte.EstVide()) {
            monXML += UniChaine(u"/>\n");
            return;
        }
        monXML += UniChaine(u">") + EchappeXML(texte) + UniChaine(u"</") + UniChaine(std::u16string(nom)) +
                  UniChaine(u">\n");
    }
    void Element(std::u16string_view nom, const std::string& texte, const Attributs& attributs = {}) {
        Element(nom, UniChaine::DepuisUTF8(texte), attributs);
    }
    // A page link: <lien href="quildico:…">texte</lien>.
    void Lien(const UniChaine& lien, const UniChaine& texte) {
        Element(u"lien", texte, {{u"href", liens::DonneURL(lien)}});
    }
    // A quotation's author, work and place, those it has.
    static Attributs AttributsCitation(const CitationOuvrage& c) {
        Attributs attributs;
        if (!c.auteur.empty())
            attributs.emplace_back(u"auteur", UniChaine::DepuisUTF8(c.auteur));
        if (!c.oeuvre.empty())
            attributs.emplace_back(u"oeuvre", UniChaine::DepuisUTF8(c.oeuvre));
        if (!c.lieu.empty())
            attributs.emplace_back(u"lieu", UniChaine::DepuisUTF8(c.lieu));
        return attributs;
    }
    static UniChaine Nombre(long long n) { return UniChaine::DepuisUTF8(std::to_string(n)); }

    const UniChaine& DonneXML() const { return monXML; }

private:
    void Balise(std::u16string_view nom, const Attributs& attributs) {
        monXML += UniChaine(u"<") + UniChaine(std::u16string(nom));
        for (const auto& [cle, valeur] : attributs)
            monXML += UniChaine(u" ") + UniChaine(std::u16string(cle)) + UniChaine(u"=\"") + EchappeXML(valeur) +
                      UniChaine(u"\"");
    }

    UniChaine monXML;
};

} // namespace lexivor
