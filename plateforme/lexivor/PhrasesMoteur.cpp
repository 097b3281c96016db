#include "lexivor/PhrasesMoteur.h"

#include "fondrel/InfoUniCaractere.h"
#include "lexivor/MoteurCorrection.h"
#include "lexivor/Segmenteur.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lexivor {

std::vector<SegmentDeZone> DecoupeEnSegments(const std::vector<TexteDeZone>& zones,
                                             std::vector<std::vector<SigneJumele>>* signes) {
    // A cutter that knows no earlier text cuts every zone whole.
    return DecoupeurZones().Decoupe(zones, signes);
}

namespace {

// Characters around the change whose cut may depend on it: a sentence's end looks at the signs and
// the word after its terminator, and at the word before it.
constexpr std::int32_t kMargeDecoupe = 32;

// Open signs noted every that many characters; deeper piles (a text of unclosed brackets) are not noted.
constexpr std::int32_t kPasReperes = 256;
constexpr std::size_t kPileNoteeMax = 64;

// The common start and end of two texts: texte[0, prefixe) == ancien[0, prefixe) and their last
// `suffixe` units are the same, suffixe <= min(sizes) - prefixe.
void CompareBouts(std::u16string_view ancien, std::u16string_view texte, std::int32_t& prefixe,
                  std::int32_t& suffixe) {
    // By blocks first: memcmp reads a book in a fraction of a millisecond.
    constexpr std::size_t kBloc = 2048;
    const std::size_t court = std::min(ancien.size(), texte.size());
    std::size_t p = 0;
    while (p + kBloc <= court && std::memcmp(ancien.data() + p, texte.data() + p, kBloc * sizeof(char16_t)) == 0)
        p += kBloc;
    while (p < court && ancien[p] == texte[p])
        ++p;
    const std::size_t reste = court - p;
    std::size_t s = 0;
    while (s + kBloc <= reste && std::memcmp(ancien.data() + ancien.size() - s - kBloc,
                                             texte.data() + texte.size() - s - kBloc, kBloc * sizeof(char16_t)) == 0)
        s += kBloc;
    while (s < reste && ancien[ancien.size() - 1 - s] == texte[texte.size() - 1 - s])
        ++s;
    prefixe = static_cast<std::int32_t>(p);
    suffixe = static_cast<std::int32_t>(s);
}

// The sentences long enough to have been cut at the maximum length.
std::size_t CompteLongues(const std::vector<SegmentPhrase>& segments) {
    return static_cast<std::size_t>(std::count_if(segments.begin(), segments.end(), [](const SegmentPhrase& a) {
        return a.fin - a.debut > kLongueurMaxPhrase / 2;
    }));
}

// The cut of `texte` (its whole range) made from the cut of the old text, `segments`, in place; the old
// text shares its first `p` and its last `s` units. False, `segments` untouched, when it must be cut
// whole. `avant` and `apres` receive the old sentences kept before the change, and the first old one
// kept after it: the new cut is the old [0, avant), new sentences, the old [apres, end) shifted.
// `longues`: how many of the segments may have been cut at the maximum length, kept up to date.
bool Recoupe(std::int32_t n0, std::int32_t p, std::int32_t s, std::vector<SegmentPhrase>& segments,
             std::size_t& longues, std::u16string_view texte, std::size_t& avant, std::size_t& apres) {
    const auto n1 = static_cast<std::int32_t>(texte.size());
    if (p == n0 && p == n1) {
        avant = apres = segments.size();
        return true;
    }
    const std::vector<SegmentPhrase>& anciens = segments;
    const std::int32_t delta = n1 - n0;
    // A sentence cut at its maximum length depends on where it starts: such texts are cut whole.
    if (longues > 0)
        return false;
    // Before the change: the sentences whose breaks end well before it.
    avant = 0;
    while (avant < anciens.size() && anciens[avant].finSauts + kMargeDecoupe <= p)
        ++avant;
    // After it: the sentences that, with the one before them, start well after it.
    const std::int32_t debutSuffixe = n0 - s + kMargeDecoupe;
    apres = anciens.size();
    while (apres > avant + 1 && anciens[apres - 2].debut >= debutSuffixe)
        --apres;
    // A kept sentence's mark looks at the line before it: those whose line before holds the change are
    // cut again when their mark changes.
    for (std::size_t k = apres; k < anciens.size(); ++k) {
        std::int32_t contexte = 0;
        const bool sans = EstSansMajuscule(texte, anciens[k].debut + delta, &contexte);
        if (contexte > n1 - s)
            break;
        if (sans != anciens[k].sansMajuscule)
            apres = k + 1;
    }
    if (apres < anciens.size() && anciens[apres - 1].finSauts != anciens[apres].debut)
        return false;
    const std::int32_t c0 = avant == 0 ? 0 : anciens[avant - 1].finSauts;
    const std::int32_t c1 = apres == anciens.size() ? n1 : anciens[apres].debut + delta;
    if (c0 > c1)
        return false;
    std::vector<SegmentPhrase> milieu;
    DecoupePhrases(texte, c0, c1, milieu);
    longues = CompteLongues(milieu);
    for (std::size_t k = apres; k < segments.size(); ++k) {
        SegmentPhrase& a = segments[k];
        a.debut += delta;
        a.fin += delta;
        a.finSauts += delta;
    }
    const auto debutRemplace = segments.begin() + static_cast<std::ptrdiff_t>(avant);
    const std::size_t remplacees = apres - avant;
    if (milieu.size() <= remplacees) {
        std::copy(milieu.begin(), milieu.end(), debutRemplace);
        segments.erase(debutRemplace + static_cast<std::ptrdiff_t>(milieu.size()),
                       debutRemplace + static_cast<std::ptrdiff_t>(remplacees));
    } else {
        std::copy(milieu.begin(), milieu.begin() + static_cast<std::ptrdiff_t>(remplacees), debutRemplace);
        segments.insert(debutRemplace + static_cast<std::ptrdiff_t>(remplacees),
                        milieu.begin() + static_cast<std::ptrdiff_t>(remplacees), milieu.end());
    }
    return true;
}

} // namespace

