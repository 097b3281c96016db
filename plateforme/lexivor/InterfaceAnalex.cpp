/*
 * Turns typed words, entry numbers, links and saved fragments into readings: a word with its
 * lemma, category, entry number and flags. Analyse is the centre: it asks the language module and
 * the personal words whether the word is accepted, then LecturesFormeCorrecte builds the readings
 * from the morphology index, with a separate lemma source for English. The searches, the
 * homographs and the list of forms go through Analyse and then filter, merge or order what it
 * returns. An entry number of 0 means that no entry is named, and kMotInconnu marks a word that
 * was refused; callers test both before relying on a reading.
 */
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/DonneesVisuelFormatQuillane.h"
#include "lexivor/LecturesAnalex.h"

#include "fondrel/Exceptions.h"
#include "lexivor/EntreesLexique.h"
#include "lexivor/IndexMorphologique.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/MotsPersonnels.h"
#include "lexivor/Verbiste.h"
#include "lexivor/XMLGenerateurConjugaisons.h"

#include <algorithm>
#include <set>

using R = InterfaceAnalex_MotResultat;

namespace {

// The order counts: the searches go through the languages in this order, so a word known to both
// gives its French readings first.
constexpr eLangue kLanguesAnalex[] = {kFrancais, kAnglais};

// A language's bit is its enumeration value, so a mask of 0 contains no language.
bool DansMasqueLangues(eLangue langue, unsigned masque) {
    return (masque & (1u << static_cast<unsigned>(langue))) != 0;
}

UniChaine CleCategorieDe(std::uint32_t drapeaux) {
    return UniChaine(std::u16string(lexivor::DonneCleCategorie(drapeaux)));
}

// The category text of an English class, in the words the French texts use.
UniChaine TexteClasseAnglaise(lexivor::eClasseAnglaise classe) {
    switch (classe) {
    case lexivor::kClasseAnglaiseNom: return UniChaine(u"nom");
    case lexivor::kClasseAnglaiseVerbe: return UniChaine(u"verbe");
    case lexivor::kClasseAnglaiseAdjectif: return UniChaine(u"adjectif");
    case lexivor::kClasseAnglaiseAdverbe: return UniChaine(u"adverbe");
    default: return {};
    }
}

// The headword without a final "!" (an exact search), and whether it had one.
UniChaine SansExclamation(const UniChaine& texte, bool* exclamation = nullptr) {
    const std::u16string_view v = texte.Vue();
    // A lone "!" stays as it is, since removing it would leave no word, and just one mark is taken
    // off: "va!!" becomes "va!".
    const bool a = v.size() > 1 && v.back() == u'!';
    if (exclamation)
        *exclamation = a;
    return a ? UniChaine(std::u16string(v.substr(0, v.size() - 1))) : texte;
}

} // namespace

