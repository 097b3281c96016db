/*
 * Runs the page of definitions and phrases, either kind alone or both, and turns itself into a
 * bubble when a bubble link asks for it. A new word passes through MetsMotResultat, which clears
 * selection and counts, then LanceRecherche, which builds the generator and counts from it;
 * Rafraichis later makes the XML from that generator or from a list of encoded fragments. Titles,
 * counts, bubbles and highlights lean on the generator, and a new search replaces it, so whatever
 * is set on it must be set after the search. Other links open a navigation state through the
 * application.
 */
#include "dictionnaires/controle/CtrlDefinitionsLocutions.h"

#include "dictionnaires/controle/EtatConjugaison.h"
#include "dictionnaires/controle/EtatDefinitionsLocutions.h"
#include "dictionnaires/controle/EtatMotInconnu.h"
#include "dictionnaires/controle/EtatRecherche.h"
#include "fondation/IFenOuvrages.h"
#include "fondrel/FileOperations.h"
#include "lexivor/DonneesVisuelFormatQuillane.h"
#include "lexivor/EchappementPages.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/XMLGenerateurDefinitions.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using GDef = XMLGenerateurDefinitions;

// The definitions page is work 0, its phrases work 1 of the analyser's names and titles.
constexpr int kOuvrageDefinitions = 0;
constexpr int kOuvrageLocutions = 1;

// A word the analyser knows: an unknown word is no word for a link to open.
std::unique_ptr<InterfaceAnalex_MotResultat> MotConnu(std::unique_ptr<InterfaceAnalex_MotResultat> mot) {
    // Ownership passes straight through. Null, empty and unknown words all come back as null, so
    // callers need a single test.
    if (mot && (mot->EstVide() || mot->PossedeDrapeaux(InterfaceAnalex_MotResultat::kMotInconnu)))
        return nullptr;
    return mot;
}

bool ADesDefinitions(const InterfaceAnalex_MotResultat* mot) {
    // Entry number 0 counts as having no entry, so such a word gets no definitions fragment.
    return mot && !mot->EstVide() && mot->DonneNumeroEntree() != 0;
}

// The generator of a bubble fragment: `octetEnPlus` 2 for the further fragments.
std::unique_ptr<GDef> GenerateurFragment(const InterfaceAnalex& analyseur, const InterfaceAnalex_MotResultat& mot,
                                         std::uint8_t octetEnPlus,
                                         const XMLGenerateurOuvrage::VarianteContenu& variante) {
    // The extra bits are added to the word's own options, and 0 leaves these as they are. The
    // result is null when the analyser makes no generator, which callers must test.
    const std::uint8_t octet = analyseur.DonneOptionsDefinitionsOctet(mot, 0) | octetEnPlus;
    const std::uint32_t entier = analyseur.DonneOptionsDefinitionsEntier(mot, 0);
    auto generateur = analyseur.CreeGenerateurDefinitions(mot, true, 0, octet, entier);
    if (generateur)
        generateur->MetsVarianteContenu(variante);
    return generateur;
}

} // namespace

// monJetonVie holds this controller's address. Background blocks keep a weak handle on it and so
// can tell that the controller has gone.
CtrlDefinitionsLocutions::CtrlDefinitionsLocutions(IFenOuvrages* fenetre, int typeOuvrage,
                                                   CtrlDefinitionsLocutions* definitionsSecondaires)
    : CtrlDictionnaires(fenetre, definitionsSecondaires), monTypeOuvrage(typeOuvrage),
      monJetonVie(std::make_shared<CtrlDefinitionsLocutions*>(this)) {
    // -1 means not counted yet, as opposed to 0, which CalculeNbResultats sets when there is
    // nothing to show.
    MetsNbResultats(-1);
}

CtrlDefinitionsLocutions::~CtrlDefinitionsLocutions() = default;

// ---------------------------------------------------------------------------------------------------
// Search and counts

void CtrlDefinitionsLocutions::MetsMotResultat(const R* motResultat, const UniChaine&) {
    if (motResultat)
        monMotResultat = motResultat->Clone();
    else if (monMotResultat)
        monMotResultat->Vide();
    // The old selection has to go: Rafraichis would otherwise apply it to the new word's
    // generator.
    maSelectionPropre.Vide();
    maSelection.Vide();
    monNbDefinitions = -1;
    monNbLocutions = -1;
    MetsNbResultats(-1);
    // A secondary page leaves the window's options alone, since they belong to the main page.
    if (!EstSecondaire() && maFenetre)
        maFenetre->OuvrageInitialiseOptions(this);
    MarqueARafraichir();
    // Must come before LanceRecherche, which reads the flag when it composes the generator's
    // options. Each new word thus starts with the phrases' definitions shown.
    monCacherDefsLocutions = false;
    LanceRecherche();
}