// ---- SignesJumelesZone

namespace {

// Whether a character may be one of the signs that go by pairs: the scan looks at every character
// of a zone, and almost none is. A cheap test first; Traite tells the rest.
constexpr std::uint64_t MasqueAscii(std::initializer_list<char> signes, int moitie) {
    std::uint64_t masque = 0;
    for (char c : signes)
        if (c / 64 == moitie)
            masque |= std::uint64_t{1} << (c % 64);
    return masque;
}
constexpr std::uint64_t kSignesAscii[2] = {MasqueAscii({'"', '(', ')', '[', ']', '{', '}'}, 0),
                                           MasqueAscii({'"', '(', ')', '[', ']', '{', '}'}, 1)};

inline bool PeutEtreSigneJumele(char16_t c) {
    if (c < 0x80)
        return (kSignesAscii[c >> 6] >> (c & 63)) & 1;
    return c == u'\u00AB' || c == u'\u00BB' || (c >= u'\u2018' && c <= u'\u203A');
}

} // namespace

void SignesJumelesZone::Traite(std::u16string_view texte, std::int32_t i, std::vector<Ouvert>& pile,
                               std::vector<SigneJumele>& paires) {
    const char16_t c = texte[static_cast<std::size_t>(i)];
    char16_t fermant = 0;
    switch (c) {
    case u'"':
        if (!pile.empty() && pile.back().fermant == u'"') {
            paires.push_back({pile.back().position, i});
            pile.pop_back();
        } else {
            pile.push_back({u'"', i});
        }
        return;
    case u'\u00AB':
        fermant = u'\u00BB';
        break;
    case u'\u201C':
        fermant = u'\u201D';
        break;
    case u'\u2018':
        fermant = u'\u2019';
        break;
    case u'\u2039':
        fermant = u'\u203A';
        break;
    case u'(':
        fermant = u')';
        break;
    case u'[':
        fermant = u']';
        break;
    case u'{':
        fermant = u'}';
        break;
    case u'\u00BB':
    case u'\u201D':
    case u'\u2019':
    case u'\u203A':
    case u')':
    case u']':
    case u'}':
        break;
    default:
        return; // no sign
    }
    if (fermant) {
        pile.push_back({fermant, i});
        return;
    }
    const auto lettre = [&](std::int32_t k) {
        return k >= 0 && k < static_cast<std::int32_t>(texte.size()) && EstLettre(texte[static_cast<std::size_t>(k)]);
    };
    if (c == u'\u2019' && lettre(i - 1) && lettre(i + 1))
        return; // an apostrophe
    // A closing sign closes the nearest opening of its kind.
    for (std::size_t k = pile.size(); k-- > 0;) {
        if (pile[k].fermant == c) {
            paires.push_back({pile[k].position, i});
            pile.resize(k);
            return;
        }
    }
}

