// English: "a" and "an", the pronoun "I", no space before ; : ! ?, and the quotation marks the
// settings ask for.

#include "fondrel/Traduction.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/Regles.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace lexivor::detail {

namespace {

bool CommencePar(std::u16string_view mot, std::initializer_list<std::u16string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::u16string_view p) { return mot.starts_with(p); });
}

// The word after the article starts with a vowel sound.
bool CommenceParSonVoyelle(std::u16string_view mot) {
    if (mot.empty())
        return false;
    // A capital letter alone is said by its name too: "an X server", "a B tree".
    bool capitales = mot.size() >= 2 || u_isupper(mot[0]);
    for (char16_t c : mot)
        capitales = capitales && (!u_isalpha(c) || u_isupper(c));
    // So is an initialism that opens a word: "an SELinux system", "an NP-complete problem", "a
    // USB-connected printer".
    capitales = capitales || (mot.size() >= 3 && u_isupper(mot[0]) && u_isupper(mot[1]));
    if (capitales) // an initialism is spelt out: "an FBI agent", "a USB key"
        return std::u16string_view(u"AEFHILMNORSX").find(mot[0]) != std::u16string_view::npos;
    // Only the start is read: its first letters lowered on the stack.
    char16_t debut[8];
    const std::size_t taille = std::min(mot.size(), std::size(debut));
    for (std::size_t k = 0; k < taille; ++k)
        debut[k] = EnMinuscule(mot[k]);
    const std::u16string_view bas(debut, taille);
    if (CommencePar(bas, {u"hour", u"honest", u"honor", u"honour", u"heir"}))
        return true;
    if (CommencePar(bas, {u"uni", u"use", u"usa", u"usu", u"uti", u"ute", u"ura", u"uro", u"euro", u"eu",
                          u"ewe", u"one", u"once", u"ubiq", u"uk", u"udev"}))
        return false;
    // "an xterm", "an xml file": an x before a consonant is said "ex".
    if (bas.size() >= 2 && bas[0] == u'x' && std::u16string_view(u"aeiouy").find(bas[1]) == std::u16string_view::npos)
        return true;
    return std::u16string_view(u"aeiou").find(bas[0]) != std::u16string_view::npos;
}

// Capitals that read as a word may be spelt out or read as a word ("a NAME", "a NUL character", "an UNIX"):
// when the two readings call for different articles, the writer's choice stands.
bool SonIncertain(std::u16string_view mot) {
    // Readable as a word: a vowel among its first two letters ("NAME", "NUL", "UNIX", not "FBI", "SQL").
    // The capitals that open the word are the ones read ("UNIX-like").
    std::size_t n = 0;
    while (n < mot.size() && (!u_isalpha(mot[n]) || u_isupper(mot[n])) && mot[n] != u'-')
        ++n;
    mot = mot.substr(0, n);
    if (mot.size() < 3 || mot.substr(0, 2).find_first_of(u"AEIOU") == std::u16string_view::npos)
        return false;
    const std::u16string bas = EnMinuscules(mot);
    return CommenceParSonVoyelle(mot) != CommenceParSonVoyelle(bas);
}

// A lower-case "i" is the pronoun only as a word among words: not a variable, an index or a
// conversion ("%i", "$i", "[i, i+n)", "(s, i, n)", "index i," …), nor the subject of "is" or "has"
// ("if i is given").
bool EstPronomI(const ContexteRegles& c, int i) {
    const int n = c.NombreJetons();
    if (i > 0 && c.Avant(i).empty())
        return false;
    if (i + 1 < n && c.Apres(i).empty() && !c.EstSigne(i + 1, u'\'') && !c.EstSigne(i + 1, u'\u2019'))
        return false;
    if (c.EstMot(i + 1)) {
        const std::u16string_view suivant = c.Minuscules(i + 1);
        if (suivant == u"is" || suivant == u"has" || suivant == u"does")
            return false;
    }
    return true;
}

void Guillemets(ContexteRegles& c, int i, int attendus) {
    const char16_t signe = c.TexteComplet()[c.J(i).debut];
    char16_t bon = 0;
    if (attendus == 1 && signe == u'"') {
        bon = c.EstGuillemetDroitOuvrant(i) ? u'\u201C' : u'\u201D';
    } else if (attendus == 2 && (signe == u'\u201C' || signe == u'\u201D')) {
        bon = u'"';
    }
    if (!bon)
        return;
    DonneesDetection d =
        DetectionConvention(i, UniChaine(std::u16string(1, bon)), DetectionMoteur::kIdentiteSigne);
    d.titre = attendus == 1 ? _Tr("Guillemets courbes", kContexte) : _Tr("Guillemets droits", kContexte);
    d.description = attendus == 1 ? _Tr("Les guillemets courbes (“ ”) sont attendus.", kContexte)
                                  : _Tr("Les guillemets droits (\" \") sont attendus.", kContexte);
    d.cleReglage = clesLing::kGuillemetsEN;
    c.Signale(std::move(d), regles::kGuillemetsEN);
}

} // namespace

