#include "lexivor/CtrlRechercheAvancee.h"

#include "fondrel/InfoUniCaractere.h"

#include "lexivor/ClassementSuggestions.h"
#include "lexivor/DescriptionCritere.h"
#include "lexivor/IndexFormes.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/LecturesAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ListesMots.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/Thesaurus.h"

#include <unicode/regex.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>

namespace {

using lexivor::IndexFormes;
using Critere = CritereRechercheAvancee;

// Every form of an index: the first criterion's list query, or the whole list.
constexpr IndexFormes::LimitesListe kSansLimite{std::numeric_limits<std::size_t>::max(), std::chrono::microseconds(0)};

// How the forms are compared: folded (case, accents) or only lower-cased.
std::u16string Prepare(std::u16string_view forme, bool sansAccents) {
    if (sansAccents)
        return lexivor::ReplieForme(forme);
    return UniChaine(forme).Minuscules().u16();
}

std::size_t NombreLettres(std::u16string_view forme) {
    return static_cast<std::size_t>(std::count_if(forme.begin(), forme.end(), [](char16_t c) { return EstLettre(c); }));
}

// "*" any run, "?" one character.
bool CorrespondJokers(std::u16string_view motif, std::u16string_view texte) {
    std::size_t m = 0, t = 0, etoile = std::u16string_view::npos, reprise = 0;
    while (t < texte.size()) {
        if (m < motif.size() && (motif[m] == u'?' || motif[m] == texte[t])) {
            ++m;
            ++t;
        } else if (m < motif.size() && motif[m] == u'*') {
            etoile = m++;
            reprise = t;
        } else if (etoile != std::u16string_view::npos) {
            m = etoile + 1;
            t = ++reprise;
        } else {
            return false;
        }
    }
    while (m < motif.size() && motif[m] == u'*')
        ++m;
    return m == motif.size();
}

bool AJokers(std::u16string_view texte) {
    return texte.find_first_of(u"*?") != std::u16string_view::npos;
}

// Longest regular expression read: a pattern is typed in a field, never pasted from a book.
constexpr std::size_t kLongueurMotifMax = 256;
// Work allowed to one match of a regular expression (ICU's steps, about a millisecond each): a pattern
// that backtracks beyond it on a word of forty letters is catastrophic, and the search gives it up.
constexpr std::int32_t kPasExpressionMax = 20;

// What the criteria that read the dictionaries share during one search: the language's module (its
// thesaurus, its morphology), and the readings of the form being examined, read once for all its
// criteria.
struct Contexte {
    eLangue langue = kFrancais;
    std::shared_ptr<const lexivor::ModuleLangue> module; // null when the language is not loaded
    bool abandon = false;                                 // a regular expression that cannot run