void SignesJumelesZone::Note(std::int32_t position, const std::vector<Ouvert>& pile) {
    if (pile.size() > kPileNoteeMax)
        return;
    mesReperes.push_back({position, static_cast<std::uint32_t>(mesPiles.size()), static_cast<std::uint32_t>(pile.size())});
    mesPiles.insert(mesPiles.end(), pile.begin(), pile.end());
}

namespace {

bool ParOuverture(const SigneJumele& a, const SigneJumele& b) {
    return a.ouverture < b.ouverture;
}

} // namespace

void SignesJumelesZone::Cherche(std::u16string_view texte, std::int32_t debut, std::int32_t fin) {
    mesPaires.clear();
    mesReperes.clear();
    mesPiles.clear();
    const auto longueur = static_cast<std::int32_t>(texte.size());
    fin = std::min(fin, longueur);
    debut = std::max(debut, 0);
    monEntier = debut == 0 && fin == longueur;
    std::vector<Ouvert> pile;
    for (std::int32_t bloc = debut; bloc < fin; bloc += kPasReperes) {
        Note(bloc, pile);
        const std::int32_t finBloc = std::min(fin, bloc + kPasReperes);
        for (std::int32_t i = bloc; i < finBloc; ++i)
            if (PeutEtreSigneJumele(texte[static_cast<std::size_t>(i)]))
                Traite(texte, i, pile, mesPaires);
    }
    std::sort(mesPaires.begin(), mesPaires.end(), ParOuverture);
}

