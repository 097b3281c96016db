/*
 * Turns the operations of the corrector, dictionaries and guides into calls on a plug-in's agent,
 * and keeps what must last between them: module bits, zone wrappers, document name and mail flags.
 * AttacheCorrecteur drops the wrappers, ChargeZones builds them, DonneInfosZones lends their texts
 * to the engine and ResynchroniseZones replaces them after a change in the host. Zone indexes are
 * positions in mesZones, so they hold only until the next rebuild or truncation. A mail's
 * corrected text is registered when the correction ends, when the corrector detaches or just
 * before sending.
 */
#include "application/texteurs/AgentTexteur.h"

#include "application/Appli.h"
#include "application/CodesModules.h"
#include "application/modules/CtrlCorrecteur.h"
#include "application/texteurs/GestionnaireExtensionsTexteurs.h"
#include "application/texteurs/ZoneAgentTexteur.h"
#include "connecteur-cocoa/interfaces/InterfaceAgentTexteur.h"
#include "fondation/BornesTexte.h"
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/Exceptions.h"
#include "lexivor/InterfaceAnalex.h"

#include <exception>
#include <iostream>
#include <utility>

namespace {

// The function-local static is built at the first call, so installing a factory works even during
// the initialisation of other files' statics. It starts empty, and users test it before calling.
AgentTexteur::FabriqueMotResultat& FabriqueMotResultatInstallee() {
    static AgentTexteur::FabriqueMotResultat fabrique;
    return fabrique;
}

AgentTexteur::EnregistreurCourriel& EnregistreurCourrielInstalle() {
    static AgentTexteur::EnregistreurCourriel enregistreur;
    return enregistreur;
}

// Rethrowing the stored exception recovers its type, which lets one function serve every catch
// (...) handler in this file.
void SignaleErreurAgent(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const sdd::exceptions::Exception& e) {
        std::cerr << e.MessageComplet() << '\n';
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
    } catch (...) {
        std::cerr << "Exception inconnue de l'agent du texteur" << '\n';
    }
}

// A call into the agent's plug-in: an exception gives `neutre`, with its message on stderr.
template <class R, class F> R Garde(R neutre, F&& appel) {
    try {
        return appel();
    } catch (...) {
        SignaleErreurAgent(std::current_exception());
        return neutre;
    }
}

// Form for calls without a result: the returned bool lets a caller such as ChargeZones stop when
// the call failed.
template <class F> bool Garde(F&& appel) {
    try {
        appel();
        return true;
    } catch (...) {
        SignaleErreurAgent(std::current_exception());
        return false;
    }
}

// Usage given to the agent for a module type.
int UsagePourModule(int typeModule) {
    switch (typeModule) {
    case kTypeModuleGuides:
        return InterfaceAgentTexteur::kUsageGuides;
    case kTypeModuleDictionnaires:
        return InterfaceAgentTexteur::kUsageDictionnaires;
    default:
        return InterfaceAgentTexteur::kUsageAutre;
    }
}

// A type outside 0 to 31 gives 0 instead of an undefined shift, so adding or removing it leaves
// the set unchanged. Type 3 gives 8.
constexpr std::uint32_t BitModule(int typeModule) {
    return typeModule >= 0 && typeModule < 32 ? 1u << typeModule : 0u;
}

} // namespace

// Defined here because the header only declares InterfaceAgentTexteur: deleting it needs the
// complete type for its destructor to run.
void AgentTexteur::SuppressionAgent::operator()(InterfaceAgentTexteur* agent) const {
    delete agent;
}

void AgentTexteur::MetsFabriqueMotResultat(FabriqueMotResultat fabrique) {
    FabriqueMotResultatInstallee() = std::move(fabrique);
}

void AgentTexteur::MetsEnregistreurCourriel(EnregistreurCourriel enregistreur) {
    EnregistreurCourrielInstalle() = std::move(enregistreur);
}

