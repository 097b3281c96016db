// The dictionaries window's commands that are neither navigation, replacement nor favourites: the
// language of the lookup, the random word, the search command of a page and its
// highlights, the criteria of the advanced search, printing, revealing every section, and the
// enabling of the window's menu and toolbar items.

#include "dictionnaires/fenetre/CommandesDictionnaires.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoaQt.h"

#include "application/Appli.h"
#include "application/impression/UtilitairesImpression.h"
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/CtrlMotInconnu.h"
#include "dictionnaires/fenetre/FenBibliothequeImpl.h"
#include "dictionnaires/fenetre/FenListeOuvrages.h"
#include "dictionnaires/fenetre/IOuvrageView.h"
#include "dictionnaires/fenetre/pages/FenPileOuvrages.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/qt/AttrStringPourHTMLRapide.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/CritereRechercheAvancee.h"
#include "lexivor/InterfaceAnalex.h"
#include "recherche/AffichagePropositionDetaillee.h"
#include "vitrane/DBarreRecherche.h"
#include "vitrane/DCBasculeLangue.h"
#include "vitrane/DCBoutonLangue.h"
#include "vitrane/DCBoutonSegmente.h"
#include "vitrane/DCBoutonTexteYosemite.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace cd = commandes_dictionnaires;

namespace {

using CommandePage = IOuvrageView::eCommandePage;

// The size of the note's print face.
constexpr double kTailleNoteImpression = 8;
// The name of the holder that keeps a page's search bar above the page.
constexpr const char* kPorteBarre = "porteBarreRecherche";

// The kinds whose search command goes to a filter inside the page instead of a search bar. Both
// actionPanneauRecherche and valideElementCommande rely on this test, so a kind added here loses
// its bar and has its search item enabled even while no page is shown.
bool AUnFiltre(int type) {
    return type == CtrlDictionnaires::kTypeCombinatoire || type == CtrlDictionnaires::kTypeFamille || type == CtrlDictionnaires::kTypeChampLexical;
}

// The kinds of random word, by tag.
const char* const kGenresMotHasard[] = {
    "Dans tous les ouvrages",
    "Dans les définitions",
    "Dans la conjugaison et les cooccurrences",
    "Dans les synonymes et antonymes",
    "Dans l’historique des mots",
    "Dans toute la langue",
    "Dans les citations",
    "Avec son historique",
};

} // namespace

// ---- Language of the lookup

void FenDictionnairesCocoaQt::toggleLangue(int langueBouton) {
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    // The new language is worked out from the one in force, so this must come before setLangue.
    // What follows reads DonneLangue() again and therefore sees the new language.
    const int langue = cd::NouvelleLangue(cd::eEmetteurLangue::kBoutonLangue, langueBouton, ctrl->DonneLangue());
    setLangue(langue);
    if (AffichagePropositionDetaillee* presentation = affichageProposition())
        presentation->setLangueResultats(DonneLangue());
    if (maBasculeLangue)
        maBasculeLangue->ajusteEtatBoutonsPourLangue(DonneLangue());
    // The result kept for the language just chosen. A language with no entry is passed on as null,
    // and find adds nothing to the kept results on the way.
    const auto garde = ctrl->DonneResultatsParLangue().find(langue);
    const cd::RelanceLangue relance =
        cd::DecideRelanceLangue(cd::eEmetteurLangue::kBoutonLangue, langue, ctrl->DonneMotResultat(),
                            garde != ctrl->DonneResultatsParLangue().end() ? garde->second.get() : nullptr,
                            ctrl->DonneVedetteSaisie(), DepuisQString(maVedette->text()));
    switch (relance.cas) {
    case cd::RelanceLangue::kResultatGarde: {
        // The lookup forgets the kept results: it works on its own copy.
        const std::unique_ptr<InterfaceAnalex_MotResultat> copie = relance.motResultat->Clone();
        // The copy is owned by this case and destroyed at its end, so the lookup can use the
        // pointer only for the duration of the call.
        lanceNouvelleRecherche(relance.texte, copie.get(), 0, relance.options);
        break;
    }
    // With an empty text nothing is looked up: the language has changed and the page stays as it
    // is.
    case cd::RelanceLangue::kVedetteVide:
        if (!relance.texte.EstVide())
            lanceNouvelleRecherche(relance.texte, nullptr, 0, relance.options);
        break;
    case cd::RelanceLangue::kPropositions:
        // The best proposal comes back to the module, which looks its first entry up.
        monModule.DemandePropositions(relance.texte, ctrl->DonneOptionsPropositionUnique(static_cast<unsigned>(langue)));
        break;
    // Unlike kVedetteVide, the text is launched without a test for emptiness.
    case cd::RelanceLangue::kTexteBouton:
        lanceNouvelleRecherche(relance.texte, nullptr, 0, relance.options);
        break;
    }
}

