/*
 * Answers the corrector's messages about one document by passing them to its text view, and keeps
 * no copy of the text between calls. MetsVue enters the host in the registry, where requests find
 * it by connection name, and Ferme takes it out again. RemplacePlageTexte opens an undo group,
 * marked by enEdition, and the methods that read or select text close it through FinaliseEdition
 * before they touch the view. TexteAChange and RemplacePlageTexte both record changes since the
 * last synchronisation.
 */
#include "application/requetes/HoteTexteDocument.h"

#include "application/requetes/IQuilDocument.h"
#include "application/requetes/PontDocuments.h"
#include "application/texteurs/RegistreTexteursLocaux.h"
#include "connecteur-cocoa/UtilInterfaceAgentTexteur.h"
#include "fondrel/ChaineTemplateAvecAttributs.h"
#include "fondrel/EtenduePhrase.h"
#include "fondrel/InfoUniCaractere.h"

#include <algorithm>

namespace {

// Room left above and below the selection when it is scrolled into view.
constexpr int kMargeSelectionVisible = 20;

} // namespace

HoteTexteDocument::HoteTexteDocument(IQuilDocument* document)
    : HoteTexteDocument(document, RegistreTexteursLocaux::Global()) {}

HoteTexteDocument::HoteTexteDocument(IQuilDocument* document, RegistreTexteursLocaux& registre)
    : monRegistre(registre), monDocument(document) {}

// The registry was given a bare pointer to this host, so the host must be withdrawn before its
// memory goes.
HoteTexteDocument::~HoteTexteDocument() {
    Ferme();
}

// Registers only while the name is empty, so a view that is replaced or set to null leaves the
// connection name unchanged. After Ferme the name is empty again, and a new view registers the
// host anew.
void HoteTexteDocument::MetsVue(IVueTexteDocument* vue) {
    maVue = vue;
    if (vue && monNomConnexion.EstVide()) {
        monNomConnexion = monRegistre.Enregistre(this);
        // A registry name of 20 characters receives 36 blanks here; one that already has 56 or
        // more is left as it is.
        while (monNomConnexion.Longueur() < kLongueurNomConnexion)
            monNomConnexion += u' ';
    }
}

// The destructor calls this again after an explicit Ferme, and also for a host that never had a
// view, so Retire is called for hosts the registry does not hold.
void HoteTexteDocument::Ferme() {
    monRegistre.Retire(this);
    monNomConnexion.Vide();
    maVue = nullptr;
}

bool HoteTexteDocument::RepondA(MessageTexteur message) {
    switch (message) {
    case MessageTexteur::DonneTexteAvecAttributs:
    case MessageTexteur::ChercheLesZonesACorriger:
    case MessageTexteur::SelectionnePlage:
    case MessageTexteur::SelectionnePlageTexte:
    case MessageTexteur::DonneContexte:
    case MessageTexteur::DonneContexteMot:
    case MessageTexteur::TexteurMeurt:
    case MessageTexteur::SynchroFinie:
    case MessageTexteur::TexteModifieDepuisSynchro:
        return true;
    // Messages not listed are answered from their description: true when it marks them as
    // required. An optional message newly handled by this host needs its own case above, or the
    // answer stays false.
    default:
        return DonneDescription(message).requis;
    }
}

UniChaine HoteTexteDocument::DonneCheminDocument() {
    return monDocument ? monDocument->DonneCheminDocument() : UniChaine();
}

std::int32_t HoteTexteDocument::DonneLongueurTexte() {
    if (!maVue)
        return -1;
    FinaliseEdition();
    return static_cast<std::int32_t>(maVue->DonneTexte().Longueur());
}

std::optional<QuilProtoTexteur::Selection> HoteTexteDocument::DonneSelection() {
    Selection selection;
    if (!DonneSelection(selection.debut, selection.fin))
        return std::nullopt;
    return selection;
}

