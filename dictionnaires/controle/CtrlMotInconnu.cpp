/*
 * Looks up suggestions for a text and turns the links of the resulting page into states, scripts
 * or new searches. MetsMotResultat only stores the text and sets the refresh mark; Rafraichis runs
 * the search and replaces mesSuggestions, which the title, the availability, the precisions and
 * the script links then read. The first search option waits as pending until a search uses it, and
 * the value in force is then what the suggestions report. Links that open a word build a state and
 * pass it to Montre, which gives up the page's reference.
 */
#include "dictionnaires/controle/CtrlMotInconnu.h"

#include "dictionnaires/controle/EtatCombinatoire.h"
#include "dictionnaires/controle/EtatDefinitionsLocutions.h"
#include "dictionnaires/controle/EtatMotInconnu.h"
#include "dictionnaires/controle/EtatSynonymesAntonymes.h"
#include "fondation/IFenOuvrages.h"
#include "fondrel/Traduction.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/MotPourAjoutDuCorrecteur.h"
#include "lexivor/XMLGenerateurMultiMots.h"

#include <cstdlib>
#include <optional>

namespace {

constexpr int kOuvrageMotInconnu = 10;
using GMM = XMLGenerateurMultiMots;

// A language read from a link: French or English only, anything else none.
std::optional<eLangue> LangueDuLien(const UniChaine& champ) {
    const std::optional<std::uint32_t> n = lexivor::liens::LisNombre(champ);
    // Checked before the cast, so that no other number from a link becomes an eLangue.
    if (!n || (*n != kFrancais && *n != kAnglais))
        return std::nullopt;
    return static_cast<eLangue>(*n);
}

// An unreadable number counts as 0, so callers cannot tell it from a written 0.
std::int32_t NombreDuChamp(const UniChaine& champ) {
    return lexivor::liens::LisEntier(champ).value_or(0);
}

} // namespace

CtrlMotInconnu::CtrlMotInconnu(IFenOuvrages* fenetre) : CtrlDictionnaires(fenetre) {}

CtrlMotInconnu::~CtrlMotInconnu() = default;

UniChaine CtrlMotInconnu::DonneNomOuvrage(int nombre) {
    return InterfaceAnalex::DonneNomOuvrage(kOuvrageMotInconnu, nombre, false, maLangue);
}

UniChaine CtrlMotInconnu::DonneTitre(const UniChaine&, int) {
    if (maPremiereOptionEnVigueur) {
        // First option in force without suggestions: this is the time between RetablisEtat, which
        // drops them, and the next Rafraichis.
        if (!mesSuggestions)
            return InterfaceAnalex::DonneTitreMotInconnu(0, 0, maLangue);
        const eLangue langue = monMotResultat ? monMotResultat->DonneLangue() : kLangueIndefinie;
        return InterfaceAnalex::DonneTitreMotInconnu(mesSuggestions->DonneNbResultats(), 1, langue);
    }
    if (mesSuggestions && !mesSuggestions->EstDisponible())
        return InterfaceAnalex::DonneTitreMotInconnu(mesSuggestions->DonneNbResultats(), 2, maLangue);
    return _Tr("Mot inconnu");
}

// Several words or the fifth option win over what the suggestions say. Before a first search there
// are no suggestions and the page counts as available.
bool CtrlMotInconnu::EstDisponible() {
    if (monPlusieursMots || maCinquiemeOption)
        return false;
    return mesSuggestions ? mesSuggestions->EstDisponible() : true;
}

void CtrlMotInconnu::SignaleCardinalite() {
    if (monObservateur)
        monObservateur->CardinalitayAChange(this);
}

void CtrlMotInconnu::MetsObservateur(CtrlMotInconnuObserver* observateur) {
    // The previous observer is destroyed here, so no one may keep a pointer to it.
    monObservateur.reset(observateur);
    SignaleCardinalite();
}

// ---------------------------------------------------------------------------------------------------
// The search