// The manager throws when no plug-in exports the entry point and returns null when none of them
// gives an agent; both become null here. The caller owns the returned object.
AgentTexteur* AgentTexteur::Cree(const InfosInterfaceTexteur* infos, const UniChaine& identificateur) {
    try {
        InterfaceAgentTexteur* agent =
            GestionnaireExtensionsTexteurs::DonneAgentTexteur(infos, identificateur);
        if (!agent)
            return nullptr;
        return new AgentTexteur(identificateur, agent);
    } catch (const sdd::exceptions::ExtensionTexteurIntrouvable&) {
        return nullptr;
    }
}

AgentTexteur::AgentTexteur(const UniChaine& identificateur, InterfaceAgentTexteur* agent)
    : monIdentificateur(identificateur),
      monAgent(sdd::exceptions::VerifiePointeur(agent, "AgentTexteur: agent nul")) {
    // The template argument is written out because nullptr alone would make R std::nullptr_t. An
    // agent that fails here is treated as having no mail part, so estCourriel stays false.
    monCourrielleur =
        Garde<InterfaceAgentCourrielleur*>(nullptr, [&] { return agent->DonneInterfaceAgentCourrielleur(); });
    accepteInsertions = Garde(false, [&] { return agent->AccepteInsertion(); });
    estCourriel = monCourrielleur != nullptr;
    RelisNomDocument();
}

AgentTexteur::~AgentTexteur() {
    // An exception leaving a destructor would end the process; guarded, a failing session end is
    // reported and the cleanup goes on.
    Garde([&] { monAgent->TermineSession(); });
    // The wrappers share the agent's zones, which point back at the agent: they go first.
    VideZones();
    monAgent.reset();
}

// The vector holds raw owning pointers, so each wrapper is deleted before the vector is emptied.
void AgentTexteur::VideZones() {
    for (ZoneAgentTexteur* zone : mesZones)
        delete zone;
    mesZones.clear();
}

// ---- DocumentAppli

void AgentTexteur::AjouteModule(int typeModule) {
    mesModules |= BitModule(typeModule);
    // Reopens the document: while estTermine is true, EnregistreCorrectionCourriel registers
    // nothing.
    estTermine = false;
}

void AgentTexteur::RetireModule(int typeModule) {
    mesModules &= ~BitModule(typeModule);
    // The test looks at the remaining bits, not at typeModule, so the corrector pointer never
    // outlives the corrector's bit after a removal.
    if ((mesModules & BitModule(kTypeModuleCorrecteur)) == 0)
        monCorrecteur = nullptr;
}

void AgentTexteur::FermeCorrecteur() {
    if (monCorrecteur && monCorrecteur->FenetreEstVisible())
        monCorrecteur->Ferme(true);
}

void AgentTexteur::MetsModeRequete(bool mode, int rang) {
    // Recorded before the guarded call, so DonneInfosZones sees the mode even when the agent fails
    // to take it.
    monModeRequete = mode;
    Garde([&] { monAgent->MetsModeRequete(mode, rang); });
}

void AgentTexteur::PrepareRequete(int typeModule) {
    Garde([&] { monAgent->PrepareRequete(UsagePourModule(typeModule)); });
}

