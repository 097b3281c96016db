// The agent base over an in-memory host: how it cuts the host text into zones, reads them in slices,
// answers the zone operations in host positions and moves the zone bounds after a replacement.

#include "connecteur-cocoa/ImplAgentTexteur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Zones = InterfaceAgentTexteur::Zones;

// True for the first half of a surrogate pair, the unit after which a text must not be cut. The
// reading test looks for it just before each bound that falls inside the text.
bool EstDebutPaire(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}

std::string EnUTF8(const std::u16string& s) {
    return UniChaine(s).EnUTF8();
}

// A host text in memory, with the primitives of a concrete agent and a log of what it was asked.
class HoteEnMemoire final : public ImplAgentTexteur {
public:
    // A run of one style in host positions, from debut up to but not including fin. The answer
    // clips it to the range asked for, so a run may cross a slice end.
    struct Style {
        std::int32_t debut, fin;
        std::uint32_t style;
    };

    // Counted in UTF-16 units, as are the positions in this class: an emoji takes two of them.
    std::u16string texte;
    std::int32_t selDebut = 0;
    std::int32_t selFin = 0;
    // One more than the longest slice the agent asks for: with 101 the requests span at most 100
    // units, with 11 at most 10, and with 1 no slice has room for a character.
    std::int32_t taille = kTailleLectureParDefaut;
    bool espacesInsecables = false;
    // The answer for a range starting at 0 gives at most this many units.
    std::int32_t premiereReponseMax = INT_MAX;
    // No text from this position on.
    std::int32_t muetDepuis = INT_MAX;
    // Makes DonneLongueurTexte throw, as a host that can no longer be reached while the agent
    // gathers its bounds.
    bool bornesEnPanne = false;
    bool limitesEnPanne = false;
    std::vector<Style> styles;

    // The ranges passed to DonneTexteAvecStyles, noted before they are clamped, so a test sees the
    // bounds as the agent computed them.
    std::vector<std::pair<std::int32_t, std::int32_t>> demandes;
    // The slices handed to AjusteTexteLu, as UTF-8 bytes: one entry for a slice, in reading order.
    std::vector<std::string> ajustes;
    // Calls to the operations that note themselves, as name and arguments in host positions.
    // Reading text and PeutCorrigerPlage leave no entry here, so the lists a test expects do not
    // mention them.
    std::vector<std::string> appels;

    // Fills the base's own list, which its DonneLimiteSuivante searches. The tests give the limits
    // in ascending order.
    void MetsLimites(std::list<std::int32_t> l) { limites = std::move(l); }

    // ---- primitives
    std::int32_t DonneLongueurTexte() override {
        if (bornesEnPanne)
            throw std::runtime_error("hôte injoignable");
        return static_cast<std::int32_t>(texte.size());
    }
    std::int32_t DonneDebutSelectionTexte() override { return selDebut; }
    std::int32_t DonneFinSelectionTexte() override { return selFin; }
    // Overridden for the failure alone; otherwise the base's search runs, which is what the
    // LimiteSuivante test measures.
    std::int32_t DonneLimiteSuivante(std::int32_t position) override {
        if (limitesEnPanne)
            throw std::runtime_error("limites illisibles");
        return ImplAgentTexteur::DonneLimiteSuivante(position);
    }
    std::int32_t DonneTailleLecture() override { return taille; }
    bool RemplaceEspacesInsecables() override { return espacesInsecables; }