namespace lexivor {

R LectureAnglaise(const UniChaine& mot, const std::string& lemme, eClasseAnglaise classe, std::int32_t numero,
                  std::uint32_t drapeaux) {
    // The flags of the class are merged in first, because the category key below is drawn from the
    // merged flags.
    drapeaux |= R::kMotAnalyse | DonneDrapeauxClasseAnglaise(classe);
    R lecture(kAnglais, mot, UniChaine::DepuisUTF8(lemme), TexteClasseAnglaise(classe), numero, drapeaux);
    lecture.MetsCleCategorie(CleCategorieDe(drapeaux));
    return lecture;
}

R LectureIndex(eLangue langue, const UniChaine& mot, const IndexMorphologique::AnalyseRacine& analyse,
               std::uint32_t drapeaux) {
    // The prefix flag joins the common ones before the category text, the reading and its key are
    // made from them. The entry's rank in the .dic serves directly as the reading's number, unlike
    // English readings, whose callers supply a number already made for the class.
    drapeaux |= R::kMotAnalyse;
    if (analyse.parPrefixe)
        drapeaux |= R::kMotAvecPrefixe;
    const UniChaine categorie = DonneTexteCategorie(analyse.morphologie, drapeaux);
    const std::string lemme = DonneLemme(analyse.morphologie, analyse.racine);
    R lecture(langue, mot, UniChaine::DepuisUTF8(lemme), categorie,
              static_cast<std::int32_t>(analyse.numeroEntree), drapeaux);
    lecture.MetsCleCategorie(CleCategorieDe(drapeaux));
    return lecture;
}

// Readings of a word that the caller has already found correct; `drapeauxCommuns` goes into each
// of them. The result is never empty: a word without analysis still gets one reading, without an
// entry.
std::vector<R> LecturesFormeCorrecte(const ModuleLangue& module, const UniChaine& mot, std::uint32_t drapeauxCommuns) {
    std::vector<R> resultats;
    const eLangue langue = module.DonneLangue();
    const UniChaine normal = mot.NormaliseApostrophe();
    const IndexMorphologique& index = module.DonneIndexMorphologique();
    std::string forme = normal.EnUTF8();
    auto analyses = index.Analyse(forme);
    // The word is tried as written first, so that a capitalised entry of the dictionary wins.
    // Lower case is tried only when that finds nothing, as for "Maison" at the start of a
    // sentence, and the flag is set only if it did find a root.
    if (analyses.empty()) {
        const UniChaine minuscules = normal.Minuscules();
        if (minuscules != normal) {
            forme = minuscules.EnUTF8();
            analyses = index.Analyse(forme);
            if (!analyses.empty())
                drapeauxCommuns |= R::kMotEnMinuscules;
        }
    }
    if (langue == kAnglais) {
        const auto lemmes = DonneLemmesAnglais(normal.EnUTF8(), index);
        // Different analyses can lead to the same lemma and class; the comparison is that of
        // operator==, so the first of equal readings keeps its place.
        const auto ajoute = [&](R lecture) {
            if (std::find(resultats.begin(), resultats.end(), lecture) == resultats.end())
                resultats.push_back(std::move(lecture));
        };
        // One reading per lemma and part of speech, in the order of the lemma source; the dictionary's
        // own analysis tells whether a prefix rule made the word ("undone").
        for (const auto& l : lemmes) {
            // The prefix flag is given only to the lemma that the prefixed analysis actually leads
            // to, not to the word's other lemmas.
            const bool prefixe = std::any_of(analyses.begin(), analyses.end(), [&](const auto& a) {
                return a.parPrefixe && a.racine == l.lemme;
            });
            ajoute(LectureAnglaise(mot, l.lemme, l.classe, l.numero,
                                   drapeauxCommuns | (prefixe ? R::kMotAvecPrefixe : 0u)));
        }
        // Without a lemma the dictionary's roots stand in, under a class for which
        // TexteClasseAnglaise has no text: these readings have an entry but an empty category.
        if (lemmes.empty())
            for (const auto& a : analyses)
                ajoute(LectureAnglaise(mot, a.racine, kClasseAnglaiseAutre,
                                       NumeroEntreeAnglaise(a.numeroEntree, kClasseAnglaiseAutre),
                                       drapeauxCommuns | (a.parPrefixe ? R::kMotAvecPrefixe : 0u)));
    } else {
        for (const auto& analyse : analyses)
            resultats.push_back(LectureIndex(langue, mot, analyse, drapeauxCommuns));
    }
    if (resultats.empty()) {
        // Known to spelling only: no entry.
        R lecture(langue, mot, mot, UniChaine(), 0, drapeauxCommuns);
        lecture.MetsCleCategorie(CleCategorieDe(0));
        resultats.push_back(std::move(lecture));
    }
    return resultats;
}

} // namespace lexivor

using lexivor::LectureAnglaise;