void CtrlDefinitionsLocutions::LanceRecherche() {
    // Dropped first, so that an empty word ends with no generator and CalculeNbResultats falls
    // back to the fragments or to zero.
    monGenerateur.reset();
    if (monMotResultat && !monMotResultat->EstVide()) {
        const std::uint8_t octet = monAnalex->DonneOptionsDefinitionsOctet(*monMotResultat, 0);
        std::uint32_t entier = monAnalex->DonneOptionsDefinitionsEntier(*monMotResultat, 0);
        // The bit is added and never removed here: when the analyser's own options already hold
        // it, a false flag does not clear it.
        if (monCacherDefsLocutions)
            entier |= GDef::kEntierCacherDefsLocutions;
        monGenerateur = monAnalex->CreeGenerateurDefinitions(*monMotResultat, !EstSecondaire(), 1, octet, entier);
    }
    CalculeNbResultats();
}

// With 3 definitions and 5 phrases, the phrases page reports 5, the definitions page 3 and the
// combined page 8.
void CtrlDefinitionsLocutions::ResultatSelonType() {
    if (monTypeOuvrage == kTypeLocutionsSeules)
        MetsNbResultats(monNbLocutions);
    else if (monTypeOuvrage == kTypeDefinitionsSeules)
        MetsNbResultats(monNbDefinitions);
    else
        MetsNbResultats(monNbDefinitions + monNbLocutions);
}

int CtrlDefinitionsLocutions::CalculeNbResultats() {
    if (monGenerateur) {
        monNbDefinitions = monGenerateur->DonneNbDefinitions(monTypeOuvrage == kTypeDefinitions);
        monNbLocutions = monGenerateur->DonneNbLocutions();
        ResultatSelonType();
        MetsOptionNom(monGenerateur->DonneOptionNom());
    } else if (!mesFragments.EstVide()) {
        // A list of fragments reports one result, so the page does not count as empty although no
        // generator exists. The two separate counts and the name option keep their earlier values.
        MetsNbResultats(1);
    } else {
        monNbDefinitions = 0;
        monNbLocutions = 0;
        MetsNbResultats(0);
        MetsOptionNom(false);
    }
    return monNbResultats;
}

// Looks up a typed text after cleaning it, and takes the first result as the word. No result
// passes null on, which empties the current word and brings the counts down through the usual
// search.
void CtrlDefinitionsLocutions::RechercheChaine(const UniChaine& texte) {
    UniChaine vedette = texte;
    InterfaceAnalex::NettoieVedette(vedette);
    std::vector<R> resultats;
    int premier = -1;
    int second = -1;
    monAnalex->RechercheMot(vedette, resultats, premier, second, 0xFFFFFFFFu);
    MetsMotResultat(resultats.empty() ? nullptr : &resultats.front(), vedette);
}

unsigned char CtrlDefinitionsLocutions::DonneMasqueResume() {
    if (monTypeOuvrage != kTypeLocutionsSeules)
        return 0;
    const PrefsLingPub* prefs = PrefsLingPub::Commun();
    // Missing preferences are treated like a single available language and give 32.
    return prefs && prefs->SontDeuxLanguesDisponibles() ? 16 : 32;
}

// ---------------------------------------------------------------------------------------------------
// The page

bool CtrlDefinitionsLocutions::Rafraichis() {
    // An unmarked page keeps its XML, and false tells the caller that nothing was remade. Once
    // marked, the method returns true even when the new XML is empty, so that an empty page
    // replaces the old one.
    if (!EstARafraichir())
        return false;
    const int forme = DonneFormeAffichage();
    // Everything set on the generator in this branch has to precede the DonneXML calls below,
    // which produce the text.
    if (monGenerateur) {
        monGenerateur->MetsIllustrationsExistent(visuel::DonneesVisuelFormatQuillane::PreteInstance() != nullptr);
        monGenerateur->MetsVarianteContenu(maVarianteContenu);
        // An empty selection is not passed on. This preserves one that MetsMotEnContexte put
        // directly on the generator.
        if (!maSelectionPropre.EstVide())
            monGenerateur->MetsSelection(maSelectionPropre);
        // A generator made in context can exist without a word; it is then drawn without this
        // completion.
        if (monMotResultat)
            monAnalex->CompleteGenerateurDefinitions(*monMotResultat, 1, *monGenerateur);
        if (monTypeOuvrage == kTypeDefinitionsSeules)
            monXML = monGenerateur->DonneXMLDefinitions(forme, 0);
        else if (monTypeOuvrage == kTypeLocutionsSeules)
            monXML = monGenerateur->DonneXMLLocutions(forme, 0);
        else
            monXML = monGenerateur->DonneXMLDefinitionsEtLocutions(forme, 0);
    } else if (monTypeOuvrage == kTypeDefinitionsSeules && !mesFragments.EstVide()) {
        // Fragments are drawn only on a definitions page without a generator, which is why a
        // bubble with several fragments changes the page type.
        monXML = DonneXMLFragments();
    } else {
        monXML.Vide();
    }
    TermineRafraichissement();
    return true;
}

