/*
 * Reads, selects and rewrites text held by a host object, found either in the program's own
 * registry or over a connection kept by name. Initialise must come first: it fixes the host name,
 * the process id and whether the host offers zones or is read as one plain text. A request then
 * passes AccepteRequete and PrepareRequete, which copy the host's zones into zonesHote or read its
 * length and selection. Later operations fetch the host again through DonneProxy and share the
 * rompue flag, which a failed exchange sets. Zones call back into the agent through a raw pointer,
 * so the destructor detaches those it still lists.
 */
#include "connecteur-cocoa/TexteurCocoa.h"

#include "connecteur-cocoa/TraductionMissivel.h"
#include "connecteur-cocoa/UtilInterfaceAgentTexteur.h"
#include "fondrel/Alertes.h"
#include "processus/UtilitairesProcessus.h"
#include "vitrane/noyau/ImageCommune.h"

#include <cstdlib>
#include <exception>
#include <string_view>
#include <utility>

namespace {

constexpr std::u16string_view kPrefixeCourrielMail = u"Mail-";
constexpr std::u16string_view kPrefixeCourrielOutlook = u"Microsoft Outlook-";

// The parts of a name between its hyphens.
std::vector<UniChaine> Parties(const UniChaine& nom) {
    // The result has at least one part, which lets callers use front(): an empty name gives one
    // empty part, and "a--b" gives "a", "" and "b".
    std::vector<UniChaine> parties;
    const std::u16string_view vue = nom.Vue();
    std::size_t debut = 0;
    while (true) {
        const std::size_t tiret = vue.find(u'-', debut);
        const std::size_t fin = tiret == std::u16string_view::npos ? vue.size() : tiret;
        parties.emplace_back(std::u16string(vue.substr(debut, fin - debut)).c_str(),
                             static_cast<long>(fin - debut));
        if (tiret == std::u16string_view::npos)
            return parties;
        debut = tiret + 1;
    }
}

bool RepondA(QuilProtoTexteur& hote, MessageTexteur message) {
    return hote.RepondA(message);
}

} // namespace

// ---- Construction

TexteurCocoa::TexteurCocoa(const UniChaine& identificateur, EnvironnementTexteurCocoa& environnement)
    : InterfaceTexteur(identificateur), monEnvironnement(environnement) {}

// The farewell may have to open a connection and can throw, and an exception leaving a destructor
// would end the process, hence the catch. A link already broken is told nothing.
TexteurCocoa::~TexteurCocoa() {
    if (!rompue) {
        try {
            if (QuilProtoTexteur* hote = DonneProxy(); hote && RepondA(*hote, MessageTexteur::TexteurMeurt))
                hote->TexteurMeurt();
        } catch (...) {
            // The host may be gone already: nothing to tell it.
        }
    }
    zoneCourante = nullptr;
    // Zones the program still holds must not reach a deleted agent.
    for (const std::shared_ptr<TexteurCocoaZone>& zone : zonesHote)
        zone->agent = nullptr;
    zonesHote.clear();
    proxies.clear();
}

bool TexteurCocoa::EstNomLocal(const UniChaine& nom) {
    if (EstNomTexteurLocal(nom))
        return true;
    // Second way to be local: the name starts with the last dotted component of the application
    // identifier, so with "a.b.Foo" the name "Foo-12" is local. DonneProxy tests only
    // EstNomTexteurLocal, so a name that is local by this prefix alone is still reached through a
    // connection.
    const std::string_view identifiant = kIdentifiantApplicationQuillane;
    const std::size_t point = identifiant.rfind('.');
    const UniChaine dernier = UniChaine::DepuisUTF8(
        std::string(point == std::string_view::npos ? identifiant : identifiant.substr(point + 1)));
    return nom.CommencePar(dernier);
}