void AppliqueReglesAnglais(ContexteRegles& c) {
    const int n = c.NombreJetons();
    for (int i = 0; i < n; ++i) {
        if (c.Info(i).langue != kAnglais)
            continue;
        // "a" / "an".
        if (c.EstMot(i) && c.EstMot(i + 1) && !c.Apres(i).empty() &&
            !(c.J(i + 1).drapeaux & kJetonChiffres)) {
            const std::u16string_view article = c.Minuscules(i);
            // No article stands before a conjunction: "A or B" names a letter.
            const std::u16string_view suite = c.Minuscules(i + 1);
            if ((article == u"a" || article == u"an") &&
                !(suite == u"or" || suite == u"and" || suite == u"nor" || suite == u"but")) {
                const bool voyelle = CommenceParSonVoyelle(c.Texte(i + 1));
                if (voyelle != (article == u"an") && !SonIncertain(c.Texte(i + 1))) {
                    const bool majuscule = u_isupper(c.Texte(i)[0]);
                    DonneesDetection d = NouvelleDetection(1, kCategorieGrammaire, i);
                    d.aCorrection = true;
                    d.texteCorrige =
                        UniChaine(voyelle ? (majuscule ? u"An" : u"an") : (majuscule ? u"A" : u"a"));
                    d.bitsIdentite = DetectionMoteur::kIdentiteRegle | DetectionMoteur::kIdentiteTexteJeton |
                                     DetectionMoteur::kIdentiteRemplacement;
                    d.titre = _Tr("Article «\u00A0a\u00A0» ou «\u00A0an\u00A0»", kContexte);
                    d.description =
                        _Tr("«\u00A0An\u00A0» s’emploie devant un son voyelle, «\u00A0a\u00A0» devant un son "
                            "consonne.",
                            kContexte);
                    c.Signale(std::move(d), regles::kArticleAAn);
                }
            }
        }
        // The pronoun "I".
        if (c.EstMot(i) && c.Texte(i) == u"i" && EstPronomI(c, i)) {
            DonneesDetection d = NouvelleDetection(1, kCategorieGrammaire, i);
            d.aCorrection = true;
            d.texteCorrige = UniChaine(u"I");
            d.titre = _Tr("Pronom «\u00A0I\u00A0»", kContexte);
            d.description = _Tr("Le pronom «\u00A0I\u00A0» s’écrit toujours avec une majuscule.", kContexte);
            c.Signale(std::move(d), regles::kPronomI);
        }
        if (c.J(i).type == kJetonPonctuation && c.J(i).Longueur() == 1)
            Guillemets(c, i, c.Options().guillemetsEN);
        // No space before ; : ! ?
        if (i > 0 && c.J(i).type == kJetonPonctuation && c.J(i).Longueur() == 1 &&
            c.Options().espacesPonctuation) {
            const char16_t signe = c.TexteComplet()[c.J(i).debut];
            const std::u16string_view avant = c.Avant(i);
            // ":)", ";-)", ":P": a face, not a sign of the sentence.
            const std::u16string_view texte = c.TexteComplet().Vue();
            const auto suivant = static_cast<std::size_t>(c.J(i).fin);
            const bool visage = (signe == u':' || signe == u';') && suivant < texte.size() &&
                                std::u16string_view(u")(-|>/\\PpDOo3*]['").find(texte[suivant]) !=
                                    std::u16string_view::npos &&
                                (suivant + 1 >= texte.size() || !u_isalpha(texte[suivant + 1]));
            if ((signe == u';' || signe == u':' || signe == u'!' || signe == u'?') && !avant.empty() && !visage &&
                c.J(i - 1).type != kJetonPonctuation && c.J(i - 1).type != kJetonSymbole) {
                DonneesDetection d = DetectionEspacement(i, UniChaine(std::u16string(1, signe)), true, false,
                                                         DetectionMoteur::kIdentiteRemplacement);
                d.jointure = true;
                d.titre = _Tr("Espace avant la ponctuation", kContexte);
                d.description = _Tr("En anglais, aucune espace ne précède ce signe.", kContexte);
                d.cleReglage = clesLing::kEspacesPonctuation;
                c.Signale(std::move(d), regles::kEspaceAvantPonctuationEN);
            }
        }
    }
}

} // namespace lexivor::detail
