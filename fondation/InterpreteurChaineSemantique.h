#pragma once

// The light markup of interface texts ("a <b>bold</b> word", "x<br/>y") turned into attributed text.
//
// The interpreter knows no tag by itself: its owner fills a table from the tag text (what stands
// between "<" and ">": "b", "br/", "font size=2") to a tag function, and keeps the interpreter as a
// static object of its class. The entry of the empty text applies to the whole text first.
//
// A tag function receives the text being built and the ranges of the opening and closing tags (UTF-16
// units, as the text stands at the time of the call); it edits the text, usually removing or
// replacing the tags, and returns the length that the span from the start of the opening tag to the
// end of the closing tag has after its edits. A self-closing tag ("br/") comes with an empty closing
// range where the tag ends.
//
// What is not markup stays text: "<" without ">", tags missing from the table (their characters stay
// as written), and, at the top level, a closing tag without an opener together with every tag after
// it. An opening tag that is the last tag, an opening tag followed by the closing tag of another name
// and an empty tag "<>" are markup errors: Interprete then throws an empty interpreter
// (ErreurBalisage) and the text being built is dropped. InterpreteSansErreur gives the plain text
// instead.
//
// After the tags, the character entities &lt; &gt; &amp; &quot; &apos; &nbsp; &#NNN; and &#xHHHH;
// are decoded (unless turned off), so that a text can show "<" and "&" literally; an entity takes the
// attributes of its "&". Unknown entities stay as written.

#include "fondrel/UniChaine.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// T: the attributed text type, constructible from a UniChaine, with Longueur(), DonneTexte() and
// Remplace(debut, longueur, UniChaine).
template <class T> class InterpreteurChaineSemantiqueT {
public:
    // A range of the text: position and length in UTF-16 units.
    struct Plage {
        std::uint32_t position = 0;
        std::uint32_t longueur = 0;
    };
    using FonctionBalise = std::function<std::int32_t(T& chaine, Plage& ouverture, Plage& fermeture)>;
    using Table = std::map<UniChaine, FonctionBalise>;
    // What a markup error throws: an empty interpreter.
    using ErreurBalisage = InterpreteurChaineSemantiqueT<T>;

    // The entry of a tag, created empty on first use (an empty entry counts as missing).
    FonctionBalise& operator[](const UniChaine& balise) { return maTable[balise]; }
    void MetsFonction(const UniChaine& balise, FonctionBalise fonction) {
        maTable[balise] = std::move(fonction);
    }
    const Table& DonneTable() const { return maTable; }
    bool EstVide() const { return maTable.empty(); }

    void MetsDecodageEntites(bool decode) { monDecodageEntites = decode; }
    bool DecodeEntites() const { return monDecodageEntites; }

    // Throws ErreurBalisage on a markup error.
    T Interprete(const UniChaine& texte) const;
    // On a markup error: the text as written, with only the entry of the empty text applied.
    T InterpreteSansErreur(const UniChaine& texte) const;

    // Replaces the opening tag by `ouverture` and the closing tag, when there is one, by `fermeture`.
    static FonctionBalise CreeFonctionRemplacerBalisesAvecTexte(const UniChaine& ouverture,
                                                                const UniChaine& fermeture);

private:
    struct Balise {
        std::uint32_t position;
        std::uint32_t longueur;
    };

    const FonctionBalise* Cherche(std::u16string_view nom) const {
        auto it = maTable.find(UniChaine(nom));
        return it != maTable.end() && it->second ? &it->second : nullptr;
    }
    T Debute(const UniChaine& texte) const;
    static std::vector<Balise> ChercheBalises(std::u16string_view texte);
    static std::uint32_t EnPosition(std::int64_t x) {
        return static_cast<std::uint32_t>(
            std::clamp<std::int64_t>(x, 0, std::numeric_limits<std::uint32_t>::max()));
    }
    static void DecodeEntitesDans(T& chaine);

    Table maTable;
    bool monDecodageEntites = true;
};

