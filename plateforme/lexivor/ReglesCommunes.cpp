// The rules of both languages: capitals at a sentence start, doubled spaces, apostrophes, repeated
// words, and the style remarks (adverbs, vague words, negative turns).

#include "fondrel/InfoUniCaractere.h"
#include "fondrel/Traduction.h"
#include "lexivor/CacheMots.h"
#include "lexivor/LexiqueAnglais.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/Regles.h"
#include "lexivor/ReglesArticlesGuides.h"
#include "lexivor/Segmenteur.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>

namespace lexivor::detail {

using namespace std::string_view_literals;

namespace {

UniChaine U(std::u16string_view v) {
    return UniChaine(v);
}

// Tokens [0, i) are a list mark that opens the sentence: "(1)", "1)", "1.", "a)", "•", "–", "*".
// Writers align what follows it, often with two spaces.
bool EstMarqueDeListe(const ContexteRegles& c, int i) {
    const auto signe = [&](int k, char16_t s) { return c.EstSigne(k, s); };
    const auto numero = [&](int k) {
        // A number token counts whatever its length, a word only when it is a single letter: "a)"
        // is a mark, "ab)" is not.
        return k < c.NombreJetons() && (c.J(k).type == kJetonNombre || (c.EstMot(k) && c.J(k).Longueur() == 1));
    };
    // i is the number of tokens before the one looked at, so a mark is recognised only when it
    // starts the sentence and the token follows it directly: for "(1)  Suite", i is 3.
    switch (i) {
    case 1:
        return signe(0, u'\u2022') || signe(0, u'\u2013') || signe(0, u'-') || signe(0, u'*');
    case 2:
        return numero(0) && (signe(1, u')') || signe(1, u'.'));
    case 3:
        return signe(0, u'(') && numero(1) && signe(2, u')');
    default:
        return false;
    }
}

} // namespace

// Every typography remark answers to one setting, which decides whether it is made at all: one
// without a setting is never made, since the writer could not silence it. A setting the engine does
// not copy into its options is read by its own rule.
bool ReglageTypographiePermet(const OptionsAnalyse& o, std::string_view cle) {
    // cle is a string view, so this compares the characters of the two keys, not their addresses.
    const auto est = [&](const char* k) { return cle == k; };
    if (cle.empty())
        return false;
    if (est(clesLing::kEspacesPonctuation) || est(clesLing::kEspaceAvantDeuxPoints) ||
        est(clesLing::kEspaceAvantPonctuationDouble))
        return o.espacesPonctuation;
    const auto choix = [](int valeur) { return valeur == 1 || valeur == 2; }; // 3: both are right
    if (est(clesLing::kGuillemets))
        return choix(o.guillemets);
    if (est(clesLing::kGuillemetsEN))
        return choix(o.guillemetsEN);
    if (est(clesLing::kApostrophe))
        return choix(o.apostrophe);
    if (est(clesLing::kApostropheEN))
        return choix(o.apostropheEN);
    if (est(clesLing::kMajusculeDebutPhrase))
        return o.majusculeDebutPhrase;
    if (est(clesLing::kMajusculeDebutPhraseEN))
        return o.majusculeDebutPhraseEN;
    if (est(clesLing::kEspacesDoubles))
        return o.espacesDoubles;
    if (est(clesLing::kEspacesDoublesEN))
        return o.espacesDoublesEN;
    return true;
}

// Only the two agreement keys can refuse here. Any other key passes, an empty one too, unlike in
// ReglageTypographiePermet; Signale can therefore put a detection of any genre through this test.
bool ReglageGrammairePermet(const OptionsAnalyse& o, std::string_view cle) {
    if (cle == clesLing::kAccords)
        return o.accords;
    if (cle == clesLing::kAccordsEN)
        return o.accordsEN;
    return true;
}

const Prisme* Filtre(eFiltreRegles filtre) {
    return Prisme::TrouvePrisme(static_cast<std::uint32_t>(filtre));
}

// Genre 2 makes Signale ask ReglageTypographiePermet, which refuses an empty key. A caller must
// therefore set cleReglage on what it gets from this function, or from the two built on it, or the
// detection is dropped.
DonneesDetection DetectionTypographie(int jeton, UniChaine correction, std::uint32_t identite) {
    DonneesDetection d = NouvelleDetection(2, kCategorieTypographie, jeton);
    d.aCorrection = true;
    d.texteCorrige = std::move(correction);
    d.bitsIdentite = DetectionMoteur::kIdentiteRegle | identite;
    return d;
}

// Extending to a side takes the gap on that side into the replaced text, and the token itself
// stays in it. The correction must therefore hold the token again: " mot", not just " ".
DonneesDetection DetectionEspacement(int jeton, UniChaine correction, bool etendGauche, bool etendDroite,
                                     std::uint32_t identite) {
    DonneesDetection d = DetectionTypographie(jeton, std::move(correction), identite);
    d.espacement = true;
    d.etendGauche = etendGauche;
    d.etendDroite = etendDroite;
    return d;
}

DonneesDetection DetectionConvention(int jeton, UniChaine correction, std::uint32_t identite) {
    DonneesDetection d = DetectionTypographie(jeton, std::move(correction), identite);
    d.convention = true;
    return d;
}

char16_t EnMinuscule(char16_t c) {
    // The rules ask this of every word: ASCII letters are lowered here, the others by ICU.
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
    // Half of a surrogate pair is not a character by itself, so it is returned unchanged.
    return c < 0xD800 || c > 0xDFFF ? static_cast<char16_t>(u_tolower(c)) : c;
}

// Lowers unit by unit, so the result is as long as the input and a position in one is the same
// position in the other.
std::u16string EnMinuscules(std::u16string_view mot) {
    std::u16string s(mot);
    for (char16_t& c : s)
        c = EnMinuscule(c);
    return s;
}

// ---- ContexteRegles

ContexteRegles::ContexteRegles(AnalyseMoteur& analyse, const UniChaine& texte,
                               const std::vector<Jeton>& jetons, const std::vector<JetonContexte>& infos,
                               const OptionsAnalyse& options, eLangue langue, bool sujet, bool sansMajuscule)
    : monAnalyse(analyse), monTexte(texte), mesJetons(jetons), mesInfos(infos), mesOptions(options),
      maLangue(langue), monSujet(sujet), monSansMajuscule(sansMajuscule) {}

void ContexteRegles::FaisMinuscules() const {
    monTexteMinuscules = EnMinuscules(monTexte.Vue());
    mesMinusculesFaites = true;
}

void ContexteRegles::FaisCles() const {
    if (!mesMinusculesFaites)
        FaisMinuscules();
    // The keys start from the lowered text, which is why it is made first. Both apostrophes take
    // one unit, so positions still match: "L’Eau" gives "l'eau".
    monTexteCles = monTexteMinuscules;
    std::replace(monTexteCles.begin(), monTexteCles.end(), u'\u2019', u'\'');
    mesClesFaites = true;
}

bool ContexteRegles::EstGuillemetDroitOuvrant(int i) const {
    // In «il dit "oui"», the first quote has a gap before it and touches the next word, so it
    // opens; the last one touches the word before it, so it does not. The last token of a sentence
    // has nothing to open.
    return (i == 0 || !Avant(i).empty()) && Apres(i).empty() && i + 1 < NombreJetons();
}

namespace {

// A compiled rule's detection carries the article that the guides' table gives its identifier, unless
// its rule named one (the rule files' rules).
void AttacheArticleGuide(DonneesDetection& d, const Regle& regle) {
    // An article already named by the rule is kept. The table is chosen by d.langue, so both
    // callers settle the language before they come here; a key without an article attaches
    // nothing.
    if (d.ArticleGuide() == 0)
        if (const IdArticle article = ReglesArticlesGuides::DonneArticlePourRegle(d.langue, regle.identifiant))
            d.MetsArticleGuide(article);
}

} // namespace

// The gate for single detections: a rule reports what it found, and this decides whether it
// stands, works out the text it covers and fills in what the rule left open. Each refusal returns
// null before anything reaches the analysis, so the rules need not repeat these tests.
DetectionRegle* ContexteRegles::Signale(DonneesDetection d, const Regle& regle) {
    const int i = d.jeton;
    if (i < 0 || i >= NombreJetons() || !Info(i).actif || J(i).type == kJetonProtege)
        return nullptr;
    if (d.genre == 2 && !ReglageTypographiePermet(mesOptions, d.cleReglage.Texte()))
        return nullptr;
    if (!ReglageGrammairePermet(mesOptions, d.cleReglage.Texte()))
        return nullptr;
    // A range over several tokens is compared and kept whole (the detection makes them a group).
    const int dernier = d.jetonFin > i + 1 ? std::min(d.jetonFin, NombreJetons()) - 1 : i;
    // jetonFin is exclusive, while dernier is the last token covered. With i = 3 and jetonFin = 5,
    // dernier is 4; a jetonFin of 4 or less means token 3 alone. A range that runs past the
    // sentence is cut at its last token.
    if (d.jetonFin > i + 1)
        d.jetonFin = dernier + 1;
    // Token i was tested on entry, so this starts after it. One inactive or protected token is
    // enough to refuse the whole range, since a correction would replace that token too.
    for (int k = i + 1; k <= dernier; ++k)
        if (!Info(k).actif || J(k).type == kJetonProtege)
            return nullptr;
    // The range must not reach into a protected run.
    if ((d.etendGauche && i > 0 && J(i - 1).type == kJetonProtege && Avant(i).empty()) ||
        (d.etendDroite && dernier + 1 < NombreJetons() && J(dernier + 1).type == kJetonProtege &&
         Apres(dernier).empty()))
        return nullptr;
    // A left extension starts where the previous token ends. In "mot  suite", the second token
    // starts at 5 but the range starts at 3, so it covers both spaces and the word.
    const std::int32_t debut = d.etendGauche ? (i > 0 ? J(i - 1).fin : 0) : J(i).debut;
    // A right extension stops where the next token starts, or at the end of the text after the
    // last token, so trailing blanks are taken in.
    const std::int32_t fin =
        d.etendDroite ? (dernier + 1 < NombreJetons() ? J(dernier + 1).debut
                                                      : static_cast<std::int32_t>(monTexte.Longueur()))
                      : J(dernier).fin;
    d.texteOriginal = monTexte.SousChaine(debut, fin - debut);
    // Compared only now because the original text depends on the extensions. A correction that
    // changes nothing is not worth a remark.
    if (d.aCorrection && d.texteCorrige == d.texteOriginal)
        return nullptr;
    d.regle = regle.identifiant;
    d.idRangee = regle.numero;
    // Must come before AttacheArticleGuide, which looks up the table of this language. A language
    // set by the rule wins over the token's.
    if (d.langue == kLangueIndefinie)
        d.langue = Info(i).langue;
    AttacheArticleGuide(d, regle);
    // A filter chosen by the rule is kept. Otherwise typography (2) and grammar get their own,
    // while a style remark (4) stays without one, so the style rules below set theirs before
    // reporting.
    if (!d.filtre)
        d.filtre = d.genre == 2   ? Filtre(eFiltreRegles::kTypographie)
                   : d.genre == 4 ? nullptr
                                  : Filtre(eFiltreRegles::kGrammaire);
    if (d.genre == 2 && d.texteCommun.EstVide()) {
        d.texteCommun = d.titre;
        d.numeroCommun = regle.numero;
    }
    return monAnalyse.AjouteDetection(std::move(d));
}

// Reports several readings of one place together. The first one's token stands for all of them,
// and a refusal there refuses the whole set. Settings, the extension flags and the equality of
// correction and text are not looked at here, unlike in Signale.
bool ContexteRegles::SignaleAlternatives(std::vector<DonneesDetection> parAlternative, const Regle& regle) {
    if (parAlternative.empty())
        return false;
    const int i = parAlternative.front().jeton;
    if (i < 0 || i >= NombreJetons() || !Info(i).actif || J(i).type == kJetonProtege)
        return false;
    for (DonneesDetection& d : parAlternative) {
        // Each alternative may cover a different number of tokens. With i = 2, a jetonFin of 0
        // gives fin = 3, token 2 alone, and a jetonFin of 5 covers tokens 2 to 4.
        const int fin = std::min(d.jetonFin > i ? d.jetonFin : i + 1, NombreJetons());
        d.texteOriginal = monTexte.SousChaine(J(i).debut, J(fin - 1).fin - J(i).debut);
        d.regle = regle.identifiant;
        d.idRangee = regle.numero;
        if (d.langue == kLangueIndefinie)
            d.langue = Info(i).langue;
        AttacheArticleGuide(d, regle);
        if (!d.filtre)
            d.filtre = Filtre(eFiltreRegles::kGrammaire);
    }
    monAnalyse.AjouteAlternatives(i, std::move(parAlternative));
    return true;
}

// Ownership passes to the analysis. Nothing is tested on the way, so the caller checks beforehand
// that its tokens are active, as the negative turns below do for "ne".
void ContexteRegles::AjouteExpression(std::unique_ptr<ExpressionRegle> expression) {
    monAnalyse.AjouteExpression(std::move(expression));
}

// ---- Typography of both languages

void AppliqueReglesTypographie(ContexteRegles& c) {
    const OptionsAnalyse& o = c.Options();
    const int n = c.NombreJetons();

    // Doubled spaces between two tokens.
    for (int i = 1; i < n; ++i) {
        const std::u16string_view avant = c.Avant(i);
        const eLangue langue = c.Info(i).langue;
        // Only a gap made wholly of ordinary spaces counts: a tab, a line break or a no-break
        // space in it keeps the rule silent. The gap before the first token is not examined, since
        // the loop starts at 1.
        if (avant.size() < 2 || !o.EspacesDoubles(langue) ||
            std::any_of(avant.begin(), avant.end(), [](char16_t x) { return x != u' '; }))
            continue;
        // Two spaces after a sentence's end, and in English after a colon, are the typewriter's
        // convention; after a list mark they align the items.
        if (c.J(i - 1).type == kJetonPonctuation && c.J(i - 1).Longueur() == 1) {
            // The language is that of the token after the gap: "Note:  see" is left alone in
            // English, while the same gap after a French colon is reported.
            const char16_t p = c.TexteComplet()[c.J(i - 1).debut];
            if (p == u'.' || p == u'?' || p == u'!' || (p == u':' && langue == kAnglais))
                continue;
        }
        if (EstMarqueDeListe(c, i))
            continue;
        // The range runs from the end of the previous token to the end of this one, so "  suite"
        // is replaced by " suite".
        DonneesDetection d = DetectionEspacement(i, UniChaine(u" "sv) + U(c.Texte(i)), true, false);
        d.titre = _Tr("Espaces doubles", kContexte);
        d.description = _Tr("Deux espaces se suivent entre ces mots\u00A0: une seule suffit.", kContexte);
        d.cleReglage = langue == kAnglais ? clesLing::kEspacesDoublesEN : clesLing::kEspacesDoubles;
        c.Signale(std::move(d), langue == kAnglais ? regles::kEspacesDoublesEN : regles::kEspacesDoublesFR);
    }

    // A capital at the start of a sentence that ends like one; a list item takes none.
    if (!c.EstSujet() && !c.EstSansMajuscule() && n > 0 && FinitParTerminateur(c.TexteComplet().Vue())) {
        int i = 0;
        // A sentence that opens with "…" or "..." goes on from another: no capital.
        const auto suspension = [&](int k) {
            // Only the first character is read, so the test holds whether "..." is one token or
            // three.
            const char16_t p = c.TexteComplet()[c.J(k).debut];
            return p == u'.' || p == u'\u2026';
        };
        // Steps over opening signs such as a quotation mark or a parenthesis to reach the first
        // word. On "… et puis." it stays on the "…", which is not a word, so the test below fails
        // and nothing is reported.
        while (i < n && c.J(i).type == kJetonPonctuation && !suspension(i))
            ++i;
        // A word the dictionary does not know (a command, a name) or an acronym: unsure, silent.
        if (i < n && c.EstMot(i) && !(c.J(i).drapeaux & (kJetonChiffres | kJetonElision | kJetonSigle)) &&
            c.Info(i).connu) {
            const std::u16string_view mot = c.Texte(i);
            const eLangue langue = c.Info(i).langue;
            bool majuscule = false;
            for (std::size_t k = 1; k < mot.size(); ++k)
                majuscule = majuscule || u_isupper(mot[k]); // "iPhone", "eBay"
            if (u_islower(mot[0]) && !majuscule && o.MajusculeDebutPhrase(langue) &&
                langue != kLangueIndefinie) {
                // Only the first letter is raised and the rest is kept as written: "école." gives
                // "École".
                DonneesDetection d = DetectionTypographie(i, UniChaine(mot).SousChaine(0, 1).Majuscules() +
                                                                 UniChaine(mot).SousChaine(1));
                d.titre = _Tr("Majuscule en début de phrase", kContexte);
                d.description = _Tr("Une phrase commence par une majuscule.", kContexte);
                d.cleReglage =
                    langue == kAnglais ? clesLing::kMajusculeDebutPhraseEN : clesLing::kMajusculeDebutPhrase;
                c.Signale(std::move(d), langue == kAnglais ? regles::kMajusculeEN : regles::kMajusculeFR);
            }
        }
    }

    // Apostrophes: the kind the settings ask for, inside words.
    for (int i = 0; i < n; ++i) {
        if (!c.EstMot(i))
            continue;
        const eLangue langue = c.Info(i).langue;
        const int attendue = o.Apostrophe(langue);
        if (attendue != 1 && attendue != 2)
            continue;
        // The setting names the wanted sign, and the other one is the fault: with 1, "l'eau"
        // becomes "l’eau"; with 2, the reverse.
        const char16_t fautive = attendue == 1 ? u'\'' : u'\u2019';
        const char16_t bonne = attendue == 1 ? u'\u2019' : u'\'';
        const std::u16string_view mot = c.Texte(i);
        if (mot.find(fautive) == std::u16string_view::npos)
            continue;
        std::u16string corrige(mot);
        // All the wrong apostrophes of a word are replaced at once, so a word with two of them
        // gets a single detection.
        std::replace(corrige.begin(), corrige.end(), fautive, bonne);
        DonneesDetection d = DetectionConvention(i, UniChaine(std::move(corrige)));
        d.titre =
            attendue == 1 ? _Tr("Apostrophe typographique", kContexte) : _Tr("Apostrophe droite", kContexte);
        d.description = attendue == 1 ? _Tr("L’apostrophe typographique (’) est attendue.", kContexte)
                                      : _Tr("L’apostrophe droite (') est attendue.", kContexte);
        d.cleReglage = langue == kAnglais ? clesLing::kApostropheEN : clesLing::kApostrophe;
        c.Signale(std::move(d), langue == kAnglais ? regles::kApostropheEN : regles::kApostropheFR);
    }
}

// ---- Repeated words

void AppliqueReglesGrammaire(ContexteRegles& c) {
    // Each word is compared with the one just before it, so "le le le" gives two detections, at 1
    // and at 2, and applying both leaves one word.
    for (int i = 1; i < c.NombreJetons(); ++i) {
        if (!c.EstMot(i) || !c.EstMot(i - 1))
            continue;
        const std::u16string_view avant = c.Avant(i);
        // The two words must be separated by blanks and nothing else; words that touch are not a
        // repetition.
        if (avant.empty() || std::any_of(avant.begin(), avant.end(), [](char16_t x) { return !EstBlanc(x); }))
            continue;
        const std::u16string_view mot = c.Minuscules(i);
        // Compared in lower case, so "Le le chat" is a repetition too.
        if (mot != c.Minuscules(i - 1))
            continue;
        // "listes ET et OU": a keyword in capitals; "la liste liste-2": a name glued to what follows.
        if (((c.J(i).drapeaux | c.J(i - 1).drapeaux) & kJetonSigle) ||
            (i + 1 < c.NombreJetons() && c.Apres(i).empty() &&
             (c.EstSigne(i + 1, u'-') || c.J(i + 1).type == kJetonNombre || c.J(i + 1).type == kJetonSymbole ||
              c.J(i + 1).type == kJetonProtege)))
            continue;
        const eLangue langue = c.Info(i).langue;
        // Repetitions that the grammar wants.
        if ((langue == kFrancais && Parmi(mot, {u"nous"sv, u"vous"sv})) ||
            (langue == kAnglais && Parmi(mot, {u"that"sv, u"had"sv, u"is"sv, u"do"sv})))
            continue;
        DonneesDetection d = NouvelleDetection(1, kCategorieGrammaire, i);
        // With an empty correction, the extension removes the gap along with the second word: "le
        // le chat" becomes "le chat", without a doubled space. The first word stays, and with it
        // any capital at the start of the sentence.
        d.etendGauche = true;
        d.aCorrection = true;
        d.texteCorrige = UniChaine();
        d.bitsIdentite = DetectionMoteur::kIdentiteRegle | DetectionMoteur::kIdentiteTexteJeton;
        d.titre = _Tr("Mot répété", kContexte);
        d.description = sdd::Remplis(_Tr("Le mot «\u00A0{1}\u00A0» est écrit deux fois de suite.", kContexte),
                                     {U(c.Texte(i))});
        c.Signale(std::move(d), langue == kAnglais ? regles::kMotRepeteEN : regles::kMotRepeteFR);
    }
}

// ---- Style

namespace {

// English passive turns: a form of "be", perhaps an adverb, then a past participle that is not mostly
// an adjective ("was eaten", "is often made"; not "was tired").
void SignaleVoixPassive(ContexteRegles& c) {
    const LexiqueAnglais* lexique = LexiqueAnglais::Commun();
    // Without the lexicon a participle cannot be told from another word, so the remark is not made
    // at all.
    if (!lexique)
        return;
    const int n = c.NombreJetons();
    for (int i = 0; i + 1 < n; ++i) {
        if (!c.EstMot(i) || c.Info(i).langue != kAnglais ||
            !Parmi(c.Minuscules(i), {u"am"sv, u"is"sv, u"are"sv, u"was"sv, u"were"sv, u"be"sv, u"been"sv,
                                     u"being"sv}))
            continue;
        int j = i + 1;
        // Steps over one "not" or one word in -ly: in "was quickly eaten", i stays on "was" and j
        // goes from 1 to 2. The test on j + 1 makes sure a token is left to be the participle.
        if (j + 1 < n && c.EstMot(j) && (c.Minuscules(j) == u"not"sv || c.Minuscules(j).ends_with(u"ly"sv)))
            ++j;
        if (!c.EstMot(j) || c.Info(j).langue != kAnglais)
            continue;
        const std::string participe = BasAnglais(c.Texte(j));
        // The tags are bits, as a word may have several. It must be able to be a past participle
        // (VBN) and must not be mainly an adjective (JJ).
        if (!(lexique->Etiquettes(participe) & Bit(kVBN)) || lexique->EstDominante(participe, kJJ))
            continue;
        DonneesDetection d = NouvelleDetection(4, kCategorieStyle, i);
        // The end is exclusive: for "was eaten" at tokens 2 and 3 it is 4, and the remark covers
        // both words and whatever was stepped over.
        d.jetonFin = j + 1;
        d.erreur = false;
        d.bitsIdentite = DetectionMoteur::kIdentiteRegle | DetectionMoteur::kIdentiteTexteJeton;
        d.filtre = Filtre(eFiltreRegles::kVoixPassive);
        d.Filtres() = {d.filtre};
        d.titre = _Tr("Tournure passive", kContexte);
        d.description = _Tr("La voix active dit souvent plus directement qui fait quoi.", kContexte);
        d.cleReglage = clesLing::kVoixPassiveEN;
        c.Signale(std::move(d), regles::kVoixPassiveEN);
        // The loop goes on after the participle, so no token of this turn can start another one.
        i = j;
    }
}

// English contractions: "n't", "'re", "'ve", "'ll", "'m", "'d", and "'s" after a pronoun (not the
// possessive of "John's").
void SignaleContractions(ContexteRegles& c) {
    for (int i = 0; i < c.NombreJetons(); ++i) {
        if (!c.EstMot(i) || c.Info(i).langue != kAnglais)
            continue;
        const std::u16string_view mot = c.Minuscules(i);
        // The last apostrophe separates the ending, so "shouldn't've" is judged on "ve". With
        // nothing before the apostrophe there is no word to contract.
        const std::size_t apostrophe = mot.find_last_of(u"'\u2019");
        if (apostrophe == std::u16string_view::npos || apostrophe == 0)
            continue;
        const std::u16string_view fin = mot.substr(apostrophe + 1);
        const std::u16string_view avant = mot.substr(0, apostrophe);
        // "don't" splits into "don" and "t", and the n before the apostrophe decides. "John's"
        // splits into "john" and "s", and "john" is not in the list, so it stays a possessive.
        const bool contraction =
            (fin == u"t"sv && avant.ends_with(u"n"sv)) || Parmi(fin, {u"re"sv, u"ve"sv, u"ll"sv, u"m"sv, u"d"sv}) ||
            (fin == u"s"sv && Parmi(avant, {u"it"sv, u"that"sv, u"he"sv, u"she"sv, u"what"sv, u"there"sv,
                                            u"here"sv, u"who"sv, u"let"sv, u"where"sv}));
        if (!contraction)
            continue;
        DonneesDetection d = NouvelleDetection(4, kCategorieStyle, i);
        d.erreur = false;
        d.bitsIdentite = DetectionMoteur::kIdentiteRegle | DetectionMoteur::kIdentiteTexteJeton;
        d.filtre = Filtre(eFiltreRegles::kRegistreFamilier);
        d.Filtres() = {d.filtre};
        d.titre = _Tr("Contraction", kContexte);
        d.description = _Tr("Un texte soutenu écrit la forme pleine (do not, it is).", kContexte);
        d.cleReglage = clesLing::kContractions;
        c.Signale(std::move(d), regles::kContractionEN);
    }
}

} // namespace

void AppliqueReglesStyle(ContexteRegles& c) {
    // These two settings are tested here because Signale would not stop the remarks: for genre 4
    // it asks only about the agreement keys.
    if (c.Options().voixPassiveEN)
        SignaleVoixPassive(c);
    if (c.Options().contractionsEN)
        SignaleContractions(c);
    const int n = c.NombreJetons();
    for (int i = 0; i < n; ++i) {
        // The shortest word either remark looks for has four letters ("truc").
        if (!c.EstMot(i) || c.J(i).Longueur() < 4)
            continue;
        const eLangue langue = c.Info(i).langue;
        const EntreeMot* e = c.Info(i).entree;
        // The ending alone is not enough: "appartement" ends in -ment but is a noun. A word
        // without a dictionary entry is left alone, and the minimum of seven letters keeps out
        // short adverbs such as "only".
        const bool adverbe = e && e->classe == kClasseAdverbe && c.J(i).Longueur() >= 7 &&
                             ((langue == kFrancais && c.Minuscules(i).ends_with(u"ment"sv)) ||
                              (langue == kAnglais && c.Minuscules(i).ends_with(u"ly"sv)));
        // The vague words have four to seven letters in French, five or six in English.
        const int longueur = c.J(i).Longueur();
        // The lengths are tested first to spare most words the comparison with the list. They
        // follow from the lists, from "truc" (4) to "machins" (7) and from "thing" (5) to "things"
        // (6): a longer or shorter word added there needs these limits moved, and the minimum of
        // four above as well.
        const bool vague =
            !adverbe && ((langue == kFrancais && longueur <= 7 &&
                          Parmi(c.Minuscules(i), {u"chose"sv, u"choses"sv, u"truc"sv, u"trucs"sv, u"machin"sv,
                                                  u"machins"sv, u"bidule"sv, u"bidules"sv})) ||
                         (langue == kAnglais && longueur >= 5 && longueur <= 6 &&
                          Parmi(c.Minuscules(i), {u"thing"sv, u"things"sv, u"stuff"sv})));
        if (!adverbe && !vague)
            continue;
        DonneesDetection d = NouvelleDetection(4, kCategorieStyle, i);
        d.erreur = false;
        d.vocabulaire = true;
        d.bitsIdentite = DetectionMoteur::kIdentiteRegle | DetectionMoteur::kIdentiteTexteJeton;
        if (adverbe) {
            d.filtre = Filtre(eFiltreRegles::kAdverbes);
            d.Filtres() = {d.filtre};
            d.titre =
                langue == kAnglais ? _Tr("Adverbe en -ly", kContexte) : _Tr("Adverbe en -ment", kContexte);
            d.description = _Tr("Un adverbe en fin de course alourdit souvent la phrase.", kContexte);
            c.Signale(std::move(d), langue == kAnglais ? regles::kAdverbeEN : regles::kAdverbeFR);
            // A word gets one of the two remarks, not both.
            continue;
        }
        d.filtre = Filtre(eFiltreRegles::kMotsVagues);
        d.Filtres() = {d.filtre};
        d.titre = _Tr("Mot vague", kContexte);
        d.description = _Tr("Un mot plus précis dirait mieux ce dont il s’agit.", kContexte);
        c.Signale(std::move(d), langue == kAnglais ? regles::kMotVagueEN : regles::kMotVagueFR);
    }

    // French negative turns: "ne … pas", "n'… jamais".
    for (int i = 0; i < n; ++i) {
        // "ne", "n'": two letters.
        if (!c.EstMot(i) || c.J(i).Longueur() != 2 || c.Info(i).langue != kFrancais || !c.Info(i).actif)
            continue;
        // Lowering keeps the apostrophe as written, so both kinds are listed.
        const std::u16string_view mot = c.Minuscules(i);
        if (mot != u"ne"sv && mot != u"n'"sv && mot != u"n\u2019"sv)
            continue;
        // Looks at no more than eight tokens after "ne", punctuation included: from i = 2, tokens
        // 3 to 10. Farther away, the negative word probably belongs to another clause.
        for (int k = i + 1; k < n && k <= i + 8; ++k) {
            if (!c.EstMot(k))
                continue;
            const std::u16string_view suite = c.Minuscules(k);
            if (!Parmi(suite, {u"pas"sv, u"plus"sv, u"jamais"sv, u"rien"sv, u"personne"sv, u"guère"sv,
                               u"point"sv, u"aucun"sv, u"aucune"sv, u"nullement"sv}))
                continue;
            // Only the two negative words are highlighted, not what stands between them. In "il ne
            // vient pas", the extracts are [1, 2) and [3, 4), while the expression runs over [1,
            // 4).
            std::vector<ExtraitPhrase> extraits = {
                ExtraitPhrase(i, i + 1, 1, false, ExtraitPhrase::kProprieteSurligner),
                ExtraitPhrase(k, k + 1, 1, false, ExtraitPhrase::kProprieteSurligner)};
            c.AjouteExpression(std::make_unique<ExpressionRegle>(
                Filtre(eFiltreRegles::kNegations), i, k + 1, std::move(extraits),
                _Tr("Une tournure positive est souvent plus directe.", kContexte),
                regles::kNegationFR.identifiant));
            // The first negative word ends the search, so "ne … plus jamais" gives one expression,
            // closed by "plus".
            break;
        }
    }
}

} // namespace lexivor::detail