    sdd::UniChaineAvecAttributs DonneTexteAvecStyles(std::int32_t debut, std::int32_t fin) override {
        demandes.emplace_back(debut, fin);
        const std::int32_t n = static_cast<std::int32_t>(texte.size());
        // The debut is clamped first, then fin against the clamped debut, so a range that is
        // reversed or past the end becomes empty and the substr below cannot throw or take a
        // negative length.
        debut = std::clamp(debut, 0, n);
        fin = std::clamp(fin, debut, n);
        if (debut >= muetDepuis)
            return {};
        // Shortens the answers that start at 0 and leaves the later ones whole, so a case can
        // check that reading resumes where the short answer stopped and not where the request
        // ended.
        if (debut == 0)
            fin = std::min(fin, premiereReponseMax);
        sdd::UniChaineAvecAttributs tranche{UniChaine(texte.substr(debut, fin - debut))};
        // Keeps the part of a run that lies in the slice and restates it from the slice's start. A
        // run 1–3 seen by a slice starting at 2 gives position 0, length 1; a run wholly outside
        // gives b <= a and is dropped.
        for (const Style& s : styles) {
            const std::int32_t a = std::max(s.debut, debut);
            const std::int32_t b = std::min(s.fin, fin);
            if (b > a)
                tranche.AjouteAttribut(a - debut, b - a, s.style);
        }
        return tranche;
    }
    // No clamping here: substr throws when debut is past the end of the text, and gives an empty
    // text when it is exactly at the end.
    UniChaine DonneTexteDepuis(std::int32_t debut) override { return UniChaine(texte.substr(debut)); }
    // The slice is passed by reference so that an agent can alter it; this one notes the bytes and
    // leaves them as they are.
    void AjusteTexteLu(sdd::ChaineNAvecAttributs& tranche) override {
        ajustes.push_back(tranche.DonneTexte().Octets());
    }
    void RemplacePlage(std::int32_t debut, std::int32_t fin, std::int32_t finZone, const UniChaine& t,
                       bool) override {
        // finZone is noted but plays no part in the change itself. The text is really edited, so a
        // test can cut it again with the moved zone bounds and compare the pieces.
        appels.push_back("remplace " + std::to_string(debut) + " " + std::to_string(fin) + " " +
                         std::to_string(finZone));
        texte.replace(debut, fin - debut, t.Vue());
    }
    // Notes the request without moving selDebut and selFin, so successive calls in a test start
    // from the same selection.
    void SelectionnePlage(std::int32_t debut, std::int32_t fin) override {
        appels.push_back("selectionne " + std::to_string(debut) + " " + std::to_string(fin));
    }
    bool PlageEstModifiable(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) override {
        appels.push_back("modifiable " + std::to_string(a) + " " + std::to_string(b) + " " +
                         std::to_string(c) + " " + std::to_string(d));
        return true;
    }
    bool PeutCorrigerPlage(std::int32_t debut, std::int32_t fin, const UniChaine& attendu) override {
        return UniChaine(texte.substr(debut, fin - debut)) == attendu;
    }
    // The two context pointers carry values in both directions. What came in is noted before it is
    // overwritten; what goes out is one unit before the range and two after it, held between 0 and
    // the zone's end, so that a test can tell the answer from the request.
    void DonneEtendueContextePlage(std::int32_t debut, std::int32_t fin, std::int32_t finZone,
                                   std::int32_t* debutContexte, std::int32_t* finContexte, bool) override {
        appels.push_back("contexte " + std::to_string(debut) + " " + std::to_string(fin) + " " +
                         std::to_string(finZone) + " " + std::to_string(*debutContexte) + " " +
                         std::to_string(*finContexte));
        *debutContexte = std::max(debut - 1, 0);
        *finContexte = std::min<std::int32_t>(fin + 2, finZone);
    }
    void RemplaceSelectionTexte(const UniChaine& t) override {
        appels.push_back("remplaceSelection " + t.EnUTF8());
    }
    void ApresRemplacementSelection(std::int32_t longueur) override {
        appels.push_back("apres " + std::to_string(longueur));
    }

    // ---- what only a concrete agent answers
    bool Indicateur1() override { return true; }
    bool Indicateur2() override { return false; }
    bool Indicateur3() override { return false; }
    bool Indicateur4() override { return false; }
    bool Indicateur5() override { return true; }
    bool Indicateur6() override { return true; }
    bool Indicateur7() override { return true; }
    bool ConnexionEstRompue() override { return false; }
    UniChaine DonneFinDeParagraphe() override { return UniChaine(u"\n"); }
    UniChaine DonneNomDocument() override { return UniChaine(u"essai"); }
    void PrepareRequete(int) override {}
    bool ConnexionEstValide() override { return true; }
    bool PermetModification() override { return true; }
    void ActualiseZones(int) override {}
    void RompsLienCorrecteur() override {}
    void TermineSession() override {}
};

// Gives access to the host bounds and the text as read, which the interface does not offer. The
// cast to a reference throws std::bad_cast on a zone of another type, so a test fails there and
// does not go on with a wrong object.
ImplZoneDeTexteTEMP& Generique(const std::shared_ptr<InterfaceZoneDeTexte>& zone) {
    return dynamic_cast<ImplZoneDeTexteTEMP&>(*zone);
}