void SignesJumelesZone::Recherche(std::u16string_view texte, std::int32_t p, std::int32_t s,
                                  std::int32_t n0) {
    const auto n1 = static_cast<std::int32_t>(texte.size());
    // The handling of a character looks at the one before and the one after it: up to p - 2 it is
    // the same as before, and from n1 - s + 1 on it is that of the old character delta earlier.
    std::size_t k0 = mesReperes.size();
    while (k0 > 0 && mesReperes[k0 - 1].position > p - 1)
        --k0;
    if (!monEntier || k0 == 0 || p > n0 || p > n1) {
        Cherche(texte, 0, n1);
        return;
    }
    --k0;
    const std::int32_t delta = n1 - n0;
    const auto place = [&](std::int32_t x) { return x < p ? x : x + delta; }; // old x outside the change
    const Repere depart = mesReperes[k0];
    const std::int32_t c = depart.position;
    std::vector<Ouvert> pile(mesPiles.begin() + depart.debutPile,
                             mesPiles.begin() + depart.debutPile + depart.taille);

    std::vector<Repere> reperes(mesReperes.begin(), mesReperes.begin() + static_cast<std::ptrdiff_t>(k0));
    std::vector<Ouvert> piles(mesPiles.begin(), mesPiles.begin() + depart.debutPile);
    std::swap(reperes, mesReperes);
    std::swap(piles, mesPiles);
    // Now mesReperes/mesPiles are the new notes, reperes/piles the old ones.
    std::vector<SigneJumele> nouvelles;
    std::size_t candidat = k0 + 1;
    std::int32_t rejoint = -1; // old position where the old scan goes on unchanged
    std::size_t repereRejoint = reperes.size();
    const auto memePile = [&](const Repere& r) {
        if (r.taille != pile.size())
            return false;
        for (std::size_t j = 0; j < pile.size(); ++j) {
            const Ouvert& o = piles[r.debutPile + j];
            if (o.fermant != pile[j].fermant || (o.position >= p && o.position < n0 - s) ||
                place(o.position) != pile[j].position)
                return false;
        }
        return true;
    };
    for (std::int32_t i = c; i < n1; ++i) {
        while (candidat < reperes.size() &&
               (reperes[candidat].position < n0 - s + 1 || reperes[candidat].position + delta < i))
            ++candidat;
        if (candidat < reperes.size() && reperes[candidat].position + delta == i && memePile(reperes[candidat])) {
            rejoint = reperes[candidat].position;
            repereRejoint = candidat;
            break;
        }
        if ((i - c) % kPasReperes == 0)
            Note(i, pile);
        if (PeutEtreSigneJumele(texte[static_cast<std::size_t>(i)]))
            Traite(texte, i, pile, nouvelles);
    }
    // The old notes from the meeting point on, shifted.
    for (std::size_t k = repereRejoint; k < reperes.size(); ++k) {
        const Repere& r = reperes[k];
        mesReperes.push_back({r.position + delta, static_cast<std::uint32_t>(mesPiles.size()), r.taille});
        for (std::uint32_t j = 0; j < r.taille; ++j) {
            Ouvert o = piles[r.debutPile + j];
            o.position = place(o.position);
            mesPiles.push_back(o);
        }
    }
    // The old pairs closed before the new scan, and those closed after the meeting point (shifted),
    // stay in their order; the new ones join them.
    std::vector<SigneJumele> gardees;
    gardees.reserve(mesPaires.size());
    for (const SigneJumele& a : mesPaires) {
        if (a.fermeture < c)
            gardees.push_back(a);
        else if (rejoint >= 0 && a.fermeture >= rejoint)
            gardees.push_back({place(a.ouverture), a.fermeture + delta});
    }
    std::sort(nouvelles.begin(), nouvelles.end(), ParOuverture);
    mesPaires.clear();
    mesPaires.reserve(gardees.size() + nouvelles.size());
    std::merge(gardees.begin(), gardees.end(), nouvelles.begin(), nouvelles.end(), std::back_inserter(mesPaires),
               ParOuverture);
}

// ---- DecoupeurZones

std::vector<SegmentDeZone> DecoupeurZones::Decoupe(const std::vector<TexteDeZone>& zones,
                                                   std::vector<std::vector<SigneJumele>>* signes) {
    std::vector<SegmentDeZone> resultat;
    Decoupe(zones, signes, resultat);
    return resultat;
}

