/*
 * Carries a correction session to a document living in the same process, by turning zone and
 * selection requests into direct calls on its host. A reading copies the host's zones into objects
 * that point back to the agent; edits and selections then go from zone to agent to host, the host
 * being looked up by name for each exchange. Agent and zones share one broken flag, set by a
 * failed lookup or by most failed calls, and lowered again by a reading that finds the host. Zones
 * hold a bare pointer to their agent, so it must outlive any use of them that reaches the host.
 */
#include "connecteur-cocoa/AgentTexteurLocal.h"

#include "application/processus/UtilitairesProcessus.h"

#include <unistd.h>

#include <utility>

// Host calls run the program's own document code: whatever it raises breaks the connection, and
// nothing goes back through the plug-in boundary.

AgentTexteurLocal::AgentTexteurLocal(const UniChaine& identificateur,
                                     InterfaceRegistreTexteursLocaux* registre, UniChaine nomTexteur,
                                     UniChaine nomDocument)
    : InterfaceTexteur(identificateur), monRegistre(registre), monNomTexteur(std::move(nomTexteur)),
      monNomDocument(std::move(nomDocument)) {}

// A broken connection gets no farewell. The exception is swallowed because one leaving a
// destructor would end the program.
AgentTexteurLocal::~AgentTexteurLocal() {
    if (estRompue)
        return;
    if (QuilProtoTexteur* hote = DonneHote()) {
        try {
            hote->TexteurMeurt();
        } catch (...) {
        }
    }
}

// The pointer is meant for immediate use and is not kept, since the document may leave the
// registry between two exchanges. A null result has already raised the flag, so callers simply
// return.
QuilProtoTexteur* AgentTexteurLocal::DonneHote() {
    QuilProtoTexteur* hote = monRegistre ? monRegistre->TrouveTexteurLocal(monNomTexteur) : nullptr;
    if (!hote)
        estRompue = true;
    return hote;
}

// The old zones are dropped before the lookup, so a vanished host leaves the list empty, whereas a
// host that throws leaves one empty zone and a broken connection.
bool AgentTexteurLocal::LisZones() {
    maZoneCourante.reset();
    mesZones.clear();
    QuilProtoTexteur* hote = DonneHote();
    if (!hote)
        return false;
    // Finding the host is enough to repair an earlier break; the call below may raise the flag
    // again.
    estRompue = false;
    std::vector<QuilProtoTexteur::Zone> zones;
    try {
        zones = hote->ChercheLesZonesACorriger();
    } catch (...) {
        estRompue = true;
        zones.clear();
    }
    for (const QuilProtoTexteur::Zone& zone : zones) {
        auto locale = std::make_shared<ZoneTexteurLocal>(this, zone);
        // If several zones claim a selection, the last one wins. The weak pointer stays valid
        // because the list takes ownership just below.
        if (zone.aUneSelection)
            maZoneCourante = locale;
        mesZones.push_back(std::move(locale));
    }
    // The flag of the last zone tells whether the text holds changes pending acceptance.
    const bool modificationsEnAttente = !zones.empty() && zones.back().suiviDesModifications;
    // A host without zones still gives one (empty) zone, which the program leaves out.
    if (mesZones.empty())
        mesZones.push_back(std::make_shared<ZoneTexteurLocal>(this, QuilProtoTexteur::Zone{}));
    return modificationsEnAttente;
}

// A standing break is reported without a new lookup: only a reading of the zones can clear it.
bool AgentTexteurLocal::ConnexionEstRompue() {
    if (!estRompue)
        DonneHote();
    return estRompue;
}

// Appends without emptying the caller's list, and shares ownership, so zones handed out survive
// the next reading.
void AgentTexteurLocal::DonneZones(Zones& zones) {
    zones.insert(zones.end(), mesZones.begin(), mesZones.end());
}

void AgentTexteurLocal::ResynchroniseZones(Zones& nouvelles, const Zones&) {
    LisZones();
    DonneZones(nouvelles);
}

UniChaine AgentTexteurLocal::DonneNomApplication() {
    // The host is the program itself, whatever process asked.
    return DonneNomApplicationPourPid(static_cast<int>(::getpid()));
}

void AgentTexteurLocal::PrepareRequete(int usage) {
    if (usage >= kUsageCorrecteur && usage <= kUsageGuides)
        LisZones();
}

// Only module 0 is refused, and only while changes are pending; a failed reading counts as no
// pending change.
bool AgentTexteurLocal::AccepteRequete(const UniChaine&, const UniChaine&, int indiceModule) {
    const bool modificationsEnAttente = LisZones();
    return !(indiceModule == 0 && modificationsEnAttente);
}

void AgentTexteurLocal::ActualiseZones(int usage) {
    if (usage >= kUsageCorrecteur && usage <= kUsageGuides)
        LisZones();
}

void AgentTexteurLocal::AmeneTexteurAuPremierPlan() {
    if (estRompue)
        return;
    if (QuilProtoTexteur* hote = DonneHote()) {
        try {
            hote->AmeneApplicationDevant();
        } catch (...) {
            estRompue = true;
        }
    }
}

// The lookup bypasses DonneHote, so an absent host does not raise the flag here.
void AgentTexteurLocal::RompsLienCorrecteur() {
    // Told even when broken: a document still registered wants to know.
    QuilProtoTexteur* hote = monRegistre ? monRegistre->TrouveTexteurLocal(monNomTexteur) : nullptr;
    if (!hote)
        return;
    try {
        hote->RompsLienCorrecteur();
    } catch (...) {
    }
}