    // The analyser's readings; the forms of the lists are the dictionary's own, so the spelling is
    // not asked again (it costs more than the readings).
    const std::vector<InterfaceAnalex_MotResultat>& Lectures(std::u16string_view forme) {
        if (forme.data() != maForme.data() || forme.size() != maForme.size()) {
            maForme = forme;
            mesLectures.clear();
            if (module)
                mesLectures = lexivor::LecturesFormeCorrecte(*module, UniChaine(forme), 0);
        }
        return mesLectures;
    }
    const lexivor::Thesaurus* Thesaurus() const { return module ? module->DonneThesaurus() : nullptr; }

private:
    std::u16string_view maForme;
    std::vector<InterfaceAnalex_MotResultat> mesLectures;
};

// One simple criterion, ready to test forms: its operator and value prepared once.
struct Test {
    UniChaine ident;
    int operateur = Critere::kOperateurInconnu;
    std::u16string valeur; // prepared (folded or lower-cased)
    std::u16string cleAnagramme;
    std::u16string cleSon; // the value's sound-alike key
    std::shared_ptr<icu::RegexMatcher> expression;
    std::unordered_set<std::u16string> synonymes; // prepared
    std::vector<std::u16string> synonymesEcrits;  // as the thesaurus writes them
    int nombre = 0;
    std::size_t ajouts = 0, retraits = 0; // anagrams: optional letters
    bool sansAccents = true;
    // Rough cost of a test, to run the cheap ones first in a group.
    int cout = 0;
};

struct Noeud {
    bool groupe = false;
    bool ou = false;
    Test test;
    std::vector<Noeud> enfants;
    int cout = 0;
};

// The synonyms of a word, every meaning's, without the thesaurus's trailing marks ("blessed (similar
// term)"); the words marked antonyms are left out.
std::vector<std::u16string> Synonymes(eLangue langue, const UniChaine& mot) {
    std::vector<std::u16string> synonymes;
    for (const lexivor::SensSynonymes& sens : lexivor::DonneSynonymes(langue, mot))
        for (const UniChaine& synonyme : sens.synonymes) {
            std::u16string_view s = synonyme.Vue();
            const std::size_t marque = s.rfind(u" (");
            if (s.ends_with(u')') && marque != std::u16string_view::npos && marque > 0) {
                if (s.substr(marque).starts_with(u" (antonym"))
                    continue;
                s = s.substr(0, marque);
            }
            // Some French entries end in a no-break space.
            std::u16string texte = UniChaine(s).NettoieBlancs().u16();
            while (!texte.empty() && texte.back() == u'\u00A0')
                texte.pop_back();
            if (!texte.empty() && std::find(synonymes.begin(), synonymes.end(), texte) == synonymes.end())
                synonymes.push_back(std::move(texte));
        }
    return synonymes;
}

// The pattern compiled, case ignored, bounded in work; null when it does not read or is too long.
std::shared_ptr<icu::RegexMatcher> CompileExpression(std::u16string_view motif) {
    if (motif.empty() || motif.size() > kLongueurMotifMax)
        return nullptr;
    UErrorCode statut = U_ZERO_ERROR;
    const icu::UnicodeString texte(motif.data(), static_cast<std::int32_t>(motif.size()));
    auto expression = std::make_shared<icu::RegexMatcher>(texte, UREGEX_CASE_INSENSITIVE, statut);
    if (U_FAILURE(statut))
        return nullptr;
    expression->setTimeLimit(kPasExpressionMax, statut);
    return U_SUCCESS(statut) ? expression : nullptr;
}

// The pattern found in the text; `abandon` set when the match ran out of work or stack.
bool TrouveExpression(icu::RegexMatcher& expression, std::u16string_view texte, bool& abandon) {
    UErrorCode statut = U_ZERO_ERROR;
    // The matcher keeps a reference to its input: it lives as long as the match.
    const icu::UnicodeString entree(false, texte.data(), static_cast<std::int32_t>(texte.size()));
    expression.reset(entree);
    const bool trouve = expression.find(statut);
    expression.reset(icu::UnicodeString());
    if (U_FAILURE(statut)) {
        abandon = true;
        return false;
    }
    return trouve;
}

// The level of usage of a form (DonneTexteFrequenceUsage's 0–4): the ranking's usage frequency,
// rounded down.
int NiveauFrequence(std::u16string_view forme, Contexte& contexte) {
    const double frequence = lexivor::FrequenceUsage(forme, contexte.langue, contexte.Thesaurus());
    return static_cast<int>(std::clamp(std::floor(frequence), 0.0, 4.0));
}

// A reading of that category of the enumeration (DescriptionsCriteres.cpp's identifiers).
bool EstDeCategorie(const InterfaceAnalex_MotResultat& lecture, std::u16string_view categorie) {
    using R = InterfaceAnalex_MotResultat;
    const std::uint32_t d = lecture.DonneDrapeaux();
    if (d & R::kMotInconnu)
        return false;
    const bool nom = (d & R::kMotNom) != 0;
    if (categorie == u"nom")
        return nom;
    if (categorie == u"nomMasculin")
        return nom && (d & (R::kMotMasculin | R::kMotEpicene));
    if (categorie == u"nomFeminin")
        return nom && (d & (R::kMotFeminin | R::kMotEpicene));
    if (categorie == u"verbe")
        return d & R::kMotVerbe;
    if (categorie == u"adjectif")
        return d & R::kMotAdjectif;
    if (categorie == u"adverbe")
        return d & R::kMotAdverbe;
    if (categorie == u"nomPropre")
        return d & R::kMotNomPropre;
    if (categorie == u"motGrammatical")
        return d & R::kMotGrammatical;
    if (categorie == u"interjection")
        return d & R::kMotInterjection;
    return false;
}

std::optional<Noeud> Prepare(const Critere& critere, bool sansAccents, std::size_t ajouts, std::size_t retraits,
                             Contexte& contexte) {
    if (!critere.EstActif())
        return std::nullopt;
    Noeud n;
    if (const auto* groupe = dynamic_cast<const CritereGroupeRechercheAvancee*>(&critere)) {
        n.groupe = true;
        n.ou = groupe->TypeOperateurLogique() == CritereGroupeRechercheAvancee::kOu;
        for (const Critere::Pointeur& c : groupe->DonneCriteres())
            if (c)
                if (std::optional<Noeud> e = Prepare(*c, sansAccents, ajouts, retraits, contexte))
                    n.enfants.push_back(std::move(*e));
        // The cheap tests first: most forms fail them before the readings are asked for.
        std::stable_sort(n.enfants.begin(), n.enfants.end(),
                         [](const Noeud& a, const Noeud& b) { return a.cout < b.cout; });
        for (const Noeud& e : n.enfants)
            n.cout = std::max(n.cout, e.cout);
        return n;
    }
    const auto* simple = dynamic_cast<const CritereSimpleRechercheAvancee*>(&critere);
    if (!simple)
        return std::nullopt;
    Test& t = n.test;
    t.ident = simple->Ident();
    t.operateur = simple->DonneOperateur();
    t.sansAccents = sansAccents;
    const ValeurRechercheAvancee& v = simple->DonneParametre(CritereSimpleRechercheAvancee::kParametreResultatAttendu);
    const std::u16string& ecrite = v.ValeurForme().u16();
    t.valeur = Prepare(ecrite, sansAccents);
    t.nombre = v.ValeurNombre();
    if (t.ident == lexivor::kCritereMot) {
        if (t.operateur == Critere::kAnagrammes) {
            t.cleAnagramme = lexivor::CleAnagramme(ecrite);
            t.ajouts = ajouts;
            t.retraits = retraits;
        } else if (t.operateur == Critere::kSePrononceComme) {
            t.cleSon = lexivor::ClePhonetique(ecrite, contexte.langue);
            t.cout = 1;
        } else if (t.operateur == Critere::kExpressionReguliere) {
            // The pattern as typed: folding it would change its escapes (\W, \P{…}).
            t.expression = CompileExpression(ecrite);
            if (!t.expression)
                contexte.abandon = true;
            t.cout = 1;
        }
    } else if (t.ident == lexivor::kCritereSynonyme) {
        t.synonymesEcrits = Synonymes(contexte.langue, v.ValeurForme());
        for (const std::u16string& s : t.synonymesEcrits)
            t.synonymes.insert(Prepare(s, sansAccents));
    } else if (t.ident == lexivor::kCritereFrequence) {
        t.cout = 2;
    } else if (t.ident == lexivor::kCritereCategorie) {
        t.valeur = v.ValeurChaine().u16(); // an identifier of the enumeration, as it is
        t.cout = 3;
    }
    n.cout = t.cout;
    return n;
}

// Letters of `cle` not in `autre` (both sorted).
std::size_t Manquantes(std::u16string_view cle, std::u16string_view autre) {
    std::size_t i = 0, j = 0, manque = 0;
    while (i < cle.size()) {
        if (j < autre.size() && autre[j] < cle[i])
            ++j;
        else if (j < autre.size() && autre[j] == cle[i])
            ++i, ++j;
        else
            ++i, ++manque;
    }
    return manque;
}

bool Satisfait(const Test& t, std::u16string_view forme, std::u16string_view preparee, Contexte& contexte) {
    if (t.ident == lexivor::kCritereMot) {
        const std::u16string_view v = t.valeur;
        switch (t.operateur) {
        case Critere::kCorrespond:
            return AJokers(v) ? CorrespondJokers(v, preparee) : preparee == v;
        case Critere::kCommencePar:
            return preparee.starts_with(v);
        case Critere::kTerminePar:
            return preparee.ends_with(v);
        case Critere::kDifferentDe:
            return preparee != v;
        case Critere::kRessembleA:
            return lexivor::EcartReplie(preparee, v, 2) <= 2;
        case Critere::kContient:
            return preparee.find(v) != std::u16string_view::npos;
        case Critere::kNeContientPas:
            return preparee.find(v) == std::u16string_view::npos;
        case Critere::kRimeAvec:
            return v.size() >= 2 ? preparee.ends_with(v.substr(v.size() - std::min<std::size_t>(3, v.size()))) : false;
        case Critere::kSePrononceComme:
            return !t.cleSon.empty() && lexivor::ClePhonetique(forme, contexte.langue) == t.cleSon;
        case Critere::kExpressionReguliere: {
            if (!t.expression)
                return false;
            if (TrouveExpression(*t.expression, forme, contexte.abandon))
                return true;
            // Accents ignored: the folded form may answer too ("^re" finds "réfléchir").
            return t.sansAccents && preparee != forme && !contexte.abandon &&
                   TrouveExpression(*t.expression, preparee, contexte.abandon);
        }
        case Critere::kAnagrammes: {
            const std::u16string cle = lexivor::CleAnagramme(forme);
            if (cle == t.cleAnagramme)
                return true;
            // Optional letters: up to `ajouts` more and `retraits` fewer than the value's.
            const std::size_t enTrop = Manquantes(cle, t.cleAnagramme);
            const std::size_t absentes = Manquantes(t.cleAnagramme, cle);
            return enTrop <= t.ajouts && absentes <= t.retraits && cle.size() >= 2;
        }
        default:
            return false;
        }
    }
    if (t.ident == lexivor::kCritereNombreLettres) {
        const long n = static_cast<long>(NombreLettres(forme));
        switch (t.operateur) {
        case Critere::kEgal:
            return n == t.nombre;
        case Critere::kInferieurA:
            return n < t.nombre;
        case Critere::kSuperieurA:
            return n > t.nombre;
        case Critere::kAuMoins:
            return n >= t.nombre;
        case Critere::kAuPlus:
            return n <= t.nombre;
        default:
            return false;
        }
    }
    if (t.ident == lexivor::kCritereSynonyme)
        return t.synonymes.count(std::u16string(preparee)) > 0;
    if (t.ident == lexivor::kCritereFrequence) {
        const int niveau = NiveauFrequence(forme, contexte);
        switch (t.operateur) {
        case Critere::kAuMoins:
            return niveau >= t.nombre;
        case Critere::kAuPlus:
            return niveau <= t.nombre;
        default:
            return false;
        }
    }
    if (t.ident == lexivor::kCritereCategorie) {
        const auto& lectures = contexte.Lectures(forme);
        const bool est = std::any_of(lectures.begin(), lectures.end(),
                                     [&](const InterfaceAnalex_MotResultat& l) { return EstDeCategorie(l, t.valeur); });
        switch (t.operateur) {
        case Critere::kEst:
            return est;
        case Critere::kNEstPas:
            return !est;
        default:
            return false;
        }
    }
    return false;
}

bool Satisfait(const Noeud& n, std::u16string_view forme, std::u16string_view preparee, Contexte& contexte) {
    if (!n.groupe)
        return Satisfait(n.test, forme, preparee, contexte);
    if (n.enfants.empty())
        return false;
    for (const Noeud& e : n.enfants) {
        const bool ok = Satisfait(e, forme, preparee, contexte);
        if (n.ou && ok)
            return true;
        if (!n.ou && !ok)
            return false;
    }
    return !n.ou;
}

// Where the forms to examine come from when a criterion narrows an ET tree: a list query of the
// index, the forms that sound like a word, or the forms of a few words (the synonyms).
struct Source {
    enum class eGenre { kListe, kSon, kMots } genre = eGenre::kListe;
    IndexFormes::eListe liste = IndexFormes::eListe::kExacte;
    std::u16string texte;
    const std::vector<std::u16string>* mots = nullptr;
    int rang = 0; // the fewer forms it likely gives, the lower
};

// The narrowest source of an ET tree among its criteria; none for a tree every form must meet.
std::optional<Source> Requete(const Noeud& n) {
    if (!n.groupe) {
        const Test& t = n.test;
        if (t.ident == lexivor::kCritereSynonyme)
            return Source{Source::eGenre::kMots, {}, {}, &t.synonymesEcrits, 0};
        if (t.ident != lexivor::kCritereMot || t.valeur.empty())
            return std::nullopt;
        const auto liste = [&](IndexFormes::eListe l, int rang) {
            return Source{Source::eGenre::kListe, l, t.valeur, nullptr, rang};
        };
        switch (t.operateur) {
        case Critere::kCorrespond:
            if (AJokers(t.valeur))
                return std::nullopt;
            return liste(IndexFormes::eListe::kExacte, 0);
        case Critere::kCommencePar:
            return liste(IndexFormes::eListe::kCommencePar, 2);
        case Critere::kTerminePar:
            return liste(IndexFormes::eListe::kFinitPar, 2);
        case Critere::kContient:
            return liste(IndexFormes::eListe::kContient, 3);
        case Critere::kAnagrammes:
            if (t.ajouts == 0 && t.retraits == 0)
                return liste(IndexFormes::eListe::kAnagramme, 1);
            return std::nullopt;
        case Critere::kSePrononceComme:
            if (t.cleSon.empty())
                return std::nullopt;
            return Source{Source::eGenre::kSon, {}, t.valeur, nullptr, 1};
        default:
            return std::nullopt;
        }
    }
    if (n.ou && n.enfants.size() != 1)
        return std::nullopt;
    std::optional<Source> meilleure;
    for (const Noeud& e : n.enfants)
        if (auto r = Requete(e); r && (!meilleure || r->rang < meilleure->rang))
            meilleure = std::move(r);
    return meilleure;
}

// The forms of a source, each once, in the index's memory.
std::vector<std::u16string_view> Formes(const IndexFormes& index, const Source& source) {
    std::vector<std::u16string_view> formes;
    const auto ajoute = [&](const IndexFormes::ReponseListe& liste) {
        for (const IndexFormes::FormeListee& f : liste.formes)
            formes.push_back(f.forme);
    };
    switch (source.genre) {
    case Source::eGenre::kListe:
        ajoute(index.Liste(source.liste, source.texte, kSansLimite));
        return formes;
    case Source::eGenre::kSon:
        ajoute(index.ListeMemeSon(source.texte));
        return formes;
    case Source::eGenre::kMots:
        for (const std::u16string& mot : *source.mots)
            ajoute(index.Liste(IndexFormes::eListe::kExacte, mot, kSansLimite));
        // Two synonyms may fold to the same forms ("élève", "eleve").
        std::sort(formes.begin(), formes.end(), [](std::u16string_view a, std::u16string_view b) {
            return a.data() < b.data();
        });
        formes.erase(std::unique(formes.begin(), formes.end(),
                                 [](std::u16string_view a, std::u16string_view b) { return a.data() == b.data(); }),
                     formes.end());
        std::sort(formes.begin(), formes.end());
        return formes;
    }
    return formes;
}

std::uint64_t Option(const CtrlRechercheAvancee::OptionsRequete& options, const UniChaine& cle, std::uint64_t defaut) {
    const std::uint64_t* v = options.Trouve(cle);
    return v ? *v : defaut;
}

// Clears a flag when leaving, whatever the way out.
struct EnExecution {
    std::atomic<bool>& drapeau;
    explicit EnExecution(std::atomic<bool>& d) : drapeau(d) { drapeau.store(true); }
    ~EnExecution() { drapeau.store(false); }
};

} // namespace