void DecoupeurZones::Decoupe(const std::vector<TexteDeZone>& zones, std::vector<std::vector<SigneJumele>>* signes,
                             std::vector<SegmentDeZone>& resultat) {
    resultat.clear();
    if (signes)
        signes->assign(zones.size(), {});
    ++monNumero;
    std::vector<Zone> nouvelles(zones.size());
    std::size_t debutAncienneZone = 0; // index of its first segment in the previous result
    for (std::size_t z = 0; z < zones.size(); ++z) {
        const TexteDeZone& zone = zones[z];
        const std::u16string_view texte = zone.DonneTexte().Vue();
        const auto longueur = static_cast<std::int32_t>(texte.size());
        const std::int32_t debut = std::clamp(zone.debut, 0, longueur);
        const std::int32_t fin = std::clamp(zone.fin, debut, longueur);
        Zone& nouvelle = nouvelles[z];
        nouvelle.entiere = debut == 0 && fin == longueur;
        Zone* ancienne = z < mesZones.size() ? &mesZones[z] : nullptr;
        const bool suite = nouvelle.entiere && ancienne && ancienne->entiere;
        std::int32_t prefixe = 0, suffixe = 0;
        const auto n0 = ancienne ? static_cast<std::int32_t>(ancienne->texte.size()) : 0;
        if (suite)
            CompareBouts(ancienne->texte, texte, prefixe, suffixe);
        const std::size_t anciensSegments = ancienne ? ancienne->segments.size() : 0;
        std::size_t avant = 0, apres = 0;
        bool recoupee = false;
        if (suite) {
            nouvelle.segments = std::move(ancienne->segments);
            nouvelle.longues = ancienne->longues;
            recoupee = Recoupe(n0, prefixe, suffixe, nouvelle.segments, nouvelle.longues, texte, avant, apres);
        }
        if (!recoupee) {
            nouvelle.segments.clear();
            DecoupePhrases(texte, debut, fin, nouvelle.segments);
            nouvelle.longues = CompteLongues(nouvelle.segments);
        }
        const std::size_t total = nouvelle.segments.size();
        // Without a re-cut no segment is known; else the new ones are [avant, debutSuite).
        const std::size_t debutSuite = recoupee ? total - (anciensSegments - apres) : 0;
        // A book's segments, each written once: the kept ones before the change, the new ones, the kept
        // ones after it.
        const std::size_t base = resultat.size();
        resultat.resize(base + total);
        SegmentDeZone* sortie = resultat.data() + base;
        const SegmentPhrase* entree = nouvelle.segments.data();
        const auto zoneIndex = static_cast<int>(z);
        const std::size_t finTete = recoupee ? avant : 0;
        const std::size_t debutQueue = recoupee ? debutSuite : total;
        for (std::size_t k = 0; k < finTete; ++k)
            sortie[k] = {zoneIndex, entree[k], false, static_cast<std::int32_t>(debutAncienneZone + k), true};
        for (std::size_t k = finTete; k < debutQueue; ++k)
            sortie[k] = {zoneIndex, entree[k], false, -1, false};
        const auto ecartQueue = static_cast<std::int32_t>(debutAncienneZone + apres) - static_cast<std::int32_t>(debutQueue);
        // After a change that left the length as it was (a letter replaced), the kept ones after it did not
        // even move: their sentences need no visit.
        const bool queueEnPlace = recoupee && longueur == n0;
        for (std::size_t k = debutQueue; k < total; ++k)
            sortie[k] = {zoneIndex, entree[k], false, ecartQueue + static_cast<std::int32_t>(k), queueEnPlace};
        if (total > 0) {
            sortie[total - 1].derniere = true;
            // A kept segment before the change is the old one as it was, unless it became the zone's last
            // or stopped being it.
            if (total - 1 < finTete && total != anciensSegments)
                sortie[total - 1].identique = false;
        }
        if (finTete > 0 && finTete - 1 == anciensSegments - 1 && finTete != total)
            sortie[finTete - 1].identique = false;
        debutAncienneZone += anciensSegments;
        if (signes) {
            if (suite && ancienne->signesCherches) {
                nouvelle.signes = std::move(ancienne->signes);
                if (prefixe != n0 || prefixe != longueur)
                    nouvelle.signes.Recherche(texte, prefixe, suffixe, n0);
            } else {
                nouvelle.signes.Cherche(texte, debut, fin);
            }
            nouvelle.signesCherches = true;
            (*signes)[z] = nouvelle.signes.DonnePaires();
        }
        // The old text's buffer takes the new text: only the change and what follows it are written.
        if (suite) {
            nouvelle.texte = std::move(ancienne->texte);
            nouvelle.texte.replace(static_cast<std::size_t>(prefixe), static_cast<std::size_t>(n0 - suffixe - prefixe),
                                   texte.substr(static_cast<std::size_t>(prefixe),
                                                static_cast<std::size_t>(longueur - suffixe - prefixe)));
        } else {
            nouvelle.texte.assign(texte);
        }
    }
    mesZones = std::move(nouvelles);
}

