/*
 * Builds the full conjugation table of a French or English verb as display-ready lines, grouped by
 * mood and tense. For French, ConjugueFrancais takes raw form cells from Verbiste, reads the
 * verb's properties and accepted forms from the morphological index when there is one, and packs
 * both with the user's options into a ContexteFrancais that the helpers read but do not change.
 * Those helpers add subject and reflexive pronouns, elisions, auxiliaries and participle
 * agreement, and drop persons for which no form is left. For English, ConjugueAnglais gets the
 * principal parts from LexiqueAnglais and assembles each tense by putting fixed auxiliaries before
 * them.
 */
#include "lexivor/Conjugaison.h"

#include "fondrel/Traduction.h"
#include "lexivor/IndexMorphologique.h"
#include "lexivor/LexiqueAnglais.h"
#include "lexivor/Verbiste.h"

#include <algorithm>
#include <array>
#include <set>

namespace lexivor {

namespace {

// Goes to _Tr as the context of each tense and mood name, for French and English verbs alike.
constexpr const char* kContexte = "Tables de conjugaison";

UniChaine U(std::string_view utf8) {
    return UniChaine::DepuisUTF8(utf8);
}

// ---------------------------------------------------------------------------------------------------
// French

// A word that takes an elided pronoun before it: a vowel, or an h that is not aspirate.
bool CommenceParVoyelle(std::string_view mot, bool hAspire) {
    // Accented letters take more than one byte in UTF-8, so the test compares whole prefixes, not
    // single characters. Capitals are not in the list: a form must come in lower case to be
    // elided.
    static constexpr std::string_view kVoyelles[] = {"a", "e", "i", "o", "u", "y", "à", "â", "ä", "é", "è",
                                                     "ê", "ë", "î", "ï", "ô", "ö", "ù", "û", "ü", "œ", "æ"};
    if (mot.empty())
        return false;
    // The letter h cannot decide by itself; the verb's own flag does. With hAspire true "hais"
    // keeps "je", with it false "habite" gives "j'habite".
    if (mot[0] == 'h')
        return !hAspire;
    for (std::string_view v : kVoyelles)
        if (mot.substr(0, v.size()) == v)
            return true;
    return false;
}

// The pronouns of one grammatical person; `pluriel` picks the number of a participle that agrees
// with the subject.
struct Personne {
    const char* sujet;
    const char* sujetFeminin;
    const char* reflechi;
    bool pluriel;
};
// The index is the person number used throughout the French part: 0 to 2 singular, 3 to 5 plural.
// Impersonnelle relies on entry 2 for "se" and the imperative on entries 1, 3 and 4, so the order
// must not change.
constexpr std::array<Personne, 6> kPersonnes{{
    {"je", "je", "me", false},
    {"tu", "tu", "te", false},
    {"il", "elle", "se", false},
    {"nous", "nous", "nous", true},
    {"vous", "vous", "vous", true},
    {"ils", "elles", "se", true},
}};

// Shortens only the exact strings "nous" and "vous", with or without "que"; other pronouns come
// back as they were. The "que" variants are needed because LignePersonnelle adds the conjunction
// before it calls this.
std::string Abrege(std::string pronom, bool abrege) {
    if (!abrege)
        return pronom;
    if (pronom == "nous")
        return "ns";
    if (pronom == "vous")
        return "vs";
    if (pronom == "que nous")
        return "que ns";
    if (pronom == "que vous")
        return "que vs";
    return pronom;
}

// The reflexive pronoun before `suite` ("me", "m'", "m'en", "nous en"), with its space.
std::string Reflechi(int personne, bool avecEn, std::string_view suite, bool hAspire) {
    const std::string r = kPersonnes[static_cast<std::size_t>(personne)].reflechi;
    // The two-letter pronouns me, te and se are the ones that elide; "nous" and "vous" are longer
    // and stay whole. With "en" the elision no longer depends on the verb, since "en" itself
    // starts with a vowel: person 0 before "vais" gives "m'en ", person 3 before "allons" gives
    // "nous en ".
    const bool elision = r.size() == 2 && (avecEn || CommenceParVoyelle(suite, hAspire));
    std::string texte = elision ? r.substr(0, 1) + "'" : r + " ";
    if (avecEn)
        texte += elision ? "en " : "en ";
    return texte;
}

// What the French helpers share for one verb. It holds a reference and pointers to locals of
// ConjugueFrancais, so it must not outlive that call. `avoir` and `etre` are null when Verbiste
// does not conjugate them, and `acceptees` is null when no dictionary filters the forms.
struct ContexteFrancais {
    const FormesVerbiste& verbe;
    const FormesVerbiste* avoir;
    const FormesVerbiste* etre;
    bool pronominal;
    bool avecEn;
    bool feminin;          // with être
    int accordAvoir;       // bits 1 feminine, 2 plural
    bool abrege;
    std::vector<int> auxiliaires; // 1 avoir, 2 être, the current first
    const std::set<std::string>* acceptees;
};

// The variants of a cell the dictionary accepts for the verb (all without dictionary): the page shows
// no form the corrector would call unknown ("pue" of pouvoir, whose participle does not agree).
std::vector<std::string> Variantes(const ContexteFrancais& c, const std::vector<std::string>& cellule) {
    // A null set means no filter, whereas an empty set would reject every form; ConjugueFrancais
    // therefore passes null when it collected nothing. The order of the cell is kept, so callers
    // that take the first variant get the first accepted one.
    if (!c.acceptees)
        return cellule;
    std::vector<std::string> gardees;
    for (const std::string& f : cellule)
        if (c.acceptees->count(f))
            gardees.push_back(f);
    return gardees;
}

// Lists variants in one cell of the page: "paie" and "paye" become "paie / paye". An empty list
// gives an empty string.
std::string Joins(const std::vector<std::string>& formes) {
    std::string texte;
    for (const std::string& f : formes) {
        if (!texte.empty())
            texte += " / ";
        texte += f;
    }
    return texte;
}

// The past participle for a person with the auxiliary.
std::string Participe(const ContexteFrancais& c, int auxiliaire, bool pluriel) {
    // The four cells are masculine singular, masculine plural, feminine singular and feminine
    // plural, so the index is 1 for plural plus 2 for feminine.
    const auto& cellules = c.verbe.temps[static_cast<std::size_t>(eTempsVerbiste::kParticipePasse)];
    int indice = 0;
    // With être the participle follows the subject: "nous" in the feminine gives 1 + 2 = 3. With
    // avoir the person is ignored and the option bits decide. Their weights are the reverse of the
    // cell index: bit 1 (feminine) leads to cell 2 and bit 2 (plural) to cell 1, hence the crossed
    // tests.
    if (auxiliaire == 2)
        indice = (pluriel ? 1 : 0) + (c.feminin ? 2 : 0);
    else
        indice = ((c.accordAvoir & 2) ? 1 : 0) + ((c.accordAvoir & 1) ? 2 : 0);
    std::vector<std::string> formes = Variantes(c, cellules[static_cast<std::size_t>(indice)]);
    if (formes.empty())
        formes = Variantes(c, cellules[0]); // an invariable participle ("pu")
    // An empty result means the verb has no usable participle; the callers test for it and leave
    // out the compound form.
    return formes.empty() ? std::string() : formes.front();
}

// Any value but 2 means avoir. The result may be null, which each caller checks before reading a
// cell.
const FormesVerbiste* Auxiliaire(const ContexteFrancais& c, int auxiliaire) {
    return auxiliaire == 2 ? c.etre : c.avoir;
}

// A line of a personal tense: pronoun (with "que" for the subjunctive) and form.
LigneConjugaison LignePersonnelle(const ContexteFrancais& c, int personne, const std::string& forme, bool que) {
    const Personne& p = kPersonnes[static_cast<std::size_t>(personne)];
    // The reflexive pronoun goes on first because the elision of "je" looks at what directly
    // follows it: "aime" gives "j'aime", but once it has become "m'aime" the subject stays "je".
    std::string suite = forme;
    if (c.pronominal)
        suite = Reflechi(personne, c.avecEn, forme, c.verbe.hAspire) + forme;
    std::string sujet = c.feminin ? p.sujetFeminin : p.sujet;
    std::string pronom;
    if (sujet == "je" && CommenceParVoyelle(suite, c.verbe.hAspire)) {
        pronom = "j'";
    } else {
        pronom = sujet;
    }
    // Of the possible subjects only il, ils, elle and elles start with i or e, so they take "qu'"
    // and the rest "que ". "j'" gives "que j'", whose final apostrophe tells DonneTexte to add no
    // space before the form.
    if (que)
        pronom = (pronom[0] == 'i' || pronom[0] == 'e') ? "qu'" + pronom : "que " + pronom;
    LigneConjugaison l;
    l.pronom = U(Abrege(pronom, c.abrege));
    l.forme = U(suite);
    return l;
}

// Builds a one-word tense from the verb's own cells. A person without an accepted form gets no
// line, so the position of a line in the tense is not its person number.
TempsConjugaison TempsSimple(const ContexteFrancais& c, const char* nom, eTempsVerbiste temps, bool que) {
    TempsConjugaison t{_Tr(nom, kContexte), {}};
    for (int personne = 0; personne < 6; ++personne) {
        const std::vector<std::string> formes = Variantes(c, c.verbe.Cellule(temps, personne));
        if (formes.empty())
            continue; // a defective verb
        // One pronoun can serve several joined variants unless a reflexive stands before them.
        // Joining first would give "m'assieds / assois"; the other branch produces "m'assieds /
        // m'assois".
        if (!c.pronominal || formes.size() == 1) {
            t.lignes.push_back(LignePersonnelle(c, personne, Joins(formes), que));
        } else {
            // Each variant takes its own reflexive pronoun.
            LigneConjugaison l = LignePersonnelle(c, personne, formes[0], que);
            for (std::size_t i = 1; i < formes.size(); ++i)
                l.forme += U(" / " + Reflechi(personne, c.avecEn, formes[i], c.verbe.hAspire) + formes[i]);
            t.lignes.push_back(std::move(l));
        }
    }
    return t;
}

// Builds a compound tense from the auxiliary in `tempsAuxiliaire` and the past participle: the
// auxiliary's present gives the passé composé, its imperfect the plus-que-parfait. With two
// auxiliaries each contributes a form to the same line, as in "ai monté / suis monté".
TempsConjugaison TempsCompose(const ContexteFrancais& c, const char* nom, eTempsVerbiste tempsAuxiliaire, bool que) {
    TempsConjugaison t{_Tr(nom, kContexte), {}};
    for (int personne = 0; personne < 6; ++personne) {
        const bool pluriel = kPersonnes[static_cast<std::size_t>(personne)].pluriel;
        std::vector<std::string> formes;
        for (int auxiliaire : c.auxiliaires) {
            const FormesVerbiste* aux = Auxiliaire(c, auxiliaire);
            if (!aux)
                continue;
            // The auxiliary's cell is read without Variantes: the accepted set holds the forms of
            // the conjugated verb, so a filter would throw out "ai" or "suis".
            const auto& cellule = aux->Cellule(tempsAuxiliaire, personne);
            const std::string participe = Participe(c, auxiliaire, pluriel);
            if (!cellule.empty() && !participe.empty())
                formes.push_back(cellule.front() + " " + participe);
        }
        // A person the verb lacks ("il pleut" alone) has no compound form either.
        if (formes.empty() || c.verbe.Cellule(eTempsVerbiste::kIndicatifPresent, personne).empty())
            continue;
        if (!c.pronominal || formes.size() == 1) {
            t.lignes.push_back(LignePersonnelle(c, personne, Joins(formes), que));
        } else {
            LigneConjugaison l = LignePersonnelle(c, personne, formes[0], que);
            for (std::size_t i = 1; i < formes.size(); ++i)
                l.forme += U(" / " + Reflechi(personne, c.avecEn, formes[i], false) + formes[i]);
            t.lignes.push_back(std::move(l));
        }
    }
    return t;
}

// The imperative: 2nd singular, 1st and 2nd plural, no pronoun ("aime-toi", "va-t'en").
TempsConjugaison Imperatif(const ContexteFrancais& c, bool passe) {
    TempsConjugaison t{_Tr(passe ? "Passé" : "Présent", kContexte), {}};
    if (passe && c.pronominal)
        return t; // no past imperative of a pronominal verb
    // The imperative has cells 0 to 2 of its own; this maps them to persons 1, 3 and 4, needed
    // here for the number of the participle. The two suffix tables follow the same three
    // positions.
    static constexpr int kPersonnesImperatif[] = {1, 3, 4};
    static constexpr const char* kApres[] = {"-toi", "-nous", "-vous"};
    static constexpr const char* kApresEn[] = {"-t'en", "-nous-en", "-vous-en"};
    for (int i = 0; i < 3; ++i) {
        std::vector<std::string> formes;
        if (passe) {
            const bool pluriel = kPersonnes[static_cast<std::size_t>(kPersonnesImperatif[i])].pluriel;
            for (int auxiliaire : c.auxiliaires)
                if (const FormesVerbiste* aux = Auxiliaire(c, auxiliaire)) {
                    const auto& cellule = aux->Cellule(eTempsVerbiste::kImperatifPresent, i);
                    const std::string participe = Participe(c, auxiliaire, pluriel);
                    if (!cellule.empty() && !participe.empty())
                        formes.push_back(cellule.front() + " " + participe);
                }
        } else {
            // The filter runs before the suffix is added, because the accepted set is compared
            // with the bare form: "va" is looked up, then becomes "va-t'en". Each variant gets its
            // own suffix before they are joined.
            formes = Variantes(c, c.verbe.Cellule(eTempsVerbiste::kImperatifPresent, i));
            if (c.pronominal)
                for (std::string& f : formes)
                    f += c.avecEn ? kApresEn[i] : kApres[i];
        }
        if (formes.empty())
            continue;
        LigneConjugaison l;
        l.forme = U(Joins(formes));
        t.lignes.push_back(std::move(l));
    }
    return t;
}

// A form without person: the reflexive of the 3rd person before it when pronominal.
LigneConjugaison Impersonnelle(const ContexteFrancais& c, const std::string& avant, const std::string& forme) {
    LigneConjugaison l;
    // `avant` stays outside the reflexive pronoun, so "en " with "levant" gives "en se levant".
    // Person 2 supplies the "se", which also elides before an auxiliary: "être levé" becomes
    // "s'être levé".
    std::string texte = forme;
    if (c.pronominal)
        texte = Reflechi(2, c.avecEn, forme, c.verbe.hAspire) + forme;
    l.forme = U(avant + texte);
    return l;
}

// The first accepted variant of a cell, or an empty string when the verb has none.
std::string PremiereForme(const ContexteFrancais& c, eTempsVerbiste temps, int cellule = 0) {
    const std::vector<std::string> formes = Variantes(c, c.verbe.Cellule(temps, cellule));
    return formes.empty() ? std::string() : formes.front();
}

// The compound form of a form without person: "avoir aimé", "ayant aimé", "s'être levé".
std::vector<LigneConjugaison> ImpersonnelleComposee(const ContexteFrancais& c, const std::string& avant,
                                                    eTempsVerbiste tempsAuxiliaire) {
    // Unlike the personal tenses, which join two auxiliaries in one line, each auxiliary gets its
    // own line here: "avoir monté", then "être monté". The number passed to Participe is singular
    // as there is no subject, but the feminine option still applies with être.
    std::vector<LigneConjugaison> lignes;
    for (int auxiliaire : c.auxiliaires)
        if (const FormesVerbiste* aux = Auxiliaire(c, auxiliaire)) {
            const auto& cellule = aux->Cellule(tempsAuxiliaire, 0);
            const std::string participe = Participe(c, auxiliaire, false);
            if (!cellule.empty() && !participe.empty())
                lignes.push_back(Impersonnelle(c, avant, cellule.front() + " " + participe));
        }
    return lignes;
}

} // namespace

// The line as running text. A pronoun that ends in an apostrophe is glued to the form ("j'" and
// "aime" give "j'aime"), other pronouns take a space, and a line without pronoun is the form
// alone.
UniChaine LigneConjugaison::DonneTexte() const {
    if (pronom.EstVide())
        return forme;
    const std::u16string_view p = pronom.Vue();
    if (!p.empty() && p.back() == u'\'')
        return UniChaine(std::u16string(p) + std::u16string(forme.Vue()));
    return UniChaine(std::u16string(p) + u" " + std::u16string(forme.Vue()));
}

// Pointers to the lines in display order: mood, tense, line. They point into this object's own
// vectors, so adding or removing a mood, tense or line can leave them dangling.
std::vector<LigneConjugaison*> Conjugaison::DonneLignes() {
    std::vector<LigneConjugaison*> lignes;
    for (ModeConjugaison& m : modes)
        for (TempsConjugaison& t : m.temps)
            for (LigneConjugaison& l : t.lignes)
                lignes.push_back(&l);
    return lignes;
}

// Reads the verb properties from fixed positions of the dictionary's code: 6 for the pronominal
// use, 8 and 9 for the auxiliaries. A code shorter than 10 characters or not starting with "v"
// yields the default properties, which also keeps these reads within bounds.
ProprietesVerbeFrancais LisCodeVerbeFrancais(std::string_view code) {
    ProprietesVerbeFrancais p;
    if (code.size() < 10 || code[0] != 'v')
        return p;
    const char pronominal = code[6];
    // Four letters allow the pronominal form; of these "p" makes it the sole form and "e" adds
    // "en".
    p.pronominalPossible = pronominal == 'p' || pronominal == 'q' || pronominal == 'r' || pronominal == 'e';
    p.pronominalSeul = pronominal == 'p';
    p.avecEn = pronominal == 'e';
    p.etre = code[8] == 'e';
    // Depends on `etre` set just above: a code that names no être falls back to avoir, so a verb
    // that is not purely pronominal has at least one auxiliary.
    p.avoir = code[9] == 'a' || code.substr(8, 2) == "zz" || !p.etre;
    if (p.pronominalSeul)
        p.avoir = false;
    return p;
}

// Finds the verb code of an infinitive among its analyses. The root must equal the word itself,
// which skips analyses where it is a form of another entry. Returns an empty string when nothing
// fits, and `numero` is then left untouched.
std::string DonneCodeVerbeFrancais(const IndexMorphologique& index, std::string_view infinitif,
                                   std::uint32_t* numero) {
    for (const auto& a : index.Analyse(infinitif)) {
        if (a.racine != infinitif)
            continue;
        const std::size_t po = a.morphologie.find("po:v");
        if (po == std::string::npos)
            continue;
        // The code ends at the next space or, when `find` returns npos, at the end of the string.
        // Its leading "v" is kept: with the tag at 0 and a space at 14, the code starts at 3 and
        // is 14 - 0 - 3 = 11 long.
        const std::size_t fin = std::min(a.morphologie.find(' ', po), a.morphologie.size());
        const std::string code = a.morphologie.substr(po + 3, fin - po - 3);
        if (code.size() < 10 || code[1] < '0' || code[1] > '3')
            continue;
        if (numero)
            *numero = a.numeroEntree;
        return code;
    }
    return {};
}

// Returns nothing only when Verbiste does not know the verb. Without an index, or without a verb
// code in it, the table is still built, with default properties and unfiltered forms.
std::optional<Conjugaison> ConjugueFrancais(const DonneesVerbiste& verbiste, const IndexMorphologique* index,
                                            std::string_view infinitif, const OptionsConjugaison& options,
                                            bool abrege) {
    const std::optional<FormesVerbiste> verbe = verbiste.Conjugue(infinitif);
    if (!verbe)
        return std::nullopt;
    const std::optional<FormesVerbiste> avoir = verbiste.Conjugue("avoir");
    const std::optional<FormesVerbiste> etre = verbiste.Conjugue("être");

    ProprietesVerbeFrancais proprietes;
    std::set<std::string> acceptees;
    bool avecDictionnaire = false;
    if (index) {
        std::uint32_t numero = 0;
        const std::string code = DonneCodeVerbeFrancais(*index, infinitif, &numero);
        if (!code.empty()) {
            proprietes = LisCodeVerbeFrancais(code);
            // Forms of the twin entries are accepted along with those of the entry itself, so a
            // form listed only under a twin is not dropped from the table.
            std::vector<std::uint32_t> entrees = index->DonneEntreesJumelles(numero, infinitif);
            entrees.push_back(numero);
            for (std::uint32_t e : entrees)
                for (auto& f : index->DonneFormes(e))
                    acceptees.insert(std::move(f.forme));
            // An empty set must not become a filter, or every cell would come out empty.
            avecDictionnaire = !acceptees.empty();
        }
    }

    Conjugaison conj;
    conj.modele = U(verbe->modele);
    conj.avoir = proprietes.avoir;
    conj.etre = proprietes.etre;
    conj.pronominalPossible = proprietes.pronominalPossible;
    conj.pronominalSeul = proprietes.pronominalSeul;
    // A verb that exists only as pronominal ignores the option; one that merely allows it needs
    // the option set to 1.
    conj.pronominal = proprietes.pronominalSeul ||
                      (proprietes.pronominalPossible &&
                       DonneOptionConjugaison(options, kOptionConjugaisonEstFormePronominale) == 1);
    // The auxiliary: être for a pronominal form; else the one chosen, when the verb takes it.
    std::vector<int> auxiliaires;
    if (conj.pronominal) {
        auxiliaires = {2};
    } else {
        const unsigned choisi = DonneOptionConjugaison(options, kOptionConjugaisonAuxiliaireCourant);
        // The user's choice of être counts only when the verb takes it, and avoir gives way when
        // the verb lacks it. Choice 2 on a verb with avoir alone gives 1; choice 1 on a verb with
        // être alone gives 2.
        const int premier = (choisi == 2 && conj.etre) || !conj.avoir ? 2 : 1;
        auxiliaires = {premier};
        const bool deux = conj.avoir && conj.etre;
        // The second auxiliary follows the chosen one, giving {1, 2} or {2, 1}. The first drives
        // `conj.auxiliaire` and the feminine agreement below.
        if (deux && DonneOptionConjugaison(options, kOptionConjugaisonAuxiliaireAvecFocus) != 0) {
            auxiliaires.push_back(premier == 1 ? 2 : 1);
            conj.deuxAuxiliaires = true;
        }
    }
    conj.auxiliaire = auxiliaires.front();
    const unsigned accordEtre = DonneOptionConjugaison(options, kOptionConjugaisonMasqueOptionAccordAvecEtre);
    const unsigned accordAvoir = DonneOptionConjugaison(options, kOptionConjugaisonMasqueOptionAccordAvecAvoir);
    // Filled by position, so the values must follow the field order of ContexteFrancais. The
    // feminine subject requires être as first auxiliary as well as bit 1 of its option; the mask 3
    // keeps just the two agreement bits for avoir.
    const ContexteFrancais c{*verbe,
                             avoir ? &*avoir : nullptr,
                             etre ? &*etre : nullptr,
                             conj.pronominal,
                             conj.pronominal && proprietes.avecEn,
                             auxiliaires.front() == 2 && (accordEtre & 1) != 0,
                             static_cast<int>(accordAvoir & 3),
                             abrege,
                             auxiliaires,
                             avecDictionnaire ? &acceptees : nullptr};

    const std::string inf = verbe->infinitif;
    conj.infinitif = conj.pronominal ? Impersonnelle(c, "", inf).forme : U(inf);

    using T = eTempsVerbiste;
    // Simple and compound tenses alternate, and each pair shares one tense constant: the simple
    // tense reads it from the verb, the compound one from the auxiliary.
    ModeConjugaison indicatif{_Tr("Indicatif", kContexte), {}};
    indicatif.temps.push_back(TempsSimple(c, "Présent", T::kIndicatifPresent, false));
    indicatif.temps.push_back(TempsCompose(c, "Passé composé", T::kIndicatifPresent, false));
    indicatif.temps.push_back(TempsSimple(c, "Imparfait", T::kIndicatifImparfait, false));
    indicatif.temps.push_back(TempsCompose(c, "Plus-que-parfait", T::kIndicatifImparfait, false));
    indicatif.temps.push_back(TempsSimple(c, "Passé simple", T::kIndicatifPasseSimple, false));
    indicatif.temps.push_back(TempsCompose(c, "Passé antérieur", T::kIndicatifPasseSimple, false));
    indicatif.temps.push_back(TempsSimple(c, "Futur simple", T::kIndicatifFutur, false));
    indicatif.temps.push_back(TempsCompose(c, "Futur antérieur", T::kIndicatifFutur, false));
    conj.modes.push_back(std::move(indicatif));

    // The subjunctive tenses are the ones that pass true for `que`.
    ModeConjugaison subjonctif{_Tr("Subjonctif", kContexte), {}};
    subjonctif.temps.push_back(TempsSimple(c, "Présent", T::kSubjonctifPresent, true));
    subjonctif.temps.push_back(TempsCompose(c, "Passé", T::kSubjonctifPresent, true));
    subjonctif.temps.push_back(TempsSimple(c, "Imparfait", T::kSubjonctifImparfait, true));
    subjonctif.temps.push_back(TempsCompose(c, "Plus-que-parfait", T::kSubjonctifImparfait, true));
    conj.modes.push_back(std::move(subjonctif));

    ModeConjugaison conditionnel{_Tr("Conditionnel", kContexte), {}};
    conditionnel.temps.push_back(TempsSimple(c, "Présent", T::kConditionnelPresent, false));
    conditionnel.temps.push_back(TempsCompose(c, "Passé", T::kConditionnelPresent, false));
    conj.modes.push_back(std::move(conditionnel));

    ModeConjugaison imperatif{_Tr("Impératif", kContexte), {}};
    imperatif.temps.push_back(Imperatif(c, false));
    // The past tense is added even for a pronominal verb, with no lines, so the mood keeps two
    // tenses.
    imperatif.temps.push_back(Imperatif(c, true));
    conj.modes.push_back(std::move(imperatif));

    ModeConjugaison infinitifs{_Tr("Infinitif", kContexte), {}};
    infinitifs.temps.push_back({_Tr("Présent", kContexte), {Impersonnelle(c, "", PremiereForme(c, T::kInfinitif))}});
    infinitifs.temps.push_back({_Tr("Passé", kContexte), ImpersonnelleComposee(c, "", T::kInfinitif)});
    conj.modes.push_back(std::move(infinitifs));

    ModeConjugaison participes{_Tr("Participe", kContexte), {}};
    const std::string present = PremiereForme(c, T::kParticipePresent);
    participes.temps.push_back({_Tr("Présent", kContexte), {Impersonnelle(c, "", present)}});
    TempsConjugaison passe{_Tr("Passé", kContexte), {}};
    // The bare participles, up to four with their agreements, are listed only for the
    // non-pronominal form. The compound ones follow in both cases: "ayant aimé", "s'étant levé".
    if (!conj.pronominal) {
        for (int i = 0; i < 4; ++i) {
            const std::vector<std::string> formes = Variantes(c, verbe->Cellule(T::kParticipePasse, i));
            if (!formes.empty()) {
                LigneConjugaison l;
                l.forme = U(Joins(formes));
                passe.lignes.push_back(std::move(l));
            }
        }
    }
    for (LigneConjugaison& l : ImpersonnelleComposee(c, "", T::kParticipePresent))
        passe.lignes.push_back(std::move(l));
    participes.temps.push_back(std::move(passe));
    conj.modes.push_back(std::move(participes));

    ModeConjugaison gerondif{_Tr("Gérondif", kContexte), {}};
    // The gerund reuses the present participle found above, with "en " before any reflexive
    // pronoun.
    gerondif.temps.push_back({_Tr("Présent", kContexte), {Impersonnelle(c, "en ", present)}});
    gerondif.temps.push_back({_Tr("Passé", kContexte), ImpersonnelleComposee(c, "en ", T::kParticipePresent)});
    conj.modes.push_back(std::move(gerondif));
    return conj;
}

// ---------------------------------------------------------------------------------------------------
// English

namespace {

constexpr std::array<const char*, 6> kSujetsAnglais{"I", "you", "he", "we", "you", "they"};

bool EstModal(std::string_view lemme) {
    static constexpr std::string_view kModaux[] = {"can",    "could", "may",  "might", "must",  "shall",
                                                   "should", "will",  "would", "ought", "cannot"};
    return std::find(std::begin(kModaux), std::end(kModaux), lemme) != std::end(kModaux);
}

TempsConjugaison TempsAnglais(const char* nom, const std::array<std::string, 6>& formes, bool abrege) {
    TempsConjugaison t{_Tr(nom, kContexte), {}};
    for (std::size_t p = 0; p < 6; ++p) {
        LigneConjugaison l;
        // The third person singular is spelled out here, so the "he" of kSujetsAnglais is not
        // displayed.
        l.pronom = U(abrege && p == 2 ? "he/she" : p == 2 ? "he/she/it" : kSujetsAnglais[p]);
        l.forme = U(formes[p]);
        t.lignes.push_back(std::move(l));
    }
    return t;
}

// The same form for all six persons, for tenses where English does not vary.
std::array<std::string, 6> Partout(const std::string& forme) {
    return {forme, forme, forme, forme, forme, forme};
}

} // namespace

// Accepts lower-case ASCII letters, hyphen and apostrophe only, so a capital, a digit or a space
// is refused, as in "give up". Modals are refused because they have no infinitive or participles
// to build the tenses from.
bool EstConjugableAnglais(std::string_view lemme) {
    if (lemme.empty() || EstModal(lemme))
        return false;
    for (char c : lemme)
        if (!((c >= 'a' && c <= 'z') || c == '-' || c == '\''))
            return false;
    return true;
}

std::optional<Conjugaison> ConjugueAnglais(std::string_view lemme, bool abrege) {
    if (!EstConjugableAnglais(lemme))
        return std::nullopt;
    const LexiqueAnglais::PartiesVerbe p = LexiqueAnglais::DonnePartiesVerbe(lemme, LexiqueAnglais::Commun());
    const bool etre = p.base == "be";
    // Variants are joined before any auxiliary is added, so the auxiliary appears once: "got" and
    // "gotten" would give "have got / gotten".
    const std::string passes = Joins(p.passes);
    const std::string participe = Joins(p.participesPasses);
    const std::string en = p.participePresent;

    Conjugaison conj;
    conj.infinitif = U("to " + p.base);
    conj.irregulier = p.irregulier;
    conj.modele = U(p.irregulier ? "irregular" : "regular");

    std::array<std::string, 6> present = Partout(p.base);
    present[2] = p.troisieme;
    std::array<std::string, 6> preterit = Partout(passes);
    // "be" varies by person beyond the third singular, which a single base and past form cannot
    // express, so both rows are replaced whole.
    if (etre) {
        present = {"am", "are", "is", "are", "are", "are"};
        preterit = {"was", "were", "was", "were", "were", "were"};
    }
    const std::array<std::string, 6> avoir = {"have", "have", "has", "have", "have", "have"};
    const std::array<std::string, 6> etrePresent = {"am", "are", "is", "are", "are", "are"};
    const std::array<std::string, 6> etrePasse = {"was", "were", "was", "were", "were", "were"};
    // Puts each person's auxiliary before one invariable form: "has" and "been going" give "has
    // been going".
    const auto avec = [](const std::array<std::string, 6>& auxiliaires, const std::string& forme) {
        std::array<std::string, 6> r;
        for (std::size_t i = 0; i < 6; ++i)
            r[i] = auxiliaires[i] + " " + forme;
        return r;
    };

    ModeConjugaison indicatif{_Tr("Indicatif", kContexte), {}};
    indicatif.temps.push_back(TempsAnglais("Présent simple", present, abrege));
    indicatif.temps.push_back(TempsAnglais("Présent progressif", avec(etrePresent, en), abrege));
    indicatif.temps.push_back(TempsAnglais("Prétérit", preterit, abrege));
    indicatif.temps.push_back(TempsAnglais("Prétérit progressif", avec(etrePasse, en), abrege));
    indicatif.temps.push_back(TempsAnglais("Present perfect", avec(avoir, participe), abrege));
    indicatif.temps.push_back(TempsAnglais("Present perfect progressif", avec(avoir, "been " + en), abrege));
    indicatif.temps.push_back(TempsAnglais("Past perfect", Partout("had " + participe), abrege));
    indicatif.temps.push_back(TempsAnglais("Futur", Partout("will " + p.base), abrege));
    indicatif.temps.push_back(TempsAnglais("Futur progressif", Partout("will be " + en), abrege));
    indicatif.temps.push_back(TempsAnglais("Futur antérieur", Partout("will have " + participe), abrege));
    conj.modes.push_back(std::move(indicatif));

    ModeConjugaison conditionnel{_Tr("Conditionnel", kContexte), {}};
    conditionnel.temps.push_back(TempsAnglais("Présent", Partout("would " + p.base), abrege));
    conditionnel.temps.push_back(TempsAnglais("Passé", Partout("would have " + participe), abrege));
    conj.modes.push_back(std::move(conditionnel));

    ModeConjugaison subjonctif{_Tr("Subjonctif", kContexte), {}};
    subjonctif.temps.push_back(TempsAnglais("Présent", Partout(p.base), abrege));
    // The past subjunctive of "be" is "were" for all persons, unlike its preterite with "was";
    // other verbs reuse their preterite.
    subjonctif.temps.push_back(TempsAnglais("Passé", etre ? Partout("were") : preterit, abrege));
    conj.modes.push_back(std::move(subjonctif));

    ModeConjugaison modaux{_Tr("Modaux", kContexte), {}};
    // Each modal is its own tense, with the modal as the title and the base form after it for all
    // persons: "can go".
    for (const char* modal : {"can", "could", "may", "might", "must", "should"})
        modaux.temps.push_back(TempsAnglais(modal, Partout(std::string(modal) + " " + p.base), abrege));
    conj.modes.push_back(std::move(modaux));

    ModeConjugaison imperatif{_Tr("Impératif", kContexte), {}};
    // Two lines without pronoun: the base form, and "let's" before it for the first person plural.
    imperatif.temps.push_back({_Tr("Présent", kContexte), {{U(""), U(p.base), {}}, {U(""), U("let's " + p.base), {}}}});
    conj.modes.push_back(std::move(imperatif));

    ModeConjugaison formes{_Tr("Formes non personnelles", kContexte), {}};
    formes.temps.push_back({_Tr("Infinitif", kContexte), {{U(""), U("to " + p.base), {}}}});
    formes.temps.push_back({_Tr("Participe présent", kContexte), {{U(""), U(en), {}}}});
    formes.temps.push_back({_Tr("Participe passé", kContexte), {{U(""), U(participe), {}}}});
    conj.modes.push_back(std::move(formes));
    return conj;
}

} // namespace lexivor
