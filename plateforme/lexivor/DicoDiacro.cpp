/*
 * Answers where words come from, either out of a text parsed line by line into maps or out of
 * shared derived tables consulted at lookup time. Lookups try the parsed words first and then the
 * tables, with the lemma put in lower case on both paths. The process-wide dictionary lives in one
 * state under a mutex, and Commun() puts a memo per thread in front of it. While the tables are
 * not ready a provisional dictionary is handed out and not memorised, so later calls look again; a
 * generation count tells callers that the answer has changed.
 */
#include "lexivor/DicoDiacro.h"

#include "fondrel/Exceptions.h"
#include "fondrel/Fichier.h"
#include "fondrel/TamponMemoire.h"
#include "lexivor/Lexivor.h"
#include "lexivor/MemoCommunFil.h"
#include "lexivor/OutilsTexte.h"
#include "lexivor/TablesDerivees.h"

#include <atomic>
#include <mutex>

using sdd::exceptions::ErreurDeserialisation;

namespace diacro {

namespace {

// Splits at every '|' and keeps empty fields, so "mot|fr|" gives three fields, the last one empty.
// At least one field comes back, which is why Lis may read champs[0] unchecked. The views point
// into the caller's text and are valid as long as it is.
std::vector<std::string_view> Champs(std::string_view ligne) {
    std::vector<std::string_view> champs;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t barre = ligne.find('|', debut);
        champs.push_back(lexivor::detail::SansBlancs(ligne.substr(debut, barre - debut)));
        if (barre == std::string_view::npos)
            return champs;
        debut = barre + 1;
    }
}

// The match is exact: "FR" is as unknown as "de", and Lis refuses the line.
eLangue LangueDuCode(std::string_view code) {
    if (code == "fr")
        return kFrancais;
    if (code == "en")
        return kAnglais;
    return kLangueIndefinie;
}

// Used both when a word is stored and when it is looked up; the two must fold case in the same way
// or stored words would no longer be found.
std::u16string Clef(const UniChaine& lemme) {
    return lemme.Minuscules().u16();
}

// Hold acces to touch the fields here, except generation, which is atomic so that it can be read
// without the lock.
struct EtatCommun {
    std::mutex acces;
    // Set once a dictionary made from ready tables is stored, and not cleared afterwards: from
    // then on that dictionary answers while the tables of new folders are awaited.
    bool lu = false;
    std::uint64_t version = 0; // of the data folders it was read from
    std::vector<UniChemin> dossiers;
    std::shared_ptr<const DicoDiacroPub> dico;
    UniChaine erreur;
    // The last dictionary handed out, and a count moved on before another is (see DonneGeneration).
    std::shared_ptr<const DicoDiacroPub> dernier;
    std::atomic<std::uint64_t> generation{0};
};

// A local static is built at the first call, and the language makes that safe between threads.
EtatCommun& Etat() {
    static EtatCommun etat;
    return etat;
}

} // namespace

