/*
 * Keeps a sorted set of text ranges, identified by start, end, section and filter, and makes them
 * follow the text they were set on. Small edits shift the ranges in place, while Realigne compares
 * an old list of sentences with a new one and carries over the ranges whose characters all survive
 * side by side. Ranges whose sentences lie outside the present text wait with those sentences in
 * the archive or in the blocks set aside. Ecris lays archive, current text and blocks end to end
 * in one coordinate space; Lis reads them back as a single text, whose sentences Realigne can then
 * match with the open document.
 */
#include "correcteur/controle/CtrlDetectionsIgnorees.h"

#include "correcteur/controle/EntiersBruts.h"
#include "correcteur/controle/Detection.h"
#include "fondrel/ChaineN.h"
#include "fondrel/Exceptions.h"
#include "fondrel/FluxSortie.h"
#include "fondrel/Synchro.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/VarElias.h"
#include "lexivor/Prisme.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace {

// Stops the reading with a deserialisation error; Lis calls it for sentences and ranges that do
// not fit the text.
[[noreturn]] void Refuse(const std::string& pourquoi) {
    throw sdd::exceptions::ErreurDeserialisation(UniChaine::DepuisUTF8("plages mémorisées : " + pourquoi));
}

// The end of a text's last sentence.
std::int32_t FinTexte(const ListePhrasesEtPos& phrases) {
    // Relies on the sentences being in text order. An empty list ends at 0, which gives Realigne
    // an empty map.
    if (phrases.empty())
        return 0;
    return phrases.back().position + static_cast<std::int32_t>(phrases.back().texte.Longueur());
}

// Search key for a position: being empty, it sorts ahead of all non-empty ranges that start there,
// so lower_bound finds the first of them.
DetectionIgnoree Borne(std::int32_t position) {
    return DetectionIgnoree{position, position, 0, nullptr};
}

} // namespace

// The start is compared first, which lets lower_bound cut the set at a text position. Section and
// filter take part too, so two filters can each have a range on the same words. std::less gives
// unrelated pointers a total order, which a plain < does not guarantee.
bool DetectionIgnoree::operator<(const DetectionIgnoree& autre) const {
    if (debut != autre.debut)
        return debut < autre.debut;
    if (fin != autre.fin)
        return fin < autre.fin;
    if (section != autre.section)
        return section < autre.section;
    return std::less<const Prisme*>()(filtre, autre.filtre);
}

CtrlDetectionsIgnorees::CtrlDetectionsIgnorees(Horloge horloge) : monHorloge(std::move(horloge)) {}