// Sorts the sender out: a language button is known by its tag, the two buttons of the switch by
// identity, and both end in the overload above. A text button is handled here to the end. Anything
// else, a null sender included, takes the language NouvelleLangue derives and also goes through
// the overload above.
void FenDictionnairesCocoaQt::toggleLangue(QObject* emetteur) {
    if (auto* bouton = qobject_cast<DCBoutonLangue*>(emetteur)) {
        toggleLangue(static_cast<int>(bouton->tag()));
        return;
    }
    // The test on the sender matters: a null sender would otherwise equal a switch button that
    // happened to be null.
    if (maBasculeLangue && emetteur)
        for (int langue : {DCBasculeLangue::kFrancais, DCBasculeLangue::kAnglais})
            if (emetteur == maBasculeLangue->bouton(langue)) {
                toggleLangue(langue);
                return;
            }
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    const cd::eEmetteurLangue genre =
        qobject_cast<DCBoutonTexteYosemite*>(emetteur) ? cd::eEmetteurLangue::kBoutonTexte : cd::eEmetteurLangue::kAutre;
    // There is no button language to give, hence the 0: the result depends on the kind of sender
    // and the language in force.
    const int langue = cd::NouvelleLangue(genre, 0, ctrl->DonneLangue());
    if (genre == cd::eEmetteurLangue::kAutre) {
        // As the switch's button of that language would.
        toggleLangue(langue);
        // The call above has already set the language and decided on the lookup; going on would do
        // both twice.
        return;
    }
    setLangue(langue);
    if (AffichagePropositionDetaillee* presentation = affichageProposition())
        presentation->setLangueResultats(DonneLangue());
    if (maBasculeLangue)
        maBasculeLangue->ajusteEtatBoutonsPourLangue(DonneLangue());
    // No kept result is offered to the decision, and its case is not examined: a text button
    // launches a new lookup with the text and options returned, whatever the case.
    const cd::RelanceLangue relance = cd::DecideRelanceLangue(genre, langue, ctrl->DonneMotResultat(), nullptr,
                                                      ctrl->DonneVedetteSaisie(), DepuisQString(maVedette->text()));
    lanceNouvelleRecherche(relance.texte, nullptr, 0, relance.options);
}

// The language is stored first, so that the criteria menu is refreshed with the new one in force.
void FenDictionnairesCocoaQt::setLangue(int langue) {
    MetsLangue(langue);
    rafraichisMenuCriteres();
}

// ---- Random word

void FenDictionnairesCocoaQt::creeMenuHasard() {
    monMenuHasard = new QMenu(maFenetre);
    monMenuHasard->setObjectName(QStringLiteral("sMenuHasard"));
    // The position in kGenresMotHasard is the item's data and later becomes monTypeMotHasard.
    // "Dans les citations", for example, carries 6. Reordering the table would therefore change
    // what each caption draws, not just the look of the menu.
    for (int genre = 0; genre < static_cast<int>(std::size(kGenresMotHasard)); ++genre) {
        QAction* element = monMenuHasard->addAction(_TrQ(kGenresMotHasard[genre]));
        // GenreElement recognises the item by this exact name, colon included. With another name,
        // valideElementCommande would no longer set its check mark.
        element->setObjectName(QStringLiteral("choisirMotHasard:"));
        element->setData(genre);
        element->setCheckable(true);
        connect(element, &QAction::triggered, this, [this, element] { choisirMotHasard(element); });
    }
    // The check mark on the kind drawn last.
    connect(monMenuHasard, &QMenu::aboutToShow, this, [this] {
        for (QAction* element : monMenuHasard->actions())
            validateMenuItem(element);
    });
    // Segment 1 is the arrow; choisirMotHasard tests for the same number to open the menu instead
    // of drawing a word.
    monBoutonMotHasard->setLabel(QStringLiteral("▾"), 1);
    connect(monBoutonMotHasard, &DCBoutonSegmente::action, this,
            [this](DCBoutonSegmente* bouton) { choisirMotHasard(bouton); });
}