// A zone placed in the caller's vector before the reading: it must stay first and untouched.
class ZoneDejaLa final : public InterfaceZoneDeTexte {
public:
    bool EstModifiable(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { return false; }
    void RemplaceTexte(std::int32_t, std::int32_t, const UniChaine&, bool) override {}
    std::int32_t DonneDebutSelection() override { return 0; }
    std::int32_t DonneFinSelection() override { return 0; }
    UniChaine DonneIdentificateur() override { return UniChaine(u"déjà là"); }
    sdd::ChaineNAvecAttributs DonneTexte() override { return {}; }
    std::int32_t DonneChaine() override { return 0; }
    bool PeutCorriger(std::int32_t, std::int32_t, const UniChaine&, bool) override { return false; }
    void DonneEtendueContexte(std::int32_t, std::int32_t, std::int32_t&, std::int32_t&, bool) override {}
    void Selectionne(std::int32_t, std::int32_t) override {}
    bool EstSujet() override { return false; }
};

// The bounds are host positions, while the selection counts from the zone's start: a host
// selection 4–6 in a zone starting at 3 is 1–3. A zone that does not receive the selection shows
// 0–0.
struct ZoneAttendue {
    std::int32_t debut, fin, selDebut, selFin;
    std::u16string texte;
};

// Filled by position in CasDeLecture, so a new field belongs at the end with a default value; put
// elsewhere, it would shift the values of the existing cases.
struct CasLecture {
    const char* nom;
    std::u16string texte;
    std::int32_t selDebut, selFin;
    std::list<std::int32_t> limites;
    std::vector<ZoneAttendue> zones;
    // Requests expected in order (probes of a slice end included); not checked when empty.
    std::vector<std::pair<std::int32_t, std::int32_t>> demandes = {};
    std::int32_t taille = ImplAgentTexteur::kTailleLectureParDefaut;
    std::int32_t premiereReponseMax = INT_MAX;
    std::int32_t muetDepuis = INT_MAX;
    bool espacesInsecables = false;
};

std::u16string Repete(char16_t c, std::size_t n) {
    return std::u16string(n, c);
}

// Runs through the alphabet in a loop, so a slice that is lost, repeated or misplaced changes the
// text, which a single repeated letter would hide. A shift by a multiple of 26 would still go
// unseen; the slice lengths used here, such as 32 767, are not multiples of it.
std::u16string Lettres(std::size_t n) {
    std::u16string s;
    for (std::size_t i = 0; i < n; ++i)
        s.push_back(static_cast<char16_t>(u'a' + i % 26));
    return s;
}

const std::u16string kEmoji = u"\U0001F600"; // two units

std::vector<CasLecture> CasDeLecture() {
    // Longer than one slice of 32 767, so the agent first asks for the two units around the
    // intended end, 32766–32768, to see whether a pair lies across it. There is none: the first
    // slice is 0–32767, and the rest, 32767–40000, fits without a second probe.
    const std::u16string long40000 = Lettres(40000);
    // 32 770 units in all. A slice ending at 32767 would part the two halves of the emoji, so
    // after the probe the end steps back to 32766, and the second slice begins with the whole
    // pair.
    const std::u16string avecEmoji = Lettres(32766) + kEmoji + u"bc"; // the pair at 32766–32767
    // Read in slices of 100. The host answers 0–100 with 10 units, so the next slice starts at 10,
    // its end 110 is probed with 109–111, and the last 20 units follow as 110–130.
    const std::u16string cent30 = Lettres(130);
    // Read in slices of 10 from a host silent from position 10 on. The request 10–20 comes back
    // empty and reading stops there, with no request for 20–30; the 20 unread units stay as
    // character 7, so the zone keeps its length and its positions still match the host.
    const std::u16string trente = Lettres(30);
    // In the cases with a limit at 3, a selection 1–5 crosses it and goes to neither zone. In the
    // spaces cases, a no-break space next to an ordinary space becomes ordinary, while two
    // no-break spaces side by side between letters are kept; either way the count of units stays
    // the same, 14 before and after.
    return {
        {"texte vide : aucune zone", u"", 0, 0, {}, {}},
        {"fin de sélection au-delà du texte : ramenée à sa longueur",
         u"abcdef",
         4,
         99,
         {},
         {{0, 6, 4, 6, u"abcdef"}}},
        {"début après la fin : la fin monte au début", u"abcdef", 5, 2, {}, {{0, 6, 5, 5, u"abcdef"}}},
        {"début négatif : ramené à 0", u"abcdef", -3, 2, {}, {{0, 6, 0, 2, u"abcdef"}}},
        {"sélection à cheval sur deux zones : aucune ne la reçoit",
         u"un\ndeux",
         1,
         5,
         {3},
         {{0, 3, 0, 0, u"un\n"}, {3, 7, 0, 0, u"deux"}}},
        {"sélection dans la seconde zone : en positions de la zone",
         u"un\ndeux",
         4,
         6,
         {3},
         {{0, 3, 0, 0, u"un\n"}, {3, 7, 1, 3, u"deux"}}},
        {"dernière limite avant la position : la zone va au bout",
         u"un\ndeux\ntrois",
         0,
         0,
         {3},
         {{0, 3, 0, 0, u"un\n"}, {3, 13, 0, 0, u"deux\ntrois"}}},
        {"40 000 caractères lus en 32 767 puis 7 233",
         long40000,
         0,
         0,
         {},
         {{0, 40000, 0, 0, long40000}},
         {{32766, 32768}, {0, 32767}, {32767, 40000}}},
        {"un hôte qui donne 10 caractères sur 100 : la tranche suivante part 10 plus loin",
         cent30,
         0,
         0,
         {},
         {{0, 130, 0, 0, cent30}},
         {{99, 101}, {0, 100}, {109, 111}, {10, 110}, {110, 130}},
         101,
         10},
        {"une réponse vide laisse le reste en marqueurs",
         trente,
         0,
         0,
         {},
         {{0, 30, 0, 0, trente.substr(0, 10) + Repete(7, 20)}},
         {{9, 11}, {0, 10}, {19, 21}, {10, 20}},
         11,
         INT_MAX,
         10},
        {"espaces insécables : gardée entre deux lettres, remplacée près d’une espace",
         u"a\u00A0b c\u00A0 d \u00A0e\u00A0\u00A0f",
         0,
         0,
         {},
         {{0, 14, 0, 0, u"a\u00A0b c  d  e\u00A0\u00A0f"}},
         {},
         ImplAgentTexteur::kTailleLectureParDefaut,
         INT_MAX,
         INT_MAX,
         true},
        {"espaces insécables gardées pour un agent qui ne le demande pas",
         u"c\u00A0 d",
         0,
         0,
         {},
         {{0, 4, 0, 0, u"c\u00A0 d"}}},
        {"un émoji à cheval sur la fin d’une tranche n’est pas coupé",
         avecEmoji,
         0,
         0,
         {},
         {{0, 32770, 0, 0, avecEmoji}},
         {{32766, 32768}, {0, 32766}, {32766, 32770}}},
        {"taille de lecture 1 : rien n’est lu, tout est marqueur",
         u"abc",
         0,
         0,
         {},
         {{0, 3, 0, 0, Repete(7, 3)}},
         {},
         1},
    };
}

// Runs each case on a fresh host, then compares the zones, the text read and, where the case gives
// them, the exact requests.
TEST(AgentBase, DecoupeEtLectureDesZones) {
    for (const CasLecture& c : CasDeLecture()) {
        SCOPED_TRACE(c.nom);
        HoteEnMemoire hote;
        hote.texte = c.texte;
        hote.selDebut = c.selDebut;
        hote.selFin = c.selFin;
        hote.MetsLimites(c.limites);
        hote.taille = c.taille;
        hote.premiereReponseMax = c.premiereReponseMax;
        hote.muetDepuis = c.muetDepuis;
        hote.espacesInsecables = c.espacesInsecables;

        const auto dejaLa = std::make_shared<ZoneDejaLa>();
        // The vector already holds a zone, which shows that DonneZones appends to it. Hence the
        // count one higher than expected by the case, and the index i + 1 below.
        Zones zones{dejaLa};
        hote.DonneZones(zones);
        // Stops the test on a wrong count, since the loop below indexes the vector by the case's
        // list.
        ASSERT_EQ(zones.size(), c.zones.size() + 1);
        EXPECT_EQ(zones[0], dejaLa);
        for (std::size_t i = 0; i < c.zones.size(); ++i) {
            SCOPED_TRACE("zone " + std::to_string(i));
            const ZoneAttendue& attendue = c.zones[i];
            ImplZoneDeTexteTEMP& zone = Generique(zones[i + 1]);
            EXPECT_EQ(zone.DonneDebut(), attendue.debut);
            EXPECT_EQ(zone.DonneFin(), attendue.fin);
            EXPECT_EQ(zone.DonneDebutSelection(), attendue.selDebut);
            EXPECT_EQ(zone.DonneFinSelection(), attendue.selFin);
            EXPECT_TRUE(zone.DonneTexteLu().DonneTexte().Vue() == attendue.texte);
            // DonneChaine counts UTF-16 units, although DonneTexte gives the same text in UTF-8;
            // the two lengths differ as soon as a character is not ASCII.
            EXPECT_EQ(zone.DonneChaine(), static_cast<std::int32_t>(attendue.texte.size()));
            // Compared without printing: some texts are 40 000 characters long.
            EXPECT_TRUE(zone.DonneTexte().DonneTexte().Octets() == EnUTF8(attendue.texte));
            EXPECT_FALSE(zone.EstSujet());
            EXPECT_TRUE(zone.DonneIdentificateur().EstVide());
        }
        if (!c.demandes.empty()) {
            EXPECT_EQ(hote.demandes, c.demandes);
        }
        // Whatever the case, the host is never asked for half a character.
        for (const auto& [debut, fin] : hote.demandes) {
            // A bound cuts a character when the unit just before it opens a pair. The bounds 0 and
            // the text's end cut nothing, and the comparison with the size also keeps the index
            // inside the text, as the requests were noted unclamped.
            EXPECT_FALSE(fin > 0 && fin < static_cast<std::int32_t>(c.texte.size()) &&
                         EstDebutPaire(c.texte[fin - 1]))
                << debut << "–" << fin;
            EXPECT_FALSE(debut > 0 && debut < static_cast<std::int32_t>(c.texte.size()) &&
                         EstDebutPaire(c.texte[debut - 1]))
                << debut << "–" << fin;
        }
    }
}

// The host's exceptions must stay inside the agent: nothing here catches them, so one that escaped
// DonneZones or ResynchroniseZones would fail the test.
TEST(AgentBase, UnHoteEnPanneNeDonneAucuneZoneOuUneSeuleJusquauBout) {
    HoteEnMemoire hote;
    hote.texte = u"un\ndeux";
    hote.MetsLimites({3});
    Zones zones;
    hote.DonneZones(zones);
    ASSERT_EQ(zones.size(), 2u);

    // Bounds that cannot be read: nothing appended, and the agent's last zones are gone.
    hote.bornesEnPanne = true;
    // A new vector, so its emptiness can come from this reading alone and not from the two zones
    // found before the failure.
    Zones rien;
    hote.DonneZones(rien);
    EXPECT_TRUE(rien.empty());
    hote.bornesEnPanne = false;

    // Limits that cannot be read: one zone to the end of the text.
    hote.limitesEnPanne = true;
    Zones une;
    // The earlier zones go in as the second argument and the new ones come out in the first. The
    // limit at 3 is still in the agent's list but cannot be read, so the single zone runs to 7,
    // the length of the text.
    hote.ResynchroniseZones(une, zones);
    ASSERT_EQ(une.size(), 1u);
    EXPECT_EQ(Generique(une[0]).DonneFin(), 7);
}

// The answer is the first limit strictly beyond the position, else the last limit, else -1 when
// there is none. An answer not greater than the position thus tells the caller that no cut
// remains, and the zone goes to the end of the text.
TEST(AgentBase, LimiteSuivante) {
    struct Cas {
        std::list<std::int32_t> limites;
        std::int32_t position, attendue;
    };
    const Cas cas[] = {{{}, 0, -1}, {{5, 10}, 0, 5}, {{5, 10}, 5, 10}, {{5, 10}, 10, 10}, {{5, 10}, 12, 10}};
    for (const Cas& c : cas) {
        HoteEnMemoire hote;
        hote.MetsLimites(c.limites);
        EXPECT_EQ(hote.DonneLimiteSuivante(c.position), c.attendue) << c.position;
    }
}

// Zone operations reach the agent in host positions; a replacement moves the bounds of the zones
// after it, and the host then sees the right range when a later zone is selected.
TEST(AgentBase, OperationsDesZonesEtBornesApresUnRemplacement) {
    // The range to replace counts from the zone's start, while the expected bounds are host
    // positions. The line feed belongs to the zone it ends, so a replaced word leaves it in place.
    struct Cas {
        const char* nom;
        std::size_t zone;
        std::int32_t debut, fin;
        std::u16string remplacement;
        std::vector<std::pair<std::int32_t, std::int32_t>> bornes;
        std::vector<std::u16string> lignes; // the host text afterwards, zone by zone
    };
    // The three zones start as 0–3, 3–8 and 8–13. Putting "quatre" for "deux" adds 2: the middle
    // zone keeps its start and ends at 10, the last becomes 10–15, and the first does not move.
    // Putting "a" for "un" takes 1 away from the first end and from both bounds of the later
    // zones.
    const Cas cas[] = {
        {"plus long dans la zone du milieu",
         1,
         0,
         4,
         u"quatre",
         {{0, 3}, {3, 10}, {10, 15}},
         {u"un\n", u"quatre\n", u"trois"}},
        {"plus court dans la première zone",
         0,
         0,
         2,
         u"a",
         {{0, 2}, {2, 7}, {7, 12}},
         {u"a\n", u"deux\n", u"trois"}},
        {"dans la dernière zone : les autres ne bougent pas",
         2,
         0,
         5,
         u"six",
         {{0, 3}, {3, 8}, {8, 11}},
         {u"un\n", u"deux\n", u"six"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        HoteEnMemoire hote;
        hote.texte = u"un\ndeux\ntrois";
        hote.MetsLimites({3, 8});
        Zones zones;
        hote.DonneZones(zones);
        ASSERT_EQ(zones.size(), 3u);
        // Copied into a string of its own, since Vue gives a view; the comparison after the
        // replacement needs the text as it was before.
        const std::u16string avant(Generique(zones[c.zone]).DonneTexteLu().DonneTexte().Vue());

        // Reaches the host through RemplacePlage with the zone's start added: 0–4 in the middle
        // zone replaces 3–7 in the host.
        zones[c.zone]->RemplaceTexte(c.debut, c.fin, UniChaine(c.remplacement), true);
        for (std::size_t i = 0; i < zones.size(); ++i) {
            const ImplZoneDeTexteTEMP& zone = Generique(zones[i]);
            EXPECT_EQ(zone.DonneDebut(), c.bornes[i].first) << i;
            EXPECT_EQ(zone.DonneFin(), c.bornes[i].second) << i;
            EXPECT_TRUE(hote.texte.substr(zone.DonneDebut(), zone.DonneFin() - zone.DonneDebut()) ==
                        c.lignes[i])
                << i;
        }
        // The text stays as read.
        EXPECT_TRUE(Generique(zones[c.zone]).DonneTexteLu().DonneTexte().Vue() == avant);
        // A later operation on the last zone reaches its new place in the host.
        hote.appels.clear();
        // Selects the whole of the last zone, so the request must equal its moved bounds. With
        // stale bounds the first case would select from 8 and not from 10.
        zones[2]->Selectionne(0, static_cast<std::int32_t>(c.lignes[2].size()));
        EXPECT_EQ(hote.appels, std::vector<std::string>{"selectionne " + std::to_string(c.bornes[2].first) +
                                                        " " + std::to_string(c.bornes[2].second)});
    }

    // The other operations shift their positions by the zone's start (here 3).
    HoteEnMemoire hote;
    hote.texte = u"un\ndeux\ntrois";
    hote.MetsLimites({3, 8});
    Zones zones;
    hote.DonneZones(zones);
    InterfaceZoneDeTexte& deux = *zones[1];
    EXPECT_TRUE(deux.EstModifiable(1, 3, 1, 2));
    // The host compares its real text at 3–7 with the expected word, so these two answers check
    // the shift by themselves; they leave nothing in appels.
    EXPECT_TRUE(deux.PeutCorriger(0, 4, UniChaine(u"deux"), false));
    EXPECT_FALSE(deux.PeutCorriger(0, 4, UniChaine(u"trois"), false));
    // Given as the zone's positions 1 and 2, these reach the host as 4 and 5, then are overwritten
    // with its answer brought back into the zone: 3 becomes 0 and 7 becomes 4.
    std::int32_t debutContexte = 1;
    std::int32_t finContexte = 2;
    deux.DonneEtendueContexte(1, 2, debutContexte, finContexte, false);
    EXPECT_EQ(debutContexte, 0); // 4 − 1 in the host, back in the zone
    EXPECT_EQ(finContexte, 4);   // 5 + 2 in the host, at most the zone's end
    deux.Selectionne(1, 3);
    EXPECT_EQ(hote.appels,
              (std::vector<std::string>{"modifiable 4 6 4 5", "contexte 4 5 8 4 5", "selectionne 4 6"}));
}

TEST(AgentBase, TexteDUnModuleEtDeplacementDeLaSelection) {
    HoteEnMemoire hote;
    hote.texte = u"Il a manger une pomme.";
    hote.selDebut = 5;
    hote.selFin = 11;
    std::int32_t debut = -1;
    std::int32_t fin = -1;
    // With a selection, the text runs from its start to the end of the document, not to the
    // selection's end: 22 units less the first 5 leave 17. The bounds returned count from the
    // start of that text, hence 0 and 17.
    EXPECT_EQ(hote.DonneTexte(&debut, &fin), UniChaine(u"manger une pomme."));
    EXPECT_EQ(debut, 0);
    EXPECT_EQ(fin, 17);

    struct Cas {
        std::int32_t dd, df;
        const char* appel; // null: nothing selected
    };
    // The two shifts are added to the selection 5–11. A start of 5 − 5 = 0 is still accepted; 5 −
    // 6 = -1 is before the text, and 5 + 6 = 11 meets the end and leaves an empty range, so
    // neither reaches the host.
    const Cas cas[] = {
        {0, -1, "selectionne 5 10"}, {-5, 0, "selectionne 0 11"}, {-6, 0, nullptr}, {6, 0, nullptr}};
    for (const Cas& c : cas) {
        hote.appels.clear();
        hote.DeplaceSelection(c.dd, c.df);
        if (c.appel)
            EXPECT_EQ(hote.appels, std::vector<std::string>{c.appel}) << c.dd << " " << c.df;
        else
            EXPECT_TRUE(hote.appels.empty()) << c.dd << " " << c.df;
    }

    // An empty selection asks for the text of the empty range.
    hote.selDebut = hote.selFin = 3;
    hote.demandes.clear();
    // Both pointers may be null when the caller has no use for the bounds.
    EXPECT_TRUE(hote.DonneTexte(nullptr, nullptr).EstVide());
    EXPECT_EQ(hote.demandes, (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 3}}));

    hote.appels.clear();
    // The replacement comes first, then the notice with the new length in UTF-16 units: 5 for
    // "mangé", which takes 6 bytes in UTF-8.
    hote.RemplaceSelection(UniChaine(u"mangé"));
    EXPECT_EQ(hote.appels, (std::vector<std::string>{"remplaceSelection mangé", "apres 5"}));

    // Not a mail client: the program reads no mail facet.
    InterfaceTexteur& objet = hote;
    EXPECT_EQ(objet.DonneInterfaceAgentCourrielleur(), nullptr);
    EXPECT_EQ(objet.DonneInterfaceAgentTexteur(), static_cast<InterfaceAgentTexteur*>(&hote));
}

TEST(AgentBase, LesTranchesArriventAEnUTF8AvecLeursStylesEnOctets) {
    HoteEnMemoire hote;
    hote.texte = u"é" + kEmoji + u"x";
    // The first run covers the emoji, units 1–3, and the second the x, unit 3.
    hote.styles = {{1, 3, 5}, {3, 4, 9}};
    Zones zones;
    hote.DonneZones(zones);
    ASSERT_EQ(zones.size(), 1u);
    // The text fits in one slice, so AjusteTexteLu runs once, and it receives the slice already
    // converted to UTF-8.
    ASSERT_EQ(hote.ajustes.size(), 1u);
    EXPECT_EQ(hote.ajustes[0], "é\xF0\x9F\x98\x80x");
    const sdd::ChaineNAvecAttributs texte = zones[0]->DonneTexte();
    using A = sdd::ChaineNAvecAttributs::Attribut;
    // The same runs in bytes: é takes 2 and the emoji 4, so the emoji's run is position 2, length
    // 4, and that of x is position 6, length 1.
    EXPECT_EQ(texte.DonneAttributs(), (std::vector<A>{{2, 4, 5, {}}, {6, 1, 9, {}}}));
    EXPECT_EQ(zones[0]->DonneChaine(), 4);
}

// Checks the conversion there and back, with the positions, lengths and names of the runs. In
// "été" the t is unit 1 but byte 2, and the whole word is 3 units but 5 bytes.
TEST(ConversionTexteAvecAttributs, UnitesEtOctets) {
    using A16 = sdd::UniChaineAvecAttributs::Attribut;
    using A8 = sdd::ChaineNAvecAttributs::Attribut;
    struct Cas {
        const char* nom;
        std::u16string texte;
        std::vector<A16> attributs;
        std::string octets;
        std::vector<A8> attributsOctets;
        // The way back, when it differs from the way there.
        std::optional<std::vector<A16>> retour = std::nullopt;
        std::optional<std::u16string> texteRetour = std::nullopt;
    };
    // A run's two bounds are converted one by one, each falling back to the start of its
    // character. In "a" and an emoji, the run at unit 2, length 1, starts inside the pair and
    // becomes bytes 1–5, while the run 0–2 ends inside it and shrinks to byte 0–1. Some literals
    // are split before the "b" because a hexadecimal escape would otherwise take it as one more
    // digit.
    const Cas cas[] = {
        {"ASCII", u"abc", {{1, 2, 3, {}}}, "abc", {{1, 2, 3, {}}}},
        {"accents",
         u"été",
         {{1, 1, 4, {}}, {0, 3, 2, UniChaine(u"titre")}},
         "été",
         {{2, 1, 4, {}}, {0, 5, 2, sdd::ChaineN("titre", UniChaine::kUTF8)}}},
        {"émoji",
         u"a" + kEmoji + u"b",
         {{1, 2, 7, {}}},
         "a\xF0\x9F\x98\x80"
         "b",
         {{1, 4, 7, {}}}},
        {"borne au milieu d’une paire : au début du caractère",
         u"a" + kEmoji,
         {{2, 1, 7, {}}, {0, 2, 8, {}}},
         "a\xF0\x9F\x98\x80",
         {{1, 4, 7, {}}, {0, 1, 8, {}}},
         std::vector<A16>{{1, 2, 7, {}}, {0, 1, 8, {}}}},
        {"demi-paire isolée : U+FFFD",
         u"a\xD83D"
         "b",
         {{1, 1, 3, {}}},
         "a\xEF\xBF\xBD"
         "b",
         {{1, 3, 3, {}}},
         std::nullopt,
         u"a\uFFFDb"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        sdd::UniChaineAvecAttributs texte{UniChaine(c.texte)};
        for (const A16& a : c.attributs)
            texte.AjouteAttribut(a.debut, a.longueur, a.style, a.nom);
        const sdd::ChaineNAvecAttributs octets = ConvertisEnUTF8(texte);
        EXPECT_EQ(octets.DonneTexte().Octets(), c.octets);
        EXPECT_EQ(octets.DonneAttributs(), c.attributsOctets);
        const sdd::UniChaineAvecAttributs retour = ConvertisEnUTF16(octets);
        // Without a retour or texteRetour of its own, a case must come back exactly as it went in.
        // They differ where something was lost on the way: a bound moved to a character's start,
        // or a lone half pair turned into U+FFFD.
        EXPECT_TRUE(retour.DonneTexte().Vue() == c.texteRetour.value_or(c.texte));
        EXPECT_EQ(retour.DonneAttributs(), c.retour.value_or(c.attributs));
    }

    // Bytes that start no valid sequence become one U+FFFD each; a run over them keeps its place.
    sdd::ChaineNAvecAttributs invalide(sdd::ChaineN(std::string("a\xC3(\xFF"
                                                                "b"),
                                                    UniChaine::kUTF8));
    // Placed on the b, byte 4. The bytes C3 and FF become one unit each and the parenthesis after
    // C3 is kept, so b is also unit 4; swallowing the parenthesis with C3 would shift the run.
    invalide.AjouteAttribut(4, 1, 6);
    const sdd::UniChaineAvecAttributs lu = ConvertisEnUTF16(invalide);
    EXPECT_TRUE(lu.DonneTexte().Vue() == u"a\uFFFD(\uFFFDb");
    EXPECT_EQ(lu.DonneAttributs(), (std::vector<A16>{{4, 1, 6, {}}}));
}

} // namespace
