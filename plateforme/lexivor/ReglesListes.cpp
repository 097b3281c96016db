// Turns of phrase from the French style lists (ListesStyle.h), each reported under its prism with
// the setting that silences it, and the one entry point of the rules of lists and forms.

#include "fondrel/Traduction.h"
#include "lexivor/CacheMots.h"
#include "lexivor/Etiquetage.h"
#include "lexivor/ListesStyle.h"
#include "lexivor/MotsMoteur.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/Regles.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <bitset>
#include <optional>
#include <unordered_map>

namespace lexivor::detail {

namespace {

// A list, the rule that reports its entries and how it is shown and silenced.
struct Famille {
    std::span<const EntreeListeStyle> (*liste)();
    const char* nom; // for the lists' errors
    eFiltreRegles filtre;
    const Regle* regle;
    const char* titre;
    const char* cleReglage;
};

const Famille kFamilles[] = {
    {&ListePleonasmes, "pléonasmes", eFiltreRegles::kPleonasmes, &regles::kPleonasme, "Pléonasme",
     clesLing::kPleonasmes},
    {&ListeAnglicismes, "anglicismes", eFiltreRegles::kAnglicismes, &regles::kAnglicisme, "Anglicisme",
     clesLing::kAnglicismes},
    {&ListeRegistre, "registre", eFiltreRegles::kRegistreFamilier, &regles::kRegistre, "Registre familier",
     clesLing::kRegistre},
    {&ListeConnecteursRedoubles, "connecteurs", eFiltreRegles::kRepetitions, &regles::kConnecteurRedouble,
     "Connecteurs redoublés", clesLing::kRepetitions},
};

struct MotListe {
    std::u16string texte;
    bool lemme = false;
    std::uint32_t identite = 0; // of the lemma, for a "=" word
};

struct ExpressionListe {
    const EntreeListeStyle* entree;
    const Famille* famille;
    std::vector<MotListe> mots;
    std::vector<std::u16string> sauf;
};

// Looked up by views of the sentence's keys, two per word: a short multiplicative hash does.
struct HacheCle {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view v) const {
        std::uint64_t h = 14695981039346656037ull;
        for (char16_t c : v)
            h = (h ^ c) * 1099511628211ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// A quick "surely not" before a lookup: most words of a sentence start no turn, and the maps'
// lookups (a division each) would cost more than the bit read here.
class FiltreCles {
public:
    void Ajoute(std::size_t hache) { mesBits.set(Bit(hache)); }
    bool PeutContenir(std::size_t hache) const { return mesBits[Bit(hache)]; }

private:
    static std::size_t Bit(std::size_t hache) {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(hache) * 0x9E3779B97F4A7C15ull) >> 48);
    }
    std::bitset<65536> mesBits;
};

struct TableListes {
    std::vector<ExpressionListe> expressions;
    std::unordered_map<std::u16string, std::vector<std::size_t>, HacheCle, std::equal_to<>> parPremierMot;
    std::unordered_map<std::uint32_t, std::vector<std::size_t>> parIdentite; // first word a lemma
    FiltreCles filtrePremierMot, filtreIdentite;
    std::vector<std::string> erreurs;
};

bool EstApostrophe(char16_t c) {
    return c == u'\'' || c == u'\u2019';
}

// The words of a text as a sentence's tokens cut them ("d'aujourd'hui": "d'" and "aujourd'hui").
bool DecoupeMots(std::u16string_view texte, std::vector<std::u16string>& mots) {
    std::vector<Jeton> jetons;
    Jetonise(texte, jetons);
    for (const Jeton& j : jetons) {
        if (j.type != kJetonMot)
            return false;
        mots.push_back(
            CleMot(texte.substr(static_cast<std::size_t>(j.debut), static_cast<std::size_t>(j.Longueur()))));
    }
    return !jetons.empty();
}

std::vector<std::u16string_view> Segments(std::u16string_view texte) {
    std::vector<std::u16string_view> segments;
    std::size_t debut = 0;
    while (debut <= texte.size()) {
        const std::size_t fin = std::min(texte.find(u' ', debut), texte.size());
        if (fin > debut)
            segments.push_back(texte.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return segments;
}

// Reads an entry; an error message when it does not read.
std::optional<std::string> LisEntree(const EntreeListeStyle& e, ExpressionListe& x) {
    if (!e.expression || !e.explication || !*e.explication)
        return "expression ou explication absente";
    const UniChaine expression = UniChaine::DepuisUTF8(e.expression);
    bool lemmes = false;
    for (std::u16string_view segment : Segments(expression.Vue())) {
        const bool lemme = segment.front() == u'=';
        if (lemme)
            segment.remove_prefix(1);
        std::vector<std::u16string> mots;
        if (segment.empty() || !DecoupeMots(segment, mots))
            return "un segment n’est pas fait de mots";
        if (lemme && mots.size() != 1)
            return "«\u00A0=\u00A0» porte sur un seul mot";
        lemmes = lemmes || lemme;
        for (std::u16string& m : mots) {
            const std::uint32_t identite = lemme ? DonneIdentiteMot(kFrancais, UniChaine(m)) : 0;
            x.mots.push_back({std::move(m), lemme, identite});
        }
    }
    if (x.mots.empty())
        return "expression vide";
    if (e.remplacement) {
        const UniChaine remplacement = UniChaine::DepuisUTF8(e.remplacement);
        const auto segments = Segments(remplacement.Vue());
        if (segments.empty())
            return "remplacement vide";
        for (std::u16string_view s : segments) {
            if (s.front() == u'$') {
                if (s.size() != 2 || s[1] < u'1' || static_cast<std::size_t>(s[1] - u'0') > x.mots.size())
                    return "«\u00A0$n\u00A0» hors de l’expression";
            } else if (s.front() == u'=' && (!lemmes || s.size() == 1)) {
                return "«\u00A0=\u00A0» dans le remplacement sans mot «\u00A0=\u00A0» dans l’expression";
            }
        }
    }
    if (e.sauf) {
        const UniChaine sauf = UniChaine::DepuisUTF8(e.sauf);
        for (std::u16string_view s : Segments(sauf.Vue()))
            x.sauf.push_back(CleMot(s));
    }
    return std::nullopt;
}

TableListes Construis() {
    TableListes t;
    for (const Famille& f : kFamilles) {
        for (const EntreeListeStyle& e : f.liste()) {
            ExpressionListe x{&e, &f, {}, {}};
            if (const auto erreur = LisEntree(e, x)) {
                t.erreurs.push_back(std::string(f.nom) + " «" + (e.expression ? e.expression : "") +
                                    "»\u00A0: " + *erreur);
                continue;
            }
            const bool double_ = std::any_of(t.expressions.begin(), t.expressions.end(), [&](const auto& y) {
                return y.mots.size() == x.mots.size() &&
                       std::equal(y.mots.begin(), y.mots.end(), x.mots.begin(),
                                  [](const auto& a, const auto& b) {
                                      return a.texte == b.texte && a.lemme == b.lemme;
                                  });
            });
            if (double_) {
                t.erreurs.push_back(std::string(f.nom) + " «" + e.expression + "»\u00A0: en double");
                continue;
            }
            t.parPremierMot[x.mots.front().texte].push_back(t.expressions.size());
            t.filtrePremierMot.Ajoute(HacheCle{}(x.mots.front().texte));
            if (x.mots.front().lemme) {
                t.parIdentite[x.mots.front().identite].push_back(t.expressions.size());
                t.filtreIdentite.Ajoute(x.mots.front().identite);
            }
            t.expressions.push_back(std::move(x));
        }
    }
    return t;
}

const TableListes& Table() {
    static const TableListes table = Construis();
    return table;
}

// `mot` inflected as `forme` is from `lemme`: the ending that tells the form from its lemma moves
// to the word ("impactent" from "impacter" makes "touchent" of "toucher"; "challenges" makes
// "défis"); nothing when the word does not end like the lemma.
std::optional<std::u16string> Flechis(std::u16string_view mot, std::u16string_view forme,
                                      std::u16string_view lemme) {
    if (forme == lemme)
        return std::u16string(mot);
    std::size_t p = 0;
    while (p < forme.size() && p < lemme.size() && forme[p] == lemme[p])
        ++p;
    const std::u16string_view finLemme = lemme.substr(p), finForme = forme.substr(p);
    if (finLemme.empty()) {
        if (finForme != u"s")
            return std::nullopt;
        return std::u16string(mot) + (mot.ends_with(u"s") || mot.ends_with(u"x") ? u"" : u"s");
    }
    if (!mot.ends_with(finLemme))
        return std::nullopt;
    return std::u16string(mot.substr(0, mot.size() - finLemme.size())) + std::u16string(finForme);
}

// Views of the sentence's keys and of the word entries' lemma keys: nothing is copied per token,
// and the room is each thread's, reused from one sentence to the next.
struct MotsPhrase {
    std::vector<std::u16string_view> formes; // Cle of each word token (empty for the others)
    std::vector<std::u16string_view> lemmes; // Cle of the dictionary's lemma, when it differs
    std::vector<std::u16string> cles;        // lemma keys an entry did not carry (room for every token)
};

std::optional<std::u16string> Remplacement(const ContexteRegles& c, const MotsPhrase& p,
                                           const ExpressionListe& x, int debut) {
    const std::u16string_view texte = c.Texte(debut);
    // The inflection of the expression's first "=" word.
    int tete = -1;
    for (std::size_t k = 0; k < x.mots.size() && tete < 0; ++k)
        if (x.mots[k].lemme)
            tete = debut + static_cast<int>(k);
    // The apostrophe the writer uses, else the one the settings ask for.
    char16_t apostrophe = c.Options().Apostrophe(kFrancais) == 1 ? u'\u2019' : u'\'';
    for (std::size_t k = 0; k < x.mots.size(); ++k)
        for (char16_t ch : c.Texte(debut + static_cast<int>(k)))
            if (EstApostrophe(ch))
                apostrophe = ch;

    const UniChaine modele = UniChaine::DepuisUTF8(x.entree->remplacement);
    std::u16string resultat;
    for (std::u16string_view s : Segments(modele.Vue())) {
        std::u16string morceau;
        if (s.front() == u'$') {
            morceau = std::u16string(c.Texte(debut + (s[1] - u'1')));
        } else if (s.front() == u'=') {
            // The list's word is the lemma the sentence's form was matched on.
            const auto flechi = Flechis(s.substr(1), p.formes[static_cast<std::size_t>(tete)],
                                        x.mots[static_cast<std::size_t>(tete - debut)].texte);
            if (!flechi)
                return std::nullopt;
            morceau = *flechi;
        } else {
            morceau = std::u16string(s);
            std::replace_if(morceau.begin(), morceau.end(), EstApostrophe, apostrophe);
        }
        if (!resultat.empty())
            resultat += u' ';
        resultat += morceau;
    }
    if (!texte.empty() && u_isupper(texte[0]) && !resultat.empty() && u_islower(resultat[0]))
        resultat[0] = static_cast<char16_t>(u_toupper(resultat[0]));
    return resultat;
}

// One of the word's readings has that lemma ("est": the noun, and the verb "être").
bool ALemme(const EntreeMot* e, std::uint32_t identite) {
    if (!e)
        return false;
    return std::find(e->identites.begin(), e->identites.end(), identite) != e->identites.end() ||
           std::any_of(e->lectures.begin(), e->lectures.end(),
                       [&](const Lecture& l) { return l.lemme == identite; });
}

// One past the last token of `x` found at `debut`; 0 when it is not there.
int Correspond(const ContexteRegles& c, const MotsPhrase& p, const ExpressionListe& x, int debut) {
    int t = debut;
    for (const MotListe& m : x.mots) {
        if (t >= c.NombreJetons() || !c.EstMot(t) || c.Info(t).langue != kFrancais || !c.Info(t).actif)
            return 0;
        const std::size_t k = static_cast<std::size_t>(t);
        if (p.formes[k] != m.texte &&
            !(m.lemme && (p.lemmes[k] == m.texte || ALemme(c.Info(t).entree, m.identite))))
            return 0;
        ++t;
    }
    if (t < c.NombreJetons() && c.EstMot(t) &&
        std::find(x.sauf.begin(), x.sauf.end(), p.formes[static_cast<std::size_t>(t)]) != x.sauf.end())
        return 0;
    return t;
}

bool Actif(const OptionsAnalyse& o, const ExpressionListe& x) {
    switch (x.famille->filtre) {
    case eFiltreRegles::kPleonasmes:
        return o.pleonasmes;
    case eFiltreRegles::kAnglicismes:
        return o.anglicismes;
    case eFiltreRegles::kRepetitions:
        return o.repetitions;
    case eFiltreRegles::kRegistreFamilier:
        // The words below the register aimed at.
        return x.entree->niveau < o.registre;
    default:
        return false;
    }
}

void Signale(ContexteRegles& c, const MotsPhrase& p, const ExpressionListe& x, int debut, int fin) {
    DonneesDetection d = NouvelleDetection(4, kCategorieStyle, debut);
    d.erreur = false;
    d.vocabulaire = true;
    d.bitsIdentite = DetectionMoteur::kIdentiteRegle | DetectionMoteur::kIdentiteTexteJeton;
    d.filtre = Filtre(x.famille->filtre);
    d.Filtres() = {d.filtre};
    d.titre = _Tr(x.famille->titre, kContexte);
    d.description = _Tr(x.entree->explication, kContexte);
    d.cleReglage = x.famille->cleReglage;
    // The range is the whole turn: its tokens make one group.
    if (fin > debut + 1)
        d.jetonFin = fin;
    if (x.entree->remplacement)
        if (const auto remplacement = Remplacement(c, p, x, debut)) {
            d.aCorrection = true;
            d.texteCorrige = UniChaine(*remplacement);
        }
    c.Signale(std::move(d), *x.famille->regle);
}

} // namespace

std::u16string CleMot(std::u16string_view mot) {
    std::u16string s = EnMinuscules(mot);
    std::replace(s.begin(), s.end(), u'\u2019', u'\'');
    return s;
}

std::vector<std::string> ErreursListesStyle() {
    return Table().erreurs;
}

void AppliqueListesStyle(ContexteRegles& c) {
    const int n = c.NombreJetons();
    const OptionsAnalyse& o = c.Options();
    if (!o.pleonasmes && !o.anglicismes && !o.repetitions && o.registre <= 1)
        return;
    // Only French words start a turn: a sentence without one is left at once.
    int premier = 0;
    while (premier < n && !(c.EstMot(premier) && c.Info(premier).langue == kFrancais))
        ++premier;
    if (premier == n)
        return;
    const TableListes& table = Table();
    thread_local MotsPhrase p;
    p.formes.assign(static_cast<std::size_t>(n), {});
    p.lemmes.assign(static_cast<std::size_t>(n), {});
    p.cles.clear();
    for (int i = premier; i < n; ++i) {
        if (!c.EstMot(i) || c.Info(i).langue != kFrancais)
            continue;
        const std::size_t k = static_cast<std::size_t>(i);
        p.formes[k] = c.Cle(i);
        if (const EntreeMot* e = c.Info(i).entree; e && !e->lemme.EstVide()) {
            std::u16string_view lemme = e->cleLemme;
            if (lemme.empty()) {
                if (p.cles.capacity() < static_cast<std::size_t>(n))
                    p.cles.reserve(static_cast<std::size_t>(n));
                lemme = p.cles.emplace_back(CleMot(e->lemme.Vue()));
            }
            if (lemme != p.formes[k])
                p.lemmes[k] = lemme;
        }
    }
    for (int i = premier; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (p.formes[k].empty() || !c.Info(i).actif)
            continue;
        // The longest turn that starts here.
        const ExpressionListe* meilleure = nullptr;
        int fin = 0;
        const auto essaie = [&](const std::vector<std::size_t>& indices) {
            for (std::size_t indice : indices) {
                const ExpressionListe& x = table.expressions[indice];
                if (!Actif(o, x))
                    continue;
                const int f = Correspond(c, p, x, i);
                if (f > fin) {
                    fin = f;
                    meilleure = &x;
                }
            }
        };
        for (const std::u16string_view cle : {p.formes[k], p.lemmes[k]})
            if (!cle.empty() && table.filtrePremierMot.PeutContenir(HacheCle{}(cle)))
                if (const auto trouve = table.parPremierMot.find(cle); trouve != table.parPremierMot.end())
                    essaie(trouve->second);
        if (const EntreeMot* e = c.Info(i).entree) {
            const auto parIdentite = [&](std::uint32_t identite) {
                if (!table.filtreIdentite.PeutContenir(identite))
                    return;
                if (const auto trouve = table.parIdentite.find(identite); trouve != table.parIdentite.end())
                    essaie(trouve->second);
            };
            for (std::uint32_t identite : e->identites)
                parIdentite(identite);
            for (const Lecture& l : e->lectures)
                if (std::find(e->identites.begin(), e->identites.end(), l.lemme) == e->identites.end())
                    parIdentite(l.lemme);
        }
        if (!meilleure)
            continue;
        Signale(c, p, *meilleure, i, fin);
        i = fin - 1;
    }
}

void AppliqueReglesListesEtFormes(ContexteRegles& c) {
    AppliqueListesStyle(c);
    AppliqueElision(c);
    AppliqueNombresEnLettres(c);
    AppliqueEspaceApresPoint(c);
}

} // namespace lexivor::detail