void CtrlMotInconnu::MetsMotResultat(const R* motResultat, const UniChaine& texte) {
    // A null word empties the stored one in place, but the text is still kept and the mark set, so
    // the next Rafraichis searches for that text.
    if (motResultat)
        monMotResultat = motResultat->Clone();
    else if (monMotResultat)
        monMotResultat->Vide();
    monNbResultats = 0;
    monTexteRecherche = texte;
    MarqueARafraichir();
    // Either the kind of the word result or its flag is enough; a null word gives false.
    monPlusieursMots = motResultat && (motResultat->DonneGenre() == R::kGenreRecherche ||
                                       (motResultat->DonneDrapeaux() & R::kMotPlusieursMots) != 0);
    // A new word always drops the fifth option; RetablisEtat is what turns it on.
    maCinquiemeOption = false;
    if (maFenetre)
        maFenetre->OuvrageInitialiseOptions(this);
    SignaleCardinalite();
}

bool CtrlMotInconnu::Rafraichis() {
    if (!EstARafraichir())
        return false;
    mesSuggestions.reset();
    // The last argument is a mask with one bit for the page's language: a language of value 2
    // gives 1 << 2, that is 4.
    mesSuggestions = monAnalex->RechercheMotInconnu(monTexteRecherche, maPremiereOptionEnAttente, maCinquiemeOption,
                                                    monParametreA, monParametreB,
                                                    1u << static_cast<unsigned>(maLangue));
    // The pending option serves one search; the next runs without it unless it is set again.
    maPremiereOptionEnAttente = false;
    if (!mesSuggestions) {
        maPremiereOptionEnVigueur = false;
        // A count of 1 keeps ADesResultats true although there are no suggestions. monContenu is
        // left as it was, so XML put back by RetablisEtat stays.
        monNbResultats = 1;
    } else {
        maPremiereOptionEnVigueur = mesSuggestions->DonnePremiereOption();
        const bool inconnu = monMotResultat && (monMotResultat->DonneDrapeaux() & R::kMotInconnu) != 0;
        // EstDisponible already reads the new suggestions here, so this can withdraw their
        // availability but not grant it. A word without the kMotInconnu flag, or no word at all,
        // passes false.
        mesSuggestions->MetsDisponible(inconnu && EstDisponible());
        mesSuggestions->MetsVarianteContenu(maVarianteContenu);
        monContenu = mesSuggestions->DonneXML(0);
        monNbResultats = mesSuggestions->DonneNbResultats();
    }
    SignaleCardinalite();
    TermineRafraichissement();
    return true;
}

const UniChaine& CtrlMotInconnu::DonneXMLPrecisions() {
    // Kept in a member because the caller gets a reference; the next call overwrites it.
    mesPrecisions = mesSuggestions ? mesSuggestions->DonneXMLPrecisions() : UniChaine();
    return mesPrecisions;
}

UniChaine CtrlMotInconnu::DonneChaineEntreGuillemets() const {
    // The no-break spaces keep the quotation marks on the same line as the text, and the template
    // is translated so that a language can use its own marks.
    return sdd::Remplis(_Tr("«\u00a0{1}\u00a0»"), {monTexteRecherche});
}

// ---------------------------------------------------------------------------------------------------
// States

EtatAbstrait* CtrlMotInconnu::CreeEtat() {
    // The XML is stored with the text, so that RetablisEtat can put the content back before any
    // new search.
    auto* etat = new EtatMotInconnu(monTexteRecherche, monContenu);
    OptionRecherche& options = etat->DonneOptionRecherche();
    options.drapeaux[0] = maPremiereOptionEnVigueur;
    options.drapeaux[4] = maCinquiemeOption;
    options.drapeaux[5] = true;
    return TermineEtat(etat);
}

void CtrlMotInconnu::RetablisEtat(const EtatAbstrait* etat) {
    if (const auto* inconnu = dynamic_cast<const EtatMotInconnu*>(etat)) {
        // In force, the option gives the right title at once; pending, it makes the coming search
        // run with the same option.
        maPremiereOptionEnAttente = maPremiereOptionEnVigueur = inconnu->DonneOptionRecherche().drapeaux[0];
        // A state without a text leaves the page's current text and content alone.
        if (!inconnu->DonneChaine(1).EstVide()) {
            monTexteRecherche = inconnu->DonneChaine(1);
            monContenu = inconnu->DonneChaine(2);
        }
    }
    // The suggestions belong to the page as it was before, so they go, and the mark makes the next
    // Rafraichis search again.
    mesSuggestions.reset();
    monNbResultats = 0;
    MarqueARafraichir();
    // Read from a state of any class, since the language link makes a plain EtatAbstrait; a null
    // state gives false.
    maCinquiemeOption = etat && etat->DonneOptionRecherche().drapeaux[4];
    CtrlDictionnaires::RetablisEtat(etat);
}