double CtrlDetectionsIgnorees::Maintenant() const {
    // A clock passed to the constructor replaces the steady clock, which is not affected by
    // changes to the system time. Only differences between two readings are used.
    if (monHorloge)
        return monHorloge();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Two detections with the same extent, category and filter get the same key, so remembering one
// covers the other. The detection must not be null, and the filter is kept as a bare pointer.
DetectionIgnoree CtrlDetectionsIgnorees::CleDe(Detection* detection) {
    DetectionIgnoree cle;
    int debut = 0, fin = 0;
    detection->DonneEtendueTexte(debut, fin);
    cle.debut = debut;
    cle.fin = fin;
    cle.section = detection->DonneCategorie();
    cle.filtre = detection->DonneFiltre();
    return cle;
}

bool CtrlDetectionsIgnorees::AjouteDetection(const DetectionIgnoree& cle) {
    // False when the range was already there; the set is then unchanged.
    return mesPlages.insert(cle).second;
}

bool CtrlDetectionsIgnorees::RetireDetection(const DetectionIgnoree& cle) {
    return mesPlages.erase(cle) != 0;
}

bool CtrlDetectionsIgnorees::ContientDetection(const DetectionIgnoree& cle) const {
    return mesPlages.count(cle) != 0;
}

// Forgets the archive and the blocks set aside as well as the current ranges.
void CtrlDetectionsIgnorees::Vide() {
    mesPlages.clear();
    monArchive = GroupeDetectionsIgnorees();
    mesBlocs.clear();
}

// ---------------------------------------------------------------------------------------------------
// Following the text

void CtrlDetectionsIgnorees::DecaleApresRemplacement(int debut, int fin, int delta) {
    if (delta == 0)
        return;
    auto it = mesPlages.lower_bound(DetectionIgnoree{debut, fin, 0, nullptr});
    if (it == mesPlages.end())
        return;
    // A range that starts inside the replaced text keeps its start; the end of every range from there
    // on moves.
    std::vector<DetectionIgnoree> decalees(it, mesPlages.end());
    // Elements of a set cannot be changed in place, since that could break its order, so they are
    // copied out, shifted and inserted again. Replacing 10-14 by six characters (delta 2) turns
    // 20-25 into 22-27 and 12-18 into 12-20.
    mesPlages.erase(it, mesPlages.end());
    for (DetectionIgnoree& d : decalees) {
        if (d.debut >= fin)
            d.debut += delta;
        d.fin += delta;
        // A range with nothing left is dropped: deleting 10-14 (delta -4) brings the range 10-14
        // down to 10-10.
        if (d.fin > d.debut)
            mesPlages.insert(d);
    }
}

// Moves the ranges from the key onwards into the other set, which must not be mesPlages itself.
void CtrlDetectionsIgnorees::DeplaceDepuis(const DetectionIgnoree& depuis, std::set<DetectionIgnoree>& vers) {
    auto it = mesPlages.lower_bound(depuis);
    vers.insert(it, mesPlages.end());
    mesPlages.erase(it, mesPlages.end());
}

// The counterpart of DeplaceDepuis: the ranges strictly before the key move, and a range equal to
// it stays.
void CtrlDetectionsIgnorees::DeplaceAvant(const DetectionIgnoree& avant, std::set<DetectionIgnoree>& vers) {
    auto it = mesPlages.lower_bound(avant);
    vers.insert(mesPlages.begin(), it);
    mesPlages.erase(mesPlages.begin(), it);
}

// Carries the ranges from the old sentences a to the new ones b. Whole sentences are aligned
// first, then the characters of small gaps between them, which fills a map from old to new
// positions. If either list is empty nothing is mapped and no current range remains.
void CtrlDetectionsIgnorees::Realigne(const ListePhrasesEtPos& a, const ListePhrasesEtPos& b,
                                      bool depuisFichier) {
    const std::int32_t n = std::max<std::int32_t>(FinTexte(a), 0);
    // One entry per old position, -1 until a new position is known. Gaps between sentences keep
    // -1.
    std::vector<std::int32_t> carte(static_cast<std::size_t>(n), -1);
    const auto Place = [&](std::int32_t ancienne, std::int32_t nouvelle) {
        if (ancienne >= 0 && ancienne < n)
            carte[static_cast<std::size_t>(ancienne)] = nouvelle;
    };

    if (!a.empty() && !b.empty()) {
        // One deadline for all the gaps together. It is tested before a gap is started, so gaps
        // met after it are left unmapped and their ranges lost.
        const double echeance = Maintenant() + kBudgetSecondes;
        const Synchro phrases(
            static_cast<int>(a.size()), static_cast<int>(b.size()),
            [&](int i, int j) {
                return a[static_cast<std::size_t>(i)].texte == b[static_cast<std::size_t>(j)].texte;
            },
            kBudgetSecondes, monHorloge);
        // Indexed by new sentence; the value is the matching old sentence, or negative when there
        // is none.
        const std::vector<int> alignees = phrases.Synchronise();

        // Characters of the unaligned sentences between two aligned pairs, when the gap is small.
        const auto AligneEcart = [&](std::size_t d, std::size_t c, std::size_t e, std::size_t i) {
            if (c <= d || i <= e || Maintenant() >= echeance)
                return;
            if (c - d > kPhrasesParEcart || i - e > kPhrasesParEcart)
                return;
            // The difference is taken larger minus smaller because the counts are unsigned. Two
            // sentences against one are compared; three against one differ by 2 and are skipped.
            if ((c - d > i - e ? c - d - (i - e) : i - e - (c - d)) > 1)
                return;
            // The joined texts leave out what separates the sentences, so the position lists lead
            // back from an index to the document. With sentences of five characters at 40 and 47,
            // index 5 is position 47, not 45.
            UniChaine ancien, nouveau;
            std::vector<std::int32_t> positionsA, positionsB;
            for (std::size_t k = d; k < c; ++k) {
                ancien += a[k].texte;
                for (long j = 0; j < a[k].texte.Longueur(); ++j)
                    positionsA.push_back(a[k].position + static_cast<std::int32_t>(j));
            }
            for (std::size_t k = e; k < i; ++k) {
                nouveau += b[k].texte;
                for (long j = 0; j < b[k].texte.Longueur(); ++j)
                    positionsB.push_back(b[k].position + static_cast<std::int32_t>(j));
            }
            const Synchro caracteres(ancien, nouveau, kBudgetSecondes, monHorloge);
            const std::vector<int> paires = caracteres.Synchronise();
            // Here too the index is on the new side and the value on the old one, while Place
            // takes the old position first.
            for (std::size_t j = 0; j < paires.size(); ++j)
                if (paires[j] >= 0)
                    Place(positionsA[static_cast<std::size_t>(paires[j])], positionsB[j]);
        };

        int premiere = -1, derniere = -1;
        std::size_t d = 0, e = 0; // first unaligned sentence of A and of B since the last pair
        for (std::size_t i = 0; i < b.size(); ++i) {
            const int c = alignees[i];
            if (c < 0 || static_cast<std::size_t>(c) >= a.size())
                continue;
            // The gap before this pair is handled before d and e move past it.
            AligneEcart(d, static_cast<std::size_t>(c), e, i);
            if (premiere < 0)
                premiere = c;
            derniere = c;
            const PhraseEtPos& ancienne = a[static_cast<std::size_t>(c)];
            // The aligned sentences have equal texts, so their characters correspond one to one by
            // offset.
            for (long j = 0; j < ancienne.texte.Longueur(); ++j)
                Place(ancienne.position + static_cast<std::int32_t>(j),
                      b[i].position + static_cast<std::int32_t>(j));
            d = static_cast<std::size_t>(c) + 1;
            e = i + 1;
        }
        // The gap after the last pair; without any pair, this is the whole of both texts.
        AligneEcart(d, a.size(), e, b.size());

        if (depuisFichier) {
            if (premiere < 0) {
                // Nothing of the saved text was recognised and the present one is very short: the
                // ranges wait in the archive with their sentences. In a longer text they go
                // through the map below.
                if (b.size() <= 5) {
                    monArchive.phrases = a;
                    monArchive.detections.insert(mesPlages.begin(), mesPlages.end());
                    mesPlages.clear();
                }
            } else {
                const auto f = static_cast<std::size_t>(premiere);
                const auto l = static_cast<std::size_t>(derniere);
                monArchive.phrases.insert(monArchive.phrases.end(), a.begin(),
                                          a.begin() + static_cast<long>(f));
                // Ranges before the first recognised sentence leave mesPlages before the mapping
                // below, so they keep the coordinates of the sentences archived with them.
                DeplaceAvant(Borne(a[f].position), monArchive.detections);
                // What follows the last recognised sentence becomes a block of its own, in the
                // same old coordinates.
                if (l + 1 < a.size()) {
                    GroupeDetectionsIgnorees bloc;
                    bloc.phrases.assign(a.begin() + static_cast<long>(l + 1), a.end());
                    DeplaceDepuis(Borne(a[l + 1].position), bloc.detections);
                    mesBlocs.push_back(std::move(bloc));
                }
            }
        }
    }

    std::set<DetectionIgnoree> plages;
    for (DetectionIgnoree d : mesPlages) {
        // The map is indexed by these bounds below, so a range that is empty or goes beyond the
        // old text is dropped here.
        if (d.debut < 0 || d.debut >= n || d.fin > n || d.fin <= d.debut)
            continue;
        bool suivie = true;
        // The characters must all be mapped and still be neighbours. If 10-13 maps to 30, 31, 32
        // it becomes 30-33; if it maps to 30, 31, 35, something was inserted and the range is
        // dropped.
        for (std::int32_t p = d.debut; p < d.fin && suivie; ++p) {
            const std::int32_t m = carte[static_cast<std::size_t>(p)];
            suivie = m >= 0 && (p == d.debut || m == carte[static_cast<std::size_t>(p - 1)] + 1);
        }
        if (!suivie)
            continue;
        const std::int32_t debut = carte[static_cast<std::size_t>(d.debut)];
        // The end comes from the last character plus one, because the position at d.fin is outside
        // the range and may be unmapped or beyond the map.
        d.fin = carte[static_cast<std::size_t>(d.fin - 1)] + 1;
        d.debut = debut;
        plages.insert(d);
    }
    mesPlages = std::move(plages);
}

// Takes the end of the text, from the first given sentence on, out of the current ranges. The
// block goes to the front because Ecris writes the blocks in order: one cut earlier from further
// on stays behind it.
void CtrlDetectionsIgnorees::MetsDeCote(const ListePhrasesEtPos& phrases) {
    if (phrases.empty())
        return;
    GroupeDetectionsIgnorees bloc;
    bloc.phrases = phrases;
    DeplaceDepuis(Borne(phrases.front().position), bloc.detections);
    mesBlocs.push_front(std::move(bloc));
}

// ---------------------------------------------------------------------------------------------------
// The archive

void CtrlDetectionsIgnorees::EcrisFiltre(sdd::FluxSortie& flux, const Prisme* filtre) {
    // A missing filter is written as an empty key, which LisFiltre turns back into null.
    EcrisUniChaine(flux, filtre ? filtre->DonneClef() : UniChaine());
}

const Prisme* CtrlDetectionsIgnorees::LisFiltre(sdd::TamponMemoire& entree) {
    UniChaine cle;
    LisUniChaine(entree, cle);
    return cle.EstVide() ? nullptr : Prisme::TrouvePrisme(cle);
}

void CtrlDetectionsIgnorees::Ecris(sdd::FluxSortie& flux, const ListePhrasesEtPos& courantes) const {
    struct Bloc {
        const ListePhrasesEtPos* phrases;
        const std::set<DetectionIgnoree>* detections;
    };
    // Text order: what precedes the current text, the text itself, then what follows. Blocks
    // without sentences are left out because front and back are read below.
    std::vector<Bloc> blocs;
    if (!monArchive.phrases.empty())
        blocs.push_back({&monArchive.phrases, &monArchive.detections});
    if (!courantes.empty())
        blocs.push_back({&courantes, &mesPlages});
    for (const GroupeDetectionsIgnorees& g : mesBlocs)
        if (!g.phrases.empty())
            blocs.push_back({&g.phrases, &g.detections});

    EcrisEntier<std::int32_t>(flux, kVersionArchive);
    UniChaine texte;
    std::uint64_t nombre = 0;
    for (const Bloc& bloc : blocs)
        for (const PhraseEtPos& p : *bloc.phrases) {
            texte += p.texte;
            ++nombre;
        }
    // All the sentences go out as one compressed string; the lengths written after it are what
    // cuts it up again in Lis.
    sdd::TamponMemoire::CompresseChaineN(flux, sdd::ChaineN::DepuisUniChaine(texte, UniChaine::kUTF8));
    EcrisVarElias(flux, nombre);

    // Section -> filter key -> ranges, laid in the coordinates of the blocks end to end.
    std::map<std::int32_t, std::map<std::string, std::vector<std::pair<std::int32_t, std::int32_t>>>> groupes;
    std::int64_t base = 0;
    // The blocks are shifted to touch one another. If the first covers 0-50 and the second starts
    // at 120, a sentence at 130 is written at 60, and the ranges get the same shift.
    for (const Bloc& bloc : blocs) {
        const ListePhrasesEtPos& phrases = *bloc.phrases;
        const std::int64_t premier = phrases.front().position;
        for (const PhraseEtPos& p : phrases) {
            EcrisVarElias(flux,
                          static_cast<std::uint64_t>(std::max<std::int64_t>(base + p.position - premier, 0)));
            EcrisVarElias(flux, static_cast<std::uint64_t>(p.texte.Longueur()));
        }
        for (const DetectionIgnoree& d : *bloc.detections) {
            // Sections 0 to 12 are written as 1 to 13 and the others as 0, which Lis reads back as
            // 13.
            const std::int32_t code = d.section >= 0 && d.section <= 12 ? d.section + 1 : 0;
            const std::string filtre = d.filtre ? d.filtre->DonneClef().EnUTF8() : std::string();
            groupes[code][filtre].emplace_back(static_cast<std::int32_t>(d.debut + base - premier),
                                               static_cast<std::int32_t>(d.fin + base - premier));
        }
        // The block's length runs to the end of its last sentence, separators inside it included.
        base += phrases.back().position + phrases.back().texte.Longueur() - premier;
    }
    EcrisEntier<std::int32_t>(flux, static_cast<std::int32_t>(groupes.size()));
    for (const auto& [code, filtres] : groupes) {
        EcrisEntier<std::int32_t>(flux, code);
        EcrisEntier<std::int32_t>(flux, static_cast<std::int32_t>(filtres.size()));
        for (const auto& [filtre, plages] : filtres) {
            EcrisUniChaine(flux, UniChaine::DepuisUTF8(filtre));
            EcrisEntier<std::int64_t>(flux, static_cast<std::int64_t>(plages.size()));
            for (const auto& [debut, fin] : plages) {
                EcrisEntier<std::int32_t>(flux, debut);
                EcrisEntier<std::int32_t>(flux, fin);
            }
        }
    }
}

void CtrlDetectionsIgnorees::Lis(sdd::TamponMemoire& entree, ListePhrasesEtPos& relues) {
    // The version is checked before the rest is read, since the layout below depends on it; a
    // mismatch throws the int -1.
    if (LisEntier<std::int32_t>(entree) != kVersionArchive)
        throw -1;
    sdd::ChaineN compresse;
    entree.DecompresseChaineN(compresse);
    const UniChaine texte = compresse.EnUniChaine();
    std::uint64_t valeur = 0;
    // The count is unsigned in the stream and is capped before the signed cast, so that a huge
    // value cannot turn negative ahead of the check.
    LisVarElias(entree, valeur);
    // Two bytes at least for each sentence's offset and length.
    const std::uint64_t nombre =
        VerifieCompteLu(static_cast<std::int64_t>(std::min<std::uint64_t>(valeur, INT64_MAX)), entree, 2,
                        "plages mémorisées : phrases");
    const std::uint64_t longueurTexte = static_cast<std::uint64_t>(texte.Longueur());
    // The sentences lie in order; the separators between them, which the text leaves out, are never
    // longer in all than this bound, which keeps the position map of the next realignment in proportion
    // to the file.
    const std::uint64_t finMaximale = 4 * longueurTexte + 64 * nombre + 4096;
    ListePhrasesEtPos lues;
    lues.reserve(static_cast<std::size_t>(nombre));
    std::uint64_t lu = 0, finPrecedente = 0;
    for (std::uint64_t i = 0; i < nombre; ++i) {
        std::uint64_t position = 0, longueur = 0;
        LisVarElias(entree, position);
        LisVarElias(entree, longueur);
        // Compared with what is left of the text: lu stays at or below longueurTexte, so the
        // subtraction cannot wrap.
        if (longueur > longueurTexte - lu)
            Refuse("phrase de " + std::to_string(longueur) + " caractères au-delà du texte");
        // A sentence may touch the one before it but not overlap it; FinTexte and the range checks
        // below rely on this order.
        if (position < finPrecedente || position + longueur > finMaximale)
            Refuse("phrase à la position " + std::to_string(position) + " hors de son texte");
        // Two counters run here: lu advances through the joined text, while position keeps the
        // gaps between sentences.
        lues.push_back(PhraseEtPos{texte.SousChaine(static_cast<long>(lu), static_cast<long>(longueur)),
                                   static_cast<std::int32_t>(position)});
        lu += longueur;
        finPrecedente = position + longueur;
    }
    const std::int32_t debutTexte = lues.empty() ? 0 : lues.front().position;
    // The caller's list is extended only once all the sentences have been accepted.
    relues.insert(relues.end(), lues.begin(), lues.end());

    const std::int32_t groupes = LisEntier<std::int32_t>(entree);
    // A section takes at least eight bytes, its code and its number of filters, which bounds the
    // count by what remains to be read.
    VerifieCompteLu(groupes, entree, 8, "plages mémorisées : sections");
    for (std::int32_t g = 0; g < groupes; ++g) {
        const std::int32_t code = LisEntier<std::int32_t>(entree);
        // The reverse of the coding in Ecris: code 1 gives section 0, code 13 gives 12, and 0 or
        // an unknown code gives 13.
        const std::int32_t section = code >= 1 && code <= 13 ? code - 1 : 13;
        const std::int32_t filtres = LisEntier<std::int32_t>(entree);
        VerifieCompteLu(filtres, entree, 9, "plages mémorisées : filtres");
        for (std::int32_t f = 0; f < filtres; ++f) {
            const Prisme* filtre = LisFiltre(entree);
            const std::uint64_t plages =
                VerifieCompteLu(LisEntier<std::int64_t>(entree), entree, 8, "plages mémorisées : plages");
            for (std::uint64_t k = 0; k < plages; ++k) {
                const std::int32_t debut = LisEntier<std::int32_t>(entree);
                const std::int32_t fin = LisEntier<std::int32_t>(entree);
                // Within the text: from its first sentence (written back, a range before it would lie
                // before the text's start) to the end of its last one.
                if (debut < debutTexte || fin <= debut || static_cast<std::uint64_t>(fin) > finPrecedente)
                    Refuse("plage " + std::to_string(debut) + "-" + std::to_string(fin) + " hors du texte");
                // The ranges join those already in the set, and a range identical to one of them
                // is stored once. They stay in the coordinates of the sentences read, as Realigne
                // expects for its first list.
                mesPlages.insert(DetectionIgnoree{debut, fin, section, filtre});
            }
        }
    }
}
