/*
 * Drives the lexical-field dictionary: it counts and fetches the results of a word, hands them to
 * the page as a cloud, and keeps a history of the words followed from cloud to cloud. A new word
 * only counts its results and opens a new history identifier; Rafraichis fetches the results
 * later. Following a cloud link adds a state to the current history, saves and shows it. The
 * histories are shared by the controllers of the process, hold counted references, and are written
 * to the settings as two texts which the constructor reads back.
 */
#include "dictionnaires/controle/CtrlChampLexical.h"

#include "application/Prefs.h"
#include "dictionnaires/controle/EtatChampLexical.h"
#include "fondation/IFenOuvrages.h"
#include "fondation/SerialisationEtat.h"
#include "fondrel/Traduction.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/XMLGenerateurChampLexical.h"

#include <boost/property_tree/ptree.hpp>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <random>

namespace {

constexpr int kOuvrageChampLexical = 6;

// The process's cloud-navigation histories: the table owns one reference of each state.
struct HistoriquesNuage {
    // The states of one history stand in the order they were visited. Looking up an identifier
    // with [] creates an empty history, so the code that writes and counts has to allow for empty
    // ones.
    std::map<std::uint32_t, std::vector<EtatChampLexical*>> table;
    std::vector<std::uint32_t> ordre; // most recently used first
};

// Built on first use and shared by every controller. No lock guards it: monMutex covers the
// results of one controller, not this table.
HistoriquesNuage& Historiques() {
    static HistoriquesNuage historiques;
    return historiques;
}

// Clearing the list with the release keeps a state from being released twice.
void RelacheEtats(std::vector<EtatChampLexical*>& etats) {
    for (EtatChampLexical* etat : etats)
        etat->Relache();
    etats.clear();
}

// The map holds bare pointers, so clearing it alone would leak the states: the references are
// given back first.
void VideHistoriques() {
    HistoriquesNuage& h = Historiques();
    for (auto& [identificateur, etats] : h.table)
        RelacheEtats(etats);
    h.table.clear();
    h.ordre.clear();
}

// Drops the least recently used histories beyond the limit.
void LimiteHistoriques() {
    HistoriquesNuage& h = Historiques();
    // Goes by the order list alone: an identifier without a history is just removed, and a history
    // missing from the list would never be dropped. LisHistoriques therefore completes the list
    // before it calls this.
    while (h.ordre.size() > CtrlChampLexical::kMaxHistoriques) {
        const std::uint32_t dernier = h.ordre.back();
        if (auto it = h.table.find(dernier); it != h.table.end()) {
            RelacheEtats(it->second);
            h.table.erase(it);
        }
        h.ordre.pop_back();
    }
}

// An identifier as either text gives it: "%d" (negative for the upper half) or unsigned decimal.
std::optional<std::uint32_t> LisIdentifiant(std::u16string_view texte) {
    // Both spellings lead to the same 32 bits: "-1" and "4294967295" each give 0xffffffff.
    bool negatif = false;
    if (!texte.empty() && texte.front() == u'-') {
        negatif = true;
        texte.remove_prefix(1);
    }
    // The largest value has ten digits, and ten digits cannot overflow the 64-bit sum below. A
    // lone "-" is refused here as well.
    if (texte.empty() || texte.size() > 10)
        return std::nullopt;
    std::int64_t valeur = 0;
    for (const char16_t c : texte) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        valeur = valeur * 10 + (c - u'0');
    }
    // A negative number may go down to -2147483648, which becomes 0x80000000; a positive one may
    // go up to 4294967295.
    if (negatif ? valeur > 0x80000000LL : valeur > 0xffffffffLL)
        return std::nullopt;
    return static_cast<std::uint32_t>(negatif ? -valeur : valeur);
}

// A "|" of a state's XML would cut the history's text: it goes as its character reference, which
// the XML reader gives back as "|".
UniChaine ProtegeBarres(const UniChaine& xml) {
    std::u16string texte;
    texte.reserve(static_cast<std::size_t>(xml.Longueur()));
    for (const char16_t c : xml.Vue()) {
        if (c == u'|')
            texte += u"&#124;";
        else
            texte += c;
    }
    return UniChaine(std::move(texte));
}