// In "un mot", a selection at position 2 of length 1 covers the blank, so both ends become 3, the
// start of "mot". Two selected blanks, or one selected letter, are reported as they stand. The
// text is fetched only for a length of 1, and the position is checked against it before the
// character is read.
bool HoteTexteDocument::DonneSelection(std::int32_t& debut, std::int32_t& fin) {
    if (!maVue)
        return false;
    FinaliseEdition();
    std::int32_t position = 0;
    std::int32_t longueur = 0;
    maVue->DonneSelection(position, longueur);
    if (longueur == 1) {
        const UniChaine texte = maVue->DonneTexte();
        // A lone blank selected (as a double click between words leaves it) is the place after it.
        if (position >= 0 && position < texte.Longueur() && EstBlanc(texte[position])) {
            debut = fin = position + 1;
            return true;
        }
    }
    debut = position;
    fin = position + longueur;
    return true;
}

std::optional<UniChaine> HoteTexteDocument::DonnePlage(std::int32_t de, std::int32_t a) {
    if (!maVue)
        return std::nullopt;
    FinaliseEdition();
    const UniChaine texte = maVue->DonneTexte();
    // The end is clamped from the clamped start, not from 0, so the length can't be negative. In a
    // text of 10 units, (-2, 50) gives the whole text and (8, 3) gives an empty one at 8.
    const long debut = std::clamp<long>(de, 0, texte.Longueur());
    const long fin = std::clamp<long>(a, debut, texte.Longueur());
    return texte.SousChaine(debut, fin - debut);
}

bool HoteTexteDocument::RemplacePlageTexte(std::int32_t de, std::int32_t a, const UniChaine& texte) {
    if (!maVue)
        return false;
    // Only the first replacement of a group breaks the view's undo grouping, which keeps the
    // user's earlier typing out of the corrector's undo step. Later ones join the open group.
    if (!enEdition)
        maVue->CasseRegroupementAnnulation();
    // The group is open before the view changes, so that its change notice is not a user edit.
    enEdition = maVue->PermetRemplacement(de, a, texte);
    if (enEdition) {
        maVue->Remplace(de, a, texte);
        // Set by hand because TexteAChange ignores the view's notice while enEdition is true.
        texteModifieDepuisSynchro = true;
    }
    return enEdition;
}

bool HoteTexteDocument::RendSelectionVisible() {
    if (!maVue)
        return false;
    maVue->RendSelectionVisible(kMargeSelectionVisible);
    return true;
}

bool HoteTexteDocument::AmeneFenetreDevant() {
    if (!maVue)
        return false;
    QWidget* fenetreCorrecteur = DonneFenetreCorrecteurDocument(monDocument);
    if (fenetreCorrecteur)
        maVue->PlaceFenetreSous(fenetreCorrecteur);
    return true;
}

bool HoteTexteDocument::AmeneApplicationDevant() {
    if (!maVue)
        return false;
    maVue->ActiveFenetre();
    return true;
}

// Compares the text now in the range with the one the corrector expects, so that positions made
// stale by an edit are refused. DonnePlage also ends an open group, so a replacement made after
// this check starts a new undo step.
bool HoteTexteDocument::PeutCorrigerPlage(std::int32_t de, std::int32_t a, const UniChaine& attendu) {
    const std::optional<UniChaine> plage = DonnePlage(de, a);
    return plage && *plage == attendu;
}

std::optional<UniChaine> HoteTexteDocument::DonneTexteAvecAttributs(std::int32_t de, std::int32_t a) {
    const std::optional<UniChaine> plage = DonnePlage(de, a);
    if (!plage)
        return std::nullopt;
    // The range is cut in UTF-16 units before the conversion to UTF-8; de and a must not be used
    // as indexes into the converted text.
    const sdd::ChaineNAvecAttributs texte(sdd::ChaineN::DepuisUniChaine(*plage, UniChaine::kUTF8));
    return UtilInterfaceAgentTexteur::CreeMessageChaineAvecAttributs(texte);
}