// The attributed text of a plain text, the starting point of an interpretation.
TexteAttribue CreeChaineAttribuayPourUniChaine(const UniChaine& texte);

// The interpreter over the program's attributed text, with the makers of the usual tag functions.
class InterpreteurChaineSemantique : public InterpreteurChaineSemantiqueT<TexteAttribue> {
public:
    // Gives a font from the font of a run, or from none (null: the run has no font).
    using ConvertisseurPolice = std::function<PoliceTexte(const PoliceTexte* police)>;

    // Adds the attributes to the text between the tags and removes the tags.
    static FonctionBalise CreeFonctionAjouterAttributs(const AttributsTexte& attributs);
    // Converts the font of every run between the tags and removes the tags.
    static FonctionBalise CreeFonctionConvertirFonte(ConvertisseurPolice convertisseur);
    // The italic face of each run's font (the interface font where a run has none); where the family
    // has no italic face the views draw a slanted upright face.
    static FonctionBalise CreeFonctionItalique();
    // The bold weight of each run's font (the interface font where a run has none).
    static FonctionBalise CreeFonctionGras();
};

// ---- Template implementation ------------------------------------------------------------------

template <class T>
std::vector<typename InterpreteurChaineSemantiqueT<T>::Balise>
InterpreteurChaineSemantiqueT<T>::ChercheBalises(std::u16string_view texte) {
    std::vector<Balise> balises;
    const std::size_t n = texte.size();
    std::size_t c = 0;
    while (c < n) {
        const std::size_t e = texte.find(u'<', c);
        if (e == std::u16string_view::npos || e == n - 1)
            break;
        const std::size_t g = texte.find(u'>', e);
        if (g == std::u16string_view::npos)
            break;
        c = g + 1;
        // "a <<b>": the scan starts again at the last "<", the first one is text.
        const std::size_t dernier = texte.substr(e + 1, g - e - 1).rfind(u'<');
        if (dernier != std::u16string_view::npos) {
            c = e + 1 + dernier;
            continue;
        }
        balises.push_back(Balise{static_cast<std::uint32_t>(e), static_cast<std::uint32_t>(g + 1 - e)});
    }
    return balises;
}

template <class T> T InterpreteurChaineSemantiqueT<T>::Debute(const UniChaine& texte) const {
    T chaine(texte);
    if (const FonctionBalise* tout = Cherche(std::u16string_view())) {
        Plage ouverture{0, 0};
        Plage fermeture{EnPosition(chaine.Longueur()), 0};
        (*tout)(chaine, ouverture, fermeture);
    }
    return chaine;
}