UniChaine CtrlDefinitionsLocutions::DonneXMLSecondaire() {
    if (!monGenerateur)
        return UniChaine();
    // Both parts are given whatever the page type, unlike in Rafraichis.
    return monGenerateur->DonneXMLDefinitionsEtLocutions(DonneFormeAffichage(), 0);
}

void CtrlDefinitionsLocutions::MetsSelection(const R*, const UniChaine& texte) {
    maSelection = texte;
    maSelectionPropre = texte;
    // No new search is needed: the next Rafraichis hands the selection to the existing generator.
    MarqueARafraichir();
}

void CtrlDefinitionsLocutions::MetsVarianteContenu(const XMLGenerateurOuvrage::VarianteContenu& variante) {
    // Compared before the base call, since the variant is stored there and a later test would find
    // no difference.
    const bool change = variante != maVarianteContenu;
    CtrlDictionnaires::MetsVarianteContenu(variante);
    if (change) {
        monGenerateur.reset();
        // A real change rebuilds the generator, which also loses the highlights set on the old
        // one. Callers must set the variant first and the highlights afterwards.
        LanceRecherche();
    }
}

void CtrlDefinitionsLocutions::MetsMotsASurligner(const UniChaine& texte, unsigned options, bool actif) {
    if (!monGenerateur)
        return;
    // Bits 1, 2 and 8 are forced on: options 4 becomes 15. Without a generator the request is
    // dropped, not kept for a later one.
    monGenerateur->MetsReglagesSurlignage(options | 11u, actif);
    monGenerateur->MetsTexteASurligner(texte);
}

UniChaine CtrlDefinitionsLocutions::DonneXMLPrecisions() {
    // Only the main combined page has separate details; the other cases fall back to the XML made
    // last.
    if (monTypeOuvrage == kTypeDefinitions && !EstSecondaire() && monGenerateur && monMotResultat) {
        monAnalex->CompleteGenerateurDefinitions(*monMotResultat, 1, *monGenerateur);
        return monGenerateur->DonneXMLPrecisions();
    }
    return monXML;
}

// Counts entries, where ResultatSelonType counts definitions and phrases. With 2 definition
// entries and 3 phrase entries the combined page gives 5.
int CtrlDefinitionsLocutions::DonneNbArticles() {
    if (!monGenerateur)
        return 0;
    if (monTypeOuvrage == kTypeDefinitionsSeules)
        return monGenerateur->DonneNbEntreesDefinitions();
    if (monTypeOuvrage == kTypeLocutionsSeules)
        return monGenerateur->DonneNbEntreesLocutions();
    return monGenerateur->DonneNbEntreesDefinitions() + monGenerateur->DonneNbEntreesLocutions();
}

// ---------------------------------------------------------------------------------------------------
// Bubbles

UniChaine CtrlDefinitionsLocutions::DonneXMLPhylactereLocution(int indexLocution, int positionVariante, int section) {
    // This and the bubble methods below ask the current generator and return the null string
    // without one; they neither start a search nor touch the page.
    return monGenerateur ? monGenerateur->DonneXMLPhylactereLocution(indexLocution, positionVariante, section)
                         : kUniChaineNulle;
}

UniChaine CtrlDefinitionsLocutions::DonneXMLPhylactereGenre2(int numero) {
    // The number in the method's name is the first argument passed to the generator, here and in
    // the next ones. Genre 2 alone also takes an item number.
    return monGenerateur ? monGenerateur->DonneXMLPhylactere(2, numero) : kUniChaineNulle;
}

UniChaine CtrlDefinitionsLocutions::DonneXMLPhylactereGenre3() {
    return monGenerateur ? monGenerateur->DonneXMLPhylactere(3) : kUniChaineNulle;
}

UniChaine CtrlDefinitionsLocutions::DonneXMLPhylactereGenre6() {
    return monGenerateur ? monGenerateur->DonneXMLPhylactere(6) : kUniChaineNulle;
}