void TexteurCocoa::Initialise(std::int32_t lePid, const UniChaine& leTitre,
                              const UniChaine& lIdentifiantTexte) {
    ImplAgentTexteur::Initialise(lePid, leTitre, lIdentifiantTexte);
    nomDocument = leTitre;
    nomHote = lIdentifiantTexte;
    // "Mail-1234-…": the host's process is the second part. A document of the program keeps the
    // request's process.
    if (!EstNomTexteurLocal(nomHote)) {
        // "Mail-1234-7" splits into three parts and sets pid to 1234, while "Mail-1234" has only
        // two and leaves pid as it was. A second part that is not a number gives 0.
        const std::vector<UniChaine> parties = Parties(nomHote);
        if (parties.size() >= 3)
            pid = std::atoi(parties[1].EnUTF8().c_str());
    }
    // The process id must be settled before this call, since connecting to the host passes it
    // along.
    EtablisConnexion();
    const UniChaine application = monEnvironnement.DonneIdentifiantApplication(pid);
    nisus = application == UniChaine("com.nisus.NisusWriterExpress") ||
            application == UniChaine("com.nisus.NisusWriter");
}

void TexteurCocoa::EtablisConnexion() {
    nomConnexion = nomHote.EnUTF8();
    // With an empty name the flags keep their defaults: not local, no mail facet, generic reading.
    if (nomConnexion.empty())
        return;
    local = EstNomLocal(nomHote);
    // The match is on the exact start of the name, hyphen included, and decides whether the agent
    // offers its mail facet.
    courrielleur =
        nomHote.Vue().starts_with(kPrefixeCourrielMail) || nomHote.Vue().starts_with(kPrefixeCourrielOutlook);
    // This one answer chooses between zones and generic reading for the agent's later calls;
    // nothing here sets generique back to true. A host that cannot be reached now therefore leaves
    // the agent generic.
    if (QuilProtoTexteur* hote = DonneProxy();
        hote && RepondA(*hote, MessageTexteur::ChercheLesZonesACorriger))
        generique = false;
}

// ---- The host

QuilProtoTexteur* TexteurCocoa::DonneProxy() {
    if (nomHote.EstVide())
        return nullptr;
    // A local host is looked up at each call and does not enter proxies, so OublieProxy has no
    // effect on it.
    if (EstNomTexteurLocal(nomHote))
        return monEnvironnement.TrouveHoteLocal(nomHote);
    const std::u16string cle(nomHote.Vue());
    // The pointer returned belongs to the connection in the map. It must not be used after
    // OublieProxy, or after a later call has replaced a connection that is no longer valid.
    if (const auto trouve = proxies.find(cle); trouve != proxies.end() && trouve->second->EstValide())
        return &trouve->second->Hote();
    std::unique_ptr<ConnexionHoteTexteur> connexion = monEnvironnement.ConnecteHote(nomHote, pid);
    if (!connexion)
        return nullptr;
    // Taken before the move: the move hands over ownership of the connection but leaves the object
    // where it is, so the pointer stays good. Storing it destroys any stale connection under the
    // same name.
    QuilProtoTexteur* hote = &connexion->Hote();
    proxies[cle] = std::move(connexion);
    return hote;
}

void TexteurCocoa::OublieProxy() {
    proxies.erase(std::u16string(nomHote.Vue()));
}

// Leaves rompue alone: breaking the link on false is up to the caller, as SurHote,
// RemplaceSelection and the zones do.
bool TexteurCocoa::RemplaceDansHote(std::int32_t debut, std::int32_t fin, const UniChaine& texte) {
    QuilProtoTexteur* hote = DonneProxy();
    bool reussi = false;
    if (hote) {
        // A host without the first message gets the same positions with the text as UTF-8; debut
        // and fin are not converted.
        if (hote->RepondA(MessageTexteur::RemplacePlageTexte))
            reussi = hote->RemplacePlageTexte(debut, fin, texte);
        else
            reussi = hote->RemplacePlageTexteUTF8(debut, fin, texte.EnUTF8());
    }
    if (!reussi)
        OublieProxy();
    return reussi;
}