// A negative entry number is stored as 0, so that later tests need compare with 0 alone to learn
// that no entry is named.
InterfaceAnalex_MotResultat::InterfaceAnalex_MotResultat(eLangue langue, UniChaine mot, UniChaine lemme,
                                                         UniChaine categorie, std::int32_t numeroEntree,
                                                         std::uint32_t drapeaux)
    : maLangue(langue), monMot(std::move(mot)), monLemme(std::move(lemme)), maCategorie(std::move(categorie)),
      monNumeroEntree(numeroEntree < 0 ? 0 : numeroEntree), mesDrapeaux(drapeaux) {}

std::unique_ptr<InterfaceAnalex_MotResultat> InterfaceAnalex_MotResultat::Clone() const {
    return std::make_unique<InterfaceAnalex_MotResultat>(*this);
}

std::int32_t InterfaceAnalex_MotResultat::DonneIdentifiantVisuel() const {
    // Without the visual data the answer is -1, the same as for a word it does not know.
    const visuel::DonneesVisuelFormatQuillane* donnees = visuel::DonneesVisuelFormatQuillane::PreteInstance();
    if (!donnees)
        return -1;
    // The headword, or the word itself when the result names no entry.
    const std::int32_t identifiant = donnees->DonneIdentifiantMot(monLemme);
    // The condition groups as (found, or lemma equal to word): a second look-up is made only when
    // the lemma failed and the word is a different text.
    return identifiant >= 0 || monLemme == monMot ? identifiant : donnees->DonneIdentifiantMot(monMot);
}

void InterfaceAnalex_MotResultat::MetsComplement(UniChaine complement, UniChaine marque, int valeur) {
    monComplement = std::move(complement);
    maMarque = std::move(marque);
    maValeur = valeur;
}

// The complement, its mark and its value, set by MetsComplement, take no part: two readings that
// differ only there count as duplicates when the searches merge their lists.
bool operator==(const InterfaceAnalex_MotResultat& a, const InterfaceAnalex_MotResultat& b) {
    return a.maLangue == b.maLangue && a.monMot == b.monMot && a.monLemme == b.monLemme &&
           a.maCategorie == b.maCategorie && a.maCleCategorie == b.maCleCategorie &&
           a.monNumeroEntree == b.monNumeroEntree && a.mesDrapeaux == b.mesDrapeaux && a.monGenre == b.monGenre;
}

// An absent key gives `defaut`, while an option stored as 0 gives 0: the two cases stay distinct.
unsigned long InterfaceAnalex::OptionProposition::DonneValeur(const UniChaine& cle, unsigned long defaut) const {
    const auto it = mesOptions.find(cle);
    return it == mesOptions.end() ? defaut : it->second;
}

std::unique_ptr<InterfaceAnalex> InterfaceAnalex::CreeInstance() {
    return std::unique_ptr<InterfaceAnalex>(new InterfaceAnalex());
}

// ---------------------------------------------------------------------------------------------------
// Readings

std::vector<InterfaceAnalex_MotResultat> InterfaceAnalex::Analyse(eLangue langue, const UniChaine& mot) const {
    std::vector<R> resultats;
    // An empty list comes back only for a language without a module or for an empty word. A
    // refused word still gives one reading, so callers must look at the flags and not just at the
    // size.
    const auto module = lexivor::DonneModule(langue);
    if (!module || mot.EstVide())
        return resultats;

    // Typographic apostrophes count as plain ones, for Nuspell as for the index.
    const UniChaine normal = mot.NormaliseApostrophe();
    // Personal words are looked up as typed and with plain apostrophes, so that either way of
    // writing l’ami finds the word however it was added.
    const bool personnel = lexivor::MotsPersonnels::Commun().Contient(langue, mot.Vue()) ||
                           (normal != mot && lexivor::MotsPersonnels::Commun().Contient(langue, normal.Vue()));
    const bool correct = module->EstCorrect(mot) || (normal != mot && module->EstCorrect(normal));
    // A personal word that the dictionary refuses becomes its own lemma, without an entry. A word
    // refused by both gets kMotInconnu and an empty lemma. That reading stands alone in the list,
    // which lets callers test the first one only.
    if (!correct) {
        if (personnel) {
            R lecture(langue, mot, mot, UniChaine(), 0, R::kMotCorrect | R::kMotPersonnel);
            lecture.MetsCleCategorie(CleCategorieDe(0));
            resultats.push_back(std::move(lecture));
        } else {
            resultats.emplace_back(langue, mot, UniChaine(), UniChaine(), 0, R::kMotInconnu);
        }
        return resultats;
    }
    return lexivor::LecturesFormeCorrecte(*module, mot, R::kMotCorrect | (personnel ? R::kMotPersonnel : 0u));
}

