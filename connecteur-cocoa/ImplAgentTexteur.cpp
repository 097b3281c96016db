/*
 * Cuts a host's text into zones, reads each zone in slices, and translates later requests on a
 * zone into positions of the whole text. DonneZones asks for the length and selection through
 * LisBornesSelection, creates the zones and has LisTexte fill them; every slice goes through
 * PrepareTranche, which makes a round trip by UTF-8 so that AjusteTexteLu can work on bytes. The
 * zones stay listed in the agent, because RemplaceTexte must shift the bounds of its neighbours
 * after an edit. DonneTexte must run before DeplaceSelection, which starts from the selection it
 * kept.
 */
#include "connecteur-cocoa/ImplAgentTexteur.h"

#include "processus/UtilitairesProcessus.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

using Unites = std::u16string;

constexpr char16_t kEspace = u' ';
constexpr char16_t kEspaceInsecable = u'\u00A0';
constexpr char32_t kRemplacement = 0xFFFD;

// Halves of a surrogate pair: a start is D800 to DBFF, an end DC00 to DFFF. The ranges are
// disjoint, so one unit is enough to tell which half it is.
bool EstDebutPaire(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}

bool EstFinPaire(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Expects a code point that is no surrogate and at most U+10FFFF: nothing is checked here, the
// callers substitute kRemplacement first. For U+00E9, 0xE9 >> 6 is 3 and the low six bits are
// 0x29, which gives the bytes C3 A9.
void AjouteUTF8(std::string& octets, char32_t c) {
    if (c < 0x80) {
        octets.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        octets.push_back(static_cast<char>(0xC0 | (c >> 6)));
        octets.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        octets.push_back(static_cast<char>(0xE0 | (c >> 12)));
        octets.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        octets.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        octets.push_back(static_cast<char>(0xF0 | (c >> 18)));
        octets.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        octets.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        octets.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Above U+FFFF, the 20 bits left after the subtraction are shared between two units. U+1F600
// leaves 0xF600: the high ten bits, 0x3D, give D83D and the low ten, 0x200, give DE00.
void AjouteUTF16(Unites& unites, char32_t c) {
    if (c < 0x10000) {
        unites.push_back(static_cast<char16_t>(c));
    } else {
        c -= 0x10000;
        unites.push_back(static_cast<char16_t>(0xD800 | (c >> 10)));
        unites.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
    }
}

// The length of the valid UTF-8 sequence at i, and its code point; 0 when none starts there.
std::size_t SequenceUTF8(const std::string& s, std::size_t i, char32_t& c) {
    // The bytes are compared as unsigned: where char is signed, a byte from 0x80 up would be
    // negative and pass for ASCII.
    const auto o = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char b = o(0);
    std::size_t n;
    if (b < 0x80) {
        c = b;
        return 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
        // Two-byte forms start at C2, since C0 and C1 could only begin overlong encodings.
        n = 2;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        c = b & 0x07;
    } else {
        // Continuation bytes (80 to BF), C0, C1 and F5 to FF cannot begin a character.
        return 0;
    }
    // A sequence cut off by the end of the string is invalid, and this test also keeps the loop
    // below from reading past the end.
    if (i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((o(k) & 0xC0) != 0x80)
            return 0;
        // On a later failure c holds a partial value, so a caller must not use it when the result
        // is 0.
        c = (c << 6) | (o(k) & 0x3F);
    }
    // Overlong forms, surrogates and code points above U+10FFFF.
    if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return n;
}

// Runs moved through a table of positions (one entry per source position, and one for the end).
template <class Source, class Cible, class ConvertisNom>
void ReporteAttributs(const sdd::ChaineTemplateAvecAttributs<Source>& source,
                      sdd::ChaineTemplateAvecAttributs<Cible>& cible, const std::vector<long>& positions,
                      ConvertisNom convertisNom) {
    const long n = static_cast<long>(positions.size()) - 1;
    // A run that starts before the text or ends beyond it is cut to the table, whose last index n
    // stands for the end of the text.
    const auto place = [&](long p) { return positions[static_cast<std::size_t>(std::clamp(p, 0L, n))]; };
    for (const auto& attribut : source.DonneAttributs()) {
        const long debut = place(attribut.debut);
        // Both bounds are looked up and the length is their difference, because a length cannot be
        // converted by itself. For "aé" the table to UTF-8 is 0, 1, 3: the run of one unit at 1
        // becomes two bytes at 1.
        const long fin = place(attribut.debut + attribut.longueur);
        cible.AjouteAttribut(debut, fin - debut, attribut.style, convertisNom(attribut.nom));
    }
}

} // namespace

sdd::ChaineNAvecAttributs ConvertisEnUTF8(const sdd::UniChaineAvecAttributs& texte) {
    const std::u16string_view unites = texte.DonneTexte().Vue();
    std::string octets;
    octets.reserve(unites.size());
    std::vector<long> positions(unites.size() + 1, 0);
    for (std::size_t i = 0; i < unites.size(); ++i) {
        // Noted before anything is appended, so the entry is the offset where this character's
        // bytes begin.
        positions[i] = static_cast<long>(octets.size());
        const char16_t u = unites[i];
        if (EstDebutPaire(u) && i + 1 < unites.size() && EstFinPaire(unites[i + 1])) {
            // The low half belongs to the character that starts here.
            positions[i + 1] = static_cast<long>(octets.size());
            // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            AjouteUTF8(octets,
                       0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (unites[i + 1] - 0xDC00));
            ++i;
        } else if (EstDebutPaire(u) || EstFinPaire(u)) {
            AjouteUTF8(octets, kRemplacement);
        } else {
            AjouteUTF8(octets, u);
        }
    }
    // The extra entry lets a run that ends with the text find its end.
    positions[unites.size()] = static_cast<long>(octets.size());
    sdd::ChaineNAvecAttributs resultat(sdd::ChaineN(std::move(octets), UniChaine::kUTF8));
    ReporteAttributs(texte, resultat, positions, [](const UniChaine& nom) {
        return sdd::ChaineN::DepuisUniChaine(nom, UniChaine::kUTF8);
    });
    return resultat;
}

sdd::UniChaineAvecAttributs ConvertisEnUTF16(const sdd::ChaineNAvecAttributs& texte) {
    const sdd::ChaineN& source = texte.DonneTexte();
    if (source.DonneEncodage() != UniChaine::kUTF8) {
        // The other encodings have one byte per character: positions stay as they are.
        sdd::UniChaineAvecAttributs resultat(source.EnUniChaine());
        for (const auto& attribut : texte.DonneAttributs())
            resultat.AjouteAttribut(attribut.debut, attribut.longueur, attribut.style,
                                    attribut.nom.EnUniChaine());
        return resultat;
    }
    const std::string& octets = source.Octets();
    Unites unites;
    unites.reserve(octets.size());
    std::vector<long> positions(octets.size() + 1, 0);
    for (std::size_t i = 0; i < octets.size();) {
        char32_t c = 0;
        std::size_t n = SequenceUTF8(octets, i, c);
        if (n == 0) {
            // Only the offending byte is consumed, so decoding resumes at the very next one: E2
            // followed by 41 gives U+FFFD and then "A".
            n = 1;
            c = kRemplacement;
        }
        // All the bytes of a sequence point to the unit where its character starts. After a
        // four-byte character the next entry is two units further, as the character takes a
        // surrogate pair.
        for (std::size_t k = 0; k < n; ++k)
            positions[i + k] = static_cast<long>(unites.size());
        AjouteUTF16(unites, c);
        i += n;
    }
    positions[octets.size()] = static_cast<long>(unites.size());
    sdd::UniChaineAvecAttributs resultat{UniChaine(std::move(unites))};
    ReporteAttributs(texte, resultat, positions, [](const sdd::ChaineN& nom) { return nom.EnUniChaine(); });
    return resultat;
}

// ---- ImplAgentTexteur -----------------------------------------------------------------------------

ImplAgentTexteur::~ImplAgentTexteur() = default;

// Only records the values; no host is contacted here. The icon, the name and the activation below
// all depend on this pid, which is 0 until then.
void ImplAgentTexteur::Initialise(std::int32_t lePid, const UniChaine& leTitre,
                                  const UniChaine& lIdentifiantTexte) {
    pid = lePid;
    titre = leTitre;
    identifiantTexte = lIdentifiantTexte;
}

// The first character has to stay equal to kCaractereMarqueur, with which LisTexte fills what it
// could not read. The literal is static, so the caller has nothing to free.
const char* ImplAgentTexteur::DonneCaracteresMarqueurs() {
    return "\x07\x11";
}

void ImplAgentTexteur::DonneIcone(ImageCommune& icone) {
    DonneIconeApplicationDuProcessus(pid, icone);
}

UniChaine ImplAgentTexteur::DonneNomApplication() {
    return DonneNomApplicationDuProcessus(pid);
}

void ImplAgentTexteur::AmeneTexteurAuPremierPlan() {
    ActiveApplicationDuProcessus(pid);
}

bool ImplAgentTexteur::LisBornesSelection(std::int32_t& n, std::int32_t& s, std::int32_t& e) {
    try {
        // Comes before the three getters so that an agent can refresh the state they answer from.
        LisEtatTexte();
        n = std::max(DonneLongueurTexte(), 0);
        // The host's values are forced into order. With a length of 10, a selection of 12 to 15
        // becomes 10 to 10, and one of 4 to 2 becomes 4 to 4.
        s = std::clamp(DonneDebutSelectionTexte(), 0, n);
        e = std::clamp(DonneFinSelectionTexte(), s, n);
        return true;
    } catch (...) {
        return false;
    }
}

std::int32_t ImplAgentTexteur::DonneLimiteSuivante(std::int32_t position) {
    if (limites.empty())
        return -1;
    // Relies on the ascending order. With limits 5 and 12, position 5 gives 12, and position 12
    // gives 12 again, which DonneZones takes as no progress.
    for (std::int32_t limite : limites)
        if (limite > position)
            return limite;
    return limites.back();
}

void ImplAgentTexteur::DonneZones(Zones& resultat) {
    // The former list goes even when the reading then fails or the text is empty; nothing is
    // appended in those cases.
    zones.clear();
    std::int32_t n = 0;
    std::int32_t s = 0;
    std::int32_t e = 0;
    if (!LisBornesSelection(n, s, e) || n == 0)
        return;
    for (std::int32_t p = 0; p < n;) {
        std::int32_t limite = -1;
        try {
            limite = DonneLimiteSuivante(p);
        } catch (...) {
            limite = -1;
        }
        // A limit that does not advance, or lies beyond the text, makes this the last zone, so p
        // always grows and the loop ends. With n = 20 and limits 8 and 15, the zones are 0 to 8, 8
        // to 15 and 15 to 20.
        const std::int32_t fin = p < limite && limite <= n ? limite : n;
        auto zone = std::make_shared<ImplZoneDeTexteTEMP>(this, p, fin);
        zones.push_back(zone);
        resultat.push_back(zone);
        // The start must be strictly before the zone's end, so a caret at 8 between zones 0 to 8
        // and 8 to 15 goes to the second, as 0 to 0. A selection that crosses a limit is given to
        // no zone.
        if (p <= s && s < fin && p <= e && e <= fin)
            zone->MetsSelection(s - p, e - p);
        zone->LisTexte();
        p = fin;
    }
}

void ImplAgentTexteur::ResynchroniseZones(Zones& nouvelles, const Zones&) {
    DonneZones(nouvelles);
}

UniChaine ImplAgentTexteur::DonneTexte(std::int32_t* debut, std::int32_t* fin) {
    debutSelection = 0;
    finSelection = 0;
    std::int32_t n = 0;
    if (!LisBornesSelection(n, debutSelection, finSelection)) {
        // The failed reading may have written some of the values before the exception.
        debutSelection = 0;
        finSelection = 0;
    }
    std::int32_t position = 0;
    std::int32_t finPosition = 0;
    UniChaine texte;
    // The caller's pointers may be null, but DonneContexte writes through them, hence the local
    // stand-bys. They receive the bounds of the returned context, not those of the selection.
    DonneContexte(&debutSelection, &finSelection, texte, debut ? debut : &position, fin ? fin : &finPosition);
    return texte;
}

void ImplAgentTexteur::DonneContexte(std::int32_t* debut, std::int32_t* fin, UniChaine& texte,
                                     std::int32_t* position, std::int32_t* finPosition) {
    if (*debut == *fin)
        texte = DonneTexteAvecStyles(*debut, *debut).DonneTexte();
    else
        texte = DonneTexteDepuis(*debut);
    *position = 0;
    *finPosition = static_cast<std::int32_t>(texte.Longueur());
}

void ImplAgentTexteur::DeplaceSelection(std::int32_t deltaDebut, std::int32_t deltaFin) {
    if (!PeutDeplacerSelection(deltaDebut, deltaFin))
        return;
    // The kept selection is not updated afterwards, so successive calls all count from the last
    // DonneTexte. From 10 to 15, deltas of -2 and 3 select 8 to 18.
    const std::int32_t debut = debutSelection + deltaDebut;
    const std::int32_t fin = finSelection + deltaFin;
    if (debut >= 0 && debut < fin)
        SelectionnePlage(debut, fin);
}

void ImplAgentTexteur::RemplaceSelection(const UniChaine& mot) {
    RemplaceSelectionTexte(mot);
    ApresRemplacementSelection(static_cast<std::int32_t>(mot.Longueur()));
}

// ---- ImplZoneDeTexteTEMP --------------------------------------------------------------------------

ImplZoneDeTexteTEMP::ImplZoneDeTexteTEMP(ImplAgentTexteur* agent, std::int32_t debut, std::int32_t fin)
    : monAgent(agent), monDebut(debut), maFin(fin) {}

void ImplZoneDeTexteTEMP::LisTexte() {
    const std::int32_t longueur = std::max(maFin - monDebut, 0);
    // The text has the zone's full length from the start, so an incomplete reading leaves markers
    // instead of shifting the positions that follow.
    Unites texte(static_cast<std::size_t>(longueur), ImplAgentTexteur::kCaractereMarqueur);
    std::vector<sdd::UniChaineAvecAttributs::Attribut> attributs;
    const std::int32_t taille = monAgent->DonneTailleLecture();
    // With the default size, a zone from 0 to 40000 is read as 0 to 32767, then 32767 to 40000. A
    // size of 1 or less gives an empty slice and ends the loop at once.
    for (std::int32_t p = monDebut;;) {
        // In 64 bits: a size near the limit of the type must not wrap round.
        std::int32_t q =
            static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{p} + taille - 1, maFin));
        if (p >= q)
            break;
        // The end of the zone is not probed, and a slice of one unit is left alone, since
        // shortening it would leave nothing to read. If the probe fails, the end stays where it
        // was.
        if (q < maFin && q - p >= 2) {
            // Never cut a character in two: look at the two units around the end.
            try {
                const UniChaine autour = monAgent->DonneTexteAvecStyles(q - 1, q + 1).DonneTexte();
                if (autour.Longueur() == 2 && EstDebutPaire(autour.Vue()[0]) && EstFinPaire(autour.Vue()[1]))
                    --q;
            } catch (...) {
            }
        }
        sdd::UniChaineAvecAttributs tranche;
        try {
            tranche = monAgent->DonneTexteAvecStyles(p, q);
            PrepareTranche(tranche);
        } catch (...) {
            // An exception counts as an empty answer: the loop stops below, and the rest of the
            // zone keeps its markers.
            tranche = sdd::UniChaineAvecAttributs();
        }
        // The answer, or AjusteTexteLu, may give more than was asked for; the excess is dropped so
        // that it cannot spill over the next slice.
        const std::int32_t k = static_cast<std::int32_t>(std::min<long>(tranche.Longueur(), q - p));
        if (k <= 0)
            break;
        const std::size_t decalage = static_cast<std::size_t>(p - monDebut);
        texte.replace(decalage, static_cast<std::size_t>(k), tranche.DonneTexte().Vue().substr(0, k));
        for (const auto& attribut : tranche.DonneAttributs()) {
            // Runs are cut to the units kept, then moved from slice to zone positions: at an
            // offset of 100, a run from 3 to 7 becomes 103 to 107.
            const long debut = std::max(attribut.debut, 0L);
            const long fin = std::min(attribut.debut + attribut.longueur, static_cast<long>(k));
            if (fin > debut)
                attributs.push_back(
                    {static_cast<long>(decalage) + debut, fin - debut, attribut.style, attribut.nom});
        }
        if (p + k >= maFin)
            break;
        // Advances by what was received, not by what was asked for, so a short answer is followed
        // by a request for the remainder.
        p += k;
    }
    monTexte = sdd::UniChaineAvecAttributs(UniChaine(std::move(texte)));
    for (auto& attribut : attributs)
        monTexte.AjouteAttribut(attribut.debut, attribut.longueur, attribut.style, std::move(attribut.nom));
}