// Settles the range a request is about, then returns its text. The host's selection passes through
// DonneBornesMot when it is empty or DonneBornesPassage otherwise, and the word-result factory may
// move it again. The host's selection is finally shifted to match the range used.
UniChaine AgentTexteur::DonneTextePourRequete(int typeModule,
                                              std::unique_ptr<InterfaceAnalex_MotResultat>& motResultat,
                                              int langue) {
    std::int32_t debut = 0;
    std::int32_t fin = 0;
    UniChaine texte = Garde(UniChaine(), [&] { return monAgent->DonneTexte(&debut, &fin); });
    const auto longueur = static_cast<std::int32_t>(texte.Longueur());
    // Bounds that do not fit the text are replaced by the whole text: with 10 characters, 4 to 12
    // becomes 0 to 10. After this, 0 <= debut <= fin <= longueur holds, also when the agent failed
    // and the text is empty.
    if (debut < 0 || fin > longueur || debut > fin) {
        debut = 0;
        fin = longueur;
    }

    // Reference for the shift sent to the host at the end: a caret at 5 that becomes the range 3
    // to 8 gives DeplaceSelection(-2, 3).
    const std::int32_t debut0 = debut;
    const std::int32_t fin0 = fin;
    int d = debut;
    int f = fin;
    if (d == f)
        DonneBornesMot(texte.Donnees(), longueur, d, f);
    else
        DonneBornesPassage(texte.Donnees(), longueur, d, f);
    debut = d;
    fin = f;
    bool deplace = debut != debut0 || fin != fin0;

    if ((typeModule == kTypeModuleDictionnaires || typeModule == kTypeModuleGuides) && debut < fin) {
        // A range that covers the whole text carries no word result, and one left by the caller is
        // dropped.
        if (debut == 0 && fin == longueur) {
            motResultat.reset();
        } else if (const FabriqueMotResultat& fabrique = FabriqueMotResultatInstallee()) {
            // The factory gets copies, so debut and fin stay valid until its answer has been
            // checked.
            int debutMot = debut;
            int longueurMot = fin - debut;
            motResultat = fabrique(texte, debutMot, longueurMot, langue);
            // A moved range is taken only if it lies inside the text. With 20 characters and the
            // range 4 to 8, an answer of start 4 and length 7 gives 4 to 11; start 15 and length 7
            // would end at 22 and is ignored.
            if (motResultat && debutMot >= 0 && longueurMot >= 0 && debutMot + longueurMot <= longueur &&
                (debutMot != debut || debutMot + longueurMot != fin)) {
                debut = debutMot;
                fin = debutMot + longueurMot;
                deplace = true;
            }
        }
    }

    if (deplace)
        Garde([&] { monAgent->DeplaceSelection(debut - debut0, fin - fin0); });
    return texte.SousChaine(debut, fin - debut);
}

bool AgentTexteur::EstTexteurLocal() {
    return Garde(false, [&] { return monAgent->EstTexteurLocal(); });
}

void AgentTexteur::ActiveTexteur() {
    // Another application comes forward: the corrections of every document end first.
    if (!EstTexteurLocal()) {
        // EstTexteurLocal gives false when the agent fails, so such a host is treated like another
        // application and the corrections end too.
        if (Appli* appli = Appli::DonneAppli())
            appli->TermineCorrectionsTexteurs();
    }
    AmeneTexteurAuPremierPlan();
}

void AgentTexteur::FinCorrection() {
    // Must precede the next line: once estTermine is true, this call does nothing.
    EnregistreCorrectionCourriel();
    estTermine = true;
    Garde([&] { monAgent->FinCorrection(); });
}

UniChaine AgentTexteur::DonneIdentificateurCourriel() {
    if (!monCourrielleur)
        return UniChaine();
    return Garde(UniChaine(), [&] { return monCourrielleur->DonneIdentificateurCourriel(); });
}

// ---- Request

bool AgentTexteur::AccepteRequete(const UniChaine& version, const UniChaine& appelant, int usage) {
    const bool accepte = Garde(false, [&] { return monAgent->AccepteRequete(version, appelant, usage); });
    if (accepte)
        RelisNomDocument();
    return accepte;
}

void AgentTexteur::RelisNomDocument() {
    // The current name is the neutral value, so a failed reading keeps the last known name.
    monNomDocument = Garde(monNomDocument, [&] { return monAgent->DonneNomDocument(); });
}

// ---- Corrector

void AgentTexteur::AttacheCorrecteur(CtrlCorrecteur* correcteur) {
    mesModules |= BitModule(kTypeModuleCorrecteur);
    monCorrecteur = correcteur;
    estTermine = false;
    VideZones();
    // EnregistreCorrectionCourriel requires this flag: a mail that no corrector was attached to is
    // not registered by it.
    correcteurAttache = true;
    Garde([&] { monAgent->PrepareRequete(InterfaceAgentTexteur::kUsageCorrecteur); });
}