// The dictionary is returned only after the last line has been accepted; an exception on the way
// drops it, so no caller sees a half-read one.
std::shared_ptr<const DicoDiacroPub> DicoDiacroPub::Lis(std::string_view texte) {
    if (!lexivor::detail::EstUTF8Valide(texte))
        lexivor::detail::LanceErreurLigne("Origines des mots", 0, "texte UTF-8 invalide");
    auto dico = std::make_shared<DicoDiacroPub>();
    lexivor::detail::LecteurLignes lignes(lexivor::detail::SansBOM(texte));
    std::string_view ligne;
    while (lignes.Prochaine(ligne)) {
        ligne = lexivor::detail::SansBlancs(ligne);
        if (ligne.empty() || ligne.front() == '#')
            continue;
        const std::size_t numero = lignes.DonneNumero();
        const std::vector<std::string_view> champs = Champs(ligne);
        if (champs[0] == "langue") {
            std::uint64_t code = 0, groupe = 0;
            if (champs.size() != 4)
                lexivor::detail::LanceErreurLigne("Origines des mots", numero, "« langue | code | groupe | nom » attendu");
            // The upper bound matches the 16-bit key and the one on groups the 8-bit field, so the
            // casts below lose nothing.
            if (!lexivor::detail::LisEntier(champs[1], code, 0xFFFF) || code == 0)
                lexivor::detail::LanceErreurLigne("Origines des mots", numero, "code de langue « " + std::string(champs[1]) + " » invalide");
            if (!lexivor::detail::LisEntier(champs[2], groupe, 0xFF) || groupe == 0)
                lexivor::detail::LanceErreurLigne("Origines des mots", numero, "groupe « " + std::string(champs[2]) + " » invalide");
            if (champs[3].empty())
                lexivor::detail::LanceErreurLigne("Origines des mots", numero, "langue sans nom");
            // emplace leaves an existing entry alone and reports false, which turns a second
            // declaration of the same code into an error instead of a silent replacement.
            if (!dico->mesLangues
                     .emplace(static_cast<std::uint16_t>(code),
                              Langue{static_cast<std::uint8_t>(groupe), UniChaine::DepuisUTF8(champs[3])})
                     .second)
                lexivor::detail::LanceErreurLigne("Origines des mots", numero, "langue " + std::to_string(code) + " déjà déclarée");
        } else if (champs[0] == "mot") {
            if (champs.size() != 5)
                lexivor::detail::LanceErreurLigne("Origines des mots", numero, "« mot | langue | lemme | naissance | origines » attendu");
            const eLangue langue = LangueDuCode(champs[1]);
            if (langue == kLangueIndefinie)
                lexivor::detail::LanceErreurLigne("Origines des mots", numero, "langue « " + std::string(champs[1]) + " » inconnue (fr ou en)");
            if (champs[2].empty())
                lexivor::detail::LanceErreurLigne("Origines des mots", numero, "mot sans lemme");
            // derive keeps its default of false: words read from a text count as written by hand.
            Mot mot;
            mot.naissance = UniChaine::DepuisUTF8(champs[3]);
            std::string_view origines = champs[4];
            // Takes one code per turn: "12, 7" gives 12, then 7 once its blank is trimmed. An
            // empty field skips the loop and is refused just after it.
            while (!origines.empty()) {
                const std::size_t virgule = origines.find(',');
                const std::string_view champ = lexivor::detail::SansBlancs(origines.substr(0, virgule));
                std::uint64_t code = 0;
                if (!lexivor::detail::LisEntier(champ, code, 0xFFFF))
                    lexivor::detail::LanceErreurLigne("Origines des mots", numero, "origine « " + std::string(champ) + " » invalide");
                // The search sees the languages read so far, hence the rule that a "langue" line
                // comes before the words that use it.
                const auto it = dico->mesLangues.find(static_cast<std::uint16_t>(code));
                if (it == dico->mesLangues.end())
                    lexivor::detail::LanceErreurLigne("Origines des mots", numero, "langue d’origine " + std::to_string(code) + " non déclarée");
                // The group is copied into the entry, so reading a word's origins later needs no
                // second search in mesLangues.
                mot.origines.push_back(EntreeEtymologie{it->first, it->second.groupe});
                origines = virgule == std::string_view::npos ? std::string_view() : origines.substr(virgule + 1);
            }
            if (mot.origines.empty())
                lexivor::detail::LanceErreurLigne("Origines des mots", numero, "mot sans origine");
            const UniChaine lemme = UniChaine::DepuisUTF8(champs[2]);
            // The key is the lower-case lemma with its language: "Maison" after "maison" is a
            // duplicate in French, but the same spelling may exist once in French and once in
            // English.
            if (!dico->mesMots.emplace(std::make_pair(static_cast<int>(langue), Clef(lemme)), std::move(mot)).second)
                lexivor::detail::LanceErreurLigne("Origines des mots", numero, "mot « " + std::string(champs[2]) + " » déjà décrit");
        } else {
            lexivor::detail::LanceErreurLigne("Origines des mots", numero, "entrée « " + std::string(champs[0]) + " » inconnue (langue ou mot)");
        }
    }
    return dico;
}

std::shared_ptr<const DicoDiacroPub> DicoDiacroPub::Charge(const UniChemin& chemin) {
    const sdd::TamponMemoire texte(chemin);
    return Lis(texte.Vue());
}