void ImplZoneDeTexteTEMP::PrepareTranche(sdd::UniChaineAvecAttributs& tranche) {
    if (monAgent->RemplaceEspacesInsecables()) {
        Unites unites(tranche.DonneTexte().Vue());
        bool change = false;
        // Works in place from left to right, so a replaced space counts for the next unit: a space
        // followed by two no-break spaces becomes three spaces.
        for (std::size_t i = 0; i < unites.size(); ++i) {
            if (unites[i] != kEspaceInsecable)
                continue;
            const bool espaceAvant = i > 0 && unites[i - 1] == kEspace;
            const bool espaceApres = i + 1 < unites.size() && unites[i + 1] == kEspace;
            if (espaceAvant || espaceApres) {
                unites[i] = kEspace;
                change = true;
            }
        }
        if (change) {
            // The replacement is one unit for one, so the runs are carried over with unchanged
            // bounds.
            sdd::UniChaineAvecAttributs remplacee{UniChaine(std::move(unites))};
            for (const auto& attribut : tranche.DonneAttributs())
                remplacee.AjouteAttribut(attribut.debut, attribut.longueur, attribut.style, attribut.nom);
            tranche = std::move(remplacee);
        }
    }
    // The agent sees the slice as every text crossing the boundary: UTF-8, runs in bytes.
    sdd::ChaineNAvecAttributs pourAgent = ConvertisEnUTF8(tranche);
    monAgent->AjusteTexteLu(pourAgent);
    tranche = ConvertisEnUTF16(pourAgent);
}