std::unique_ptr<InterfaceAnalex_MotResultat> InterfaceAnalex::DonneMotResultat(const UniChaine& texte,
                                                                               UniChaine* texteTrouve,
                                                                               eLangue langue) const {
    UniChaine propre = texte;
    NettoieVedette(propre);
    // `propre` keeps the final "!" and goes into the reading as its search text, while the
    // analysis receives the word without it. DonneVedetteAffichee later reads the mark back from
    // that search text.
    const UniChaine mot = SansExclamation(propre);
    // Written before the test for an empty word, so the caller gets the text that was looked for
    // even when null is returned.
    if (texteTrouve)
        *texteTrouve = mot;
    if (mot.EstVide())
        return nullptr;
    std::unique_ptr<R> inconnu;
    // The first language that knows the word ends the search. An unknown reading is only put
    // aside, so a word missing in French can still be found in English; if both refuse it, the
    // French one is returned.
    for (const eLangue l : kLanguesAnalex) {
        if (langue != kLangueIndefinie && l != langue)
            continue;
        auto lectures = Analyse(l, mot);
        if (lectures.empty())
            continue;
        if (!lectures.front().PossedeDrapeaux(R::kMotInconnu)) {
            lectures.front().MetsTexteRecherche(propre);
            return lectures.front().Clone();
        }
        if (!inconnu) {
            inconnu = lectures.front().Clone();
            inconnu->MetsTexteRecherche(propre);
        }
    }
    return inconnu;
}