void AgentTexteur::RafraichisCorrecteur() {
    if (monCorrecteur && monCorrecteur->FenetreEstPrincipale())
        monCorrecteur->FenetreDevientPrincipale();
}

void AgentTexteur::ChargeZones() {
    InterfaceAgentTexteur::Zones zones;
    if (!Garde([&] { monAgent->DonneZones(zones); }))
        return;
    for (const auto& zone : zones) {
        // A zone whose length cannot be read counts as empty and is skipped, so positions in
        // mesZones may differ from those in the agent's list.
        if (!zone || Garde(0, [&] { return zone->DonneChaine(); }) == 0)
            continue;
        // The wrapper reads the zone's text, in the plug-in too.
        Garde([&] {
            // If CalculeEtendue throws, the unique_ptr frees the wrapper and only this zone is
            // left out.
            auto enveloppe = std::make_unique<ZoneAgentTexteur>(this, zone);
            enveloppe->CalculeEtendue();
            mesZones.push_back(enveloppe.release());
        });
    }
}

void AgentTexteur::DonneInfosZones(ZonesPourMoteur& sortie) const {
    sortie.modeRequeteOuCourriel = monModeRequete || estCourriel;
    // The zones' copies are lent, not copied again: the load that takes them runs before the next
    // synchronisation can change them.
    for (const ZoneAgentTexteur* zone : mesZones) {
        TexteDeZone texte;
        texte.textePrete = &zone->DonneTexte();
        texte.debut = zone->DonneDebut();
        texte.fin = zone->DonneFin();
        texte.sujet = zone->EstSujet();
        sortie.zones.push_back(std::move(texte));
    }
}

void AgentTexteur::ResynchroniseZones(const std::vector<std::vector<PhraseCorrecteur*>>& listes,
                                      CtrlCorr* contexte) {
    InterfaceAgentTexteur::Zones anciennes;
    // The old zones are passed in wrapper order, the same order that the pairing by index relies
    // on below.
    for (const ZoneAgentTexteur* zone : mesZones)
        anciennes.push_back(zone->zone);
    InterfaceAgentTexteur::Zones nouvelles;
    // A failed reading leaves the wrappers as they were.
    if (!Garde([&] { monAgent->ResynchroniseZones(nouvelles, anciennes); }))
        return;

    // A const lvalue like listes[i], so the conditional below yields a reference and copies no
    // list.
    static const std::vector<PhraseCorrecteur*> kAucunePhrase;
    std::vector<ZoneAgentTexteur*> enveloppes;
    for (std::size_t i = 0; i < nouvelles.size(); ++i) {
        const auto& zone = nouvelles[i];
        if (!zone || Garde(0, [&] { return zone->DonneChaine(); }) == 0)
            continue;
        // Pairing is by position: with 2 wrappers and 3 new zones, zones 0 and 1 take over from
        // wrappers 0 and 1, and zone 2 takes its whole text. A skipped zone still uses up its
        // index. If a step throws, that zone alone is missing from the new set.
        Garde([&] {
            auto enveloppe = std::make_unique<ZoneAgentTexteur>(this, zone);
            if (i < mesZones.size())
                enveloppe->Resynchronise(*mesZones[i], i < listes.size() ? listes[i] : kAucunePhrase,
                                         contexte);
            else
                enveloppe->PrendsTexteEntier();
            enveloppes.push_back(enveloppe.release());
        });
    }
    // Only now may the old wrappers go, since Resynchronise read them in the loop.
    VideZones();
    mesZones = std::move(enveloppes);
}