bool TexteurCocoa::SelectionneDansHote(std::int32_t debut, std::int32_t fin, std::int32_t numeroZone) {
    QuilProtoTexteur* hote = DonneProxy();
    if (!hote)
        return false;
    // The fallback message has no place for the zone number, so such a host receives the bare
    // range.
    const bool selectionne = hote->RepondA(MessageTexteur::SelectionnePlage)
                                 ? hote->SelectionnePlage(debut, fin, numeroZone)
                                 : hote->SelectionnePlageTexte(debut, fin);
    if (!selectionne)
        return false;
    // For Nisus the selection alone counts as success, and the host is not asked to scroll to it.
    return nisus || hote->RendSelectionVisible();
}

// ---- Zones

void TexteurCocoa::ViderZones() {
    // zoneCourante points into zonesHote without owning, so it is reset along with the list and
    // cannot dangle.
    zoneCourante = nullptr;
    zonesHote.clear();
}

bool TexteurCocoa::LisZones() {
    // Kept zones answer what their reading found: a clean text is never refused for them.
    if (zonesLues)
        return suiviDesModificationsLu;
    // Gives a host that failed earlier a new chance. Kept zones return above, so a link broken
    // during a correction stays broken until FinCorrection permits another reading.
    rompue = false;
    ViderZones();
    suiviDesModificationsLu = false;
    QuilProtoTexteur* hote = DonneProxy();
    if (!hote) {
        rompue = true;
        return false;
    }
    // A host without zones is not a failure: the list stays empty and the link stays whole.
    if (!hote->RepondA(MessageTexteur::ChercheLesZonesACorriger))
        return false;
    // Sent before the zones are fetched, because a later change would not touch the copies taken
    // below.
    if (hote->RepondA(MessageTexteur::MetsExclureTexteRepris))
        hote->MetsExclureTexteRepris(LisExclusionTexteRepris());
    const std::vector<QuilProtoTexteur::Zone> zones = hote->ChercheLesZonesACorriger();
    bool suivi = false;
    for (const QuilProtoTexteur::Zone& lue : zones) {
        auto zone = std::make_shared<TexteurCocoaZone>(this);
        suivi = lue.suiviDesModifications;
        zone->texte = lue.texte;
        zone->debutSelection = lue.debutSelection;
        zone->finSelection = lue.finSelection;
        zone->longueurDeclaree = lue.longueur;
        zone->numero = lue.numero;
        zone->sujet = lue.estSujet;
        // If several zones carry a selection, the last one wins; if none does, zoneCourante stays
        // null and DonneTexte answers an empty text. The raw pointer survives the move below,
        // which transfers ownership but not the zone.
        if (lue.aUneSelection)
            zoneCourante = zone.get();
        zonesHote.push_back(std::move(zone));
    }
    if (zones.empty()) {
        // One empty zone, which the program leaves out.
        auto vide = std::make_shared<TexteurCocoaZone>(this);
        // The members default to -1, so an empty but valid selection has to be set explicitly.
        vide->numero = 0;
        vide->debutSelection = 0;
        vide->finSelection = 0;
        vide->longueurDeclaree = 0;
        zonesHote.push_back(std::move(vide));
    }
    // Reached only after a complete reading, so a missing host or an exception leaves the next
    // call free to try again. Zones of a local text are read anew at each call.
    if (!local)
        zonesLues = true;
    suiviDesModificationsLu = suivi;
    return suivi;
}

void TexteurCocoa::DonneZones(Zones& zones) {
    if (generique) {
        ImplAgentTexteur::DonneZones(zones);
        return;
    }
    // Appends shared pointers, so the program can keep a zone alive after ViderZones has dropped
    // it from the list.
    zones.insert(zones.end(), zonesHote.begin(), zonesHote.end());
}

