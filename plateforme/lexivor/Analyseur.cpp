#include "lexivor/Analyseur.h"

#include "fondrel/Traduction.h"
#include "lexivor/AnalyseMoteur.h"
#include "lexivor/CacheMots.h"
#include "lexivor/ClassesSemantiques.h"
#include "lexivor/ClassesStatistiques.h"
#include "lexivor/DetectionRegle.h"
#include "lexivor/Etiquetage.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/JeuDeVariantes.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/MotsPersonnels.h"
#include "lexivor/Prisme.h"
#include "lexivor/Profil.h"
#include "lexivor/Regles.h"
#include "lexivor/ReglesDonnees.h"
#include "lexivor/VarietesAnglais.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace lexivor {

namespace {

// The morphology's analysis a chosen reading comes from, in the token's own entry (the first word's
// reading may come from its lowered form's entry: the same reading there, or one of the same part of
// speech and lemma); 0 when the entry has one analysis.
int AnalyseDeLecture(const EntreeMot& entree, const Lecture& choisie) {
    if (entree.analyses.empty() || entree.analyseDesLectures.size() != entree.lectures.size())
        return 0;
    int proche = -1;
    for (std::size_t k = 0; k < entree.lectures.size(); ++k) {
        const Lecture& l = entree.lectures[k];
        if (l == choisie)
            return entree.analyseDesLectures[k];
        if (proche < 0 && l.nature == choisie.nature && l.lemme == choisie.lemme &&
            (l.tiroirs & choisie.tiroirs) == choisie.tiroirs)
            proche = entree.analyseDesLectures[k];
    }
    return std::max(proche, 0);
}

// The lemma of the chosen reading: that of the analysis it comes from.
std::u16string_view LemmeDeLecture(const EntreeMot* entree, const Lecture* choisie) {
    if (!entree || !choisie)
        return {};
    if (!entree->analyses.empty()) {
        const auto k = static_cast<std::size_t>(AnalyseDeLecture(*entree, *choisie));
        if (k < entree->analyses.size())
            return entree->analyses[k].lemme.Vue();
    }
    return entree->lemme.Vue();
}

// The alert text under which the profile keeps the silenced unknown words.
constexpr const char* kAlerteMotInconnu = "Mot inconnu";

bool EstGuillemet(char16_t c) {
    switch (c) {
    case u'\u00AB':
    case u'\u00BB':
    case u'\u201C':
    case u'\u201D':
    case u'\u201E':
    case u'"':
    case u'\u2039':
    case u'\u203A':
        return true;
    default:
        return false;
    }
}

// What the dictionaries said of a word; the entries are held by the analysis's room (`gardes`, at
// `garde`) until the analysis takes the one it keeps.
struct MotConnu {
    const EntreeMot* entree[3] = {nullptr, nullptr, nullptr};
    std::uint32_t garde[3] = {0, 0, 0};
    bool connu[3] = {false, false, false};
    bool perso[3] = {false, false, false};
};

// Lowers a word of Latin letters into `tampon`, without ICU's full case mapping: below U+0250 each
// letter lowers alone, to one unit, but "İ". False for a longer word or another letter.
constexpr std::size_t kLongueurMinusculesLatines = 48;
bool EnMinusculesLatines(std::u16string_view mot, char16_t (&tampon)[kLongueurMinusculesLatines]) {
    if (mot.size() > kLongueurMinusculesLatines)
        return false;
    for (std::size_t k = 0; k < mot.size(); ++k) {
        const char16_t c = mot[k];
        if (c >= 0x250 || c == u'\u0130')
            return false;
        tampon[k] = detail::EnMinuscule(c);
    }
    return true;
}

// What an analysis needs of room for each token.
struct Tampons {
    std::vector<MotConnu> connus;
    std::vector<std::shared_ptr<const EntreeMot>> gardes;
    std::vector<eLangue> indices;
    std::vector<eLangue> langues;
    std::vector<detail::JetonContexte> infos;
    std::vector<Etiquetage::Source> sources;
    Etiquetage etiquetage;
    bool pris = false;
};

// Common verbs that a repetition check may leave out.
bool EstVerbeCourant(const UniChaine& lemme) {
    static const std::u16string_view kVerbes[] = {u"être",    u"avoir",  u"faire", u"aller",
                                                  u"pouvoir", u"devoir", u"be",    u"have",
                                                  u"do",      u"go",     u"make",  u"get"};
    return std::find(std::begin(kVerbes), std::end(kVerbes), lemme.Vue()) != std::end(kVerbes);
}

} // namespace