// The arrow segment only opens the menu. A menu item changes the remembered kind, then draws. Any
// other sender, such as the button's other segment, draws again with the kind used last.
void FenDictionnairesCocoaQt::choisirMotHasard(QObject* emetteur) {
    // The null test comes first because a null sender would equal a button not yet created, which
    // would then be dereferenced.
    if (emetteur && emetteur == monBoutonMotHasard && monBoutonMotHasard->selectedSegment() == 1) {
        // The menu opens at the button's lower left corner. popup does not wait for a choice: the
        // draw comes from a second call, made by the item's triggered signal.
        monMenuHasard->popup(monBoutonMotHasard->mapToGlobal(QPoint(0, monBoutonMotHasard->height())));
        return;
    }
    // An action without data leaves the kind alone; converting its missing value would give 0 and
    // silently select the first kind.
    if (auto* element = qobject_cast<QAction*>(emetteur); element && element->data().isValid())
        monTypeMotHasard = element->data().toInt();
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    const std::unique_ptr<InterfaceAnalex_MotResultat> mot = ctrl->TireMotHasard(monTypeMotHasard);
    // When nothing is drawn, the kept results, the page and the headword stay untouched, but the
    // kind just chosen is still remembered.
    if (!mot)
        return;
    const UniChaine texte = mot->DonneMot();
    // The results kept by language are dropped before the new word is consulted; otherwise a later
    // change of language could bring back one that belongs to the previous word.
    ctrl->VideResultatsParLangue();
    ctrl->ConsulteMot(texte, mot.get(), cd::TypePourMotHasard(monTypeMotHasard), cd::OptionsMotHasard(DonneLangue()));
    ctrl->MetsVedette(texte);
}

// ---- Search command of a page

IOuvrageView* FenDictionnairesCocoaQt::pageAffichee() const {
    // Null as long as there is no stack of pages, so callers test the result before using it.
    return maPileOuvragesVC ? maPileOuvragesVC->selectedViewController() : nullptr;
}

int FenDictionnairesCocoaQt::typeDictionnaireCourant() {
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    // Without a library controller the kind is 0, which lets the enabling of the menu items run
    // all the same.
    return ctrl ? ctrl->DonneOuvrages().DonneTypeDictionnaireCourant() : 0;
}

DBarreRecherche* FenDictionnairesCocoaQt::barreRecherchePourType(int type) const {
    // Null means either that this kind has had no bar yet or that the stored pointer is empty; in
    // both cases actionPanneauRecherche creates a bar.
    const auto trouvee = mesBarresRecherche.find(static_cast<unsigned>(type));
    return trouvee != mesBarresRecherche.end() ? trouvee->second.data() : nullptr;
}

void FenDictionnairesCocoaQt::actionPanneauRecherche(QAction* element) {
    // The cast selects the QObject overload. Without it, this method would call itself without
    // end.
    actionPanneauRecherche(static_cast<QObject*>(element));
}