void TexteurCocoa::ActualiseZones(int usage) {
    if (usage < kUsageCorrecteur || usage > kUsageGuides)
        return;
    try {
        // If fetching the zones throws, the old ones are already gone and zonesLues is still
        // false, so the next call reads again.
        LisZones();
    } catch (...) {
    }
}

void TexteurCocoa::FinCorrection() {
    // Only the permission to reuse the reading ends here: zonesHote keeps its zones until the next
    // reading, though none of them is current any more.
    zonesLues = false;
    zoneCourante = nullptr;
}

// ---- Requests

bool TexteurCocoa::AccepteRequete(const UniChaine&, const UniChaine&, int indiceModule) {
    // The reading comes first because its answer decides the refusal below. For a host that is not
    // local, the same zones then serve PrepareRequete without a second exchange.
    const bool modificationsEnAttente = LisZones();
    if (indiceModule == 0 && modificationsEnAttente) {
        monEnvironnement.AfficheAlerte(
            DAlerteInfo::kTypeDialogueAvertissement,
            _TrD(DomaineTraductionMissivel,
                 "Le Correcteur ne peut corriger un texte comportant des modifications en "
                 "attente d'acceptation."),
            _TrD(DomaineTraductionMissivel,
                 "Veuillez accepter ou rejeter les modifications avant de relancer le Correcteur."));
        return false;
    }
    // VerifieLimiteOutlook relies on this identifier, so AccepteRequete has to run before
    // PrepareRequete for its alert to appear. A missing host does not refuse the request.
    QuilProtoTexteur* hote = DonneProxy();
    if (hote && hote->RepondA(MessageTexteur::DonneIdAgentTexteur))
        idAgentTexteur = hote->DonneIdAgentTexteur();
    return true;
}

void TexteurCocoa::PrepareCorrecteur() {
    if (generique) {
        ViderZones();
        LisEtatTexte();
    }
    LisZones();
}

void TexteurCocoa::PrepareOuvrages() {
    if (generique) {
        ViderZones();
        LisEtatTexte();
        return;
    }
    // Zones that AccepteRequete has just read and kept are used as they are.
    if (!zonesLues) {
        ViderZones();
        LisZones();
    }
}

void TexteurCocoa::PrepareRequete(int usage) {
    try {
        if (usage == kUsageCorrecteur)
            PrepareCorrecteur();
        else if (usage == kUsageDictionnaires || usage == kUsageGuides)
            PrepareOuvrages();
    } catch (...) {
    }
    // Runs even when the preparation threw, on whatever zones are left in the list.
    VerifieLimiteOutlook(usage);
}