bool ImplZoneDeTexteTEMP::EstModifiable(std::int32_t debut, std::int32_t fin, std::int32_t debutPrecedent,
                                        std::int32_t finPrecedente) {
    return monAgent->PlageEstModifiable(debut + monDebut, fin + monDebut, debutPrecedent + monDebut,
                                        finPrecedente + monDebut);
}

void ImplZoneDeTexteTEMP::RemplaceTexte(std::int32_t debut, std::int32_t fin, const UniChaine& texte,
                                        bool drapeau) {
    const std::int32_t a = debut + monDebut;
    const std::int32_t b = fin + monDebut;
    // The agent goes first: if it raises, no zone bound has moved.
    monAgent->RemplacePlage(a, b, maFin, texte, drapeau);
    const std::int32_t d = static_cast<std::int32_t>(texte.Longueur()) - (b - a);
    // This zone's end as it was: its own end moves below, its start never does.
    const std::int32_t finRemplacante = maFin;
    // Take zones 0 to 8, 8 to 15 and 15 to 20, with units 2 to 5 of the first replaced by five
    // units: d is 2, and they become 0 to 10, 10 to 17 and 17 to 22. Zones that end before the
    // range keep their bounds.
    for (const auto& zone : monAgent->zones) {
        auto* generique = dynamic_cast<ImplZoneDeTexteTEMP*>(zone.get());
        if (!generique)
            continue;
        if (generique->maFin != finRemplacante && generique->monDebut >= b)
            generique->monDebut += d;
        if (generique->maFin >= b)
            generique->maFin += d;
    }
}