UniChaine CtrlDefinitionsLocutions::DonneXMLPhylactereGenre7() {
    return monGenerateur ? monGenerateur->DonneXMLPhylactere(7) : kUniChaineNulle;
}

UniChaine CtrlDefinitionsLocutions::DonneXMLPhylactereGenre8() {
    return monGenerateur ? monGenerateur->DonneXMLPhylactere(8) : kUniChaineNulle;
}

UniChaine CtrlDefinitionsLocutions::DonneXMLPhylactereGenre10() {
    return monGenerateur ? monGenerateur->DonneXMLPhylactere(10) : kUniChaineNulle;
}

UniChaine CtrlDefinitionsLocutions::DonneScriptChargeLocutions(const UniChaine& xml) {
    // The format puts no quotes around %s, so the text has to arrive as a complete script literal.
    return UniChaine::Format(UniChaine(u"chargeLocutions(%s);"), lexivor::EnLitteralScript(xml));
}

UniChaine CtrlDefinitionsLocutions::DonneScriptAjouteContenu(const UniChaine& texte) {
    return UniChaine::Format(UniChaine(u"ajouteContenuDefinitions(%s);"), lexivor::EnLitteralScript(texte));
}

UniChaine CtrlDefinitionsLocutions::DonneXMLFragments() {
    // For "a,b,c" the XML of a is returned at once, while b and c are sent to the page later by
    // script.
    const std::vector<UniChaine> morceaux = mesFragments.Jetonise(u',', true, false);
    const int forme = DonneFormeAffichage();
    UniChaine xml;
    // The further pieces' word results, decoded here; their pages are made in the background.
    auto suivants = std::make_shared<std::vector<std::unique_ptr<R>>>();
    for (std::size_t i = 0; i < morceaux.size(); ++i) {
        // Decoding uses the controller's own analyser and therefore happens here, before the
        // background block starts.
        std::unique_ptr<R> mot = monAnalex->DecodeFragment(morceaux[i]);
        if (i > 0) {
            // A piece that could not be decoded is stored too, as null, so that it still has its
            // turn in the block.
            suivants->push_back(std::move(mot));
            continue;
        }
        // A first piece without definitions adds nothing, but the further ones are still handled.
        if (!ADesDefinitions(mot.get()))
            continue;
        if (const auto generateur = GenerateurFragment(*monAnalex, *mot, 0, maVarianteContenu))
            xml += generateur->DonneXMLDefinitions(forme, 0);
    }
    if (suivants->empty())
        return xml;
    // The block never touches the controller: its own analyser, copies of what it needs, and a weak
    // handle that the main queue checks before it hands a script over.
    std::shared_ptr<const InterfaceAnalex> analyseur(monAnalex->CreeCopie());
    const std::weak_ptr<CtrlDefinitionsLocutions*> vie = monJetonVie;
    const XMLGenerateurOuvrage::VarianteContenu variante = maVarianteContenu;
    // The word results sit behind a shared pointer because a vector of unique pointers cannot be
    // copied into the block's capture.
    sdd::FileOperations::GlobaleDeDefaut().LanceBlocOperation([analyseur, vie, variante, forme, suivants] {
        // The pieces are handled one after the other, and their scripts are queued in the order of
        // the list.
        for (const std::unique_ptr<R>& mot : *suivants) {
            UniChaine texte;
            if (ADesDefinitions(mot.get()))
                if (const auto generateur =
                        GenerateurFragment(*analyseur, *mot, GDef::kOctetFragmentSuivant, variante))
                    texte = GDef::ConvertisXMLEnTexteInsere(generateur->DonneXMLDefinitions(forme, 0));
            // A script is sent even when the text is empty, so the page gets one call for each
            // further piece.
            const UniChaine script = DonneScriptAjouteContenu(texte);
            sdd::FileOperations::Principale().LanceBlocOperation([vie, script] {
                // Locking keeps the token alive, not the controller. The check therefore holds
                // only if the controller is destroyed on the main queue, where this block runs.
                const std::shared_ptr<CtrlDefinitionsLocutions*> vivant = vie.lock();
                if (!vivant)
                    return;
                CtrlDefinitionsLocutions* ctrl = *vivant;
                if (IFenOuvrages* fenetre = ctrl->DonneFenetre())
                    fenetre->OuvrageExecuteJavaScript(ctrl, script);
            });
        }
    });
    return xml;
}

// ---------------------------------------------------------------------------------------------------
// Names and titles