void TexteurCocoa::VerifieLimiteOutlook(int usage) {
    if (idAgentTexteur != UniChaine(kIdAgentOutlook))
        return;
    bool alerte = false;
    std::int32_t position = 0;
    for (const std::shared_ptr<TexteurCocoaZone>& zone : zonesHote) {
        // Only zone number 1 is checked, and only from 65000 units on: a text of exactly 64999 is
        // within the limit.
        if (zone->numero != 1 || zone->texte.Longueur() <= kLimiteOutlook)
            continue;
        const std::int32_t debutAvant = zone->debutSelection;
        if (zone.get() == zoneCourante) {
            if (usage == kUsageCorrecteur) {
                // With text past the limit, a selection 100 to 200 passes, 100 to 65000 alerts,
                // and a bare caret alerts wherever it stands.
                alerte = zone->finSelection > kLimiteOutlook || zone->debutSelection == zone->finSelection;
            } else if (usage == kUsageDictionnaires) {
                alerte = zone->debutSelection > kLimiteOutlook;
                const auto longueur = static_cast<std::int32_t>(zone->texte.Longueur());
                // Brings the kept selection back inside the copied text, without telling the host:
                // with 65000 units, 70000 to 70010 becomes 65000 to 65000. The alert was decided
                // just above, on the start before this change.
                if (zone->debutSelection > longueur)
                    zone->debutSelection = longueur;
                if (zone->finSelection > longueur)
                    zone->finSelection = longueur;
            }
        } else if (usage == kUsageCorrecteur) {
            alerte = zone->finSelection > kLimiteOutlook;
        }
        position = debutAvant;
        // In request mode a corrector call alerts for an overlong zone whatever its selection. The
        // guides usage raises no alert on any path.
        if (!alerte)
            alerte = usage == kUsageCorrecteur && modeRequete;
    }
    if (!alerte)
        return;
    // position is the start before clamping: a corrector request with its caret at 70000 is titled
    // "Texte non accessible", one with its caret at 10 "Correction écourtée".
    const UniChaine titre = usage != kUsageCorrecteur || position > kLimiteOutlook
                                ? _TrD(DomaineTraductionMissivel, "Texte non accessible")
                                : _TrD(DomaineTraductionMissivel, "Correction écourtée");
    UniChaine message = usage == kUsageCorrecteur
                            ? _TrD(DomaineTraductionMissivel,
                                   "Ce courriel est plus long que ce qu’Outlook peut transmettre à "
                                   "Quillane; seuls les premiers 65 000 caractères seront vérifiés.")
                            : _TrD(DomaineTraductionMissivel,
                                   "Votre sélection se trouve au-delà de la limite des 65 000 caractères "
                                   "qu’Outlook peut transmettre à Quillane.");
    message = message + UniChaine(u"\n\n") +
              _TrD(DomaineTraductionMissivel,
                   "Pour plus d’information, voir l’élément «Questions...» du menu «Aide» d’Quillane.");
    monEnvironnement.AfficheAlerte(DAlerteInfo::kTypeDialogueErreur, titre, message);
}

// ---- State of the host

bool TexteurCocoa::ConnexionEstRompue() {
    SurHote([this] {
        QuilProtoTexteur* hote = DonneProxy();
        // The empty range is a cheap probe: an empty text still counts as an answer, and only a
        // missing one breaks the link.
        return hote && hote->DonnePlage(0, 0) && hote->AmeneFenetreDevant();
    });
    return rompue;
}

void TexteurCocoa::LisEtatTexte() {
    SurHote([this] {
        QuilProtoTexteur* hote = DonneProxy();
        // -1 stands for a missing host, so the test below treats it like a negative length from
        // the host; both break the link.
        longueurTexte = hote ? hote->DonneLongueurTexte() : -1;
        if (longueurTexte < 0)
            return false;
        const std::optional<QuilProtoTexteur::Selection> selection = hote->DonneSelection();
        if (!selection)
            return false;
        debutSelection = selection->debut;
        finSelection = selection->fin;
        // With a length of 100, a selection 90 to 120 is kept as 90 to 100.
        if (finSelection > longueurTexte)
            finSelection = longueurTexte;
        return true;
    });
}

bool TexteurCocoa::TexteModifieDepuisSynchro() {
    // A host that cannot tell counts as changed.
    bool modifie = false;
    // If the link is broken, the host is missing or the call throws, modifie keeps its false; only
    // a reachable host can yield true.
    SurHote([this, &modifie] {
        QuilProtoTexteur* hote = DonneProxy();
        if (!hote)
            return false;
        modifie = !hote->RepondA(MessageTexteur::TexteModifieDepuisSynchro) || hote->TexteModifieDepuisSynchro();
        return true;
    });
    return modifie;
}

void TexteurCocoa::SynchroFinie() {
    SurHote([this] {
        QuilProtoTexteur* hote = DonneProxy();
        if (!hote)
            return false;
        // A host that does not know this message is no failure, so the link stays whole.
        if (hote->RepondA(MessageTexteur::SynchroFinie))
            hote->SynchroFinie();
        return true;
    });
}

void TexteurCocoa::RompsLienCorrecteur() {
    QuilProtoTexteur* hote = DonneProxy();
    if (hote && hote->RepondA(MessageTexteur::RompsLienCorrecteur))
        hote->RompsLienCorrecteur();
}

