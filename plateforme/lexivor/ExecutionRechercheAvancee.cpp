#include "lexivor/CtrlRechercheAvancee.h"

#include "fondrel/InfoUniCaractere.h"

#include "lexivor/DescriptionCritere.h"
#include "lexivor/IndexFormes.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/ListesMots.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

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

// One simple criterion, ready to test forms: its operator and value prepared once.
struct Test {
    UniChaine ident;
    int operateur = Critere::kOperateurInconnu;
    std::u16string valeur; // prepared (folded or lower-cased)
    std::u16string cleAnagramme;
    int nombre = 0;
    std::size_t ajouts = 0, retraits = 0; // anagrams: optional letters
};

struct Noeud {
    bool groupe = false;
    bool ou = false;
    Test test;
    std::vector<Noeud> enfants;
};

std::optional<Noeud> Prepare(const Critere& critere, bool sansAccents, std::size_t ajouts, std::size_t retraits) {
    if (!critere.EstActif())
        return std::nullopt;
    Noeud n;
    if (const auto* groupe = dynamic_cast<const CritereGroupeRechercheAvancee*>(&critere)) {
        n.groupe = true;
        n.ou = groupe->TypeOperateurLogique() == CritereGroupeRechercheAvancee::kOu;
        for (const Critere::Pointeur& c : groupe->DonneCriteres())
            if (c)
                if (std::optional<Noeud> e = Prepare(*c, sansAccents, ajouts, retraits))
                    n.enfants.push_back(std::move(*e));
        return n;
    }
    const auto* simple = dynamic_cast<const CritereSimpleRechercheAvancee*>(&critere);
    if (!simple)
        return std::nullopt;
    n.test.ident = simple->Ident();
    n.test.operateur = simple->DonneOperateur();
    const ValeurRechercheAvancee& v = simple->DonneParametre(CritereSimpleRechercheAvancee::kParametreResultatAttendu);
    n.test.valeur = Prepare(v.ValeurForme().u16(), sansAccents);
    n.test.nombre = v.ValeurNombre();
    if (n.test.operateur == Critere::kAnagrammes) {
        n.test.cleAnagramme = lexivor::CleAnagramme(v.ValeurForme().u16());
        n.test.ajouts = ajouts;
        n.test.retraits = retraits;
    }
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

bool Satisfait(const Test& t, std::u16string_view forme, std::u16string_view preparee) {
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
            return false; // sound, regular expressions: not searched yet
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
    return false; // kinds that need the analyser's readings
}

bool Satisfait(const Noeud& n, std::u16string_view forme, std::u16string_view preparee) {
    if (!n.groupe)
        return Satisfait(n.test, forme, preparee);
    if (n.enfants.empty())
        return false;
    for (const Noeud& e : n.enfants) {
        const bool ok = Satisfait(e, forme, preparee);
        if (n.ou && ok)
            return true;
        if (!n.ou && !ok)
            return false;
    }
    return !n.ou;
}

// The list query that narrows an ET tree: its first word criterion that one answers.
std::optional<std::pair<IndexFormes::eListe, std::u16string>> Requete(const Noeud& n) {
    if (!n.groupe) {
        if (n.test.ident != lexivor::kCritereMot || n.test.valeur.empty())
            return std::nullopt;
        switch (n.test.operateur) {
        case Critere::kCorrespond:
            if (AJokers(n.test.valeur))
                return std::nullopt;
            return std::pair{IndexFormes::eListe::kExacte, n.test.valeur};
        case Critere::kCommencePar:
            return std::pair{IndexFormes::eListe::kCommencePar, n.test.valeur};
        case Critere::kTerminePar:
            return std::pair{IndexFormes::eListe::kFinitPar, n.test.valeur};
        case Critere::kContient:
            return std::pair{IndexFormes::eListe::kContient, n.test.valeur};
        case Critere::kAnagrammes:
            if (n.test.ajouts == 0 && n.test.retraits == 0)
                return std::pair{IndexFormes::eListe::kAnagramme, n.test.valeur};
            return std::nullopt;
        default:
            return std::nullopt;
        }
    }
    if (n.ou && n.enfants.size() != 1)
        return std::nullopt;
    for (const Noeud& e : n.enfants)
        if (auto r = Requete(e))
            return r;
    return std::nullopt;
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
    const std::optional<Noeud> arbre = Prepare(*criteres, sansAccents, ajouts, retraits);
    const std::shared_ptr<const lexivor::IndexFormes> index = monIndex ? monIndex(langue) : nullptr;
    if (!arbre || !index)
        return fin(false);

    std::u16string preparee;
    std::size_t pas = 0;
    const auto examine = [&](std::u16string_view forme) {
        preparee = Prepare(forme, sansAccents);
        if (Satisfait(*arbre, forme, preparee))
            mots.emplace_back(std::u16string(forme));
        // The flag is read every few hundred forms: a stop is seen within microseconds.
        return ++pas % 512 != 0 || !monArret.load(std::memory_order_relaxed);
    };
    if (const auto r = Requete(*arbre)) {
        // The index's queries fold accents: the exact comparison is the tree's.
        const IndexFormes::ReponseListe liste = index->Liste(r->first, r->second, kSansLimite);
        for (const IndexFormes::FormeListee& f : liste.formes)
            if (!examine(f.forme))
                return fin(true);
    } else {
        for (std::size_t i = 0, n = index->DonneNombreFormes(); i < n; ++i)
            if (!examine(index->DonneForme(i)))
                return fin(true);
    }
    if (monArret.load())
        return fin(true);
    return fin(false);
}