CtrlRechercheAvancee::CtrlRechercheAvancee()
    : monIndex([](eLangue langue) { return lexivor::DonneIndexListes(langue); }) {}

CtrlRechercheAvancee::CtrlRechercheAvancee(FournisseurIndex index) : monIndex(std::move(index)) {}

CritereRechercheAvancee::Pointeur CtrlRechercheAvancee::RequeteDeDefaut(const UniChaine& texte) {
    auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
    if (texte.EstVide()) {
        if (const DescriptionCritere* mot = PreteDescriptionsCritere(lexivor::kCritereMot))
            groupe->AjouteCritere(mot->CreerCritere());
    } else {
        groupe->Remplis(texte, 0);
    }
    return groupe;
}

ResultatsRechercheAvancee CtrlRechercheAvancee::DonneResultatsVides(const CritereRechercheAvancee::Pointeur& criteres,
                                                                    const OptionsAffichage& affichage) {
    ResultatsRechercheAvancee vides(criteres, kFrancais, {}, OptionsRequete(), affichage, false);
    return vides;
}

ResultatsRechercheAvancee CtrlRechercheAvancee::ExecuteRequete(const CritereRechercheAvancee::Pointeur& criteres,
                                                               const OptionsRequete& requete,
                                                               const OptionsAffichage& affichage,
                                                               InterfaceAnalex* /*analyseur*/) {
    const EnExecution garde(monEnExecution);
    monArret.store(false);
    monArretUtilisateur.store(false);
    if (monDepartEssai)
        monDepartEssai();

    const std::uint64_t bits = Option(requete, rdico::BitsLanguesActives, 1u << kFrancais);
    const eLangue langue = (bits & (1u << kAnglais)) && !(bits & (1u << kFrancais)) ? kAnglais : kFrancais;
    const bool sansAccents = langue == kAnglais || Option(requete, rdico::MalgrayAccent, 1) != 0;
    const std::size_t ajouts = static_cast<std::size_t>(std::min<std::uint64_t>(Option(requete, rdico::NbDeCaracteresAAjouterOptionnel, 0), 2));
    const std::size_t retraits = static_cast<std::size_t>(std::min<std::uint64_t>(Option(requete, rdico::NbDeCaracteresAEnleverOptionnel, 0), 2));

    std::vector<UniChaine> mots;
    const auto fin = [&](bool arretee) {
        ResultatsRechercheAvancee r(criteres, langue, std::move(mots), requete, affichage, arretee);
        // A replacing stop drops the results; the user's keeps what was found.
        r.MetsValide(!arretee || monArretUtilisateur.load());
        return r;
    };
    if (!criteres || !criteres->EstValide())
        return fin(false);
    Contexte contexte;
    contexte.langue = langue;
    contexte.module = lexivor::DonneModule(langue);
    const std::optional<Noeud> arbre = Prepare(*criteres, sansAccents, ajouts, retraits, contexte);
    const std::shared_ptr<const lexivor::IndexFormes> index = monIndex ? monIndex(langue) : nullptr;
    if (!arbre || !index || contexte.abandon)
        return fin(false);

    std::u16string preparee;
    std::size_t pas = 0;
    // False to stop: asked to, or a regular expression that ran out of work (nothing is then shown).
    const auto examine = [&](std::u16string_view forme) {
        preparee = Prepare(forme, sansAccents);
        if (Satisfait(*arbre, forme, preparee, contexte))
            mots.emplace_back(std::u16string(forme));
        if (contexte.abandon)
            return false;
        // The flag is read every few dozen forms: a stop is seen within milliseconds even when each
        // form is analysed.
        return ++pas % 64 != 0 || !monArret.load(std::memory_order_relaxed);
    };
    const auto abandonne = [&] {
        mots.clear();
        return fin(false);
    };
    if (const auto source = Requete(*arbre)) {
        // The index's queries fold accents: the exact comparison is the tree's.
        for (std::u16string_view forme : Formes(*index, *source))
            if (!examine(forme))
                return contexte.abandon ? abandonne() : fin(true);
    } else {
        for (std::size_t i = 0, n = index->DonneNombreFormes(); i < n; ++i)
            if (!examine(index->DonneForme(i)))
                return contexte.abandon ? abandonne() : fin(true);
    }
    if (monArret.load())
        return fin(true);
    return fin(false);
}