sdd::ChaineNAvecAttributs ImplZoneDeTexteTEMP::DonneTexte() {
    return ConvertisEnUTF8(monTexte);
}

bool ImplZoneDeTexteTEMP::PeutCorriger(std::int32_t debut, std::int32_t fin, const UniChaine& attendu, bool) {
    return monAgent->PeutCorrigerPlage(debut + monDebut, fin + monDebut, attendu);
}

void ImplZoneDeTexteTEMP::DonneEtendueContexte(std::int32_t debut, std::int32_t fin,
                                               std::int32_t& debutContexte, std::int32_t& finContexte,
                                               bool drapeau) {
    // The context bounds are read as well as written: they go to the agent in host positions and
    // come back relative to the zone. In a zone starting at 100, 3 to 7 is passed as 103 to 107,
    // and an agent that widens it to 100 to 110 yields 0 to 10.
    debutContexte += monDebut;
    finContexte += monDebut;
    monAgent->DonneEtendueContextePlage(debut + monDebut, fin + monDebut, maFin, &debutContexte, &finContexte,
                                        drapeau);
    debutContexte -= monDebut;
    finContexte -= monDebut;
}

void ImplZoneDeTexteTEMP::Selectionne(std::int32_t debut, std::int32_t fin) {
    monAgent->SelectionnePlage(debut + monDebut, fin + monDebut);
}