void FenDictionnairesCocoaQt::actionPanneauRecherche(QObject* emetteur) {
    const int type = typeDictionnaireCourant();
    IOuvrageView* page = pageAffichee();
    // A kind with a filter stops here even when there is no page, so no search bar is ever created
    // for it by this method.
    if (AUnFiltre(type)) {
        if (page)
            page->ExecuteCommandePage(CommandePage::kFocusSurFiltre);
        return;
    }
    QWidget* pile = maPileOuvragesVC ? maPileOuvragesVC->view() : nullptr;
    if (!pile)
        return;
    DBarreRecherche* barre = barreRecherchePourType(type);
    if (!barre) {
        // Each kind of page keeps its bar (its text, its options) for the life of the window. The bar
        // sits in a holder of its own: the holder leaves with the page, the bar keeps whether it was
        // open.
        auto* porte = new QWidget(pile);
        porte->setObjectName(QString::fromLatin1(kPorteBarre));
        // Fixed in height, the holder takes only what the bar needs and leaves the rest to the
        // page.
        porte->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto* disposition = new QVBoxLayout(porte);
        disposition->setContentsMargins(0, 0, 0, 0);
        barre = DBarreRecherche::barreRecherche();
        // Adding the bar to the layout makes the holder its parent, so the bar is destroyed with
        // the holder.
        disposition->addWidget(barre);
        porte->hide();
        // Stored under the kind, the bar is found again by the next command and by
        // rafraichisSurlignage.
        mesBarresRecherche[static_cast<unsigned>(type)] = barre;
        // Shown or hidden, the bar gives the page its room back or takes it.
        connect(barre, &DBarreRecherche::visibiliteChangee, this, [this] { ajusteBarresDeRecherche(); });
    }
    // Done at each command, not only at creation: the bar lasts longer than one display of a page,
    // so it must be tied to the client now in front. The unknown word and advanced search pages
    // give their own view, the others the whole stack.
    if (page)
        if (IClientBarreRecherche* client = page->clientRecherche())
            barre->initialisePourClient(client, type == CtrlDictionnaires::kTypeMotInconnu || type == CtrlDictionnaires::kTypeRecherche ? page->DonneVue() : pile);
    // Shown, the bar's holder takes its place above the page (ajusteBarresDeRecherche, on the bar's
    // signal).
    barre->actionBarreRecherche(emetteur);
    // The signal covers a change of visibility; this call also adjusts the layout when the command
    // leaves the bar's visibility unchanged.
    ajusteBarresDeRecherche();
}

void FenDictionnairesCocoaQt::rafraichisSurlignage() {
    // A hidden bar turns the highlights off even if its own highlighting option is on; the option
    // itself is only read, so it applies again once the bar is shown.
    if (DBarreRecherche* barre = barreRecherchePourType(typeDictionnaireCourant()))
        barre->activeSurlignage(!barre->estCachee() && barre->surlignayEstActif());
}

// ---- Advanced search

void FenDictionnairesCocoaQt::rechercheAvecCritere(QAction* element) {
    if (element)
        rechercheAvecCritere(DepuisQString(element->data().toString()));
}

// Builds the criterion from the identifier and a word, merges it with the criteria already shown
// if the advanced search page is in front, then launches the search.
void FenDictionnairesCocoaQt::rechercheAvecCritere(const UniChaine& identifiant) {
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    UniChaine valeur;
    if (maVedette->affichageJeton()) {
        // A token shows a search, not a word: the word of the last ordinary page.
        if (EtatAbstrait* dernier = ctrl->DonneDernierEtat()) {
            // The word is read before Relache, since the state may not outlive it. With no last
            // state, the value stays empty.
            valeur = dernier->DonneMot();
            dernier->Relache();
        }
    } else {
        valeur = DepuisQString(maVedette->text());
    }
    CritereRechercheAvancee::Pointeur criteres = ctrl->CreeCritereRecherche(identifiant, valeur);
    if (!criteres)
        return;
    // On the advanced search page the new criterion extends the current search: a group of two
    // shown criteria becomes a search on three. If either side is not a group, or the new group is
    // empty, the new criteria are launched alone and replace the current ones.
    if (typeDictionnaireCourant() == CtrlDictionnaires::kTypeRecherche) {
        const CritereRechercheAvancee::Pointeur actuels = ctrl->DonneRequeteCourante().DonneCritere();
        const auto* groupeActuel = dynamic_cast<const CritereGroupeRechercheAvancee*>(actuels.get());
        const auto* groupeNouveau = dynamic_cast<const CritereGroupeRechercheAvancee*>(criteres.get());
        if (groupeActuel && groupeNouveau && !groupeNouveau->DonneCriteres().empty()) {
            // Added to the criteria shown, which stay the request's own.
            CritereRechercheAvancee::Pointeur ensemble = actuels->Copie();
            static_cast<CritereGroupeRechercheAvancee&>(*ensemble).AjouteCritere(groupeNouveau->DonneCriteres().front());
            criteres = ensemble;
        }
    }
    CtrlBibliothequeImpl::LanceRechercheAvancee(criteres, DonneLangue(), ctrl->DonneLiens());
}