// Fills in the language names and leaves mesMots empty, so word lookups go to the tables. Null
// tables are accepted and give a dictionary that knows the languages but no word.
std::shared_ptr<const DicoDiacroPub> DicoDiacroPub::DepuisTables(std::shared_ptr<const lexivor::TablesDerivees> tables) {
    auto dico = std::make_shared<DicoDiacroPub>();
    for (const lexivor::LangueOrigine& l : lexivor::DonneLanguesOrigine())
        dico->mesLangues.emplace(l.code, Langue{l.groupe, UniChaine::DepuisUTF8(l.nom)});
    dico->mesTables = std::move(tables);
    return dico;
}

namespace {

// Under the lock: the dictionary of the current data folders, read again once they were set again.
std::shared_ptr<const DicoDiacroPub> DicoCommunSousVerrou(std::uint64_t version, bool& stable) {
    EtatCommun& etat = Etat();
    // Under etat.acces: every answer goes through here, so that the generation moves on exactly when
    // the dictionary handed out changes (the first one handed out is no change).
    const auto remets = [&etat](const std::shared_ptr<const DicoDiacroPub>& dico) {
        // Dictionaries are compared by pointer, not by content. Starting from nothing, handing out
        // the empty one leaves the count at 0, and passing on to the one with tables moves it to
        // 1.
        if (etat.dernier != dico) {
            if (etat.dernier)
                etat.generation.fetch_add(1, std::memory_order_release);
            etat.dernier = dico;
        }
        return dico;
    };
    // The folders are compared only once they were set again.
    stable = true;
    {
        std::lock_guard verrou(etat.acces);
        if (etat.lu && version == etat.version)
            return remets(etat.dico);
    }
    // Fetched with the lock released, then compared under a new lock.
    const std::vector<UniChemin> dossiers = lexivor::DonneDossiersDonnees();
    {
        std::lock_guard verrou(etat.acces);
        // The folders were set again to the same list: noting the new version is enough, and the
        // next call stops at the first test instead of comparing lists.
        if (etat.lu && dossiers == etat.dossiers) {
            etat.version = version;
            return remets(etat.dico);
        }
    }
    // Asked while words are analysed: until the tables are ready (built or read in the background),
    // the words have no origins, and the next call looks again.
    const std::shared_ptr<const lexivor::TablesDerivees> tables = lexivor::TablesDerivees::DonneSiPretes();
    if (!tables) {
        // Tells Commun() not to memorise this answer; otherwise a thread would keep the
        // provisional dictionary after the tables are ready.
        stable = false;
        // The origin languages are named all the same: they are ours, not the works'.
        static const auto vide = DicoDiacroPub::DepuisTables(nullptr);
        std::lock_guard verrou(etat.acces);
        // Once a dictionary has been read, it goes on answering and its error text stays with it.
        if (!etat.lu)
            etat.erreur = UniChaine("Origines des mots en préparation");
        return remets(etat.lu ? etat.dico : vide);
    }
    // Built before the lock is taken, so other threads are not held up meanwhile.
    auto dico = DicoDiacroPub::DepuisTables(tables);
    std::lock_guard verrou(etat.acces);
    etat.lu = true;
    etat.version = version;
    etat.dossiers = dossiers;
    etat.dico = std::move(dico);
    // Counted through etat.dico because dico has just been moved from. Tables that are ready but
    // hold no word still count as read, with the reason kept here.
    etat.erreur = etat.dico->DonneNombreMots() == 0
                      ? UniChaine("Aucune origine de mots : installez les paquets stardict-xmlittre et dict-gcide")
                      : UniChaine();
    return remets(etat.dico);
}

} // namespace

std::shared_ptr<const DicoDiacroPub> DicoDiacroPub::Commun() {
    // Asked for each word the statistics count, by every analysis thread: each answers from its memo
    // while the folders stay and the dictionary it got is still the one handed out (the tables not ready
    // yet, the next call looks again).
    thread_local lexivor::MemoCommunFil<DicoDiacroPub> tMemo;
    const std::uint64_t version = lexivor::DonneVersionDossiersDonnees();
    std::shared_ptr<const DicoDiacroPub> dico;
    if (tMemo.Donne(version, dico))
        return dico;
    bool stable = false;
    dico = DicoCommunSousVerrou(version, stable);
    if (stable)
        tMemo.Retiens(version, dico);
    return dico;
}