bool HoteTexteDocument::SelectionnePlageTexte(std::int32_t de, std::int32_t a) {
    if (!maVue)
        return false;
    FinaliseEdition();
    maVue->Selectionne(de, a);
    return true;
}

std::optional<QuilProtoTexteur::Contexte> HoteTexteDocument::DonneContexteMot(std::int32_t de,
                                                                              std::int32_t a) {
    Contexte contexte;
    std::optional<UniChaine> phrase = DonneContexteMot(de, a, contexte.position);
    if (!phrase)
        return std::nullopt;
    contexte.texte = std::move(*phrase);
    return contexte;
}

std::optional<UniChaine> HoteTexteDocument::DonneContexteMot(std::int32_t de, std::int32_t a,
                                                             std::int32_t& position) {
    if (!maVue)
        return std::nullopt;
    FinaliseEdition();
    const UniChaine texte = maVue->DonneTexte();
    long debutPhrase = 0;
    long finPhrase = 0;
    DEtenduePhrasePourEtendueDansChaine(texte, de, a, debutPhrase, finPhrase);
    // Makes the position relative to the sentence: with de at 25 in a sentence covering 20 to 40,
    // the caller gets 5 and the 20 units of the sentence. Without a view the position is left
    // untouched.
    position = de - static_cast<std::int32_t>(debutPhrase);
    return texte.SousChaine(debutPhrase, finPhrase - debutPhrase);
}

std::vector<QuilProtoTexteur::Zone> HoteTexteDocument::ChercheLesZones() {
    monVecteurZone.clear();
    if (!maVue)
        return monVecteurZone;
    std::int32_t debut = 0;
    std::int32_t fin = 0;
    // The positions start at 0 because the result is not tested; the view was checked just above,
    // so the call succeeds.
    DonneSelection(debut, fin); // ends the pending group
    const UniChaine texte = maVue->DonneTexte();
    if (texte.EstVide())
        return monVecteurZone;
    Zone zone;
    zone.texte = texte;
    zone.debutSelection = debut;
    zone.finSelection = fin;
    zone.longueur = static_cast<std::int32_t>(texte.Longueur());
    zone.numero = 0;
    // True for a bare caret as well: a caret at 4 gives 4 and 4.
    zone.aUneSelection = debut <= fin;
    monVecteurZone.push_back(std::move(zone));
    return monVecteurZone;
}

// Does nothing when no group is open, so a mere reading does not cut the user's own typing into
// extra undo steps.
void HoteTexteDocument::FinaliseEdition() {
    if (!maVue || !enEdition)
        return;
    maVue->CasseRegroupementAnnulation();
    enEdition = false;
}

void HoteTexteDocument::TexteAChange() {
    if (!enEdition)
        texteModifieDepuisSynchro = true;
}

std::vector<QuilProtoTexteur::Zone> HoteTexteDocument::ChercheLesZonesACorriger() {
    return ChercheLesZones();
}

std::vector<QuilProtoTexteur::Zone>
HoteTexteDocument::ChercheLesZonesACorriger(bool& modificationsEnAttente) {
    std::vector<Zone> zones = ChercheLesZonesACorriger();
    // The emptiness test must stay first, since back() is undefined on an empty vector; no zones
    // means no pending changes.
    modificationsEnAttente = !zones.empty() && zones.back().suiviDesModifications;
    return zones;
}

bool HoteTexteDocument::SelectionnePlage(std::int32_t debut, std::int32_t fin, std::int32_t) {
    return SelectionnePlageTexte(debut, fin);
}

std::optional<QuilProtoTexteur::Contexte> HoteTexteDocument::DonneContexte(std::int32_t debut,
                                                                           std::int32_t fin, std::int32_t) {
    return DonneContexteMot(debut, fin);
}

// Only the document's link is cleared. The host keeps its view and its place in the registry, so a
// later request can still find it.
void HoteTexteDocument::TexteurMeurt() {
    if (monDocument)
        monDocument->MetsAgentTexteur(nullptr);
}