void CreePhrasesDesZones(const std::vector<TexteDeZone>& zones, const OptionsJetons& options,
                         std::vector<Phrase*>& phrases) {
    for (const SegmentDeZone& s : DecoupeEnSegments(zones)) {
        const TexteDeZone& zone = zones[static_cast<std::size_t>(s.zone)];
        PhraseZone* p = PhraseZone::Cree(zone.DonneTexte(), s.zone, s.segment, s.derniere, options);
        p->MetsSujet(zone.sujet);
        phrases.push_back(p);
    }
}

void PhrasesMoteur::MarqueLivree(PhraseZone* p) {
    auto& suivi = p->monSuivi;
    if (suivi.etat == PhraseZone::SuiviMoteur::kLivree)
        return;
    suivi.etat = PhraseZone::SuiviMoteur::kLivree;
    if (suivi.actuelle)
        ++nombreLivrees;
}

void PhrasesMoteur::Retire(PhraseZone* p) {
    auto& suivi = p->monSuivi;
    if (suivi.etat == PhraseZone::SuiviMoteur::kLivree) {
        for (int i = 0; i < 3; ++i)
            mots[i] -= suivi.mots[i];
        if (suivi.actuelle && nombreLivrees > 0)
            --nombreLivrees;
    }
    suivi.actuelle = false;
    suivi.enAttente.reset();
    p->Libere();
}