UniChaine CtrlDefinitionsLocutions::DonneNomOuvrage(int nombre) {
    return InterfaceAnalex::DonneNomOuvrage(kOuvrageDefinitions, nombre, DonneOptionNom(), maLangue);
}

UniChaine CtrlDefinitionsLocutions::DonneTitre(const UniChaine& mot, int forme) {
    // A local copy, because the title may use another type than the page, whose own type must not
    // change.
    int type = monTypeOuvrage;
    int nombre = -1;
    UniChaine base;
    if (mot.EstVide()) {
        // A combined page that found phrases but no definitions is titled, and counted, as a
        // phrases page.
        if (type == kTypeDefinitions && monGenerateur && monGenerateur->DonneNbEntreesLocutions() > 0 &&
            monGenerateur->DonneNbEntreesDefinitions() == 0)
            type = kTypeLocutionsSeules;
        nombre = type == kTypeLocutionsSeules    ? monNbLocutions
                 : type == kTypeDefinitionsSeules ? monNbDefinitions
                                                  : DonneNbResultats();
        base = DonneTitreResultat(forme);
    } else {
        base = mot;
        // A given word may differ from the page's word, so the page's counts are not used: the
        // combined page passes 1, the others -1.
        nombre = type == kTypeDefinitions ? 1 : -1;
    }
    const auto& variante = maVarianteContenu;
    // These variants show the bare title without the work's name. The test precedes the one for an
    // empty base, so the result may be empty.
    if (variante == XMLGenerateurOuvrage::VarianteDiaporama() || variante == XMLGenerateurOuvrage::VarianteDevinerMot() ||
        variante == XMLGenerateurOuvrage::VarianteDevinerMotPatrimoine())
        return base;
    if (base.EstVide())
        return DonneNomOuvrage(nombre);
    const int ouvrage = type == kTypeLocutionsSeules ? kOuvrageLocutions : kOuvrageDefinitions;
    return InterfaceAnalex::DonneTitreOuvrage(ouvrage, nombre, base, maLangue);
}

UniChaine CtrlDefinitionsLocutions::DonneTitreResultat(int forme) {
    // With no current word the title comes from the generator, as for a word in context whose
    // entry was not found.
    if (monMotResultat && !monMotResultat->EstVide())
        return CtrlDictionnaires::DonneTitreResultat(forme);
    if (!monGenerateur)
        return kUniChaineNulle;
    UniChaine titre;
    const UniChaine texte = monGenerateur->DonneTitre();
    if (!texte.EstVide())
        titre = forme != 0 ? UniChaine(u"<b>") + texte + UniChaine(u"</b>") : texte + UniChaine(u" ");
    const UniChaine complement = monGenerateur->DonneComplementTitre();
    if (!complement.EstVide())
        titre += UniChaine(u", ") + complement;
    return titre;
}

// ---------------------------------------------------------------------------------------------------
// States

EtatAbstrait* CtrlDefinitionsLocutions::CreeEtat() {
    auto* etat = new EtatDefinitionsLocutions();
    etat->MetsCacherDefDesLocutions(monCacherDefsLocutions);
    return TermineEtat(etat);
}

void CtrlDefinitionsLocutions::RetablisEtat(const EtatAbstrait* etat) {
    if (const auto* definitions = dynamic_cast<const EtatDefinitionsLocutions*>(etat)) {
        // The flag goes to the live generator as well, since no search is started in this block to
        // carry it over.
        monCacherDefsLocutions = definitions->DonneCacherDefDesLocutions();
        if (monGenerateur) {
            monGenerateur->MetsOptionCacherDefsLocutions(monCacherDefsLocutions);
            if (!definitions->DonneMotsASurligner().empty()) {
                std::vector<std::int32_t> numeros;
                for (const DefinitionASurligner& d : definitions->DonneDefinitionsASurligner())
                    numeros.push_back(d.secondNumero);
                monGenerateur->MetsDefinitionsASurligner(numeros);
                std::vector<lexivor::ElementSurlignage> elements;
                for (const UniChaine& fragment : definitions->DonneMotsASurligner())
                    if (const auto mot = monAnalex->DecodeFragment(fragment)) {
                        // Each element carries the entry number, the language and the one written
                        // form of the decoded word. Fragments that cannot be decoded are left out.
                        lexivor::ElementSurlignage element;
                        element.numero = mot->DonneNumeroEntree();
                        element.langue = mot->DonneLangue();
                        element.formes.push_back(mot->DonneMot());
                        elements.push_back(std::move(element));
                    }
                monGenerateur->MetsElementsSurlignage(elements);
            }
        }
        // String 0 of the state is the selected phrase, the slot that a kLienCarte link fills. A
        // definitions-only page ignores it, and an empty string clears the selection on the
        // others.
        if (monTypeOuvrage == kTypeLocutionsSeules || monTypeOuvrage == kTypeDefinitions)
            MetsSelection(nullptr, definitions->DonneChaine(0));
    }
    MarqueARafraichir();
    CtrlDictionnaires::RetablisEtat(etat);
}