// The acquire pairs with the release in DicoCommunSousVerrou. Nothing is refreshed here: the count
// moves when some thread goes through Commun().
std::uint64_t DicoDiacroPub::DonneGeneration() {
    return Etat().generation.load(std::memory_order_acquire);
}

UniChaine DicoDiacroPub::DonneErreurCommun() {
    // Called for its effect of bringing the state up to date. It must come before the lock, since
    // it takes the same non-recursive mutex.
    Commun();
    EtatCommun& etat = Etat();
    std::lock_guard verrou(etat.acces);
    return etat.erreur;
}

UniChaine DicoDiacroPub::DonneChaineLangueSimple(std::uint16_t code) {
    return Commun()->DonneNomLangue(code);
}

UniChaine DicoDiacroPub::DonneChaineNaissanceMot(eLangue langue, const UniChaine& lemme) {
    return Commun()->DonneNaissance(langue, lemme);
}

UniChaine DicoDiacroPub::DonneNomLangue(std::uint16_t code) const {
    const auto it = mesLangues.find(code);
    return it == mesLangues.end() ? UniChaine() : it->second.nom;
}

// The pointer leads into mesMots and is valid while the dictionary lives. The test on mesMots
// spares table-backed dictionaries the making of a key.
const DicoDiacroPub::Mot* DicoDiacroPub::Trouve(eLangue langue, const UniChaine& lemme) const {
    if (mesMots.empty() || lemme.EstVide())
        return nullptr;
    const auto it = mesMots.find(std::make_pair(static_cast<int>(langue), Clef(lemme)));
    return it == mesMots.end() ? nullptr : &it->second;
}

// False without tables, for an empty lemma or for an unknown word; vue is to be read only after
// true.
bool DicoDiacroPub::TrouveDansTables(eLangue langue, const UniChaine& lemme,
                                     lexivor::TablesDerivees::VueOrigine& vue) const {
    return mesTables && !lemme.EstVide() && mesTables->TrouveOrigine(langue, lemme.Minuscules().EnUTF8(), vue);
}

std::size_t DicoDiacroPub::DonneNombreMots() const {
    return mesMots.size() +
           (mesTables ? mesTables->NombreOrigines(kFrancais) + mesTables->NombreOrigines(kAnglais) : 0);
}

// A parsed word wins even when its birth field is empty: the tables are not asked to fill the gap.
UniChaine DicoDiacroPub::DonneNaissance(eLangue langue, const UniChaine& lemme) const {
    if (const Mot* mot = Trouve(langue, lemme))
        return mot->naissance;
    lexivor::TablesDerivees::VueOrigine vue;
    return TrouveDansTables(langue, lemme, vue) ? UniChaine::DepuisUTF8(vue.naissance) : UniChaine();
}

bool DicoDiacroPub::EstDerive(eLangue langue, const UniChaine& lemme) const {
    if (const Mot* mot = Trouve(langue, lemme))
        return mot->derive;
    // Every origin of the tables is ours.
    lexivor::TablesDerivees::VueOrigine vue;
    return TrouveDansTables(langue, lemme, vue);
}

// Adds to what entrees already holds without clearing it; an unknown word adds nothing.
void DicoDiacroPub::DonneEtymologies(eLangue langue, const UniChaine& lemme,
                                     std::vector<EntreeEtymologie>& entrees) const {
    if (const Mot* mot = Trouve(langue, lemme)) {
        entrees.insert(entrees.end(), mot->origines.begin(), mot->origines.end());
        return;
    }
    lexivor::TablesDerivees::VueOrigine vue;
    if (TrouveDansTables(langue, lemme, vue))
        lexivor::TablesDerivees::PourChaqueLangue(vue.codes, [&](std::uint16_t code) {
            // The tables give codes alone, so the group is found here; a code absent from
            // mesLangues is skipped.
            if (const auto it = mesLangues.find(code); it != mesLangues.end())
                entrees.push_back(EntreeEtymologie{code, it->second.groupe});
        });
}

} // namespace diacro