void TexteurCocoa::AmeneTexteurAuPremierPlan() {
    if (pid != 0 && !local) {
        ImplAgentTexteur::AmeneTexteurAuPremierPlan();
        return;
    }
    SurHote([this] {
        // A missing host is passed over here without breaking the link; only an exception does
        // that.
        if (QuilProtoTexteur* hote = DonneProxy())
            hote->AmeneApplicationDevant();
        return true;
    });
}

void TexteurCocoa::DonneIcone(ImageCommune& icone) {
    if (local) {
        icone = ImageCommune::Nommee("Quillane20px");
        return;
    }
    ImplAgentTexteur::DonneIcone(icone);
}

// ---- Texts

sdd::UniChaineAvecAttributs TexteurCocoa::TexteDePlage(std::int32_t debut, std::int32_t fin,
                                                       bool exclureTexteRepris, bool avecStyles) {
    if (fin < debut)
        return sdd::UniChaineAvecAttributs();
    QuilProtoTexteur* hote = DonneProxy();
    if (hote && hote->RepondA(MessageTexteur::MetsExclureTexteRepris))
        hote->MetsExclureTexteRepris(exclureTexteRepris);
    // Tried before rompue is looked at; the flag only holds back the plain reading further down.
    if (avecStyles && hote && hote->RepondA(MessageTexteur::DonneTexteAvecAttributs)) {
        const std::optional<UniChaine> message = hote->DonneTexteAvecAttributs(debut, fin);
        if (message) {
            try {
                UniChaine nom;
                return ConvertisEnUTF16(
                    UtilInterfaceAgentTexteur::LisMessageChaineAvecAttributs(*message, nom));
            } catch (const std::exception&) {
                // A malformed message counts as no answer.
            }
        }
        // Reached when the host gave no styled text or a malformed one. This destroys a bus
        // connection and with it the target of hote, which is why the plain reading below calls
        // DonneProxy again.
        OublieProxy();
    }
    if (rompue)
        return sdd::UniChaineAvecAttributs();
    try {
        QuilProtoTexteur* hotePlage = DonneProxy();
        std::optional<UniChaine> texte = hotePlage ? hotePlage->DonnePlage(debut, fin) : std::nullopt;
        // An absent value means failure and breaks the link; an empty text is a valid answer.
        if (!texte) {
            rompue = true;
            OublieProxy();
            return sdd::UniChaineAvecAttributs();
        }
        return sdd::UniChaineAvecAttributs(std::move(*texte));
    } catch (...) {
        rompue = true;
        return sdd::UniChaineAvecAttributs();
    }
}

sdd::UniChaineAvecAttributs TexteurCocoa::DonneTexteAvecStyles(std::int32_t debut, std::int32_t fin) {
    return TexteDePlage(debut, fin, LisExclusionTexteRepris(), true);
}

void TexteurCocoa::DonneContexte(std::int32_t* debut, std::int32_t* fin, UniChaine& texte,
                                 std::int32_t* position, std::int32_t* finPosition) {
    // Emptied first so that each early return leaves an empty text; the two output positions are
    // then not written.
    texte = UniChaine();
    if (rompue)
        return;
    const std::int32_t numeroZone = zoneCourante ? zoneCourante->numero : 0;
    const std::int32_t de = *debut;
    const std::int32_t a = *fin;
    if (a < de)
        return;
    try {
        QuilProtoTexteur* hote = DonneProxy();
        std::optional<QuilProtoTexteur::Contexte> contexte;
        // Goes from the richest answer to the poorest: context for a range in a zone, context for
        // a range alone, then the bare range, whose position is 0.
        if (!hote) {
            contexte.reset();
        } else if (hote->RepondA(MessageTexteur::DonneContexte)) {
            contexte = hote->DonneContexte(de, a, numeroZone);
        } else if (hote->RepondA(MessageTexteur::DonneContexteMot)) {
            contexte = hote->DonneContexteMot(de, a);
        } else if (std::optional<UniChaine> plage = hote->DonnePlage(de, a)) {
            contexte = QuilProtoTexteur::Contexte{std::move(*plage), 0};
        }
        if (!contexte) {
            rompue = true;
            OublieProxy();
            return;
        }
        // The outputs count from the start of the returned text, not of the zone. For the range
        // 120 to 125 with a context position of 20, they are 20 and 125 + 20 - 120 = 25.
        texte = std::move(contexte->texte);
        *position = contexte->position;
        *finPosition = a + contexte->position - de;
    } catch (...) {
        rompue = true;
        texte = UniChaine();
    }
}