void CtrlDefinitionsLocutions::DeserialiseOptionsEtat(EtatAbstrait* etat, const UniChaine& texte) {
    auto* definitions = dynamic_cast<EtatDefinitionsLocutions*>(etat);
    if (!definitions)
        return;
    // Older saved text: an integer first; anything else reads as 0.
    const std::string octets = texte.EnUTF8();
    // strtol stops at the first character that is not part of the number: "1" and "12|x" hide the
    // definitions, while "0", "abc" and an empty text show them.
    definitions->MetsCacherDefDesLocutions(std::strtol(octets.c_str(), nullptr, 10) != 0);
}

// ---------------------------------------------------------------------------------------------------
// Showing words

void CtrlDefinitionsLocutions::AfficheMotDansOuvrage(int type, const UniChaine& mot, const R* motResultat) {
    // A side panel or bubble shows the word in place for these types, provided it has a word
    // result. Every other request goes to the application as a new state.
    if (EstSecondaire() && motResultat && (type == 0 || type == kTypeDefinitionsSeules || type == kTypeDefinitions)) {
        MetsMotResultat(motResultat, mot);
        Rafraichis();
        return;
    }
    auto* etat = new EtatAbstrait();
    // The state gets its own clone, as motResultat still belongs to the caller.
    if (motResultat)
        etat->MetsMotResultat(motResultat->Clone());
    etat->MetsChaineCourante(mot);
    etat->MetsTypeDictionnaire(static_cast<std::uint32_t>(type));
    DonneLiensAppli().AfficheEtatDictionnaires(etat, false);
    // Gives up the reference held since the new above; the state must not be used after this.
    etat->Relache();
    EffaceMarqueARafraichir();
}

void CtrlDefinitionsLocutions::MetsMotEnContexte(const R* motResultat, const UniChaine& texte, const R* contexte) {
    if (!EstSecondaire())
        return;
    // Both are dropped first, so a missing word or text leaves an empty page with zero counts
    // unless fragments remain.
    monMotResultat.reset();
    monGenerateur.reset();
    if (motResultat && !texte.EstVide()) {
        const std::unique_ptr<R> copie = motResultat->Clone();
        monGenerateur = monAnalex->CreeGenerateurDefinitionsEnContexte(*copie, texte, contexte, 1);
        // The page's word comes from the context's entry, not from the word shown. Without a
        // context there is none.
        if (contexte)
            monMotResultat = monAnalex->DonneMotResultatEntree(contexte->DonneNumeroEntree());
        // A text with a space is a phrase, and the generator is told to select it; a single word
        // needs no selection.
        if (monGenerateur && texte.Cherche(UniChaine(u" ")) >= 0)
            monGenerateur->MetsSelection(texte);
    }
    // The counts are taken directly. LanceRecherche would replace the generator in context with an
    // ordinary one, or with none.
    CalculeNbResultats();
    MarqueARafraichir();
}

// Takes over the caller's reference to a newly made state, so the caller must not touch or release
// it afterwards.
void CtrlDefinitionsLocutions::OuvreEtat(EtatAbstrait* etat) {
    DonneLiensAppli().AfficheEtatDictionnaires(etat, false);
    etat->Relache();
}

// ---------------------------------------------------------------------------------------------------
// Links