std::unique_ptr<InterfaceAnalex_MotResultat> DecodeSansErreur(const InterfaceAnalex* analyseur,
                                                              const UniChaine& fragment) {
    if (!analyseur || fragment.EstVide())
        return nullptr;
    try {
        return analyseur->DecodeFragment(fragment);
    } catch (const std::exception&) {
        return nullptr; // a damaged fragment only costs the state its word
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Construction

CtrlChampLexical::CtrlChampLexical(IFenOuvrages* fenetre, CtrlDictionnaires* definitions)
    : CtrlDictionnaires(fenetre, definitions) {
    // Reading empties the shared table first, so building another controller replaces the
    // histories in memory with the saved ones.
    ChargeHistoriquesNuage();
    MarqueARafraichir();
}

// Drops the results under the same mutex as Rafraichis.
CtrlChampLexical::~CtrlChampLexical() {
    std::lock_guard verrou(monMutex);
    mesResultats.reset();
}

UniChaine CtrlChampLexical::DonneNomOuvrage(int nombre) {
    return InterfaceAnalex::DonneNomOuvrage(kOuvrageChampLexical, nombre, monOptionNom, maLangue);
}

UniChaine CtrlChampLexical::DonneTitre(const UniChaine& mot, int forme) {
    if (mot.EstVide())
        return DonneTitreOuvrageAnalyseur(kOuvrageChampLexical, mot, forme);
    // A form other than 0 wraps the word in bold tags: "mer" becomes "<b>mer</b>".
    const UniChaine texte = forme != 0 ? UniChaine(u"<b>") + mot + UniChaine(u"</b>") : mot;
    return InterfaceAnalex::DonneTitreOuvrage(kOuvrageChampLexical, -1, texte, maLangue);
}

// ---------------------------------------------------------------------------------------------------
// The word and its page

void CtrlChampLexical::MetsMotResultat(const R* motResultat, const UniChaine&) {
    // The word is taken first, since the search reads it. The selection is dropped because it
    // belonged to the previous word's results.
    PrendsMotResultat(motResultat);
    monIndexSelectionSens = 0;
    monMotSelectionnay = nullptr;
    monNbResultats = -1;
    LanceRecherche();
}

// Only counts the results and resets the navigation; the results themselves are fetched by
// Rafraichis. Without a word the count is 0.
void CtrlChampLexical::LanceRecherche() {
    SignaleMotResultat(monMotResultat.get());
    if (const R* mot = DonneMotResultat()) {
        int sens = 0;
        monNbResultats = monAnalex->DonneNbResultatsChLex(*mot, sens);
        monOptionNom = sens > 0;
    } else {
        monNbResultats = 0;
        monOptionNom = false;
    }
    // Every search starts a history of its own, even a search of the word shown.
    std::random_device aleatoire("/dev/urandom");
    // A random 32-bit identifier. Nothing is put in the table yet: the history gets its first
    // states when a cloud link is followed.
    monIdentificateurHistoriqueNavigationNuage = static_cast<std::uint32_t>(aleatoire());
    monIndexHistoriqueNavigationNuage = 0;
    monIndexFiltreCategorie = 0;
}

// Does nothing and answers false unless a refresh was asked for. The selection, the results and
// the greatest strength change together under the lock, so that none of them refers to an older
// search.
bool CtrlChampLexical::Rafraichis() {
    if (!EstARafraichir())
        return false;
    {
        std::lock_guard verrou(monMutex);
        // The selected word points into the results: it goes with them.
        monMotSelectionnay = nullptr;
        mesResultats.reset();
        maForceMax = 0;
        if (const R* mot = DonneMotResultat()) {
            mesResultats = monAnalex->DonneResultatsChLex(*mot);
            maForceMax = mesResultats ? mesResultats->DonneForceMax() : 0.f;
        }
    }
    TermineRafraichissement();
    return true;
}

// The selection is borrowed, not copied: it must point into the current results, and Rafraichis
// forgets it when they change. With no selection, or an empty one, the definitions go back to the
// word looked up.
void CtrlChampLexical::MetsSelection(const R* selection, const UniChaine& texte) {
    monMotSelectionnay = selection;
    maSelection = texte;
    if (monCtrlDefinitions)
        monCtrlDefinitions->MetsMotResultat(selection && !selection->EstVide() ? selection : monMotResultat.get(),
                                            UniChaine());
}

// ---------------------------------------------------------------------------------------------------
// What the page view asks

UniChaine CtrlChampLexical::DonneXMLNuage(int largeur, int hauteur, double multiplicateur) {
    // Before the first refresh, or when there is no word, the page gets an empty text.
    if (!mesResultats)
        return UniChaine();
    return XMLGenerateurChampLexical::DonneXML(mesResultats.get(), DonneMotResultat(), monAnalex.get(), largeur,
                                               hauteur, multiplicateur, monIndexSelectionSens, monNuageMaximisay,
                                               monIndexFiltreCategorie, DonnePourcentageTaille());
}

void CtrlChampLexical::DonneAttributsMot(const Entree& entree, UniChaine& mot, UniChaine& categorie,
                                         float& force) const {
    mot = entree.DonneMot();
    categorie = entree.DonneCategorie();
    // Strength is relative to the strongest entry: 30 with a maximum of 120 gives 0.25. A maximum
    // of 0 gives 0 instead of a division by zero.
    force = maForceMax == 0 ? 0.f : entree.DonneForce() / maForceMax;
}

// Without an entry the current word is used. Its case is then adjusted against the word looked up.
void CtrlChampLexical::DonneTexteSelection(const Entree* entree, UniChaine& texte) {
    texte = entree ? entree->DonneMot() : DonneMotCourant();
    InterfaceAnalex::UniformiseCasse(monMotResultat ? monMotResultat->DonneMot() : UniChaine(), texte);
}

// The sign is turned for the descending order, while equal entries stay equal. An unknown kind of
// comparison gives 0, so nothing is told apart.
int CtrlChampLexical::CompareMots(const Entree& a, const Entree& b, int genre, int ordre) {
    int resultat = 0;
    switch (genre) {
    case kCompareMot:
        resultat = a.CompareMot(b);
        break;
    case kCompareCategorie:
        resultat = a.CompareCategorie(b);
        break;
    case kCompareForce:
        resultat = a.CompareForce(b);
        break;
    default:
        return 0;
    }
    return ordre == kOrdreDescendant ? -resultat : resultat;
}

std::vector<UniChaine> CtrlChampLexical::DonneCategoriesFiltre() const {
    // The entry for all categories comes first, which puts category k of the sense at position k +
    // 1.
    std::vector<UniChaine> noms{_Tr("Toutes les catégories")};
    // The sense index may come from a restored state and not fit these results, so it is checked;
    // out of range, only the first entry is offered.
    if (mesResultats && monIndexSelectionSens >= 0 &&
        static_cast<std::size_t>(monIndexSelectionSens) < mesResultats->DonneSens().size())
        for (const Categorie& c : mesResultats->DonneSens()[static_cast<std::size_t>(monIndexSelectionSens)].DonneCategories())
            noms.push_back(c.DonneNom());
    return noms;
}

// Same order as the senses of the results, so a position in this list can serve as the sense
// index.
std::vector<UniChaine> CtrlChampLexical::DonneSensFiltre() const {
    std::vector<UniChaine> sens;
    if (mesResultats)
        for (const SensChLex& s : mesResultats->DonneSens())
            sens.push_back(s.DonneLibelle().DonneTexte());
    return sens;
}

// ---------------------------------------------------------------------------------------------------
// States

EtatAbstrait* CtrlChampLexical::CreeEtat() {
    // Copies the search and cloud settings into a fresh state. The caller owns the reference, as
    // CreeEtatHistorique shows by releasing it.
    auto* etat = new EtatChampLexical();
    etat->monNuageMaximisay = monNuageMaximisay;
    etat->monIndexSelectionSens = monIndexSelectionSens;
    etat->maChaineRecherche = maChaineRecherche;
    etat->monDegreRecherche = static_cast<std::int32_t>(monDegreRecherche);
    etat->maValeurRecherche = static_cast<std::int32_t>(maValeurRecherche);
    etat->monIdentificateurHistoriqueNavigationNuage = monIdentificateurHistoriqueNavigationNuage;
    etat->monIndexHistoriqueNavigationNuage = monIndexHistoriqueNavigationNuage;
    etat->monIndexFiltreCategorie = monIndexFiltreCategorie;
    return TermineEtat(etat);
}

// A state of another dictionary, or null, clears the search fields but leaves the cloud ones
// alone. The fields are set before the base class restores the rest.
void CtrlChampLexical::RetablisEtat(const EtatAbstrait* etat) {
    if (const auto* champ = dynamic_cast<const EtatChampLexical*>(etat)) {
        monNuageMaximisay = champ->monNuageMaximisay;
        monIndexSelectionSens = champ->monIndexSelectionSens;
        maChaineRecherche = champ->maChaineRecherche;
        monDegreRecherche = static_cast<unsigned>(champ->monDegreRecherche);
        maValeurRecherche = static_cast<unsigned>(champ->maValeurRecherche);
        monIdentificateurHistoriqueNavigationNuage = champ->monIdentificateurHistoriqueNavigationNuage;
        monIndexHistoriqueNavigationNuage = champ->monIndexHistoriqueNavigationNuage;
        monIndexFiltreCategorie = champ->monIndexFiltreCategorie;
    } else {
        maChaineRecherche = UniChaine();
        monDegreRecherche = 0;
        maValeurRecherche = 0;
    }
    CtrlDictionnaires::RetablisEtat(etat);
}

// Reads five fields: "1|2|mer|0|3" gives a maximised cloud, sense 2, the text "mer", value 0 and
// degree 3. The value comes before the degree. With any other number of fields the state is left
// untouched.
void CtrlChampLexical::DeserialiseOptionsEtat(EtatAbstrait* etat, const UniChaine& texte) {
    auto* champ = dynamic_cast<EtatChampLexical*>(etat);
    if (!champ)
        return;
    const std::vector<UniChaine> parties = texte.Jetonise(u'|', true, false);
    if (parties.size() != 5)
        return;
    // A field that is not a number counts as 0.
    const auto entier = [](const UniChaine& partie) { return std::atoi(partie.EnUTF8().c_str()); };
    champ->monNuageMaximisay = entier(parties[0]) == 1;
    champ->monIndexSelectionSens = entier(parties[1]);
    champ->maChaineRecherche = parties[2];
    champ->maValeurRecherche = entier(parties[3]);
    champ->monDegreRecherche = entier(parties[4]);
}

// ---------------------------------------------------------------------------------------------------
// Cloud navigation

EtatChampLexical* CtrlChampLexical::CreeEtatHistorique(std::unique_ptr<R> mot, std::unique_ptr<R> origine,
                                                       unsigned index, unsigned categorie, int sens) {
    // Starts from a copy of the current state and overwrites what differs for the entry. It relies
    // on CreeEtat giving an EtatChampLexical, as the cast is used unchecked. The copy is taken
    // before the original is released; its reference goes to the caller, which puts it in the
    // table.
    EtatAbstrait* frais = CreeEtat();
    auto* champ = dynamic_cast<EtatChampLexical*>(frais);
    auto* etat = new EtatChampLexical(*champ);
    frais->Relache();
    etat->MetsTypeDictionnaire(kTypeChampLexical);
    // The text is read here because the word is moved into the state a few lines below.
    const UniChaine texte = mot ? mot->DonneMot() : UniChaine();
    etat->MetsChaineCourante(texte);
    etat->MetsMot(texte);
    etat->MetsMotResultat(std::move(mot));
    etat->MetsMotOrigine(std::move(origine));
    etat->monIdentificateurHistoriqueNavigationNuage = monIdentificateurHistoriqueNavigationNuage;
    etat->monIndexHistoriqueNavigationNuage = index;
    etat->monIndexFiltreCategorie = categorie;
    etat->monIndexSelectionSens = sens;
    return etat;
}

// A link to a word of the cloud extends the current history; links of other types go to the base
// class. The answer is false when the word cannot be read or is the one already shown.
bool CtrlChampLexical::TraiteLien(const UniChaine& lien) {
    XMLGenerateurChampLexical::eTypeLien type = XMLGenerateurChampLexical::kLienAucun;
    std::vector<UniChaine> arguments;
    XMLGenerateurChampLexical::DonneTypeLien(lien, &type, arguments);
    if (type != XMLGenerateurChampLexical::kLienMot)
        return CtrlDictionnaires::TraiteLien(lien);
    // A word link with the wrong number of arguments counts as handled, and nothing happens.
    if (arguments.size() != 1)
        return true;
    std::unique_ptr<R> mot = DecodeSansErreur(monAnalex.get(), arguments[0]);
    // A word the engine cannot resolve would be an entry that shows nothing: refused like an empty one.
    if (!mot || mot->EstVide())
        return false;
    const R* courant = DonneMotResultat();
    if (courant && *mot == *courant)
        return false;

    std::vector<EtatChampLexical*>& historique = Historiques().table[monIdentificateurHistoriqueNavigationNuage];
    // Moving on from an earlier place drops what followed it: with 5 states and index 2, states 3
    // and 4 are released and the new word takes place 3. The dropped pointers are copied out
    // before the list shrinks, as they still have to be released.
    if (monIndexHistoriqueNavigationNuage < historique.size()) {
        std::vector<EtatChampLexical*> apres(historique.begin() + monIndexHistoriqueNavigationNuage + 1,
                                             historique.end());
        historique.resize(monIndexHistoriqueNavigationNuage + 1);
        RelacheEtats(apres);
    }
    // The first move also records the word it starts from, so that there is something to go back
    // to. This entry keeps the current filter and sense and has no origin.
    if (historique.empty())
        historique.push_back(CreeEtatHistorique(courant ? courant->Clone() : nullptr, nullptr,
                                                monIndexHistoriqueNavigationNuage, monIndexFiltreCategorie,
                                                monIndexSelectionSens));
    // The new word starts with no category filter and the first sense, and remembers the word it
    // was reached from.
    EtatChampLexical* nouveau = CreeEtatHistorique(std::move(mot), courant ? courant->Clone() : nullptr,
                                                   monIndexHistoriqueNavigationNuage + 1, 0, 0);
    // The table takes over the reference from the creation, so there is no release here, unlike in
    // AfficheEtatHistorique.
    historique.push_back(nouveau);
    EnregistreHistoriquesNuage();
    DonneLiensAppli().AfficheEtatDictionnaires(nouveau, false);
    return true;
}

// Keeps the states whose word is present or can still be decoded. The pointers are borrowed from
// the table and last only until the history is cut or dropped.
std::vector<EtatChampLexical*> CtrlChampLexical::DonneEtatsAvecMot() {
    std::vector<EtatChampLexical*> etats;
    for (EtatChampLexical* etat : Historiques().table[monIdentificateurHistoriqueNavigationNuage])
        if (etat->DonneMotResultat() || DecodeSansErreur(monAnalex.get(), etat->DonneFragmentEncoday()))
            etats.push_back(etat);
    return etats;
}

// Must skip exactly the states DonneEtatsAvecMot skips, since a position in this list is later
// used as an index into that one. The caller owns the words.
std::vector<std::unique_ptr<InterfaceAnalex_MotResultat>> CtrlChampLexical::DonneMotsHistorique() {
    std::vector<std::unique_ptr<R>> mots;
    for (EtatChampLexical* etat : Historiques().table[monIdentificateurHistoriqueNavigationNuage]) {
        if (etat->DonneMotResultat())
            mots.push_back(etat->DonneMotResultat()->Clone());
        else if (auto mot = DecodeSansErreur(monAnalex.get(), etat->DonneFragmentEncoday()))
            mots.push_back(std::move(mot));
    }
    return mots;
}

void CtrlChampLexical::MetsHistoriqueEnTete() {
    std::vector<std::uint32_t>& ordre = Historiques().ordre;
    // Already in front: nothing moves, and the settings are not written again.
    if (!ordre.empty() && ordre.front() == monIdentificateurHistoriqueNavigationNuage)
        return;
    // Taken out before it goes in front, so that it stays unique: with the order 5, 9, 3 and 3
    // current, the result is 3, 5, 9.
    if (auto it = std::find(ordre.begin(), ordre.end(), monIdentificateurHistoriqueNavigationNuage); it != ordre.end())
        ordre.erase(it);
    ordre.insert(ordre.begin(), monIdentificateurHistoriqueNavigationNuage);
    // Comes after the insertion, so the current history is the last one the limit would drop.
    LimiteHistoriques();
    // The order is what the limit goes by after a relaunch: it is saved as it changes.
    EnregistreHistoriquesNuage();
}

void CtrlChampLexical::AfficheEtatHistorique(unsigned index) {
    // The buttons are the words DonneMotsHistorique gives: the same states, skipped the same way.
    const std::vector<EtatChampLexical*> etats = DonneEtatsAvecMot();
    if (index >= etats.size())
        return;
    // The index counts the states with a word, not the whole history: if the second of three
    // states has lost its word, button 1 shows the third state, whose place is 2.
    const std::vector<EtatChampLexical*>& historique = Historiques().table[monIdentificateurHistoriqueNavigationNuage];
    // A copy, because the current cloud size and the place are written into it and the entry of
    // the table must stay as it was.
    auto* copie = new EtatChampLexical(*etats[index]);
    copie->monNuageMaximisay = monNuageMaximisay;
    // Its place in the history itself, where a later cloud move cuts the entries after it.
    copie->monIndexHistoriqueNavigationNuage = static_cast<unsigned>(
        std::find(historique.begin(), historique.end(), etats[index]) - historique.begin());
    DonneLiensAppli().AfficheEtatDictionnaires(copie, false);
    // The table does not hold this copy, so the reference from its creation is given up here.
    copie->Relache();
}

// ---------------------------------------------------------------------------------------------------
// The histories in the settings

void CtrlChampLexical::EcrisHistoriques(UniChaine& ordre, std::vector<UniChaine>& historiques) {
    const HistoriquesNuage& h = Historiques();
    // Most recently used first, so that the limit still drops the least used after a relaunch; a
    // history the order list lost comes last.
    std::vector<std::uint32_t> identificateurs;
    // Identifiers without a history are passed over, and so are repeated ones.
    for (const std::uint32_t id : h.ordre)
        if (h.table.count(id) && std::find(identificateurs.begin(), identificateurs.end(), id) == identificateurs.end())
            identificateurs.push_back(id);
    for (const auto& [id, etats] : h.table)
        if (std::find(identificateurs.begin(), identificateurs.end(), id) == identificateurs.end())
            identificateurs.push_back(id);
    std::vector<UniChaine> textesOrdre;
    historiques.clear();
    for (const std::uint32_t id : identificateurs) {
        const std::vector<EtatChampLexical*>& etats = h.table.at(id);
        // A history that was only looked up is empty: it is left out of both texts.
        if (etats.empty())
            continue;
        textesOrdre.push_back(UniChaine::DepuisNombre(id));
        std::vector<UniChaine> xml;
        for (const EtatChampLexical* etat : etats)
            xml.push_back(ProtegeBarres(SerialiseEtat(*etat)));
        // The same identifier is written unsigned in the order and signed here: 4294967295 there
        // is "-1:" here. LisIdentifiant accepts both.
        historiques.push_back(UniChaine::DepuisNombre(static_cast<std::int32_t>(id)) + UniChaine(u":") +
                              UniChaine::Joindre(xml, u'|'));
    }
    ordre = UniChaine::Joindre(textesOrdre, u'|');
}

// Replaces the table with what the texts contain. Unreadable histories are skipped one by one, so
// a bad one does not cost the others.
void CtrlChampLexical::LisHistoriques(const UniChaine& ordre, const std::vector<UniChaine>& historiques,
                                      const InterfaceAnalex* analyseur) {
    VideHistoriques();
    HistoriquesNuage& h = Historiques();
    for (const UniChaine& texte : historiques) {
        const std::u16string_view v = texte.Vue();
        // At the first ":" only: a state's texts may hold more.
        const std::size_t deuxPoints = v.find(u':');
        if (deuxPoints == std::u16string_view::npos)
            continue;
        const std::optional<std::uint32_t> id = LisIdentifiant(v.substr(0, deuxPoints));
        if (!id)
            continue;
        std::vector<EtatChampLexical*> etats;
        bool abime = false;
        // Parts that do not begin like XML, such as empty ones, are skipped without counting as
        // damage.
        for (const UniChaine& partie : UniChaine(std::u16string(v.substr(deuxPoints + 1))).Jetonise(u'|', true, false)) {
            if (partie.Vue().empty() || partie.Vue().front() != u'<')
                continue;
            auto* etat = new EtatChampLexical();
            try {
                boost::property_tree::ptree arbre;
                LisArbreEtatUTF8(partie.EnUTF8(), arbre);
                etat->Charge(arbre);
            } catch (const std::exception&) {
                // The state being read is not in the list yet, so it is released here; those read
                // before it are released after the loop.
                etat->Relache();
                abime = true;
                break;
            }
            // A fragment that does not decode leaves the state in the history without a word, and
            // DonneEtatsAvecMot then passes over it.
            etat->MetsMotResultat(DecodeSansErreur(analyseur, etat->DonneFragmentEncoday()));
            etats.push_back(etat);
        }
        // A damaged or cut text: no history rather than part of one, whose buttons would lie.
        if (abime)
            RelacheEtats(etats);
        if (etats.empty())
            continue;
        // The references go to the table. Two texts with the same identifier are joined into one
        // history.
        std::vector<EtatChampLexical*>& historique = h.table[*id];
        historique.insert(historique.end(), etats.begin(), etats.end());
    }
    // Identifiers without a history, and repeated ones, are ignored.
    for (const UniChaine& partie : ordre.Jetonise(u'|', true, false))
        if (const auto id = LisIdentifiant(partie.Vue());
            id && h.table.count(*id) && std::find(h.ordre.begin(), h.ordre.end(), *id) == h.ordre.end())
            h.ordre.push_back(*id);
    // Histories the order does not name go to the end, and are thus the first to be dropped by the
    // limit.
    for (const auto& [id, etats] : h.table)
        if (std::find(h.ordre.begin(), h.ordre.end(), id) == h.ordre.end())
            h.ordre.push_back(id);
    LimiteHistoriques();
}

// Without settings nothing is written, and the histories live only in memory.
void CtrlChampLexical::EnregistreHistoriquesNuage() {
    Prefs* prefs = DonneLiensAppli().DonnePrefs();
    if (!prefs)
        return;
    Prefs::EnregistrementBibliotheque& b = prefs->DonneBibliotheque();
    EcrisHistoriques(b.ordreHistoriquesNavigationNuageChLex, b.historiquesNavigationNuage);
    prefs->Sauvegarde(UniChaine("bibliotheque"));
}

void CtrlChampLexical::ChargeHistoriquesNuage() {
    Prefs* prefs = DonneLiensAppli().DonnePrefs();
    // With no settings to read, the shared table is still emptied, as a normal reading would do.
    if (!prefs) {
        VideHistoriques();
        return;
    }
    const Prefs::EnregistrementBibliotheque& b = prefs->DonneBibliotheque();
    LisHistoriques(b.ordreHistoriquesNavigationNuageChLex, b.historiquesNavigationNuage, monAnalex.get());
}

// For callers without a controller: a temporary link object finds the settings.
void CtrlChampLexical::EffaceHistoriquesNuage() {
    LiensAppliDictionnaires liens;
    EffaceHistoriquesNuage(liens.DonnePrefs());
}

// Memory and settings are both cleared; otherwise the next controller built would read the old
// histories back. Without settings, only the memory is cleared.
void CtrlChampLexical::EffaceHistoriquesNuage(Prefs* prefs) {
    VideHistoriques();
    if (prefs) {
        Prefs::EnregistrementBibliotheque& b = prefs->DonneBibliotheque();
        b.ordreHistoriquesNavigationNuageChLex = UniChaine();
        b.historiquesNavigationNuage.clear();
        prefs->Sauvegarde(UniChaine("bibliotheque"));
    }
}

std::vector<std::uint32_t> CtrlChampLexical::DonneOrdreHistoriques() {
    return Historiques().ordre;
}

// Searches with find rather than [], so that asking about an unknown identifier does not create an
// empty history.
std::size_t CtrlChampLexical::DonneNbEtatsHistorique(std::uint32_t identificateur) {
    const auto& table = Historiques().table;
    const auto it = table.find(identificateur);
    return it == table.end() ? 0 : it->second.size();
}

// Also true for a history that exists but is still empty, for which DonneNbEtatsHistorique gives
// 0.
bool CtrlChampLexical::ContientHistorique(std::uint32_t identificateur) {
    return Historiques().table.count(identificateur) > 0;
}