UniChaine TexteurCocoa::DonneTexte(std::int32_t* debut, std::int32_t* fin) {
    if (generique)
        return ImplAgentTexteur::DonneTexte(debut, fin);
    if (!zoneCourante)
        return UniChaine();
    std::int32_t position = 0;
    std::int32_t finPosition = 0;
    UniChaine texte;
    // The zone's selection goes in, and the caller's pointers only receive positions; null ones
    // are replaced by locals because DonneContexte writes through them unchecked.
    DonneContexte(&zoneCourante->debutSelection, &zoneCourante->finSelection, texte,
                  debut ? debut : &position, fin ? fin : &finPosition);
    return texte;
}

UniChaine TexteurCocoa::DonneTexteCourriel(const UniChaine&) {
    UniChaine resultat;
    QuilProtoTexteur* hote = DonneProxy();
    // Always true here, whatever the setting; LisZones and TexteDePlage send their own value
    // before they read.
    if (hote && hote->RepondA(MessageTexteur::MetsExclureTexteRepris))
        hote->MetsExclureTexteRepris(true);
    if (!rompue) {
        if (QuilProtoTexteur* hoteCourriel = DonneProxy())
            resultat = hoteCourriel->DonneTexteCourriel();
    }
    // An empty mail looks the same as a failed reading, so the connection is dropped either way,
    // but rompue is not set.
    if (resultat.EstVide())
        OublieProxy();
    return resultat;
}

bool TexteurCocoa::EnvoieCourrielParWebSocket() {
    // "Mail-1234-7" gives "QuillaneMail".
    const UniChaine texteur = UniChaine("Quillane") + Parties(nomHote).front();
    return monEnvironnement.EnvoieCourrielParWebSocket(nomHote, texteur);
}

// ---- Selections and replacements

void TexteurCocoa::SelectionnePlage(std::int32_t debut, std::int32_t fin) {
    // Stored before the exchange, so the kept selection follows the request even when the link is
    // broken.
    debutSelection = debut;
    finSelection = fin;
    SurHote([&] { return SelectionneDansHote(debut, fin, -1); });
}

void TexteurCocoa::RemplacePlage(std::int32_t debut, std::int32_t fin, std::int32_t, const UniChaine& texte,
                                 bool) {
    SurHote([&] { return RemplaceDansHote(debut, fin, texte); });
}

void TexteurCocoa::RemplaceSelectionTexte(const UniChaine& texte) {
    SurHote([&] {
        QuilProtoTexteur* hote = DonneProxy();
        // The host's present selection is asked for, since the one kept here may be out of date.
        const std::optional<QuilProtoTexteur::Selection> selection =
            hote ? hote->DonneSelection() : std::nullopt;
        if (!selection)
            return false;
        debutSelection = selection->debut;
        finSelection = selection->fin;
        return RemplaceDansHote(debutSelection, finSelection, texte);
    });
}