bool CtrlDefinitionsLocutions::TraiteLien(const UniChaine& lien) {
    switch (GDef::DonneTypeLien(lien)) {
    case GDef::kLienRien:
        return false;
    case GDef::kLienMasqueDefsLocutions:
        // The flag is flipped without touching the generator. It takes effect through the next
        // LanceRecherche, or through a state made by CreeEtat and restored. The answer false does
        // not mean that nothing changed.
        monCacherDefsLocutions = !monCacherDefsLocutions;
        return false;
    case GDef::kLienMotPerso:
        DonneLiensAppli().AfficheMotDicoPerso(GDef::DonneIdentMotPerso(lien));
        return true;
    case GDef::kLienMot: {
        bool definitions = false;
        const auto mot = monAnalex->DonneMotResultatLienDefinitions(lien, &definitions);
        if (!mot)
            return false;
        // Type 0 stands for a link that does not ask for definitions. A secondary page accepts
        // both values and shows the word in place.
        AfficheMotDansOuvrage(definitions ? kTypeDefinitions : 0, mot->DonneMot(), mot.get());
        return true;
    }
    case GDef::kLienVedette: {
        const UniChaine vedette = GDef::DonneVedetteDansLien(lien);
        // An empty headword is not looked up, and an unknown one is treated like none, so the link
        // changes nothing.
        const auto mot = vedette.EstVide() ? nullptr : MotConnu(monAnalex->DonneMotResultat(vedette));
        if (!mot)
            return false;
        AfficheMotDansOuvrage(kTypeDefinitions, mot->DonneMot(), mot.get());
        return true;
    }
    case GDef::kLienIllustration:
        // Without picture data there is no screen to open: nothing changes.
        return false;
    case GDef::kLienInerte:
        return true;
    case GDef::kLienConjugaison:
        // Neither text nor word is passed here or in the similar links below: the state carries
        // only the type of page to open.
        AfficheMotDansOuvrage(kTypeConjugaison, UniChaine(), nullptr);
        return true;
    case GDef::kLienConjugaisonPronominale: {
        const R* courant = DonneMotResultat();
        if (!courant)
            return false;
        // The state gets a fresh option table with just these two entries, so no option set
        // elsewhere comes along. The word is cloned because the page keeps its own.
        auto* etat = new EtatConjugaison();
        etat->MetsTypeDictionnaire(kTypeConjugaison);
        etat->MetsMotResultat(courant->Clone());
        lexivor::OptionsConjugaison options;
        options[lexivor::kOptionConjugaisonEstFormePronominale] = 1;
        options[lexivor::kOptionConjugaisonAuxiliaireAvecFocus] = 2;
        etat->MetsOptions(options);
        OuvreEtat(etat);
        return true;
    }
    case GDef::kLienChampLexical:
        AfficheMotDansOuvrage(kTypeChampLexical, UniChaine(), nullptr);
        return true;
    case GDef::kLienHistorique:
        AfficheMotDansOuvrage(kTypeHistorique, UniChaine(), nullptr);
        return true;
    case GDef::kLienSynonymes:
        AfficheMotDansOuvrage(kTypeSynonymes, UniChaine(), nullptr);
        return true;
    case GDef::kLienLocutionsFautives: {
        auto* etat = new EtatDefinitionsLocutions();
        etat->MetsTypeDictionnaire(kTypeLocutionsSeules);
        // Opens the phrases page at the anchor of this section, with the phrases' definitions
        // shown whatever this page currently hides. No word is put in the state.
        etat->MetsAllerAuxLocutionsFautives(true);
        etat->MetsCacherDefDesLocutions(false);
        etat->MetsAncreSelection(GDef::NomAncreLocutionsFautives());
        OuvreEtat(etat);
        return true;
    }
    case GDef::kLienCarte: {
        UniChaine x;
        UniChaine motY;
        UniChaine chaine;
        GDef::DonneComposantCarteXDuMotY(lien, x, motY, chaine);
        auto mot = motY.EstVide() ? nullptr : MotConnu(monAnalex->DonneMotResultat(motY));
        if (!mot)
            return false;
        auto* etat = new EtatDefinitionsLocutions();
        etat->MetsTypeDictionnaire(kTypeDefinitions);
        etat->MetsChaineCourante(mot->DonneMot());
        // RetablisEtat reads string 0 back as the selection of the opened page. An empty one is
        // not stored.
        if (!chaine.EstVide())
            etat->MetsChaine(0, chaine);
        // Moved last, since mot is null afterwards and its text was still needed above.
        etat->MetsMotResultat(std::move(mot));
        OuvreEtat(etat);
        return true;
    }
    case GDef::kLienRechercheAvancee: {
        auto* etat = new EtatRecherche();
        const auto criteres = CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(
            GDef::DonneChaineRechercheAvanceeRapide(lien), etat->DonneOptionsRequete(), etat->DonneOptionsAffichage());
        if (!criteres) {
            // OuvreEtat is not reached on this path, so the state has to be released here.
            etat->Relache();
            return false;
        }
        etat->MetsRequete(criteres);
        // The request options read from the link are discarded for the defaults, and only the
        // current language is made active: language number 1 gives the mask 2. The display options
        // read from the link stay.
        etat->DonneOptionsRequete() = CritereRechercheAvancee::OptionsRequete();
        etat->DonneOptionsRequete()[rdico::BitsLanguesActives] = 1ull << static_cast<unsigned>(maLangue);
        etat->MetsTypeDictionnaire(kTypeRecherche);
        OuvreEtat(etat);
        return true;
    }
    case GDef::kLienMotsProches: {
        auto* etat = new EtatMotInconnu(GDef::DonneChaineMotsProches(lien), UniChaine());
        etat->DonneOptionRecherche().drapeaux[4] = true;
        OuvreEtat(etat);
        return true;
    }
    case GDef::kLienChargeLocutions: {
        if (!monGenerateur)
            return false;
        // monXML now holds the loaded phrases instead of the whole page, until the next
        // Rafraichis. Empty XML runs no script, yet the link still counts as handled.
        monXML = monGenerateur->DonneXMLChargeLocutions();
        if (!monXML.EstVide() && maFenetre)
            maFenetre->OuvrageExecuteJavaScript(this, DonneScriptChargeLocutions(monXML));
        return true;
    }
    default:
        break;
    }
    // Bubble links belong to the general generator and are recognised after the definitions links.
    // The caller gets false whether or not a bubble was prepared.
    if (XMLGenerateurOuvrage::DonneTypeLien(lien) == XMLGenerateurOuvrage::kLienPhylactere) {
        TraiteLienPhylactere(lien);
        return false;
    }
    return CtrlDictionnaires::TraiteLien(lien);
}