void AgentTexteur::TronqueZones(int index, int position) {
    if (index < 0 || static_cast<std::size_t>(index) >= mesZones.size())
        return;
    // With index 1 among 4 zones, wrapper 1 is marked, 2 and 3 are deleted, and 2 entries remain.
    // The deletes come before the resize, which would only forget the raw pointers.
    mesZones[static_cast<std::size_t>(index)]->MarqueModifieeA(position);
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < mesZones.size(); ++i)
        delete mesZones[i];
    mesZones.resize(static_cast<std::size_t>(index) + 1);
}

bool AgentTexteur::TexteModifieDepuisSynchro() {
    // A host that cannot say is read again: a useless reading costs less than a stale display.
    return Garde(true, [&] { return monAgent->TexteModifieDepuisSynchro(); });
}

void AgentTexteur::SynchroFinie() {
    Garde([&] { monAgent->SynchroFinie(); });
}

void AgentTexteur::NotifieFinTraitement() {
    Garde([&] { monAgent->NotifieFinTraitement(); });
}

bool AgentTexteur::VerifieTexteur(int typeModule) {
    // Once the program's corrections are ended, the answer is true without a call to the host.
    if (Appli* appli = Appli::DonneAppli(); appli && appli->SontCorrectionsTerminees())
        return true;
    if (TexteurEstMort())
        return false;
    const int usage = typeModule == kTypeModuleCorrecteur ? 0 : 1;
    // A failed refresh is reported but does not change the answer, which depends on the connection
    // alone.
    Garde([&] { monAgent->ActualiseZones(usage); });
    estTermine = false;
    return true;
}

bool AgentTexteur::TexteurEstMort() {
    // A host whose checks throw counts as alive, so VerifieTexteur still tries to refresh its
    // zones.
    return Garde(false, [&] { return monAgent->ConnexionEstRompue() || !monAgent->ConnexionEstValide(); });
}

UniChaine AgentTexteur::DonneFinDeParagraphe() {
    // The neutral value is a carriage return, so the caller has a paragraph end to work with even
    // when the agent fails.
    return Garde(UniChaine(u"\r"), [&] { return monAgent->DonneFinDeParagraphe(); });
}

bool AgentTexteur::PermetModification() {
    return Garde(false, [&] { return monAgent->PermetModification(); });
}

void AgentTexteur::AmeneTexteurAuPremierPlan() {
    Garde([&] { monAgent->AmeneTexteurAuPremierPlan(); });
}

void AgentTexteur::RemplaceDansTexteur(const UniChaine& mot) {
    // Not run through Garde, because one of the program's own exceptions must also reach the user
    // as an alert. After any exception the host is not brought forward; when
    // PeutRemplacerDansTexteur merely refuses, it still is.
    try {
        if (monAgent->PeutRemplacerDansTexteur(mot)) {
            monAgent->PrepareRemplacement(mot);
            monAgent->RemplaceSelection(mot);
        }
    } catch (const sdd::exceptions::Exception& e) {
        SignaleErreurAgent(std::current_exception());
        DAlerteDeleguay::DAlerteParDeleguay(
            DAlerteInfo(DAlerteInfo::kTypeDialogueAvertissement, e.DonneMessage(), e.DonneExplication()));
        return;
    } catch (...) {
        SignaleErreurAgent(std::current_exception());
        return;
    }
    ActiveTexteur();
}

void AgentTexteur::DetacheDuCorrecteur() {
    // Looser than EnregistreCorrectionCourriel: estTermine is not looked at, so an unsent mail is
    // registered here even after FinCorrection. It happens before the link is broken, while the
    // agent's mail part is still asked for the text.
    if (estCourriel && !courrielEnvoye && !mesZones.empty())
        EnregistreCorrectionPourIdentificateur(DonneIdentificateurCourriel());
    Garde([&] { monAgent->RompsLienCorrecteur(); });
}

void AgentTexteur::EnregistreCorrectionCourriel() {
    if (estCourriel && !courrielEnvoye && correcteurAttache && !estTermine && !mesZones.empty())
        EnregistreCorrectionPourIdentificateur(DonneIdentificateurCourriel());
}