std::unique_ptr<InterfaceAnalex_MotResultat> InterfaceAnalex::DecodeFragment(const UniChaine& fragment) const {
    // Fragments come from saved states, links and pasteboards: anything else is no word.
    try {
        // A fragment that cannot be decoded makes DepuisFragment throw, and the exception becomes
        // a null result here, so callers need only one test.
        return std::make_unique<R>(R::DepuisFragment(fragment));
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::unique_ptr<InterfaceAnalex_MotResultat> InterfaceAnalex::DonneMotResultatEntree(std::int32_t numero,
                                                                                     const UniChaine& mot) const {
    // The number itself tells the language. With a word, only a reading of that word under this
    // very entry will do; without one, a word has to be found from the entry.
    const eLangue langue = lexivor::DonneLangueEntree(numero);
    const auto module = lexivor::DonneModule(langue);
    if (!module)
        return nullptr;
    if (!mot.EstVide()) {
        // The readings live in a temporary list that ends with the loop, hence the copy handed to
        // the caller. There is no second attempt: a word that does not belong to the entry gives
        // null.
        for (R& lecture : Analyse(langue, mot))
            if (lecture.DonneNumeroEntree() == numero)
                return lecture.Clone();
        return nullptr;
    }
    const lexivor::IndexMorphologique& index = module->DonneIndexMorphologique();
    // English numbers name a lemma and its class, so the reading is built from these directly,
    // without analysing the word.
    if (langue == kAnglais) {
        const auto lemme = lexivor::DonneLemmeEntreeAnglaise(numero, index);
        if (!lemme)
            return nullptr;
        return LectureAnglaise(UniChaine::DepuisUTF8(lemme->lemme), lemme->lemme, lemme->classe, numero, R::kMotCorrect)
            .Clone();
    }
    // The index counts entries by rank and returns an empty root for a rank it does not have,
    // which ends the search below.
    const std::uint32_t rang = lexivor::DonneRangEntree(numero);
    const std::string racine(index.DonneRacine(rang));
    if (racine.empty())
        return nullptr;
    // The stem's own reading; else its first form's.
    for (R& lecture : Analyse(langue, UniChaine::DepuisUTF8(racine)))
        if (lecture.DonneNumeroEntree() == numero)
            return lecture.Clone();
    // Reached when the root's own analysis does not give this entry, for instance a stem that may
    // not stand alone. The first inflected form then represents the entry, and the lemma is drawn
    // from that form's fields and the root.
    const auto formes = index.DonneFormes(rang);
    if (formes.empty())
        return nullptr;
    std::uint32_t drapeaux = R::kMotCorrect | R::kMotAnalyse;
    const UniChaine categorie = lexivor::DonneTexteCategorie(formes.front().morphologie, drapeaux);
    auto resultat = std::make_unique<R>(kFrancais, UniChaine::DepuisUTF8(formes.front().forme),
                                        UniChaine::DepuisUTF8(lexivor::DonneLemme(formes.front().morphologie, racine)),
                                        categorie, numero, drapeaux);
    resultat->MetsCleCategorie(CleCategorieDe(drapeaux));
    return resultat;
}

std::unique_ptr<InterfaceAnalex_MotResultat> InterfaceAnalex::DonneMotResultatLien(const UniChaine& lien) const {
    const std::u16string_view v = lien.Vue();
    static constexpr std::u16string_view kLienMot = u"lien_mot_";
    // The word prefix is tested before the separators, because the word after it may itself
    // contain one of them.
    if (v.starts_with(kLienMot))
        return DonneMotResultat(UniChaine(std::u16string(v.substr(kLienMot.size()))));
    // What follows the last "/", "=" or ":" is taken as the fragment: "a/b=c" gives "c". Without a
    // separator the whole link is tried.
    const std::size_t fin = v.find_last_of(u"/=:");
    return DecodeFragment(fin == std::u16string_view::npos ? lien : UniChaine(std::u16string(v.substr(fin + 1))));
}

bool InterfaceAnalex::AccepteMotResultat(const MotResultat* resultat) const {
    // Cheap refusals first: no reading, an unknown word, no entry, or a number that belongs to
    // another language than the one the reading states.
    if (!resultat || resultat->EstVide() || resultat->PossedeDrapeaux(R::kMotInconnu) ||
        resultat->DonneNumeroEntree() == 0 || lexivor::DonneLangueEntree(resultat->DonneNumeroEntree()) != resultat->DonneLangue())
        return false;
    // The number is resolved again with the dictionaries now loaded and the lemma compared too. A
    // French number is a rank in the .dic, so by itself it could point to another word once that
    // dictionary has changed.
    const auto entree = DonneMotResultatEntree(resultat->DonneNumeroEntree());
    return entree && entree->DonneLemme().Egal(resultat->DonneLemme(), UniChaine::kMalgrayCasse);
}

// ---------------------------------------------------------------------------------------------------
// Search

namespace {

// `premier` is the first reading and `second` the first verb, or the same as `premier` when there
// is none; both are -1 for an empty list. A noun followed by two verbs gives 0 and 1.
void ChoisisIndexRecherche(const std::vector<R>& resultats, int& premier, int& second) {
    premier = resultats.empty() ? -1 : 0;
    second = premier;
    for (std::size_t i = 0; i < resultats.size(); ++i)
        if (resultats[i].EstVerbe()) {
            second = static_cast<int>(i);
            break;
        }
}

} // namespace

void InterfaceAnalex::RechercheMot(const UniChaine& texte, std::vector<MotResultat>& resultats, int& premier,
                                   int& second, unsigned masqueLangues) const {
    // The list is emptied before the text is copied, so `texte` must not refer to a reading inside
    // `resultats`.
    resultats.clear();
    UniChaine propre = texte;
    NettoieVedette(propre);
    const UniChaine mot = SansExclamation(propre);
    // Refusals are kept apart so that a word known in one language does not also appear as unknown
    // in the other.
    std::vector<R> inconnus;
    if (!mot.EstVide())
        for (const eLangue langue : kLanguesAnalex) {
            // A mask of 0 admits no language here: the list stays empty and both indices become
            // -1. In AffineRecherche, 0 means no filter.
            if (!DansMasqueLangues(langue, masqueLangues))
                continue;
            for (R& lecture : Analyse(langue, mot)) {
                lecture.MetsTexteRecherche(propre);
                auto& liste = lecture.PossedeDrapeaux(R::kMotInconnu) ? inconnus : resultats;
                if (std::find(liste.begin(), liste.end(), lecture) == liste.end())
                    liste.push_back(std::move(lecture));
            }
        }
    // Nothing known in the languages asked for: one unknown reading is shown, not one for each
    // language.
    if (resultats.empty() && !inconnus.empty())
        resultats.push_back(std::move(inconnus.front()));
    ChoisisIndexRecherche(resultats, premier, second);
}

void InterfaceAnalex::AffineRecherche(std::vector<MotResultat>& resultats, int& premier, int& second, eLangue langue,
                                      bool exclamation, unsigned masqueLangues) const {
    if (masqueLangues != 0)
        std::erase_if(resultats, [&](const R& r) {
            // Readings without a language pass whatever the mask.
            return r.DonneLangue() != kLangueIndefinie && !DansMasqueLangues(r.DonneLangue(), masqueLangues);
        });
    if (exclamation) {
        // An exact search keeps the readings whose lemma is the word itself: for "porte!", the
        // noun "porte" stays and the verb "porter" goes. If no reading is exact the list is left
        // whole, rather than emptied.
        const auto exact = [](const R& r) { return r.DonneLemme() == r.DonneMot(); };
        if (std::any_of(resultats.begin(), resultats.end(), exact))
            std::erase_if(resultats, [&](const R& r) { return !exact(r); });
    }
    // The removals shift the positions, so both indices are computed again. The preferred language
    // then moves `premier` alone; `second` stays on the first verb, whatever its language.
    ChoisisIndexRecherche(resultats, premier, second);
    if (langue != kLangueIndefinie)
        for (std::size_t i = 0; i < resultats.size(); ++i)
            if (resultats[i].DonneLangue() == langue) {
                premier = static_cast<int>(i);
                break;
            }
}

std::vector<InterfaceAnalex_MotResultat> InterfaceAnalex::DonneHomographes(const MotResultat& resultat,
                                                                         unsigned masqueLangues) const {
    std::vector<R> homographes;
    const UniChaine& mot = resultat.DonneMot().EstVide() ? resultat.DonneLemme() : resultat.DonneMot();
    // One set of numbers serves both languages: the first reading of each entry is kept and later
    // ones dropped. The entry of `resultat` itself is not filtered out.
    std::set<std::int32_t> entrees;
    for (const eLangue langue : kLanguesAnalex) {
        if (!DansMasqueLangues(langue, masqueLangues))
            continue;
        for (R& lecture : Analyse(langue, mot))
            if (!lecture.PossedeDrapeaux(R::kMotInconnu) && lecture.DonneNumeroEntree() != 0 &&
                entrees.insert(lecture.DonneNumeroEntree()).second)
                homographes.push_back(std::move(lecture));
        if (langue != kAnglais)
            continue;
        // Every part of speech of the English word, not only the one its reading shows.
        const auto module = lexivor::DonneModule(kAnglais);
        if (!module)
            continue;
        const auto& index = module->DonneIndexMorphologique();
        for (const auto& l : lexivor::DonneLemmesAnglais(mot.NormaliseApostrophe().EnUTF8(), index)) {
            R lecture = LectureAnglaise(mot, l.lemme, l.classe, l.numero, R::kMotCorrect);
            // Entries already given by the analysis are refused by the set, so this pass adds only
            // the parts of speech still missing.
            if (lecture.DonneNumeroEntree() != 0 && entrees.insert(lecture.DonneNumeroEntree()).second)
                homographes.push_back(std::move(lecture));
        }
    }
    return homographes;
}

// ---------------------------------------------------------------------------------------------------
// Texts and forms

UniChaine InterfaceAnalex::DonneVedetteAffichee(const MotResultat& resultat, bool complement, bool marque,
                                                bool exclamation) const {
    // The parts are added in a fixed order: headword, complement, mark in brackets, then "!". The
    // last depends on the search text, so a reading that did not come from a search with "!" never
    // shows it.
    UniChaine texte = resultat.DonneLemme().EstVide() ? resultat.DonneMot() : resultat.DonneLemme();
    if (complement && !resultat.DonneComplement().EstVide())
        texte += UniChaine(u" ") + resultat.DonneComplement();
    if (marque && !resultat.DonneMarque().EstVide())
        texte += UniChaine(u" (") + resultat.DonneMarque() + UniChaine(u")");
    if (exclamation && resultat.DonneTexteRecherche().Vue().ends_with(u'!'))
        texte += UniChaine(u"!");
    return texte;
}

UniChaine InterfaceAnalex::DonneTexteCategorie(const MotResultat& resultat, bool accord, bool formes,
                                               bool langue) const {
    if (resultat.PossedeDrapeaux(R::kMotInconnu))
        return {};
    std::u16string texte(resultat.DonneTexteCategorie().Vue());
    // Cutting at the first comma comes before the agreement words are removed, so that the latter
    // work only on what is left.
    if (!formes) {
        const std::size_t virgule = texte.find(u',');
        if (virgule != std::u16string::npos)
            texte.erase(virgule);
    }
    if (!accord) {
        // Gender and number words go; "personne du singulier" stays whole.
        std::vector<std::u16string> mots;
        std::size_t debut = 0;
        while (debut < texte.size()) {
            // For the last word `find` gives npos, which the minimum turns into the end of the
            // text; the next start then lies past the end and stops the loop.
            const std::size_t fin = std::min(texte.find(u' ', debut), texte.size());
            std::u16string mot = texte.substr(debut, fin - debut);
            // The word is compared without its comma, so that "masculin," is recognised as well as
            // "masculin".
            const std::u16string_view nu = std::u16string_view(mot).substr(0, mot.find(u','));
            const bool accordMot = (nu == u"masculin" || nu == u"féminin" || nu == u"épicène" || nu == u"singulier" ||
                                    nu == u"pluriel" || nu == u"invariable") &&
                                   (mots.empty() || mots.back() != u"du");
            // A removed word passes its comma to the word before it. "nom masculin, pluriel" gives
            // "nom,", and the comma left at the end is removed below, leaving "nom".
            if (accordMot && mot.ends_with(u',') && !mots.empty())
                mots.back() += u',';
            else if (!accordMot && !mot.empty())
                mots.push_back(std::move(mot));
            debut = fin + 1;
        }
        texte.clear();
        for (const auto& mot : mots)
            texte += (texte.empty() ? u"" : u" ") + mot;
        if (texte.ends_with(u','))
            texte.pop_back();
    }
    // An empty category stays empty, so that a language name in brackets never appears alone.
    if (langue && !texte.empty()) {
        if (resultat.DonneLangue() == kFrancais)
            texte += u" (français)";
        else if (resultat.DonneLangue() == kAnglais)
            texte += u" (anglais)";
    }
    return UniChaine(std::move(texte));
}

std::vector<UniChaine> InterfaceAnalex::DonneFormes(const UniChaine& mot, eLangue langue, bool respecterCasse) const {
    std::vector<UniChaine> formes;
    UniChaine propre = mot;
    NettoieVedette(propre);
    propre = SansExclamation(propre);
    if (propre.EstVide())
        return formes;
    const auto ajoute = [&](UniChaine forme) {
        // The case is settled before the search for duplicates, so that forms differing only by
        // capitals are merged when everything is put in lower case.
        if (respecterCasse)
            UniformiseCasse(propre, forme);
        else
            forme = forme.Minuscules();
        if (std::find(formes.begin(), formes.end(), forme) == formes.end())
            formes.push_back(std::move(forme));
    };
    // The word itself comes first, and is returned even when no language knows it.
    ajoute(propre);
    for (const eLangue l : kLanguesAnalex) {
        if (langue != kLangueIndefinie && l != langue)
            continue;
        const auto module = lexivor::DonneModule(l);
        if (!module)
            continue;
        const auto& index = module->DonneIndexMorphologique();
        // Several readings may share an entry; the set makes each entry give its forms once per
        // language, in order of rank.
        std::set<std::uint32_t> rangs;
        for (const R& lecture : Analyse(l, propre)) {
            // An English entry of WordNet has its forms under its lemma's stem in the dictionary.
            const std::uint32_t rang = lexivor::DonneEntreeWordNet(lecture.DonneNumeroEntree())
                                           ? lexivor::DonneRangLemme(index, lecture.DonneLemme().EnUTF8())
                                           : lexivor::DonneRangEntree(lecture.DonneNumeroEntree());
            // A rank of 0 names no entry, so there are no forms to ask for.
            if (rang)
                rangs.insert(rang);
        }
        for (const std::uint32_t rang : rangs)
            for (const auto& forme : index.DonneFormes(rang))
                ajoute(UniChaine::DepuisUTF8(forme.forme));
    }
    return formes;
}

// ---------------------------------------------------------------------------------------------------
// Conjugation

int InterfaceAnalex::DonneCodeClasse(const MotResultat& resultat) const {
    if (resultat.EstVide() || resultat.PossedeDrapeaux(R::kMotInconnu))
        return kClasseInconnue;
    if (resultat.EstVerbe())
        return kClasseVerbe;
    // A word known to spelling only has neither a verb reading nor an entry, and counts as unknown
    // here although it is correct.
    return resultat.DonneNumeroEntree() != 0 ? kClasseNonVerbe : kClasseInconnue;
}

// The answer is 0 or 1: whether the verb can be conjugated, not how many tables it has. The lemma
// is put in lower case before the look-up.
int InterfaceAnalex::DonneNbConjugaisons(const MotResultat& resultat) const {
    if (DonneCodeClasse(resultat) != kClasseVerbe)
        return 0;
    const std::string lemme = resultat.DonneVedette().Minuscules().EnUTF8();
    if (resultat.DonneLangue() == kFrancais) {
        const auto verbiste = lexivor::DonneesVerbiste::Commun();
        // Both missing Verbiste data and a verb absent from it give 0.
        return verbiste && verbiste->Connait(lemme) ? 1 : 0;
    }
    if (resultat.DonneLangue() == kAnglais)
        return lexivor::EstConjugableAnglais(lemme) ? 1 : 0;
    return 0;
}

std::unique_ptr<XMLGenerateurConjugaisons>
InterfaceAnalex::DonneGenerateurConjugaisons(const MotResultat& resultat, const lexivor::OptionsConjugaison* options) const {
    // No test of the class is made here: the reading and the options, which may be null, are
    // passed on as they are.
    return XMLGenerateurConjugaisons::Cree(resultat, options);
}