ContexteAnalyse ContexteAnalyse::PourLanguesChargees() {
    ContexteAnalyse contexte;
    contexte.options = OptionsAnalyse::DepuisReglagesActifs();
    // French words by the spelling of reference, English ones by the variety the settings choose.
    contexte.caches[kFrancais] =
        CacheMots::Pour(kFrancais, Graphie::kAmericain, false, contexte.options.rectifications,
                        contexte.options.majusculesAccentuees);
    contexte.caches[kAnglais] =
        CacheMots::Pour(kAnglais, contexte.options.varianteAnglais, contexte.options.orthographeOxford);
    return contexte;
}

std::unique_ptr<AnalyseMoteur> AnalysePhraseZone(const PhraseZone& phrase,
                                                 const PhraseZone::Instantane& instantane,
                                                 const ContexteAnalyse& contexte) {
    const UniChaine& texte = instantane.texte;
    const std::vector<Jeton>& jetons = instantane.jetons;
    const int n = static_cast<int>(jetons.size());
    const auto interrompue = [&] {
        return contexte.epoque && contexte.epoque->load(std::memory_order_relaxed) != contexte.epoqueAttendue;
    };
    const auto vue = [&](int i) {
        return texte.Vue().substr(static_cast<std::size_t>(jetons[static_cast<std::size_t>(i)].debut),
                                  static_cast<std::size_t>(jetons[static_cast<std::size_t>(i)].Longueur()));
    };
    const MotsPersonnels& personnels = MotsPersonnels::Commun();

    // The lists of the sentence live in this thread's room, reused from one sentence to the next (a
    // local one if it is taken).
    thread_local Tampons tamponsFil;
    Tampons local;
    Tampons& tampons = tamponsFil.pris ? local : tamponsFil;
    tampons.pris = true;
    struct Rends {
        Tampons& t;
        // The dictionary entries are not kept past the analysis.
        ~Rends() {
            t.gardes.clear();
            t.pris = false;
        }
    } rends{tampons};

    // What each dictionary knows of each word, and which language the words point to. The language
    // of the sentences around is asked first; the other one only for the words it does not know,
    // unless the sentence looks written in the other one: then for every word.
    std::vector<MotConnu>& connus = tampons.connus;
    connus.assign(static_cast<std::size_t>(n), MotConnu{});
    std::vector<eLangue>& indices = tampons.indices;
    indices.assign(static_cast<std::size_t>(n), kLangueIndefinie);
    eLangue principale = contexte.langueContexte == kAnglais ? kAnglais : kFrancais;
    if (!contexte.caches[principale])
        principale = principale == kFrancais ? kAnglais : kFrancais;
    const eLangue seconde = principale == kFrancais ? kAnglais : kFrancais;
    const auto verifie = [&](int i, eLangue l) {
        MotConnu& m = connus[static_cast<std::size_t>(i)];
        if (!contexte.caches[l] || m.entree[l])
            return;
        std::shared_ptr<const EntreeMot> entree = contexte.caches[l]->Cherche(vue(i));
        m.entree[l] = entree.get();
        m.connu[l] = entree->correct;
        m.garde[l] = static_cast<std::uint32_t>(tampons.gardes.size());
        tampons.gardes.push_back(std::move(entree));
        if (!m.connu[l] && personnels.Contient(l, vue(i)))
            m.connu[l] = m.perso[l] = true;
    };
    int mots = 0, elisions = 0, connusPrincipale = 0, connusSeconde = 0;
    for (int i = 0; i < n; ++i) {
        if (i % 32 == 0 && interrompue())
            return nullptr;
        const Jeton& j = jetons[static_cast<std::size_t>(i)];
        if (j.type != kJetonMot)
            continue;
        ++mots;
        if (j.drapeaux & kJetonElision) {
            ++elisions;
            continue;
        }
        verifie(i, principale);
        if (connus[static_cast<std::size_t>(i)].connu[principale]) {
            ++connusPrincipale;
        } else {
            verifie(i, seconde);
            connusSeconde += connus[static_cast<std::size_t>(i)].connu[seconde];
        }
    }
    if (contexte.caches[seconde] && connusSeconde * 2 >= std::max(connusPrincipale, 1))
        for (int i = 0; i < n; ++i)
            if (jetons[static_cast<std::size_t>(i)].type == kJetonMot &&
                !(jetons[static_cast<std::size_t>(i)].drapeaux & kJetonElision))
                verifie(i, seconde);
    int score[3] = {0, 0, 0};
    int inconnus = 0;
    score[kFrancais] += elisions;
    for (int i = 0; i < n; ++i) {
        const Jeton& j = jetons[static_cast<std::size_t>(i)];
        if (j.type != kJetonMot)
            continue;
        if (j.drapeaux & kJetonElision) {
            indices[static_cast<std::size_t>(i)] = kFrancais;
            continue;
        }
        // A word the second language was not asked about counts for the first one alone.
        const MotConnu& m = connus[static_cast<std::size_t>(i)];
        const bool fr = m.connu[kFrancais], en = m.connu[kAnglais];
        if (fr != en) {
            const eLangue l = fr ? kFrancais : kAnglais;
            indices[static_cast<std::size_t>(i)] = l;
            ++score[l];
        } else if (!fr) {
            ++inconnus;
        }
    }

    // The sentence's language, then its passages in the other language (two telling words or more).
    const bool dictionnaire = contexte.caches[kFrancais] || contexte.caches[kAnglais];
    eLangue langue = contexte.langueContexte;
    if (score[kFrancais] != score[kAnglais])
        langue = score[kFrancais] > score[kAnglais] ? kFrancais : kAnglais;
    else if (!dictionnaire || (mots >= 3 && inconnus * 10 >= mots * 6))
        langue = kLangueIndefinie;
    std::vector<eLangue>& langues = tampons.langues;
    langues.assign(static_cast<std::size_t>(n), langue);
    if (langue != kLangueIndefinie) {
        const eLangue autre = langue == kFrancais ? kAnglais : kFrancais;
        int debut = -1, dernier = -1, compte = 0;
        const auto ferme = [&] {
            if (compte >= 2)
                std::fill(langues.begin() + debut, langues.begin() + dernier + 1, autre);
            debut = dernier = -1;
            compte = 0;
        };
        for (int i = 0; i < n; ++i) {
            const eLangue indice = indices[static_cast<std::size_t>(i)];
            if (indice == autre) {
                if (debut < 0)
                    debut = i;
                dernier = i;
                ++compte;
            } else if (indice == langue) {
                ferme();
            }
        }
        ferme();
    }
    std::vector<std::pair<int, int>> passages;
    for (int i = 0; i < n;) {
        int k = i;
        while (k < n && langues[static_cast<std::size_t>(k)] == langues[static_cast<std::size_t>(i)])
            ++k;
        passages.emplace_back(i, k);
        i = k;
    }

    auto analyse = std::make_unique<AnalyseMoteur>(phrase, langue, n);
    const OptionsAnalyse& o = contexte.options;
    const bool dialogue = n > 0 && jetons[0].type == kJetonPonctuation && jetons[0].Longueur() == 1 &&
                          (texte[jetons[0].debut] == u'\u2014' || texte[jetons[0].debut] == u'\u2013' ||
                           (texte[jetons[0].debut] == u'-' && jetons[0].fin < texte.Longueur() &&
                            EstBlancDeLigne(texte[jetons[0].fin])));
    analyse->MetsDialogue(dialogue);
    analyse->MetsExemptee(!FinitParTerminateur(texte.Vue()));
    analyse->MetsPassages(std::move(passages));

    std::vector<detail::JetonContexte>& infos = tampons.infos;
    infos.assign(static_cast<std::size_t>(n), detail::JetonContexte{});
    std::uint32_t motsParLangue[3] = {0, 0, 0};
    const Profil* profil = Profil::Commun();
    const bool profilActif = profil && profil->EstActif();
    bool motVu = false; // a word came before in the sentence
    for (int i = 0; i < n; ++i) {
        const Jeton& j = jetons[static_cast<std::size_t>(i)];
        const eLangue l = langues[static_cast<std::size_t>(i)];
        detail::JetonContexte& info = infos[static_cast<std::size_t>(i)];
        info.langue = l;
        info.actif =
            j.type != kJetonProtege && l != kLangueIndefinie && o.Corrige(l) && contexte.caches[l] != nullptr;
        analyse->MetsJeton(i, l, info.actif, j.type == kJetonProtege);

        AnalyseMoteur::DonneesMot mot;
        mot.drapeaux = InfoMot::kConnu | (dialogue ? InfoMot::kDialogue : 0u);
        if (j.drapeaux & kJetonMajuscule)
            mot.drapeaux |= InfoMot::kMajuscule;
        switch (j.type) {
        case kJetonNombre:
            mot.drapeaux |= InfoMot::kNombre;
            analyse->AjouteFiltreJeton(i, detail::Filtre(detail::eFiltreRegles::kNombres));
            break;
        case kJetonProtege:
            mot.drapeaux |= InfoMot::kProtege;
            break;
        case kJetonPonctuation:
            if (j.Longueur() == 1 && EstGuillemet(texte[j.debut]))
                mot.drapeaux |= InfoMot::kGuillemet;
            break;
        default:
            break;
        }
        if (j.type == kJetonMot) {
            motsParLangue[l] += 1;
            const bool motAvant = std::exchange(motVu, true);
            if (l != kLangueIndefinie && !(j.drapeaux & kJetonElision))
                verifie(i, l);
            const MotConnu& m = connus[static_cast<std::size_t>(i)];
            const EntreeMot* e = m.entree[l];
            info.entree = e;
            mot.drapeaux |= InfoMot::kMot;
            const bool elision = j.drapeaux & kJetonElision;
            // The English "i" is the pronoun rule's.
            const bool pronomI = l == kAnglais && vue(i) == u"i";
            const bool connu = elision || pronomI || m.connu[l] || l == kLangueIndefinie;
            info.connu = connu;
            if (!connu)
                mot.drapeaux &= ~InfoMot::kConnu;
            if (m.perso[l])
                mot.drapeaux |= InfoMot::kDicoPerso;
            // Only a dictionary's word may be a verb: the lemma the exclusion looks at is its entry's.
            const UniChaine* lemmeVerbe = nullptr;
            if (e && !elision) {
                // The analysis keeps the entry from now on (the words' list is not read again).
                mot.entree = std::move(tampons.gardes[m.garde[l]]);
                lemmeVerbe = &e->lemme;
                mot.classe = e->classe;
                if (e->drapeauxAnalex & InterfaceAnalex_MotResultat::kMotNomPropre) {
                    mot.drapeaux |= InfoMot::kNomPropre;
                    analyse->AjouteFiltreJeton(i, detail::Filtre(detail::eFiltreRegles::kNomsPropres));
                }
            } else {
                mot.lemmeMinuscules = true;
                mot.classe = elision ? kClasseNonLexicale : kClasseAutre;
            }
            mot.mot = true;
            mot.eligible = mot.classe != kClasseNonLexicale && j.Longueur() >= 2;
            mot.exclusionOptionnelle = mot.classe == kClasseVerbe && lemmeVerbe && EstVerbeCourant(*lemmeVerbe);
            mot.valeur =
                mot.classe >= kClasseNom && mot.classe <= kClasseAdjectif && j.Longueur() >= 7 ? 2 : 3;
            mot.drapeauxMot = {(j.drapeaux & kJetonMajuscule) != 0,
                               mot.classe >= kClasseNom && mot.classe <= kClasseAdverbe && j.Longueur() >= 4,
                               false, mot.classe >= kClasseVerbe && mot.classe <= kClasseAdverbe};
            mot.variantes = e ? e->variantes : JeuDeVariantes::TrouvePourMot(l, UniChaine(vue(i))) != nullptr;

            // Spelling.
            // Acronyms and abbreviations ("UTF", "e.g") are not words to check.
            const bool ignore = (j.drapeaux & kJetonSigle) ||
                                (o.IgnoreMajuscules(l) && (j.drapeaux & kJetonMajuscules)) ||
                                (o.IgnoreChiffres(l) && (j.drapeaux & kJetonChiffres));
            if (info.actif && !connu && !ignore) {
                const UniChaine forme(vue(i));
                const UniChaine titre = _Tr(kAlerteMotInconnu, detail::kContexte);
                const detail::Regle& regle =
                    l == kAnglais ? detail::regles::kMotInconnuEN : detail::regles::kMotInconnuFR;
                const bool silencie =
                    profilActif && (profil->EstMotIgnore(forme, titre) ||
                                    profil->EstMotIgnore(forme, UniChaine(kAlerteMotInconnu)) ||
                                    profil->NeSignalePlus(forme.Vue(), regle.identifiant));
                // A word of another variety of English is reported as such, not as unknown.
                const bool variete =
                    !silencie && l == kAnglais && e &&
                    detail::SignaleGraphieVariete(*analyse, *e, i, forme,
                                                  contexte.caches[l]->DonneGraphie().DonneVariete());
                if (!silencie && !variete) {
                    // A capitalised unknown word inside the sentence is most likely a name: an alert
                    // the user may silence or add to a personal dictionary, with nothing to propose.
                    // Any other is a spelling fault.
                    const bool nom = motAvant && (j.drapeaux & kJetonMajuscule) && !(j.drapeaux & kJetonMajuscules);
                    DonneesDetection d;
                    d.regle = regle.identifiant;
                    d.idRangee = regle.numero;
                    d.genre = 1;
                    d.categorie = kCategorieOrthographe;
                    d.langue = l;
                    d.jeton = i;
                    d.horsDictionnaire = !nom;
                    d.erreur = !nom;
                    d.texteOriginal = forme;
                    d.peutNePlusSignaler = nom;
                    d.proposeDicoPerso = !nom;
                    d.proposeDicoPersoBis = (j.drapeaux & kJetonMajuscule) != 0;
                    d.bitsIdentite = DetectionMoteur::kIdentiteRegle | DetectionMoteur::kIdentiteTexteJeton;
                    d.titre = titre;
                    d.description =
                        sdd::Remplis(_Tr("Le mot «\u00A0{1}\u00A0» ne figure pas dans les dictionnaires.",
                                         detail::kContexte),
                                     {forme});
                    d.filtre = detail::Filtre(detail::eFiltreRegles::kOrthographe);
                    analyse->AjouteFauteOrthographe(std::move(d), nom ? nullptr : contexte.caches[l], forme);
                    analyse->AjouteFiltreJeton(i, detail::Filtre(detail::eFiltreRegles::kMotsInconnus));
                }
            }
        }
        analyse->MetsMot(i, std::move(mot));
    }
    analyse->MetsMotsParLangue(motsParLangue);
    if (interrompue())
        return nullptr;
    // The sentence in the statistics: its length in words and its reading ease, the whole sentence
    // shown as the result.
    {
        int mots = 0, syllabes = 0;
        for (int i = 0; i < n; ++i) {
            const Jeton& j = jetons[static_cast<std::size_t>(i)];
            // An elided word is read with the next one.
            if (j.type != kJetonMot || (j.drapeaux & kJetonElision))
                continue;
            ++mots;
            syllabes += CompteSyllabes(vue(i), langue);
        }
        const auto ajoute = [&](const Prisme* classe) {
            if (classe)
                analyse->AjouteExpression(std::make_unique<ExpressionRegle>(
                    classe, 0, n, std::vector<ExtraitPhrase>{ExtraitPhrase(0, n, 1, false, 0)},
                    classe->DonneNomSingulier(), std::string()));
        };
        if (mots > 0) {
            ajoute(PrismeLongueurPhrase(mots));
            ajoute(PrismeLisibilite(IndiceLisibilite(mots, syllabes, langue)));
        }
    }

    detail::ContexteRegles regles(*analyse, texte, jetons, infos, o, langue, instantane.sujet,
                                  instantane.sansMajuscule);
    detail::AppliqueReglesTypographie(regles);
    detail::AppliqueReglesGrammaire(regles);
    detail::AppliqueReglesFrancais(regles);
    detail::AppliqueReglesAnglais(regles);
    detail::AppliqueReglesStyle(regles);
    const bool francais =
        contexte.caches[kFrancais] && std::find(langues.begin(), langues.end(), kFrancais) != langues.end();
    const bool anglais =
        contexte.caches[kAnglais] && std::find(langues.begin(), langues.end(), kAnglais) != langues.end();
    if (francais || anglais) {
        // The readings of every word and the likely one, then each language's grammar on them.
        std::vector<Etiquetage::Source>& sources = tampons.sources;
        sources.assign(static_cast<std::size_t>(n), Etiquetage::Source{});
        std::shared_ptr<const EntreeMot> premier; // the lowered first word's entry, kept while tagging
        bool premierVu = false;
        for (int i = 0; i < n; ++i) {
            const Jeton& j = jetons[static_cast<std::size_t>(i)];
            Etiquetage::Source& s = sources[static_cast<std::size_t>(i)];
            s.mot = j.type == kJetonMot;
            s.texte = vue(i);
            s.entree = infos[static_cast<std::size_t>(i)].entree;
            s.elision = (j.drapeaux & kJetonElision) != 0;
            s.langue = langues[static_cast<std::size_t>(i)];
            // The capital of the first word is the sentence's: "Mes" is read as "mes".
            if (s.mot && !premierVu && s.langue == kFrancais && !s.elision &&
                (j.drapeaux & (kJetonMajuscule | kJetonMajuscules)) == kJetonMajuscule) {
                char16_t tampon[kLongueurMinusculesLatines];
                if (EnMinusculesLatines(vue(i), tampon))
                    premier = contexte.caches[kFrancais]->Cherche(std::u16string_view(tampon, vue(i).size()));
                else
                    premier = contexte.caches[kFrancais]->Cherche(UniChaine(vue(i)).Minuscules().Vue());
                if (premier->correct)
                    s.entree = premier.get();
            }
            premierVu = premierVu || s.mot;
        }
        Etiquetage::Etiquette(sources, tampons.etiquetage);
        const Etiquetage& etiquetage = tampons.etiquetage;
        const std::shared_ptr<const ClassesSemantiques> classesSens = ClassesSemantiques::Commun();
        // Each verb is filed under the prism of its likely form (the tenses of the statistics), and
        // each word under the prism of its likely category.
        for (int i = 0; i < n && etiquetage.EstValide(i); ++i) {
            const Lecture* lecture = etiquetage.Mot(i).Choisie();
            if (!lecture)
                continue;
            if (lecture->EstVerbe())
                analyse->AjouteFiltreJeton(i, Prisme::FiltreTempsVerbe(lecture->tiroirs));
            const auto nature = static_cast<unsigned>(lecture->nature);
            analyse->AjouteFiltreJeton(i, Prisme::FiltreCategorieNature(nature));
            const Etiquetage::Source& s = sources[static_cast<std::size_t>(i)];
            if (s.mot && !s.elision && (s.langue == kFrancais || s.langue == kAnglais)) {
                const CacheMots* cache = contexte.caches[s.langue].get();
                const std::u16string_view lemme = s.entree ? s.entree->lemme.Vue() : std::u16string_view();
                analyse->AjouteFiltreJeton(i, PrismeFrequenceMot(s.texte, lemme, lecture->nature, s.langue,
                                                                 cache ? cache->DonneModule().DonneThesaurus()
                                                                       : nullptr));
                // The words that carry meaning, by category and by what they designate.
                analyse->AjouteFiltreJeton(
                    i, PrismeLexique(*lecture, lecture->EstVerbe() && EstAuxiliaire(etiquetage, i, s.langue)));
                analyse->AjouteFiltreJeton(
                    i, PrismeSens(*classesSens, *lecture, s.langue, LemmeDeLecture(s.entree, lecture), s.texte));
            }
            // The detailed analysis shows the word as the tagger read it ("a" the verb after "il"):
            // the analysis of the chosen reading is the token's current one.
            if (s.mot && !s.elision && s.langue == kFrancais)
                if (const EntreeMot* propre = infos[static_cast<std::size_t>(i)].entree)
                    if (const int k = AnalyseDeLecture(*propre, *lecture); k > 0)
                        analyse->ChoisisAnalyse(i, k);
        }
        if (francais)
            detail::AppliqueReglesGrammaireFrancais(regles, etiquetage, contexte.caches[kFrancais].get());
        if (anglais)
            detail::AppliqueReglesGrammaireAnglais(regles, etiquetage);
        // The rules written as data, beside the ones above.
        for (const eLangue l : {kFrancais, kAnglais})
            if (l == kFrancais ? francais : anglais)
                detail::AppliqueReglesDonnees(regles, etiquetage, contexte.caches[l]->DonneModule());
    }
    detail::AppliqueReglesListesEtFormes(regles);
    // Proposals already known are taken now, without waiting.
    analyse->PrendsSuggestions(0);
    analyse->Ajuste();
    return analyse;
}

} // namespace lexivor