void PhrasesMoteur::Recharge(const std::vector<TexteDeZone>& zones,
                             const std::vector<SegmentDeZone>& segments, const OptionsJetons& options,
                             const std::function<void(PhraseZone*)>& avantRetrait, bool suite) {
    faites.clear();
    // No sentence was touched since the last load (invalidated, its text replaced, moved): a segment the
    // cutter kept names its sentence, as that load left it, without a visit.
    const std::uint64_t retouches = PhraseZone::DonneNombreRetouches();
    const bool intactes = suite && retouchesChargees == retouches;
    // Unchanged sentences keep their objects, matched in order: the first one with the same text after
    // the last one kept. Mostly it is the very next one, or the one after it (a sentence deleted); a
    // sentence whose successor matches the next old ones was replaced or inserted, and is new. Only
    // otherwise are the old texts indexed, as views of the sentences' own texts, not copies.
    using Vue = std::u16string_view;
    std::unordered_map<Vue, std::vector<std::size_t>> anciennes;
    bool indexees = false;
    std::unordered_map<Vue, std::size_t> curseurs;
    std::vector<bool> gardee(phrases.size(), false);
    std::vector<PhraseZone*> nouvelles = std::move(listeLibre);
    nouvelles.clear();
    nouvelles.reserve(segments.size());
    const auto texteDe = [&zones](const SegmentDeZone& s) {
        return zones[static_cast<std::size_t>(s.zone)].DonneTexte().Vue().substr(
            static_cast<std::size_t>(s.segment.debut), static_cast<std::size_t>(s.segment.fin - s.segment.debut));
    };
    // The sentences the segments may take, those of a kept run at the end left out.
    std::size_t limite = phrases.size();
    // Sentence i has the text of segment n.
    const auto memeTexte = [&](std::size_t i, std::size_t n) {
        if (i >= limite)
            return false;
        if (intactes && segments[n].ancien == static_cast<std::int32_t>(i))
            return true;
        if (phrases[i]->EstInvalidee())
            return false;
        if (suite && segments[n].ancien == static_cast<std::int32_t>(i) && !phrases[i]->EstTexteEdite())
            return true;
        return Vue(phrases[i]->DonneTexteDocumentUni().u16()) == texteDe(segments[n]);
    };
    // A sentence as the last load left it (its segment the same, in a zone of the same subject flag) is
    // taken without a visit: first the whole run of them before an edit.
    const auto telleQuelle = [&](std::size_t n) {
        const SegmentDeZone& s = segments[n];
        return intactes && s.identique && static_cast<std::size_t>(s.zone) < sujetsCharges.size() &&
               sujetsCharges[static_cast<std::size_t>(s.zone)] == zones[static_cast<std::size_t>(s.zone)].sujet;
    };
    std::size_t plancher = 0;
    while (plancher < segments.size() && plancher < phrases.size() &&
           segments[plancher].ancien == static_cast<std::int32_t>(plancher) && telleQuelle(plancher))
        ++plancher;
    const std::size_t tete = plancher;
    nouvelles.assign(phrases.begin(), phrases.begin() + static_cast<std::ptrdiff_t>(plancher));
    std::fill(gardee.begin(), gardee.begin() + static_cast<std::ptrdiff_t>(plancher), true);
    // Then the run of them at the end, after the edit, each the same sentence at the same distance from
    // the end of the list (only moved, unless its segment is the same too).
    std::size_t debutQueue = segments.size();
    if (intactes) {
        const auto ecart = static_cast<std::ptrdiff_t>(segments.size()) - static_cast<std::ptrdiff_t>(phrases.size());
        while (debutQueue > plancher) {
            const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(debutQueue - 1) - ecart;
            if (i < static_cast<std::ptrdiff_t>(plancher) || segments[debutQueue - 1].ancien != i)
                break;
            --debutQueue;
        }
        limite = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(debutQueue) - ecart);
    }
    bool nouvelle = false;
    for (std::size_t n = plancher; n < debutQueue; ++n) {
        const SegmentDeZone& s = segments[n];
        const TexteDeZone& zone = zones[static_cast<std::size_t>(s.zone)];
        const Vue texte = texteDe(s);
        PhraseZone* p = nullptr;
        std::size_t index = phrases.size();
        if (memeTexte(plancher, n)) {
            index = plancher;
        } else if (memeTexte(plancher + 1, n)) {
            index = plancher + 1;
        } else if (n + 1 < segments.size() && (memeTexte(plancher, n + 1) || memeTexte(plancher + 1, n + 1))) {
            // Inserted or replaced: a new sentence.
        } else if (!phrases.empty()) {
            if (!indexees) {
                indexees = true;
                for (std::size_t i = 0; i < phrases.size(); ++i)
                    if (!phrases[i]->EstInvalidee())
                        anciennes[Vue(phrases[i]->DonneTexteDocumentUni().u16())].push_back(i);
            }
            if (const auto it = anciennes.find(texte); it != anciennes.end()) {
                std::size_t& k = curseurs[it->first];
                while (k < it->second.size() && it->second[k] < plancher)
                    ++k;
                if (k < it->second.size() && it->second[k] < limite)
                    index = it->second[k++];
            }
        }
        // A list item and a sentence of the same text are analysed apart (the capital).
        if (index < phrases.size() && phrases[index]->EstSansMajuscule() != s.segment.sansMajuscule)
            index = phrases.size();
        bool telle = false;
        if (index < phrases.size()) {
            p = phrases[index];
            gardee[index] = true;
            plancher = index + 1;
            telle = s.ancien == static_cast<std::int32_t>(index) && telleQuelle(n);
            if (!telle)
                p->MetsPlace(s.zone, s.segment, s.derniere);
        }
        if (!p) {
            if (!nouvelle)
                ++generationChargee;
            nouvelle = true;
            p = PhraseZone::Cree(zone.DonneTexte(), s.zone, s.segment, s.derniere, options);
            p->monSuivi.actuelle = true;
            p->monSuivi.generation = generationChargee;
            faites.push_back(p);
        }
        if (!telle)
            p->MetsSujet(zone.sujet);
        nouvelles.push_back(p);
    }
    // The run at the end: its sentences are read a few ahead, their objects lying all over the heap.
    constexpr std::size_t kAvance = 12;
    for (std::size_t n = debutQueue; n < segments.size(); ++n) {
        if (n + kAvance < segments.size())
            __builtin_prefetch(phrases[static_cast<std::size_t>(segments[n + kAvance].ancien)]);
        const SegmentDeZone& s = segments[n];
        const auto index = static_cast<std::size_t>(s.ancien);
        PhraseZone* p = phrases[index];
        gardee[index] = true;
        if (!telleQuelle(n)) {
            p->MetsPlace(s.zone, s.segment, s.derniere);
            p->MetsSujet(zones[static_cast<std::size_t>(s.zone)].sujet);
        }
        nouvelles.push_back(p);
    }
    // What the client may take as it stands: the two runs (only when the sentences were left untouched).
    const std::uint64_t precedent = chargements++;
    bouts = BoutsGardes{chargements, intactes ? precedent : 0, static_cast<int>(tete),
                        static_cast<int>(segments.size() - debutQueue)};
    retouchesChargees = retouches;
    sujetsCharges.assign(zones.size(), false);
    for (std::size_t z = 0; z < zones.size(); ++z)
        sujetsCharges[z] = zones[z].sujet;
    for (std::size_t i = 0; i < phrases.size(); ++i)
        if (!gardee[i]) {
            if (avantRetrait)
                avantRetrait(phrases[i]);
            Retire(phrases[i]);
        }
    listeLibre = std::move(phrases);
    phrases = std::move(nouvelles);
}

