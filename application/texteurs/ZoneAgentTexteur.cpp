/*
 * Copies the text of one host zone, decides which part of it to correct, writes corrections back,
 * and finds that part again once the text has been re-read. CalculeEtendue sets the range and its
 * state from the host's selection; a wrapper built for a re-read text takes them from its
 * predecessor through Resynchronise, which aligns old and new sentences window by window until
 * both ends are found, the text is used up or time runs out. Remplace checks a correction against
 * the copy, then asks the zone, and only then writes to host and copy alike. EcrisDansZoneDocument
 * wraps it and turns refusals into alerts.
 */
#include "application/texteurs/ZoneAgentTexteur.h"

#include "application/texteurs/AgentTexteur.h"
#include "application/texteurs/ExceptionTraiteDetection.h"
#include "application/modules/PhraseCorrecteur.h"
#include "connecteur-cocoa/interfaces/InterfaceAgentTexteur.h"
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/InfoUniCaractere.h"
#include "fondrel/Synchro.h"
#include "fondrel/Traduction.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/Segmenteur.h"

#include <algorithm>
#include <deque>
#include <iostream>

ExceptionTraiteDetection::~ExceptionTraiteDetection() = default;

namespace {

// Marks that the host keeps in its text for objects (footnotes, fields) and that a correction must
// neither cross nor touch.
constexpr char16_t kMarqueObjet = 0x0007;
constexpr char16_t kMarqueObjet2 = 0x0011;

// Widths in UTF-16 units, counting the replaced range itself: a range of five units or more gets
// no added context from the first try, and one of two or more gets none from the second.
constexpr int kLargeurContexte = 5;
constexpr int kLargeurContexteReduite = 2;
// Limits how far back from a caret the sentence start is looked for, so that the cost does not
// grow with the length of the text before it.
constexpr int kEtendueRechercheDebut = 1024;

bool EstMarqueObjet(char16_t c) {
    return c == kMarqueObjet || c == kMarqueObjet2;
}

bool EstSurrogatHaut(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool EstSurrogatBas(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// `position` falls between the two units of one character.
bool CoupeUnCaractere(const UniChaine& texte, int position) {
    return position > 0 && position < texte.Longueur() && EstSurrogatHaut(texte[position - 1]) &&
           EstSurrogatBas(texte[position]);
}

// Units of the character that starts at `position` (1, or 2 for a surrogate pair).
int LongueurCaractereA(const UniChaine& texte, int position) {
    return CoupeUnCaractere(texte, position + 1) ? 2 : 1;
}

// Units of the character that ends at `position`.
int LongueurCaractereAvant(const UniChaine& texte, int position) {
    return CoupeUnCaractere(texte, position - 1) ? 2 : 1;
}

// Errors of the connector's zone while it answers a question the corrector can do without: its own
// module errors are written out, a null pointer is a fault of the program and goes on.
template <class R, class F> R DemandeALaZone(R neutre, F&& appel) {
    try {
        // This clause has to come before the catch-all, which would otherwise swallow the null
        // pointer fault and return `neutre`.
        return appel();
    } catch (const sdd::exceptions::PointeurInvalide&) {
        throw;
    } catch (const sdd::exceptions::ExceptionModuleQuillane& e) {
        std::cerr << e.MessageComplet().EnUTF8() << '\n';
    } catch (...) {
    }
    return neutre;
}

} // namespace

// ---------------------------------------------------------------------------------------------------

ZoneAgentTexteur::ZoneAgentTexteur(AgentTexteur* leProprietaire,
                                   const std::shared_ptr<InterfaceZoneDeTexte>& laZone)
    : proprietaire(leProprietaire), zone(laZone) {
    // Has to come before the first use of the zone. The calls below are not wrapped in
    // DemandeALaZone, so an error while the text is read leaves the constructor and no half-filled
    // wrapper remains.
    sdd::exceptions::VerifiePointeur(zone.get(), "ZoneAgentTexteur: zone nulle");
    estSujet = zone->EstSujet();
    sdd::ChaineNAvecAttributs texte = zone->DonneTexte();
    // The agent adjusts the styled text before the plain copy is taken from it, so both copies
    // hold the same adjusted text and positions agree between them.
    if (proprietaire && proprietaire->DonneAgent())
        proprietaire->DonneAgent()->AjusteTexteLu(texte);
    monTexteStyle = std::move(texte);
    monTexte = monTexteStyle.DonneTexte().EnUniChaine();
}

ZoneAgentTexteur::~ZoneAgentTexteur() = default;

// When this is false, line breaks join the protected characters: Remplace refuses a range that
// holds one, and neither a context nor a widened insertion may take one in.
bool ZoneAgentTexteur::PermetModification() const {
    return !proprietaire || proprietaire->PermetModification();
}

void ZoneAgentTexteur::PrendsTexteEntier() {
    monEtat = kEtatTexteEntier;
    monDebut = 0;
    monFin = DonneLongueur();
}

// Each bound is clamped as it is read, the end against the start already clamped, so 0 <= s <= e
// <= length holds before the text is indexed. If the end cannot be read it falls back to s, which
// makes the selection a caret; if the start cannot be read it becomes 0.
void ZoneAgentTexteur::CalculeEtendue() {
    const int longueur = DonneLongueur();
    if (proprietaire && proprietaire->EstModeRequete()) {
        PrendsTexteEntier();
        return;
    }
    int s = DemandeALaZone(0, [&] { return static_cast<int>(zone->DonneDebutSelection()); });
    s = std::min(std::max(s, 0), longueur);
    int e = DemandeALaZone(s, [&] { return static_cast<int>(zone->DonneFinSelection()); });
    e = std::min(std::max(e, s), longueur);

    const std::u16string_view texte = monTexte.Vue();
    auto queDesBlancs = [&](int de, int a) {
        return std::all_of(texte.begin() + de, texte.begin() + a, [](char16_t c) { return EstBlanc(c); });
    };
    if (s != e) {
        monEtat = kEtatSelection;
        monDebut = s;
        monFin = e;
    } else {
        // A caret: from the start of its sentence to the end.
        monEtat = kEtatSelectionVide;
        monFin = longueur;
        // The sentence search sees only the text from `fenetre` on, so positions are shifted on
        // the way in and back. With the caret at 3000, the window starts at 1976 and the search
        // starts from 1023; an answer of 900 gives 1976 + 900 = 2876.
        const int fenetre = s > kEtendueRechercheDebut ? s - kEtendueRechercheDebut : 0;
        // A caret with nothing but blanks after it, or before it when the window reaches the start
        // of the text, stands for the whole text. This includes a caret at the very end, since the
        // test on an empty stretch is true.
        if (s == 0 || queDesBlancs(s, longueur) || (fenetre == 0 && queDesBlancs(0, s))) {
            monDebut = 0;
        } else {
            const std::int32_t debutPhrase =
                lexivor::TrouveDebutPhrase(s - 1 - fenetre, longueur - fenetre, texte.substr(fenetre));
            // When no sentence start is found, a caret far into the text begins the range at the
            // caret itself, while one within the first 1024 units begins it at 0.
            monDebut = debutPhrase >= 0 ? fenetre + debutPhrase : (s > kEtendueRechercheDebut ? s : 0);
        }
    }
    // A range that turns out to cover everything takes the whole-text state, so that Resynchronise
    // later takes all of the re-read text without aligning sentences.
    if (monDebut == 0 && monFin == longueur)
        monEtat = kEtatTexteEntier;
}

// The state has to change with the limit because Resynchronise reads it: state 1 would take the
// whole new text again and state 2 would run to its end. With a limit of 80 in state 1, a call
// with 60 gives limit 60 and state 4; a call with 90 changes nothing.
void ZoneAgentTexteur::MarqueModifieeA(int position) {
    if (position >= monFin)
        return;
    monFin = position;
    if (monEtat == kEtatTexteEntier)
        monEtat = kEtatTexteEntierModifie;
    else if (monEtat == kEtatSelectionVide)
        monEtat = kEtatSelection;
}

TexteDeZone ZoneAgentTexteur::DonneTexteDeZone() const {
    TexteDeZone texte;
    texte.texte = monTexte;
    texte.debut = monDebut;
    texte.fin = monFin;
    texte.sujet = estSujet;
    return texte;
}

void ZoneAgentTexteur::Selectionne(int debut, int fin) {
    zone->Selectionne(debut, fin);
}

// ---- Replacement

void ZoneAgentTexteur::CalculeContexte(int debut, int fin, int largeur, int& debutContexte,
                                       int& finContexte) const {
    const int longueur = DonneLongueur();
    debutContexte = debut;
    finContexte = fin;
    if (fin - debut < largeur && longueur > 0) {
        // The missing width is taken on the right first, up to the end of the text or a protected
        // character, and the rest on the left. For [10,12) in a text of 13 units and a width of 5,
        // three units are missing: one comes from the right and two from the left, giving [8,13).
        const int besoin = largeur - (fin - debut);
        int k = std::max(std::min(besoin, longueur - fin), 0);
        const bool permet = PermetModification();
        for (int i = 0; i < k; ++i) {
            const char16_t c = monTexte[fin + i];
            if (EstMarqueObjet(c) || (!permet && EstSautDeLigne(c))) {
                k = i;
                break;
            }
        }
        finContexte = fin + k;
        debutContexte = debut - std::min(besoin - k, std::max(debut, 0));
        // The host compares whole characters.
        if (CoupeUnCaractere(monTexte, finContexte))
            ++finContexte;
        if (CoupeUnCaractere(monTexte, debutContexte))
            --debutContexte;
    }
    // The zone may put its own bounds in d and f. They come back unchecked, which is why
    // ContexteAcceptable tests them and Remplace clamps them before cutting the text. If the call
    // fails, whatever d and f then hold is used.
    std::int32_t d = debutContexte, f = finContexte;
    DemandeALaZone(0, [&] {
        zone->DonneEtendueContexte(debut, fin, d, f, largeur == kLargeurContexte);
        return 0;
    });
    debutContexte = d;
    finContexte = f;
}

bool ZoneAgentTexteur::ContexteAcceptable(int debut, int fin, int debutContexte, int finContexte) const {
    // A context equal to the range adds no character, and Remplace has already checked the range
    // itself for protected characters.
    if (debutContexte == debut && finContexte == fin)
        return true;
    // The bounds are tested before the loop because it indexes the copy with them. An error in the
    // zone's answer counts as a refusal, which sends Remplace to the narrower context.
    const int longueur = DonneLongueur();
    if (debutContexte < 0 || finContexte > longueur || debutContexte > finContexte)
        return false;
    const bool permet = PermetModification();
    for (int i = debutContexte; i < finContexte; ++i)
        if (EstMarqueObjet(monTexte[i]) || (!permet && EstSautDeLigne(monTexte[i])))
            return false;
    return DemandeALaZone(false, [&] { return zone->EstModifiable(debut, fin, debutContexte, finContexte); });
}

void ZoneAgentTexteur::Remplace(int debut, int fin, UniChaine& remplacement, bool plusieurs,
                                bool verificationSeule) {
    const int longueur = DonneLongueur();
    // A range never starts or ends between CR and LF.
    auto apresCRLF = [&](int& position) {
        if (position > 0 && position < longueur - 1 && monTexte[position] == u'\n' &&
            monTexte[position - 1] == u'\r')
            ++position;
    };
    apresCRLF(debut);
    apresCRLF(fin);

    // A host that does not take pure insertions gets a neighbouring character replaced too.
    const bool accepteInsertions = proprietaire && proprietaire->AccepteInsertions();
    // The neighbour is written back unchanged along with the new text. Inserting "x" at 2 in "abc"
    // replaces [2,3) with "xc"; at 3, where nothing follows, it replaces [2,3) with "cx". At 0 the
    // following character is taken even if protected, as there is none before it, and the
    // protection check below then decides.
    if (debut == fin && !accepteInsertions && longueur > 0 && debut >= 0 && debut <= longueur) {
        bool pris = false;
        if (debut < longueur) {
            const char16_t c = monTexte[debut];
            pris = debut == 0 || !(EstMarqueObjet(c) || (!PermetModification() && EstSautDeLigne(c)));
            if (pris) {
                const int n = LongueurCaractereA(monTexte, debut);
                remplacement = remplacement + monTexte.SousChaine(debut, n);
                fin += n;
            }
        }
        if (!pris) {
            const int n = LongueurCaractereAvant(monTexte, debut);
            debut -= n;
            remplacement = monTexte.SousChaine(debut, n) + remplacement;
        }
    }

    // A reversed range would corrupt the copy: refused like an overrun.
    if (debut < 0 || fin > longueur || fin < debut)
        throw ExceptionTraiteDetection(
            ExceptionTraiteDetection::kDecalage,
            _Tr("Quillane ne peut effectuer la correction, car un dépassement en résulterait."),
            _Tr("Veuillez effectuer la correction manuellement."));

    // Runs after the overrun check, since it reads the copy between the two bounds, and after the
    // widening, so that a neighbour taken in is checked too.
    const bool permet = PermetModification();
    bool protege = ChaineContientCarNonEditable(monTexte, debut, fin - debut);
    for (int i = debut; !protege && !permet && i < fin; ++i)
        protege = EstSautDeLigne(monTexte[i]);
    if (protege)
        throw ExceptionTraiteDetection(ExceptionTraiteDetection::kElementProtege,
                                       _Tr("Quillane ne peut effectuer la correction, car il risquerait de "
                                           "remplacer un élément important de votre texte."),
                                       _Tr("Veuillez effectuer la correction manuellement."));

    int debutContexte = 0, finContexte = 0;
    CalculeContexte(debut, fin, kLargeurContexte, debutContexte, finContexte);
    // The second, narrower context is not tested here again: PeutCorriger gives the verdict on it.
    if (!ContexteAcceptable(debut, fin, debutContexte, finContexte))
        CalculeContexte(debut, fin, kLargeurContexteReduite, debutContexte, finContexte);
    const int dc = std::clamp(debutContexte, 0, longueur);
    const UniChaine texteContexte = monTexte.SousChaine(dc, std::clamp(finContexte, dc, longueur) - dc);

    InterfaceAgentTexteur* agent = proprietaire ? proprietaire->DonneAgent() : nullptr;
    if (agent)
        agent->PrepareRemplacement(texteContexte);
    if (!zone->PeutCorriger(debutContexte, finContexte, texteContexte, plusieurs)) {
        const long n = plusieurs ? 2 : 1;
        throw ExceptionTraiteDetection(
            ExceptionTraiteDetection::kDecalage,
            _TrP("Quillane ne peut effectuer la correction, car un décalage de caractères en résulterait.",
                 "Quillane ne peut poursuivre les corrections, car un décalage de caractères en résulterait.",
                 n),
            _TrP("Veuillez effectuer la correction manuellement.",
                 "Veuillez effectuer les corrections manuellement.", n));
    }
    if (verificationSeule)
        return;

    if (agent)
        agent->PrepareRemplacement(remplacement);
    // The host is written first: if that throws, the copy and the range end still describe the
    // text as it was.
    zone->RemplaceTexte(debut, fin, remplacement, plusieurs);
    monTexte = monTexte.SousChaine(0, debut) + remplacement + monTexte.SousChaine(fin);
    // The end of the range follows the change in length while its start stays. Replacing three
    // units with five moves the end by +2.
    monFin += static_cast<int>(remplacement.Longueur()) - (fin - debut);
}

// ---- Writing into a zone of a document

bool EcrisDansZoneDocument(const AgentTexteur* document, int indexZone, int debut, int fin,
                           const UniChaine& remplacement, bool plusieurs, int* code,
                           std::vector<DAlerteInfo>* alertes) {
    if (!document || indexZone < 0 || static_cast<std::size_t>(indexZone) >= document->DonneZones().size())
        return false;
    ZoneAgentTexteur* zone = document->DonneZones()[static_cast<std::size_t>(indexZone)];
    auto alerte = [](const sdd::exceptions::Exception& e) {
        return DAlerteInfo(DAlerteInfo::kTypeDialogueAvertissement, e.DonneMessage(), e.DonneExplication(),
                           UniChaine());
    };
    try {
        // Remplace may add a neighbouring character to its argument, so it works on a copy and the
        // caller's text stays as it was.
        UniChaine copie = remplacement;
        zone->Remplace(debut, fin, copie, plusieurs, false);
        // The refusal has to be caught ahead of its base class, whose handler neither fills `code`
        // nor appends to `alertes`.
        return true;
    } catch (const ExceptionTraiteDetection& e) {
        if (code)
            *code = static_cast<int>(e.DonneCode());
        if (code && alertes)
            alertes->push_back(alerte(e));
        else
            DAlerteDeleguay::DAlerteParDeleguay(alerte(e));
    } catch (const sdd::exceptions::Exception& e) {
        DAlerteDeleguay::DAlerteParDeleguay(alerte(e));
    } catch (...) {
    }
    return false;
}

// ---- Following the zone across a re-reading

namespace {

// Distances in UTF-16 units: how far the first window reaches beyond the old range on each side,
// then how much each later window adds before its edge is moved to a sentence start.
constexpr int kMargeFenetre = 300;
constexpr int kPasFenetre = 4096;
// How many sentences away from its expected place an old sentence is still looked for.
constexpr int kVoisinage = 5;

} // namespace

// The engine sentences of one window of the new text, and for each the old sentence aligned with it.
struct ZoneAgentTexteur::TrancheResynchro {
    std::vector<Phrase*> phrases; // one reference each
    // Has to stay declared after `phrases`: members are initialised in declaration order, and this
    // one takes its size from the vector already moved in.
    std::vector<int> alignees;
    int premiere = -1;
    int derniere = -1;

    explicit TrancheResynchro(std::vector<Phrase*> lesPhrases)
        : phrases(std::move(lesPhrases)), alignees(phrases.size(), -1) {}
    // The destructor gives back one reference for each sentence, so a copied slice would give them
    // back twice.
    TrancheResynchro(const TrancheResynchro&) = delete;
    TrancheResynchro& operator=(const TrancheResynchro&) = delete;
    ~TrancheResynchro() {
        for (Phrase* phrase : phrases)
            if (phrase)
                phrase->Libere();
    }
    int Taille() const { return static_cast<int>(phrases.size()); }
    bool Contient(int i) const { return i >= 0 && i < Taille(); }
};

struct ZoneAgentTexteur::EtatResynchro {
    // Both references are borrowed from the arguments of Resynchronise, so this state must not
    // outlive that call.
    const std::vector<const Phrase*>& anciennes;
    const LimitesResynchro& limites;
    std::deque<std::unique_ptr<TrancheResynchro>> tranches;
};

void ZoneAgentTexteur::Resynchronise(const ZoneAgentTexteur& ancienne,
                                     const std::vector<PhraseCorrecteur*>& phrases, CtrlCorr* contexte) {
    // Records that are null or have no engine sentence are left out; the others keep their order,
    // on which the alignment relies.
    std::vector<const Phrase*> phrasesMoteur;
    for (const PhraseCorrecteur* phrase : phrases)
        if (const Phrase* p = phrase ? phrase->DonnePhraseMoteur() : nullptr)
            phrasesMoteur.push_back(p);
    Resynchronise(ancienne, phrasesMoteur, contexte);
}

void ZoneAgentTexteur::Resynchronise(const ZoneAgentTexteur& ancienne,
                                     const std::vector<const Phrase*>& phrases, CtrlCorr* contexte,
                                     const LimitesResynchro& limites) {
    monEtat = ancienne.monEtat;
    if (monEtat == kEtatIndefini || monEtat == kEtatTexteEntier) {
        PrendsTexteEntier();
        return;
    }
    const int longueur = DonneLongueur();
    // Until the sentences say better, the old bounds (kept inside the new text).
    monDebut = std::clamp(ancienne.monDebut, 0, longueur);
    monFin = std::clamp(ancienne.monFin, monDebut, longueur);
    // Without the old sentences there is nothing to look for.
    if (!contexte || phrases.empty())
        return;

    const double depart = LisHorloge(limites.horloge);
    EtatResynchro etat{phrases, limites, {}};
    // When the first window gives no sentence, the clamped old bounds stand as the result.
    if (!CoupeFenetre(contexte, etat, 0))
        return;
    // State 4 starts at the start of the text and state 2 ends at its end, so only the other bound
    // is searched for. State 3 needs both.
    bool debutTrouve = monEtat == kEtatTexteEntierModifie;
    bool finTrouvee = monEtat == kEtatSelectionVide;
    // The start of a state 4 range stays 0 whatever this sentence is, but the mark is needed: the
    // search for the end sentence below begins at the first slice with a marked start and would
    // find none without it.
    if (debutTrouve)
        etat.tranches.front()->premiere = 0;
    AligneTranche(etat, *etat.tranches.front(), debutTrouve, finTrouvee);

    // The clock is read between windows only, so a window already begun is finished and the first
    // one is aligned even with no time left.
    auto tempsEcoule = [&] { return LisHorloge(limites.horloge) - depart > limites.dureeRecherche; };
    bool enArriere = true, enAvant = true;
    while (!(debutTrouve && finTrouvee) && !tempsEcoule() &&
           ((!debutTrouve && enArriere) || (!finTrouvee && enAvant))) {
        // Going backwards ends when the start is found, the text is used up or time is out, and
        // only then does the search go forwards. A window cut in one direction can still settle
        // the other bound, as AligneTranche looks for both.
        while (!debutTrouve && enArriere && !tempsEcoule()) {
            if (!CoupeFenetre(contexte, etat, -1))
                enArriere = false;
            else
                AligneTranche(etat, *etat.tranches.front(), debutTrouve, finTrouvee);
        }
        while (!finTrouvee && enAvant && !tempsEcoule()) {
            if (!CoupeFenetre(contexte, etat, 1))
                enAvant = false;
            else
                AligneTranche(etat, *etat.tranches.back(), debutTrouve, finTrouvee);
        }
    }
    if (!debutTrouve)
        etat.tranches.front()->premiere = 0;

    const Phrase* phraseDebut = nullptr;
    const Phrase* phraseFin = nullptr;
    std::size_t t = 0;
    for (; t < etat.tranches.size() && !phraseDebut; ++t) {
        const TrancheResynchro& tranche = *etat.tranches[t];
        if (tranche.premiere >= 0) {
            phraseDebut = tranche.phrases[static_cast<std::size_t>(tranche.premiere)];
            break;
        }
    }
    // Starts from the slice that holds the start, so an end marked in an earlier slice is ignored.
    // With no marked end, the last sentence of the last slice that has any is kept.
    for (; t < etat.tranches.size(); ++t) {
        const TrancheResynchro& tranche = *etat.tranches[t];
        if (tranche.derniere >= 0) {
            phraseFin = tranche.phrases[static_cast<std::size_t>(tranche.derniere)];
            break;
        }
        if (!tranche.phrases.empty())
            phraseFin = tranche.phrases.back();
    }
    const int a = phraseDebut ? phraseDebut->DonneDebutDocument() : -1;
    const int b = phraseFin ? phraseFin->DonneFinDocument(true) : -1;

    monDebut = 0;
    monFin = longueur;
    // The start is held to the last unit of a non-empty text, and the end never falls below the
    // start. Positions are read here while `etat` still holds its references to the sentences.
    if ((monEtat == kEtatSelectionVide || monEtat == kEtatSelection) && a != -1)
        monDebut = std::clamp(a, 0, std::max(longueur - 1, 0));
    if ((monEtat == kEtatSelection || monEtat == kEtatTexteEntierModifie) && b != -1)
        monFin = std::max(std::min(b, longueur), monDebut);
}

bool ZoneAgentTexteur::CoupeFenetre(CtrlCorr* moteur, EtatResynchro& etat, int mode) {
    const int longueur = DonneLongueur();
    const std::u16string_view texte = monTexte.Vue();
    // The start of the sentence that holds the character before `position`.
    auto recule = [&](int position) {
        if (position <= 0)
            return 0;
        const std::int32_t p = lexivor::TrouveDebutPhrase(position - 1, longueur, texte);
        return p >= 0 && p < position ? static_cast<int>(p) : position;
    };
    // The window's end goes back to the start of the sentence it cuts, unless that sentence began
    // before `plancher`.
    auto arrondisFin = [&](int fin, int plancher) {
        if (fin <= 0 || fin >= longueur || EstSautDeLigne(texte[static_cast<std::size_t>(fin - 1)]))
            return fin;
        // The floor keeps the window from shrinking too far. With a range end of 1200 the window
        // aims at 1500: a sentence begun at 1440 moves the end back to 1440, but one begun at 1150
        // leaves it at 1500.
        const std::int32_t p = lexivor::TrouveDebutPhrase(fin - 1, longueur, texte);
        return p >= 0 && p >= plancher ? static_cast<int>(p) : fin;
    };

    int debut = 0, fin = 0;
    if (mode == 0) {
        debut = recule(std::max(std::min(monDebut, longueur) - kMargeFenetre, 0));
        fin = (monEtat == kEtatSelection || monEtat == kEtatTexteEntierModifie)
                  ? arrondisFin(std::min(monFin + kMargeFenetre, longueur), monFin)
                  : longueur;
        monBas = debut;
        monHaut = fin;
    } else if (mode < 0) {
        if (monBas <= 0)
            return false;
        debut = recule(std::max(monBas - kPasFenetre, 0));
        fin = monBas;
    } else {
        if (monHaut >= longueur)
            return false;
        debut = monHaut;
        // The floor of monHaut + 1 keeps the window from being empty. From 5000 it aims at 9096;
        // if one sentence runs from 5000 past that point, going back to its start would leave
        // nothing, so the sentence is cut at 9096.
        fin = arrondisFin(std::min(monHaut + kPasFenetre, longueur), monHaut + 1);
    }
    if (fin <= debut)
        return false;

    TexteDeZone fenetre;
    fenetre.texte = monTexte;
    fenetre.debut = debut;
    fenetre.fin = fin;
    fenetre.sujet = estSujet;
    std::vector<Phrase*> phrases;
    moteur->DecoupeZones({fenetre}, phrases);
    auto tranche = std::make_unique<TrancheResynchro>(std::move(phrases));
    monBas = std::min(monBas, debut);
    monHaut = std::max(monHaut, fin);
    if (tranche->phrases.empty())
        return false;
    // Slices stay in text order, which the final search for the start and end sentences relies on.
    if (mode < 0)
        etat.tranches.push_front(std::move(tranche));
    else
        etat.tranches.push_back(std::move(tranche));
    return true;
}

void ZoneAgentTexteur::AligneTranche(EtatResynchro& etat, TrancheResynchro& tranche, bool& debutTrouve,
                                     bool& finTrouvee) {
    const std::vector<const Phrase*>& anciennes = etat.anciennes;
    const int n = static_cast<int>(anciennes.size());
    const int m = tranche.Taille();
    if (n == 0 || m == 0)
        return;
    auto ancienne = [&](int i) { return anciennes[static_cast<std::size_t>(i)]; };
    auto nouvelle = [&](int j) { return tranche.phrases[static_cast<std::size_t>(j)]; };
    auto alignee = [&](int j) { return tranche.alignees[static_cast<std::size_t>(j)]; };
    auto memes = [&](int j, int i, bool souple) {
        return nouvelle(j) && ancienne(i) && nouvelle(j)->ComparePhrase(*ancienne(i), souple);
    };
    // The slice sentence that matches old sentence i near `centre` (nearest first, forwards first).
    auto chercheAutour = [&](int centre, int i, int portee, int pasSouples) {
        for (int d = 0; d <= portee; ++d)
            for (int j : {centre + d, centre - d}) {
                if ((d == 0 && j != centre) || !tranche.Contient(j))
                    continue;
                if (memes(j, i, d < pasSouples))
                    return j;
                if (d == 0)
                    break;
            }
        return -1;
    };

    // The limits count ticks of 1/60 s; Synchro counts seconds.
    tranche.alignees =
        Synchro(
            n, m, [&](int i, int j) { return Phrase::ComparePhrases(ancienne(i), nouvelle(j)); },
            etat.limites.dureeAlignement / 60, [&] { return LisHorloge(etat.limites.horloge) / 60; })
            .Synchronise();

    // The longest run of slice sentences aligned with consecutive old sentences.
    int debutSuite = -1, longueurSuite = 0, nombreAlignees = 0;
    for (int j = 0; j < m; ++j) {
        if (alignee(j) < 0)
            continue;
        ++nombreAlignees;
        int k = j;
        // With alignments -1, 0, 1, 2, 5 the longest run starts at slice sentence 1 and has length
        // 3. Between runs of equal length the earlier one is kept.
        while (k + 1 < m && alignee(k + 1) == alignee(k) + 1)
            ++k;
        if (k - j + 1 > longueurSuite) {
            debutSuite = j;
            longueurSuite = k - j + 1;
        }
    }
    // A run of two is enough; otherwise aligned sentences must make up 0.3 of the shorter side.
    // One match against three sentences passes (0.33), one against four does not (0.25).
    const bool bonAlignement =
        longueurSuite > 1 ||
        (nombreAlignees > 0 && static_cast<double>(nombreAlignees) / std::max(std::min(n, m), 1) >= 0.3);

    const bool premiereCherchee = !debutTrouve && tranche.premiere < 0;
    const bool derniereCherchee = !finTrouvee && tranche.derniere < 0;
    if (bonAlignement) {
        if (premiereCherchee) {
            // The place in the slice where old sentence 0 would fall if nothing had moved: a run
            // that starts at slice sentence 4 with old sentence 1 gives 3. A negative value means
            // that the old start lies before this slice.
            const int decalage = debutSuite - alignee(debutSuite);
            for (int i = 0; i < std::min(n, 3) && tranche.premiere < 0; ++i) {
                const int candidate = decalage + i;
                int trouvee = -1;
                for (int j = 0; j < m && trouvee < 0; ++j)
                    if (alignee(j) == i)
                        trouvee = tranche.Contient(candidate) && memes(candidate, i, false) ? candidate : j;
                if (trouvee < 0 && tranche.Contient(candidate))
                    trouvee = chercheAutour(candidate, i, kVoisinage, 0);
                // Old sentence i stands i places after the start, so the start is counted back
                // from it: old sentence 1 found at 4 gives 3. A result below 0 is dropped, which
                // leaves the start to an earlier window.
                if (trouvee >= 0 && trouvee - i >= 0)
                    tranche.premiere = trouvee - i;
            }
            if (tranche.premiere < 0 && tranche.Contient(decalage))
                tranche.premiere = decalage;
        }
        if (derniereCherchee) {
            const int finSuite = debutSuite + longueurSuite - 1;
            if (n == 1 && tranche.premiere >= 0)
                tranche.derniere = tranche.premiere;
            for (int h = n - 1; h >= std::max(n - 3, 0) && tranche.derniere < 0; --h) {
                // Mirrors the start, counting on from the end of the run. If the run ends at slice
                // sentence 6 with old sentence 4, then old sentence 7 is expected at 6 + 7 - 4 =
                // 9.
                const int candidate = finSuite + h - alignee(finSuite);
                int trouvee = -1;
                for (int j = m - 1; j >= 0 && trouvee < 0; --j)
                    if (alignee(j) == h)
                        trouvee = j;
                if (trouvee >= 0) {
                    if (candidate != trouvee && tranche.Contient(candidate) && memes(candidate, h, false))
                        trouvee = candidate;
                } else if (tranche.Contient(candidate)) {
                    trouvee = chercheAutour(candidate, h, kVoisinage, 0);
                }
                if (trouvee >= 0) {
                    // When an earlier old sentence was found instead of the last, the missing ones
                    // are counted on: with n = 8, old sentence 6 found at 8 gives 9. If the slice
                    // has no sentence 9, the end stays at 8.
                    const int derniere = trouvee + (n - 1 - h);
                    tranche.derniere = h < n - 1 && tranche.Contient(derniere) ? derniere : trouvee;
                }
            }
            const int parDefaut = finSuite + (n - 1) - alignee(finSuite);
            if (tranche.derniere < 0 && tranche.Contient(parDefaut))
                tranche.derniere = parDefaut;
        }
    } else if (n <= 3) {
        // Few old sentences and nothing aligned well: look for each one where its middle now lies.
        auto devine = [&](int i, bool& dedans) {
            const Phrase* p = ancienne(i);
            const int milieu = p ? (p->DonneDebutDocument() + p->DonneFinDocument()) / 2 : 0;
            dedans = false;
            for (int j = 0; j < m; ++j) {
                if (!nouvelle(j))
                    continue;
                if (milieu < nouvelle(j)->DonneDebutDocument())
                    return j;
                if (milieu < nouvelle(j)->DonneFinDocument(true)) {
                    dedans = true;
                    return j;
                }
            }
            return m - 1;
        };
        auto cherche = [&](int i) {
            bool dedans = false;
            const int centre = devine(i, dedans);
            // A reach of m covers the whole slice from any centre. The `souple` flag is used only
            // for one or two old sentences whose middle falls inside a new one, and then up to two
            // places away.
            return chercheAutour(centre, i, m, n <= 2 && dedans ? 3 : 0);
        };
        int source = -1;
        if (premiereCherchee) {
            for (int i = 0; i < n && tranche.premiere < 0; ++i) {
                tranche.premiere = cherche(i);
                if (tranche.premiere >= 0)
                    source = i;
            }
        }
        if (derniereCherchee) {
            if (n == 1 && tranche.premiere >= 0) {
                tranche.derniere = tranche.premiere;
            } else {
                // Only old sentences after the one that gave the start may give the end. If the
                // last old sentence gave the start, the loop does not run and the end stays open
                // for another window.
                const int plusBas = source >= 0 ? source + 1 : 0;
                for (int h = n - 1; h >= plusBas && tranche.derniere < 0; --h)
                    tranche.derniere = cherche(h);
            }
        }
    }

    // The two ends are searched separately and can come out crossed when sentences were moved;
    // swapping them keeps the range running forwards.
    if (tranche.premiere >= 0 && tranche.derniere >= 0 && tranche.derniere < tranche.premiere)
        std::swap(tranche.premiere, tranche.derniere);
    debutTrouve = debutTrouve || tranche.premiere >= 0;
    finTrouvee = finTrouvee || tranche.derniere >= 0;
}