template <class T> T InterpreteurChaineSemantiqueT<T>::Interprete(const UniChaine& texte) const {
    T chaine = Debute(texte);
    const std::u16string_view source = texte.Vue();
    std::vector<Balise> balises = ChercheBalises(source);
    auto nomDe = [&](const Balise& b) { return source.substr(b.position + 1, b.longueur - 2); };

    // The shift of the text since the start, over every level: what the functions called so far
    // added (negative: removed).
    std::int64_t total = 0;
    auto appelle = [&](const FonctionBalise& fonction, Plage ouverture, Plage fermeture) {
        const std::int32_t resultat = fonction(chaine, ouverture, fermeture);
        total += static_cast<std::int64_t>(resultat) - fermeture.position + ouverture.position -
                 fermeture.longueur;
    };

    // One shift per nesting level; the level at depth d always works on tag d, since the tags it
    // consumes are taken out of the list.
    std::vector<std::int64_t> niveaux{0};
    while (true) {
        const std::size_t d = niveaux.size() - 1;
        if (d >= balises.size()) {
            if (d == 0)
                break;
            niveaux.pop_back(); // the level above finds its opening tag last and fails
            continue;
        }
        const Balise b = balises[d];
        const std::u16string_view nom = nomDe(b);
        if (!nom.empty() && nom.front() == u'/') {
            if (d == 0)
                break; // a closing tag without an opener: it and what follows stay text
            niveaux.pop_back();
            continue;
        }
        if (nom.empty())
            throw ErreurBalisage();
        const std::int64_t decalage = niveaux[d];
        if (nom.back() == u'/') {
            if (const FonctionBalise* fonction = Cherche(nom))
                appelle(*fonction, Plage{EnPosition(decalage + b.position), b.longueur},
                        Plage{EnPosition(decalage + b.position + b.longueur), 0});
            balises.erase(balises.begin() + static_cast<std::ptrdiff_t>(d));
            niveaux[d] = total;
            continue;
        }
        if (d + 1 >= balises.size())
            throw ErreurBalisage();
        const Balise suivante = balises[d + 1];
        const std::u16string_view nomSuivant = nomDe(suivante);
        if (nomSuivant.empty() || nomSuivant.front() != u'/') {
            niveaux.push_back(decalage); // the opening tag of an inner level
            continue;
        }
        // "<font size=2>" may be closed by "</font>".
        const std::u16string_view nomFerme = nomSuivant.substr(1);
        const bool paire = nomFerme == nom || (nom.size() > nomFerme.size() && nom.starts_with(nomFerme) &&
                                               nom[nomFerme.size()] == u' ');
        if (!paire)
            throw ErreurBalisage();
        if (const FonctionBalise* fonction = Cherche(nom))
            appelle(*fonction, Plage{EnPosition(decalage + b.position), b.longueur},
                    Plage{EnPosition(total + suivante.position), suivante.longueur});
        balises.erase(balises.begin() + static_cast<std::ptrdiff_t>(d),
                      balises.begin() + static_cast<std::ptrdiff_t>(d) + 2);
        niveaux[d] = total;
    }
    if (monDecodageEntites)
        DecodeEntitesDans(chaine);
    return chaine;
}

template <class T> T InterpreteurChaineSemantiqueT<T>::InterpreteSansErreur(const UniChaine& texte) const {
    try {
        return Interprete(texte);
    } catch (const ErreurBalisage&) {
        return Debute(texte);
    }
}

template <class T>
typename InterpreteurChaineSemantiqueT<T>::FonctionBalise
InterpreteurChaineSemantiqueT<T>::CreeFonctionRemplacerBalisesAvecTexte(const UniChaine& ouverture,
                                                                        const UniChaine& fermeture) {
    return [ouverture, fermeture](T& chaine, Plage& o, Plage& f) -> std::int32_t {
        const std::int64_t contenu =
            std::max<std::int64_t>(0, std::int64_t(f.position) - o.position - o.longueur);
        const bool fermetureRemplacee = f.longueur > 0;
        if (fermetureRemplacee)
            chaine.Remplace(f.position, f.longueur, fermeture);
        chaine.Remplace(o.position, o.longueur, ouverture);
        return static_cast<std::int32_t>(contenu + ouverture.Longueur() +
                                         (fermetureRemplacee ? fermeture.Longueur() : 0));
    };
}

namespace sdd::detail {
// The character of the entity that starts at `debut` ("&…;"), and its length; nothing when the text
// there is not a known entity.
std::optional<std::pair<UniChaine, long>> LisEntite(std::u16string_view texte, std::size_t debut);
} // namespace sdd::detail

template <class T> void InterpreteurChaineSemantiqueT<T>::DecodeEntitesDans(T& chaine) {
    long i = 0;
    while (true) {
        const std::u16string_view texte = chaine.DonneTexte().Vue();
        const std::size_t e = texte.find(u'&', static_cast<std::size_t>(i));
        if (e == std::u16string_view::npos)
            break;
        const auto entite = sdd::detail::LisEntite(texte, e);
        if (!entite) {
            i = static_cast<long>(e) + 1;
            continue;
        }
        const auto [caractere, longueur] = *entite;
        chaine.Remplace(static_cast<long>(e), longueur, caractere);
        i = static_cast<long>(e) + caractere.Longueur();
    }
}