void CtrlMotInconnu::DeserialiseOptionsEtat(EtatAbstrait* etat, const UniChaine& texte) {
    auto* inconnu = dynamic_cast<EtatMotInconnu*>(etat);
    if (!inconnu)
        return;
    const std::vector<UniChaine> champs = texte.Jetonise(u'|', true, false);
    // A number without a separator after it is ignored. By the layout in the header, "97|" starts
    // with 64 + 32 + 1: flags 0 and 5, language 1. Text that is no number is read by atoi as 0.
    if (champs.size() < 2)
        return;
    inconnu->MetsOptionRecherche(OptionRecherche::Deballe(std::atoi(champs[0].EnUTF8().c_str())));
}

// ---------------------------------------------------------------------------------------------------
// Links

std::unique_ptr<CtrlDictionnaires::R> CtrlMotInconnu::MotDuChamp(const UniChaine& champ) const {
    auto mot = monAnalex->DecodeFragment(champ);
    // An empty word is treated like a fragment that cannot be decoded, so callers need only test
    // the pointer.
    if (mot && mot->EstVide())
        mot.reset();
    return mot;
}

// Consumes the caller's reference: a state passed here must be neither used nor released
// afterwards.
void CtrlMotInconnu::Montre(EtatAbstrait* etat) {
    DonneLiensAppli().AfficheEtatDictionnaires(etat, false);
    etat->Relache();
}