// ---- Printing

bool FenDictionnairesCocoaQt::uneNoteEstAffichee() {
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    // Type 0 stands for no note.
    return ctrl && ctrl->DonneNote().DonneType() != 0;
}

TexteAttribue FenDictionnairesCocoaQt::notePourImpression() {
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    if (!ctrl)
        return {};
    TexteAttribue note = AttrStringPourHTML(cd::ExtraitZoneNote(ctrl->DonneNote().DonneTexte()));
    // The interface's family, small.
    note.ChangePolice(UniChaine(), kTailleNoteImpression);
    return note;
}

bool FenDictionnairesCocoaQt::impressionEstActive() {
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    cd::EtatImpression etat;
    // Without a controller only this field is filled in and the others keep their defaults; the
    // decision itself belongs to cd::ImpressionEstActive.
    etat.bibliotheque = ctrl != nullptr;
    if (ctrl) {
        etat.type = ctrl->DonneOuvrages().DonneTypeDictionnaireCourant();
        // The cast yields null for any other page's controller, and the unknown word field then
        // keeps its default.
        if (const auto* motInconnu = dynamic_cast<const CtrlMotInconnu*>(ctrl->DonneOuvrages().DonneCtrlCourant()))
            etat.motInconnuImprimable = motInconnu->EstPlusieursMots();
        etat.nbResultats = ctrl->DonneNbResultats();
        etat.note = uneNoteEstAffichee();
    }
    return cd::ImpressionEstActive(etat);
}

bool FenDictionnairesCocoaQt::EstImpressionPossible() const {
    // The base's enabling of its print command asks the window as the menu item would.
    auto* moi = const_cast<FenDictionnairesCocoaQt*>(this);
    // The page's own answer wins, even when it is false: a page that refuses disables printing
    // whatever the number of results. Only a page with no opinion leaves the decision to
    // impressionEstActive.
    if (IOuvrageView* page = moi->pageAffichee())
        if (const std::optional<bool> propre = page->ValideCommandePage(CommandePage::kPrint))
            return *propre;
    return moi->impressionEstActive();
}

void FenDictionnairesCocoaQt::printFenetre() {
    IOuvrageView* page = pageAffichee();
    // A true return means the page has taken the command, so no dialog must follow.
    if (!page || page->ExecuteCommandePage(CommandePage::kPrint))
        return;
    // A page without a print of its own prints its web view through the print dialog.
    QPointer<FenDictionnairesCocoaQt> moi(this);
    UtilitairesImpression::OuvreDialogueImpression(maFenetre, [moi](std::shared_ptr<QPrinter> imprimante) {
        if (!moi)
            return;
        // The page is asked for again once the dialog answers, since the one in front may have
        // changed by then; the guarded pointer above covers a window destroyed meanwhile.
        if (IOuvrageView* affichee = moi->pageAffichee())
            affichee->Imprime(std::move(imprimante), moi->maFenetre->windowTitle(), {});
    });
}

void FenDictionnairesCocoaQt::runPageLayout() {
    UtilitairesImpression::runPageLayout(maFenetre);
}

void FenDictionnairesCocoaQt::masquerOuDevoilerTout() {
    // The item's caption is not touched here; valideElementCommande sets it from the page's state
    // at the next validation.
    if (IOuvrageView* page = pageAffichee())
        page->ExecuteCommandePage(CommandePage::kBasculeDevoileur);
}

// ---- Enabling