void PhrasesMoteur::Renouvelle() {
    faites.clear();
    bouts = BoutsGardes{++chargements, 0, 0, 0};
    bool nouvelle = false;
    for (PhraseZone*& p : phrases) {
        if (!p->EstInvalidee())
            continue;
        if (!nouvelle)
            ++generationChargee;
        nouvelle = true;
        PhraseZone* fraiche = PhraseZone::Copie(*p);
        fraiche->monSuivi.actuelle = true;
        fraiche->monSuivi.generation = generationChargee;
        faites.push_back(fraiche);
        Retire(p);
        p = fraiche;
    }
}

void PhrasesMoteur::RetireApres(const Phrase* phrase) {
    auto it = phrase ? std::find(phrases.begin(), phrases.end(), phrase) : phrases.begin();
    if (phrase && it != phrases.end())
        ++it;
    for (auto k = it; k != phrases.end(); ++k)
        Retire(*k);
    phrases.erase(it, phrases.end());
    ++chargements;
}

void PhrasesMoteur::RetireToutes() {
    for (PhraseZone* p : phrases)
        Retire(p);
    phrases.clear();
    signes.clear();
    chargementActif = false;
    ++chargements;
}

void PhrasesMoteur::InvalideToutes() {
    for (PhraseZone* p : phrases)
        p->Invalide();
}


eLangue PhrasesMoteur::DonneLanguePrincipale(eLangue sansMots) const {
    if (mots[kFrancais] + mots[kAnglais] <= 0)
        return sansMots;
    return mots[kAnglais] > mots[kFrancais] ? kAnglais : kFrancais;
}

std::uint32_t PhrasesMoteur::DonneMasqueLangues() const {
    std::uint32_t masque = 0;
    for (int i = 0; i < 3; ++i)
        if (mots[i] > 0.5)
            masque |= 1u << i;
    return masque;
}

void PhrasesMoteur::DonneProportionsLangues(std::vector<double>& proportions) const {
    proportions.assign(3, 0.0);
    const double total = mots[0] + mots[1] + mots[2];
    if (total > 0)
        for (int i = 0; i < 3; ++i)
            proportions[static_cast<std::size_t>(i)] = 100.0 * std::max(mots[i], 0.0) / total;
}

} // namespace lexivor