void AgentTexteurLocal::SynchroFinie() {
    if (estRompue)
        return;
    if (QuilProtoTexteur* hote = DonneHote()) {
        try {
            hote->SynchroFinie();
        } catch (...) {
            estRompue = true;
        }
    }
}

bool AgentTexteurLocal::TexteModifieDepuisSynchro() {
    if (estRompue)
        return false;
    QuilProtoTexteur* hote = DonneHote();
    if (!hote)
        return false;
    try {
        return hote->TexteModifieDepuisSynchro();
    } catch (...) {
        estRompue = true;
        return false;
    }
}

// Each end moves by its own delta: 10 to 14 with -2 and +3 becomes 8 to 17, in the zone and at the
// host.
void AgentTexteurLocal::DeplaceSelection(std::int32_t deltaDebut, std::int32_t deltaFin) {
    if (const auto zone = maZoneCourante.lock())
        zone->Selectionne(zone->DonneDebutSelection() + deltaDebut, zone->DonneFinSelection() + deltaFin);
}

// Returns the context around the selection, with the selection's place inside that context. For a
// selection from 40 to 45 whose context reports position 12, the outputs are 12 and 17. Both
// pointers may be null, and they are left untouched when the text comes back empty for want of a
// zone, host or context.
UniChaine AgentTexteurLocal::DonneTexte(std::int32_t* debut, std::int32_t* fin) {
    const auto zone = maZoneCourante.lock();
    if (!zone || estRompue)
        return UniChaine();
    QuilProtoTexteur* hote = DonneHote();
    if (!hote)
        return UniChaine();
    const std::int32_t debutSelection = zone->DonneDebutSelection();
    const std::int32_t finSelection = zone->DonneFinSelection();
    std::optional<QuilProtoTexteur::Contexte> contexte;
    try {
        contexte = hote->DonneContexte(debutSelection, finSelection, zone->DonneNumero());
    } catch (...) {
        contexte.reset();
    }
    if (!contexte) {
        estRompue = true;
        return UniChaine();
    }
    if (debut)
        *debut = contexte->position;
    if (fin)
        *fin = contexte->position + (finSelection - debutSelection);
    return std::move(contexte->texte);
}

void AgentTexteurLocal::RemplaceSelection(const UniChaine& mot) {
    const auto zone = maZoneCourante.lock();
    if (!zone)
        return;
    // Read before the replacement, as the new selection starts from it: a 6-unit word put over 10
    // to 14 ends up selected from 10 to 16.
    const std::int32_t debut = zone->DonneDebutSelection();
    if (!estRompue) {
        if (QuilProtoTexteur* hote = DonneHote()) {
            try {
                if (!hote->RemplacePlageTexte(debut, zone->DonneFinSelection(), mot))
                    estRompue = true;
            } catch (...) {
                estRompue = true;
            }
        }
    }
    // The word stands selected.
    zone->Selectionne(debut, debut + static_cast<std::int32_t>(mot.Longueur()));
}

// ---- Zones

ZoneTexteurLocal::ZoneTexteurLocal(AgentTexteurLocal* agent, const QuilProtoTexteur::Zone& zone)
    : monAgent(agent), monTexte(zone.texte), monNumero(zone.numero), monDebutSelection(zone.debutSelection),
      monFinSelection(zone.finSelection), estSujet(zone.estSujet) {}

// The zone's own copy of the text is not changed; the new text shows up in the zones of the next
// reading.
void ZoneTexteurLocal::RemplaceTexte(std::int32_t debut, std::int32_t fin, const UniChaine& texte, bool) {
    if (monAgent->EstRompue())
        return;
    QuilProtoTexteur* hote = monAgent->DonneHote();
    if (!hote)
        return;
    try {
        // The host replaces in the zone last selected: a correction is checked (and so selected) first.
        if (!hote->RemplacePlageTexte(debut, fin, texte))
            monAgent->Romps();
    } catch (...) {
        monAgent->Romps();
    }
}

sdd::ChaineNAvecAttributs ZoneTexteurLocal::DonneTexte() {
    return sdd::ChaineNAvecAttributs(sdd::ChaineN::DepuisUniChaine(monTexte, UniChaine::kUTF8));
}

bool ZoneTexteurLocal::PeutCorriger(std::int32_t debut, std::int32_t fin, const UniChaine& attendu, bool) {
    // Selecting comes first because it makes this zone the current one on both sides; it can also
    // break the connection, hence the test after it.
    Selectionne(debut, fin);
    if (monAgent->EstRompue())
        return false;
    QuilProtoTexteur* hote = monAgent->DonneHote();
    if (!hote)
        return false;
    try {
        return hote->PeutCorrigerPlage(debut, fin, attendu);
    } catch (...) {
        return false;
    }
}

void ZoneTexteurLocal::Selectionne(std::int32_t debut, std::int32_t fin) {
    // Recorded before the test, so the local selection follows even when the host can't be told.
    MetsSelection(debut, fin);
    if (monAgent->EstRompue())
        return;
    // shared_from_this needs a zone already owned by a shared pointer, as those built by LisZones
    // are.
    monAgent->MetsZoneCourante(shared_from_this());
    QuilProtoTexteur* hote = monAgent->DonneHote();
    if (!hote)
        return;
    try {
        if (!hote->SelectionnePlage(debut, fin, monNumero))
            monAgent->Romps();
    } catch (...) {
        monAgent->Romps();
    }
}