bool CtrlDefinitionsLocutions::TraiteLienPhylactere(const UniChaine& lien) {
    const auto info = XMLGenerateurOuvrage::DonneInfoLienPhylactere(lien);
    if (!info)
        return false;
    // One fragment: its word first, so that a link whose word is not found changes nothing.
    std::unique_ptr<R> mot;
    UniChaine trouve;
    const UniChaine& fragment = info->FragmentEncodayMotEncoday();
    if (!info->APlusieursFragmentsEncodays()) {
        mot = monAnalex->DecodeFragment(fragment);
        // A phrase of several words finds its word inside it: the page then shows the phrase.
        if (!mot && fragment.Cherche(UniChaine(u" ")) >= 0) {
            // The lookup may find a known word inside the phrase. trouve is then set to the whole
            // fragment, and being non-empty it later selects the phrases page.
            mot = MotConnu(monAnalex->DonneMotResultat(fragment, &trouve));
            trouve = fragment;
        }
        if (!mot)
            return false;
    }
    // Set before the word, because MetsMotResultat and LanceRecherche ask EstSecondaire: as a
    // bubble, the page leaves the window's options alone and gets a generator made for a secondary
    // page.
    MetsSecondaire(true);
    MetsVarianteContenu(XMLGenerateurOuvrage::VariantePhylactere());
    mesFragments.Vide();
    if (!mot) {
        // Several fragments are kept encoded; DonneXMLFragments decodes them when the page is
        // refreshed.
        mesFragments = fragment;
        MarqueARafraichir();
        monTypeOuvrage = kTypeDefinitionsSeules;
        MetsVarianteContenu(XMLGenerateurOuvrage::VariantePhylactere());
        CalculeNbResultats();
        return true;
    }
    // Must precede MetsSelection below, since it clears the selection. It also runs the search
    // that creates the generator used by the highlights.
    MetsMotResultat(mot.get(), mot->DonneMot());
    ApresNouveauMot();
    if (trouve.EstVide()) {
        monTypeOuvrage = kTypeDefinitionsSeules;
    } else {
        monTypeOuvrage = kTypeLocutionsSeules;
        MetsSelection(nullptr, trouve);
    }
    // The search counted under the previous page type, so the result is worked out again for the
    // type just chosen.
    CalculeNbResultats();
    if (monGenerateur && monMotResultat) {
        if (!info->NoMotsSurlignes().empty()) {
            std::vector<lexivor::ElementSurlignage> elements;
            // Numbers for which the analyser finds no element in the word's language are skipped.
            for (const std::int32_t numero : info->NoMotsSurlignes())
                if (auto element = monAnalex->DonneElementSurlignage(numero, monMotResultat->DonneLangue(), 0, 1))
                    elements.push_back(std::move(*element));
            monGenerateur->MetsElementsSurlignage(elements);
        }
        if (!info->NoDefsSurlignes().empty()) {
            std::set<DefinitionASurligner> definitions;
            // The set drops repeats: 7, 3, 7 leaves two numbers for the generator.
            for (const std::int32_t numero : info->NoDefsSurlignes())
                definitions.insert({1, -1, numero, false});
            std::vector<std::int32_t> numeros;
            for (const DefinitionASurligner& d : definitions)
                numeros.push_back(d.secondNumero);
            monGenerateur->MetsDefinitionsASurligner(numeros);
        }
    }
    return true;
}