DocumentCorrige::eEnvoiCourriel AgentTexteur::EnvoieCourriel() {
    if (!monAgent || !monCourrielleur)
        return kSansCourriel;
    // Registers before sending, because courrielEnvoye blocks registration once it is set. When
    // sending fails the flag stays as it was, so a later registration remains possible.
    EnregistreCorrectionCourriel();
    if (!Garde(false, [&] { return monCourrielleur->EnvoieCourrielParWebSocket(); }))
        return kEnvoiRate;
    courrielEnvoye = true;
    return kCourrielEnvoye;
}

void AgentTexteur::EnregistreCorrectionPourIdentificateur(const UniChaine& identificateurCourriel) {
    const UniChaine texte = DonneTexteCourriel(identificateurCourriel);
    const EnregistreurCourriel& enregistreur = EnregistreurCourrielInstalle();
    if (!enregistreur)
        return;
    // An exception from the installed function stops here without a message, so the sending or
    // closing that led to it carries on.
    try {
        enregistreur(identificateurCourriel, texte);
    } catch (...) {
    }
}

UniChaine AgentTexteur::DonneTexteCourriel(const UniChaine& identificateurCourriel) {
    if (!monCourrielleur)
        return UniChaine();
    return Garde(UniChaine(), [&] { return monCourrielleur->DonneTexteCourriel(identificateurCourriel); });
}

void AgentTexteur::DonneOptionsAnalyse(bool& option1, bool& option2) const {
    option1 = monAgent && Garde(false, [&] { return monAgent->DonneOptionAnalyse1(); });
    option2 = monAgent && Garde(false, [&] { return monAgent->DonneOptionAnalyse2(); });
}

bool AgentTexteur::EstDocumentTeX() const {
    return monNomDocument.TerminePar(UniChaine(".tex"), UniChaine::kMalgrayCasse);
}

void AgentTexteur::DonneIconeTexteur(ImageCommune& icone) {
    Garde([&] { monAgent->DonneIcone(icone); });
}

UniChaine AgentTexteur::DonneNomApplication() {
    return Garde(UniChaine(), [&] { return monAgent->DonneNomApplication(); });
}

bool AgentTexteur::EcrisDansZone(int indexZone, int debut, int fin, const UniChaine& remplacement, bool plusieurs,
                                 int* code, std::vector<DAlerteInfo>* alertes) {
    return EcrisDansZoneDocument(this, indexZone, debut, fin, remplacement, plusieurs, code, alertes);
}

// The pointer is lent by the wrapper and dies with it, at the next VideZones, ResynchroniseZones
// or TronqueZones that deletes this zone.
const UniChaine* AgentTexteur::DonneTexteZone(int indexZone) const {
    if (indexZone < 0 || indexZone >= static_cast<int>(mesZones.size()) || !mesZones[indexZone])
        return nullptr;
    return &mesZones[indexZone]->DonneTexte();
}

bool AgentTexteur::PeutEcrireDansZone(int indexZone, int debut, int fin, const UniChaine& remplacement) {
    if (indexZone < 0 || indexZone >= static_cast<int>(mesZones.size()) || !mesZones[indexZone])
        return false;
    UniChaine copie = remplacement;
    // The answer comes from trying: Remplace raises an exception when it refuses, and that becomes
    // false. It works on a copy, so the caller's text stays as it was.
    try {
        mesZones[indexZone]->Remplace(debut, fin, copie, false, true);
    } catch (...) {
        return false;
    }
    return true;
}

bool AgentTexteur::SelectionneDansZone(int indexZone, int debut, int fin) {
    if (indexZone < 0 || indexZone >= static_cast<int>(mesZones.size()) || !mesZones[indexZone])
        return false;
    mesZones[indexZone]->Selectionne(debut, fin);
    return true;
}

UniChaine AgentTexteur::DonneCheminDocument() const {
    InterfaceAgentTexteur* agent = monAgent.get();
    return Garde(UniChaine(), [&] { return agent->DonneCheminDocument(); });
}