// DonneTypeLien gives the kind and fills the fields. Each case checks their number before indexing
// them, and answers true even when it does nothing, so the base sees only the kinds not listed
// here.
bool CtrlMotInconnu::TraiteLien(const UniChaine& lien) {
    std::vector<UniChaine> champs;
    const GMM::eTypeLienMM type = GMM::DonneTypeLien(lien, champs);
    const std::size_t n = champs.size();
    switch (type) {
    case GMM::kLienAjoutDicoPerso:
        if (n == 2)
            if (const auto langue = LangueDuLien(champs[1]))
                DonneLiensAppli().AfficheAjoutMotsDicoPerso({rdico::MotPourAjoutDuCorrecteur(champs[0], *langue, nullptr)});
        return true;
    case GMM::kLienDefinitions:
        if (n == 1)
            if (auto mot = MotDuChamp(champs[0])) {
                // Taken before the move below, which leaves `mot` null; the other cases read the
                // word before moving it for the same reason.
                const UniChaine texte = mot->DonneMot();
                auto* etat = new EtatDefinitionsLocutions();
                etat->MetsTypeDictionnaire(kTypeDefinitions);
                etat->MetsMotResultat(std::move(mot));
                if (!texte.EstVide())
                    etat->MetsChaine(1, texte);
                Montre(etat);
            }
        return true;
    case GMM::kLienCombinatoire:
        if (n == 2)
            if (auto mot = MotDuChamp(champs[0])) {
                auto* etat = new EtatCombinatoire();
                etat->MetsTypeDictionnaire(kTypeCombinatoire);
                etat->MetsChaineCourante(mot->DonneMot());
                etat->MetsMotResultat(std::move(mot));
                etat->MetsNoCombi(NombreDuChamp(champs[1]));
                Montre(etat);
            }
        return true;
    case GMM::kLienSynonymes:
    case GMM::kLienAntonymes:
        if (n == 2)
            if (auto mot = MotDuChamp(champs[0])) {
                // The cast gives both branches a common type; pointers to two sibling classes do
                // not convert to each other.
                EtatSynonymesAntonymes* etat = type == GMM::kLienSynonymes
                                                   ? static_cast<EtatSynonymesAntonymes*>(new EtatSynonymes())
                                                   : new EtatAntonymes();
                etat->MetsTypeDictionnaire(type == GMM::kLienSynonymes ? kTypeSynonymes : kTypeAntonymes);
                etat->MetsChaineCourante(mot->DonneMot());
                etat->MetsMotResultat(std::move(mot));
                etat->MetsChaine(2, champs[1]);
                Montre(etat);
            }
        return true;
    case GMM::kLienDefinition:
    case GMM::kLienLocution:
    case GMM::kLienLocutionMarquee:
        // Three fields are the least for all three kinds. A definition has the word, one number,
        // then words to highlight from index 2; a locution has the word, two numbers, then words
        // from index 3. With five fields, a definition highlights fields 2, 3 and 4, a locution
        // only 3 and 4. A locution with three fields highlights no words.
        if (n > 2)
            if (auto mot = MotDuChamp(champs[0])) {
                auto* etat = new EtatDefinitionsLocutions();
                etat->MetsTypeDictionnaire(kTypeDefinitions);
                etat->MetsChaineCourante(mot->DonneMot());
                etat->MetsMotResultat(std::move(mot));
                DefinitionASurligner definition;
                definition.genre = 1;
                std::size_t premierMot = 2;
                if (type == GMM::kLienDefinition) {
                    // A definition link has a single number, which goes second; -1 fills the first
                    // place.
                    definition.premierNumero = -1;
                    definition.secondNumero = NombreDuChamp(champs[1]);
                } else {
                    definition.premierNumero = NombreDuChamp(champs[1]);
                    definition.secondNumero = NombreDuChamp(champs[2]);
                    definition.drapeau = type == GMM::kLienLocutionMarquee;
                    premierMot = 3;
                }
                etat->DonneDefinitionsASurligner().insert(definition);
                for (std::size_t i = premierMot; i < n; ++i)
                    etat->DonneMotsASurligner().push_back(champs[i]);
                Montre(etat);
            }
        return true;
    case GMM::kLienScript:
        // The script comes from the current suggestions, so the link does nothing after
        // RetablisEtat until a refresh has found new ones.
        if (mesSuggestions) {
            const UniChaine script = mesSuggestions->DonneScriptLien(lien);
            if (!script.EstVide() && maFenetre)
                maFenetre->OuvrageExecuteJavaScript(this, script);
        }
        return true;
    case GMM::kLienParametres: {
        const lexivor::liens::Paires paires = GMM::DonneClesValeurs(lien);
        if (paires.size() >= 2) {
            // Values are taken by position and their keys are not looked at; pairs after the
            // second are ignored.
            monParametreA = paires[0].second;
            monParametreB = paires[1].second;
            // Without the mark Rafraichis would return at once and the new parameters would wait.
            // They stay set for later searches too.
            MarqueARafraichir();
            Rafraichis();
        }
        return true;
    }
    case GMM::kLienInerte:
        // Answered here so that the link does not reach the base's handling.
        return true;
    case GMM::kLienLangue: {
        const lexivor::liens::Paires paires = GMM::DonneClesValeurs(lien);
        if (paires.empty())
            return true;
        const auto langue = LangueDuLien(paires[0].second);
        if (!langue)
            return true;
        // Made only to read the current string and type that this page gives its states; it is
        // released once both are copied.
        EtatAbstrait* page = CreeEtat();
        // A plain state carries no searched XML. RetablisEtat, given one, skips its text and
        // content part but still reads the fifth option.
        auto* etat = new EtatAbstrait();
        etat->MetsChaineCourante(page->DonneChaineCourante());
        etat->MetsTypeDictionnaire(page->DonneTypeDictionnaire());
        page->Relache();
        OptionRecherche& options = etat->DonneOptionRecherche();
        options.drapeaux[5] = true;
        options.drapeaux[4] = maCinquiemeOption;
        // The only option that differs from the current page's search: the same text is asked for
        // again in the language of the link.
        options.langue = *langue;
        Montre(etat);
        return true;
    }
    default:
        return CtrlDictionnaires::TraiteLien(lien);
    }
}