bool TexteurCocoa::PeutCorrigerPlage(std::int32_t debut, std::int32_t fin, const UniChaine& attendu) {
    if (rompue)
        return false;
    QuilProtoTexteur* hote = DonneProxy();
    // Refuses without breaking the link, unlike a range that cannot be read below.
    if (!hote)
        return false;
    if (hote->RepondA(MessageTexteur::PeutCorrigerPlage))
        return hote->PeutCorrigerPlage(debut, fin, attendu);
    // A host that cannot tell: the range must still hold what the corrector saw, so that a text
    // changed since the detection is never overwritten.
    if (fin < debut)
        return false;
    // If "le chat" becomes "xle chat", the range 3 to 7 holds " cha" instead of "chat", and the
    // correction is refused.
    const std::optional<UniChaine> actuel = hote->DonnePlage(debut, fin);
    if (!actuel) {
        rompue = true;
        OublieProxy();
        return false;
    }
    return *actuel == attendu;
}

void TexteurCocoa::DeplaceSelection(std::int32_t deltaDebut, std::int32_t deltaFin) {
    if (generique) {
        ImplAgentTexteur::DeplaceSelection(deltaDebut, deltaFin);
        return;
    }
    if (!zoneCourante)
        return;
    TexteurCocoaZone* zone = zoneCourante;
    // The shift applies to the zone's kept selection, not the host's: 10 to 15 with -2 and 3
    // becomes 8 to 18.
    zone->Selectionne(zone->debutSelection + deltaDebut, zone->finSelection + deltaFin);
}

void TexteurCocoa::RemplaceSelection(const UniChaine& mot) {
    if (generique) {
        ImplAgentTexteur::RemplaceSelection(mot);
        return;
    }
    TexteurCocoaZone* zone = zoneCourante;
    if (!zone)
        return;
    if (!rompue) {
        try {
            QuilProtoTexteur* hote = DonneProxy();
            // Asked to refresh the agent's own selection and to prove that the host answers; the
            // range replaced below is the zone's.
            const std::optional<QuilProtoTexteur::Selection> selection =
                hote ? hote->DonneSelection() : std::nullopt;
            if (!selection) {
                rompue = true;
                return;
            }
            debutSelection = selection->debut;
            finSelection = selection->fin;
            if (!RemplaceDansHote(zone->debutSelection, zone->finSelection, mot))
                rompue = true;
        } catch (...) {
            rompue = true;
        }
    }
    // The word stands selected.
    zone->Selectionne(zone->debutSelection, zone->debutSelection + static_cast<std::int32_t>(mot.Longueur()));
}

// ---- Zones of a host

void TexteurCocoaZone::RemplaceTexte(std::int32_t debut, std::int32_t fin, const UniChaine& nouveau, bool) {
    // agent is null once the agent has been destroyed while the program still held this zone.
    if (!agent || agent->EstRompue())
        return;
    try {
        if (!agent->RemplaceDansHote(debut, fin, nouveau))
            agent->Romps();
    } catch (...) {
        agent->Romps();
    }
}

sdd::ChaineNAvecAttributs TexteurCocoaZone::DonneTexte() {
    // Converts the copy taken at the reading, so later changes in the host do not show here.
    return sdd::ChaineNAvecAttributs(sdd::ChaineN::DepuisUniChaine(texte, UniChaine::kUTF8));
}

bool TexteurCocoaZone::PeutCorriger(std::int32_t debut, std::int32_t fin, const UniChaine& attendu, bool) {
    // Moves the host's selection and makes this zone current even if the answer turns out false.
    // If selecting breaks the link, PeutCorrigerPlage refuses.
    Selectionne(debut, fin);
    return agent && agent->PeutCorrigerPlage(debut, fin, attendu);
}

void TexteurCocoaZone::Selectionne(std::int32_t debut, std::int32_t fin) {
    // The positions are kept even without an agent or with a broken link, so the program reads
    // back what it asked for.
    debutSelection = debut;
    finSelection = fin;
    if (!agent || agent->EstRompue())
        return;
    try {
        const bool reussi = agent->SelectionneDansHote(debut, fin, numero);
        // The zone becomes current even when the host refused the selection, but not when the call
        // threw.
        agent->MetsZoneCourante(this);
        if (!reussi)
            agent->Romps();
    } catch (...) {
        agent->Romps();
    }
}
