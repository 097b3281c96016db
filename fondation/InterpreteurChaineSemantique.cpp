/*
 * Holds the part of the markup interpreter that needs no template: the decoder of a single
 * character entity, and the makers of tag functions that set attributes or convert fonts between
 * two tags. The closures made here are called by Interprete with the ranges of both tags. They
 * edit the content first, then remove the tags, and return the length of the content left, from
 * which Interprete keeps its running shift. Italic and bold are font conversions that differ in
 * the function they pass.
 */
#include "fondation/InterpreteurChaineSemantique.h"

#include <algorithm>

TexteAttribue CreeChaineAttribuayPourUniChaine(const UniChaine& texte) {
    return TexteAttribue(texte);
}

namespace sdd::detail {

std::optional<std::pair<UniChaine, long>> LisEntite(std::u16string_view texte, std::size_t debut) {
    // The longest entity read: "&#x10FFFF;" (10 units).
    constexpr std::size_t kLongueurMax = 10;
    const std::size_t fin = texte.find(u';', debut + 1);
    if (fin == std::u16string_view::npos || fin - debut > kLongueurMax)
        return std::nullopt;
    const std::u16string_view nom = texte.substr(debut + 1, fin - debut - 1);
    const long longueur = static_cast<long>(fin - debut + 1);

    struct Nommee {
        std::u16string_view nom;
        char16_t caractere;
    };
    static constexpr Nommee kNommees[] = {
        {u"lt", u'<'}, {u"gt", u'>'}, {u"amp", u'&'}, {u"quot", u'"'}, {u"apos", u'\''}, {u"nbsp", u'\u00A0'},
    };
    for (const Nommee& n : kNommees)
        if (nom == n.nom)
            return std::make_pair(UniChaine(std::u16string(1, n.caractere)), longueur);

    if (nom.size() < 2 || nom[0] != u'#')
        return std::nullopt;
    const bool hexa = nom[1] == u'x' || nom[1] == u'X';
    const std::u16string_view chiffres = nom.substr(hexa ? 2 : 1);
    if (chiffres.empty())
        return std::nullopt;
    char32_t code = 0;
    for (char16_t c : chiffres) {
        int valeur;
        if (c >= u'0' && c <= u'9')
            valeur = c - u'0';
        else if (hexa && c >= u'a' && c <= u'f')
            valeur = c - u'a' + 10;
        else if (hexa && c >= u'A' && c <= u'F')
            valeur = c - u'A' + 10;
        else
            return std::nullopt;
        // The bound is tested after each digit, so the next multiplication cannot overflow 32
        // bits. "&#x41;" gives 4, then 4 × 16 + 1 = 65, the letter "A".
        code = code * (hexa ? 16 : 10) + static_cast<char32_t>(valeur);
        if (code > 0x10FFFF)
            return std::nullopt;
    }
    // Zero and the surrogate halves are no characters of their own: such an entity stays as
    // written.
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return std::make_pair(UniChaine::DepuisCodePoint(code), longueur);
}

} // namespace sdd::detail

InterpreteurChaineSemantique::FonctionBalise
InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(const AttributsTexte& attributs) {
    return [attributs](TexteAttribue& chaine, Plage& o, Plage& f) -> std::int32_t {
        // In "a <b>bold</b>", o is {2, 3} and f is {9, 4}: the content starts at 5 and has 4
        // units, and 4 is returned.
        const long debut = static_cast<long>(o.position) + o.longueur;
        const long contenu = std::max(0L, static_cast<long>(f.position) - debut);
        chaine.AjouteAttributs(debut, contenu, attributs);
        // The closing tag goes first: removing the opening one before it would shift the text and
        // make f.position wrong.
        chaine.Supprime(f.position, f.longueur);
        chaine.Supprime(o.position, o.longueur);
        return static_cast<std::int32_t>(contenu);
    };
}

InterpreteurChaineSemantique::FonctionBalise
InterpreteurChaineSemantique::CreeFonctionConvertirFonte(ConvertisseurPolice convertisseur) {
    return [convertisseur = std::move(convertisseur)](TexteAttribue& chaine, Plage& o,
                                                      Plage& f) -> std::int32_t {
        const long debut = static_cast<long>(o.position) + o.longueur;
        const long fin = f.position;
        long p = debut;
        // One pass at least, even over an empty content.
        do {
            long debutRun = 0, longueurRun = 0;
            const AttributsTexte& attributs = chaine.DonneAttributsA(p, &debutRun, &longueurRun);
            AttributsTexte ajout;
            ajout.police = convertisseur(attributs.police ? &*attributs.police : nullptr);
            // A run may reach past the closing tag. It is cut there, so that the text after the
            // tag keeps its font.
            long e = std::min(debutRun + longueurRun, fin);
            if (e <= p)
                e = fin; // outside the text: one step, so the loop ends
            chaine.AjouteAttributs(p, e - p, ajout);
            p = e;
        } while (p < fin);
        chaine.Supprime(f.position, f.longueur);
        chaine.Supprime(o.position, o.longueur);
        return static_cast<std::int32_t>(std::max(0L, fin - debut));
    };
}

InterpreteurChaineSemantique::FonctionBalise InterpreteurChaineSemantique::CreeFonctionItalique() {
    return CreeFonctionConvertirFonte([](const PoliceTexte* police) {
        PoliceTexte italique = police ? *police : PoliceTexte();
        italique.italique = true;
        return italique;
    });
}

InterpreteurChaineSemantique::FonctionBalise InterpreteurChaineSemantique::CreeFonctionGras() {
    return CreeFonctionConvertirFonte([](const PoliceTexte* police) {
        PoliceTexte gras = police ? *police : PoliceTexte();
        gras.graisse = PoliceTexte::kGraisseGrasse;
        return gras;
    });
}