namespace {

// The window's menu items of this file, by the action their object name gives.
enum class eElementCommande { kAutre, kImpression, kRecherche, kMotHasard, kDevoileur, kChangeOuvrage, kResultats, kZoom };

// The comparison is exact: "cmdZoom:" is recognised, while "cmdZoom" without its colon falls into
// kAutre. Printing and page setup share one kind and are thus enabled together.
eElementCommande GenreElement(const QString& nom) {
    static const std::pair<const char*, eElementCommande> kNoms[] = {
        {"printFenetre:", eElementCommande::kImpression},     {"runPageLayout:", eElementCommande::kImpression},
        {"actionPanneauRecherche:", eElementCommande::kRecherche}, {"choisirMotHasard:", eElementCommande::kMotHasard},
        {"masquerOuDevoilerTout:", eElementCommande::kDevoileur}, {"cmdChangeOuvrage:", eElementCommande::kChangeOuvrage},
        {"afficherResultats:", eElementCommande::kResultats},  {"cmdZoom:", eElementCommande::kZoom},
    };
    for (const auto& [texte, genre] : kNoms)
        if (nom == QLatin1String(texte))
            return genre;
    return eElementCommande::kAutre;
}

} // namespace

// Answers in three ways: true or false settles the item's state, while an empty optional says that
// this method does not decide. It may also change the item's check mark or caption.
std::optional<bool> FenDictionnairesCocoaQt::valideElementCommande(QAction* element) {
    const int type = typeDictionnaireCourant();
    IOuvrageView* page = pageAffichee();
    switch (GenreElement(element->objectName())) {
    case eElementCommande::kImpression:
        return EstImpressionPossible();
    case eElementCommande::kRecherche:
        // Mirrors actionPanneauRecherche: the command has an effect on a page with a filter, or on
        // one that offers a client to the search bar.
        return AUnFiltre(type) || (page && page->clientRecherche());
    case eElementCommande::kMotHasard:
        element->setCheckable(true);
        // Qt flips a checkable action's mark at each click, so choosing the current kind again
        // would uncheck it. The mark is therefore recomputed from the remembered kind.
        element->setChecked(element->data().toInt() == monTypeMotHasard);
        return true;
    case eElementCommande::kDevoileur: {
        const std::optional<IOuvrageView::EtatDevoileur> devoileur = page ? page->DonneEtatDevoileur() : std::nullopt;
        if (!devoileur || !devoileur->actif)
            return false;
        // The caption names what the click will do, not the present state: with the sections open
        // it reads "Masquer tout".
        element->setText(_TrQ(devoileur->ouvert ? "Masquer tout" : "Dévoiler tout"));
        return true;
    }
    case eElementCommande::kChangeOuvrage:
        // isHidden concerns the split view itself, so hiding the window alone does not disable the
        // item.
        return !monSplitView->isHidden();
    case eElementCommande::kResultats:
        // An item is enabled only once it carries the object it is to show.
        return element->property(kProprieteObjet).isValid();
    case eElementCommande::kZoom:
        if (type == CtrlDictionnaires::kTypeIllustrations)
            return false;
        // Elsewhere than on the illustrations page, the decision is left to the caller.
        return std::nullopt;
    case eElementCommande::kAutre:
        break;
    }
    // The zoom commands of the base: never on the illustrations page.
    if (type == CtrlDictionnaires::kTypeIllustrations)
        for (Commande c : {Commande::ZoomPlus, Commande::ZoomMoins, Commande::ZoomNormal})
            if (element == DonneCommande(c))
                return false;
    return std::nullopt;
}

// ---- Items of the application answered by the window in front

void FenDictionnairesCocoaQt::doCmdDicoPersonnel(QAction*) {
    Appli* appli = Appli::DonneAppli();
    if (!appli)
        return;
    UniChaine texte;
    if (CtrlBibliothequeImpl* bibliotheque = monCtrlBibliotheque()) {
        // The selection or current word comes first, then the word of the current result. If both
        // are missing, the personal dictionary is still opened, with an empty text.
        texte = bibliotheque->DonneSelectionOuMot();
        if (texte.EstVide())
            if (const auto* mot = bibliotheque->DonneMotResultat())
                texte = mot->DonneMot();
    }
    appli->OuvreDicoPerso(texte);
}

void FenDictionnairesCocoaQt::cmdReglages(QAction*) {
    // The interface settings.
    if (Appli* appli = Appli::DonneAppli())
        appli->AfficheReglages(6, 0);
}
